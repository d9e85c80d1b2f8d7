// The target kind of a skill's projectile definition: kinds 28, 29 and 30
// make the skill self-cast, and kind 3 with a projectile of the 60396
// group refuses outside a party.
//
// The projectile record names no target kind, so none answers: no skill is
// self-cast by its kind and the party rule never refuses (the listed
// self-cast skills still are; the server checks the rest). Reports its call
// (core/util/placeholder_hooks.h, value: the skill id).
#pragma once

class BCVoObjectDef;

inline constexpr int SKILL_TARGET_KIND_NONE = -1;

// The projectile's target kind, or SKILL_TARGET_KIND_NONE.
int SkillProjectileTargetKind(BCVoObjectDef* skill);
