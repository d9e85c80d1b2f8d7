// The card split window against the test server: the change button's
// request 192 as the server reads it (id, card, cell and source at 12, 16,
// 20, the count at 28, a sequence and checksum it accepts), and the
// scripted answers 133 and 227 with codes 0 to 4 and 7 shown by the
// window's Poll as texts 464, 465, 54, 12, 393 and 55.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "wait_until.h"
#include "windows/itemproc/split_card_panel.h"

namespace {
// Runs the split button over a real local connection: SetUp starts a scripted server process,
// connects the message thread to it and registers the panel. Each click sends one request, the
// server's answer lands in g_itemMakeResult, which the test waits for, and Poll then shows and
// clears it. The requests are checked last, after the server has exited, from the events it
// recorded.
constexpr int kCard = 48018;

// The two lists pair by position, one entry per request: the first click gets id 133 with code 0,
// the sixth 227 with code 7. The test's list of texts must keep the same order.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"split_card_answer":[133,227,133,227,133,227],"split_card_codes":[0,1,2,3,4,7]}}])";

bool AnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemMakeResult.iValue != PANEL_RESULT_NONE;
}

class SplitCardServerTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 1706};
    InsertNumberedTexts(kTexts);
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    // A result left by an earlier test would satisfy AnswerPending before the server had answered.
    g_itemMakeResult = PanelResult{};
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    g_bcUI.SetPanel(SPLIT_CARD_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    g_bcUI.SetPanel(SPLIT_CARD_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  TestServerProcess m_server;
  BCSplitCardPanel m_panel;
};

TEST_F(SplitCardServerTest, RequestArrivesByteForByteAndEachAnswerShowsItsText) {
  Def(kCard, {.stackable = 1});
  Put(kCard, 37, {.count = 50});
  m_me.m_i64Money = int64_t(1) << 40;
  m_panel.OpenWith(0);
  // Filled once for all six rounds: neither a send nor an answer empties this window's slot, or
  // the next click would have nothing to send.
  m_panel.m_inputSlots[0] = {kCard, 0, 37, 0};
  const int texts[] = {464, 465, 54, 12, 393, 55};
  for (int text : texts) {
    SCOPED_TRACE(text);
    PlatAdvanceFakeClock(1000);
    ASSERT_EQ(OnSplitCardClick(0, 0, nullptr), 1);
    ASSERT_TRUE(WaitUntil(AnswerPending));
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text " + std::to_string(text)});
    EXPECT_EQ(TakeBox(), "box:text " + std::to_string(text));
    EXPECT_FALSE(AnswerPending());
  }
  // All six must be recorded before the connection closes, or the close could cut off the last
  // ones.
  ASSERT_EQ(m_server.WaitEvents("packet", 6, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 6u);
  // Ten 32-bit words: word 4 is byte 16 and holds cell 37, word 7 is byte 28 and holds a count of
  // 1, not the stack's 50.
  const std::string body = Hex(WordBytes({0, 0, 0, kCard, 37, 0, 0, 1, 0, 0}));
  for (const std::string& packet : packets) {
    EXPECT_EQ(JsonField(packet, "id"), "192");
    EXPECT_EQ(JsonField(packet, "body"), body);
    EXPECT_EQ(JsonField(packet, "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
