/*
 * Answers membership questions about zone indexes and unit ids from fixed numbers, keeping no
 * state. The PK rule is put together from the smaller zone groups, and the 19022 unit group takes
 * in the owned tool targets, so a change to one of those groups also changes the larger test.
 */
#include "rules/tables/attack_id_groups.h"

namespace {
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

bool IsMagicDungeon1Zone(int zone) { return zone == 5 || zone == 9; }
bool IsMagicDungeon2Zone(int zone) { return zone == 6 || zone == 10; }
bool IsMagicDungeon3Zone(int zone) { return zone == 7 || zone == 11; }
bool IsMagicDungeon4Zone(int zone) { return zone == 8 || zone == 12; }
bool IsSnowMap1Zone(int zone) { return zone == 13 || zone == 19; }
bool IsSnowMap2Zone(int zone) { return zone == 14 || zone == 20; }
bool IsSandMap1Zone(int zone) { return zone == 15 || zone == 21; }
bool IsSandMap2Zone(int zone) { return zone == 16 || zone == 22; }
bool IsChaosValleyZone(int zone) { return zone == 17 || zone == 23; }
bool IsBattleZone(int zone) { return zone == 26 || zone == 28 || zone == 30 || zone == 31; }
// Both zones are battle zones too; battle zones 28 and 31 are not in this group.
bool IsFreePkZone(int zone) { return zone == 26 || zone == 30; }

bool IsPkForbiddenZone(int zone, int levelIndex) {
  // The comparison also takes in zone 0 and negative indexes. Zones 5 and 9 together cover the
  // first magic dungeon.
  if (zone == 35 || zone <= 5 || zone == 9) return true;
  if (IsMagicDungeon2Zone(zone) || IsMagicDungeon3Zone(zone) || IsMagicDungeon4Zone(zone)) return true;
  if (IsSnowMap1Zone(zone) || IsSnowMap2Zone(zone) || IsSandMap1Zone(zone) || IsSandMap2Zone(zone)) return true;
  if (IsChaosValleyZone(zone)) return true;
  // Zone 24 is forbidden at level index 6 and no longer at 7.
  return (zone == 24 || zone == 25) && levelIndex <= 6;
}

bool IsUnattackableSpecialUnit(int unitId) { return unitId == 18401 || unitId == 18410 || unitId == 18436; }
bool IsGuildOwnedUnit(int unitId) { return unitId == 16228 || unitId == 18422 || unitId == 19007; }
bool IsMecaMountType1(int unitId) { return Between(unitId, 10001, 10005); }
bool IsMecaMountType2(int unitId) { return Between(unitId, 10006, 10009); }
bool IsSpecialUnitGroup19022(int unitId) { return Between(unitId, 19022, 19024) || IsOwnedToolTarget(unitId); }
bool IsOwnedToolTarget(int unitId) { return Between(unitId, 19086, 19088); }
