#include "windows/trade/consignment_panel.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/util/placeholder_hooks.h"

BCTradeConsignmentPanel::BCTradeConsignmentPanel() : BCStandInPanel(CONSIGNMENT_PANEL_ID) {}

BCTradeConsignmentPanel::~BCTradeConsignmentPanel() { ClearList(); }

int BCTradeConsignmentPanel::AppendListRow(int kind, const MarketItemRecord* item, const char* name) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  const int selected = m_kindList.GetSelectedValue();
  if (selected == -1 || kind != selected || item == nullptr) return 0;
  if (int(m_rows.size()) >= CONSIGNMENT_MAX_ROWS) {
    if (!m_bFullLogged) {
      m_bFullLogged = 1;
      std::printf("BCTradeConsignmentPanel::AppendListRow list full[%d], rows dropped\n", CONSIGNMENT_MAX_ROWS);
      std::fflush(stdout);
    }
    return 0;
  }
  auto* row = new (std::nothrow) ConsignmentListRow{};
  if (row == nullptr) return 0;
  if (name) std::memcpy(row->szName, name, MARKET_NAME_SIZE - 1);
  row->szName[MARKET_NAME_SIZE - 1] = '\0';
  row->item = *item;
  try {
    m_rows.push_back(row);
  } catch (const std::bad_alloc&) {
    delete row;
    return 0;
  }
  m_listScroll.SetRange(int(m_rows.size()), CONSIGNMENT_VISIBLE_ROWS);
  return 1;
}

int BCTradeConsignmentPanel::IsListFull() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  return int(m_rows.size()) >= CONSIGNMENT_MAX_ROWS ? 1 : 0;
}

void BCTradeConsignmentPanel::ClearList() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (ConsignmentListRow* row : m_rows) delete row;
  m_rows.clear();
  m_bFullLogged = 0;
}

int BCTradeConsignmentPanel::GetRowCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  return int(m_rows.size());
}

void BCTradeConsignmentPanel::RequestNextListings(int kind) {
  m_iRequestedKind = kind;
  ++m_iRequestCount;
  NotePlaceholderCall("BCTradeConsignmentPanel::RequestNextListings", kind);
}
