// What the right-click skill casts read of a skill's definition and of an
// ammunition definition, by meaning, in one place. Skills and ammunition
// are item definitions (ids 4xxxx); the item record names these fields:
//
//   ammunition reference    the projectile definition the item fires
//                           (record offset 0, IsAmmunition); a skill
//                           without one uses no ammunition
//   bullet kind             the match code (401); 255 matches every kind
//   ground-targeted         use flags (188) bit 0
//   may target own carrier  use flags (188) bit 1 (oneself, or the carrier
//                           the player rides)
//   required level          the required level (346)
//   must be learned         the learned-skill flag (400)
//
// Null, or a definition that is no item definition, answers 0 / null.
#pragma once

#include <cstdint>

class BCEquipmentDef;
class BCVoObjectDef;

inline constexpr int SKILL_BULLET_KIND_ANY = 255;
inline constexpr uint8_t SKILL_FLAG_GROUND = 0x1;
inline constexpr uint8_t SKILL_FLAG_OWN_CARRIER = 0x2;

// The item definition of a skill or ammunition id (loaded on first use);
// null for ids outside the item range or without a record.
BCEquipmentDef* SkillDefOf(int id);
BCEquipmentDef* AsSkillDef(BCVoObjectDef* def);

BCVoObjectDef* SkillDefAmmoRef(BCVoObjectDef* def);
int SkillDefBulletKind(BCVoObjectDef* def);
bool SkillDefIsGroundTargeted(BCVoObjectDef* def);
bool SkillDefMayTargetOwnCarrier(BCVoObjectDef* def);
int SkillDefRequiredLevel(BCVoObjectDef* def);
bool SkillDefMustBeLearned(BCVoObjectDef* def);
// The skill's bullet kind matches the ammunition's (or is 255).
bool SkillDefMatchesAmmo(BCVoObjectDef* skill, BCVoObjectDef* ammo);
