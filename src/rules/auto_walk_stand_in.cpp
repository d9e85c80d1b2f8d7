// PLACEHOLDER: see auto_walk_stand_in.h.
#include "rules/auto_walk_stand_in.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"

int AutoWalkToPos(float x, float z) {
  // The conversion drops the fraction, so 12.9 is reported as 12 and -12.9 as -12.
  NotePlaceholderCall("AutoWalkToPos", int(x));
  NotePlaceholderCall("AutoWalkToPos z", int(z));
  return 0;
}

int AutoWalkToUnit(float x, float z, BCVoUnit* unit) {
  NotePlaceholderCall("AutoWalkToUnit", int(x));
  NotePlaceholderCall("AutoWalkToUnit z", int(z));
  // A null unit is reported as 0, not dereferenced.
  NotePlaceholderCall("AutoWalkToUnit unit", unit ? unit->m_iServerId : 0);
  return 0;
}
