// PLACEHOLDER: see right_click_skill_casts.h.
#include "rules/right_click_skill_casts.h"

#include "core/util/placeholder_hooks.h"

bool IsRace10000SkillItemOrSiegeItem(int skillId) { return skillId == 49295 || skillId == 49733 || skillId == 49657; }

bool IsRace10000Skill(int s) {
  return s == 42602 || s == 42603 || (s >= 42609 && s <= 42611) || (s >= 42613 && s <= 42615) || s == 42618 ||
         s == 42619 || s == 42622 || (s >= 42626 && s <= 42633);
}

bool UseRace10000Skill(BCVoUnit*, BCVoUnit*, int skillId) {
  NotePlaceholderCall("UseRace10000Skill", skillId);
  return false;
}
bool UseRightClickSkill(int skillId, BCVoUnit*, BCVoUnit*) {
  NotePlaceholderCall("UseRightClickSkill", skillId);
  return false;
}
