#include "rules/right_click_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/client_options.h"
#include "engine/input/input_facade.h"
#include "key_test_window.h"
#include "net/chat_msg_queue.h"
#include "objects/control_unit_sel.h"
#include "objects/vo_unit_def.h"
#include "platform/input/scan_codes.h"
#include "right_click_fixture.h"
#include "support/numbered_texts.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_state.h"
#include "world/terrain.h"

namespace {
constexpr uint32_t kCreature = 701;
constexpr uint32_t kMonster = 900;
constexpr uint32_t kNoCreature = 0xFFFFFFFFu;

class RightClickTest : public RightClickTestBase {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    SetClass(m_me, 2);
    m_creature = AddBoxUnit(0, 1100, 1000, int(kCreature));
    SetClass(m_creature, UNIT_CLASS_SOHWANSU);
    m_monster = AddBoxUnit(1, 1300, 1000, int(kMonster));
  }
  void TearDown() override {
    if (g_pKeyboard) DestroyKeyboard();
    PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, 0);
    g_clientOptions.m_iRightClickAttack = 0;
    PlayControlTest::TearDown();
  }
  BoxUnit* m_creature = nullptr;
  BoxUnit* m_monster = nullptr;
};

TEST_F(RightClickTest, CreaturesAndThePlayerAttackTogetherByteForByte) {
  Select({m_me, m_creature});
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 0), 1);
  ExpectCmd(Mine(9002, kMonster, kNoCreature, 0));
  ExpectCmd(Mine(9001, kMonster, kCreature, 0));
  // Bit 1 skips the creatures, bit 2 the class-2 player.
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 1), 1);
  ExpectCmd(Mine(9002, kMonster, kNoCreature, 0));
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 2), 1);
  ExpectCmd(Mine(9001, kMonster, kCreature, 0));
  ExpectNothingSent();
}

TEST_F(RightClickTest, AnEntryTooFarAboveTheTargetStopsTheOrder) {
  m_creature->SetPosF(1100, 300, 1000);  // 300 above the monster
  Select({m_creature, m_me});
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 0), 1);
  m_creature->SetPosF(1100, 270, 1000);  // 270 is still within reach
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 0), 1);
  ExpectCmd(Mine(9001, kMonster, kCreature, 0));
  ExpectCmd(Mine(9002, kMonster, kNoCreature, 0));
  ExpectNothingSent();
}

TEST_F(RightClickTest, NoTargetRefusesBeforeAnyEntry) {
  Select({m_me, m_creature});
  EXPECT_EQ(OrderCreaturesAttack(m_me, nullptr, 0), 1);
  m_monster->m_iDefId = 19032;
  EXPECT_FALSE(CanCreaturesAttackTarget(m_monster, 0));
  EXPECT_EQ(OrderCreaturesAttack(m_me, m_monster, 0), 1);
  ExpectNothingSent();
}

TEST_F(RightClickTest, CreatureClick) {
  // Without creatures the click is the player's.
  EXPECT_EQ(HandleCreatureClick(m_me, m_monster), 0);
  ASSERT_EQ(m_me->AddSohwansuSlave(m_creature), 1);
  // The player alone in the selection: still the player's click.
  Select({m_me});
  EXPECT_EQ(HandleCreatureClick(m_me, m_monster), 0);
  // With the creature selected the creature attacks.
  Select({m_creature});
  EXPECT_EQ(HandleCreatureClick(m_me, m_monster), 1);
  ExpectCmd(Mine(9001, kMonster, kCreature, 0));
  // A click on the own creature is taken and selects nothing without Shift.
  EXPECT_EQ(HandleCreatureClick(m_me, m_creature), 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_creature);
  ExpectNothingSent();
}

TEST_F(RightClickTest, ShiftClickOnTheOwnUnitSelectsIt) {
  ASSERT_EQ(m_me->AddSohwansuSlave(m_creature), 1);
  Select({m_creature});
  HoldKey(DIK_LSHIFT);
  EXPECT_EQ(HandleCreatureClick(m_me, m_me), 1);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_me);
}

TEST_F(RightClickTest, GroundClickMovesTheFocusCreature) {
  ASSERT_EQ(m_me->AddSohwansuSlave(m_creature), 1);
  Select({m_creature});
  LookDownAt(1500, 1200);
  EXPECT_EQ(HandleCreatureClick(m_me, nullptr), 1);
  const int tri = g_bcTerrain.GetNavIndex(1500, 1200);
  ASSERT_GE(tri, 0);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 201);
  ASSERT_EQ(p.body.size(), 37u);
  EXPECT_EQ(p.body.substr(0, 25), Mine(10001, uint32_t(tri), kCreature).substr(0, 25));
  // The player alone as focus: not handled.
  Select({m_me});
  EXPECT_EQ(MoveControlledUnitsToGround(m_me), 0);
  ExpectNothingSent();
}

TEST_F(RightClickTest, AltRightClickOpensThePlayerMenuOnlyOnAnotherPlayer) {
  struct MenuPanel : BCPanel {
    void OpenPlayerMenu(int, int, int unitId, const char*) override {
      ++m_iOpens;
      m_iUnitId = unitId;
      m_bVisible = 1;
    }
    int m_iOpens = 0, m_iUnitId = 0;
  } menu;
  g_bcUI.SetPanel(10, &menu);
  BoxUnit* other = AddBoxUnit(0, 1600, 1000, 650);
  HoldKey(DIK_LMENU);
  LookDownAt(1000, 1000);  // the own unit under the cursor
  OnWorldRightClick();
  EXPECT_EQ(menu.m_iOpens, 0);
  LookDownAt(1600, 1000);
  OnWorldRightClick();
  EXPECT_EQ(menu.m_iOpens, 1);
  EXPECT_EQ(menu.m_iUnitId, 650);
  (void)other;
  g_bcUI.SetPanel(10, nullptr);
  ExpectNothingSent();
}

TEST_F(RightClickTest, ASkillNeitherPathKnowsRefusesSilently) {
  // Skill 42100 has no definition here: the right-click path refuses and
  // the race-10000 path, which falls in, refuses for a player of another
  // kind; skill 0 goes to the race-10000 path alone.
  InitChatQueues();
  for (int skill : {42100, 0}) {
    PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, skill);
    LookDownAt(1300, 1000);
    OnWorldRightClick();
  }
  EXPECT_EQ(g_bcSystemChatQueue.GetNewest(), nullptr);
  ExpectNothingSent();
  ReleaseChatQueues();
}

TEST_F(RightClickTest, RightClickCreatureAttackFollowsTheOption) {
  Select({m_me, m_creature});
  LookDownAt(1300, 1000);
  OnWorldRightClick();  // option off: no creature order
  g_clientOptions.m_iRightClickAttack = 1;
  OnWorldRightClick();  // the class-2 player is skipped
  ExpectCmd(Mine(9001, kMonster, kCreature, 0));
  ExpectNothingSent();
}

TEST_F(RightClickTest, NearestControlledUnitAndPlayerDataCounter) {
  Select({m_me, m_creature});
  EXPECT_EQ(FindNearestControlledUnit(m_monster), m_creature);
  m_creature->SetPosF(1600, 0, 1000);  // 300 from the monster, as the player
  EXPECT_EQ(FindNearestControlledUnit(m_monster), m_me) << "the first of equal ones";
  EXPECT_EQ(FindNearestControlledUnit(nullptr), nullptr);
  EXPECT_EQ(GetPlayerDataCounter(m_creature), 0u);
  m_me->m_unitPD->m_iPlayerDataCounter = 50000;
  EXPECT_EQ(GetPlayerDataCounter(m_me), 50000u);
  EXPECT_EQ(GetPlayerDataCounter(nullptr), 0u);
}
// The guild-unit rules that the right-click casts and the left click share:
// the own guild's stone (text 1085), then outside the siege another guild's
// unit (text 707). Guild names match without regard to case.
TEST_F(RightClickTest, GuildUnitRulesByUnitAndGuild) {
  const int texts[] = {707, 1085};
  InsertNumberedTexts(texts);
  g_bZoneActive = 1;
  InitChatQueues();
  struct Case {
    const char* name;
    int defId;
    const char* targetGuild;
    bool ownStone;
    int ownStoneText;
    bool passes;
    int passText;
  } cases[] = {
      {"own guild's stone", 19007, "Alpha", true, 1085, true, 0},
      {"own guild's stone, other case", 19007, "ALPHA", true, 1085, true, 0},
      {"another guild's stone", 19007, "Beta", false, 0, false, 707},
      {"another guild's owned unit", 16228, "Beta", false, 0, false, 707},
      {"own guild's owned unit", 18422, "alpha", false, 0, true, 0},
      {"a plain monster of another guild", int(kMonster), "Beta", false, 0, true, 0},
  };
  m_me->SetGuildName("Alpha");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_monster->m_iDefId = c.defId;
    m_monster->SetGuildName(c.targetGuild);
    EXPECT_EQ(IsOwnGuildStone(m_monster, m_me), c.ownStone);
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.ownStoneText));
    EXPECT_EQ(PassesGuildUnitAndLevelRules(m_monster, m_me), c.passes);
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.passText));
  }
  ReleaseChatQueues();
  g_bZoneActive = 0;
}
}  // namespace
