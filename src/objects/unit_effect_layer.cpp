/*
 * Forwards to the unit's own Draw and ignores a null unit.
 */
#include "objects/unit_effect_layer.h"

#include "Share/unit/vo_unit.h"

void DrawUnitEffectLayer(BCVoUnit* unit) {
  if (unit) unit->Draw();
}
