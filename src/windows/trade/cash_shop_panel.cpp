/*
 * Runs the shop window: it opens and closes it, places its controls, keeps the current tab and
 * page, and turns a click on the catalogue into an item balloon. The tab and page select a record
 * in the trade list, and CatalogueIdAt is the one place that turns a cell into an item id, so
 * clicks and drawing agree. Cell boxes are relative to the catalogue background, and callers add
 * its origin. Init has to run before Open, because it builds the buttons and tabs that later calls
 * only move or check.
 */
#include "windows/trade/cash_shop_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/toggle_button.h"
#include "ui/ui_object.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/cash_item_balloon.h"
#include "windows/trade/cash_shop_purchase.h"

namespace {
constexpr int kQuarvEdition = 1;

// The icon boxes' columns and rows (inclusive edges).
constexpr int kColumnLeft[CASH_PAGE_COLUMNS] = {22, 186, 351};
constexpr int kColumnRight[CASH_PAGE_COLUMNS] = {67, 233, 398};
constexpr int kRowTop[CASH_PAGE_ROWS] = {94, 156, 220, 283, 345, 409, 471, 535};
constexpr int kRowBottom[CASH_PAGE_ROWS] = {140, 203, 267, 329, 392, 456, 518, 582};

constexpr int kTabX[CASH_TABS_SHOWN] = {12, 75, 140, 203, 267};
constexpr int kTabY = 60;

// Null both when no unit is held and when the held object is not a unit.
BCVoUnit* Player() {
  BCVoUnit* held = g_bcMyUnit.GetUnit();
  return held ? held->AsUnit() : nullptr;
}

}  // namespace

CashCellBox CashCatalogueCell(int k) {
  // An index outside the page gives an empty box whose right edge lies left of its left edge, so
  // no point falls inside it.
  if (k < 0 || k >= CASH_PAGE_SIZE) return CashCellBox{0, 0, -1, -1};
  // Cells are numbered along each row: k = 7 is column 1, row 2, which gives the box 186, 220 to
  // 233, 267.
  const int c = k % CASH_PAGE_COLUMNS, r = k / CASH_PAGE_COLUMNS;
  return CashCellBox{kColumnLeft[c], kRowTop[r], kColumnRight[c], kRowBottom[r]};
}

int CashCatalogueCellAt(int x, int y) {
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    const CashCellBox b = CashCatalogueCell(k);
    if (IsPointInRect(b.left, b.top, b.right, b.bottom, x, y)) return k;
  }
  return -1;
}

// Rounds up to whole pages of 24: 24 items make 1 page and 25 make 2. An empty list still counts
// as one page, so the page number stays valid.
int CashPageCount(int count) {
  const int pages = (count - 1) / CASH_PAGE_SIZE + 1;
  return pages < 1 ? 1 : pages;
}

int CashTabOfButton(int k, int nation) {
  if (k < 0 || k >= CASH_TABS_SHOWN) return -1;
  // In this edition the last button opens tab 5 in place of tab 4; elsewhere each button opens the
  // tab of its own index.
  if (nation == kQuarvEdition && k == CASH_TABS_SHOWN - 1) return 5;
  return k;
}

BCCashTradePanel::~BCCashTradePanel() {
  m_companionFrame.Release();
  for (BCToggleButton*& tab : m_pTabButtons) {
    delete tab;
    tab = nullptr;
  }
}

// The base Init comes first because Layout works from the window's position, and Layout(0) must
// create the tabs before CheckTab can mark one. The pictures are released at the end; Open loads
// them again.
int BCCashTradePanel::Init(const PanelDef* def, int ignored) {
  m_companionFrame.Release();
  m_iTab = 0;
  BCPanel::Init(def, ignored);
  Layout(0);
  CheckTab(0);
  SetupCashCountBox(&m_countBox1);
  ReleaseImages();
  return 1;
}

void BCCashTradePanel::Layout(int relayout) {
  m_rcInvGrid[0] = A0x() + 6;
  // The main bag's hit area is stored in screen coordinates, so it has to be set again on every
  // layout.
  m_rcInvGrid[1] = A0y() + 6;
  m_rcInvGrid[2] = A0x() + 214;
  m_rcInvGrid[3] = A0y() + 475;
  struct Row {
    int x, y;
    const char* name;
    UIButtonCallback callback;
  };
  const Row rows[CASH_PANEL_BUTTONS] = {
      {A1x() + 237, A1y() + 26, ".\\img\\inter\\common\\menu_x", OnCashCloseButton},
      {m_iLeft + 505, A1y() + 27, ".\\img\\inter\\common\\menu_x", OnCashCloseButton},
      {m_iLeft + 217, A1y() + 604, ".\\img\\inter\\common\\sc_left", OnCashPrevPageButton},
      {m_iLeft + 291, A1y() + 604, ".\\img\\inter\\common\\sc_right", OnCashNextPageButton},
  };
  for (int i = 0; i < CASH_PANEL_BUTTONS; ++i) {
    ButtonDef d;
    d.iId = i;
    d.x = rows[i].x;
    d.y = rows[i].y;
    d.pszName = rows[i].name;
    d.byKind = BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = rows[i].callback;
    PlaceButton(i, d, relayout);
  }
  static const char* const kTabNames[CASH_SHOP_TABS] = {
      ".\\img\\inter\\inv\\cashshop_0-", ".\\img\\inter\\inv\\cashshop_1-", ".\\img\\inter\\inv\\cashshop_2-",
      ".\\img\\inter\\inv\\cashshop_3-", ".\\img\\inter\\inv\\cashshop_4-", ".\\img\\inter\\inv\\cashshop_5-"};
  for (int k = 0; k < CASH_TABS_SHOWN; ++k) {
    // The button's position and its tab can differ, so the picture and the callback argument both
    // follow the tab.
    const int tab = CashTabOfButton(k, g_iNationCode);
    ButtonDef d;
    d.iId = k;
    d.x = A2x() + kTabX[k];
    d.y = A2y() + kTabY;
    d.pszName = kTabNames[tab];
    d.byKind = BUTTON_PICTURE_TGA_3;
    d.iLArg1 = tab;
    d.pfnLCallback = OnCashTabButton;
    PlaceTab(m_pTabButtons[k], d, relayout);
  }
}

void BCCashTradePanel::Relayout(int ignored, const PanelDef* table) {
  BagCountBoxPanel::Relayout(ignored, table);
  // Last, because the companion frame takes its place from the window that has just moved.
  m_companionFrame.MoveTo(this);
}

void BCCashTradePanel::Open() {
  BCVoUnit* player = Player();
  if (player == nullptr) return;
  LoadImages();
  // Cleared before the request goes out, so a balance from an earlier visit is not shown as the
  // current one.
  g_iCashBalance = 0;
  m_iListId = CASH_SHOP_LIST_ID;
  m_iPage = 0;
  SendCashBalanceRequest();
  for (int page = 0; page < CASH_SHOP_TABS; ++page)
    if (g_bcNpcTradeList.Find(m_iListId, page) == nullptr) return;
  if (!m_companionFrame.OpenFor(this, player)) return;
  m_countBox1.Close();
  m_countBox2.Close();
  g_bcUI.CloseBuyCountBox();
  // Set last, once the lists and the companion frame are ready and the count boxes are closed.
  StoreVisible(1);
}

void BCCashTradePanel::Close() {
  ReleaseImages();
  m_companionFrame.Release();
  StoreVisible(0);
}

// Closes one layer for each call: the first count box, the second, the UI's buy count box, and
// only then the balloon together with the window.
void BCCashTradePanel::CloseTopmost() {
  if (m_countBox1.m_bOpen) {
    m_countBox1.Close();
  } else if (m_countBox2.m_bOpen) {
    m_countBox2.Close();
  } else if (g_bcUI.IsInputBox18Open()) {
    g_bcUI.CloseBuyCountBox();
  } else {
    g_bcUI.CloseBalloonMenu();
    Close();
  }
}

void BCCashTradePanel::SelectTab(int tab) {
  m_iTab = tab;
  // The new tab may have fewer pages, so the old page number cannot be kept.
  m_iPage = 0;
  // Compares the tab stored in the button, not its position, because the last button may stand for
  // tab 5.
  for (BCToggleButton* button : m_pTabButtons)
    if (button) button->SetCheck(button->m_iLArg1 == tab ? 1 : 0);
}

const BSNpcTradeRecord* BCCashTradePanel::CurrentList() const {
  if (m_iTab < 0 || m_iTab >= CASH_SHOP_TABS) return nullptr;
  return g_bcNpcTradeList.Find(m_iListId, m_iTab);
}

int BCCashTradePanel::GetPageCount() const {
  const BSNpcTradeRecord* list = CurrentList();
  return CashPageCount(list ? list->iItemCount : 0);
}

void BCCashTradePanel::PrevPage() {
  // Stays on the first page instead of wrapping round.
  if (--m_iPage < 0) m_iPage = 0;
}

void BCCashTradePanel::NextPage() {
  const int pages = GetPageCount();
  // Stays on the last page: with 3 pages, page 2 goes to 3 and back to 2.
  if (++m_iPage >= pages) m_iPage = pages - 1;
}

int BCCashTradePanel::CatalogueIdAt(int k) const {
  const BSNpcTradeRecord* list = CurrentList();
  if (list == nullptr || k < 0 || k >= CASH_PAGE_SIZE) return 0;
  // The page and the count come from the list file: both are checked
  // before an id is read.
  if (m_iPage < 0 || m_iPage >= GetPageCount()) return 0;
  // The count is also capped at the array's size, so a larger count in the record cannot lead the
  // index past aiItems.
  const int count = list->iItemCount < TRADE_MAX_ITEMS ? list->iItemCount : TRADE_MAX_ITEMS;
  // Page 2, cell 5 reads entry 2 * 24 + 5 = 53.
  const int index = m_iPage * CASH_PAGE_SIZE + k;
  if (index >= count) return 0;
  return list->aiItems[index];
}

BCVoObjectDef* BCCashTradePanel::CatalogueDefAt(int k) const {
  const int id = CatalogueIdAt(k);
  // An empty cell has id 0 and gives null, which callers treat as nothing to draw or buy.
  return id > 0 ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
}

void BCCashTradePanel::OpenInputBox1() {
  if (m_bVisible) m_countBox1.Open();
}

void BCCashTradePanel::CloseInputBox1() {
  if (m_bVisible) m_countBox1.Close();
}

void BCCashTradePanel::OpenInputBox2() {
  if (m_bVisible) m_countBox2.Open();
}

void BCCashTradePanel::CloseInputBox2() {
  if (m_bVisible) m_countBox2.Close();
}

// The base class asks this before each mouse event; while it returns a box, the window's controls
// receive nothing. The first box wins if both are open.
BCMoneyInputBox* BCCashTradePanel::OpenBox() {
  if (m_countBox1.m_bOpen) return &m_countBox1;
  if (m_countBox2.m_bOpen) return &m_countBox2;
  return nullptr;
}

int BCCashTradePanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The companion frame counts as part of the window, even where the window's own area does not
  // reach.
  if (m_companionFrame.HitTest(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

int BCCashTradePanel::OnCatalogueClick(int x, int y, int right) {
  if (right || IsAltDown()) return 0;
  // The mouse is made relative to the catalogue background, since the cell boxes start from there.
  const int k = CashCatalogueCellAt(x - A2x(), y - A2y());
  BCVoObjectDef* def = k >= 0 ? CatalogueDefAt(k) : nullptr;
  if (def == nullptr) return 0;
  const CashCellBox b = CashCatalogueCell(k);
  ShowCashItemBalloon(A2x() + (b.left + b.right) / 2, A2y() + (b.top + b.bottom) / 2, def);
  return 1;
}

int BCCashTradePanel::OnButtonLButtonUp(int x, int y, int right) {
  if (!m_bVisible) return 0;
  // Repeats the box test of OnLButtonUp, so a direct call to this method cannot click through an
  // open box.
  if (!right)
    if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  if (Player() == nullptr) return 0;
  // The player's pages and bags only show here: a click on them does
  // nothing.
  OnCatalogueClick(g_wMouseX, g_wMouseY, right);
  // Runs whether or not the catalogue took the click. A right release is left out because
  // OnRButtonUp passes it to the controls itself.
  if (!right) PassToControls(CONTROL_L_UP, x, y, true);
  return 1;
}
