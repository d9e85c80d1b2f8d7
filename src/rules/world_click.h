// The play screen's left-button release over the 3-D world: from what lies
// under the cursor and the player's state it drops the held item, casts
// the fishing line, picks up an object, talks to an NPC, visits a private
// shop, mounts a carrier, attacks, uses the special tool, walks through a
// gate or walks to the ground point, and sends the matching unit command.
// The server decides every outcome; the click only refuses what it can tell
// is pointless, with a system line. Main thread only.
#pragma once

#include <cstdint>

class BCButton;
class BCVoUnit;

inline constexpr float WORLD_TALK_RANGE_SQ = 82944.0f;  // 288 units
inline constexpr int GATE_TABLE_ZONES = 45;
inline constexpr int GATE_DESTINATIONS = 4;
inline constexpr int PICKED_NAME_SIZE = 20;

// The next world click only clears this (set by the UI actions whose click
// must not reach the world).
extern int32_t g_bSwallowNextClick;

// What the player-target click picked.
struct PickedPlayer {
  int32_t iOwnIndex;
  int32_t iTargetIndex;
  int32_t iOwnServerId;
  int32_t iTargetServerId;
  char szOwnName[PICKED_NAME_SIZE];
  char szTargetName[PICKED_NAME_SIZE];
};
extern PickedPlayer g_pickedPlayer;

// A gate table row: the zone, then its four destination zones.
struct GateRow {
  int32_t iZone;
  int32_t aiDest[GATE_DESTINATIONS];
};
// The nation's gate table (nations 0 and 2 share one, nations 1 and 3 have
// their own); null for other nations.
const GateRow* GetGateTable(int nation);

void HandleWorldClick();
// The click's gate step for a gate of that id leading to destZone: a zone
// outside the 45 rows of the zone tables is refused silently (logged once
// per value in a row of clicks); a row offering a choice opens the
// destination window; else the entry is asked (nation 3: sent at once).
void HandleGateClick(BCVoUnit* me, int gateId, int destZone);

// The message-box answers of the click's questions (all close the box).
int32_t ConfirmDropStack(intptr_t, intptr_t, BCButton*);
int32_t ConfirmDropHandItem(intptr_t, intptr_t, BCButton*);
int32_t ConfirmEnterGate(intptr_t gateId, intptr_t, BCButton*);

bool IsSpecialBaitItem(int itemId);
// The unit under the cursor as the world click picks it: with fewer than
// two units selected only the player's unit is skipped, else all three
// selection entries.
BCVoUnit* PickClickedUnit();
// Squared distance in the x-z plane.
float DistanceSqXZ(const BCVoUnit* a, const BCVoUnit* b);
// The player's unit is in the world and not held by a status effect.
bool IsPlayerFreeToAct(const BCVoUnit* me);
