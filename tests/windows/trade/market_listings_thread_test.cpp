// Window 79's listing list against a worker that dispatches market pages
// (404) and purchase results (407) at full rate under a receive lock, while
// this thread sorts, copies and reloads, runs the purchase results under
// the UI event lock (ProcessEvents), and changes the category: the list stays within its
// bound with whole rows, and ThreadSanitizer sees no race and no lock-order
// inversion.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

std::vector<uint8_t> Packet(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

// Batch k of category k % 2 + 3: twenty rows with ids 20k .. 20k + 19, the
// seller "S<id % 100>" and a price and item that vary.
std::vector<uint8_t> Batch(int k) {
  std::string body(1, char(k % 2 + 3));
  for (int i = 0; i < CONSIGNMENT_PAGE_ROWS; ++i) {
    MarketItemRecord r;
    r.Clear();
    r.listingId = int64_t(k) * 20 + i;
    r.itemId = 45000 + (k * 7 + i) % 13;
    r.unitPrice = (k * 31 + i * 17) % 101;
    r.listedCount = 10;
    r.attackBonus = uint16_t(i * 9);
    r.registeredAt.day = uint16_t(i % 5);
    std::memset(r.options, (k + i) % 4, sizeof r.options);
    body += '\1';
    body.append(reinterpret_cast<const char*>(r.Bytes()), MARKET_ITEM_RECORD_SIZE);
    std::string seller = "S" + std::to_string(r.listingId % 100);
    seller.resize(MARKET_NAME_SIZE, '\0');
    body += seller;
  }
  body += '\0';
  return Packet(MSG_ANS_CONSIGNMENT_SEARCH, body);
}

std::vector<uint8_t> Result(int k) {
  const uint32_t id = uint32_t(k * 13 % 2000);
  return Packet(MSG_CONSIGNMENT_RESULT,
                WireBuilder().U8(uint32_t(k % 3 == 0 ? 13 : 0)).U32(id).U32(0).U32(uint32_t(k % 4)).Body());
}

class MarketListingsThreadTest : public UIManagerTest {};

TEST_F(MarketListingsThreadTest, PagesFromTheWorkerMeetSortsCopiesAndResultsOnTheMainThread) {
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
  auto* window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
  ASSERT_NE(window, nullptr);
  window->m_kindList.AddItems(g_aMarketCategoryItems);
  window->m_sortList.AddItems(g_aMarketSortItems);
  window->m_kindList.SelectByValue(3);
  window->SyncSelectedCategory();
  g_bZoneActive = 1;

  std::vector<std::vector<uint8_t>> batches, results;
  for (int k = 0; k < 100; ++k) {
    batches.push_back(Batch(k));
    results.push_back(Result(k));
  }
  std::recursive_mutex receiveLock;  // the connection's, held around every dispatch
  std::atomic<int> dispatched{0};
  std::thread worker([&] {
    BCVoMsgThread conn;
    for (int n = 0, k = 0; n < 1000; ++n, k = (k + 1) % 100) {
      std::lock_guard<std::recursive_mutex> lock(receiveLock);
      DispatchServerPacket(&conn, batches[size_t(k)].data(), int(batches[size_t(k)].size()));
      DispatchServerPacket(&conn, results[size_t(k)].data(), int(results[size_t(k)].size()));
      ++dispatched;
    }
  });

  int bad = 0;
  // At least 10,000 rounds, and on until the worker has sent everything.
  for (int round = 0; round < 10000 || dispatched.load() < 1000; ++round) {
    window->m_sortList.SelectByValue(round % MARKET_SORT_COUNT);
    window->SortListings();
    MarketItemRecord copy;
    copy.Clear();
    char seller[MARKET_NAME_SIZE] = {};
    window->CopyListingAt(round % CONSIGNMENT_VISIBLE_ROWS, &copy, seller);
    // A copied row is whole: its seller names its id.
    if (copy.itemId != 0) bad += std::string(seller) != "S" + std::to_string(copy.listingId % 100);
    // A purchase result of this thread's own beside the worker's: both run
    // under the UI event lock in ProcessEvents.
    UIEvent event{};
    event.kind = UI_EVENT_CONSIGNMENT_RESULT;
    event.a = round % 2000;
    event.c = round % 3;
    event.e = round % 5 == 0 ? 13 : 0;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.ProcessEvents();
    if (round % 100 == 99) {
      window->m_kindList.SelectByValue(round % 200 == 99 ? 4 : 3);
      window->SyncSelectedCategory();
    }
    if (round % 20 == 19) window->ReloadListings();
    bad += window->GetRowCount() > CONSIGNMENT_MAX_ROWS;
  }
  worker.join();
  g_bZoneActive = 0;
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(dispatched.load(), 1000);
  // Every row kept is of the selected category: even batch numbers are 3,
  // odd 4, and batch k holds ids 20k .. 20k + 19.
  const int category = window->GetSelectedCategory();
  for (const ConsignmentListRow* row : window->m_rows) EXPECT_EQ(row->item.listingId / 20 % 2 + 3, category);
  g_bcUI.Release();
}

}  // namespace
