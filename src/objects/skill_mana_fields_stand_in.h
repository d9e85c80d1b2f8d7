// The grade-step table of a skill's definition: the MP step per level of
// grades 2 to 5 (element 0) and of grades 6 and above (element 2).
//
// PLACEHOLDER until the definitions name the table: no definition answers,
// so a skill of grade 2 or more costs only its MP base on the client's
// side (the server still checks the cost).
#pragma once

#include <cstdint>

// 1 with the element of the definition of that id; 0 when it is unknown.
int GetSkillDefGradeManaStep(int defId, int index, int32_t* out);
