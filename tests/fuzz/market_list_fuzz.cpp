// Feeds random listing records through the market window's list: rows
// added for a category, sorted under every order, purchase results and row
// copies, under ASan and UBSan. After each sort the list must hold the same
// rows and be in order; the list never passes its bound.
// Each input is a run of steps, a step's first byte choosing it:
//   0: add: category byte, 106-byte record, 17-byte seller name
//   1: sort: sort value byte, category byte (the selection changes)
//   2: purchase result: row byte (its id; 255 an id of the input's own, 8
//      bytes), 4-byte remaining count, code byte
//   3: copy: first-row byte, visible index byte
//   4: reload (nothing is sent: there is no player)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "windows/trade/consignment_panel.h"

namespace {

BCTradeConsignmentPanel* g_pWindow = nullptr;

// A level per item, with some items "not found" (level 0).
int FuzzLevel(int itemId) { return itemId % 3 == 0 ? 0 : (itemId >> 4) % 120; }

std::string Add(int category, int64_t id, int32_t item, int64_t price, uint8_t fill) {
  MarketItemRecord r;
  std::memset(r.Bytes(), fill, sizeof r);
  r.listingId = id;
  r.itemId = item;
  r.unitPrice = price;
  r.listedCount = 10;
  r.soldCount = 2;
  std::string s{char(0), char(category)};
  s.append(reinterpret_cast<const char*>(r.Bytes()), MARKET_ITEM_RECORD_SIZE);
  s.append("Seller", 6).append(11, '\0');
  return s;
}

std::vector<std::string> Seeds() {
  std::string all;
  for (int i = 0; i < 30; ++i) all += Add(i % 2 ? 3 : 9, 100 - i, 45000 + i % 4, (i * 37) % 11, uint8_t(i * 9));
  for (int v = 0; v < 8; ++v) all += std::string{char(1), char(v), char(v % 2 ? 3 : 9)};
  all += std::string{char(2), char(4)} + std::string("\x03\0\0\0", 4) + char(0);
  all += std::string{char(2), char(5)} + std::string(4, '\0') + char(0);
  all += std::string{char(2), char(6)} + std::string("\x01\0\0\0", 4) + char(15);
  all += std::string{char(3), char(2), char(1)};
  return {all, all + std::string(1, char(4)) + all};
}

bool InOrder(const std::vector<ConsignmentListRow*>& rows) {
  for (size_t i = 1; i < rows.size(); ++i)
    if (g_pWindow->CompareMarketListings(rows[i], rows[i - 1])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  g_pWindow = new BCTradeConsignmentPanel;
  g_pWindow->m_kindList.AddItems(g_aMarketCategoryItems);
  g_pWindow->m_sortList.AddItems(g_aMarketSortItems);
  g_pWindow->m_pfnItemLevel = FuzzLevel;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BCTradeConsignmentPanel& w = *g_pWindow;
  w.ClearList();
  w.m_kindList.SelectByValue(3);
  w.SyncSelectedCategory();
  w.m_sortList.SelectByValue(0);
  size_t at = 0;
  while (at < size) {
    const int op = data[at++] % 5;
    if (op == 0) {
      if (size - at < 1 + MARKET_ITEM_RECORD_SIZE + MARKET_NAME_SIZE) break;
      MarketItemRecord r;
      std::memcpy(r.Bytes(), data + at + 1, MARKET_ITEM_RECORD_SIZE);
      w.AppendListRow(int(int8_t(data[at])), &r,
                      reinterpret_cast<const char*>(data + at + 1 + MARKET_ITEM_RECORD_SIZE));
      at += 1 + MARKET_ITEM_RECORD_SIZE + MARKET_NAME_SIZE;
    } else if (op == 1) {
      if (size - at < 2) break;
      w.m_sortList.SelectByValue(data[at]);
      w.m_kindList.SelectByValue(data[at + 1]);
      w.SyncSelectedCategory();
      at += 2;
      std::vector<int64_t> before, after;
      for (const ConsignmentListRow* row : w.m_rows) before.push_back(int64_t(row->item.listingId));
      w.SortListings();
      for (const ConsignmentListRow* row : w.m_rows) after.push_back(int64_t(row->item.listingId));
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      if (before != after || !InOrder(w.m_rows)) std::abort();
    } else if (op == 2) {
      if (size - at < 6) break;
      uint64_t id = 0;
      const int row = data[at++];
      if (row == 255) {
        if (size - at < 8 + 5) break;
        std::memcpy(&id, data + at, 8);
        at += 8;
      } else if (!w.m_rows.empty()) {
        id = uint64_t(w.m_rows[size_t(row) % w.m_rows.size()]->item.listingId);
      }
      int32_t remaining = 0;
      std::memcpy(&remaining, data + at, 4);
      const int code = data[at + 4];
      at += 5;
      const int before = w.GetRowCount();
      w.ApplyPurchaseResult(id, remaining, code);
      if (w.GetRowCount() > before || w.GetRowCount() < before - 1) std::abort();
    } else if (op == 3) {
      if (size - at < 2) break;
      w.m_listScroll.SetFirst(data[at]);
      MarketItemRecord out;
      out.Clear();
      char seller[MARKET_NAME_SIZE] = {};
      w.CopyListingAt(int(int8_t(data[at + 1])), &out, seller);
      if (std::memchr(seller, 0, sizeof seller) == nullptr) std::abort();
      at += 2;
    } else {
      w.ReloadListings();
      if (w.GetRowCount() != 0) std::abort();
    }
    if (w.GetRowCount() > CONSIGNMENT_MAX_ROWS) std::abort();
  }
  return 0;
}
