/*
 * Builds two windows that each stage a single bag item and differ mainly in which item they
 * accept. MakeExchangeSpec fills the common table, and MakeRareSpec and MakeGradeSpec add the
 * buttons and, for the rare window, a main slot. A release on the bag grid is judged by
 * JudgeGridPick; an accepted item becomes the held record, which the base class then copies into
 * the input slot. A release on an equipment page ends in OnPageItem, which only reports a line.
 */
#include "windows/itemproc/item_exchange_panels.h"

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_request_predicates.h"
#include "rules/tables/item_value_set.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"

namespace {
constexpr int kTextRareLocked = 745;
constexpr int kTextRareWorn = 484;
constexpr int kTextGradeLocked = 769;
constexpr int kTextGradeWorn = 481;
// The limit itself is outside the range: grade 399 passes, 400 does not.
constexpr int kGradeLimit = 400;
constexpr int kProcessKindExchange = 1;
constexpr int kItemKindSecondBodySet = 1000;
constexpr int kHelpPageRare = 19;
constexpr int kHelpPageGrade = 17;
constexpr int8_t kImx = BUTTON_PICTURE_SPRITE_FILE;

// Indexed by the answer's code: 0 shows text 464 and 4 shows 393, while 5 and above fall to the
// mailbox's default text, 55. The mailbox keeps a pointer to this table, not a copy.
const int32_t kExchangeTexts[] = {464, 465, 54, 12, 393};

// A row's index becomes the button's slot and id. The first number picks the picture that the
// offsets count from: the second picture for the close button, the third for the others.
const ItemProcButtonRow kRareButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeRareOptionPanelClose},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnExchangeRareOptionButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnExchangeRareOptionPanelClose},
};
// The Kel rows load sprite files, so each one names kImx. The number before it is the callback's
// argument, used only by the help button for its page.
const ItemProcButtonRow kRareKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnExchangeRareOptionPanelClose, 0, kImx},
    {2, 96, 44, ".\\img\\inter\\common\\change.IMX", OnExchangeRareOptionButton, 0, kImx},
    {2, 96, 68, ".\\img\\inter\\common\\cancel.IMX", OnExchangeRareOptionPanelClose, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPageRare, kImx},
};
const ItemProcButtonRow kGradeButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeGradeItemPanelClose},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnExchangeGradeItemButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnExchangeGradeItemPanelClose},
};
const ItemProcButtonRow kGradeKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnExchangeGradeItemPanelClose, 0, kImx},
    {2, 96, 46, ".\\img\\inter\\common\\change.IMX", OnExchangeGradeItemButton, 0, kImx},
    {2, 96, 68, ".\\img\\inter\\common\\cancel.IMX", OnExchangeGradeItemPanelClose, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPageGrade, kImx},
};

ItemProcSpec MakeExchangeSpec(int panelId, const char* name) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = 1;
  // Both corners belong to the slot: 18 to 96 and 13 to 90 make 79 by 78 pixels, and the Kel slot
  // below is 77 by 76.
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  // The policy only keeps the walk going; each window's OnPageItem says
  // what a worn item gives.
  spec.pagePolicy = ITEM_PROC_PAGE_REFUSE;
  spec.uDrawFlags = ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox = ItemMakeMailbox(kExchangeTexts, CountOf(kExchangeTexts));
  return spec;
}

ItemProcSpec MakeRareSpec() {
  ItemProcSpec spec = MakeExchangeSpec(EXCHANGE_RARE_OPTION_PANEL_ID, "BCExchangeRareOptionPanel");
  // Outside the Kel edition the main slot has the input slot's rectangle, so the input's icon,
  // drawn later, lies over the main one.
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {116, 13, 140, 36};
  spec.pButtons = kRareButtons;
  spec.iButtonCount = CountOf(kRareButtons);
  spec.pKelButtons = kRareKelButtons;
  spec.iKelButtonCount = CountOf(kRareKelButtons);
  return spec;
}

ItemProcSpec MakeGradeSpec() {
  ItemProcSpec spec = MakeExchangeSpec(EXCHANGE_GRADE_ITEM_PANEL_ID, "BCExchangeGradeItemPanel");
  spec.pButtons = kGradeButtons;
  spec.iButtonCount = CountOf(kGradeButtons);
  spec.pKelButtons = kGradeKelButtons;
  spec.iKelButtonCount = CountOf(kGradeKelButtons);
  return spec;
}

bool IsLockedCell(BCInvBag* bag, int column, int row) {
  // The bag takes a flat cell index, counted row by row. Only mark 2 locks; a cell with another
  // mark goes on to the window's item test.
  return bag->GetExpiryKindAt(column + row * INV_BAG_COLUMNS) == ITEM_EXCHANGE_LOCKED_MARK;
}

// The grade exchange's "process kind" is the definition's kind code, the
// value the item merge also sorts items by.
int ProcessKindOf(BCVoObjectDef* def) { return def->GetItemType(); }
}  // namespace

const ItemProcSpec g_exchangeRareOptionSpec = MakeRareSpec();
const ItemProcSpec g_exchangeGradeItemSpec = MakeGradeSpec();

bool GradeExchangeAcceptsDef(int defId) {
  // Id 0 and ids without a definition are refused before the grade is read. JudgeGridPick and
  // AcceptsHeld both ask this function, so picking and staging follow one rule.
  if (defId == 0) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  return def != nullptr && item_request::GradeOf(def) < kGradeLimit && ProcessKindOf(def) == kProcessKindExchange;
}

bool RareExchangeAccepts(int defId, const uint8_t* options) {
  if (defId == 0 || IsItemGroup49701(defId) || IsItemGroup48336(defId)) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  // Kind 1000 passes only with nation code 0 and an id of group 49296 or 49331, and then the
  // options still decide. An id without a definition skips this test.
  if (def && def->GetItemType() == kItemKindSecondBodySet) {
    if (g_iNationCode != 0 || !(IsItemGroup49296(defId) || IsItemGroup49331(defId))) return false;
  }
  // A null array or an option sum of 0 refuses the item; a sum of 3, for example, passes.
  return options != nullptr && SumOptionBytes(options) != 0;
}

void ItemExchangePanel::Poll() {
  // Copied before the base runs, because its ClearAllSlots also wipes the held record. Without an
  // answer the write back changes nothing.
  const ItemSlotRecord staged = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = staged;
}

void BCExchangeRareOptionPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  // Relayout reaches this through Layout(1), so merely moving the window also drops a staged item.
  ResetSlots();
}

int BCExchangeRareOptionPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (IsLockedCell(bag, column, row)) {
    ReportLine(kTextRareLocked);
    // Refused makes PickFromGrid answer 0, which ends the release before slots and buttons see it;
    // ignore lets them run.
    return ITEM_PROC_PICK_REFUSED;
  }
  int id = 0, anchor = -1;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  // The caller already has the id; the cell is read again for its option bytes, which the test
  // needs.
  if (!bag->GetItemDetailAt(column, row, &id, &anchor, nullptr, nullptr, nullptr, nullptr, nullptr, options))
    return ITEM_PROC_PICK_IGNORE;
  return RareExchangeAccepts(defId, options) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

// A locked worn item ends the page test; any other says once per row that
// worn items are not taken.
int BCExchangeRareOptionPanel::OnPageItem(BCVoObject* item, int, uint8_t) {
  if (GetItemExpiryKind(item) == ITEM_EXCHANGE_LOCKED_MARK) {
    ReportLine(kTextRareLocked);
    // This stops WalkPage only. ClickCharPage drops the walk's result, so the same release still
    // goes on to the grid.
    return 0;
  }
  ReportLine(kTextRareWorn);
  return 1;
}

bool BCExchangeRareOptionPanel::HandLetsPageClick(int handItemId) {
  // The extra group test narrows the shared rule, which would let such an item through if its flag
  // allowed it.
  return handItemId == 0 || (HandAllowsPageClick(handItemId) && !IsItemGroup49701(handItemId));
}

int BCExchangeGradeItemPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (IsLockedCell(bag, column, row)) {
    ReportLine(kTextGradeLocked);
    return ITEM_PROC_PICK_REFUSED;
  }
  return GradeExchangeAcceptsDef(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

int BCExchangeGradeItemPanel::OnPageItem(BCVoObject*, int, uint8_t) {
  // There is no lock test here: a locked worn item gets the same line as any other.
  ReportLine(kTextGradeWorn);
  return 1;
}
