// The requests of the inventory window's item clicks: the unit commands
// that take, put down, move and apply items, the item-service message that
// carries a service tool or a creature revival, the two sounds and the
// cost box of a paid service. The window never moves an item itself; the
// server's updates do. Main thread only.
#pragma once

#include <cstdint>

#include "net/msg_ids.h"

class BCVoUnit;

// Unit command codes of the item clicks (message 201).
enum InvItemCmd : uint32_t {
  UNIT_CMD_USE_ITEM49330 = 1019,
  UNIT_CMD_USE_ITEM49329 = 1020,
  UNIT_CMD_TAKE_EQUIP = 5005,
  UNIT_CMD_TAKE_BODYCOMPO = 5006,
  UNIT_CMD_PICK_FROM_BAG = 5007,
  UNIT_CMD_PUT_HAND_ON_SLOT = 5008,
  UNIT_CMD_PUT_HAND_IN_BAG = 5009,
  UNIT_CMD_PUT_HAND_ON_CARRIER = 5017,
  UNIT_CMD_TAKE_CARRIER_EQUIP = 5018,
  UNIT_CMD_TAKE_CARRIER_BODYCOMPO = 5037,
  UNIT_CMD_PICK_FROM_BAG2 = 5064,
  UNIT_CMD_PUT_HAND_IN_BAG2 = 5065,
  UNIT_CMD_APPLY_ITEM49007 = 8007,
  UNIT_CMD_APPLY_ITEM49328 = 8013,
  UNIT_CMD_RCLICK_WORN = 8023,
  UNIT_CMD_RCLICK_CARRIER_WORN = 8024,
};

// Where the clicked item lies: the source code of 244 and 8013 (8007's
// owner uses 0 for the bag, 1 the player, 2 the carrier).
enum InvItemSource : int32_t {
  INV_SOURCE_MAIN_BAG = 0,
  INV_SOURCE_EQUIP = 1,
  INV_SOURCE_BODY = 2,
  INV_SOURCE_CARRIER_EQUIP = 3,
  INV_SOURCE_CARRIER_BODY = 4,
};

// The body of messages 244 and 49: nine little-endian 32-bit integers.
struct ItemServiceRequest {
  int32_t iToolId = 0;  // 0 for message 49
  int32_t iReserved0 = 0;
  int32_t iCount = 1;
  int32_t iTargetId = 0;  // the item, or for 49 the creature it holds
  int32_t iSlot = 0;      // slot or bag anchor
  int32_t iSource = 0;    // InvItemSource
  int32_t aiReserved[3] = {};
};
static_assert(sizeof(ItemServiceRequest) == 36, "ItemServiceRequest is 36 bytes");

// UI sounds after a request.
inline constexpr int32_t SOUND_UI_ITEM = 92005;
inline constexpr int32_t SOUND_UI_APPLY = 92007;

// Texts of the refusals.
enum InvItemText : int {
  INV_TEXT_SLOT3_IN_STANCE = 224,
  INV_TEXT_SLOT16_IN_STANCE = 225,
  INV_TEXT_SERVICE_COST = 309,
  INV_TEXT_BLOCKED_ZONE_ITEM = 730,
  INV_TEXT_SERVICE_WRONG_ITEM = 727,
  INV_TEXT_TOOL_NOT_FOR_KIND1 = 771,
  INV_TEXT_TOOL_NOT_FOR_KIND2 = 772,
  INV_TEXT_BAG2_UNRESTRICTED = 813,
  INV_TEXT_BAIT_WHILE_FISHING = 883,
  INV_TEXT_WEAPON_IN_SKILL = 1003,
  INV_TEXT_WRONG_SLOT = 1400,
  INV_TEXT_NO_CHANGE_IN_ZONE = 1565,
  INV_TEXT_USE_LIMIT = 1817,
};

// The player's unit command; 1 when it left.
int SendInvUnitCmd(uint32_t code, uint32_t param1, uint32_t param2 = 0, uint32_t param3 = 0);
// Message 244 or 49 with the request; 1 when it left.
int SendItemServiceRequest(MsgId id, const ItemServiceRequest& request);
void PlayInvSound(int32_t soundId);
// The text as a system chat line.
void ShowInvRefusal(int textId);
// The one-button box that says a paid service costs more than the player
// holds: "%d%s" of the cost and text 309, in the global edition the text's
// two lines around the cost.
void ShowServiceCostBox(uint32_t cost);
// The cost of a service tool on an item of that item level: 0 for the tools
// of group 47907, else the service table at (level, the tool's option mask
// 1). -1 when the tool has no definition.
int64_t ServiceToolCost(int toolId, int itemLevel);
