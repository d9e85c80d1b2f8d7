// BCCashTradePanel: the cash shop, entry 35 of the UI manager's window
// table. A catalogue of items bought with the account's cash balance (a
// currency apart from the character's money), six tabs of trade list 100
// in pages of 24, beside the player's own character page, companion page
// and both bags (which only show: clicks on them do nothing here).
//
// Opening asks the server for the balance (message 121); its answer
// (message 122) reaches g_iCashBalance through UI event 64 on the main
// thread. A click on a catalogue item opens its description balloon
// (cash_item_balloon.h), whose buy choice runs the purchase checks of
// cash_shop_purchase.h and sends unit command 8009. No answer of the
// window's own follows a purchase.
//
// Contracts:
// - The catalogue is read from g_bcNpcTradeList on every call; a page or
//   cell index is checked against the list's count (at most 500 ids)
//   before an id is read, and an id without a definition leaves its cell
//   empty and unclickable.
// - The companion frame is owned (BCCompanionFrame), released by Close.
// - The catalogue's texts (the wrapped names, the prices, the page number)
//   are laid out when what they read changes (the cell's item, its name and
//   price, the price word, the page and its count, the fonts) and drawn
//   from what was kept otherwise.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/kept_text.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/trade/bag_count_box_panel.h"
#include "windows/trade/companion_frame.h"

class BCToggleButton;
class BCVoObjectDef;
class BCVoUnit;
struct BSNpcTradeRecord;

inline constexpr int CASH_TRADE_PANEL_INDEX = 35;
inline constexpr int CASH_SHOP_LIST_ID = 100;
inline constexpr int CASH_SHOP_TABS = 6;
inline constexpr int CASH_TAB_BUTTONS = 7;
inline constexpr int CASH_TABS_SHOWN = 5;
inline constexpr int CASH_PAGE_COLUMNS = 3;
inline constexpr int CASH_PAGE_ROWS = 8;
inline constexpr int CASH_PAGE_SIZE = CASH_PAGE_COLUMNS * CASH_PAGE_ROWS;
inline constexpr int CASH_PANEL_BUTTONS = 4;
// The text column beside each icon box.
inline constexpr int CASH_TEXT_COLUMN_WIDTH = 106;

enum CashPanelButton {
  CASH_BUTTON_CLOSE = 0,
  CASH_BUTTON_CLOSE2 = 1,
  CASH_BUTTON_PAGE_BACK = 2,
  CASH_BUTTON_PAGE_FORWARD = 3,
};

// A catalogue cell's icon box (inclusive), relative to the catalogue's
// anchor; k is 0..23 (column k mod 3, row k div 3).
struct CashCellBox {
  int left, top, right, bottom;
};
CashCellBox CashCatalogueCell(int k);
// The cell whose icon box holds (x, y), or -1.
int CashCatalogueCellAt(int x, int y);
// Pages of a tab of n items: (n - 1) / 24 + 1, at least 1.
int CashPageCount(int count);
// The tab value of tab button k (0..4) in the edition: nation 1 skips
// tab 4, the others tab 5. -1 for a k without a button.
int CashTabOfButton(int k, int nation);

class BCCashTradePanel : public BagCountBoxPanel {
 public:
  BCCashTradePanel() : BagCountBoxPanel(CASH_TRADE_PANEL_INDEX, m_pTabButtons, CASH_TAB_BUTTONS) {}
  ~BCCashTradePanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  int OnButtonLButtonUp(int x, int y, int right) override;
  void DrawTooltip() override;
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void SelectTab(int tab) override;
  void OpenInputBox1() override;
  void CloseInputBox1() override;
  void OpenInputBox2() override;
  void CloseInputBox2() override;
  int64_t GetInputAmount2() override { return m_countBox2.GetNumber(); }
  int64_t GetInputAmount() override { return m_countBox1.GetNumber(); }
  void Relayout(int ignored, const PanelDef* table) override;
  void Layout(int relayout) override;

  void PrevPage();
  void NextPage();
  int GetPageCount() const;
  // The list page of the current tab, or null (a tab outside 0..5).
  const BSNpcTradeRecord* CurrentList() const;
  // The item id of cell k (0..23) of the current page, 0 for none.
  int CatalogueIdAt(int k) const;
  // The definition behind cell k, null for an empty cell or an id
  // without a definition.
  BCVoObjectDef* CatalogueDefAt(int k) const;
  // The catalogue's icons and texts: the texts laid out again where what
  // they read changed (LayOutCatalogueText), then drawn as kept
  // (DrawKeptCatalogue).
  void DrawCatalogue();
  void LayOutCatalogueText();
  void DrawKeptCatalogue();
  void ShowCatalogueTooltip(int x, int y);
  // A click on the catalogue: the balloon of the item under (x, y), for a
  // left click without Alt only. 1 when a balloon was opened.
  int OnCatalogueClick(int x, int y, int right);

  // Anchors: A0 the main bag, A1 the character page and the money, A2
  // the catalogue.
  int A0x() const { return m_iLeft + m_imageOffset[0].x; }
  int A0y() const { return m_iTop + m_imageOffset[0].y; }
  int A1x() const { return m_iLeft + m_imageOffset[1].x; }
  int A1y() const { return m_iTop + m_imageOffset[1].y; }
  int A2x() const { return m_iLeft + m_imageOffset[2].x; }
  int A2y() const { return m_iTop + m_imageOffset[2].y; }

  BCCompanionFrame m_companionFrame;
  int32_t m_iListId = CASH_SHOP_LIST_ID;
  int32_t m_iTab = 0;
  int32_t m_iPage = 0;
  BCMoneyInputBox m_countBox1;
  BCMoneyInputBox m_countBox2;
  BCToggleButton* m_pTabButtons[CASH_TAB_BUTTONS] = {};

  // What a catalogue cell shows beside its icon, placed from the
  // catalogue's anchor.
  struct CellText {
    BCLayoutKey key;
    BCVoObjectDef* def = nullptr;
    int lineCount = 0;
    char lines[3][WRAP_LINE_BYTES] = {};
    int lineX[3] = {}, lineY[3] = {};
    char price[320] = {};
    int priceX = 0, priceY = 0;
  };
  CellText m_aCellText[CASH_PAGE_SIZE];
  BCLayoutKey m_pageKey;
  char m_szPageText[32] = {};
  int m_iPageTextX = 0, m_iPageTextY = 0;

 private:
  BCMoneyInputBox* OpenBox() override;
  void DrawPlayerSide(BCVoUnit* player);
  void DrawMainBag(BCVoUnit* player);
  void DrawMecaWornMarkers(BCVoUnit* player);
};
