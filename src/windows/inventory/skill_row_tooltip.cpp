#include "windows/inventory/skill_row_tooltip.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/skill_def_fields.h"
#include "uimgr/hud/short_tooltips.h"

namespace {
constexpr int kTextSortLabel = 22;
constexpr int kEntryLevel = 4, kEntryGrade = 5;
}  // namespace

void GetSkillRowFields(int skillId, SkillRowFields* out) {
  *out = SkillRowFields{};
  GetSkillDefManaFields(skillId, &out->mana);
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(skillId));
  if (def == nullptr) return;
  // The definition's first stat says whether the skill has levels, as the
  // skill-upgrade question reads it.
  out->bGrows = def->GetItemAttrB() != 0 ? 1 : 0;
  // A skill the player uses is one the play control lets act only once
  // learned (the learned-skill flag); the list sorts by the level it needs,
  // which the tooltip shows beside the level text.
  out->bActive = SkillDefMustBeLearned(def) ? 1 : 0;
  out->iSortValue = SkillDefRequiredLevel(def);
}

int GetSkillRowMp(const SkillRowFields& fields, const uint8_t* entry) {
  const SkillManaFields& mana = fields.mana;
  if (!fields.bGrows) return mana.iBase;
  if (entry == nullptr) return mana.iBase + mana.iPerLevelStep;
  const int level = entry[kEntryLevel], grade = entry[kEntryGrade];
  int step = mana.iPerLevelStep;
  if (grade >= 2 && grade <= 5)
    step = mana.aiGradeSteps[0];
  else if (grade >= 6)
    step = mana.aiGradeSteps[2];
  return mana.iBase + level * step;
}

void ShowSkillRowTooltip(int x, int y, int skillId) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(skillId));
  if (def == nullptr) return;
  SkillRowFields fields;
  GetSkillRowFields(skillId, &fields);
  const char* name = def->GetName() ? def->GetName() : "";
  char text[512];
  const char* help = nullptr;
  if (fields.bActive) {
    const BCHelpTextEntry* description = g_bcItemSkillDesc.FindEntry(skillId);
    help = description ? description->pszText : nullptr;
    BCVoUnit* me = g_bcMyUnit.GetUnit();
    const uint8_t* entry = me ? me->GetSkillEntry(skillId) : nullptr;
    std::snprintf(text, sizeof text, "%s - MP:%d", name, GetSkillRowMp(fields, entry));
  } else if (skillId >= 47400 && skillId <= 47409) {
    const char* label = g_bcTextList.GetText(kTextSortLabel);
    std::snprintf(text, sizeof text, "%s, %s:%d ", name, label ? label : "", int(fields.iSortValue));
  } else {
    std::snprintf(text, sizeof text, "%s", name);
  }
  ShowSkillTooltip(x, y, text, fields.mana.iPerLevelStep, fields.iSortValue, help);
}
