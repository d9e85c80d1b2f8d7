// The boss-list item over a started UI manager: the notice of a zone
// without bosses, the slot found in the player's bags, the question and
// its OK.
#include <gtest/gtest.h>

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "core/defs/boss_mob_list.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/boss_list_item.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

class BossListItemTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1568, "Open the boss list?");
    g_bcTextList.Insert(1569, "No bosses here.");
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    g_bossMobList.Clear();
    g_bossMobList.Add(18414, 12);
    g_iCurrentZone = 12;
    g_iBossListItemSlot = -1;
    // The player with an empty main bag and second bag.
    m_player.m_unitPD = new BSUnitPD;
    m_player.m_unitPD->m_mainBag.Init(8, 8);
    m_player.m_unitPD->m_bag2.Init(8, 3);
    g_bcMyUnit.Set(&m_player);
    g_bcVoDefMgr.AddDef(new BCVoObjectDef(&g_bcVoDefMgr, BOSS_LIST_ITEM_ID), BOSS_LIST_ITEM_ID);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcVoDefMgr.Clear();
    g_bossMobList.Clear();
    g_iCurrentZone = 0;
    UIManagerTest::TearDown();
  }
  static void Put(BCInvBag& bag, int cell, int defId) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    bag.SetCellRecord(defId, cell, uint16_t(cell), 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  static BCMessageMenu* Box() { return g_bcUI.GetMsgBox(0); }
  BCVoUnit m_player;
};

TEST_F(BossListItemTest, AZoneWithoutBossesOnlySaysSo) {
  g_iCurrentZone = 13;
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 5, 0, 0), 0);
  EXPECT_STREQ(Box()->m_aszLines[0], "No bosses here.");
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_OK);
  EXPECT_EQ(Box()->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(g_iBossListItemSlot, -1);
}

TEST_F(BossListItemTest, TheGivenSlotIsKeptAndTheQuestionAsked) {
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 17, 0, 0), 1);
  EXPECT_EQ(g_iBossListItemSlot, 17);
  EXPECT_STREQ(Box()->m_aszLines[0], "Open the boss list?");
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_NO);
  BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[2];
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->m_bVisible, 0);
  // OK closes the box and opens the boss dialog on the zone's list: one row
  // for the zone's boss.
  g_bcVoDefMgr.AddDef(new BCVoObjectDef(&g_bcVoDefMgr, 18414), 18414);
  EXPECT_EQ(OnBossListItemOk(0, 0, nullptr), 1);
  EXPECT_EQ(Box()->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(boss->m_bVisible, 1);
  ASSERT_NE(boss->m_apRows[0], nullptr);
  EXPECT_EQ(boss->m_apRows[0]->m_iLArg1, 18414);
  EXPECT_EQ(boss->m_apRows[1], nullptr);
}

TEST_F(BossListItemTest, TheSlotIsFoundInTheMainBagFirstThenTheSecond) {
  // In neither bag: nothing is asked.
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 99, 0, 1), 0);
  EXPECT_EQ(g_iBossListItemSlot, -1);
  EXPECT_NE(Box()->m_iState, MENU_STATE_OPEN);

  Put(m_player.m_unitPD->m_bag2, 4, BOSS_LIST_ITEM_ID);
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 99, 0, 1), 1);
  EXPECT_EQ(g_iBossListItemSlot, 4);
  Put(m_player.m_unitPD->m_mainBag, 9, BOSS_LIST_ITEM_ID);
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 99, 0, 1), 1);
  EXPECT_EQ(g_iBossListItemSlot, 9);

  // Without a player there are no bags.
  g_bcMyUnit.Reset();
  g_iBossListItemSlot = -1;
  EXPECT_EQ(UseBossListItem(BOSS_LIST_ITEM_ID, 0, 99, 0, 1), 0);
  EXPECT_EQ(g_iBossListItemSlot, -1);
}

}  // namespace
