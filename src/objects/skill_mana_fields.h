// The MP cost fields of a skill's definition: the base, the per-level step
// and the grade-step table. Skills are item definitions (ids 4xxxx); the
// item record keeps the three where the unit's own attack cost reads them:
//
//   base              value 182
//   per-level step    value 194 (the step of grades 0 and 1)
//   grade-step table  values 30 to 38 (element 0 for grades 2 to 5,
//                     element 2 from grade 6)
#pragma once

#include <cstdint>

struct SkillManaFields {
  int32_t iBase = 0;
  int32_t iPerLevelStep = 0;
  int32_t aiGradeSteps[3] = {};
};

// 1 with the fields of the definition of that id (loaded on first use); 0,
// and every field 0, for an id outside the item range or without a record.
int GetSkillDefManaFields(int defId, SkillManaFields* out);
