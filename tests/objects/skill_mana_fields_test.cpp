// A skill's MP fields come from its item record: the base at offset 182,
// the per-level step at 194 and the grade steps from the values at 30;
// ids outside the item range or without a record answer 0 with every
// field cleared.
#include "objects/skill_mana_fields.h"

#include <gtest/gtest.h>

#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"

namespace {
class SkillManaFieldsTest : public DefFilesTest {};

TEST_F(SkillManaFieldsTest, TheFieldsAreTheSkillRecordsValues) {
  EquipmentRecordSpec skill;
  skill.value182 = 12;
  skill.value194 = 3;
  skill.values30[0] = 5;
  skill.values30[1] = 6;
  skill.values30[2] = 7;
  skill.values30[3] = 99;
  // Neighbours that must not be read in their place.
  skill.value198 = 1000;
  skill.value202 = 2000;
  skill.baseStatA = 3000;
  File(DEF_FILE_EQUIPMENT).Add(42210, EquipmentRecordBytes(skill));
  // A unit definition with the same last digits is no skill.
  File(DEF_FILE_UNIT).Add(12210, UnitRecordBytes(UnitRecordSpec{}));
  ASSERT_EQ(WriteAndOpen(), 1);

  SkillManaFields f;
  ASSERT_EQ(GetSkillDefManaFields(42210, &f), 1);
  EXPECT_EQ(f.iBase, 12);
  EXPECT_EQ(f.iPerLevelStep, 3);
  EXPECT_EQ(f.aiGradeSteps[0], 5);
  EXPECT_EQ(f.aiGradeSteps[1], 6);
  EXPECT_EQ(f.aiGradeSteps[2], 7);

  for (int id : {42211, 12210, 0, -42210}) {
    SCOPED_TRACE(id);
    f.iBase = f.iPerLevelStep = f.aiGradeSteps[2] = 77;
    EXPECT_EQ(GetSkillDefManaFields(id, &f), 0);
    EXPECT_EQ(f.iBase, 0);
    EXPECT_EQ(f.iPerLevelStep, 0);
    EXPECT_EQ(f.aiGradeSteps[2], 0);
  }
}

}  // namespace
