// The zone groups and unit-id groups that the attack and PK rules, the fee
// tables, the item rules and the map scenery test. Zones are zone indexes
// (the current zone is passed in); units are unit definition ids. Pure
// functions: no lock, no allocation, constant time.
#pragma once

// Zone groups.
bool IsMagicDungeon1Zone(int zone);
bool IsMagicDungeon2Zone(int zone);
bool IsMagicDungeon3Zone(int zone);
bool IsMagicDungeon4Zone(int zone);
bool IsSnowMap1Zone(int zone);
bool IsSnowMap2Zone(int zone);
bool IsSandMap1Zone(int zone);
bool IsSandMap2Zone(int zone);
bool IsChaosValleyZone(int zone);
bool IsBattleZone(int zone);
bool IsFreePkZone(int zone);
// Zone 35, every zone index up to 5, zone 9, the second to fourth magic
// dungeons, the snow, sand and chaos-valley zones, and zones 24 and 25
// while the zone's level index is at most 6.
bool IsPkForbiddenZone(int zone, int levelIndex);

// Unit-id groups.
bool IsUnattackableSpecialUnit(int unitId);  // needs force attack or a free-PK zone
bool IsGuildOwnedUnit(int unitId);           // only its guild's members may use it
bool IsMecaMountType1(int unitId);
bool IsMecaMountType2(int unitId);
bool IsSpecialUnitGroup19022(int unitId);  // targets of the special tool only
bool IsOwnedToolTarget(int unitId);        // the tool works on them for their owner only
