// The three copy windows against the test server: requests 102, 126 and
// 146 as the server reads them (the 40-byte body of the main slot, the
// donor and the recipient, each item, cell and source, then the item-use
// flag), with a sequence and checksum it accepts; a second press within
// 1000 ms sends nothing; the scripted answers 52 with codes 0, 1 and 9 are
// shown by each window's Poll as texts 153, 154 and 55 and leave its slots
// empty.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "server_packets.h"
#include "support/test_server_process.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "wait_until.h"
#include "windows/itemproc/copy_item_panels.h"
#include "windows/itemproc/merge_item_panel.h"

namespace {
constexpr int kMaterial = 49003, kRareCopy = 47708, kGradeCopy = 49110;
constexpr int kDonor = 40100, kRecipient = 40101;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"copy_answers":{)"
    R"("102":{"codes":[0,1,9]},"126":{"codes":[0,1,9]},"146":{"codes":[0,1,9]},)"
    R"("51":{"codes":[0,1,1,1],"values":[0,0,1,2]}}}}])";

bool AnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemCopyResult.iValue != PANEL_RESULT_NONE;
}

class CopyWindowsServerTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static std::map<int, std::string> texts;
    for (int id : {55, 153, 154, 886, 887, 1626}) {
      texts[id] = "text " + std::to_string(id);
      g_bcTextList.Insert(id, texts[id].c_str());
    }
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_itemCopyResult = PanelResult{};
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    for (ItemProcPanel* panel : Panels()) g_bcUI.SetPanel(panel->Spec().iPanelId, panel);
    m_me.m_i64Money = int64_t(1) << 40;
    // Donor and recipient: one class, grades one apart, processable; the
    // donor carries a grade byte (the grade copy asks for it).
    for (int id : {kDonor, kRecipient}) {
      Def(id, {.grade = id == kDonor ? 101 : 100, .itemClass = 2});
      static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_byProcessFlag = 1;
    }
    Put(kDonor, 10, {.levelByte = 4});
    Put(kRecipient, 11);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (ItemProcPanel* panel : Panels()) g_bcUI.SetPanel(panel->Spec().iPanelId, nullptr);
    ItemRequestWorld::TearDown();
  }
  std::vector<ItemProcPanel*> Panels() { return {&m_jewel, &m_rare, &m_grade, &m_merge}; }

  // Three answered presses with a guarded one after the first; each answer
  // is shown once and empties the slots.
  void AnswersShowTheirTexts(ItemProcPanel& panel, int copyItem, uint8_t copySource,
                             const std::function<void()>& press) {
    panel.OpenWith(0);
    const int texts[] = {153, 154, 55};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(texts[i]);
      PlatAdvanceFakeClock(1001);
      panel.m_mainSlot = {copyItem, 0, 5, copySource};
      panel.m_inputSlots[0] = {kDonor, 0, 10, 0};
      panel.m_inputSlots[1] = {kRecipient, 0, 11, 0};
      press();
      EXPECT_EQ(panel.m_mainSlot.iItemId, 0) << "a send empties the slots";
      if (i == 0) {
        // Within 1000 ms of that send: nothing goes, the slots stay.
        PlatAdvanceFakeClock(1000);
        panel.m_mainSlot = {copyItem, 0, 5, copySource};
        panel.m_inputSlots[0] = {kDonor, 0, 10, 0};
        panel.m_inputSlots[1] = {kRecipient, 0, 11, 0};
        press();
        EXPECT_EQ(panel.m_mainSlot.iItemId, copyItem);
      }
      ASSERT_TRUE(WaitUntil(AnswerPending));
      panel.Poll();
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text " + std::to_string(texts[i])});
      EXPECT_EQ(TakeBox(), "box:text " + std::to_string(texts[i]));
      EXPECT_FALSE(AnswerPending());
      EXPECT_EQ(panel.m_mainSlot.iItemId, 0);
      EXPECT_EQ(panel.m_inputSlots[0].iItemId, 0);
      EXPECT_EQ(panel.m_inputSlots[1].iItemId, 0);
    }
  }
  void ExpectPackets(int count, const char* id, const std::string& body) {
    ExpectServerPackets(m_server, size_t(count), id, body, "the guarded press sent nothing");
  }

  TestServerProcess m_server;
  BCCopyJewelPanel m_jewel;
  BCCopyRarePanel m_rare;
  BCCopyItemGradePanel m_grade;
  BCMergeItemPanel m_merge;
};

TEST_F(CopyWindowsServerTest, CopyJewel102AndItsAnswers) {
  Def(kMaterial, {});
  AnswersShowTheirTexts(m_jewel, kMaterial, 3, [] { EXPECT_EQ(OnCopyJewelButton(0, 0, nullptr), 1); });
  ExpectPackets(3, "102", WordBytes({kMaterial, 5, 3, kDonor, 10, 0, kRecipient, 11, 0, 0}));
}

// In the item-use mode the question comes first and the last word is 1.
TEST_F(CopyWindowsServerTest, CopyJewelItemUse102EndsWithOne) {
  Def(kMaterial, {});
  m_jewel.OpenWith(COPY_JEWEL_ITEM_USE_ARG);
  m_jewel.m_mainSlot = {kMaterial, 0, 5, 0};
  m_jewel.m_inputSlots[0] = {kDonor, 0, 10, 0};
  m_jewel.m_inputSlots[1] = {kRecipient, 0, 11, 0};
  ASSERT_EQ(OnCopyJewelButton(0, 0, nullptr), 1);
  ASSERT_EQ(TakeBox(), "ask:text 1626");
  OnCopyJewelRemoteConfirm(0, 0, nullptr);
  ExpectPackets(1, "102", WordBytes({kMaterial, 5, 0, kDonor, 10, 0, kRecipient, 11, 0, 1}));
}

TEST_F(CopyWindowsServerTest, CopyRare126AndItsAnswers) {
  Def(kRareCopy, {});
  AnswersShowTheirTexts(m_rare, kRareCopy, 0, [] { EXPECT_EQ(OnCopyRareButton(0, 0, nullptr), 1); });
  ExpectPackets(3, "126", WordBytes({kRareCopy, 5, 0, kDonor, 10, 0, kRecipient, 11, 0, 0}));
}

TEST_F(CopyWindowsServerTest, CopyItemGrade146AndItsAnswers) {
  Def(kGradeCopy, {});
  // The recipient carries no grade byte, so the Korean edition asks nothing.
  AnswersShowTheirTexts(m_grade, kGradeCopy, 3, [] { EXPECT_EQ(OnCopyItemGradeButton(0, 0, nullptr), 1); });
  ExpectPackets(3, "146", WordBytes({kGradeCopy, 5, 3, kDonor, 10, 0, kRecipient, 11, 0, 0}));
}
// The merge window's 51 (no resend guard) and the answers by code and
// value: 0 gives 153, code 1 with values 0, 1 and 2 gives 154, 887 and 886.
TEST_F(CopyWindowsServerTest, MergeItem51AndItsAnswers) {
  constexpr int kMaterial1 = 48089, kSword = 40200;
  Def(kMaterial1, {});
  Def(kSword, {.grade = 100, .equipKind = 1});
  Put(kSword, 20);
  Put(kSword, 21);
  m_merge.OpenWith(0);
  const int texts[] = {153, 154, 887, 886};
  for (int text : texts) {
    SCOPED_TRACE(text);
    m_merge.m_mainSlot = {kMaterial1, 0, 5, 3};
    m_merge.m_inputSlots[0] = {kSword, 0, 20, 0};
    m_merge.m_inputSlots[1] = {kSword, 0, 21, 0};
    EXPECT_EQ(OnMergeItemButton(0, 0, nullptr), 1);
    ASSERT_TRUE(WaitUntil(AnswerPending));
    m_merge.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text " + std::to_string(text)});
    EXPECT_EQ(TakeBox(), "box:text " + std::to_string(text));
    EXPECT_EQ(m_merge.m_mainSlot.iItemId, 0);
    EXPECT_EQ(m_merge.m_inputSlots[0].iItemId, 0);
  }
  ExpectPackets(4, "51", WordBytes({kMaterial1, 5, 3, kSword, 20, 0, kSword, 21, 0, 0}));
}
}  // namespace
