/*
 * Decides which items this window picks up, which slot each goes to, and what is cleared after an
 * answer. A click on the main grid is judged by JudgeGridPick, and Place then routes the held
 * record by its id, definition and class to the extra, main or first input slot. On a right
 * release the pick must run before the placing, because both work through the held slot. Poll
 * later empties the extra slot once an answer has been shown.
 */
#include "windows/itemproc/jewel2item_panel.h"

#include <cstdio>
#include <mutex>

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
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/crystal_panel.h"

namespace {
constexpr int kTextLocked = 743;
constexpr int kTextWornRefused = 1076;
constexpr int kFishingRodClass = 11;
constexpr int kKoreanJewel = 49337;
constexpr int kKoreanNation = 0;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnJewel2ItemCloseButton},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnJewel2ItemButton},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnJewel2ItemCloseButton},
};

// Id 0 gives null without a lookup, and ClassOf turns null into class 0, which matches neither
// class tested here (1 and 11).
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }
int ClassOf(int id) {
  BCVoObjectDef* def = DefOf(id);
  return def ? def->GetItemClass() : 0;
}
bool Korean() { return g_iNationCode == kKoreanNation; }
// Items the placing table keeps staged.
bool NeverPlaced(int id) { return IsItemGroup48049(id) || id == 48316 || id == 49677 || id == 49138 || id == 48047; }
}  // namespace

const ItemProcSpec g_jewel2ItemSpec = MakeConversionSpec(JEWEL2ITEM_PANEL_ID, "BCJewel2ItemPanel", kButtons);

bool BCJewel2ItemPanel::MainGridTakes(int defId) const {
  const int cls = ClassOf(defId);
  return cls == 1 || cls == kFishingRodClass || IsJewel2ItemInputDef(DefOf(defId)) ||
         IsCommonProcessMaterialId(defId) || (defId == kKoreanJewel && Korean());
}

// Narrower than the main grid: class 11, 49337 and input definitions fail here unless the id is
// also a common process material.
bool BCJewel2ItemPanel::SecondGridTakes(int defId) const {
  return ClassOf(defId) == 1 || IsCommonProcessMaterialId(defId);
}

int BCJewel2ItemPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (bag->GetCellMark(column, row) != 0) {
    ReportLine(kTextLocked);
    return ITEM_PROC_PICK_REFUSED;
  }
  return DefOf(defId) && MainGridTakes(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

// The first matching branch wins, so a class 1 item that is also a common process material goes to
// the extra slot, not the main one. When the point misses, the branch still returns and nothing is
// placed.
void BCJewel2ItemPanel::Place(int x, int y, bool right) {
  const int id = m_heldSlot.iItemId;
  BCVoObjectDef* def = DefOf(id);
  if (id == 0 || def == nullptr) return;
  const int cls = def->GetItemClass();
  if (IsCommonProcessMaterialId(id)) {
    if (right || IsInResultSlot(x, y)) ConversionPanel::Place(m_extraSlot);
    return;
  }
  const bool onMain = InRect(m_rcMainSlot, x, y);
  if (cls == 1) {
    if (right || onMain) ConversionPanel::Place(m_mainSlot);
    return;
  }
  if (IsItemGroup49125(id)) return;
  if (id == kKoreanJewel) {
    if (onMain && (right || Korean())) ConversionPanel::Place(m_mainSlot);
    return;
  }
  // Must precede the input test, which could otherwise accept one of these ids.
  if (NeverPlaced(id)) return;
  if (IsJewel2ItemInputDef(def) || cls == kFishingRodClass) {
    if (right || IsInInputSlot(x, y, 0)) ConversionPanel::Place(m_inputSlots[0]);
  }
}

int BCJewel2ItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  // A click that misses the grid gives 1, so an item already held is still placed; 0 stops before
  // placing.
  if (!PickFromGrid(x, y)) return 0;
  Place(x, y, true);
  return 1;
}

int BCJewel2ItemPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  return RefusePageItem(item, source, false, kTextWornRefused);
}

void BCJewel2ItemPanel::Poll() {
  // While the window is hidden the answer call is skipped entirely, and the material stays staged.
  if (!m_bVisible || !ShowConversionAnswer(63, 64)) return;
  // The jewel and the item stay; the material is used up.
  m_extraSlot = {};
}

int32_t OnJewel2ItemCloseButton(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(JEWEL2ITEM_PANEL_ID)) panel->Close();
  return 1;
}
