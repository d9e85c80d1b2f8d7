#include "objects/unit_effect_layer.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"

void DrawUnitEffectLayer(BCVoUnit* unit) {
  if (unit) NotePlaceholderCall("BCVoUnit::Draw", unit->m_iRegIndex);
}
