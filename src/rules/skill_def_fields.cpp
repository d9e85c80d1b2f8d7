/*
 * Turns a general definition into an item definition and reads one field of it. Each reader goes
 * through AsSkillDef first, so the null test sits in one place, and the ammunition match is built
 * on the bullet kind reader.
 */
#include "rules/skill_def_fields.h"

#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"

BCEquipmentDef* AsSkillDef(BCVoObjectDef* def) { return def ? def->AsEquipmentDef() : nullptr; }

BCEquipmentDef* SkillDefOf(int id) {
  // Integer division lets 40000 to 49999 through, so a negative id never reaches the unsigned
  // cast.
  if (id / 10000 != 4) return nullptr;
  return AsSkillDef(g_bcVoDefMgr.GetDef(uint32_t(id)));
}

BCVoObjectDef* SkillDefAmmoRef(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e ? e->IsAmmunition() : nullptr;
}

int SkillDefBulletKind(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e ? e->m_byMatchCode : 0;
}

bool SkillDefIsGroundTargeted(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e && (e->m_byUseFlags & SKILL_FLAG_GROUND) != 0;
}

bool SkillDefMayTargetOwnCarrier(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e && (e->m_byUseFlags & SKILL_FLAG_OWN_CARRIER) != 0;
}

int SkillDefRequiredLevel(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e ? e->GetRequiredLevel() : 0;
}

bool SkillDefMustBeLearned(BCVoObjectDef* def) {
  BCEquipmentDef* e = AsSkillDef(def);
  return e && e->m_bLearnedSkill != 0;
}

bool SkillDefMatchesAmmo(BCVoObjectDef* skill, BCVoObjectDef* ammo) {
  const int kind = SkillDefBulletKind(skill);
  // Without ammunition only kind 255 matches. A null skill reads as kind 0 and so matches
  // ammunition of kind 0.
  return kind == SKILL_BULLET_KIND_ANY || (ammo && kind == SkillDefBulletKind(ammo));
}
