/*
 * Matches unit names against the two names of the running match, from a copy taken for each
 * comparison.
 */
#include "rules/duel_opponent.h"

#include <strings.h>

#include "Share/unit/vo_unit.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"

bool IsDuelName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  const BSDuelNames names = CopyDuelNames();
  for (const char* side : names.szNames)
    if (side[0] != '\0' && strcasecmp(side, name) == 0) return true;
  return false;
}

bool IsDuelOpponent(BCVoUnit* unit) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The player must be ruled out before the names are compared, here and again for the rider,
  // because his own name can be one of the two.
  if (unit == nullptr || unit == me) return false;
  // A ridden mount stands for its rider (the mount's link).
  if (unit->IsRiding()) {
    BCVoObject* rider = unit->GetMount();
    unit = rider ? rider->AsUnit() : nullptr;
    if (unit == nullptr || unit == me) return false;
  }
  return IsDuelName(unit->GetNickName());
}
