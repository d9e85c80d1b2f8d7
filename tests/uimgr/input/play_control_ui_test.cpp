// The UI operations the play control and the keys call: a gate offering a
// choice opens the NPC dialog's talk page with the gate and its zone's
// labels, the teleport skill's key opens the portal dialog's teleport list
// with the skill as its value, and a held stack opens the drop-count box.
#include "uimgr/input/play_control_ui.h"

#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
class PlayControlUITest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    for (int i = 0; i < BCUI::NPC_DIALOG_COUNT; ++i) g_bcUI.m_apNpcDialogs[i] = &m_dialogs[i];
    g_bcMyUnit.Set(&m_me);
    ClearDuelNames();  // a running match keeps the teleport list shut
  }
  void TearDown() override {
    g_bcMyUnit.ClearUnit();
    for (BCNpcDialog& d : m_dialogs) d.ReleaseControls();
    for (BCNpcDialog*& dialog : g_bcUI.m_apNpcDialogs) dialog = nullptr;
    for (const char*& label : g_aChoiceLabels[kZone]) label = nullptr;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  static constexpr int kZone = 15;
  UiFontSet m_fonts;
  BCNpcDialog m_dialogs[BCUI::NPC_DIALOG_COUNT];
  BCVoUnit m_me;
};

TEST_F(PlayControlUITest, AGateOpensTheTalkPageWithItsZonesChoices) {
  g_aChoiceLabels[kZone][0] = "North road";
  g_aChoiceLabels[kZone][1] = "South road";
  UIOpenGateDestinations(9, kZone);
  const BCNpcDialog& npc = m_dialogs[0];
  EXPECT_EQ(npc.m_bVisible, 1);
  EXPECT_EQ(npc.m_iMode, 2);
  EXPECT_EQ(npc.m_iScriptId, 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(npc.m_apRows[i], nullptr);
    EXPECT_EQ(npc.m_apRows[i]->m_iLArg1, 9) << "the gate";
    EXPECT_EQ(npc.m_apRows[i]->m_iLArg2, i) << "the choice";
  }
  EXPECT_EQ(npc.m_apRows[2], nullptr);
  EXPECT_EQ(m_dialogs[1].m_bVisible, 0);
}

TEST_F(PlayControlUITest, TheTeleportSkillsKeyOpensTheTeleportListWithTheSkill) {
  UIOpenTeleportBox();
  const BCNpcDialog& portal = m_dialogs[1];
  EXPECT_EQ(portal.m_bVisible, 1);
  EXPECT_EQ(portal.m_iMode, 4);
  ASSERT_NE(portal.m_apRows[0], nullptr);
  EXPECT_EQ(portal.m_apRows[0]->m_iLArg2, TELEPORT_SKILL_ID);
  EXPECT_EQ(m_dialogs[0].m_bVisible, 0);
}

TEST_F(PlayControlUITest, AHeldStackOpensTheDropCountBox) {
  ASSERT_EQ(g_bcUI.IsInputBox0Open(), 0);
  UIOpenDropCountBox();
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 1);
  g_bcUI.CloseInputBox0();
}
}  // namespace
