// The market's first page over the real connection: the list request (403)
// goes to the test server, whose market holds 25 listings of kind 2; its
// answer (404) brings the first 20 by descending id, which land in window
// 79's list with their sellers' names, and the window asks for the next
// page of the kind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/state/app_globals.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/ui.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

BCDropDownItem g_kinds[] = {{1, 100, 0}, {2, 101, 0}, {-1, 0, 0}};

class MarketPageServerTest : public UIManagerTest {};

TEST_F(MarketPageServerTest, TheFirstPageLandsInTheWindowsList) {
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
  auto* window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
  ASSERT_NE(window, nullptr);
  window->m_kindList.AddItems(g_kinds);
  window->m_kindList.SelectByValue(2);
  window->SyncSelectedCategory();

  std::string market;
  for (int i = 1; i <= 25; ++i) {
    if (!market.empty()) market += ",";
    market += R"({"id":)" + std::to_string(100 + i) + R"(,"category":2,"price":)" + std::to_string(i * 10) +
              R"(,"item":45008,"count":1,"seller":"Seller)" + std::to_string(i) + "\"}";
  }
  market += R"(,{"id":300,"category":1,"price":5,"item":45008,"count":1,"seller":"Other"})";
  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(
      ConnectToTestServer(server, g_bcMsgThread, R"([{"op":"login","social":{"market":[)" + market + "]}}]"));

  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  char name[17] = "Ann";
  out.PutBytes(name, 17);
  out.PutU64(0xFFFFFFFFu, 0x7FFFFFFFu);  // the largest cursor: the first page
  out.PutU8(2);
  ASSERT_GT(out.SetHeader(403), 0);
  ASSERT_GT(SendGameMsg(packet, SEND_ORIGIN_OTHER), 0);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (window->m_iRequestCount == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);

  ASSERT_EQ(window->GetRowCount(), 20);
  // Descending ids: the first row is listing 125 of Seller25, the last 106.
  EXPECT_STREQ(window->m_rows[0]->szName, "Seller25");
  EXPECT_STREQ(window->m_rows[19]->szName, "Seller6");
  EXPECT_EQ(+window->m_rows[0]->item.listingId, 125);
  EXPECT_EQ(window->m_iRequestCount, 1);
  EXPECT_EQ(window->m_iRequestedKind, 2);
  g_bcUI.Release();
}

}  // namespace
