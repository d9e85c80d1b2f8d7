// The right-click skill casts: the meca drivers' carrier skills, every
// other right-click skill on a unit or the ground, and a race skill item
// cast through a summoned creature. Each answers true when a request left
// (or, for a ridden mount whose rider may not be attacked, when the click
// was taken without one); a refusal sends nothing and shows at most one
// system line.
#pragma once

class BCVoUnit;

bool UseRace10000Skill(BCVoUnit* me, BCVoUnit* target, int skillId);
bool UseRightClickSkill(int skillId, BCVoUnit* me, BCVoUnit* target);
bool UseCreatureSkill(int skillId, BCVoUnit* me, BCVoUnit* creature, BCVoUnit* target);
// The race-10000 skill items (49295, 49733) and the siege item 49657.
bool IsRace10000SkillItemOrSiegeItem(int skillId);
// The listed race-10000 skills.
bool IsRace10000Skill(int skillId);
// Skills any player may receive, skills cast on oneself, and the two the
// right button never casts.
bool IsSupportSkillAnyPlayer(int skillId);
bool IsSelfCastSkill(int skillId);
bool IsNeverRightClickSkill(int skillId);
