/*
 * Runs the trade window between two players and turns the clicks made in it into unit actions.
 * Init loads the two half pictures and calls Layout, which sets the rectangles, copies the offers
 * and builds the controls; later layouts only move those. Open copies the shared records again,
 * and Poll calls it when a changed flag is set, so the window follows what the server reports. A
 * button release goes first to an open input box, then to the item in the hand, then to the bag or
 * grid under the pointer, and last to the controls.
 */
#include "windows/trade/p2p_trade_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/p2p_trade_requests.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kCountExcludedClass = 32;
constexpr int kSpecialItemClass = 9;
constexpr int kUncountedTradeValue = 3;
constexpr int kKelRefusedTradeValue = 4;
constexpr int kCrystal2ItemWindow = 68;
constexpr int kMainBagCells = INV_BAG_COLUMNS * INV_BAG_ROWS_MAIN;
constexpr int kSecondBagCells = INV_BAG_COLUMNS * INV_BAG_ROWS_SECOND;
constexpr int kKelGridX = 7, kKelGridY = 33;
constexpr int kCellPitch = 26;

const char* const kMyHalfPicture = ".\\img\\inter\\p2ptrade\\p2p_my_player.tga";
const char* const kPartnerHalfPicture = ".\\img\\inter\\p2ptrade\\p2p_other_player.tga";

bool IsKel() { return g_iNationCode == kKelEdition; }

int Refuse(int textId) {
  AddSystemChatMsg(TextOf(textId));
  return 1;
}

// Both bounds count as inside, so a rectangle from 0 to 232 covers 233 rows, and the two offer
// halves share the row where they meet.
bool InRect(const int32_t (&r)[4], int x, int y) { return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]; }

void SetRect4(int32_t (&r)[4], int left, int top, int right, int bottom) {
  r[0] = left;
  r[1] = top;
  r[2] = right;
  r[3] = bottom;
}

// The cell edge k of an offer grid, relative to its half.
int GridEdgeX(int k) { return IsKel() ? kKelGridX + kCellPitch * k : g_uiLayout.small[0].aiColumns[k]; }
int GridEdgeY(int k) { return IsKel() ? kKelGridY + kCellPitch * k : g_uiLayout.small[0].aiRows[k]; }

// A cell from a table of edges: column c spans [origin + X[c], origin +
// X[c+1] - 1]. 1 with both found, else 0 with -1 in the missing one.
template <typename EdgeX, typename EdgeY>
int CellFromEdges(int x, int y, int originX, int originY, int columns, int rows, EdgeX edgeX, EdgeY edgeY, int* column,
                  int* row) {
  // Edge k + 1 is read for each cell, so a table needs one entry more than it has cells. With
  // Kel's edges column 0 spans 7 to 32 from the origin and column 1 spans 33 to 58, so an offset
  // of 33 gives column 1. A point outside the edges leaves -1.
  int c = -1, r = -1;
  for (int k = 0; k < columns; ++k)
    if (x >= originX + edgeX(k) && x <= originX + edgeX(k + 1) - 1) c = k;
  for (int k = 0; k < rows; ++k)
    if (y >= originY + edgeY(k) && y <= originY + edgeY(k + 1) - 1) r = k;
  if (column) *column = c;
  if (row) *row = r;
  return c >= 0 && r >= 0 ? 1 : 0;
}

// The trade-value refusal (404) of the bags and the grid.
bool NotTradable(BCVoObjectDef* def, int defId) {
  // Kel refuses only the two listed kinds. Elsewhere each nonzero kind is refused unless one of
  // the two id lists holds the item, so kind 3 outside Kel is refused for an unlisted id.
  if (IsKel()) {
    const int value = def->GetTradeKind();
    return value == kUncountedTradeValue || value == kKelRefusedTradeValue;
  }
  return def->GetTradeKind() != 0 && !IsNoTradeExemptItemId(defId) && !IsNation1NoTradeItemId(defId);
}

bool IsSpecial(BCVoObjectDef* def, int defId) {
  return def->GetItemClass() == kSpecialItemClass || IsTradeSpecialItemId(defId);
}

// Items of these two groups stay put in the offer grid: ClickMyGrid swallows a click on them, and
// ClickWithHand does not place them.
bool IsGridLocked(int defId) { return IsItemGroup49701(defId) || IsItemGroup48336(defId); }

// The caller owns the returned picture. On failure the image is deleted here, ok is set to 0 and
// null comes back. A success leaves ok alone, so the caller must start it at 1.
BCImage* LoadHalf(const char* path, int* ok) {
  auto* image = new BCImage;
  if (image->LoadFile(path, 0, 0) == 0) {
    delete image;
    *ok = 0;
    return nullptr;
  }
  return image;
}
}  // namespace

BCP2PTradePanel* GetP2PTradePanel() { return dynamic_cast<BCP2PTradePanel*>(g_bcUI.GetPanel(P2P_TRADE_PANEL_INDEX)); }

BCP2PTradePanel::~BCP2PTradePanel() {
  delete m_pMyHalfImage;
  delete m_pPartnerHalfImage;
  m_pMyHalfImage = m_pPartnerHalfImage = nullptr;
  m_companionFrame.Release();
  delete m_pMyMark;
  delete m_pPartnerMark;
  m_pMyMark = m_pPartnerMark = nullptr;
  m_myOffer.FreeBags();
  m_partnerOffer.FreeBags();
}

// Answers 0 as soon as a half picture fails to load, before Layout runs. It may run again on the
// same panel, since earlier pictures and controls are deleted before new ones take their place.
int BCP2PTradePanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  int ok = 1;
  delete m_pMyHalfImage;
  m_pMyHalfImage = LoadHalf(kMyHalfPicture, &ok);
  if (!ok) return 0;
  delete m_pPartnerHalfImage;
  m_pPartnerHalfImage = LoadHalf(kPartnerHalfPicture, &ok);
  if (!ok) return 0;
  Layout(0);
  // Has to follow Layout(0), which creates the mark. The partner's mark gets its state from the
  // partner's record in Open and has no callback.
  if (m_pPartnerMark) m_pPartnerMark->m_bActive = 0;
  SetupTradeMoneyBox(&m_moneyBox);
  SetupTradeCountBox(&m_countBox);
  return 1;
}

void BCP2PTradePanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

// A reposition of 0 builds the controls anew and 1 moves the existing ones; both set the
// rectangles and refresh the working copies. The halves hang from the right screen edge: at a
// width of 1024 they span x 288 to 528, and in Kel 351 to 571.
void BCP2PTradePanel::Layout(int reposition) {
  const int W = g_iScreenWidth;
  SetRect4(m_rcInvGrid, X1() + 6, Y1() + 6, X1() + 6 + 208, Y1() + 6 + 469);
  if (reposition) m_companionFrame.MoveTo(this);
  if (IsKel()) {
    SetRect4(m_rcPartnerGrid, W - 673, 0, W - 453, 212);
    SetRect4(m_rcMyGrid, W - 673, 212, W - 453, 424);
  } else {
    SetRect4(m_rcPartnerGrid, W - 736, 0, W - 496, 232);
    SetRect4(m_rcMyGrid, W - 736, 232, W - 496, 464);
  }
  m_myOffer.InitBags();
  m_partnerOffer.InitBags();
  CopyOffers();

  struct Row {
    const char* name;
    const char* kelName;
    int dx, dy, kelDx, kelDy;
    UIButtonCallback callback;
  };
  static const Row kControls[P2P_TRADE_CONTROLS] = {
      {".\\img\\inter\\common\\mark_ru", ".\\img\\inter\\common\\mark_ru.IMX", 164, 182, 130, 183, OnP2PMoneyButton},
      {".\\img\\inter\\common\\mark_cancel", ".\\img\\inter\\common\\mark_cancel.IMX", 207, 182, 180, 183,
       CancelP2PTrade},
  };
  static const Row kMark = {
      ".\\img\\inter\\common\\mark_ok", ".\\img\\inter\\common\\mark_ok.IMX", 187, 182, 155, 183, nullptr};
  const bool kel = IsKel();
  // Turns a row into a button definition, placed by its offset from the half's top left corner. At
  // a width of 1024 outside Kel the OK mark lands at x 288 + 187 = 475, with y 182 in the
  // partner's half and 232 + 182 = 414 in the player's.
  auto defOf = [&](const Row& row, const int32_t(&half)[4], int id, UIButtonCallback callback) {
    ButtonDef d;
    d.iId = id;
    d.x = half[0] + (kel ? row.kelDx : row.dx);
    d.y = half[1] + (kel ? row.kelDy : row.dy);
    d.pszName = kel ? row.kelName : row.name;
    d.byKind = kel ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = callback;
    return d;
  };
  for (int i = 0; i < P2P_TRADE_CONTROLS; ++i) {
    // The index doubles as the button id, so the rows must keep the order of P2PTradeControl:
    // money, then cancel.
    const ButtonDef d = defOf(kControls[i], m_rcMyGrid, i, kControls[i].callback);
    if (reposition) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(d.x, d.y);
      continue;
    }
    delete m_apButtons[i];
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&d, this, nullptr);
  }
  const ButtonDef mine = defOf(kMark, m_rcMyGrid, 0, OnP2PMarkToggled);
  const ButtonDef theirs = defOf(kMark, m_rcPartnerGrid, 0, nullptr);
  if (reposition) {
    if (m_pMyMark) m_pMyMark->MoveTo(mine.x, mine.y);
    if (m_pPartnerMark) m_pPartnerMark->MoveTo(theirs.x, theirs.y);
    return;
  }
  delete m_pMyMark;
  m_pMyMark = new BCToggleButton;
  m_pMyMark->Init(&mine, this, nullptr);
  delete m_pPartnerMark;
  m_pPartnerMark = new BCToggleButton;
  m_pPartnerMark->Init(&theirs, this, nullptr);
}

// Both records are copied under one lock, so the pair comes from the same moment. The flags are
// cleared after the copy, so that Poll does not reopen the window for changes already taken over.
void BCP2PTradePanel::CopyOffers() {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.CopyTo(&m_myOffer, 1);
    g_p2pPartnerOffer.CopyTo(&m_partnerOffer, 1);
  }
  g_bP2PMyOfferChanged.store(0);
  g_bP2PPartnerOfferChanged.store(0);
}

// Also serves as the refresh, through Reopen, so it can run many times in one trade. Each run
// takes new copies and sets both marks from the confirm bytes; closing the input boxes ends any
// typing in progress.
void BCP2PTradePanel::Open() {
  CopyOffers();
  if (m_pMyMark) m_pMyMark->SetCheck(m_myOffer.m_byConfirm ? 1 : 0);
  if (m_pPartnerMark) m_pPartnerMark->SetCheck(m_partnerOffer.m_byConfirm ? 1 : 0);
  m_moneyBox.Close();
  m_countBox.Close();
  // The question appears only when both sides have confirmed. The message box is cleared first,
  // since an earlier message may still fill it.
  if (m_myOffer.m_byConfirm && m_partnerOffer.m_byConfirm) {
    if (BCMessageMenu* box = g_bcUI.GetMsgBox(0)) box->ClearControls();
    g_bcUI.ShowMsgBox(TextOf(P2P_TEXT_CONFIRM), MESSAGE_TYPE_YES_NO, OnP2PConfirmYes, CancelP2PTrade, 0, 0, 0, 0, 0, 0);
  }
  m_bVisible = 1;
  if (g_bcUI.IsPanelVisible(kCrystal2ItemWindow)) g_bcUI.CloseCrystal2ItemPanel();
}

// Handles one event a call. The sent confirmation goes first and returns, so an offer change
// waiting at the same time keeps its flag and is taken by the next call.
void BCP2PTradePanel::Poll() {
  if (!m_bVisible) return;
  if (g_bP2PConfirmSent) {
    if (BCMessageMenu* box = g_bcUI.GetMsgBox(0)) box->ClearControls();
    g_bcUI.ShowMsgBox(TextOf(P2P_TEXT_WAITING), MESSAGE_TYPE_NO, CancelP2PTrade, nullptr, 0, 0, 0, 0, 0, 0);
    g_bP2PConfirmSent = 0;
    return;
  }
  if (g_bP2PMyOfferChanged.load() || g_bP2PPartnerOfferChanged.load()) {
    g_bP2PMyOfferChanged.store(0);
    g_bP2PPartnerOfferChanged.store(0);
    Reopen();
  }
}

void BCP2PTradePanel::Close() {
  if (!m_bVisible) return;
  m_bVisible = 0;
  // The next opening's first page that needs the frame loads it again.
  m_companionFrame.Release();
  m_companionFrame.m_bTried = 0;
}

// Closes one layer a call: an open box first, and the window itself only when no box is open.
void BCP2PTradePanel::CloseTopmost() {
  if (m_moneyBox.m_bOpen)
    m_moneyBox.Close();
  else if (m_countBox.m_bOpen)
    m_countBox.Close();
  else
    Close();
}

void BCP2PTradePanel::OpenMoneyBox() {
  if (m_bVisible) m_moneyBox.Open();
}
void BCP2PTradePanel::CloseMoneyBox() {
  if (m_bVisible) m_moneyBox.Close();
}
// Opens the count box, not a second money box; StartCountedMove relies on this.
void BCP2PTradePanel::OpenMoneyBox2() {
  if (m_bVisible) m_countBox.Open();
}
void BCP2PTradePanel::CloseMoneyBox2() {
  if (m_bVisible) m_countBox.Close();
}

BCMoneyInputBox* BCP2PTradePanel::OpenBox() {
  if (m_moneyBox.m_bOpen) return &m_moneyBox;
  if (m_countBox.m_bOpen) return &m_countBox;
  return nullptr;
}

int BCP2PTradePanel::OnChar(int character) {
  BCMoneyInputBox* box = OpenBox();
  return box ? box->OnChar(character) : 0;
}
int BCP2PTradePanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  BCMoneyInputBox* box = OpenBox();
  return box ? box->OnImeComposition(window, wParam, lParam) : 0;
}
int BCP2PTradePanel::OnKeyDown(int virtualKey) {
  BCMoneyInputBox* box = OpenBox();
  return box ? box->OnKeyDown(virtualKey) : 0;
}
int64_t BCP2PTradePanel::GetMoneyAmount() { return m_moneyBox.GetNumber(); }
int64_t BCP2PTradePanel::GetMoneyAmount2() { return m_countBox.GetNumber(); }

// ---- areas and cells ----

int BCP2PTradePanel::IsInInvGrid(int x, int y) { return InRect(m_rcInvGrid, x, y) ? 1 : 0; }

int BCP2PTradePanel::IsInBagGrid(int x, int y) {
  return x >= g_rcBagGrid.left && x <= g_rcBagGrid.right && y >= g_rcBagGrid.top && y <= g_rcBagGrid.bottom ? 1 : 0;
}

int BCP2PTradePanel::IsInMyGrid(int x, int y) const { return m_bVisible && InRect(m_rcMyGrid, x, y) ? 1 : 0; }
int BCP2PTradePanel::IsInPartnerGrid(int x, int y) const { return m_bVisible && InRect(m_rcPartnerGrid, x, y) ? 1 : 0; }

int BCP2PTradePanel::GetInvCellAt(int x, int y, int* column, int* row) {
  const UILayoutGrid& g = g_uiLayout.grid13;
  return CellFromEdges(
      x, y, X1(), Y1(), INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN, [&](int k) { return g.aiColumns[k]; },
      [&](int k) { return g.aiRows[k]; }, column, row);
}

int BCP2PTradePanel::GetBagCellAt(int x, int y, int* column, int* row) {
  const UILayoutShortGrid& g = g_uiLayout.grid14;
  return CellFromEdges(
      x, y, g_rcBagGrid.left, g_rcBagGrid.top, INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND,
      [&](int k) { return g.aiColumns[k]; }, [&](int k) { return g.aiRows[k]; }, column, row);
}

int BCP2PTradePanel::GetMyGridCellAt(int x, int y, int* column, int* row) const {
  return CellFromEdges(x, y, m_rcMyGrid[0], m_rcMyGrid[1], P2P_GRID_COLUMNS, P2P_GRID_ROWS, GridEdgeX, GridEdgeY,
                       column, row);
}

int BCP2PTradePanel::GetPartnerGridCellAt(int x, int y, int* column, int* row) const {
  return CellFromEdges(x, y, m_rcPartnerGrid[0], m_rcPartnerGrid[1], P2P_GRID_COLUMNS, P2P_GRID_ROWS, GridEdgeX,
                       GridEdgeY, column, row);
}

// Slots count row by row, eight to a row: slot 19 is column 3, row 2, which in Kel is an offset of
// 7 + 26 * 3 = 85.
int BCP2PTradePanel::GridCellX(const int32_t (&half)[4], int slot) const {
  return half[0] + GridEdgeX(slot % P2P_GRID_COLUMNS);
}
int BCP2PTradePanel::GridCellY(const int32_t (&half)[4], int slot) const {
  return half[1] + GridEdgeY(slot / P2P_GRID_COLUMNS);
}

int BCP2PTradePanel::HitTest(int x, int y) {
  return IsInBagGrid(x, y) || IsInMyGrid(x, y) || IsInPartnerGrid(x, y) || IsInInvGrid(x, y) || BCPanel::HitTest(x, y)
             ? 1
             : 0;
}

// ---- the mouse ----

int BCP2PTradePanel::PassToControls(int x, int y, int (BCButton::*op)(int, int)) {
  for (int i = 0; i < P2P_TRADE_CONTROLS; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*op)(x, y);
  if (m_pMyMark) (m_pMyMark->*op)(x, y);
  if (m_pPartnerMark) (m_pPartnerMark->*op)(x, y);
  return 1;
}

int BCP2PTradePanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // An open box takes the event even when the point lies outside it, so nothing behind it reacts.
  // The other mouse handlers begin the same way.
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonDown(x, y);
  return PassToControls(x, y, &BCButton::OnLButtonDown);
}

int BCP2PTradePanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonDown(x, y);
  return PassToControls(x, y, &BCButton::OnRButtonDown);
}

int BCP2PTradePanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnMouseMove(x, y);
  return PassToControls(x, y, &BCButton::OnMouseMove);
}

int BCP2PTradePanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  return OnButtonLButtonUp(x, y, 0);
}

int BCP2PTradePanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonUp(x, y);
  for (int i = 0; i < P2P_TRADE_CONTROLS; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnRButtonUp(x, y);
  OnButtonLButtonUp(x, y, 1);
  if (m_pMyMark) m_pMyMark->OnRButtonUp(x, y);
  if (m_pPartnerMark) m_pPartnerMark->OnRButtonUp(x, y);
  return 1;
}

// Repeats the visibility and box checks because it is public and can be called without going
// through OnLButtonUp. The value of which is 0 for the left button and 1 for the right.
int BCP2PTradePanel::OnButtonLButtonUp(int x, int y, int which) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return 0;
  // While the hand holds an item, a click can only place it or give it back; the bags, the grid
  // and the controls get nothing.
  if (m_myOffer.m_pending.defId != 0) return ClickWithHand(x, y, which, player);
  if (IsInInvGrid(x, y)) {
    const int r = ClickMainBag(x, y, which, player);
    // A negative answer falls through to the controls, so a click that has sent its request still
    // reaches them and the release answers 1.
    if (r >= 0) return r;
  } else if (IsInBagGrid(x, y)) {
    const int r = ClickSecondBag(x, y, which);
    if (r >= 0) return r;
  } else if (IsInMyGrid(x, y)) {
    const int r = ClickMyGrid(x, y, which);
    if (r >= 0) return r;
  }
  return PassToControls(x, y, &BCButton::OnLButtonUp);
}

// The right button is swallowed. A left click over the window's picture, the shown companion page
// or the second bag sends the item back; over the own grid it asks for slot row * 8 + column, so
// column 3, row 2 gives 19. Elsewhere, or where the item does not fit, nothing is sent.
int BCP2PTradePanel::ClickWithHand(int x, int y, int which, BCVoUnit*) {
  if (which == 1) return 1;
  const bool onCompanion = m_companionFrame.m_pCompanionFrame != nullptr && m_myOffer.m_byAfterCreatures != 0 &&
                           m_companionFrame.HitTest(x, y);
  // The base test is named explicitly: this class's own HitTest also covers the offer halves, so
  // each placing click would be taken for a return.
  if (BCPanel::HitTest(x, y) || onCompanion || IsInBagGrid(x, y)) {
    SendPlayerUnitAction(UNIT_CMD_P2P_RETURN_HAND);
    return 1;
  }
  const int defId = m_myOffer.m_pending.defId;
  int column = -1, row = -1;
  if (IsInMyGrid(x, y) && !IsGridLocked(defId) && GetMyGridCellAt(x, y, &column, &row) &&
      m_myOffer.FitsEquipGrid(defId, column, row))
    SendPlayerUnitAction(UNIT_CMD_P2P_PLACE_HAND, uint32_t(row * P2P_GRID_COLUMNS + column));
  return 1;
}

// Only notes which item is to move and opens the count box; no action is sent here. The details
// have to be in g_p2pCountMove before the box can be answered, and source tells which place index
// refers to.
void BCP2PTradePanel::StartCountedMove(int defId, int index, int source, int maxCount, int which) {
  g_p2pCountMove.iDefId = defId;
  g_p2pCountMove.iIndex = index;
  g_p2pCountMove.iSource = source;
  g_p2pCountMove.iMaxCount = maxCount;
  m_iCountButton = which;
  OpenMoneyBox2();
}

// Each click rule answers what the release answers, or -1 when the release
// goes on to the controls.
int BCP2PTradePanel::ClickMainBag(int x, int y, int which, BCVoUnit* player) {
  int column = -1, row = -1, anchor = -1, defId = 0;
  if (!GetInvCellAt(x, y, &column, &row)) return -1;
  if (!m_myOffer.m_mainBag.GetItemAt(column, row, &anchor, &defId) || defId == 0) return -1;
  if (anchor < 0 || anchor >= kMainBagCells || anchor >= m_myOffer.m_mainBag.GetCellCount()) return -1;
  // The mark is read from the player's live bag, not from the working record, and any nonzero mark
  // refuses the item.
  if (player->m_unitPD->m_mainBag.GetCellMark(column, row) != 0) return Refuse(P2P_TEXT_TIME_LIMITED);
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return 0;
  if (def->GetTradeKind() != 0 && !IsNoTradeExemptItemId(defId) && !IsNation1NoTradeItemId(defId))
    return Refuse(P2P_TEXT_NOT_TRADABLE);
  if (IsSpecial(def, defId)) return Refuse(P2P_TEXT_SPECIAL);
  // Stackable items ask for a number first, except those of the excluded kind or class. The upper
  // limit comes from CountItem, which is given the item id and not the anchor.
  if (def->IsStackable() && def->GetTradeKind() != kUncountedTradeValue && def->GetItemClass() != kCountExcludedClass) {
    StartCountedMove(defId, anchor, P2P_COUNT_FROM_MAIN_BAG, m_myOffer.m_mainBag.CountItem(defId), which);
    return -1;
  }
  if (which == 1)
    SendPlayerUnitAction(UNIT_CMD_P2P_PUT_INV_R, uint32_t(anchor), 1, uint32_t(defId));
  else
    SendPlayerUnitAction(UNIT_CMD_P2P_PUT_INV, uint32_t(anchor), 1);
  // A sent request changes nothing on the screen yet: the item moves when a new record arrives and
  // Poll reopens the window.
  return -1;
}

int BCP2PTradePanel::ClickSecondBag(int x, int y, int which) {
  int column = -1, row = -1, anchor = -1, defId = 0;
  if (!GetBagCellAt(x, y, &column, &row)) return -1;
  if (!m_myOffer.m_bag2.GetItemAt(column, row, &anchor, &defId) || defId == 0) return -1;
  if (anchor < 0 || anchor >= kSecondBagCells || anchor >= m_myOffer.m_bag2.GetCellCount()) return -1;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def != nullptr) {
    if (NotTradable(def, defId)) return Refuse(P2P_TEXT_NOT_TRADABLE);
    if (IsSpecial(def, defId)) return Refuse(P2P_TEXT_SPECIAL);
    if (def->IsStackable() && def->GetTradeKind() != kUncountedTradeValue) {
      StartCountedMove(defId, anchor, P2P_COUNT_FROM_SECOND_BAG, m_myOffer.m_bag2.CountItem(defId), which);
      return -1;
    }
  }
  if (which == 1)
    SendPlayerUnitAction(UNIT_CMD_P2P_PUT_BAG2_R, uint32_t(anchor), 1, uint32_t(defId));
  else
    SendPlayerUnitAction(UNIT_CMD_P2P_PUT_BAG2, uint32_t(anchor), 1);
  return -1;
}

int BCP2PTradePanel::ClickMyGrid(int x, int y, int which) {
  int column = -1, row = -1, slot = -1, defId = 0, count = 0;
  if (!GetMyGridCellAt(x, y, &column, &row)) return -1;
  if (!m_myOffer.GetSlotItem(column, row, &slot, &defId, &count) || defId == 0) return -1;
  if (!BSP2PTradeOffer::IsGridSlot(slot)) return -1;
  if (IsGridLocked(defId)) return 1;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def != nullptr) {
    if (NotTradable(def, defId)) return Refuse(P2P_TEXT_NOT_TRADABLE);
    if (IsSpecial(def, defId)) return Refuse(P2P_TEXT_SPECIAL);
    if (def->IsStackable() && def->GetTradeKind() != kUncountedTradeValue) {
      StartCountedMove(defId, slot, P2P_COUNT_FROM_GRID, m_myOffer.GetSlotValue(defId), which);
      return -1;
    }
  }
  if (which == 1)
    SendPlayerUnitAction(UNIT_CMD_P2P_TAKE_GRID_R, uint32_t(slot), 1, uint32_t(defId));
  else
    SendPlayerUnitAction(UNIT_CMD_P2P_TAKE_GRID, uint32_t(slot), 1);
  return -1;
}

// ---- the worn items of the own working record ----

namespace {
BCVoObjectDef* DefOfSlot(const uint16_t* ids, int slot, int count) {
  if (slot < 0 || slot >= count || ids[slot] == 0) return nullptr;
  return g_bcVoDefMgr.GetDef(ids[slot]);
}
}  // namespace

BCVoObjectDef* BCP2PTradePanel::GetMyEquipItem(int slot) {
  return DefOfSlot(m_myOffer.m_awEquipIds, slot, P2P_EQUIP_SLOTS);
}
BCVoObjectDef* BCP2PTradePanel::GetMyCompoItem(int slot) {
  return DefOfSlot(m_myOffer.m_awBodyIds, slot, P2P_BODY_SLOTS);
}
BCVoObjectDef* BCP2PTradePanel::GetMyCompanionEquipItem(int slot) {
  return DefOfSlot(m_myOffer.m_awCompanionEquipIds, slot, P2P_EQUIP_SLOTS);
}
BCVoObjectDef* BCP2PTradePanel::GetMyCompanionCompoItem(int slot) {
  return DefOfSlot(m_myOffer.m_awCompanionBodyIds, slot, P2P_BODY_SLOTS);
}
