// The ride questions of Ctrl+F and Ctrl+G and their answers on the null
// device: which question message box 0 asks, which line a refusal shows,
// and what leaves byte for byte (nothing on a refusal).
#include <gtest/gtest.h>

#include "key_rows_fixture.h"
#include "support/player_block_cases.h"

namespace {
using RideConfirmTest = KeyRowsTest;

// ConfirmRideToggle's answers as one table: what leaves, or the line shown.
TEST_F(RideConfirmTest, ConfirmRideToggleCases) {
  enum : int { kRodHeld = 1, kInStance = 2, kCarrierInStance = 4, kBusy = 8, kZone35 = 16 };
  struct Case {
    const char* what;
    int kind, carrierKind;
    bool callable;
    int a;
    int state;     // the bits above
    uint32_t cmd;  // what leaves (param1 = a), 0 nothing
    int text;      // the line shown, 0 none
  } cases[] = {
      {"animal driver calls its mount", 12000, 0, true, 1, 0, RIDE_CMD_CALL_MOUNT, 0},
      {"kind 14000 calls its mount with the box's 0", 14000, 0, true, 0, 0, RIDE_CMD_CALL_MOUNT, 0},
      {"a meca driver calls its carrier", 10010, 0, true, 1, 0, RIDE_CMD_CALL_CARRIER, 0},
      {"a meca driver in stance may not", 10000, 0, true, 1, kInStance, 0, RIDE_TEXT_MECA_STANCE},
      {"a fishing rod in the hand", 12001, 0, true, 1, kRodHeld, 0, RIDE_TEXT_FISHING_ROD},
      {"calling while riding does nothing", 12000, 12100, true, 1, 0, 0, 0},
      {"another kind calls nothing", 13000, 0, true, 1, 0, 0, 0},
      {"not riding and nothing to call", 12000, 0, false, 1, 0, 0, 0},
      {"no dismount in zone 35", 12000, 12100, false, 1, kZone35, 0, 0},
      {"an animal driver gets off", 12000, 12100, false, 1, 0, RIDE_CMD_DISMOUNT, 0},
      {"kind 14000 gets off from Ctrl+G", 14000, 12100, false, 0, 0, RIDE_CMD_DISMOUNT, 0},
      {"a meca driver leaves the kneeling carrier", 10000, 10001, false, 1, 0, RIDE_CMD_DISMOUNT_KNEELING, 0},
      {"a carrier in stance from Ctrl+F", 10000, 10001, false, 1, kCarrierInStance, 0, RIDE_TEXT_CARRIER_STANCE},
      {"a carrier in stance from Ctrl+G: silent", 10000, 10001, false, 0, kCarrierInStance, 0, 0},
      {"a carrier busy with a skill from Ctrl+G", 10000, 10001, false, 0, kBusy, 0, RIDE_TEXT_CARRIER_BUSY},
      {"an animal busy with a skill from Ctrl+G", 12000, 12100, false, 0, kBusy, 0, RIDE_TEXT_CARRIER_BUSY},
      {"a busy carrier from Ctrl+F still leaves", 10010, 10001, false, 1, kBusy, RIDE_CMD_DISMOUNT_KNEELING, 0},
      {"another kind riding gets off nothing", 13000, 12100, false, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Become(c.kind, c.carrierKind);
    SetCallable(c.callable);
    m_me->m_bStance = (c.state & kInStance) ? 1 : 0;
    m_carrier->m_bStance = (c.state & kCarrierInStance) ? 1 : 0;
    m_carrier->m_cmd.m_iCmdCode = (c.state & kBusy) ? 9001 : 1001;
    m_me->m_hEquip[0].Set(nullptr);
    if (c.state & kRodHeld) Wear(m_me, 0, kRod);
    g_iCurrentZone = (c.state & kZone35) ? 35 : 0;
    const int lines = g_bcSystemChatQueue.GetCount();
    g_bcUI.ShowMsgBox("question", MESSAGE_TYPE_YES_NO, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ConfirmRideToggle(c.a, 0, nullptr), 1);
    EXPECT_EQ(Asked(), "");  // the question closed, and none asked
    if (c.text) {
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines + 1);
      EXPECT_EQ(Line(), FixtureText(c.text));
    } else {
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
    }
    if (c.cmd) ExpectCmd(Mine(c.cmd, uint32_t(c.a)));
    ExpectNothingSent();
  }
}

// From Ctrl+G a flagged worn item, the player's or the carrier's, asks once
// more; its yes gets off with param1 0.
TEST_F(RideConfirmTest, AFlaggedWornItemAsksBeforeLeaving) {
  struct Case {
    const char* what;
    int kind, carrierKind;
    bool onCarrier;
    uint32_t cmd;
  } cases[] = {
      {"animal driver's own item", 12000, 12100, false, RIDE_CMD_DISMOUNT},
      {"kind 14000's mount's item", 14000, 12100, true, RIDE_CMD_DISMOUNT},
      {"meca driver's carrier's item", 10000, 10001, true, RIDE_CMD_DISMOUNT_KNEELING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Become(c.kind, c.carrierKind);
    SetCallable(false);
    m_me->m_hEquip[6].Set(nullptr);
    m_carrier->m_hEquip[6].Set(nullptr);
    Wear(c.onCarrier ? m_carrier : m_me, 6, kFlagged);
    EXPECT_EQ(ConfirmRideToggle(0, 0, nullptr), 1);
    EXPECT_EQ(Asked(), FixtureText(RIDE_TEXT_ASK_ANYWAY));
    ExpectNothingSent();
    Yes();
    EXPECT_EQ(Asked(), "");
    ExpectCmd(Mine(c.cmd, 0));
    ExpectNothingSent();
  }
  // From Ctrl+F the flag asks nothing.
  EXPECT_EQ(ConfirmRideToggle(1, 0, nullptr), 1);
  EXPECT_EQ(Asked(), "");
  ExpectCmd(Mine(RIDE_CMD_DISMOUNT_KNEELING, 1));
  // A carrier that went into stance while the box was open keeps its driver.
  Wear(m_carrier, 6, kFlagged);
  EXPECT_EQ(ConfirmRideToggle(0, 0, nullptr), 1);
  m_carrier->m_bStance = 1;
  Yes();
  ExpectNothingSent();
}

TEST_F(RideConfirmTest, WithoutAPlayerUnitTheBoxOnlyCloses) {
  g_bcMyUnit.Reset();
  SetCallable(true);
  g_bcUI.ShowMsgBox("question", MESSAGE_TYPE_YES_NO, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(ConfirmRideToggle(1, 0, nullptr), 1);
  EXPECT_EQ(Asked(), "");
  EXPECT_EQ(ConfirmDismountAnyway(0, 0, nullptr), 1);
  ExpectNothingSent();
}

// Ctrl+F and Ctrl+G: the question asked (and the argument its yes passes),
// or the line of the refusal.
TEST_F(RideConfirmTest, CtrlFAndCtrlGAskOrRefuse) {
  struct Case {
    const char* what;
    uint8_t key;
    int kind, carrierKind;
    bool callable;
    int skill, zone, nation;
    int asked;     // the question, 0 none
    int text;      // the refusal's line, 0 none
    uint32_t cmd;  // what its yes sends (param1 1 from Ctrl+F, 0 from Ctrl+G)
  } cases[] = {
      {"riding animal driver with the skill", DIK_F, 12000, 12100, false, 42187, 0, 0, RIDE_TEXT_ASK_TOGGLE, 0,
       RIDE_CMD_DISMOUNT},
      {"riding animal driver without it", DIK_F, 12001, 12100, false, 42943, 0, 0, 0, RIDE_TEXT_NO_SKILL, 0},
      {"riding kind 14000 with its skill", DIK_F, 14000, 12100, false, 42943, 0, 0, RIDE_TEXT_ASK_TOGGLE, 0,
       RIDE_CMD_DISMOUNT},
      {"riding meca driver without its skill", DIK_F, 10000, 10001, false, 42187, 0, 0, 0, RIDE_TEXT_NO_SKILL, 0},
      {"riding meca driver with it", DIK_F, 10000, 10001, false, 42616, 0, 0, RIDE_TEXT_ASK_TOGGLE, 0,
       RIDE_CMD_DISMOUNT_KNEELING},
      {"riding in zone 35", DIK_F, 12000, 12100, false, 42187, 35, 0, 0, RIDE_TEXT_ZONE_TOGGLE, 0},
      {"on foot with a mount to call", DIK_F, 12000, 0, true, 0, 0, 0, RIDE_TEXT_ASK_CALL, 0, RIDE_CMD_CALL_MOUNT},
      {"on foot, a mount to call, zone 35", DIK_F, 12000, 0, true, 0, 35, 0, 0, RIDE_TEXT_ZONE_CALL, 0},
      {"on foot, nothing to call", DIK_F, 12000, 0, false, 0, 0, 0, 0, 0, 0},
      {"Ctrl+G riding", DIK_G, 12000, 12100, false, 0, 0, 0, RIDE_TEXT_ASK_DISMOUNT, 0, RIDE_CMD_DISMOUNT},
      {"Ctrl+G in zone 35", DIK_G, 12000, 12100, false, 0, 35, 0, 0, RIDE_TEXT_ZONE_DISMOUNT, 0},
      {"Ctrl+G on foot", DIK_G, 12000, 0, true, 0, 0, 0, 0, 0, 0},
      {"Ctrl+G in edition 1", DIK_G, 12000, 12100, false, 0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Become(c.kind, c.carrierKind);
    SetCallable(c.callable);
    m_me->SetSkills(0, nullptr);
    if (c.skill) m_me->AddSkill(c.skill, 1, 1);
    g_iCurrentZone = c.zone;
    g_iNationCode = c.nation;
    Box()->Close();
    const int lines = g_bcSystemChatQueue.GetCount();
    Press(c.key);
    EXPECT_EQ(Asked(), c.asked ? FixtureText(c.asked) : "");
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines + (c.text ? 1 : 0));
    if (c.text) {
      EXPECT_EQ(Line(), FixtureText(c.text));
    }
    ExpectNothingSent();
    if (!c.asked) continue;
    Yes();
    ExpectCmd(Mine(c.cmd, c.key == DIK_F ? 1 : 0));
    ExpectNothingSent();
  }
}

TEST_F(RideConfirmTest, NoQuestionOverTheTradeWindowOrTheOpenMenu) {
  Become(12000, 12100);
  m_me->AddSkill(42187, 1, 1);
  BCPanel trade;
  trade.m_bVisible = 1;
  g_bcUI.SetPanel(11, &trade);
  Press(DIK_F);
  Press(DIK_G);
  EXPECT_EQ(Asked(), "");
  g_bcUI.SetPanel(11, nullptr);
  g_bcInGameMenu.m_iState = MENU_STATE_OPEN;
  Press(DIK_F);
  Press(DIK_G);
  EXPECT_EQ(Asked(), "");
  g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
  Press(DIK_G);
  EXPECT_EQ(Asked(), FixtureText(RIDE_TEXT_ASK_DISMOUNT));
  ExpectNothingSent();
}

// The word comes from the player's world update: the server's block that
// allows the call makes Ctrl+F ask it, one whose word lacks the bit not.
TEST_F(RideConfirmTest, TheWorldUpdateDecidesWhetherTheMountMayBeCalled) {
  Become(12000);
  const std::vector<uint8_t> plain = PlayerBlockCase("every_zone0");
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(m_me->ApplyServerBlockC(plain.data()), 1);
  Press(DIK_F);
  EXPECT_EQ(Asked(), "");
  const std::vector<uint8_t> callable = PlayerBlockCase("mount_callable");
  ASSERT_FALSE(callable.empty());
  ASSERT_EQ(m_me->ApplyServerBlockC(callable.data()), 1);
  Press(DIK_F);
  EXPECT_EQ(Asked(), FixtureText(RIDE_TEXT_ASK_CALL));
  Yes();
  ExpectCmd(Mine(RIDE_CMD_CALL_MOUNT, 1));
  ExpectNothingSent();
}
}  // namespace
