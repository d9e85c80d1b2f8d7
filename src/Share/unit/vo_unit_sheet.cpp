// The values the character sheet reads under its own names, each the unit
// value it stands for.
#include "Share/unit/vo_unit.h"

#include "Share/unit/unit_stat_tables.h"

int BCVoUnit::GetWeaponRating(BCVoUnit* master, int level, int) { return GetAttackValue(master, level); }

int BCVoUnit::GetWeaponBonus() { return GetAttackBonusPart(); }

// The extra attack of the worn items (the companion's included).
int BCVoUnit::SumWornBonusA() { return SumWornGradeExtra(); }

// A summoned creature's items count apart from the other worn items.
int BCVoUnit::SumWornBonusB() { return GetClass() == UNIT_CLASS_SOHWANSU ? SumWornGradeExtraSet() : 0; }

int BCVoUnit::GetWornBaseValue(BCVoUnit* other) { return GetDefence(other); }

int BCVoUnit::GetStat2Rating() { return GetStat2() / 40 + SumOption11Half(); }

const char* BCVoUnit::GetClassTitle() { return GetDefName(); }
