// The repair, exchange and mercenary split windows against the test
// server: requests 105, 142, 140, 523 and 535 as the server reads them
// (the 40-byte body with the item, cell and source at words 3 to 5 and the
// split's count at word 7, a sequence and checksum it accepts), and the
// scripted answers 133 and 227 with codes 0 to 4 and 7 shown by each
// window's Poll as texts 464, 465, 54, 12, 393 and 55.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
#include "windows/itemproc/item_exchange_panels.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/itemproc/split_yongbi_panels.h"

namespace {
constexpr int kSword = 40010, kRing = 40300, kBlade = 40400, kMerc = 47708, kMerc2 = 47815;

// The nth press of a request gets the nth answer id with the nth code, so the third 142 is
// answered by 133 with code 2 and the third 140 by 227 with code 2. The ids alternate from
// opposite starts while the expected texts stay the same: the code picks the text, not the id.
// Request 105 has no entry because its test waits for no answer.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"make_answers":{)"
    R"("142":{"answer":[133,227,133,227,133,227],"codes":[0,1,2,3,4,7]},)"
    R"("140":{"answer":[227,133,227,133,227,133],"codes":[0,1,2,3,4,7]},)"
    R"("523":{"answer":[133,227,133,227,133,227],"codes":[0,1,2,3,4,7]},)"
    R"("535":{"answer":[227,133,227,133,227,133],"codes":[0,1,2,3,4,7]}}}}])";

// Shrinks the definition to a single cell, so that PutDefAt at cell 9 or 17 covers that cell
// alone. The definition must already be registered by Def.
void OneCell(int id) {
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
  ASSERT_NE(def, nullptr);
  def->m_byCellWidth = 1;
  def->m_byCellHeight = 1;
}

// Takes the mailbox's mutex for the read, since the message thread may be filling it while the
// test waits.
bool AnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemMakeResult.iValue != PANEL_RESULT_NONE;
}

class RepairExchangeServerTest : public ItemRequestWorld {
 protected:
  // The order matters: the mailbox is emptied and the handler installed before Connect, so an
  // incoming packet finds both ready. A fatal failure here skips the test body, but TearDown still
  // runs.
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 634};
    InsertNumberedTexts(kTexts);
    g_bcTextList.Insert(309, MoneyUnitText());
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    // The mailbox is global; a result left by an earlier test would make AnswerPending true before
    // the server has answered.
    g_itemMakeResult = PanelResult{};
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    for (ItemProcPanel* panel : Panels()) g_bcUI.SetPanel(panel->Spec().iPanelId, panel);
    // The cast makes the shift 64 bits wide; a plain int cannot be shifted by 40. The sum is
    // 1099511627776, so money is not what stops a request.
    m_me.m_i64Money = int64_t(1) << 40;
  }
  // The connection closes before the handler goes, and the panels are unregistered last, because
  // g_bcUI holds plain pointers to members that die with the fixture.
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (ItemProcPanel* panel : Panels()) g_bcUI.SetPanel(panel->Spec().iPanelId, nullptr);
    ItemRequestWorld::TearDown();
  }
  std::vector<ItemProcPanel*> Panels() { return {&m_repair, &m_rare, &m_grade, &m_split, &m_chobo}; }

  // Six presses, each answered in turn and shown by the window's Poll.
  void AnswersShowTheirTexts(ItemProcPanel& panel, const ItemSlotRecord& item, const std::function<void()>& press) {
    panel.OpenWith(0);
    // In the order of the scripted codes: 0 gives 464, 1 gives 465, 2 gives 54, 3 gives 12, 4
    // gives 393 and 7 gives 55.
    const int texts[] = {464, 465, 54, 12, 393, 55};
    for (int text : texts) {
      SCOPED_TRACE(text);
      PlatAdvanceFakeClock(1000);
      // Filled again for each press, because the answer to the one before has emptied the slot.
      panel.m_inputSlots[0] = item;
      press();
      // Without an answer the helper stops here, so Poll is not judged on an empty mailbox.
      ASSERT_TRUE(WaitUntil(AnswerPending));
      panel.Poll();
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text " + std::to_string(text)});
      EXPECT_EQ(TakeBox(), "box:text " + std::to_string(text));
      // Poll must also free the mailbox, or the next round would take this answer for its own.
      EXPECT_FALSE(AnswerPending());
      EXPECT_EQ(panel.m_inputSlots[0].iItemId, 0);
    }
  }
  // The packets the server read: every one of the id, byte for byte.
  void ExpectPackets(int count, const char* id, const std::string& body) {
    ExpectServerPackets(m_server, size_t(count), id, body, "");
  }

  TestServerProcess m_server;
  BCRepairItemPanel m_repair;
  BCExchangeRareOptionPanel m_rare;
  BCExchangeGradeItemPanel m_grade;
  BCSplitYongbiPanel m_split;
  BCSplitYongbiToChoboYongbiPanel m_chobo;
};

TEST_F(RepairExchangeServerTest, Repair105ArrivesByteForByte) {
  Def(kSword, {.itemClass = 2, .durability = 300, .repairBase = 1000});
  Put(kSword, 21, {.wear = 100});
  m_repair.OpenWith(0);
  m_repair.m_inputSlots[0] = {kSword, 0, 21, 0};
  ASSERT_EQ(OnRepairItemButton(0, 0, nullptr), 1);
  // The slot is already empty after the send, with no answer received and no Poll run.
  EXPECT_EQ(m_repair.m_inputSlots[0].iItemId, 0);
  ExpectPackets(1, "105", WordBytes({0, 0, 0, kSword, 21, 0, 0, 0, 0, 0}));
}

TEST_F(RepairExchangeServerTest, RareOption142AndItsAnswers) {
  Def(kRing, {});
  Put(kRing, 37, {.optionByte = 2});
  AnswersShowTheirTexts(m_rare, {kRing, 0, 37, 0}, [] { OnExchangeRareOptionButton(0, 0, nullptr); });
  // The six presses carry the same record, so six equal bodies are expected: item at word 3, cell
  // 37 at word 4, source 0 at word 5.
  ExpectPackets(6, "142", WordBytes({0, 0, 0, kRing, 37, 0, 0, 0, 0, 0}));
}

TEST_F(RepairExchangeServerTest, Grade140AndItsAnswers) {
  Def(kBlade, {.grade = 350, .equipKind = 1});
  Put(kBlade, 44);
  AnswersShowTheirTexts(m_grade, {kBlade, 0, 44, 0}, [] { OnExchangeGradeItemButton(0, 0, nullptr); });
  ExpectPackets(6, "140", WordBytes({0, 0, 0, kBlade, 44, 0, 0, 0, 0, 0}));
}

TEST_F(RepairExchangeServerTest, SplitYongbi523AndItsAnswers) {
  Def(kMerc, {});
  OneCell(kMerc);
  Put(kMerc, 9);
  // The at-cell read needs the item's footprint in the bag.
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(kMerc), 9), 1);
  AnswersShowTheirTexts(m_split, {kMerc, 0, 9, 0}, [] { EXPECT_EQ(OnSplitYongbiButton(0, 0, nullptr), 1); });
  ExpectPackets(6, "523", WordBytes({0, 0, 0, kMerc, 9, 0, 0, 1, 0, 0}));
}

TEST_F(RepairExchangeServerTest, SplitToChobo535FromTheSecondGridAndItsAnswers) {
  Def(kMerc2, {});
  OneCell(kMerc2);
  Put(kMerc2, 17, {}, true);
  ASSERT_EQ(m_me.m_unitPD->m_bag2.PutDefAt(g_bcVoDefMgr.GetDef(kMerc2), 17), 1);
  // Source 3 is the second grid, which is why the item and its footprint go into m_bag2 and word 5
  // of the body is 3 rather than 0.
  AnswersShowTheirTexts(m_chobo, {kMerc2, 0, 17, 3},
                        [] { EXPECT_EQ(OnSplitYongbiToChoboYongbiButton(0, 0, nullptr), 1); });
  ExpectPackets(6, "535", WordBytes({0, 0, 0, kMerc2, 17, 3, 0, 1, 0, 0}));
}
}  // namespace
