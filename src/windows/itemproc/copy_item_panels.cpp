/*
 * Runs the three copy windows, for jewels, rare options and item grades, on one shared click path.
 * A left release picks a bag item into m_heldSlot and PlaceHeld drops it on a slot; a right
 * release puts the item straight into a slot. Each window supplies only its rules: which ids are
 * main or input items, what the second grid gives, which marked cells are refused and how worn
 * items are answered. The specs tie the windows to g_itemCopyResult, whose answers the base Poll
 * shows before the slots are emptied.
 */
#include "windows/itemproc/copy_item_panels.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_rule_functions.h"
#include "rules/item_slot_record.h"
#include "rules/key_bindings.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kMainBagCells = 144;
constexpr int kSecondBagCells = 24;
constexpr int kHelpPageCopyJewel = 13;

// The chat texts of the page and grid refusals.
constexpr int kTextJewelMarked = 736;
constexpr int kTextJewelWorn = 1073;
constexpr int kTextRareWornMarked = 736;
constexpr int kTextRareBagMarked = 737;
constexpr int kTextGradeMarked = 738;
constexpr int kTextGradeWorn = 778;

// The answers of message 52, by code; any other code gives 55.
const int32_t kCopyAnswerTexts[] = {153, 154, 54, 12};

const ItemProcButtonRow kJewelButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCopyJewelClose},
    {2, 22, 109, ".\\img\\inter\\card\\move", OnCopyJewelButton},
    {2, 122, 109, ".\\img\\inter\\common\\cancel", OnCopyJewelClose},
};
const ItemProcButtonRow kJewelKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCopyJewelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 56, 92, ".\\img\\inter\\card\\move.IMX", OnCopyJewelButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 131, 92, ".\\img\\inter\\common\\cancel.IMX", OnCopyJewelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPageCopyJewel, BUTTON_PICTURE_SPRITE_FILE},
};
const ItemProcButtonRow kRareButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCopyRareClose},
    {2, 22, 109, ".\\img\\inter\\card\\move", OnCopyRareButton},
    {2, 122, 109, ".\\img\\inter\\common\\cancel", OnCopyRareClose},
};
const ItemProcButtonRow kGradeButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCopyItemGradeClose},
    {2, 22, 109, ".\\img\\inter\\card\\move", OnCopyItemGradeButton},
    {2, 122, 109, ".\\img\\inter\\common\\cancel", OnCopyItemGradeClose},
};
const ItemProcButtonRow kGradeKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCopyItemGradeClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 56, 92, ".\\img\\inter\\card\\move.IMX", OnCopyItemGradeButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 131, 92, ".\\img\\inter\\common\\cancel.IMX", OnCopyItemGradeClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

// The shared part: three records, the second grid, the copy mailbox.
ItemProcSpec MakeCopySpec(int panelId, const char* name) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  // Three input records exist, but rectangles are set only for 0 and 1, and IsInInputSlot rejects
  // index 2, so a click never fills the third record.
  spec.iInputCount = 3;
  for (int k = 0; k < 2; ++k) {
    spec.rcMain[k] = {101, 24, 127, 50};
    spec.rcInputs[k][0] = {18, 24, 96, 102};
    spec.rcInputs[k][1] = {132, 24, 210, 102};
  }
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // each window's OnPageItem decides
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_itemCopyResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.mailbox.aiCodeTexts = kCopyAnswerTexts;
  spec.mailbox.iCodeCount = CountOf(kCopyAnswerTexts);
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 1;
  return spec;
}

ItemProcSpec MakeJewelSpec() {
  ItemProcSpec spec = MakeCopySpec(COPY_JEWEL_PANEL_ID, "BCCopyJewelPanel");
  spec.rcMain[1] = {91, 9, 116, 34};
  spec.pButtons = kJewelButtons;
  spec.iButtonCount = CountOf(kJewelButtons);
  spec.pKelButtons = kJewelKelButtons;
  spec.iKelButtonCount = CountOf(kJewelKelButtons);
  return spec;
}

ItemProcSpec MakeRareSpec() {
  ItemProcSpec spec = MakeCopySpec(COPY_RARE_PANEL_ID, "BCCopyRarePanel");
  spec.pButtons = kRareButtons;
  spec.iButtonCount = CountOf(kRareButtons);
  return spec;
}

ItemProcSpec MakeGradeSpec() {
  ItemProcSpec spec = MakeCopySpec(COPY_ITEM_GRADE_PANEL_ID, "BCCopyItemGradePanel");
  spec.rcMain[1] = {91, 9, 116, 34};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.rcInputs[1][1] = {122, 9, 199, 86};
  spec.pButtons = kGradeButtons;
  spec.iButtonCount = CountOf(kGradeButtons);
  spec.pKelButtons = kGradeKelButtons;
  spec.iKelButtonCount = CountOf(kGradeKelButtons);
  return spec;
}

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

bool HasProcessFlag(int id) { return ProcessFlagOf(DefOf(id)) == 1; }

BCVoUnit* CompanionUnitOf(BCVoUnit* player) {
  if (player == nullptr || !player->HasCompanion()) return nullptr;
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}
}  // namespace

const ItemProcSpec g_copyJewelSpec = MakeJewelSpec();
const ItemProcSpec g_copyRareSpec = MakeRareSpec();
const ItemProcSpec g_copyItemGradeSpec = MakeGradeSpec();

// ---- the shared pick, drop and placement

int CopyItemPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsInBagGrid(x, y)) return 1;
  return ItemProcPanel::HitTest(x, y);
}

int CopyItemPanel::IsInInputSlot(int x, int y, int index) {
  if (index < 0 || index > 1) return 0;
  return ItemProcPanel::IsInInputSlot(x, y, index);
}

// Compares the whole record, not just the id: two items of one id in cells 3 and 7 are different
// entries. Call it with a filled record only, since an empty one equals an empty slot.
int CopyItemPanel::FindInputSlot(const ItemSlotRecord& slot) const {
  for (int i = 0; i < 3; ++i) {
    const ItemSlotRecord& r = m_inputSlots[i];
    if (r.iItemId == slot.iItemId && r.iSecond == slot.iSecond && r.iCell == slot.iCell && r.bySource == slot.bySource)
      return i;
  }
  return -1;
}

// Resets both outputs first, so values left from an earlier grid are not reused. A return of 1
// also promises an anchor inside the bag; after 0 the outputs may still be set and must not be
// relied on.
int CopyItemPanel::ItemAt(BCInvBag* bag, int column, int row, int* defId, int* anchor) const {
  *defId = 0;
  *anchor = -1;
  if (bag == nullptr || !bag->GetItemDetailAt(column, row, defId, anchor) || *defId == 0) return 0;
  return *anchor >= 0 && *anchor < bag->GetCellCount() ? 1 : 0;
}

// Main items are tested first and never fall through to the inputs, so an item that fits both
// rules goes only to the main slot. A release outside the right slot keeps the item held.
void CopyItemPanel::PlaceHeld(int x, int y) {
  // The non-zero id matters further down: the clearing loop ends because a slot reset to {} has id
  // 0 and can no longer equal the held record.
  if (m_heldSlot.iItemId == 0 || DefOf(m_heldSlot.iItemId) == nullptr) return;
  if (IsMainItem(m_heldSlot.iItemId)) {
    if (!IsPointInRect(m_rcMainSlot.left, m_rcMainSlot.top, m_rcMainSlot.right, m_rcMainSlot.bottom, x, y)) return;
    m_mainSlot = m_heldSlot;
    m_heldSlot = {};
    return;
  }
  if (!IsInputItem(m_heldSlot.iItemId)) return;
  for (int i = 0; i < 3; ++i) {
    if (!IsInInputSlot(x, y, i)) continue;
    // One item never sits in two slots.
    for (int earlier = FindInputSlot(m_heldSlot); earlier >= 0; earlier = FindInputSlot(m_heldSlot))
      m_inputSlots[earlier] = {};
    m_inputSlots[i] = m_heldSlot;
    m_heldSlot = {};
    return;
  }
}

void CopyItemPanel::ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) {
  if (player->m_unitPD == nullptr) return;
  const int hand = player->m_unitPD->m_mainBag.m_wHandDefId;
  if (HandLetsPageClick(hand)) ClickCharPage(x, y, player, hand);
}

// Tries the main grid, the second grid and then the slots. A refusal returns 0 before PlaceHeld
// and leaves the held record unchanged. Otherwise PlaceHeld runs at the end, which is how an item
// picked by one click is dropped by the next.
int CopyItemPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  if (player->m_unitPD == nullptr) return 0;
  int column = -1, row = -1, defId = 0, anchor = -1;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    BCInvBag* bag = player->GetInvBag();
    if (ItemAt(bag, column, row, &defId, &anchor) && anchor < kMainBagCells) {
      // A text id of 0 switches the mark test off for the window. The rare window gives 737, so a
      // marked cell there prints that line and ends the release.
      const int markText = MainGridLeftMarkText();
      if (markText && bag->GetCellMark(column, row) != 0) {
        ReportLine(markText);
        return 0;
      }
      // The record stores the anchor and not the clicked cell, so clicks on different cells of one
      // item give equal records and FindInputSlot can recognise it.
      if (DefOf(defId) && (IsMainItem(defId) || IsInputItem(defId))) m_heldSlot = {defId, 0, anchor, COPY_GRID_MAIN};
    }
  }
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) {
    BCInvBag* bag = player->GetInvBag3();
    if (bag == nullptr) return 0;
    if (ItemAt(bag, column, row, &defId, &anchor) && anchor < kSecondBagCells) {
      const int markText = SecondGridLeftMarkText();
      if (markText && bag->GetCellMark(column, row) != 0) {
        ReportLine(markText);
        return 0;
      }
      if (DefOf(defId) && SecondGridTakes(defId)) m_heldSlot = {defId, 0, anchor, COPY_GRID_SECOND};
    }
  }
  PlaceHeld(x, y);
  return 1;
}

// Skips the held step and replaces whatever the target slot contained. The held record is emptied
// on success, so a left-click move begun earlier is dropped.
int CopyItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1, defId = 0, anchor = -1;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    BCInvBag* bag = player->GetInvBag();
    if (ItemAt(bag, column, row, &defId, &anchor) && anchor < kMainBagCells) {
      const int markText = MainGridRightMarkText();
      if (markText && bag->GetCellMark(column, row) != 0) {
        ReportLine(markText);
        return 0;
      }
      const ItemSlotRecord record = {defId, 0, anchor, COPY_GRID_MAIN};
      if (DefOf(defId) && IsMainItem(defId)) {
        m_mainSlot = record;
        m_heldSlot = {};
      } else if (DefOf(defId) && IsInputItem(defId)) {
        // Alt chooses input 1. An item already in input 0 is removed there first, so an Alt
        // right-click moves it to input 1 instead of listing it twice.
        const int target = IsAltDown() ? 1 : 0;
        const int earlier = FindInputSlot(record);
        if (earlier >= 0) m_inputSlots[earlier] = {};
        m_inputSlots[target] = record;
        m_heldSlot = {};
      }
    }
  }
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) {
    BCInvBag* bag = player->GetInvBag3();
    if (ItemAt(bag, column, row, &defId, &anchor) && anchor < kSecondBagCells && DefOf(defId) &&
        SecondGridTakes(defId)) {
      m_mainSlot = {defId, 0, anchor, COPY_GRID_SECOND};
      m_heldSlot = {};
    }
  }
  return 1;
}

int CopyItemPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  return WalkDriverAndCarrierPages(x, y, unit, handItemId);
}

// The spec asks for the slots to be cleared with an answer; saving the held record around the base
// call keeps a picked item held through it.
void CopyItemPanel::Poll() {
  const ItemSlotRecord held = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = held;
}

// Adds the main slot's tooltip to those of the base, but only for a window that asks for it and
// while the player's hand is empty.
void CopyItemPanel::DrawTooltip() {
  ItemProcPanel::DrawTooltip();
  if (!m_bVisible || !ShowsMainSlotTooltip() || m_mainSlot.iItemId == 0) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr || player->m_unitPD->m_mainBag.m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  if (!IsPointInRect(m_rcMainSlot.left, m_rcMainSlot.top, m_rcMainSlot.right, m_rcMainSlot.bottom, mx, my)) return;
  // The record names the bag or page its item lies in: that item is shown.
  if (!IsItemSlotCellValid(m_mainSlot)) return;
  ShowSlotRecordTooltip(m_mainSlot, mx, my);
}

// Turns a record's source into the page whose rules apply. Every source except the companion's is
// judged by the player's own kind. A missing unit is passed on as kind 0, and a kind that no test
// recognises ends as PAGE_HORSE or PAGE_CHAR_12000.
CopyItemPanel::PageKind CopyItemPanel::PageOf(uint8_t source) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (source == ITEM_SLOT_SOURCE_COMPANION_EQUIP) {
    BCVoUnit* companion = CompanionUnitOf(player);
    const int kind = companion ? companion->m_iDefId : 0;
    if (IsKemuCarrierKind(kind)) return PAGE_KEMU;
    if (IsMecaCarrierKind(kind)) return PAGE_MECA;
    return PAGE_HORSE;
  }
  const int kind = player ? player->m_iDefId : 0;
  if (IsUnitKind13000(kind)) return PAGE_CHAR_13000;
  if (kind == 14000) return PAGE_CHAR_14000;
  if (IsMecaDriverKind(kind)) return PAGE_CHAR_10000;
  return PAGE_CHAR_12000;
}

// Any non-zero state counts as marked, not only state 2 as in ConversionPanel::OnPageItem.
bool CopyItemPanel::IsMarkedObject(BCVoObject* item) { return GetItemExpiryKind(item) != 0; }

// ---- copy jewel

void BCCopyJewelPanel::OpenWith(int arg) {
  // Set anew at each opening and before the base runs, so the mode of an earlier opening cannot
  // carry over.
  m_bItemUseMode = arg == COPY_JEWEL_ITEM_USE_ARG ? 1 : 0;
  CopyItemPanel::OpenWith(arg);
}

bool BCCopyJewelPanel::IsMainItem(int itemId) const { return IsItemGroup49003(itemId); }
bool BCCopyJewelPanel::IsInputItem(int itemId) const { return !IsItemGroup49003(itemId) && HasProcessFlag(itemId); }
int BCCopyJewelPanel::MainGridRightMarkText() const { return kTextJewelMarked; }

// Worn items are never taken; a marked one or a worn material or jewel is
// refused. Which rows test what follows the page.
int BCCopyJewelPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  const bool marked = IsMarkedObject(item);
  const bool bodyRow = IsBodyCompoDefId(item->m_iDefId);
  const bool copyable = IsItemGroup49003(item->m_iDefId) || ProcessFlagOfObject(item) == 1;
  const PageKind page = PageOf(source);
  // The flags select one of three rules. With anyItem every item is refused; with
  // markedOnlyIfCopyable only a copyable one is, and the rest pass even when marked; with neither,
  // being marked or being copyable is enough. So a marked body part that cannot be copied passes
  // on PAGE_CHAR_12000 but gives 736 on PAGE_CHAR_13000.
  bool anyItem = false, markedOnlyIfCopyable = false;
  if (page == PAGE_HORSE || page == PAGE_KEMU || (page == PAGE_MECA && bodyRow))
    anyItem = true;
  else if (bodyRow && (page == PAGE_CHAR_12000 || page == PAGE_CHAR_10000))
    markedOnlyIfCopyable = true;
  if (anyItem || (markedOnlyIfCopyable && copyable)) {
    ReportLine(marked ? kTextJewelMarked : kTextJewelWorn);
    return 0;
  }
  if (markedOnlyIfCopyable) return 1;
  if (marked) {
    ReportLine(kTextJewelMarked);
    return 0;
  }
  if (copyable) {
    ReportLine(kTextJewelWorn);
    return 0;
  }
  return 1;
}

// ---- copy rare option

bool BCCopyRarePanel::IsMainItem(int itemId) const { return IsRareOptionCopyItemIdEx(itemId); }
bool BCCopyRarePanel::IsInputItem(int itemId) const {
  BCVoObjectDef* def = DefOf(itemId);
  return def != nullptr && (ProcessFlagOf(def) == 1 || def->IsItemType1000() != 0);
}
// 49797 comes from the main bag only.
bool BCCopyRarePanel::SecondGridTakes(int itemId) const { return IsRareOptionCopyItemId(itemId); }
int BCCopyRarePanel::MainGridLeftMarkText() const { return kTextRareBagMarked; }

int BCCopyRarePanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  // Tested before the item's kind, so a marked item is refused with 736 even when this window has
  // no use for it.
  if (IsMarkedObject(item)) {
    ReportLine(kTextRareWornMarked);
    return 0;
  }
  // Narrower than the bag rule: IsItemType1000 is not asked, so an item that qualifies by that
  // alone can be picked from the main bag but not from a page.
  const bool takes = IsRareOptionCopyItemId(item->m_iDefId) || ProcessFlagOfObject(item) == 1;
  if (!takes) return 1;
  // The character's own items are held whatever page shows them, body parts included. This is the
  // one window of the three whose pages fill m_heldSlot.
  if (source == ITEM_SLOT_SOURCE_EQUIPMENT) {
    m_heldSlot = {item->m_iDefId, 0, slot, source};
    return 1;
  }
  // From a companion only a meca's worn items, body parts excluded.
  if (PageOf(source) == PAGE_MECA && !IsBodyCompoDefId(item->m_iDefId)) m_heldSlot = {item->m_iDefId, 0, slot, source};
  return 1;
}

// ---- copy item grade

bool BCCopyItemGradePanel::IsMainItem(int itemId) const { return IsItemGroup49110(itemId) || IsItemGroup49109(itemId); }
bool BCCopyItemGradePanel::IsInputItem(int itemId) const { return !IsMainItem(itemId) && HasProcessFlag(itemId); }
int BCCopyItemGradePanel::MainGridLeftMarkText() const { return kTextGradeMarked; }

int BCCopyItemGradePanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  const bool marked = IsMarkedObject(item);
  const bool processable = ProcessFlagOfObject(item) == 1;
  // The horse and kemu pages refuse every item, a meca's page every body part. Only the horse page
  // lets the mark choose the text: a marked item gives 738 there but 778 on the kemu page.
  switch (PageOf(source)) {
    case PAGE_HORSE: ReportLine(marked ? kTextGradeMarked : kTextGradeWorn); return 0;
    case PAGE_KEMU: ReportLine(kTextGradeWorn); return 0;
    case PAGE_MECA:
      if (IsBodyCompoDefId(item->m_iDefId)) {
        ReportLine(kTextGradeWorn);
        return 0;
      }
      break;
    default: break;
  }
  // Reached for the character's pages and a meca's equipment. A marked item is refused whether or
  // not it can be processed; an unmarked one only when it can.
  if (marked) {
    ReportLine(kTextGradeMarked);
    return 0;
  }
  if (processable) {
    ReportLine(kTextGradeWorn);
    return 0;
  }
  return 1;
}
