// The target kind of a skill's projectile definition: kinds 28, 29 and 30
// make the skill self-cast, and kind 3 with a projectile of the 60396
// group refuses outside a party.
//
// The projectile record keeps the kind in its value 54 (the record leaves
// that value to the play control: nothing else reads it).
#pragma once

class BCVoObjectDef;

inline constexpr int SKILL_TARGET_KIND_NONE = -1;

// The kind of the projectile the skill's definition fires, or
// SKILL_TARGET_KIND_NONE for a skill without one.
int SkillProjectileTargetKind(BCVoObjectDef* skill);
