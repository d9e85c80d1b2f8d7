// The count merges and the splits against the test server: 150 and 510 as
// the server reads them (36 bytes: ids, cells and sources in words 0, 2 and
// 4, the count in word 6) and 173 and 518 (40 bytes, the count at 28), each
// with a sequence and checksum it accepts; the scripted 511 code 4 becomes
// the UI manager's chat line and the split answer 133 the window's text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/current_zone.h"
#include "item_window_place.h"
#include "merge_window_fixture.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/panel_results.h"
#include "wait_until.h"
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/itemproc/merge_rainbow_panel.h"
#include "windows/itemproc/split_item_panels.h"

namespace {
constexpr int kJup = 49501, kRainbow = 49103, kDal = 48033, kStone = 49589, kMaterial = 47958;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"merge_answers":{"510":{"codes":[4],"items":[49501],"values":[6]}},)"
    R"("make_answers":{"173":{"answer":[133],"codes":[1]},"518":{"answer":[227],"codes":[7]}}}}])";

bool MakeAnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemMakeResult.iValue != PANEL_RESULT_NONE;
}

// The windows are members of the fixture's world; the card world's capture
// is off, the game connection goes to the test server.
class MergeSplitServerTest : public MergeWindowWorld<BCMergeJupPanel> {
 protected:
  void SetUp() override {
    m_bCapture = false;
    MergeWindowWorld::SetUp();
    g_mergeJupSendTime.Reset();
    g_mergeRainbowCountSendTime.Reset();
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_itemMakeResult = PanelResult{};
    for (ItemProcPanel* panel : {static_cast<ItemProcPanel*>(&m_rainbow), static_cast<ItemProcPanel*>(&m_dal),
                                 static_cast<ItemProcPanel*>(&m_stone)}) {
      PlaceItemWindow(*panel, kLeft, kTop);
      ASSERT_EQ(panel->Init(nullptr, 0), 1);
      g_bcUI.SetPanel(panel->Spec().iPanelId, panel);
    }
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (ItemProcPanel* panel : {static_cast<ItemProcPanel*>(&m_rainbow), static_cast<ItemProcPanel*>(&m_dal),
                                 static_cast<ItemProcPanel*>(&m_stone)}) {
      panel->Close();
      g_bcUI.SetPanel(panel->Spec().iPanelId, nullptr);
    }
    MergeWindowWorld::TearDown();
  }
  TestServerProcess m_server;
  BCMergeRainbowPanel m_rainbow;
  BCSplitDalPanel m_dal;
  BCSplitMagicStonePanel m_stone;
};

TEST_F(MergeSplitServerTest, FourRequestsArriveByteForByte) {
  Stack(kJup, 8, 9);
  Stack(kRainbow, 2, 12);
  Stack(kDal, 9, 13);
  Stack(kStone, 9, 14);
  Stack(MERGE_RAINBOW_STONE_ID, 2, 15);
  Def(kMaterial);
  Put(kMaterial, 1, {}, true);
  m_me.m_i64Money = int64_t(1) << 40;

  // Jup, count mode: 3 merges of the stack in cell 9.
  m_panel.OpenWith(1);
  Drop(9, 0);
  Drop(9, 1);
  OnOpenJupCountBox(0, 0, nullptr);
  m_panel.m_countBox.m_pInput1->SetText("3");
  ASSERT_EQ(OnRequestMergeJup(0, 0, nullptr), 1);
  // The answer's code 4 becomes the UI manager's line.
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitUntil([&] {
    g_bcUI.ProcessEvents();
    for (const std::string& line : TakeSystemChatLines()) lines.push_back(line);
    return !lines.empty();
  }));
  EXPECT_EQ(lines, std::vector<std::string>{"text 1694[Jup][6]text 1680"});
  m_panel.Close();

  // Rainbow, count mode 2: the stone in input 0, the rainbow item in 1,
  // a material from the third bag.
  m_rainbow.OpenWith(1);
  m_rainbow.OnLButtonUp(X(15), Y(15));
  m_rainbow.OnLButtonUp(m_rainbow.m_rcInputSlots[0].left + 1, m_rainbow.m_rcInputSlots[0].top + 1);
  m_rainbow.OnLButtonUp(X(12), Y(12));
  m_rainbow.OnLButtonUp(m_rainbow.m_rcInputSlots[1].left + 1, m_rainbow.m_rcInputSlots[1].top + 1);
  m_rainbow.OnLButtonUp(BagX(1), BagY(1));
  m_rainbow.OnLButtonUp(m_rainbow.m_rcExtraSlot.left + 1, m_rainbow.m_rcExtraSlot.top + 1);
  m_rainbow.OpenCountBox(0);
  m_rainbow.m_countBox.m_pInput1->SetText("2");
  ASSERT_EQ(OnMergeRainbowCountOk(0, 0, nullptr), 1);
  m_rainbow.Close();

  // The two splits through the UI manager's count boxes.
  m_dal.OpenWith(0);
  m_dal.OnLButtonUp(X(13), Y(13));
  m_dal.OnLButtonUp(m_dal.m_rcInputSlots[0].left + 1, m_dal.m_rcInputSlots[0].top + 1);
  OnOpenSplitDalCountBox(0, 0, nullptr);
  Type(4, "4");
  ConfirmSplitDalCount(0, 0, nullptr);
  ASSERT_TRUE(WaitUntil(MakeAnswerPending));
  TakeSystemChatLines();
  m_dal.Poll();
  EXPECT_EQ(TakeBox(), "box:text 465");
  m_dal.Close();

  m_stone.OpenWith(0);
  m_stone.OnLButtonUp(X(14), Y(14));
  m_stone.OnLButtonUp(m_stone.m_rcInputSlots[0].left + 1, m_stone.m_rcInputSlots[0].top + 1);
  OnOpenSplitMagicStoneCountBox(0, 0, nullptr);
  Type(5, "5");
  ConfirmSplitMagicStoneCount(0, 0, nullptr);
  ASSERT_TRUE(WaitUntil(MakeAnswerPending));
  m_stone.Poll();
  EXPECT_EQ(TakeBox(), "box:text 55");

  ASSERT_EQ(m_server.WaitEvents("packet", 4, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 4u);
  struct {
    const char* id;
    std::string body;
  } expected[] = {
      {"510", Hex(WordBytes({kJup, kJup, 9, 9, 0, 0, 3, 0, 0}))},
      {"150", Hex(WordBytes({kRainbow, MERGE_RAINBOW_STONE_ID, 12, 15, 0, 0, 2, 0, kMaterial}))},
      {"173", Hex(WordBytes({0, 0, 0, kDal, 13, 0, 0, 4, 0, 0}))},
      {"518", Hex(WordBytes({0, 0, 0, kStone, 14, 0, 0, 5, 0, 0}))},
  };
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(JsonField(packets[i], "id"), expected[i].id);
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i].body);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
