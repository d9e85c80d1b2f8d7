// The magic-stone and jewel merge windows against the test server: request
// 494 as the server reads it (36 bytes: the stone twice, its cell twice,
// source 0 twice, the count, 0 and the material's id), a second press
// within 200 ms sending nothing, the scripted answer 495 shown as the UI
// manager's chat line; and request 129 of the count box with n = 3 (40
// bytes: 49057 with its cell and source, the jewel, n, 0, 0, the extra).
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
#include "server_packets.h"
#include "support/test_server_process.h"
#include "ui/text_input_mgr.h"
#include "wait_until.h"
#include "windows/itemproc/merge_2jewel_panel.h"
#include "windows/itemproc/merge_magic_stone_panel.h"

namespace {
constexpr int kStone = 49586, kNextStone = 49587, kMaterial = 47956, kJewel = 48004;
constexpr int kNumberBox = 23;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"codes":{"494":49586}}}])";

class MergeStoneJewelServerTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    m_bCapture = false;
    CardWindowWorld::SetUp();
    static const int kTexts[] = {263, 1598, 1599, 1803};
    InsertNumberedTexts(kTexts);
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_mergeMagicStoneSendTime.Reset();
    g_merge2JewelCountSendTime.Reset();
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    g_bcUI.m_inputBox[kNumberBox].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    m_me.m_i64Money = int64_t(1) << 40;
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    g_bcUI.SetPanel(MERGE_MAGIC_STONE_PANEL_ID, nullptr);
    g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, nullptr);
    // The window goes without its close, which would close the count box a
    // press left open (a second press within the guard keeps it).
    g_bcUI.CloseNumberInputBox();
    delete g_bcUI.m_inputBox[kNumberBox].m_pInput1;
    g_bcUI.m_inputBox[kNumberBox].m_pInput1 = nullptr;
    CardWindowWorld::TearDown();
  }
  void ExpectPackets(int count, const char* id, const std::string& body) {
    ExpectServerPackets(m_server, size_t(count), id, body, "the guarded press sent nothing");
  }

  TestServerProcess m_server;
};

TEST_F(MergeStoneJewelServerTest, Stone494TwiceWithinTheGuardSendsOnceAndTheAnswerIsAChatLine) {
  Def(kStone, {.stackable = 1, .name = "Stone1"});
  Def(kNextStone, {.name = "Stone2"});
  Put(kStone, 9, {.count = 8});
  BCMergeMagicStonePanel panel;
  panel.Init(nullptr, 0);
  g_bcUI.SetPanel(MERGE_MAGIC_STONE_PANEL_ID, &panel);
  panel.OpenWith(1);
  ASSERT_EQ(panel.m_bVisible, 1);
  panel.m_inputSlots[0] = panel.m_inputSlots[1] = {kStone, 0, 9, 0};
  panel.m_extraSlot = {kMaterial, 0, 4, 3};
  for (int press = 0; press < 2; ++press) {
    ASSERT_EQ(OnMergeMagicStoneClick(0, 0, nullptr), 1);
    g_bcUI.m_inputBox[kNumberBox].m_pInput1->SetText("3");
    EXPECT_EQ(RequestMergeMagicStone(0, 0, nullptr), 1);
    PlatAdvanceFakeClock(150);
  }
  // The answer 495 names the stone; the UI manager writes its line.
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitUntil([&] {
    g_bcUI.Update();
    for (const std::string& l : TakeSystemChatLines()) lines.push_back(l);
    return !lines.empty();
  }));
  EXPECT_EQ(lines.front(), "[Stone1]text 1803 0text 1599 text 1598 --> [Stone2] 0text 263");
  ExpectPackets(1, "494", WordBytes({kStone, kStone, 9, 9, 0, 0, 3, 0, kMaterial}));
}

TEST_F(MergeStoneJewelServerTest, Jewel129OfTheCountBoxCarriesN) {
  Def(kJewel, {.fee = 1000, .stackable = 1});
  Def(MERGE_2JEWEL_MATERIAL_ID, {.stackable = 1});
  Put(kJewel, 10, {.count = 6});
  Put(MERGE_2JEWEL_MATERIAL_ID, 2, {.count = 3});
  BCMerge2JewelPanel panel;
  panel.Init(nullptr, 0);
  ASSERT_NE(panel.m_countBox.m_pInput1, nullptr);
  g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, &panel);
  panel.OpenAt(0, 1);
  ASSERT_EQ(panel.m_bVisible, 1);
  panel.m_mainSlot = {MERGE_2JEWEL_MATERIAL_ID, 0, 2, 0};
  panel.m_inputSlots[1] = {kJewel, 0, 10, 0};
  ASSERT_EQ(OnMerge2JewelCountOpen(0, 0, nullptr), 1);
  panel.m_countBox.m_pInput1->SetText("3");
  EXPECT_EQ(OnMerge2JewelCountOk(0, 0, nullptr), 1);
  ExpectPackets(1, "129", WordBytes({MERGE_2JEWEL_MATERIAL_ID, 2, 0, kJewel, 10, 0, 3, 0, 0, 0}));
}
}  // namespace
