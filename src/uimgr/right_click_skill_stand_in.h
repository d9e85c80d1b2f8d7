// The hot-slot bar's right-click skill: the skill the right button casts
// and the four skill sets Ctrl+X and Ctrl+Z step through.
//
// PLACEHOLDER until the hot-slot bar's skill sets land: the sets hold no
// skills, so the skill is 0 unless a test sets one; the set index steps
// and wraps and the steps report their calls
// (core/util/placeholder_hooks.h, value: the new set).
#pragma once

inline constexpr int RIGHT_CLICK_SKILL_SETS = 4;

int GetRightClickSkill();
void SetRightClickSkill(int skillId);
int GetRightClickSkillSet();
// "PrevRightClickSkillSet" / "NextRightClickSkillSet".
void PrevRightClickSkillSet();
void NextRightClickSkillSet();
