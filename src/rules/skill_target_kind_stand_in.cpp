// No record names the kind: a permissive answer (see the header).
#include "rules/skill_target_kind_stand_in.h"

#include "core/util/placeholder_hooks.h"
#include "objects/vo_object_def.h"

int SkillProjectileTargetKind(BCVoObjectDef* skill) {
  NotePlaceholderCall("SkillProjectileTargetKind", skill ? skill->m_iDefId : 0);
  return SKILL_TARGET_KIND_NONE;
}
