// The game's side of the world-update queue: a decoded world update made
// real on the world objects (objects appear, leave, move and re-dress, the
// player's unit is named, ground objects lie down, chat lines are handed on)
// and the per-unit hand-offs given to their units. The queue in the network
// layer reaches these through g_worldUpdateApplyHooks, which
// InstallWorldUpdateApplyHooks fills at start-up. Main thread only.
//
// What the server may make is checked before anything is created: records
// make units, ground entries make items, money and body parts; an id
// without a definition, any other kind and a server id that lies in the
// other registry table's range (FindByServerId would never find the object
// again, so each later record would make another) are refused, each logged
// once per id.
//
// The blocks handed to the objects: ApplyServerBlockA gets the decoded
// record (a BSUnitUpdate, net/unit_update_record.h), ApplyServerBlockB the
// 70 bytes of an appearance entry, ApplyServerBlockC the player block with
// its length word.
#pragma once

#include <cstdint>

#include "net/world_update_decoder.h"

class BCVoObject;

void InstallWorldUpdateApplyHooks();

// The steps the hooks run, for the tests.
void ApplyWorldUpdate(const BSWorldUpdate& update);
void ApplyUnitSkillList(int32_t unitServerId, int count, const uint8_t* entries);
void ApplyUnitStateEntries(int32_t unitServerId, int count, const uint8_t* entries);
void ApplyHotSlotBlock(const uint8_t* block);

// The text colour and kind of the server's chat lines.
inline constexpr uint32_t UPDATE_CHAT_COLOUR = 0xFFE1E1E1u;
inline constexpr int UPDATE_CHAT_KIND = 5;
