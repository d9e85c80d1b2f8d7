// PLACEHOLDER: see skill_mana_fields_stand_in.h.
#include "objects/skill_mana_fields_stand_in.h"

#include "core/util/placeholder_hooks.h"

int GetSkillDefGradeManaStep(int defId, int, int32_t*) {
  NotePlaceholderCall("GetSkillDefGradeManaStep", defId);
  return 0;
}
