// The right-click skill casts: the race-10000 carrier skills and every
// other right-click skill on a unit or the ground.
//
// PLACEHOLDER until the skill definitions' ammunition, bullet kind, flag
// bits and required level are mapped: both report their call
// (core/util/placeholder_hooks.h, value: the skill id) and refuse.
#pragma once

class BCVoUnit;

bool UseRace10000Skill(BCVoUnit* me, BCVoUnit* target, int skillId);
bool UseRightClickSkill(int skillId, BCVoUnit* me, BCVoUnit* target);
// The race-10000 skill items (49295, 49733) and the siege item 49657.
bool IsRace10000SkillItemOrSiegeItem(int skillId);
// The listed race-10000 skills.
bool IsRace10000Skill(int skillId);
