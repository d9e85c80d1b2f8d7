// What the skill tooltip and the skill window's order read of a skill's
// item record beside its MP: the learned-skill flag makes it a skill the
// player uses (its line names its MP), the required level is the sort
// value that the items 47400 to 47409 show beside text 22. The records are
// written by the fixture writer and loaded by the definition database.
#include <gtest/gtest.h>

#include "core/text/text_list.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/numbered_texts.h"
#include "ui/tooltip_box.h"
#include "windows/inventory/skill_row_tooltip.h"

namespace {

constexpr int kUsed = 42205, kKnown = 42206, kCharm = 47403;
const int kTexts[] = {22, 369};

class SkillRowFieldsTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    InsertNumberedTexts(kTexts);
    g_tooltipBox.Clear();
    Add(kUsed, "Fire Bolt", 1, 40);
    Add(kKnown, "Iron Skin", 0, 15);
    Add(kCharm, "Charm", 0, 12);
    ASSERT_EQ(WriteAndOpen(), 1);
  }
  void TearDown() override {
    g_tooltipBox.Clear();
    DefFilesTest::TearDown();
  }
  void Add(int id, const char* name, int learned, int level) {
    EquipmentRecordSpec s;
    s.learnedSkill = uint8_t(learned);
    s.requiredLevel = level;
    s.cellWidth = s.cellHeight = 1;
    s.names[0] = name;
    File(DEF_FILE_EQUIPMENT).Add(uint32_t(id), EquipmentRecordBytes(s));
  }
  static const char* Line(int line) { return g_tooltipBox.m_aszText[line][0]; }
};

}  // namespace

TEST_F(SkillRowFieldsTest, TheLearnedSkillFlagAndTheRequiredLevelComeFromTheRecord) {
  struct Case {
    int id, active, sort;
  } cases[] = {{kUsed, 1, 40}, {kKnown, 0, 15}, {kCharm, 0, 12}};
  for (const Case& c : cases) {
    ASSERT_NE(g_bcVoDefMgr.GetDef(uint32_t(c.id)), nullptr) << c.id;
    SkillRowFields f;
    GetSkillRowFields(c.id, &f);
    EXPECT_EQ(f.bActive, c.active) << c.id;
    EXPECT_EQ(f.iSortValue, c.sort) << c.id;
  }
  SkillRowFields none;
  GetSkillRowFields(42999, &none);
  EXPECT_EQ(none.bActive, 0);
  EXPECT_EQ(none.iSortValue, 0);
}

TEST_F(SkillRowFieldsTest, TheTooltipNamesTheMpOfAUsedSkillAndTheLevelOfTheOthers) {
  for (int id : {kUsed, kKnown, kCharm}) ASSERT_NE(g_bcVoDefMgr.GetDef(uint32_t(id)), nullptr);
  ShowSkillRowTooltip(300, 300, kUsed);
  EXPECT_STREQ(Line(0), "Fire Bolt - MP:0");
  EXPECT_STREQ(Line(2), "text 22: 40");
  g_tooltipBox.Clear();
  ShowSkillRowTooltip(300, 300, kKnown);
  EXPECT_STREQ(Line(0), "Iron Skin");
  EXPECT_STREQ(Line(2), "text 22: 15");
  g_tooltipBox.Clear();
  ShowSkillRowTooltip(300, 300, kCharm);
  EXPECT_STREQ(Line(0), "Charm, text 22:12 ");
}
