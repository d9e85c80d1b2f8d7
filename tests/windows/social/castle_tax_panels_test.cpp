// The castle tax windows: the rates' bounds and packing, who may send them,
// the withdrawal window's master test, its amount box under Escape, and
// every request of the tax and list windows byte for byte at the test
// server.
#include "windows/social/castle_tax_panels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"
#include "ui/input_box_actions.h"
#include "ui/input_box_pictures.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/text_input_mgr.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/npc/npc_service_entries.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/ui.h"
#include "windows/social/rank_list_panels.h"

namespace {

class CastleTaxPanelsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1135, "T1135");
    g_bcTextList.Insert(1185, "T1185");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Keep");
    m_me.m_iServerId = 0x01020304;
    m_me.m_byGuildRank = 1;
    g_bcMyUnit.Set(&m_me);
    std::strcpy(g_szCastleGuild, "KEEP");
    for (int i = 0; i < CASTLE_TAX_RATES; ++i) g_aiCastleTaxRate[i] = 0;
    g_iCastleTaxTotal = 77;
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The amount box's shared picture: with it the box gets its set-up
    // (inputs and the OK action that Enter runs).
    g_pMoneyInputImage = new BCImage;
    m_info.Init(nullptr, 0);
    m_withdraw.Init(nullptr, 0);
    if (!m_withdraw.m_taxBox.m_pInput1)
      m_withdraw.m_taxBox.m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    g_bcUI.SetPanel(CASTLE_TAX_INFO_PANEL_ID, &m_info);
    g_bcUI.SetPanel(CASTLE_TAX_WITHDRAW_PANEL_ID, &m_withdraw);
  }
  void TearDown() override {
    PlatClearFakeClock();
    g_bcUI.SetPanel(CASTLE_TAX_INFO_PANEL_ID, nullptr);
    g_bcUI.SetPanel(CASTLE_TAX_WITHDRAW_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_szCastleGuild[0] = '\0';
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    m_withdraw.Release();
    delete g_pMoneyInputImage;
    g_pMoneyInputImage = nullptr;
    TempDirTest::TearDown();
  }
  static std::string ShownText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static std::string NewestChat() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  BCVoUnit m_me;
  BCCastleTaxInfoPanel m_info;
  BCCastleTaxWithdrawPanel m_withdraw;
};

TEST_F(CastleTaxPanelsTest, RatesOpenAsTheCastlesAndStayWithinZeroToTen) {
  g_aiCastleTaxRate[0] = 10;
  g_aiCastleTaxRate[1] = 0;
  g_aiCastleTaxRate[2] = 4;
  m_info.Open();
  ASSERT_EQ(m_info.m_bVisible, 1);
  EXPECT_EQ(m_info.GetTaxRate1(), 10);
  EXPECT_EQ(m_info.GetTaxRate3(), 4);
  // The buttons in layout order: OK, cancel, then plus and minus per rate.
  for (int i = 0; i < 5; ++i) m_info.m_apButtons[2]->Click();  // rate 1 plus
  for (int i = 0; i < 5; ++i) m_info.m_apButtons[5]->Click();  // rate 2 minus
  m_info.m_apButtons[6]->Click();                              // rate 3 plus
  EXPECT_EQ(m_info.GetTaxRate1(), 10);
  EXPECT_EQ(m_info.GetTaxRate2(), 0);
  EXPECT_EQ(m_info.GetTaxRate3(), 5);
  for (int i = 0; i < 12; ++i) m_info.DecTaxRate1();
  EXPECT_EQ(m_info.GetTaxRate1(), 0);
  // Later changes of the castle's rates wait for the next opening.
  g_aiCastleTaxRate[2] = 9;
  EXPECT_EQ(m_info.GetTaxRate3(), 5);
  m_info.m_apButtons[1]->Click();  // cancel
  EXPECT_EQ(m_info.m_bVisible, 0);
}

TEST_F(CastleTaxPanelsTest, RatesPackIntoTheLowThreeBytes) {
  EXPECT_EQ(PackCastleTaxRates(3, 0, 10), 0x000A0003u);
  EXPECT_EQ(PackCastleTaxRates(10, 10, 10), 0x000A0A0Au);
  EXPECT_EQ(PackCastleTaxRates(0, 0, 0), 0u);
}

TEST_F(CastleTaxPanelsTest, AnotherGuildsMasterOrAMemberOnlyGetsTheText) {
  struct Case {
    const char* guild;
    uint8_t rank;
  };
  const Case cases[] = {{"Other", 1}, {"Keep", 2}, {"", 1}};
  for (const Case& c : cases) {
    std::strcpy(m_me.m_szGuildName, c.guild);
    m_me.m_byGuildRank = c.rank;
    m_info.Open();
    m_info.IncTaxRate2();
    EXPECT_EQ(m_info.GetTaxRate2(), 1) << c.guild;
    InitChatQueues();
    EXPECT_EQ(m_info.SendRates(), 0) << c.guild;
    EXPECT_EQ(NewestChat(), "T1135") << c.guild;
    EXPECT_EQ(m_info.m_bVisible, 1) << c.guild;
    m_info.Close();
  }
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(m_info.SendRates(), 0);
}

TEST_F(CastleTaxPanelsTest, WithdrawalRefusesOneWhoIsNotAGuildMaster) {
  m_me.m_byGuildRank = 3;
  m_withdraw.Open();
  EXPECT_EQ(m_withdraw.m_bVisible, 0);
  EXPECT_EQ(ShownText(), "T1185");
  EXPECT_EQ(g_iCastleTaxTotal.load(), 77);
}

TEST_F(CastleTaxPanelsTest, EscapeClosesTheAmountBoxFirstThenTheWindow) {
  m_withdraw.m_bVisible = 1;           // opened (the request is checked at the test server)
  m_withdraw.m_apButtons[0]->Click();  // the tax button opens the box
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  EXPECT_EQ(m_withdraw.OnChar('5'), 1);  // keys go to the open box
  m_withdraw.CloseTopmost();
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  EXPECT_EQ(m_withdraw.m_bVisible, 1);
  EXPECT_EQ(m_withdraw.OnChar('5'), 0);
  m_withdraw.CloseTopmost();
  EXPECT_EQ(m_withdraw.m_bVisible, 0);
  // The box does not open on a hidden window.
  m_withdraw.OpenTaxBox();
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
}

// The keys as the player presses them, through the UI manager's routers:
// the typed amount and Enter withdraw (the box closes, the window stays);
// with the box open again, Escape closes only the box and a second Escape
// the window; with the box closed, Enter is left to the chat line.
TEST_F(CastleTaxPanelsTest, EnterAndEscapeThroughTheUIManagerReachTheAmountBox) {
  m_withdraw.m_bVisible = 1;  // opened (the request is checked at the test server)
  g_bcUI.BringPanelToFront(CASTLE_TAX_WITHDRAW_PANEL_ID);
  m_withdraw.m_apButtons[0]->Click();
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  for (char c : std::string("250")) EXPECT_EQ(g_bcUI.OnChar(c), 1);
  EXPECT_EQ(m_withdraw.GetTaxAmount(), 250);
  PlatSetFakeClock(70000);
  g_dwLastTaxWithdrawTime = 0;
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_EQ(g_dwLastTaxWithdrawTime, 70000u) << "the withdrawal was sent";
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  EXPECT_EQ(m_withdraw.m_bVisible, 1);
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 0) << "no box: the chat line takes Enter";

  m_withdraw.OpenTaxBox();
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  UIOnEscape();
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  EXPECT_EQ(m_withdraw.m_bVisible, 1);
  UIOnEscape();
  EXPECT_EQ(m_withdraw.m_bVisible, 0);
}

TEST_F(CastleTaxPanelsTest, ClosingTheWindowClosesItsBoxAndAZeroOrNegativeAmountSendsNothing) {
  m_withdraw.m_bVisible = 1;
  m_withdraw.OpenTaxBox();
  for (const char* typed : {"0", "", "-5"}) {
    m_withdraw.OpenTaxBox();
    m_withdraw.m_taxBox.m_pInput1->SetText(typed);
    g_dwLastTaxWithdrawTime = 0;
    EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 0) << typed;
    EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0) << typed;
    EXPECT_EQ(g_dwLastTaxWithdrawTime, 0u) << typed;  // nothing was sent
  }
  m_withdraw.OpenTaxBox();
  m_withdraw.Close();
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
}

TEST_F(CastleTaxPanelsTest, TheTotalAnswerReplacesTheZeroOfTheOpenedWindow) {
  m_withdraw.m_bVisible = 1;
  g_iCastleTaxTotal = 0;
  // 373: the collected tax, a 64-bit integer (here 5,000,000,001).
  BCVoMsgThread conn;
  const std::string frame = WireBuilder().U32(705032705u).U32(1).Frame(MSG_ANS_CASTLE_TAX);
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  EXPECT_EQ(g_iCastleTaxTotal.load(), 5000000001LL);
}

std::string Hex32(uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof(out), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
  return out;
}
std::string UnitAction(uint32_t code, uint32_t p1, uint32_t p2 = 0, uint32_t p3 = 0) {
  return "00" + Hex32(0x0A0B0C0D) + Hex32(code) + Hex32(0x01020304) + Hex32(p1) + Hex32(p2) + Hex32(p3) +
         std::string(24, '0');
}
std::string HexField(const char* text, size_t field) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    char b[3];
    std::snprintf(b, sizeof(b), "%02x", uint8_t(*p));
    out += b;
  }
  return out + std::string(2 * (field - std::strlen(text)), '0');
}

class CastleTaxServerTest : public CastleTaxPanelsTest {
 protected:
  void SetUp() override {
    CastleTaxPanelsTest::SetUp();
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    g_bcUI.SetPanel(LEVEL_RANK_PANEL_ID, &m_level);
    m_level.Init(nullptr, 0);
  }
  void TearDown() override {
    g_bcUI.SetPanel(LEVEL_RANK_PANEL_ID, nullptr);
    CastleTaxPanelsTest::TearDown();
  }
  std::vector<std::string> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> packets = m_server.Events("packet");
    EXPECT_EQ(packets.size(), count);
    return packets;
  }
  TestServerProcess m_server;
  BCGetUnitLevelRankPanel m_level;
};

TEST_F(CastleTaxServerTest, TheTaxAndListRequestsLeaveByteForByte) {
  PlatSetFakeClock(50000);
  m_withdraw.Open();  // 372
  ASSERT_EQ(m_withdraw.m_bVisible, 1);
  EXPECT_EQ(g_iCastleTaxTotal.load(), 0);
  m_withdraw.OpenTaxBox();
  m_withdraw.m_taxBox.m_pInput1->SetText("5000000000");
  g_dwLastTaxWithdrawTime = 0;
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 1);  // 7054
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);

  m_info.Open();
  m_info.m_aiRates[0] = 3;
  m_info.m_aiRates[1] = 0;
  m_info.m_aiRates[2] = 10;
  m_info.m_apButtons[0]->Click();  // OK: 5082
  EXPECT_EQ(m_info.m_bVisible, 0);

  EXPECT_EQ(NpcRequestMsg366(0, 0, nullptr), 1);
  EXPECT_EQ(NpcActionDragonArenaRank(0, 0, nullptr), 1);
  g_bcUI.OpenLevelRankPanel();  // 455 with kind 0
  EXPECT_EQ(m_level.m_bVisible, 1);
  m_level.m_apTabs[1]->Click();  // the money tab: 455 with kind 1
  m_level.m_apTabs[1]->Click();  // again: nothing
  EXPECT_EQ(NpcShowHallOfFame(0, 0, nullptr), 1);

  const std::vector<std::string> packets = Finish(8);
  ASSERT_EQ(packets.size(), 8u);
  // Unit actions are checked by their body (the command carries its code).
  const struct {
    const char* id;  // null: a unit action
    std::string body;
  } expected[] = {
      {"372", HexField("Hero", 17) + HexField("Keep", 17)},
      {nullptr, UnitAction(7054, 1, 1000000000)},
      {nullptr, UnitAction(5082, 0x000A0003u)},
      {"366", ""},
      {"387", ""},
      {"455", "00"},
      {"455", "01"},
      {"562", ""},
  };
  for (size_t i = 0; i < 8; ++i) {
    if (expected[i].id) {
      EXPECT_EQ(JsonField(packets[i], "id"), expected[i].id) << i;
    }
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i].body) << i;
  }
}

}  // namespace
