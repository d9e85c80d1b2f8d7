// What the unit reads of its definition, by meaning. The definition record
// names most of its fields by number (values 1 to 21, sizes, lists, links);
// the units give them their meaning, and this is the one place that does:
//
//   class number            the kind byte (GetUnitKind)
//   level                   level 1
//   body type               the body type (0 to 2)
//   scale                   the model scale (the unit's draw scale is half
//                           of it)
//   footprint width, height values 20 and 21 (whole units)
//   name-tag heights        sizes 2 (standing) and 3 (with a companion),
//                           scaled at load; the tag rule doubles them
//   float / integer speed   the speed and its hundredths
//   default body parts      list B (up to 7 ids and their count)
//   attached effects        the twenty linked definitions
//   default bullet          the one linked definition
//   HP-gap flag             flag 1 (the unit keeps the gap to the reference)
//
// Item definitions give the unit, through the same place, their per-action
// key attributes (the key-override flag and the action bytes), their speed
// bonus, their bullet flag and the bullet they fire; a bullet definition
// gives its reach (value 36).
#pragma once

#include <cstdint>

#include "objects/vo_unit_def.h"

class BCVoObjectDef;

inline constexpr int UNIT_DEF_BODY_PARTS = UNIT_DEF_LIST_B_SIZE;

inline int UnitDefClass(const BCVoUnitDef* def) { return def ? def->m_byKind : 0; }
inline int UnitDefLevel(const BCVoUnitDef* def) { return def ? def->m_iLevel1 : 0; }
inline int UnitDefBodyType(const BCVoUnitDef* def) { return def ? def->m_iBodyType : 0; }
inline float UnitDefScale(const BCVoUnitDef* def) { return def ? def->m_fModelScale : 1.0f; }
inline int UnitDefFootprintWidth(const BCVoUnitDef* def) { return def ? def->m_iValue20 : 0; }
inline int UnitDefFootprintHeight(const BCVoUnitDef* def) { return def ? def->m_iValue21 : 0; }
inline int UnitDefStandingTagHeight(const BCVoUnitDef* def) { return def ? def->m_iSize2 : 0; }
inline int UnitDefCompanionTagHeight(const BCVoUnitDef* def) { return def ? def->m_iSize3 : 0; }
inline float UnitDefFloatSpeed(const BCVoUnitDef* def) { return def ? def->m_fSpeed : 0.0f; }
inline int UnitDefIntSpeed(const BCVoUnitDef* def) { return def ? def->m_iSpeed : 0; }
inline int UnitDefBodyPartCount(const BCVoUnitDef* def) { return def ? def->m_iListBCount : 0; }
inline int UnitDefBodyPart(const BCVoUnitDef* def, int i) {
  return def && unsigned(i) < unsigned(UNIT_DEF_BODY_PARTS) ? def->m_aiListB[i] : 0;
}
inline BCVoObjectDef* UnitDefAttachedEffect(const BCVoUnitDef* def, int i) {
  return def && unsigned(i) < unsigned(UNIT_DEF_LINKS20) ? def->m_apLinks20[i] : nullptr;
}
inline BCVoObjectDef* UnitDefDefaultBullet(const BCVoUnitDef* def) { return def ? def->m_pLink1 : nullptr; }
inline int UnitDefHasHPGapFlag(const BCVoUnitDef* def) { return def ? def->m_byFlag1 : 0; }

// Item definitions (null or not an item definition: 0 / null).
// 1 when the item carries one key attribute per action row.
int ItemDefHasAnimAttrs(BCVoObjectDef* def);
// The attribute byte of an action row (0 outside the rows).
int ItemDefAnimAttr(BCVoObjectDef* def, int row);
// The integer speed bonus (hundredths).
int ItemDefSpeed(BCVoObjectDef* def);
// 1 when the item is ammunition (its bullet flag).
int ItemDefIsBullet(BCVoObjectDef* def);
// The ammunition record: the bullet definition the item fires, or null.
BCVoObjectDef* ItemDefAmmoRecord(BCVoObjectDef* def);
// The reach of an ammunition record in world units (0 for none).
int AmmoRecordReach(BCVoObjectDef* record);
