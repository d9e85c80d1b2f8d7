// The summoned-creature windows against the test server: the evolutions'
// 158 and 548 (36 bytes: three zero words, the creature, its cell and
// source, three zero words) and the level copy's 198 and 431 (40 bytes:
// material, creature 0, creature 1, each id, cell and source, then 0) as
// the server reads them, with a sequence and checksum it accepts; the
// scripted answers 159, 549 and 52 shown by each window's Poll; the
// revival's 49 (the evolutions' body) with its answer 50 in the revival
// window, and the transfer's 112 (slot A's and slot B's triples, the
// premium mark, two zero words) whose answer 113 is the network side's
// chat line.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "core/state/current_zone.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "wait_until.h"
#include "windows/itemproc/copy_sohwansu_level_panel.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/sohwansu_jinhwa_panels.h"
#include "windows/itemproc/sohwansu_transfer_panel.h"

namespace {
constexpr int kCarrier = 44200, kCarrierB = 44201;
constexpr int kEvolvable = 14102, kStage2 = 14190;

// Codes are listed by request id. 158 has two because the evolution test sends it twice and
// expects code 0 first, then 3. The 1 for 431 makes the copy from the item answer differently from
// the copy at the NPC.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"creature_answers":{)"
    R"("158":{"codes":[0,3]},"548":{"codes":[0]},"198":{"codes":[0]},"431":{"codes":[1]},)"
    R"("49":{"codes":[0]},"112":{"codes":[0]}}}}])";

// The answer arrives on the network thread while the test waits, so the mailbox is read under its
// lock. The evolution windows and the revival share this mailbox, which is why a test shows one
// answer before it asks for the next.
bool CreatureAnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
  return g_sohwansuResult.iValue != PANEL_RESULT_NONE;
}
// The level copy has a mailbox and a lock of its own, apart from the creature windows' one.
bool CopyAnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemCopyResult.iValue != PANEL_RESULT_NONE;
}

class SohwansuWindowsServerTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    // Static, so that the characters handed to the text list outlive the single test.
    static std::map<int, std::string> texts;
    for (int id : {55, 143, 153, 154, 365, 515, 1811}) {
      texts[id] = "text " + std::to_string(id);
      g_bcTextList.Insert(id, texts[id].c_str());
    }
    InitSohwansuEvolveCosts();
    // The sequence is a global that would run on from the test before, while each test starts a
    // new server process.
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_itemCopyResult = PanelResult{};
    g_sohwansuResult = PanelResult{};
    // The server comes first because Connect needs its port. The packet handler is installed
    // before Connect, so an incoming packet cannot arrive ahead of it.
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    g_bcUI.SetPanel(SOHWANSU_JINHWA_PANEL_ID, &m_jinhwa);
    g_bcUI.SetPanel(SOHWANSU_RJINHWA_PANEL_ID, &m_rjinhwa);
    g_bcUI.SetPanel(COPY_SOHWANSU_LEVEL_PANEL_ID, &m_copy);
    g_bcUI.SetPanel(SOHWANSU_BUHWAL_PANEL_ID, &m_buhwal);
    g_bcUI.SetPanel(SOHWANSU_TRANSFER_PANEL_ID, &m_transfer);
    // 2 to the power of 40 is far above the prices met here, so no request in these tests fails
    // for money.
    m_me.m_i64Money = int64_t(1) << 40;
    Def(kCarrier);
    Def(kCarrierB);
    Def(SOHWANSU_LEVEL_COPY_MATERIAL);
    Put(49134, 30);  // the evolution stone
    // Cells 8 and 10 are the ones the tests write into the slots by hand, so the requests refer to
    // creatures that are really in the bag.
    Put(kCarrier, 8, {.creatureLevel = 35});
    Put(kCarrierB, 10, {.creatureLevel = 120});
  }
  void TearDown() override {
    // The connection closes before the handler and the panels are taken away, so nothing arriving
    // late meets a half-dismantled setup. After ExpectPackets this is a second Close.
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (int id : {SOHWANSU_JINHWA_PANEL_ID, SOHWANSU_RJINHWA_PANEL_ID, COPY_SOHWANSU_LEVEL_PANEL_ID,
                   SOHWANSU_BUHWAL_PANEL_ID, SOHWANSU_TRANSFER_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    ItemRequestWorld::TearDown();
  }

  // Polls the window until the answer is shown; its text in the chat and
  // the box.
  void ExpectShown(BCPanel& window, bool (*pending)(), int text) {
    // Waiting first matters, because a Poll with nothing pending shows nothing and the checks
    // below would then fail for the wrong reason.
    ASSERT_TRUE(WaitUntil(pending));
    window.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text " + std::to_string(text)});
    EXPECT_EQ(TakeBox(), "box:text " + std::to_string(text));
    EXPECT_FALSE(pending());
  }
  void ExpectPackets(const std::vector<std::pair<const char*, std::string>>& expected) {
    // The packets are counted in before the connection is closed, so none is cut off on its way.
    // Closing lets the server exit, and its event list is final only then. Nothing can be sent
    // afterwards, so this call comes last in a test.
    ASSERT_EQ(m_server.WaitEvents("packet", int(expected.size()), 10000), 1);
    g_bcMsgThread.Close();
    ASSERT_EQ(m_server.WaitExit(10000), 1);
    const std::vector<std::string> packets = m_server.Events("packet");
    ASSERT_EQ(packets.size(), expected.size());
    // Packets are compared in the order they were sent, ids included, so two requests that changed
    // places would fail.
    for (size_t i = 0; i < packets.size(); ++i) {
      EXPECT_EQ(JsonField(packets[i], "id"), expected[i].first);
      EXPECT_EQ(JsonField(packets[i], "body"), Hex(expected[i].second));
      EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
    }
    EXPECT_TRUE(m_server.Events("bad_request").empty());
  }

  TestServerProcess m_server;
  BCSohwansuJinhwaPanel m_jinhwa;
  BCSohwansuRJinhwaPanel m_rjinhwa;
  BCCopySohwansuLevelPanel m_copy;
  BCSohwansuBuhwalPanel m_buhwal;
  BCSohwansuTransferPanel m_transfer;
};

TEST_F(SohwansuWindowsServerTest, Evolutions158And548AndTheirAnswers) {
  m_jinhwa.OpenWith(7);
  const int texts[] = {515, 55};  // codes 0 and 3
  for (int text : texts) {
    SCOPED_TRACE(text);
    // Time moves on between the two sends so that the resend throttle does not hold back the
    // second 158.
    PlatAdvanceFakeClock(1001);
    m_jinhwa.m_creatureSlotB = {kEvolvable, kEvolvable, 8, 0};
    g_bcUI.RequestSohwansuJinhwa();
    EXPECT_EQ(m_jinhwa.m_creatureSlotB.iItemId, kEvolvable) << "the send keeps the slot";
    ExpectShown(m_jinhwa, CreatureAnswerPending, text);
    EXPECT_EQ(m_jinhwa.m_creatureSlotB.iItemId, 0) << "the answer empties it";
  }
  m_rjinhwa.OpenWith(7);
  // Cell 1 and source 1 differ from the first window's 8 and 0, so a body that mixed up the two
  // windows would show. The clock is not moved before this send, although a 158 has just gone out.
  m_rjinhwa.m_creatureSlotB = {kStage2, kStage2, 1, 1};
  g_bcUI.RequestSohwansuRJinhwa();
  ExpectShown(m_rjinhwa, CreatureAnswerPending, 1811);
  // Nine words of four bytes make the 36. The creature's id, cell and source stand at words 3, 4
  // and 5, counted from 0.
  const std::string evolve = WordBytes({0, 0, 0, uint32_t(kEvolvable), 8, 0, 0, 0, 0});
  ExpectPackets({{"158", evolve}, {"158", evolve}, {"548", WordBytes({0, 0, 0, uint32_t(kStage2), 1, 1, 0, 0, 0})}});
}

TEST_F(SohwansuWindowsServerTest, LevelCopies198And431AndTheirAnswers) {
  // A lambda because sending empties the window, so the second route needs the same slots filled
  // again.
  auto fill = [&] {
    m_copy.m_mainSlot = {SOHWANSU_LEVEL_COPY_MATERIAL, 0, 5, 0};
    m_copy.m_inputSlots[0] = {kCarrier, kEvolvable, 8, 0};
    m_copy.m_inputSlots[1] = {kCarrierB, kStage2, 10, 0};
  };
  m_copy.OpenWith(0);
  fill();
  EXPECT_EQ(OnCopySohwansuLevelButton(0, 0, nullptr), 1);
  EXPECT_EQ(m_copy.m_inputSlots[0].iItemId, 0) << "the send empties the window";
  ExpectShown(m_copy, CopyAnswerPending, 153);
  PlatAdvanceFakeClock(1001);
  // Opening from the item switches the window to the other route: the same button now sends 431
  // instead of 198.
  m_copy.OpenFromItem();
  fill();
  EXPECT_EQ(OnCopySohwansuLevelButton(0, 0, nullptr), 1);
  ExpectShown(m_copy, CopyAnswerPending, 154);
  const std::string body = WordBytes(
      {uint32_t(SOHWANSU_LEVEL_COPY_MATERIAL), 5, 0, uint32_t(kCarrier), 8, 0, uint32_t(kCarrierB), 10, 0, 0});
  // The two bodies are equal, so only the message id tells the server which route was used.
  ExpectPackets({{"198", body}, {"431", body}});
}

TEST_F(SohwansuWindowsServerTest, Revival49AndTransfer112AndTheirAnswers) {
  m_buhwal.OpenWith(7);
  m_buhwal.m_creatureSlotB = {kStage2, 0, 8, 0};
  m_buhwal.Revive();
  // The press puts up a box to wait with. ExpectShown then finds the answer's text in the box
  // instead.
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_NOTICE) << "the waiting box";
  ExpectShown(m_buhwal, CreatureAnswerPending, 143);
  EXPECT_EQ(m_buhwal.m_creatureSlotB.iItemId, 0);
  // The transfer at the premium rate; its answer is a line of its own.
  Def(kCarrierB, {.grade = 3});
  // The 1 is the opening mode. Since it is not 0, the request carries the premium mark in its
  // seventh word.
  m_transfer.OpenAt(7, 1);
  m_transfer.m_creatureSlotA = {kCarrier, kEvolvable, 8, 0};
  m_transfer.m_creatureSlotB = {kCarrierB, 0, 10, 1};
  g_bcUI.RequestSohwansuTransfer();
  EXPECT_EQ(m_transfer.m_creatureSlotA.iItemId, 0) << "the send empties the slots";
  // There is no mailbox to wait on for this answer. The network side writes the chat line itself,
  // so the queue's count shows that it has come, and no window is polled.
  ASSERT_TRUE(WaitUntil([] { return g_bcSystemChatQueue.GetCount() > 0; }));
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 365"});
  EXPECT_EQ(TakeBox(), "");
  ExpectPackets({{"49", WordBytes({0, 0, 0, uint32_t(kStage2), 8, 0, 0, 0, 0})},
                 {"112", WordBytes({uint32_t(kCarrier), 8, 0, uint32_t(kCarrierB), 10, 1,
                                    SOHWANSU_TRANSFER_PREMIUM_MARK, 0, 0})}});
}
}  // namespace
