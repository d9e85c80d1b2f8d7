/*
 * Follows the skill's ammunition reference; the dynamic_cast turns a null reference or a
 * definition of another type into null, answered with -1.
 */
#include "rules/skill_target_kind.h"

#include "objects/bullet_def.h"
#include "rules/skill_def_fields.h"

int SkillProjectileTargetKind(BCVoObjectDef* skill) {
  BCBulletDef* bullet = dynamic_cast<BCBulletDef*>(SkillDefAmmoRef(skill));
  return bullet ? bullet->m_iValue54 : SKILL_TARGET_KIND_NONE;
}
