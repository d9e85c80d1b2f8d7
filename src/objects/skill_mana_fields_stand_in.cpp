// No record holds the fields: a permissive answer (see the header).
#include "objects/skill_mana_fields_stand_in.h"

#include "core/util/placeholder_hooks.h"

int GetSkillDefManaFields(int defId, SkillManaFields*) {
  NotePlaceholderCall("GetSkillDefManaFields", defId);
  return 0;
}
