// The skill tooltip of the quick-slot bar and the skill window reads the
// skill's MP fields from its definition: its MP line shows the per-level
// step, and a skill of no definition shows nothing.
#include "windows/inventory/skill_row_tooltip.h"

#include <gtest/gtest.h>

#include "core/text/text_list.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "support/numbered_texts.h"
#include "ui/tooltip_box.h"

namespace {
constexpr int kSkill = 42205;
const int kTexts[] = {22, 369};

class SkillRowTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertNumberedTexts(kTexts);
    g_tooltipBox.Clear();
    m_def = new BCEquipmentDef(nullptr, kSkill);
    m_def->m_bValid = 1;
    m_def->m_pszName = "Fire Bolt";
    m_def->m_iValue182 = 12;
    m_def->m_iValue194 = 4;
    m_def->m_aiValues30[0] = 6;
    m_def->m_aiValues30[2] = 9;
    m_def->m_aiStats[0] = 1;  // the skill takes points
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_def, kSkill), 1);
  }
  void TearDown() override {
    g_bcVoDefMgr.RemoveDef(m_def);
    g_tooltipBox.Clear();
  }
  BCEquipmentDef* m_def = nullptr;
};

TEST_F(SkillRowTooltipTest, TheMpFieldsComeFromTheSkillsDefinition) {
  SkillRowFields f;
  GetSkillRowFields(kSkill, &f);
  EXPECT_EQ(f.bGrows, 1);
  EXPECT_EQ(f.mana.iBase, 12);
  EXPECT_EQ(f.mana.iPerLevelStep, 4);
  EXPECT_EQ(f.mana.aiGradeSteps[0], 6);
  EXPECT_EQ(f.mana.aiGradeSteps[2], 9);
  EXPECT_EQ(GetSkillRowMp(f, nullptr), 16) << "without the player's entry: base plus one level";
}

TEST_F(SkillRowTooltipTest, TheTooltipsMpLineShowsThePerLevelStep) {
  ShowSkillRowTooltip(300, 300, kSkill);
  ASSERT_EQ(g_tooltipBox.m_bVisible, 1);
  EXPECT_STREQ(g_tooltipBox.m_aszText[0][0], "Fire Bolt");
  EXPECT_STREQ(g_tooltipBox.m_aszText[1][0], "text 369: 4");
  // A skill that costs no MP per level has no MP line.
  g_tooltipBox.Clear();
  m_def->m_iValue194 = 0;
  ShowSkillRowTooltip(300, 300, kSkill);
  EXPECT_STREQ(g_tooltipBox.m_aszText[1][0], "");
  // No definition: no tooltip.
  g_tooltipBox.Clear();
  ShowSkillRowTooltip(300, 300, kSkill + 1);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}
}  // namespace
