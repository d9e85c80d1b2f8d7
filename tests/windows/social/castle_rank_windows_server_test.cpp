// The castle and ranking windows over a real connection to the scripted
// test server: each window opened by its NPC action (or the level ranking
// by its UI manager opener), the server's castle and ranking roles answer
// with the script's data (373, 367, 388, 456 and 563), and the open windows
// show it after their Polls on this thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/npc_action_table.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "ui/input_box_actions.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "windows/social/castle_tax_panels.h"
#include "windows/social/guild_records.h"
#include "windows/social/rank_list_panels.h"

namespace {

// The collected tax 5,000,000,001 travels as its low and high 32 bits.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"castle_tax":[705032705,1],)"
    R"("siege":{"attacker":"Wolves","defender":"Knights","date":[2027,1,2,20,30],)"
    R"("names":["g0","g1","g2","g3","g4","g5","g6"]},)"
    R"("arena":[[{"name":"Ann","value":42},{"name":"Bo","value":17},{"name":"Cy","value":3}],[]],)"
    R"("level_rank":{"0":[{"name":"Lev","class":2,"level":199},{"name":"Low","class":4,"level":7}],)"
    R"("1":[{"name":"Rich","class":1,"money":5000000000}]},)"
    R"("hall_of_fame":[{"name":"h0","value":0},{"name":"h1","value":1},{"name":"h2","value":2},)"
    R"({"name":"h3","value":3},{"name":"h4","value":4},{"name":"h5","value":5},{"name":"h6","value":0},)"
    R"({"name":"h7","value":1},{"name":"h8","value":2},{"name":"h9","value":3},{"name":"h10","value":5},)"
    R"({"name":"h11","value":0}]}}])";

constexpr int kWithdrawAction = 87, kSettingsAction = 88, kSiegeAction = 89, kArenaAction = 93;
constexpr int kHallOfFameAction = 137;
constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;

// A unit action's body as the server logs it: the command's kind byte,
// server tick, code, actor, three parameters and three zero floats.
std::string UnitActionHex(uint32_t code, uint32_t p1, uint32_t p2) {
  return Hex(WireBuilder().U8(0).U32(kTick).U32(code).U32(kActor).U32(p1).U32(p2).U32(0).Body() +
             std::string(12, '\0'));
}

class CastleRankWindowsServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = kTick;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    const struct {
      int id;
      const char* text;
    } texts[] = {{17, "T17"}, {18, "T18"}, {19, "T19"}, {20, "T20"}, {138, "T138"}, {1135, "T1135"}, {1185, "T1185"}};
    for (const auto& t : texts) g_bcTextList.Insert(t.id, t.text);
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    InitChatQueues();
    CreateUILocks();
    ClearGuildRecords();
    g_unitLevelRankPanel.SetShownMode(0);
    g_unitLevelRankPanel.SetRankList(0, 0, nullptr);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Knights");
    m_me.m_iServerId = kActor;
    m_me.m_byGuildRank = 1;
    g_bcMyUnit.Set(&m_me);
    std::strcpy(g_szCastleGuild, "Knights");
    const int rates[CASTLE_TAX_RATES] = {4, 0, 9};
    for (int i = 0; i < CASTLE_TAX_RATES; ++i) g_aiCastleTaxRate[i] = rates[i];
    g_iCastleTaxTotal = 77;
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;

    m_info.Init(nullptr, 0);
    m_withdraw.Init(nullptr, 0);
    if (!m_withdraw.m_taxBox.m_pInput1)
      m_withdraw.m_taxBox.m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    BCPanel* const windows[] = {&m_info, &m_withdraw, &m_siege, &m_arena, &m_level, &m_fame};
    for (BCPanel* w : windows) {
      if (w != &m_info && w != &m_withdraw) w->Init(nullptr, 0);
      g_bcUI.SetPanel(w->m_iPanelId, w);
    }

    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    PlatClearFakeClock();
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (int id : {CASTLE_TAX_INFO_PANEL_ID, CASTLE_TAX_WITHDRAW_PANEL_ID, SIEGE_INFO_PANEL_ID, ARENA_RANK_PANEL_ID,
                   LEVEL_RANK_PANEL_ID, HALL_OF_FAME_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    g_bcMyUnit.ClearUnit();
    g_szCastleGuild[0] = '\0';
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    ClearGuildRecords();
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  // One UI update of the main thread (the event drain, then every window's
  // Poll) until the condition holds; false after five seconds.
  bool UpdateUntil(const std::function<bool()>& condition) {
    BCPanel* const windows[] = {&m_info, &m_withdraw, &m_siege, &m_arena, &m_level, &m_fame};
    for (int i = 0; i < 500; ++i) {
      g_bcUI.ProcessEvents();
      for (BCPanel* w : windows) w->Poll();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  BCVoUnit m_me;
  BCCastleTaxInfoPanel m_info;
  BCCastleTaxWithdrawPanel m_withdraw;
  BCGetSiegeInfoPanel m_siege;
  BCGetDragonArenaRankPanel m_arena;
  BCGetUnitLevelRankPanel m_level;
  BCHallOfFameListPanel m_fame;
  TestServerProcess m_server;
};

// The settings open on the castle's rates 4, 0 and 9; two clicks on rate
// 1's plus and OK send 6, 0, 9. The withdrawal opens from 0 and shows the
// server's total; a typed amount and the box's OK send 7054.
TEST_F(CastleRankWindowsServerTest, TheTaxWindowsSendWhatThePlayerSetAndShowTheServersTotal) {
  EXPECT_EQ(RunNpcAction(kSettingsAction, 0, 0, nullptr), 1);
  ASSERT_EQ(m_info.m_bVisible, 1);
  EXPECT_EQ(m_info.GetTaxRate1(), 4);
  EXPECT_EQ(m_info.GetTaxRate2(), 0);
  EXPECT_EQ(m_info.GetTaxRate3(), 9);
  BCButton* const ok = m_info.m_apButtons[0];
  BCButton* const plus1 = m_info.m_apButtons[2];
  ASSERT_TRUE(ok && plus1);
  plus1->Click();
  plus1->Click();
  ok->Click();
  EXPECT_EQ(m_info.m_bVisible, 0) << "sent and closed";

  PlatSetFakeClock(50000);
  g_dwLastTaxWithdrawTime = 0;
  EXPECT_EQ(RunNpcAction(kWithdrawAction, 0, 0, nullptr), 1);
  ASSERT_EQ(m_withdraw.m_bVisible, 1);
  // Opening starts from 0; the answer to 372 brings the castle's total.
  ASSERT_TRUE(UpdateUntil([] { return g_iCastleTaxTotal.load() == 5000000001LL; }))
      << "total " << g_iCastleTaxTotal.load();
  ASSERT_NE(m_withdraw.m_apButtons[0], nullptr);
  m_withdraw.m_apButtons[0]->Click();  // the tax button
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  for (char c : std::string("5000000000")) m_withdraw.OnChar(c);
  // The box's OK (without its picture here the box has no buttons; Enter
  // reaching it is shown on OpenGL).
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 1);
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  EXPECT_EQ(m_withdraw.m_bVisible, 1);

  ASSERT_EQ(m_server.WaitEvents("packet", 3, 5000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(JsonField(packets[0], "body"), UnitActionHex(CASTLE_TAX_SET_ACTION, 0x00090006u, 0));
  EXPECT_EQ(JsonField(packets[1], "id"), "372");
  EXPECT_EQ(JsonField(packets[1], "body"), Hex(FixedField("Hero", 17) + FixedField("Knights", 17)));
  EXPECT_EQ(JsonField(packets[2], "body"), UnitActionHex(7054, 1, 1000000000));
}

TEST_F(CastleRankWindowsServerTest, TheFourListsFillFromTheServersAnswers) {
  EXPECT_EQ(RunNpcAction(kSiegeAction, 0, 0, nullptr), 1);
  EXPECT_EQ(RunNpcAction(kArenaAction, 0, 0, nullptr), 1);
  g_bcUI.OpenLevelRankPanel();
  EXPECT_EQ(RunNpcAction(kHallOfFameAction, 0, 0, nullptr), 1);
  BCPanel* const lists[] = {&m_siege, &m_arena, &m_level, &m_fame};
  for (BCPanel* w : lists) ASSERT_EQ(w->m_bVisible, 1) << w->m_iPanelId;

  ASSERT_TRUE(UpdateUntil([&] {
    return m_siege.m_iCount == 7 && m_arena.m_lists[0].iCount == 3 && m_level.m_iCount == 2 && m_fame.m_iCount == 12;
  })) << m_siege.m_iCount
      << " " << m_arena.m_lists[0].iCount << " " << m_level.m_iCount << " " << m_fame.m_iCount;

  // The siege schedule: its date, both sides, seven names with six shown;
  // one row down shows the seventh, a second changes nothing.
  const uint16_t date[5] = {2027, 1, 2, 20, 30};
  EXPECT_EQ(std::memcmp(m_siege.m_abyHead, date, sizeof date), 0);
  EXPECT_STREQ(m_siege.m_szAttacker, "Wolves");
  EXPECT_STREQ(m_siege.m_szDefender, "Knights");
  EXPECT_STREQ(m_siege.m_aszNames[6], "g6");
  EXPECT_EQ(m_siege.m_aBars[0].m_iFirst, 0);
  EXPECT_EQ(m_siege.m_aBars[0].m_iLast, 5);
  m_siege.ListUp();
  m_siege.ListUp();
  EXPECT_EQ(m_siege.m_aBars[0].m_iFirst, 1);
  EXPECT_EQ(m_siege.m_aBars[0].m_iLast, 6);

  // The arena: three ranked rows and an empty second list.
  EXPECT_STREQ(m_arena.m_lists[0].aszNames[0], "Ann");
  EXPECT_EQ(m_arena.m_lists[0].aiValues[1], 17);
  EXPECT_STREQ(m_arena.m_lists[0].aszNames[2], "Cy");
  EXPECT_EQ(m_arena.m_lists[1].iCount, 0);

  // The level ranking of kind 0; the class without a text stays empty.
  EXPECT_STREQ(m_level.m_aRows[0].szName, "Lev");
  EXPECT_EQ(m_level.m_aRows[0].wLevel, 199);
  EXPECT_STREQ(RankClassText(m_level.m_aRows[0].byClass), "T19");
  EXPECT_EQ(RankClassText(m_level.m_aRows[1].byClass), nullptr);

  // The hall of fame: nine of twelve shown, the thumb at the top of its
  // track and at 167 after three rows down.
  EXPECT_EQ(m_fame.m_iFirst, 0);
  EXPECT_EQ(m_fame.m_iLast, 8);
  EXPECT_EQ(m_fame.ThumbOffset(), 0);
  EXPECT_STREQ(m_fame.m_aszNames[11], "h11");
  EXPECT_EQ(m_fame.m_awClasses[10], 5);
  for (int i = 0; i < 3; ++i) m_fame.ScrollDown();
  EXPECT_EQ(m_fame.ThumbOffset(), HALL_OF_FAME_THUMB_TRAVEL);

  // The money tab asks for kind 1, whose one row replaces the levels.
  ASSERT_EQ(m_level.SelectKind(1), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_level.m_iCount == 1; })) << m_level.m_iCount;
  EXPECT_STREQ(m_level.m_aRows[0].szName, "Rich");
  EXPECT_EQ(m_level.m_aRows[0].i64Money, 5000000000LL);

  // What left, in order: 366, 387, 455 (kind 0), 562, 455 (kind 1).
  ASSERT_EQ(m_server.WaitEvents("packet", 5, 5000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  const char* const ids[] = {"366", "387", "455", "562", "455"};
  const char* const bodies[] = {"", "", "00", "", "01"};
  ASSERT_EQ(packets.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), ids[i]) << i;
    EXPECT_EQ(JsonField(packets[i], "body"), bodies[i]) << i;
  }
}

}  // namespace
