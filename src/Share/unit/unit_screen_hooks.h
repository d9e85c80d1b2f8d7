// What the unit and object code asks of the screens above it: a window to
// open, a request a window owns, a notice composed into the chat lines,
// the chosen server row's guild-mark folder. The model never includes a
// screen; the screens install these at start-up (InstallUnitScreenHooks).
// A null entry does nothing (a getter answers its "none").
#pragma once

#include <cstdint>

class BCVoUnit;

// The notice record as the unit update carries it: a code byte and two
// little-endian 32-bit values.
inline constexpr int EVENT_NOTICE_SIZE = 9;

struct UnitScreenHooks {
  // The party's leave request (message 28 with the player's own name).
  void (*pfnSendPartyLeave)();
  // The fishing gauge, opened when the cast's line lands.
  void (*pfnOpenFishingGauge)();
  // The guild-mark folder of the chosen server row; -1 when none.
  int (*pfnGetSelectedMarkDir)();
  // The player's hot-slot data as the server sends it (220 bytes).
  void (*pfnSetPlayerHotSlotBlock)(const uint8_t* block);
  // The player unit's notice and a summoned creature's, composed into their
  // system chat lines with what goes with them.
  void (*pfnComposeUnitNotice)(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* unit);
  void (*pfnComposeCreatureNotice)(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* creature, BCVoUnit* nameUnit);
  // After the definitions load: drops the game master's key lists' ids
  // whose definitions are missing or disabled.
  void (*pfnPruneGmCycleLists)();
  // After the server replaced the player's quest records: the quest
  // journal, when open, shows the new list.
  void (*pfnQuestRecordsReplaced)();
  // Zone 26's event point for the big map (tile x and z; -1, -1: none).
  void (*pfnSetZoneEventPoint)(int tileX, int tileZ);
};
extern UnitScreenHooks g_unitScreenHooks;

// The leave request through its hook, where the unit commands send it.
inline void SendPartyLeave() {
  if (g_unitScreenHooks.pfnSendPartyLeave) g_unitScreenHooks.pfnSendPartyLeave();
}
