// What a unit's world entry reads of its definition beside the values of
// unit_def_values.h: the two default items and the leave effect.
#pragma once

#include "objects/vo_unit_def.h"

class BCVoObjectDef;

inline constexpr int UNIT_DEF_DEFAULT_EQUIPS = 2;

// The definition's three linked definitions hold its two default items and
// its leave effect.
inline int UnitDefDefaultEquip(const BCVoUnitDef* def, int i) {
  return def && unsigned(i) < unsigned(UNIT_DEF_DEFAULT_EQUIPS) ? def->m_aiLinks3[i] : 0;
}
inline BCVoObjectDef* UnitDefLeaveEffect(const BCVoUnitDef* def) { return def ? def->m_apLinks3[2] : nullptr; }
