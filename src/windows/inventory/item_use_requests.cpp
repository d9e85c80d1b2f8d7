/*
 * Turns confirmed item uses into unit actions. The item handlers funnel into SendUse, which
 * narrows the pointer-sized button arguments to 32 bits and reduces the send result to 1 or 0. The
 * pending handlers ignore the item arguments and read the two globals instead, so those must be
 * set before the box opens. The command and pending handlers return 0 without touching the box
 * when the player's unit or its data is missing.
 */
#include "windows/inventory/item_use_requests.h"

#include "Share/price_fee_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "ui/panel.h"
#include "uimgr/ui.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/quest/shared_small_functions.h"

int32_t g_iPendingUseItemId = 0;
int32_t g_iPendingUseItemCell = 0;

namespace {
// The inventory window's place in the UI manager's panel table.
constexpr int kInvPanel = 0;
// The item's option mask that the paid use's cost table takes.
constexpr int kServiceMaskIndex = 1;

int32_t SendUse(uint32_t code, intptr_t itemId, intptr_t cell) {
  return SendPlayerUnitAction(code, uint32_t(itemId), uint32_t(cell)) ? 1 : 0;
}

// The player's unit with its player data, or null.
BCVoUnit* PlayerWithData() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit && unit->m_unitPD ? unit : nullptr;
}

// The box closes whether or not the send worked, so the return value is the only sign of a failed
// send.
int32_t SendAndClose(uint32_t code, intptr_t itemId, intptr_t cell) {
  const int32_t sent = SendUse(code, itemId, cell);
  g_bcUI.CloseMsgBox();
  return sent;
}

int32_t SendCommandAndClose(uint32_t code) {
  if (PlayerWithData() == nullptr) return 0;
  const int32_t sent = SendPlayerUnitAction(code) ? 1 : 0;
  g_bcUI.CloseMsgBox();
  return sent;
}

bool IsGambleItem(intptr_t id) { return id == 48333 || id == 48386 || id == 49472; }
}  // namespace

int32_t RequestUseItem(intptr_t itemId, intptr_t cell, BCButton*) {
  return SendUse(UNIT_ACTION_USE_ITEM, itemId, cell);
}

int32_t RequestUseItem2(intptr_t itemId, intptr_t cell, BCButton*) {
  const int32_t sent = SendUse(UNIT_ACTION_USE_ITEM2, itemId, cell);
  // The pop-up stays open when nothing was sent, and a panel table without the inventory panel is
  // tolerated.
  if (sent)
    if (BCPanel* inv = g_bcUI.GetPanel(kInvPanel)) inv->ClosePopup();
  return sent;
}

int32_t OnUseItemOk(intptr_t itemId, intptr_t anchor, BCButton*) {
  return SendAndClose(UNIT_ACTION_USE_ITEM, itemId, anchor);
}

int32_t OnUseItemOk2(intptr_t itemId, intptr_t anchor, BCButton* button) { return OnUseItemOk(itemId, anchor, button); }

int32_t OnUseSecondBagItemOk(intptr_t itemId, intptr_t anchor, BCButton*) {
  return SendAndClose(UNIT_ACTION_USE_ITEM2, itemId, anchor);
}

int32_t OnUseSecondBagItemOk2(intptr_t itemId, intptr_t anchor, BCButton* button) {
  return OnUseSecondBagItemOk(itemId, anchor, button);
}

int32_t OnItem49330Ok(intptr_t, intptr_t, BCButton*) { return SendCommandAndClose(UNIT_CMD_USE_ITEM49330); }

int32_t OnItem49329Ok(intptr_t, intptr_t, BCButton*) { return SendCommandAndClose(UNIT_CMD_USE_ITEM49329); }

int32_t OnUsePendingItemOk(intptr_t, intptr_t, BCButton*) {
  if (PlayerWithData() == nullptr) return 0;
  return SendAndClose(UNIT_ACTION_USE_ITEM, g_iPendingUseItemId, g_iPendingUseItemCell);
}

int32_t OnUsePendingPaidItemOk(intptr_t secondBag, intptr_t, BCButton*) {
  BCVoUnit* unit = PlayerWithData();
  if (unit == nullptr) return 0;
  const int id = g_iPendingUseItemId;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def == nullptr) {
    // Without its definition the item cannot be priced: nothing is sent.
    WriteErrorLog("OnUsePendingPaidItemOk: no definition for item %d", id);
    return 0;
  }
  // An item of the exempt group costs 0 and skips the table; for others the player's level and the
  // item's option mask give the price.
  const uint32_t cost =
      IsItemGroup47927A(id) ? 0u : GetItemServiceCost2(unit->GetLevel(), def->GetItemListA(kServiceMaskIndex));
  // The unsigned cost is widened to a signed 64-bit value, so a large one cannot turn negative in
  // the comparison. Exactly enough money passes: 500 against a cost of 500 sends the use.
  if (unit->GetMoney() < int64_t(cost)) {
    ShowServiceCostBox(cost);
    // Returns before SendAndClose, so no CloseMsgBox call follows the cost box just shown.
    return 0;
  }
  return SendAndClose(secondBag ? UNIT_ACTION_USE_ITEM2 : UNIT_ACTION_USE_ITEM, id, g_iPendingUseItemCell);
}

int32_t OnUseLimitedItemOk(intptr_t itemId, intptr_t anchor, BCButton*) {
  // A unit is enough here; unlike the pending handlers, this one does not ask for player data.
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  const bool gamble = IsGambleItem(itemId);
  // The status block counts for the gamble ids alone; another item goes on to the send even while
  // it is set.
  if (gamble && IsItemUseBlockedByStatus()) {
    g_bcUI.CloseMsgBox();
    g_bcUI.DeactivateInvPanel();
    ShowInvRefusal(INV_TEXT_USE_LIMIT);
    return 0;
  }
  const int32_t sent = SendAndClose(UNIT_ACTION_USE_ITEM, itemId, anchor);
  // Runs after the send and regardless of its result, so a gamble use that was not sent still
  // hides the inventory.
  if (gamble) g_bcUI.DeactivateInvPanel();
  return sent;
}

bool IsItem49286BlockedZone(int zone) {
  switch (zone) {
    case 18:
    case 24:
    case 25:
    case 26:
    case 28:
    case 30:
    case 31:
    case 35:
    case 37:
    case 38:
    case 42: return true;
    default: return false;
  }
}
