// BCMakePrivateShopPanel: the private shop, entry 30 of the UI manager's
// window table. One window serves both sides of a street stall: the owner
// names the shop, lays up to ten items with a count and a price into its
// rows and opens it; a visitor enters another player's shop, sees its title
// and rows, buys a count of one row and leaves.
//
// Contracts:
// - The server decides every sale; the window lays out the offer, sends the
//   requests (89, 91, 93, 95, 99, 421) and shows the answers.
// - The answers reach the window only through g_pshopMailbox, which Poll
//   copies under g_csPrivateShop and acts on once per result byte other
//   than 255; the row counts of message 97 arrive through TakeShopPrices.
// - Row item ids from a visited shop are looked up, never trusted: a row
//   whose definition is missing draws nothing and cannot be bought.
// - At most 21 visitor ids are read from the mailbox.
// - Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_input.h"
#include "windows/trade/pshop_item.h"
#include "windows/trade/pshop_mailbox.h"

class BCImage;
class BCVoUnit;
class TextInputMgr;

inline constexpr int PRIVATE_SHOP_PANEL_INDEX = 30;
inline constexpr int PSHOP_VISIBLE_ROWS = 4;
inline constexpr uint32_t PSHOP_GIVE_UP_MS = 30000;
inline constexpr int PSHOP_MIN_LEVEL = 10;
inline constexpr int PSHOP_CONTROLS = 11;
inline constexpr int64_t PSHOP_MAX_PRICE = 99999999999999LL;
inline constexpr int PSHOP_CHAT_ROWS = 6;
inline constexpr int PSHOP_VISITOR_ROWS = 7;
inline constexpr int PSHOP_MAX_LINES = 30;
inline constexpr int PSHOP_WRAP_PIXELS = 260;

enum PShopState {
  PSHOP_STATE_CLOSED = 0,
  PSHOP_STATE_TITLE = 1,
  PSHOP_STATE_SETUP = 2,
  PSHOP_STATE_OPENING = 3,
  PSHOP_STATE_SELLING = 4,
  PSHOP_STATE_WAITING = 5,
  PSHOP_STATE_VISITING = 7,
};

enum PShopControl {
  PSHOP_CONTROL_CLOSE = 0,
  PSHOP_CONTROL_CLOSE2 = 1,
  PSHOP_CONTROL_LIST_UP = 2,
  PSHOP_CONTROL_LIST_DOWN = 3,
  PSHOP_CONTROL_START = 4,
  PSHOP_CONTROL_END = 5,
  PSHOP_CONTROL_CHAT_UP = 6,
  PSHOP_CONTROL_CHAT_DOWN = 7,
  PSHOP_CONTROL_VISITORS_UP = 8,
  PSHOP_CONTROL_VISITORS_DOWN = 9,
  PSHOP_CONTROL_TITLE = 10,
};

// The requests and answers of the shop.
inline constexpr int MSG_REQ_PSHOP_OPEN = 89;
inline constexpr int MSG_REQ_PSHOP_CLOSE = 91;
inline constexpr int MSG_REQ_PSHOP_LEAVE = 95;
inline constexpr int MSG_REQ_PSHOP_BUY = 99;
inline constexpr int MSG_REQ_PSHOP_TITLE = 421;

// A line of the shop's chat list or visitor list.
struct PShopLine {
  char szText[110] = {};
};

// A list of at most kCap lines with a visible window of kShown rows.
template <int kCap, int kShown>
struct PShopLineList {
  PShopLine lines[kCap];
  int count = 0;
  int first = 0;
  void Clear() {
    count = 0;
    first = 0;
  }
  // Appends a line; a full list drops its oldest line. The view follows
  // the newest lines.
  void Add(const char* text) {
    if (count >= kCap) {
      for (int i = 1; i < kCap; ++i) lines[i - 1] = lines[i];
      --count;
    }
    std::snprintf(lines[count].szText, sizeof lines[count].szText, "%s", text ? text : "");
    ++count;
    if (count > kShown) first = count - kShown;
  }
  void ScrollUp() {
    if (first > 0) --first;
  }
  void ScrollDown() {
    if (count > kShown && first + kShown < count) ++first;
    if (count <= kShown) first = 0;
  }
  // Where the thumb sits on a track of the given length; -1 when every
  // line fits.
  int ThumbOffset(int track) const {
    if (count <= kShown) return -1;
    return first * track / (count - kShown);
  }
};

class BCMakePrivateShopPanel : public BCPanel {
 public:
  BCMakePrivateShopPanel() : BCPanel(PRIVATE_SHOP_PANEL_INDEX), m_pageInput(this, &m_picked, 0) {}
  ~BCMakePrivateShopPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int reposition) override;
  void Draw() override;
  void DrawTooltip() override;
  int HitTest(int x, int y) override;
  void OpenWith(int ignored) override;
  void Close() override;
  void Poll() override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

  void OpenShopSetup() override;
  void CloseShopSetup() override;
  void OpenRegisterBox() override;
  void CloseRegisterBox() override;
  void OpenBuyBox() override;
  void CloseBuyBox() override;
  void StartShop() override;
  void CloseShopPanel() override { Close(); }
  int IsShopOpen() override { return m_titleBox.m_bOpen ? 1 : 0; }
  const char* GetShopNameInput() override;
  void SetShopTitle(const char* title) override;
  const char* GetShopTitle() override { return m_szTitle; }
  int GetListCount() override { return m_iSelectedRow; }
  void ShopListUp() override;
  void ShopListDown() override;
  void ShopLogUp() override { m_chat.ScrollUp(); }
  void ShopLogDown() override { m_chat.ScrollDown(); }
  void ShopLog2Up() override { m_visitors.ScrollUp(); }
  void ShopLog2Down() override { m_visitors.ScrollDown(); }
  void SetSelectedRow(int state) override { m_iState = state; }
  int GetSelectedRow() override { return m_iState; }
  void OnShopMessage(const void* message) override;
  int IsShopSetupOpen() override;
  int ToggleShopDetail() override;
  int IsShopDetailShown() override { return IsShopSetupOpen() && m_bChatFocus ? 1 : 0; }
  // On: the shop chat line becomes active (while shown).
  void FocusInput(int on) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  // The bag cells: the main bag's grid at the first picture's origin, the
  // second bag's in the shared second-bag rectangle.
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  int IsInBagGrid(int x, int y) override;
  // The six page inputs: a pick from the equipment or companion page under
  // the point into the picked item (which GetItemList answers). Callers
  // reach them through the panel interface; the window's own mouse
  // handling never calls them, so a click on the drawn page picks nothing.
  int OnCharPageInput1(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput2(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput3(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput4(int x, int y, void* player, int handItemId) override;
  int OnCompanionPageInput1(int x, int y, int kind, void* companion, int handItemId) override;
  int OnCompanionPageInput2(int x, int y, int kind, void* companion, int handItemId) override;
  void* GetItemList() override { return &m_picked; }

  // Puts the picked item into the selected row with its count and price;
  // an earlier row holding the same item is cleared first. 1.
  int PlacePickedItem(int count, int64_t price);
  // The register box's checks on its two texts; 1 when the item was placed.
  int RegisterWith(const char* countText, const char* priceText);
  // The buy box's checks on its text; 1 when message 99 went out.
  int BuyWith(const char* countText);
  // A row click (row index among the visible four): SETUP with a picked
  // item opens the register box, VISITING on a row with an item the buy box.
  void ClickRow(int visibleIndex);
  // Picks the item anchored at a cell of the main bag (source 0) or the
  // second bag (source 3); 1 when picked, 0 refused or empty.
  int PickFromBag(int source, int column, int row);
  // A line into the visitor list (the chat list's wrapping).
  void AddVisitorLine(const char* name);
  // The item definition of a row, or null for an empty row or an id
  // without definition.
  class BCVoObjectDef* RowDef(int row) const;
  int ItemListThumbOffset() const;
  // The visible row whose icon cell holds the point, -1 outside.
  int RowAt(int x, int y) const;

  int32_t m_iState = PSHOP_STATE_CLOSED;
  char m_szTitle[PSHOP_TITLE_SIZE] = {};
  PShopItem m_picked = {};
  PShopItem m_rows[PSHOP_ROWS] = {};
  int32_t m_iSelectedRow = 0;
  int32_t m_iFirstRow = 0;
  int32_t m_iLastRow = PSHOP_VISIBLE_ROWS - 1;
  int32_t m_bChatFocus = 0;
  int32_t m_bDragList = 0;
  uint32_t m_dwBoxBlink = 0;
  BCMoneyInputBox m_titleBox;
  BCMoneyInputBox m_registerBox;
  BCMoneyInputBox m_buyBox;
  PShopLineList<PSHOP_MAX_LINES * 4, PSHOP_CHAT_ROWS> m_chat;
  PShopLineList<PSHOP_VISITORS_SHOWN, PSHOP_VISITOR_ROWS> m_visitors;
  BCImage* m_pThumb = nullptr;
  BCCompanionFrame m_companionFrame;
  TextInputMgr* m_pChatLine = nullptr;  // 50 characters, Enter: OnPShopChatEnter
  uint32_t m_dwChatBlink = 0;
  BCEquipPageInput m_pageInput;

 private:
  void AddWrapped(const char* text, int toVisitors);
  void SetButtonState(int control, int enabled);
  void SetButtonCallback(int control, UIButtonCallback callback);
  BCMoneyInputBox* OpenBox();
  int PassToControls(int x, int y, int (BCButton::*op)(int, int));
};

BCMakePrivateShopPanel* GetPrivateShopPanel();

// The emoticon bar's shop entry: zone, level, warehouse and hand checks,
// then the title box. 1 when it opened.
int TryOpenPrivateShop();
// 1 when the window exists and is shown.
int IsPrivateShopPanelOpen();

// Buttons and box callbacks.
int32_t OnPShopTitleButton(intptr_t, intptr_t, BCButton*);
int32_t OnPShopStart(intptr_t, intptr_t, BCButton*);
int32_t OnPShopEnd(intptr_t, intptr_t, BCButton*);
int32_t OnPShopClose(intptr_t, intptr_t, BCButton*);
int32_t OnPShopLeave(intptr_t, intptr_t, BCButton*);
int32_t OnPShopEnterConfirm(intptr_t, intptr_t, BCButton*);
int32_t OnPShopListUp(intptr_t, intptr_t, BCButton*);
int32_t OnPShopListDown(intptr_t, intptr_t, BCButton*);
int32_t OnPShopChatUp(intptr_t, intptr_t, BCButton*);
int32_t OnPShopChatDown(intptr_t, intptr_t, BCButton*);
int32_t OnPShopVisitorsUp(intptr_t, intptr_t, BCButton*);
int32_t OnPShopVisitorsDown(intptr_t, intptr_t, BCButton*);
int32_t OnPShopTitleOk(intptr_t, intptr_t, BCButton*);
int32_t OnPShopTitleCancel(intptr_t, intptr_t, BCButton*);
int32_t OnPShopRegisterOk(intptr_t, intptr_t, BCButton*);
int32_t OnPShopRegisterCancel(intptr_t, intptr_t, BCButton*);
int32_t OnPShopBuyOk(intptr_t, intptr_t, BCButton*);
int32_t OnPShopBuyCancel(intptr_t, intptr_t, BCButton*);
// The shop chat line's Enter: 0 for an empty text, else the line goes out
// as a chat message of kind 6 without a target; 1.
int OnPShopChatEnter(const char* text, TextInputMgr* field);
// The title box's OK on a text (what OnPShopTitleOk does with the box's).
int32_t ApplyPShopTitle(const char* text);
// The window's close action as the trade window's opening runs it: an open
// shop is ended (message 91), a visit left (message 95), else the window
// closes.
void ClosePrivateShopWindow();
