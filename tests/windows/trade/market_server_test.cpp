// The consignment market against the test server, byte for byte in the
// server's log: the first page's 403 and the next page's after a batch of
// exactly 20 with the lowest id as cursor, none after a batch of 19 or a
// batch of a category no longer selected; the register at the highest
// price and nothing at one more; the withdraw; and the buy with its 16-bit
// fields, whose answer (407) updates the row through UI event 29.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/test_server_connect.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "ui/money_input_box.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/market_listing_json.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

// 45 listings in three categories: 39 of category 2 (ids 101..139, so a
// page of 20 and one of 19), 5 of category 6, 1 of category 9.
std::string Script() {
  std::string market;
  for (int i = 1; i <= 39; ++i) AddMarketListingJson(market, 100 + i, 2, i * 10, 10, "Brann");
  for (int i = 1; i <= 5; ++i) AddMarketListingJson(market, 200 + i, 6, i, 1, "Cid");
  AddMarketListingJson(market, 300, 9, 1, 1, "Cid");
  return R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
         R"("social":{"market_register":{"item":45008,"category":2},"market":[)" +
         market + "]}}]";
}

std::string PageBody(int64_t cursor, int category) {
  std::string body("Hero");
  body.resize(17, '\0');
  return Hex(body + LeBytes(uint64_t(cursor), 8) + char(category));
}

std::string UnitCmdBody(uint32_t code, const std::string& tail) {
  return Hex(std::string(1, '\0') + LeBytes(0, 4) + LeBytes(code, 4) + LeBytes(4242, 4) + tail);
}

class MarketServerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0;
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    g_bZoneActive = 1;
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 4242;
    m_me.m_i64Money = 1000;
    g_bcMyUnit.Set(&m_me);
    m_window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
    ASSERT_NE(m_window, nullptr);
    m_window->m_kindList.AddItems(g_aMarketCategoryItems);
    m_window->m_sortList.AddItems(g_aMarketSortItems);
    ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(m_server, g_bcMsgThread, Script()));
    ASSERT_EQ(m_control.Connect(m_server), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    m_control.Close();
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    g_bZoneActive = 0;
    g_bcUI.Release();
    UIManagerTest::TearDown();
  }
  void SelectCategory(int value) {
    m_window->m_kindList.SelectByValue(value);
    m_window->SyncSelectedCategory();
  }
  int Received(int id) { return m_control.Count(R"({"event":"packet","id":)" + std::to_string(id) + "}"); }
  // Waits until the server has received `count` packets of the id.
  bool WaitReceived(int id, int count) {
    return m_control.WaitFor(R"({"event":"packet","id":)" + std::to_string(id) + "}", count, 20000) == 1;
  }
  // The bodies of the packets of an id, in arrival order, after the server
  // has ended.
  std::vector<std::string> Bodies(int id) { return LoggedBodies(m_server, id); }

  std::string DebugRows() {
    std::string out = "pending " + std::to_string(g_bcUI.GetPendingEventCount()) + " rows " +
                      std::to_string(m_window->GetRowCount()) + ":";
    for (const ConsignmentListRow* row : m_window->m_rows)
      out += " " + std::to_string(row->item.listingId) + "/" + std::to_string(row->item.soldCount);
    return out;
  }

  BCVoUnit m_me;
  BCTradeConsignmentPanel* m_window = nullptr;
  TestServerProcess m_server;
  TestServerControl m_control;
};

TEST_F(MarketServerTest, PagesLoadUntilABatchOfFewerThanTwenty) {
  SelectCategory(2);
  m_window->ReloadListings();
  ASSERT_TRUE(PollUntil([this] { return m_window->GetRowCount() == 39; }));
  // A marker of this test's own: when the server has it, anything the 19
  // row batch had asked for would be there before it.
  RequestMarketPage(1, 9);
  ASSERT_TRUE(WaitReceived(403, 3));
  EXPECT_EQ(m_window->GetLowestListingId(), 101);

  // A batch of 20 for a category no longer selected adds and asks nothing.
  SelectCategory(6);
  RequestMarketPage(MARKET_FIRST_PAGE_CURSOR, 2);
  // The dispatcher has handed that batch over once its second next-batch
  // call has returned (any request it made is then on the wire).
  ASSERT_TRUE(PollUntil([this] { return m_window->m_iRequestCount.load() == 2; }));
  RequestMarketPage(2, 9);
  ASSERT_TRUE(WaitReceived(403, 5));
  // Its answer is the last the server sends: wait for it before reading.
  ASSERT_EQ(m_control.WaitFor(R"({"event":"answered","id":404})", 5, 20000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_EQ(m_window->GetRowCount(), 39);
  EXPECT_EQ(Bodies(403), (std::vector<std::string>{PageBody(0x7FFFFFFFFFFFFFFFll, 2), PageBody(120, 2), PageBody(1, 9),
                                                   PageBody(0x7FFFFFFFFFFFFFFFll, 2), PageBody(2, 9)}));
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

TEST_F(MarketServerTest, RegisterWithdrawAndBuyTravelByteForByte) {
  // Register: the highest price is sent, one more is dropped silently.
  for (const char* price : {"99999999999999", "100000000000000"}) {
    ConsignRegisterInput in;
    if (CheckConsignRegisterTexts("3", price, &in) == 0) {
      EXPECT_EQ(SendConsignRegisterCmd(4, 2, 1, in.count, in.price), 1);
    }
  }
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_registered","price":99999999999999,"count":3})", 1, 20000), 1);
  // Withdraw listing 139's: not the player's, the server answers result 0.
  EXPECT_EQ(SendConsignWithdraw(139, 45008, 10), 1);
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_withdrawn","id":139})", 1, 20000), 1);

  // Buy 3 of listing 125 from the list; its 407 comes back as UI event 29.
  SelectCategory(2);
  m_window->ReloadListings();
  // The registered listing (the server's id 1001) is the newest of the 40.
  ASSERT_TRUE(PollUntil([this] { return m_window->GetRowCount() == 40; }));
  m_window->m_listScroll.SetFirst(15);  // descending ids: row 15 is listing 125
  MarketItemRecord listing;
  listing.Clear();
  char seller[MARKET_NAME_SIZE] = {};
  m_window->CopyListingAt(0, &listing, seller);
  ASSERT_EQ(+listing.listingId, 125);
  BCMoneyInputBox box;
  box.m_pInput1 = new TextInputMgr(16, 0, 0, nullptr, nullptr, nullptr);
  box.OpenWithMarketItem(&listing, seller);
  box.m_pInput1->SetText("3");
  EXPECT_EQ(SendMarketPurchase(&box), 1);
  ASSERT_EQ(m_control.WaitFor(R"({"event":"market_bought","id":125,"count":3,"remaining":7})", 1, 20000), 1);
  ASSERT_TRUE(PollUntil([this] {
    g_bcUI.ProcessEvents();
    std::lock_guard<std::recursive_mutex> lock(m_window->m_csList);
    for (const ConsignmentListRow* row : m_window->m_rows)
      if (row->item.listingId == 125) return row->item.soldCount == 3 && row->item.GetAvailableCount() == 7;
    return false;
  })) << DebugRows();

  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> commands = Bodies(201);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0],
            UnitCmdBody(UNIT_CMD_CONSIGN_REGISTER, std::string("\x04\x02\x01\x00", 4) + LeBytes(3, 4) + LeBytes(0, 4) +
                                                       LeBytes(99999999999999ull, 8) + std::string(4, '\0')));
  EXPECT_EQ(commands[1], UnitCmdBody(UNIT_CMD_CONSIGN_WITHDRAW, LeBytes(45008, 4) + LeBytes(10, 4) + LeBytes(0, 4) +
                                                                    LeBytes(139, 8) + std::string(4, '\0')));
  // The item id's low 16 bits (45008 fits) and the count in 16 bits.
  EXPECT_EQ(commands[2], UnitCmdBody(UNIT_CMD_CONSIGN_BUY, LeBytes(45008, 2) + LeBytes(3, 2) + LeBytes(250, 8) +
                                                               LeBytes(125, 8) + std::string(4, '\0')));
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

}  // namespace
