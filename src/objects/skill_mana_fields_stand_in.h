// The MP cost fields of a skill's definition: the base, the per-level step
// and the grade-step table.
//
// No definition record names these fields, so none answers and every skill
// costs 0 MP on the client's side: the server still checks the cost.
#pragma once

#include <cstdint>

struct SkillManaFields {
  int32_t iBase = 0;
  int32_t iPerLevelStep = 0;
  int32_t aiGradeSteps[3] = {};
};

// 1 with the fields of the definition of that id; 0 when there is none.
int GetSkillDefManaFields(int defId, SkillManaFields* out);
