/*
 * Runs two split windows that stage one item of group 47708 and send the split request themselves.
 * A left or right release goes through FindAt, which turns a screen point into a record of item,
 * anchor cell and source bag; that record travels through the held slot into the input slot, or
 * straight into it. The split button reaches RequestSplit, which reads the bag again at the
 * recorded cell before it sends. The source byte ties these steps together, since it alone says
 * which bag the cell number belongs to.
 */
#include "windows/itemproc/split_yongbi_panels.h"

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/item_proc_icon_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
// These values are stored in a record's bySource by FindAt and read back by BagOf, the tooltip and
// the request, so all of them must agree on the numbers.
constexpr uint8_t kSourceMainBag = 0;
constexpr uint8_t kSourceThirdBag = 3;
constexpr uint32_t kSplitCount = 1;

const int32_t kSplitTexts[] = {464, 465, 54, 12, 393};

// Both button tables must keep exactly three rows, because MakeSplitSpec sets the count to 3
// without measuring them.
const ItemProcButtonRow kSplitYongbiButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSplitYongbiCloseButton},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnSplitYongbiButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnSplitYongbiCloseButton},
};
const ItemProcButtonRow kSplitChoboButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSplitYongbiToChoboYongbiCloseButton},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnSplitYongbiToChoboYongbiButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnSplitYongbiToChoboYongbiCloseButton},
};

ItemProcSpec MakeSplitSpec(int panelId, const char* name, const ItemProcButtonRow* buttons) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = 1;
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {116, 13, 140, 36};
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  spec.pfnAcceptGridItem = IsItemGroup47708;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = buttons;
  spec.iButtonCount = 3;
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox = ItemMakeMailbox(kSplitTexts, CountOf(kSplitTexts));
  return spec;
}

// Gives a pointer into the player's own data, not a copy, or null when the player or that data is
// absent. Any source other than 3 yields the main bag, which is why the tooltip and the request
// check the source byte before they call this.
BCInvBag* BagOf(BCVoUnit* player, uint8_t source) {
  if (player == nullptr || player->m_unitPD == nullptr) return nullptr;
  return source == kSourceThirdBag ? &player->m_unitPD->m_bag2 : &player->m_unitPD->m_mainBag;
}

// The cast gives null both for a missing panel and for one of another type, so a click then ends
// with 0, as it does for a hidden window.
int RequestOn(int panelId) {
  auto* window = dynamic_cast<SplitYongbiPanelBase*>(g_bcUI.GetPanel(panelId));
  if (window == nullptr || !window->m_bVisible) return 0;
  return window->RequestSplit();
}
}  // namespace

const ItemProcSpec g_splitYongbiSpec = MakeSplitSpec(SPLIT_YONGBI_PANEL_ID, "BCSplitYongbiPanel", kSplitYongbiButtons);
const ItemProcSpec g_splitYongbiToChoboSpec =
    MakeSplitSpec(SPLIT_YONGBI_TO_CHOBO_PANEL_ID, "BCSplitYongbiToChoboYongbiPanel", kSplitChoboButtons);

// Adds the bag grid to the area the base tests. Without it, a point that lies on that grid but
// outside the base's area would not count as a hit, though FindAt picks items there.
int SplitYongbiPanelBase::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The second item grid is this window's while it is open.
  if (IsInBagGrid(x, y)) return 1;
  return ItemProcPanel::HitTest(x, y);
}

// Tries the main grid first, then the second one, and writes out only when it answers 1. The cell
// recorded is the anchor the bag reports for the item, not the cell under the pointer, so
// RequestSplit can later compare the two exactly. iSecond is carried over from the held record.
int SplitYongbiPanelBase::FindAt(int x, int y, ItemSlotRecord* out) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  int column = -1, row = -1;
  uint8_t source = kSourceMainBag;
  int cells = 0;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    // The limit depends on the grid, as the two bags have different row counts; an anchor outside
    // 0 to cells - 1 is refused below.
    cells = INV_BAG_COLUMNS * INV_BAG_ROWS_MAIN;
  } else if (GetBagCellAt(x, y, &column, &row)) {
    source = kSourceThirdBag;
    cells = INV_BAG_COLUMNS * INV_BAG_ROWS_SECOND;
  } else {
    return 0;
  }
  BCInvBag* bag = BagOf(player, source);
  // Only the second grid ends the gesture with -1. A missing main bag counts as nothing found, so
  // a left release can still go on to the input slot.
  if (bag == nullptr) return source == kSourceThirdBag ? -1 : 0;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || !IsItemGroup47708(defId)) return 0;
  if (anchor < 0 || anchor >= cells) return 0;
  *out = {defId, m_heldSlot.iSecond, anchor, source};
  return 1;
}

// One release can do either of two things: pick up the item under the point, replacing whatever
// was held, or put the held item into the input slot. Placing overwrites an item already staged
// there, and the held record is emptied so that the item is not in both.
int SplitYongbiPanelBase::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  ItemSlotRecord found;
  const int pick = FindAt(x, y, &found);
  if (pick < 0) return 0;
  if (pick > 0) m_heldSlot = found;
  if (m_heldSlot.iItemId != 0 && IsInInputSlot(x, y, 0)) {
    m_inputSlots[0] = m_heldSlot;
    m_heldSlot = {};
  }
  return 1;
}

// Skips the carrying step: the found item goes straight into the input slot and anything held is
// dropped. A point with no fitting item changes nothing and still answers 1.
int SplitYongbiPanelBase::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  ItemSlotRecord found;
  const int pick = FindAt(x, y, &found);
  if (pick < 0) return 0;
  if (pick > 0) {
    m_inputSlots[0] = found;
    m_heldSlot = {};
  }
  return 1;
}

// The base call would empty the held record along with the others, so it is copied first and put
// back afterwards.
void SplitYongbiPanelBase::Poll() {
  const ItemSlotRecord staged = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = staged;
}

void SplitYongbiPanelBase::DrawEquipPages() {
  DrawItemProcIconPages(this, &m_companionFrame, ITEM_PROC_ICON_PAGE_PLAIN);
}

void SplitYongbiPanelBase::DrawTooltip() {
  ItemProcPanel::DrawTooltip();
  if (!m_bVisible) return;
  const ItemSlotRecord& in = m_inputSlots[0];
  const int mx = g_wMouseX, my = g_wMouseY;
  // The cell is checked before it is split into column and row, so the bag is not asked about a
  // cell outside its range.
  if (in.iItemId == 0 || !IsInInputSlot(mx, my, 0) || !IsItemSlotCellValid(in)) return;
  if (in.bySource != kSourceMainBag && in.bySource != kSourceThirdBag) return;
  BCInvBag* bag = BagOf(g_bcMyUnit.GetUnit(), in.bySource);
  int defId = 0, anchor = -1;
  // A cell number is row * INV_BAG_COLUMNS + column, so the remainder gives the column and the
  // quotient the row. The definition shown is the one the bag holds now, not the id in the record.
  if (bag == nullptr || !bag->GetItemDetailAt(in.iCell % INV_BAG_COLUMNS, in.iCell / INV_BAG_COLUMNS, &defId, &anchor))
    return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def && g_gridTooltipSinks.pfnShowItem)
    g_gridTooltipSinks.pfnShowItem(mx, my, def, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Every check comes before the send, and a failed one leaves the input slot as it was. Just the
// vanished item tells the player why; the other failures answer 0 silently.
int SplitYongbiPanelBase::RequestSplit() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  const ItemSlotRecord in = m_inputSlots[0];
  if (in.iItemId == 0) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(in.iItemId));
  if (def == nullptr) return 0;
  if (in.bySource != kSourceMainBag && in.bySource != kSourceThirdBag) return 0;
  BCInvBag* bag = BagOf(player, in.bySource);
  if (bag == nullptr) return 0;
  if (!IsItemGroup47708(in.iItemId)) return 0;
  // The item must still lie at the recorded cell: the bag is read again
  // there (a cell outside the bag is never read and counts as gone).
  int defId = 0, anchor = -1;
  // The id and the anchor must both match: the id alone would accept the same kind of item that
  // now covers this cell from another anchor.
  const bool there = IsItemSlotCellValid(in) &&
                     bag->GetItemDetailAt(in.iCell % INV_BAG_COLUMNS, in.iCell / INV_BAG_COLUMNS, &defId, &anchor) &&
                     defId == in.iItemId && anchor == in.iCell;
  if (!there) {
    item_request::QuotedNameBox(item_request::NameOf(def), SPLIT_YONGBI_TEXT_GONE);
    return 0;
  }
  ItemSlotRequest request;
  request.input0 = MakeSlotTriple(&in);
  // The second input does not name a cell here: its uCell field carries the number of pieces, 1.
  request.input1.uCell = kSplitCount;
  uint8_t body[sizeof(ItemSlotRequest)];
  PackWords(request, body);
  SendRequestBody(m_wMsgId, body, int(sizeof body));
  // Emptying the slots after the send also stops a second click, which then finds no item id and
  // returns 0.
  ResetSlots();
  return 1;
}

int32_t OnSplitYongbiButton(intptr_t, intptr_t, BCButton*) { return RequestOn(SPLIT_YONGBI_PANEL_ID); }
int32_t OnSplitYongbiToChoboYongbiButton(intptr_t, intptr_t, BCButton*) {
  return RequestOn(SPLIT_YONGBI_TO_CHOBO_PANEL_ID);
}
int32_t OnSplitYongbiCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ClosePanel(SPLIT_YONGBI_PANEL_ID);
  return 1;
}
int32_t OnSplitYongbiToChoboYongbiCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ClosePanel(SPLIT_YONGBI_TO_CHOBO_PANEL_ID);
  return 1;
}
