// The consignment market window (79): browse and buy. What it holds of its
// own so far is its result list, filled by the connection's worker from the
// answers to its list request: the list lock, the kind drop-down list
// whose selection is the kind asked for, the rows in arrival order and the
// list's scroll bar. The rest of the window is still the stand-in's.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "ui/drop_down_list.h"
#include "ui/scroll_bar.h"
#include "uimgr/panel_stand_ins.h"
#include "windows/trade/market_item_record.h"

inline constexpr int CONSIGNMENT_PANEL_ID = 79;
inline constexpr int CONSIGNMENT_VISIBLE_ROWS = 5;
inline constexpr int CONSIGNMENT_PAGE_ROWS = 20;
// The list's bound: 250 pages of 20 rows. A server that sends more is
// faulty; the rows past it are dropped and no further page is asked for.
inline constexpr int CONSIGNMENT_MAX_ROWS = 5000;

struct ConsignmentListRow {
  char szName[MARKET_NAME_SIZE];  // 16 bytes of the received name and a zero
  MarketItemRecord item;
  uint64_t aqwReserved[2];
};

class BCTradeConsignmentPanel : public BCStandInPanel {
 public:
  BCTradeConsignmentPanel();
  ~BCTradeConsignmentPanel() override;

  // Connection's worker: appends a row of the kind selected in the kind
  // list (-1: nothing selected, then nothing is appended) under the list
  // lock and shows the list from its first row. 1 when appended; 0 when the
  // kind differs, the list is full or no row could be made.
  int AppendListRow(int kind, const MarketItemRecord* item, const char* name);
  // 1 once the list holds CONSIGNMENT_MAX_ROWS rows.
  int IsListFull();
  // Deletes every row (the window's own clearing).
  void ClearList();
  int GetRowCount();

  // PLACEHOLDER until the market list's loading is built: asks for the
  // next page of the kind; records the kind and reports the call.
  void RequestNextListings(int kind);

  // Guards the rows, the scroll bar and the kind list's selection: the
  // worker reads the selection inside it, so the window changes the kind
  // list under it too.
  std::recursive_mutex m_csList;
  BCDropDownList m_kindList;
  std::vector<ConsignmentListRow*> m_rows;
  BCScrollBar m_listScroll;
  int m_iRequestedKind = -1;
  int m_iRequestCount = 0;

 private:
  int m_bFullLogged = 0;
};
