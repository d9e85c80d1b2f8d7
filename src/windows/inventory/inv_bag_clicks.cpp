// The inventory window's left release: the equipment page first, then a
// main-bag cell becomes a pick, a put-down, a target-mode request or a chat
// link, the buttons take the release, and a second-bag cell is picked or
// put down. The server decides every outcome.
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/targeting_modes.h"

namespace {
// The chat link's numbering of the two bags.
constexpr int kLinkMainBag = 0;
constexpr int kLinkSecondBag = 1;

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

int CellIndex(int column, int row) { return row * INV_BAG_COLUMNS + column; }

bool AnyTargetMode() {
  return g_bRepairMode || g_bItemTargetMode || g_bItemTargetMode2 || g_bCreatureRepairMode || g_bItemKindTargetMode;
}

// Item 49007 on a bag item: only items that wear, are not of classes 12,
// 24 or 35, not of group 49653 and not stackable.
void Repair(BCInvBag* bag, int column, int row) {
  int anchor = 0, id = 0;
  if (!bag->GetItemAt(column, row, &anchor, &id)) return;
  id = bag->GetItemIdAt(anchor);
  BCVoObjectDef* def = DefOf(id);
  if (def == nullptr || def->GetMaxDurability() == 0) return;
  const int c = def->GetItemClass();
  if (c == 12 || c == 24 || c == 35 || IsItemGroup49653(id) || def->IsStackable()) return;
  if (!SendInvUnitCmd(UNIT_CMD_APPLY_ITEM49007, uint32_t(id), 0, uint32_t(anchor))) return;
  PlayInvSound(SOUND_UI_APPLY);
  g_bRepairMode = 0;
}

enum BagStep { BAG_GO_ON = 0, BAG_STOP = 1 };

// The service tool on a bag item. BAG_STOP after a refusal (the mode stays).
BagStep ApplyServiceTool(BCVoUnit* unit, BCInvBag* bag, int column, int row) {
  int id = 0, anchor = 0;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor)) return BAG_GO_ON;
  BCVoObjectDef* def = DefOf(id);
  if (def == nullptr) return BAG_STOP;
  const int c = def->GetItemClass();
  if (!(c == 2 || c == 3 || c == 11) || IsItemGroup49652(id)) {
    ShowInvRefusal(INV_TEXT_SERVICE_WRONG_ITEM);
    return BAG_STOP;
  }
  const int tool = g_iItemTargetId;
  const int64_t cost = ServiceToolCost(tool, def->GetRequiredLevel());
  if (cost < 0) {
    // A tool whose definition is gone cannot be priced: nothing is sent.
    WriteErrorLog("BCInvPanel OnLButtonUp: no definition for tool %d", tool);
    return BAG_STOP;
  }
  if (unit->GetMoney() < cost) {
    ShowServiceCostBox(uint32_t(cost));
    return BAG_STOP;
  }
  const int mark = bag->GetExpiryKindAt(anchor);
  if (mark == 2 && !IsItemGroup47917(tool)) {
    ShowInvRefusal(INV_TEXT_TOOL_NOT_FOR_KIND2);
    return BAG_STOP;
  }
  if (mark == 1 && !IsItemGroup47907B(tool)) {
    ShowInvRefusal(INV_TEXT_TOOL_NOT_FOR_KIND1);
    return BAG_STOP;
  }
  ItemServiceRequest request;
  request.iToolId = tool;
  request.iTargetId = id;
  request.iSlot = anchor;
  request.iSource = INV_SOURCE_MAIN_BAG;
  SendItemServiceRequest(MSG_REQ_ITEM_SERVICE, request);
  PlayInvSound(SOUND_UI_ITEM);
  g_bItemTargetMode = 0;
  return BAG_GO_ON;
}

BagStep Apply49328(BCInvBag* bag, int column, int row) {
  int id = 0, anchor = 0;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor)) return BAG_GO_ON;
  BCVoObjectDef* def = DefOf(id);
  if (def == nullptr) return BAG_STOP;
  const int c = def->GetItemClass();
  if (!(c == 2 || c == 3 || c == 11) || bag->GetExpiryKindAt(anchor) == 0) return BAG_STOP;
  SendInvUnitCmd(UNIT_CMD_APPLY_ITEM49328, uint32_t(id), uint32_t(anchor), INV_SOURCE_MAIN_BAG);
  PlayInvSound(SOUND_UI_ITEM);
  g_bItemTargetMode2 = 0;
  return BAG_GO_ON;
}

// Item 49018 on a creature item whose creature has no hit points left; the
// mode stays for another item.
void ReviveCreature(BCInvBag* bag, int column, int row) {
  int id = 0, anchor = 0;
  CreatureRecord creature = {};
  if (!bag->GetItemDetailAt(column, row, &id, &anchor, nullptr, &creature)) return;
  if (!IsSohwansuItemId(id) || creature.creatureDefId == 0 || int32_t(creature.hp) >= 1) return;
  ItemServiceRequest request;
  request.iTargetId = int32_t(creature.creatureDefId);
  request.iSlot = anchor;
  request.iSource = INV_SOURCE_MAIN_BAG;
  SendItemServiceRequest(MSG_REQ_CREATURE_ITEM, request);
}
}  // namespace

int BCInvPanel::OnMainBagClick(BCVoUnit* unit, int column, int row) {
  BCInvBag* bag = unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr;
  if (bag == nullptr) return 0;
  if (g_bRepairMode) {
    Repair(bag, column, row);
  } else if (g_bItemTargetMode) {
    if (ApplyServiceTool(unit, bag, column, row) == BAG_STOP) return 0;
  } else if (g_bItemTargetMode2) {
    if (Apply49328(bag, column, row) == BAG_STOP) return 0;
  } else if (g_bCreatureRepairMode) {
    ReviveCreature(bag, column, row);
  } else if (g_bItemKindTargetMode) {
    // The class-29 item waits for a click elsewhere.
  } else if (bag->m_wHandDefId) {
    SendInvUnitCmd(UNIT_CMD_PUT_HAND_IN_BAG, uint32_t(CellIndex(column, row)));
    PlayInvSound(SOUND_UI_ITEM);
  } else {
    int anchor = 0, id = 0;
    if (bag->GetItemAt(column, row, &anchor, &id)) {
      if (IsShiftDown()) {
        InsertItemLinkToChat(unit, anchor, kLinkMainBag);
      } else {
        SendInvUnitCmd(UNIT_CMD_PICK_FROM_BAG, uint32_t(anchor));
        PlayInvSound(SOUND_UI_ITEM);
      }
    }
  }
  return 1;
}

int BCInvPanel::OnSecondBagClick(int x, int y) {
  int column = 0, row = 0;
  if (!IsInBagGrid(x, y) || !GetBagCellAt(x, y, &column, &row)) return 1;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr) return 0;
  BCInvBag* bag = &unit->m_unitPD->m_bag2;
  if (!bag->HasArrays()) return 0;
  if (AnyTargetMode()) return 0;
  if (const int hand = unit->m_unitPD->m_mainBag.m_wHandDefId) {
    BCVoObjectDef* def = DefOf(hand);
    if (def == nullptr) return 0;
    // Only items of a restriction kind (the definition's attribute A) go
    // into the second bag.
    if (def->GetItemAttrA() == 0) {
      ShowInvRefusal(INV_TEXT_BAG2_UNRESTRICTED);
      return 0;
    }
    SendInvUnitCmd(UNIT_CMD_PUT_HAND_IN_BAG2, uint32_t(CellIndex(column, row)));
    PlayInvSound(SOUND_UI_ITEM);
    return 1;
  }
  int anchor = 0, id = 0;
  if (!bag->GetItemAt(column, row, &anchor, &id)) return 1;
  if (IsShiftDown()) {
    InsertItemLinkToChat(unit, anchor, kLinkSecondBag);
  } else {
    SendInvUnitCmd(UNIT_CMD_PICK_FROM_BAG2, uint32_t(anchor));
    PlayInvSound(SOUND_UI_ITEM);
  }
  return 1;
}

int BCInvPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || !AcceptsFocusClick(x, y)) return 0;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  const int hand = unit->m_unitPD ? unit->m_unitPD->m_mainBag.m_wHandDefId : 0;
  BCVoObjectDef* handDef = DefOf(hand);
  if ((handDef == nullptr || handDef->GetItemFlagT() == 1) && !g_bItemKindTargetMode) {
    const int kind = unit->m_iDefId;
    if (IsAnimalDriverKind(kind))
      OnCharPageInput1(x, y, unit, hand);
    else if (IsUnitKind13000(kind))
      OnCharPageInput2(x, y, unit, hand);
    else if (kind == 14000)
      OnCharPageInput3(x, y, unit, hand);
    else if (IsMecaDriverKind(kind))
      OnCharPageInput4(x, y, unit, hand);
  }
  int column = 0, row = 0;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    // The page's requests may have changed what the holder answers.
    BCVoUnit* player = g_bcMyUnit.GetUnit();
    if (player == nullptr) return 0;
    if (!OnMainBagClick(player, column, row)) return 0;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return OnSecondBagClick(x, y);
}
