// The consignment market window (79): every player browses what every
// seller has consigned, one category at a time, sorts the listings seven
// ways and buys a count of one listing through the buy box. Its listing
// list is filled by the connection's worker from the market's pages
// (keyset paging on the listing id, a batch of 20 or more asking for the
// next), updated by purchase results and sorted on the main thread; the
// category and sort drop-down lists drive both. Opened from an NPC dialog
// (action 97); beside the list it shows the player's bags and money.
//
// The buy box holds a copy of the listing and its seller, never a row, so
// a row removed by a purchase result while the box is open leaves it as it
// was; the visible row a button names is checked against the list's size
// under the lock at every use.
//
// Locks: the listing lock guards the rows, the scroll bar and the drag
// flag. It is taken inside the connection's receive lock (worker) or the UI
// event lock (main thread), never around a request or a call into another
// window. The selected category is an atomic copy of the category list's
// selection, so the worker reads it without the main thread's list.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "ui/drop_down_list.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "ui/scroll_bar.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/consignment_window_base.h"
#include "windows/trade/consignment_window_parts.h"
#include "windows/trade/equip_page_input.h"
#include "windows/trade/market_item_record.h"
#include "windows/trade/pshop_item.h"

inline constexpr int CONSIGNMENT_PANEL_ID = 79;
inline constexpr int CONSIGNMENT_VISIBLE_ROWS = 5;
// Two close buttons, five buy buttons, the category and the sort button.
inline constexpr int CONSIGNMENT_BUTTON_COUNT = 9;
inline constexpr int CONSIGNMENT_PAGE_ROWS = 20;
// The list's bound: 250 pages of 20 rows. A server that sends more is
// faulty; the rows past it are dropped and no further page is asked for.
inline constexpr int CONSIGNMENT_MAX_ROWS = 5000;
inline constexpr int MARKET_SORT_COUNT = 7;

// Purchase result codes that keep the row with a new sold count (with a
// remaining count above 0 for code 0) or change nothing.
inline constexpr int MARKET_BUY_OK = 0;
inline constexpr int MARKET_BUY_SOLD_OUT_A = 15;
inline constexpr int MARKET_BUY_SOLD_OUT_B = 16;
inline constexpr int MARKET_BUY_NO_CHANGE = 17;

struct ConsignmentListRow {
  char szName[MARKET_NAME_SIZE];  // 16 bytes of the received name and a zero
  MarketItemRecord item;
  uint64_t aqwReserved[2];
};

// The category list's rows {value, text id} and the sort list's, each
// ended by value -1.
extern BCDropDownItem g_aMarketCategoryItems[];
extern BCDropDownItem g_aMarketSortItems[];

// The level an item sorts by: its definition's level; 0 when the
// definition cannot be found (such items follow every found item of the
// same price under sort 0).
using MarketItemLevelFn = int (*)(int itemId);
int MarketItemLevelFromDefs(int itemId);

class BCImage;

class BCTradeConsignmentPanel : public ConsignmentWindowBase {
 public:
  BCTradeConsignmentPanel();
  ~BCTradeConsignmentPanel() override;

  // The window (consignment_panel_window.cpp).
  int Init(const PanelDef* def, int ignored) override;
  // Moves the controls; both lists go back to their first rows (value 0)
  // while the rows shown stay those of the old category.
  void Layout(int moveOnly) override;
  // Without the player's unit nothing; else shown with an empty list, both
  // drop-down lists reset, and the first page of category 0 asked for.
  void Open() override;
  void Close() override;
  // The buy box first, then the window.
  void CloseTopmost() override;
  // Closes the window while the player-to-player trade window is shown.
  void Poll() override;
  void Draw() override;
  void DrawTooltip() override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The buy box with a copy of the listing and its seller.
  using BCPanel::OpenBuyBox;
  void OpenBuyBox(const MarketItemRecord* listing, const char* seller);
  void CloseBuyBox() override;
  int IsBuyBoxOpen() const { return m_buyBox.m_bOpen ? 1 : 0; }
  void ToggleCategoryList();
  void ToggleSortList();
  // The listing rows from the scroll bar's first visible row, sorted first
  // when the order can have changed, drawn under the listing lock.
  void DrawListingRows(int bodyType);

  ConsignRowGeometry m_aRows[CONSIGNMENT_VISIBLE_ROWS];
  BCMoneyInputBox m_buyBox;

  // Connection's worker: appends a row of the selected category (-1:
  // nothing selected, then nothing is appended) under the listing lock and
  // shows the list from its first row. 1 when appended; 0 when the
  // category differs, the list is full or no row could be made.
  int AppendListRow(int kind, const MarketItemRecord* item, const char* name);
  // 1 once the list holds CONSIGNMENT_MAX_ROWS rows.
  int IsListFull();
  // Deletes every row (the window's own clearing).
  void ClearList();
  int GetRowCount();

  // Connection's worker, after a batch of 20 or more: asks for the next
  // batch of that category from the lowest listing id held; nothing when
  // the category is no longer selected or the list is empty.
  void RequestNextListings(int kind);
  // The smallest listing id held; the first-page cursor when empty.
  int64_t GetLowestListingId();
  // Main thread: empties the list and asks for the first batch of the
  // selected category.
  void ReloadListings();
  // Main thread, UI event 29: code 17 changes nothing (0); code 0 with a
  // remaining count above 0 and codes 15 and 16 set the row's sold count to
  // listed - remaining; every other case removes the row and shows the list
  // from its first row. 1 otherwise; an id not in the list changes nothing.
  int ApplyPurchaseResult(uint64_t listingId, int remaining, int code);
  // Main thread: a stable sort under the selected order, so equal rows keep
  // the order they had. Each row's derived keys (its item's level, option
  // sum, stamp) are worked out once per sort.
  void SortListings();
  // Main thread, every drawing pass: SortListings when the rows, the order
  // in effect (the sort list's value and the category) or the level source
  // changed since the last sort; a list already in that order stays as it
  // is, which is what a sort would leave it. An item's level is taken as
  // fixed for its definition.
  void SortListingsIfChanged();
  // True when a goes before b under the current sort and category.
  bool CompareMarketListings(const ConsignmentListRow* a, const ConsignmentListRow* b) const;
  // Copies the record and seller of the visible row; nothing when that row
  // does not exist (the caller passes a cleared record).
  void CopyListingAt(int visibleIndex, MarketItemRecord* out, char* sellerOut);

  // Main thread: after the category list's selection changed (or the list
  // was set up), publishes it for the worker.
  void SyncSelectedCategory();
  int GetSelectedCategory() const { return m_iSelectedCategory.load(); }

  BCDropDownList m_kindList;  // the category list
  BCDropDownList m_sortList;
  std::vector<ConsignmentListRow*> m_rows;
  MarketItemLevelFn m_pfnItemLevel = MarketItemLevelFromDefs;
  // The next-batch calls the dispatcher made (counted as each returns, any
  // request it sent already on the wire), and the last one's category.
  std::atomic<int> m_iRequestedKind{-1};
  std::atomic<int> m_iRequestCount{0};

 protected:
  BCMoneyInputBox& OwnBox() override { return m_buyBox; }

 private:
  void ShowFromFirstRowLocked();
  // With the listing lock held: every change of the rows counts one.
  void NoteRowsChangedLocked() { ++m_uRowsRevision; }
  int m_bFullLogged = 0;
  // The rows' revision, and what the last sort sorted: the rows' revision
  // and count, the order in effect and the level source.
  uint64_t m_uRowsRevision = 1;
  struct SortedState {
    uint64_t uRevision = 0;
    size_t count = 0;
    int iOrder = -2;
    MarketItemLevelFn pfnLevel = nullptr;
  } m_sorted;
  std::atomic<int> m_iSelectedCategory{-1};
};

// The category list's change callback: a change reloads the list.
void OnMarketCategoryChanged(int changed, int reserved, BCDropDownList* list);
// The sort list's: the new order shows at the next frame.
void AcceptListChange(int changed, int reserved, BCDropDownList* list);

// Window 79 of the UI manager, or null.
BCTradeConsignmentPanel* GetTradeConsignmentPanel();

// Button and box callbacks.
int32_t OnMarketCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnMarketCategoryButton(intptr_t, intptr_t, BCButton*);
int32_t OnMarketSortButton(intptr_t, intptr_t, BCButton*);
// The buy button of visible row `row`: the buy box with a copy of that
// row's listing; nothing for an empty row (0).
int32_t OnMarketBuyButton(intptr_t row, intptr_t, BCButton*);
// The buy box's buy button: the checks with their texts, then the yes/no
// question (yes: MarketBuyYes).
int32_t OnMarketBuyConfirmButton(intptr_t, intptr_t, BCButton*);
// Enter in the buy box and the question's yes: the silent checks and 11019.
int32_t MarketBuyYes(intptr_t, intptr_t, BCButton*);
int32_t OnMarketBuyCancel(intptr_t, intptr_t, BCButton*);
