/*
 * Reports both notice calls to the placeholder hooks; only the definition change also alters the
 * unit.
 */
#include "Share/unit_notice_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

int ChangeUnitDefinition(BCVoUnit* unit, int defId) {
  NotePlaceholderCall("BCVoUnit::ChangeDefinition", defId);
  BCVoObjectDef* def = unit && defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr;
  BCVoUnitDef* unitDef = def ? def->AsUnitDef() : nullptr;
  if (unitDef == nullptr) return 0;
  // Reached only after the lookup succeeded, so id and definition change together, and the dirty
  // flag marks the model as outdated.
  unit->m_iDefId = defId;
  unit->m_pUnitDef = unitDef;
  unit->m_bModelDirty = 1;
  return 1;
}

void NoticeUnitItemGain(BCVoUnit* /*unit*/, int itemId, int /*value*/) {
  NotePlaceholderCall("BCVoUnit::AddBagItemNotice", itemId);
}
