// The card trade and card merge windows against the test server: requests
// 53 (164 bytes: the mode word, then slot 0's id, cell, source and extra)
// and 55 (36 bytes: the count at 24, the material at 32) as the server
// reads them, with a sequence and checksum it accepts, and the scripted
// answers 54 and 56 shown through UI events 65 and 54.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "card_window_fixture.h"
#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/itemproc/merge_card_panel.h"

namespace {
constexpr int kSword = 40001, kReceived = 48015, kCard = 48016, kMaterial = 47957;
constexpr int kLeft = 100, kTop = 20;

// The server hands out each answer list in order, one entry per request. The trade's code 0 leads
// to text 159 and code 2 to text 54; the merge's code 4 leads to text 1704 with the count, and
// code 0 to text 165.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"card_trade_answers":[{"code":0,"value":48015},{"code":2}],)"
    R"("merge_card_answers":[{"code":4,"value":48016,"count":3},{"code":0,"value":48016,"count":1}]}}])";

std::string T(int id) { return "text " + std::to_string(id); }

class CardWindowsServerTest : public CardWindowWorld {
 protected:
  // Set in the constructor because the base SetUp already reads the flag to decide whether to open
  // the capture connection.
  CardWindowsServerTest() { m_bCapture = false; }
  void SetUp() override {
    CardWindowWorld::SetUp();
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    for (ItemProcPanel* window : {static_cast<ItemProcPanel*>(&m_trade), static_cast<ItemProcPanel*>(&m_merge)}) {
      window->m_iLeft = kLeft;
      window->m_iTop = kTop;
      window->m_imageOffset[1] = {230, 0};
      window->m_imageOffset[2] = {230, 300};
    }
    m_trade.Layout(0);
    ASSERT_EQ(m_merge.Init(nullptr, 0), 1);
    // Registered so that g_bcUI.Update can bring the answers to these windows. They are members of
    // the fixture, so TearDown must take them off again before they are destroyed.
    g_bcUI.SetPanel(CARD_TRADE_PANEL_ID, &m_trade);
    g_bcUI.SetPanel(MERGE_CARD_PANEL_ID, &m_merge);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_trade.Close();
    g_bcUI.SetPanel(CARD_TRADE_PANEL_ID, nullptr);
    g_bcUI.SetPanel(MERGE_CARD_PANEL_ID, nullptr);
    CardWindowWorld::TearDown();
  }
  // The UI manager's frames until an answer opened message box 0.
  bool WaitForAnswerBox() {
    // Waits up to about 10 seconds (1000 rounds of 10 ms). A box 0 that is already open counts as
    // the answer, so an earlier box has to be taken first.
    for (int i = 0; i < 1000; ++i) {
      g_bcUI.Update();
      if (g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static void Click(BCButton* button) {
    ASSERT_NE(button, nullptr);
    button->m_pfnLCallback(button->m_iLArg1, button->m_iLArg2, button);
  }

  TestServerProcess m_server;
  BCCardTradePanel m_trade;
  BCMergeCardPanel m_merge;
};

TEST_F(CardWindowsServerTest, RequestsArriveByteForByteAndTheScriptedAnswersShowTheirBoxes) {
  Def(kSword, {.grade = 500});
  // Named because the success line starts with the name of the item in the answer, 48015.
  Def(kReceived, {.name = "Fire card"});
  Def(kCard, {.itemClass = 5, .stackable = 1});
  Def(kMaterial);
  // Cell 37 is column 5 of row 4 (4 * 8 + 5), the point clicked below; cell 40 is column 0 of row
  // 5.
  Put(kSword, 37, {.optionByte = 9});
  Put(kCard, 40, {.count = 6});
  Put(kMaterial, 2, {}, true);
  m_me.m_i64Money = 12000000;

  // The trade in the fee mode: -4 and 5,000,000 for grade 500.
  m_trade.OpenAt(5, 1);
  ASSERT_EQ(m_trade.m_bVisible, 1);
  m_trade.OnRButtonUp(CellX(kLeft, 5), CellY(kTop, 4));
  ASSERT_EQ(m_trade.m_inputSlots[0].iItemId, kSword);
  for (const std::string& text : {T(159) + "", T(54)}) {
    SCOPED_TRACE(text);
    // The first pass still has the sword from the click above; the second must put it back, since
    // the first answer emptied the slot.
    if (m_trade.m_inputSlots[0].iItemId == 0) m_trade.OnRButtonUp(CellX(kLeft, 5), CellY(kTop, 4));
    Click(m_trade.m_apButtons[1]);
    EXPECT_EQ(TakeBox(), "wait:" + T(158));
    // Drops the lines of the request itself, so that the later check sees the answer's line alone.
    TakeSystemChatLines();
    ASSERT_TRUE(WaitForAnswerBox());
    const std::string shown = text == T(54) ? text : "Fire card" + text;
    EXPECT_EQ(TakeBox(), "box:" + shown);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{shown});
    EXPECT_EQ(m_trade.m_inputSlots[0].iItemId, 0) << "the answer empties the slot";
  }

  // The merge in the count mode with a material from the second bag.
  m_trade.Close();
  m_merge.OpenWith(1);
  ASSERT_EQ(m_merge.m_bVisible, 1);
  m_merge.OnRButtonUp(CellX(kLeft, 0), CellY(kTop, 5));
  ASSERT_EQ(m_merge.IsSameMaterial(), 1);
  // Filled directly instead of by a click. Only the id of this slot reaches the packet; its cell 2
  // and source 3 do not.
  m_merge.m_extraSlot = {kMaterial, 0, 2, 3};
  const std::string answers[] = {T(1704) + "[3]" + T(1680), T(165)};
  for (const std::string& box : answers) {
    SCOPED_TRACE(box);
    PlatAdvanceFakeClock(1000);
    // This button only opens the count box; the request goes out from the OK callback below.
    Click(m_merge.m_apButtons[1]);
    ASSERT_EQ(m_merge.m_countBox.m_bOpen, 1);
    // Three of the six cards in the stack; the 3 arrives as word 6 of the body, byte 24.
    m_merge.m_countBox.m_pInput1->SetText("3");
    OnMergeCardCountOk(0, 0, nullptr);
    EXPECT_EQ(m_merge.m_countBox.m_bOpen, 0) << "sent: the box closes";
    ASSERT_TRUE(WaitForAnswerBox());
    EXPECT_EQ(TakeBox(), "box:" + box);
    EXPECT_EQ(m_merge.m_inputSlots[0].iItemId, kCard) << "the merge answer keeps the slots";
  }

  // All four packets must have arrived before the connection closes, and the server must have
  // exited before its events are read.
  ASSERT_EQ(m_server.WaitEvents("packet", 4, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 4u);
  // 41 words make the 164 bytes. The id is word 1 (byte 4) and the cell word 11 (byte 44). All
  // other words stay 0, so a stray value, such as the sword's option byte 9, would fail the
  // comparison.
  std::vector<uint32_t> trade(41, 0);
  trade[0] = uint32_t(-4);
  trade[1] = kSword;
  trade[11] = 37;
  const std::string merge = Hex(WordBytes({kCard, kCard, 40, 40, 0, 0, 3, 0, kMaterial}));
  // Both trades have the same body because the sword is picked from cell 37 each time, and both
  // merges because the slots and the count do not change.
  const std::string bodies[] = {Hex(WordBytes(trade)), Hex(WordBytes(trade)), merge, merge};
  const char* ids[] = {"53", "53", "55", "55"};
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), ids[i]);
    EXPECT_EQ(JsonField(packets[i], "body"), bodies[i]);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
