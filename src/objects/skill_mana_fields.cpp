/*
 * Copies a skill's MP cost fields out of its item definition, zeroing the output first so that
 * each early return leaves zeros.
 */
#include "objects/skill_mana_fields.h"

#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"

int GetSkillDefManaFields(int defId, SkillManaFields* out) {
  *out = SkillManaFields{};
  // Integer division: 40000 to 49999 give 4 and pass, 50000 gives 5.
  if (defId / 10000 != 4) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  if (item == nullptr) return 0;
  out->iBase = item->m_iValue182;
  out->iPerLevelStep = item->m_iValue194;
  for (int i = 0; i < 3; ++i) out->aiGradeSteps[i] = item->m_aiValues30[i];
  return 1;
}
