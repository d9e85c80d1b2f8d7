// Window 79's own parts: its controls, opening and closing, mouse and key
// routing, drawing and the buy box's callbacks. The listing list's
// operations are in consignment_panel.cpp.
#include <cstring>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/item_slot_painters.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/pshop_mailbox.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kTradeWindow = 11;
constexpr int kButtonCount = CONSIGNMENT_BUTTON_COUNT;
// The button indices are fixed by position: 0 and 1 close, 2 to 6 buy visible rows 0 to 4, 7 opens
// the category list and 8 the sort list.
constexpr int kBuyButtons = 2;  // the first buy button's index
constexpr int kListFont = 5;
constexpr uint32_t kListTextColor = 0xFFFFFFFFu;
constexpr uint32_t kListHighlightColor = 0xFFFF0000u;

const char* const kBuyPicture = ".\\img\\inter\\pshop\\mshop_buy";
const char* const kCategoryPicture = ".\\img\\inter\\pshop\\mshop_change";
const char* const kSortPicture = ".\\img\\inter\\pshop\\mshop_sort_change";

const ConsignRowLayout kRowLayout = {
    {95, 191, 289, 387, 485},  {92, 190, 288, 386, 484},  {108, 206, 304, 402, 500},
    {124, 222, 320, 418, 516}, {149, 246, 343, 442, 540}, {164, 261, 358, 457, 555},
};
// Offsets from Y3(), kept as a table because the step is not constant: 97 pixels from the first
// row to the second, 98 after that.
const int kBuyY[CONSIGNMENT_VISIBLE_ROWS] = {149, 246, 344, 442, 540};
constexpr int kCellPitch = 26;

// Each cell includes its first pixel and excludes its end, so neighbours do not overlap: with
// origin 100 and first 5, 130 is in cell 0 and 131 in cell 1. A point outside every cell gives -1.
int CellAt(int v, int origin, int first, int count) {
  for (int k = 0; k < count; ++k)
    if (v >= origin + first + kCellPitch * k && v < origin + first + 26 + kCellPitch * k) return k;
  return -1;
}
}  // namespace

BCTradeConsignmentPanel* GetTradeConsignmentPanel() {
  return dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
}

// The thumb picture must be loaded before Layout(0), which hands it to the scroll bar. The window
// starts hidden, so its images are released at the end, and OpenBeside loads them when it is
// opened.
int BCTradeConsignmentPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  LoadThumbPicture();
  SetupMarketBuyBox(&m_buyBox);
  if (m_buyBox.m_apButtons[0]) m_buyBox.m_apButtons[0]->m_pfnLCallback = OnMarketBuyConfirmButton;
  if (m_buyBox.m_apButtons[1]) m_buyBox.m_apButtons[1]->m_pfnLCallback = OnMarketBuyCancel;
  // Enter goes straight to the purchase, while the box's first button passes through
  // OnMarketBuyConfirm.
  m_buyBox.m_pfnOnOk = MarketBuyYes;
  Layout(0);
  m_bVisible = 0;
  ClearList();
  ResetPShopMailbox();
  BCPanel::ReleaseImages();
  return 1;
}

// With moveOnly 0 the buttons and the scroll bar are created, otherwise they are moved. The button
// definitions are filled in both cases, but a move uses just their x and y. The drop-down lists
// have no move path here and are set up afresh each time.
void BCTradeConsignmentPanel::Layout(int moveOnly) {
  if (moveOnly) m_companionFrame.MoveTo(this);
  // The row geometry is worked out from the window's present position, so it has to be renewed at
  // each move before the rows are drawn or tested again.
  LayOutConsignRows(kRowLayout, X3(), Y3(), m_aRows);
  ButtonDef rows[kButtonCount];
  for (int i = 0; i < kButtonCount; ++i) {
    ButtonDef& d = rows[i];
    if (i < kBuyButtons) {
      d = CloseButtonDef(i, OnMarketCloseButton);
      continue;
    }
    d.iId = i;
    d.byKind = BUTTON_PICTURE_TGA_3;
    if (i < kBuyButtons + CONSIGNMENT_VISIBLE_ROWS) {
      d.pszName = kBuyPicture;
      d.x = X3() + 396;
      d.y = Y3() + kBuyY[i - kBuyButtons];
      // Arrives as the row argument of OnMarketBuyButton: button 4 carries visible row 2.
      d.iLArg1 = i - kBuyButtons;
      d.pfnLCallback = OnMarketBuyButton;
    } else if (i == 7) {
      d.pszName = kCategoryPicture;
      d.x = X3() + 219;
      d.y = Y3() + 53;
      d.pfnLCallback = OnMarketCategoryButton;
    } else {
      d.pszName = kSortPicture;
      d.x = X3() + 402;
      d.y = Y3() + 53;
      d.pfnLCallback = OnMarketSortButton;
    }
  }
  // Both lists are set up again: each goes back to its first row.
  BCTextureFont* font = g_pTextureFonts[kListFont];
  m_kindList.Setup(X3() + 17, Y3() + 60, X3() + 14, Y3() + 78, 203, 27, font, kListTextColor, kListTextColor,
                   kListHighlightColor);
  // Layout runs again at each move, so the old items are removed before the table is added.
  m_kindList.ClearItems();
  m_kindList.AddItems(g_aMarketCategoryItems);
  m_kindList.Reset();
  m_kindList.SetChangeCallback(OnMarketCategoryChanged);
  m_sortList.Setup(X3() + 310, Y3() + 60, X3() + 307, Y3() + 78, 91, 27, font, kListTextColor, kListTextColor,
                   kListHighlightColor);
  m_sortList.ClearItems();
  m_sortList.AddItems(g_aMarketSortItems);
  m_sortList.Reset();
  m_sortList.SetChangeCallback(AcceptListChange);
  // Reset has changed the selection, so the worker's copy is brought into line here without
  // waiting for the change callback.
  SyncSelectedCategory();

  // Taken this late because only the scroll bar below needs it; the drop-down lists belong to the
  // main thread.
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  PlaceListControls(rows, OnListDownArrow, OnListUpArrow, 81, 557, 99, 556, moveOnly);
  if (!moveOnly) m_listScroll.SetRange(int(m_rows.size()), CONSIGNMENT_VISIBLE_ROWS);
}

void BCTradeConsignmentPanel::Open() {
  if (!OpenBeside()) return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    // ClearList locks m_csList a second time, which works because the mutex is recursive. Holding
    // it here as well keeps the rows and the empty range together.
    ClearList();
    m_listScroll.SetRange(0, CONSIGNMENT_VISIBLE_ROWS);
    m_bThumbDrag = 0;
  }
  // The arrow callbacks find their window through this argument, so it must hold this panel's id.
  m_listScroll.m_upArrow.m_iLArg2 = m_iPanelId;
  m_listScroll.m_downArrow.m_iLArg2 = m_iPanelId;
  m_kindList.Reset();
  m_sortList.Reset();
  // Published before the request: AppendListRow drops rows of any category but the published one,
  // so the answer for category 0 would be lost if an earlier choice were still in place. The
  // literal 0 below matches the value both lists have after Reset.
  SyncSelectedCategory();
  RequestMarketPage(MARKET_FIRST_PAGE_CURSOR, 0);
}

void BCTradeConsignmentPanel::Close() {
  if (!m_bVisible) return;
  // Ends the picking state that OpenBeside set to 2. The rows stay in memory until the next Open
  // clears them.
  m_iPickState = 0;
  m_bVisible = 0;
  BCPanel::ReleaseImages();
}

void BCTradeConsignmentPanel::CloseTopmost() {
  if (m_buyBox.m_bOpen)
    CloseBuyBox();
  else
    Close();
}

void BCTradeConsignmentPanel::Poll() {
  if (m_bVisible && g_bcUI.IsPanelVisible(kTradeWindow)) Close();
}

void BCTradeConsignmentPanel::OpenBuyBox(const MarketItemRecord* listing, const char* seller) {
  m_buyBox.OpenWithMarketItem(listing, seller);
}

void BCTradeConsignmentPanel::CloseBuyBox() { m_buyBox.Close(); }
void BCTradeConsignmentPanel::ToggleCategoryList() { m_kindList.ToggleOpen(); }
void BCTradeConsignmentPanel::ToggleSortList() { m_sortList.ToggleOpen(); }

// Column and row are looked up separately, so one can be valid while the other is -1; the result
// is 1 when both are inside the grid.
int BCTradeConsignmentPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  const int c = CellAt(x, X1(), 5, INV_BAG_COLUMNS);
  const int r = CellAt(y, Y1(), 4, INV_BAG_ROWS_MAIN);
  if (column) *column = c;
  if (row) *row = r;
  return c >= 0 && r >= 0 ? 1 : 0;
}

int BCTradeConsignmentPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  int dragged = 0;
  {
    // The drag flag is taken and cleared in one step, so a release ends the drag whichever branch
    // below returns.
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    dragged = m_bThumbDrag;
    m_bThumbDrag = 0;
  }
  // Releasing a thumb drag over an open list picks no row.
  if (!dragged && (m_kindList.OnClick(x, y) == 1 || m_sortList.OnClick(x, y) == 1)) return 1;
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  // An open buy box takes the mouse for itself: the buttons and the scroll bar behind it do not
  // see the release.
  if (m_buyBox.m_bOpen) return m_buyBox.OnLButtonUp(x, y);
  // The buttons run outside the listing lock because their callbacks can open the buy box or close
  // the window. The scroll bar is shared with the worker and gets the lock afterwards.
  PassToControls(x, y, &BCButton::OnLButtonUp);
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.OnLButtonUp(x, y);
  return 1;
}

int BCTradeConsignmentPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    // Tested ahead of the buy box, so the list can be dragged even while the box is open.
    if (m_listScroll.IsOnThumb(x, y)) {
      m_bThumbDrag = 1;
      return 1;
    }
  }
  if (m_buyBox.m_bOpen) return m_buyBox.OnLButtonDown(x, y);
  PassToControls(x, y, &BCButton::OnLButtonDown);
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.OnLButtonDown(x, y);
  return 1;
}

int BCTradeConsignmentPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    // The drag moves the list first, and the same movement then still reaches the box or the
    // buttons.
    if (m_bThumbDrag) m_listScroll.DragThumbTo(x, y);
  }
  if (m_buyBox.m_bOpen) return m_buyBox.OnMouseMove(x, y);
  PassToControls(x, y, &BCButton::OnMouseMove);
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.OnMouseMove(x, y);
  return 1;
}

void BCTradeConsignmentPanel::DrawListingRows(int bodyType) {
  // Sorting takes and releases the lock by itself. It comes before the visible rows are picked, so
  // the scroll position is applied to the list in its new order.
  SortListingsIfChanged();
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (int i = 0; i < CONSIGNMENT_VISIBLE_ROWS; ++i) {
    const int index = m_listScroll.m_iFirst + i;
    // Both limits are needed: m_iLast ends the visible part, while the size check covers a range
    // that no longer matches the rows, as after ClearList alone.
    if (index > m_listScroll.m_iLast || index >= int(m_rows.size())) break;
    const ConsignmentListRow* row = m_rows[size_t(index)];
    DrawConsignRow(ListingVariant::Market, row->item, row->szName, m_aRows[i], bodyType);
  }
}

void BCTradeConsignmentPanel::Draw() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || !m_bVisible) return;
  DrawBagSide(unit);
  const bool kel = g_iNationCode == kKelEdition;
  // The edition with code 3 has the money text 25 pixels higher, at 238 in place of 263.
  DrawPlayerMoney(float(X2() + 208), float(Y2() + (kel ? 238 : 263)), unit->GetMoney());
  DrawListingRows(unit->GetBodyType());
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    m_listScroll.Draw();
  }
  // Drawn after the rows and the scroll bar so that an opened list lies on top of them; the buy
  // box follows and covers both.
  m_kindList.Draw();
  m_sortList.Draw();
  if (m_buyBox.m_bOpen) {
    BlinkBoxCaret();
    m_buyBox.Draw();
  }
}

void BCTradeConsignmentPanel::DrawTooltip() {
  // No tooltip appears while the buy box is open, as it would be drawn for things lying behind the
  // box.
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr || m_buyBox.m_bOpen) return;
  const int x = g_wMouseX, y = g_wMouseY;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (int i = 0; i < CONSIGNMENT_VISIBLE_ROWS; ++i) {
      const int index = m_listScroll.m_iFirst + i;
      if (index > m_listScroll.m_iLast || index >= int(m_rows.size())) break;
      ShowConsignRowTooltip(m_rows[size_t(index)]->item, m_aRows[i], x, y);
    }
  }
  ShowEquipPageTooltipOfPlayer(this);
  ShowInvGridTooltip(this, X1(), Y1(), x, y, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, x, y, 0);
}

// Nothing to do: DrawListingRows compares the sort list's value with the last sort at each pass
// and sorts again when it differs.
void AcceptListChange(int, int, BCDropDownList*) {}

int32_t OnMarketCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseTradeConsignmentPanel();
  return 1;
}

int32_t OnMarketCategoryButton(intptr_t, intptr_t, BCButton*) {
  BCTradeConsignmentPanel* window = GetTradeConsignmentPanel();
  if (window == nullptr) return 0;
  window->ToggleCategoryList();
  return 1;
}

int32_t OnMarketSortButton(intptr_t, intptr_t, BCButton*) {
  BCTradeConsignmentPanel* window = GetTradeConsignmentPanel();
  if (window == nullptr) return 0;
  window->ToggleSortList();
  return 1;
}

int32_t OnMarketBuyButton(intptr_t row, intptr_t, BCButton*) {
  BCTradeConsignmentPanel* window = GetTradeConsignmentPanel();
  if (window == nullptr) return 0;
  MarketItemRecord listing;
  listing.Clear();
  char seller[MARKET_NAME_SIZE] = {};
  window->CopyListingAt(int(row), &listing, seller);
  // CopyListingAt leaves the cleared record untouched when the visible row does not exist, and
  // this test then keeps the box shut.
  if (listing.itemId <= 0) return 0;
  window->OpenBuyBox(&listing, seller);
  return 1;
}

int32_t OnMarketBuyConfirmButton(intptr_t, intptr_t, BCButton*) {
  BCTradeConsignmentPanel* window = GetTradeConsignmentPanel();
  if (window == nullptr) return 0;
  // MarketBuyYes is handed over as the action for a yes, so the question and the Enter key end in
  // the same purchase call.
  return OnMarketBuyConfirm(&window->m_buyBox, MarketBuyYes);
}

int32_t MarketBuyYes(intptr_t, intptr_t, BCButton*) {
  BCTradeConsignmentPanel* window = GetTradeConsignmentPanel();
  if (window == nullptr) return 0;
  return SendMarketPurchase(&window->m_buyBox);
}

int32_t OnMarketBuyCancel(intptr_t, intptr_t, BCButton*) {
  // Closes the box alone; the market window and its list stay as they are.
  if (BCTradeConsignmentPanel* window = GetTradeConsignmentPanel()) window->CloseBuyBox();
  return 1;
}
