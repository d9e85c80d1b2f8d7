// What the attack code reads of item, projectile and unit definitions, by
// meaning, in one place, and the attack handlers' installer.
//
// The item definition record names most of its attack fields by offset;
// the attack gives them their meaning here:
//
//   volley count            the fire-point count (offset 303)
//   attach selectors        the fire-point search flag (302, bind the
//                           equipment) and the fire-point frame selector
//                           (209, the riding frame names)
//   flag byte               the use flags (188): 0x2, 0x4, 0x8
//   single-shot byte        byte 189
//   skill flag              the learned-skill flag (400)
//   swing sound and frame   sound id 1 and the first byte after it
//   launch sound            sound id 2
//   swing effects 0, 1      linked definitions 20 and 21
//   launch, trail, muzzle   linked definitions 23, 24 and 25
//   MP cost                 value 182 (base), 194 (per skill level) and
//                           202 (the per-level part applies)
//   ranged flag             byte 186
//   animal-weapon byte      byte 187
//   bullet-model flag       value 21
//   leveled-skill flag      value 198
//   16-bit bullet value     the low half of value 22
//
// A projectile definition gives its attack value (value 2), its attack
// percentage (value 1), its reach (value 36), its kind (the flight kind;
// 3 and 4 are ranged) and its body-point flag (the one of hit 0). A unit
// definition gives its no-chase flag (flag 2) and its companion attack
// byte (value 4). Sound ids of 0 or below are none.
#pragma once

#include <cstdint>

class BCBullet;
class BCBulletDef;
class BCEquipmentDef;
class BCVoObject;
class BCVoObjectDef;
class BCVoUnit;
class BCVoUnitDef;

// Plugs the attack handlers into the command table (start-up): the starts
// of 9003, 9004, 9005, 9011, 9012 and the handlers of 9002, 9003, 9005,
// 9006, 9007, 9008, 9009, 9012. 1 when every row took its routine.
int InstallUnitAttackCmds();

// The skill items of the meca drivers' race (49295, 49733).
bool IsRace10000SkillItem(int id);

// Item definitions (null or not an item definition: 0 / null).
BCEquipmentDef* AttackItemDef(BCVoObjectDef* def);
int AttackDefVolleyCount(BCVoObjectDef* def);  // 1 without a definition
int AttackDefSelectorEquip(BCVoObjectDef* def);
int AttackDefSelectorRiding(BCVoObjectDef* def);
int AttackDefFlags(BCVoObjectDef* def);
int AttackDefSingleShot(BCVoObjectDef* def);
int AttackDefSkillFlag(BCVoObjectDef* def);
// The swing sound for a body type (-1 none) and the frame it plays at.
int AttackDefSwingSound(BCVoObjectDef* def, int bodyType, int* outFrame);
int AttackDefLaunchSound(BCVoObjectDef* def);  // -1 none
BCVoObjectDef* AttackDefSwingEffect(BCVoObjectDef* def, int k);
BCVoObjectDef* AttackDefLaunchEffect(BCVoObjectDef* def);
BCVoObjectDef* AttackDefTrailEffect(BCVoObjectDef* def);
BCVoObjectDef* AttackDefMuzzleEffect(BCVoObjectDef* def);
int AttackDefMPCostBase(BCVoObjectDef* def);
int AttackDefMPCostPerLevel(BCVoObjectDef* def);
int AttackDefMPCostLeveled(BCVoObjectDef* def);
int AttackDefRanged(BCVoObjectDef* def);
int AttackDefAnimalWeapon(BCVoObjectDef* def);
int AttackDefBulletModel(BCVoObjectDef* def);
int AttackDefLeveledSkill(BCVoObjectDef* def);
int16_t AttackDefBulletValue(BCVoObjectDef* def);

// Projectile definitions (null or not one: 0).
BCBulletDef* AsBulletDef(BCVoObjectDef* def);
int BulletDefAttack(BCVoObjectDef* def);
int BulletDefAttackPercent(BCVoObjectDef* def);
int BulletDefKind(BCVoObjectDef* def);
int BulletDefBodyPoint(BCVoObjectDef* def);
// attack x percent / 100 (the product first, 64-bit).
int64_t BulletDefAttackShare(BCVoObjectDef* def);

// Unit definitions.
int UnitDefNoChase(const BCVoUnitDef* def);
int UnitDefCompanionAttackByte(const BCVoUnitDef* def);

// The item queries of the attack, through the object base.
int ItemAttackPower(BCVoObject* item);                    // the definition's stat 1
int ItemGradeAttackBonus(BCVoObject* item);               // GetGradeBonus
int ItemEnhancementBonus(BCVoObject* item);               // GetGradeBonusB
int ItemEnhancementPercent(BCVoObject* item, int level);  // GetGradeBonusC
int ItemHasDurabilityLeft(BCVoObject* item);              // wear below the maximum, or none
int ItemRangedValue(BCVoObject* item);                    // the definition's value 371
int ItemRangedValue2(BCVoObject* item);                   // the definition's value 375

// A projectile of the definition from the pool, initialised, listed and
// given the shooter's values (its tag, the command byte, the volley index);
// null when the pool has none.
BCBullet* NewUnitBullet(BCBulletDef* def, BCVoUnit* shooter, uint8_t cmdByte, int volleyIndex);
// The effects of a volley's projectile i from launch point L (launch,
// trail, muzzle) with the attacker's points 1 to 8 (index 0 to 7).
void StartVolleyEffects(BCVoUnit* unit, BCVoObjectDef* source, int i, const struct Vec3* points);
