// PLACEHOLDER: see right_click_skill_stand_in.h.
#include "uimgr/right_click_skill_stand_in.h"

#include "core/util/placeholder_hooks.h"

namespace {
int s_iSkill = 0;
int s_iSet = 0;
}  // namespace

int GetRightClickSkill() { return s_iSkill; }
void SetRightClickSkill(int skillId) { s_iSkill = skillId; }
int GetRightClickSkillSet() { return s_iSet; }
void PrevRightClickSkillSet() {
  // Adding one less than the set count steps back without a negative operand, since % keeps its
  // left side's sign: set 0 gives (0 + 3) % 4 = 3, where 0 - 1 would give -1.
  s_iSet = (s_iSet + RIGHT_CLICK_SKILL_SETS - 1) % RIGHT_CLICK_SKILL_SETS;
  NotePlaceholderCall("PrevRightClickSkillSet", s_iSet);
}
void NextRightClickSkillSet() {
  s_iSet = (s_iSet + 1) % RIGHT_CLICK_SKILL_SETS;
  NotePlaceholderCall("NextRightClickSkillSet", s_iSet);
}
