/*
 * Sorts main-grid items into three slots by kind: crystal, convertible item and process material.
 * JudgeGridPick decides whether a cell may be held at all; DropHeld and the right release then
 * route the held item with the same kind tests in the same order, so a change to one belongs in
 * the other. Page clicks end in RefusePageItem, whose strictness depends on a flag that is set
 * only while the base handles the character page.
 */
#include "windows/itemproc/crystal_panel.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

namespace {
constexpr int kTextLocked = 743;
constexpr int kTextWornRefused = 1789;
constexpr int kConvertibleBonus1 = 300;
constexpr int kConvertibleBonus2 = 200;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseCrystal2ItemPanel},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnRequestCrystal2Item},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnCloseCrystal2ItemPanel},
};

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }
// An unknown id gives class 0, which is not the crystal class.
int ClassOf(int id) {
  BCVoObjectDef* def = DefOf(id);
  return def ? def->GetItemClass() : 0;
}
bool IsCrystal(int id) { return ClassOf(id) == CRYSTAL_ITEM_CLASS; }
}  // namespace

const ItemProcSpec g_crystal2ItemSpec = MakeConversionSpec(CRYSTAL2ITEM_PANEL_ID, "BCCrystal2ItemPanel", kButtons);

int UIIsCrystalPanelVisible() { return g_bcUI.IsPanelVisible(CRYSTAL2ITEM_PANEL_ID) ? 1 : 0; }

// The kind alone is not enough: the cell must also hold a first bonus of exactly 300 or a second
// of exactly 200. The pairs 300/0 and 0/200 pass, 200/300 does not.
bool BCCrystal2ItemPanel::IsConvertibleAt(BCInvBag* bag, int column, int row, int defId) const {
  if (!IsJewel2ItemInputDef(DefOf(defId))) return false;
  int id = 0, anchor = -1, bonus1 = 0, bonus2 = 0;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor, nullptr, nullptr, &bonus1, &bonus2)) return false;
  return bonus1 == kConvertibleBonus1 || bonus2 == kConvertibleBonus2;
}

// The cell state is tested before the kind, so a marked cell reports its text even for an item
// this window would otherwise ignore.
int BCCrystal2ItemPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (bag->GetExpiryKindAt(row * INV_GRID_COLUMNS + column) != 0) {
    ReportLine(kTextLocked);
    return ITEM_PROC_PICK_REFUSED;
  }
  if (DefOf(defId) == nullptr) return ITEM_PROC_PICK_IGNORE;
  if (MainGridTakes(defId) || IsConvertibleAt(bag, column, row, defId)) return ITEM_PROC_PICK_TAKE;
  return ITEM_PROC_PICK_IGNORE;
}

// Convertible items are missing from this answer because they can't be judged by id; JudgeGridPick
// tests them with their cell values.
bool BCCrystal2ItemPanel::MainGridTakes(int defId) const { return SecondGridTakes(defId); }

bool BCCrystal2ItemPanel::SecondGridTakes(int defId) const {
  return IsCrystal(defId) || IsItemGroup47816(defId) || IsCommonProcessMaterialId(defId);
}

void BCCrystal2ItemPanel::DropHeld(int x, int y) {
  const int id = m_heldSlot.iItemId;
  if (IsCommonProcessMaterialId(id)) {
    // The material is dropped on the result rectangle but stored in the extra slot.
    if (IsInResultSlot(x, y)) Place(m_extraSlot);
    return;
  }
  if (IsCrystal(id)) {
    if (IsInCrystalSlot(x, y)) Place(m_mainSlot);
    return;
  }
  if (!IsJewel2ItemInputDef(DefOf(id))) return;
  if (IsInInputSlot(x, y, 0))
    Place(m_inputSlots[0]);
  else if (IsInInputSlot(x, y, 1))
    Place(m_inputSlots[1]);
}

// A convertible item goes to input 0 and replaces what is there; only a left drop can choose input
// 1. An item that matches none of the three kinds stays in hand.
int BCCrystal2ItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  const int id = m_heldSlot.iItemId;
  if (id != 0) {
    if (IsCommonProcessMaterialId(id))
      Place(m_extraSlot);
    else if (IsCrystal(id))
      Place(m_mainSlot);
    else if (IsJewel2ItemInputDef(DefOf(id)))
      Place(m_inputSlots[0]);
  }
  return 1;
}

int BCCrystal2ItemPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  // The meca driver's own equipment rows refuse only state 2.
  m_bOwnMecaRows = true;
  const int result = ItemProcPanel::OnCharPageInput4(x, y, unit, handItemId);
  // Cleared before the companion walk and before the early return, so the milder rule never
  // reaches the companion's rows or a later click.
  m_bOwnMecaRows = false;
  if (!result) return 0;
  WalkMecaCompanion(x, y, unit, handItemId);  // its result is not used
  return 1;
}

int BCCrystal2ItemPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  // The meca driver's own equipment rows lock only state 2.
  const bool ownEquipRow = source == 1 && !IsBodyCompoDefId(item->m_iDefId);
  return RefusePageItem(item, source, m_bOwnMecaRows && ownEquipRow, kTextWornRefused);
}

void BCCrystal2ItemPanel::Poll() {
  // The visibility test comes first, so a hidden window does not ask for the answer.
  if (!m_bVisible || !ShowConversionAnswer(1130, 1131)) return;
  // The converted item stays in its slot; the crystal and the material
  // are used up.
  m_mainSlot = {};
  m_extraSlot = {};
}

int32_t OnRequestCrystal2Item(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestCrystal2Item();
  return 1;
}
int32_t OnCloseCrystal2ItemPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseCrystal2ItemPanel();
  return 1;
}
