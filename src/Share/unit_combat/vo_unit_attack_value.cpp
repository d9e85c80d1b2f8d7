// The attack value the character window shows for the player's unit and,
// on its creature page, for a summoned creature: a display value made from
// the class, statistics, level and worn weapon. The server decides real
// damage.
#include <cmath>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_combat/unit_attack_coefficients.h"
#include "core/util/id_predicates.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "rules/tables/unit_id_family.h"

namespace {

constexpr int kCarrierWeaponSlot = 11;

bool IsCarrierClass(int cls) { return cls == 4 || cls == 11; }

// The weapon bonus pair: grade attack bonus, enhancement bonus and the
// enhancement percentage at a level, of the weapon when it is the item of
// slot 11, else of the selected item.
struct WeaponBonus {
  // The zeros stand when there is no item, so the sums that use the three bonuses need no special
  // case.
  int g = 0, h = 0, m = 0;
};
// The weapon is used for its own bonuses only if it is the very item in slot 11; otherwise the
// selected item supplies them.
WeaponBonus WeaponBonusOf(BCVoUnit* unit, BCEquipment* weapon, int level) {
  BCEquipment* item = weapon && weapon == unit->GetEquipAt(kCarrierWeaponSlot) ? weapon : unit->GetSelectedEquip();
  WeaponBonus b;
  if (item) {
    b.g = ItemGradeAttackBonus(item);
    b.h = ItemEnhancementBonus(item);
    b.m = ItemEnhancementPercent(item, level);
  }
  return b;
}

// The coefficients by class (classes 0 to 5; the others 0.0).
constexpr int kCoefficientRows = 6;
// The first index is the table (A, B, C), the second the class. Class 4 has 0.0 in all three, and
// class 5 has a value in table A alone.
constexpr float kCoefficients[3][kCoefficientRows] = {
    {6.0f, 0.9f, 3.0f, 2.0f, 0.0f, 3.0f},
    {0.3f, 8.0f, 3.0f, 0.3f, 0.0f, 0.0f},
    {2.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},
};

}  // namespace

double UnitAttackCoefficient(int table, int cls) {
  // The unsigned casts let one comparison reject negative values too: -1 becomes the largest
  // unsigned number and gives 0.0.
  if (unsigned(table) >= 3u || unsigned(cls) >= unsigned(kCoefficientRows)) return 0.0;
  return double(kCoefficients[table][cls]);
}

double AttackCoefficientA(int cls) { return UnitAttackCoefficient(0, cls); }
double AttackCoefficientB(int cls) { return UnitAttackCoefficient(1, cls); }
double AttackCoefficientC(int cls) { return UnitAttackCoefficient(2, cls); }

// A non-null master asks for the value of a summoned creature, which then uses its default
// projectile in place of a worn weapon. The level argument enters only the class 5 formula; the
// other branches read levels from units.
int BCVoUnit::GetAttackValue(BCVoUnit* master, int level) {
  BCVoUnit* unit = this;
  while (unit->HasCompanion() && (unit->m_iDefId == 10000 || unit->m_iDefId == 10010)) {
    BCVoUnit* companion = unit->GetCompanionUnit();
    // For these two ids the value is that of the companion. A companion that is the unit itself
    // would loop forever, so it gives 0, as does a missing one.
    if (companion == nullptr || companion == unit) return 0;
    unit = companion;
    master = nullptr;
    level = 1;
  }
  const int cls = unit->GetClass();
  const int lv = uint16_t(unit->GetLevel());
  // The weapon.
  BCEquipment* weapon = nullptr;
  BCVoObjectDef* weaponDef = nullptr;
  if (master) {
    weaponDef = UnitDefDefaultBullet(unit->m_pUnitDef);
    if (weaponDef == nullptr) return 0;
  } else {
    weapon = unit->GetSelectedEquip();
    // A carrier keeps its selected item if that is ranged; otherwise the item of slot 11 takes its
    // place when there is one.
    if (IsCarrierClass(cls) && (weapon == nullptr || AttackDefRanged(weapon->m_pDef) == 0))
      if (BCEquipment* slot11 = unit->GetEquipAt(kCarrierWeaponSlot)) weapon = slot11;
    if (weapon == nullptr || weapon->m_pDef == nullptr) return 0;
    weaponDef = weapon->m_pDef;
  }
  // With a master there is no worn weapon, so this is 0 and just the projectile's share counts.
  const int attack = ItemAttackPower(weapon);
  BCVoObjectDef* bulletDef = ItemDefAmmoRecord(weaponDef);
  const int64_t q = BulletDefAttackShare(bulletDef);
  const bool ranged = AttackDefRanged(weaponDef) != 0;
  const bool hasStats = unit->HasClassStats() != 0;

  // The order of the cases matters, since the first match wins. Class 0 with a first statistic of
  // 40 and a weapon of 25 gets 6.0 x 40 + 25 = 265 from the last case. Class 5 has its own formula
  // further down.
  if (hasStats && cls != 5) {
    double base;
    if (ranged && IsUnitKind13000(unit->m_iDefId))
      base = AttackCoefficientB(cls) * unit->GetStat5();
    else if (IsAnimalDriverKind(unit->m_iDefId) && AttackDefAnimalWeapon(weaponDef) == 2)
      base = AttackCoefficientC(cls) * unit->GetStat2() + attack;
    else if (IsMecaDriverKind(unit->m_iDefId))
      base = AttackCoefficientC(cls) * unit->GetStat2() + AttackCoefficientA(cls) * unit->GetStat1() + attack;
    else
      base = AttackCoefficientA(cls) * unit->GetStat1() + attack;
    // The fraction is cut off here, before the whole-number bonuses are added.
    int64_t v = int64_t(std::trunc(base));
    if (ranged) v += unit->SumWornRangedValues();
    if (BCVoObject* companion = unit->GetCompanion(); companion && companion->m_byState != VO_STATE_GONE)
      if (BCVoUnit* cu = companion->AsUnit()) v += cu->GetDefAttackByte();
    if (lv > 0) v += lv;
    if (ranged && cls == 0)
      if (BCEquipment* selected = unit->GetSelectedEquip()) v += BulletDefAttack(ItemDefAmmoRecord(selected->m_pDef));
    const WeaponBonus wb = WeaponBonusOf(unit, weapon, lv);
    v += unit->m_iAttackBonus;
    v += unit->SumWornGradeExtra() + wb.g;
    v += wb.h;
    if (bulletDef == nullptr) return int(v);
    // With attack 50, m 10, q 20 and g 5, a weapon that is not ranged adds (60 x 25) / 100 + 20 =
    // 35. A ranged one leaves the attack out and adds (10 x 25) / 100 + 20 = 22.
    if (ranged)
      v += (int64_t(wb.m) * (q + wb.g)) / 100 + q;
    else
      v += ((int64_t(attack) + wb.m) * (q + wb.g)) / 100 + q;
    return int(v);
  }
  if (cls == 5) {
    // Level 30 counts as 30 for an evolve stage and as 300 for other creatures.
    int64_t v = (IsSohwansuEvolveStageId(unit->m_iDefId) ? level : 10 * int64_t(level)) + unit->m_iAttackBonus;
    if (master == nullptr) return int(v);
    v += int64_t(std::trunc(AttackCoefficientA(5) * master->GetStat1()));
    if (bulletDef == nullptr) return int(v);
    return int(v + q);
  }
  // Units without class statistics get their attack bonus and, with a projectile, its share raised
  // by the weapon's percentage.
  if (!IsCarrierClass(cls)) {
    int64_t v = unit->m_iAttackBonus;
    if (bulletDef) v += (int64_t(attack) * q) / 100 + q;
    return int(v);
  }
  // Carriers: the rider's statistics while someone rides.
  int64_t base = 0;
  // With nobody riding, the base stays 0 and the enhancement percentage is asked for at level 0.
  int x = 0;
  if (unit->IsRiding())
    if (BCVoUnit* mount = unit->m_hMount.GetUnit()) {
      base = int64_t(std::trunc(AttackCoefficientC(mount->GetClass()) * mount->GetStat2() + attack));
      x = uint16_t(mount->GetLevel());
    }
  const WeaponBonus wb = WeaponBonusOf(unit, weapon, x);
  int64_t v = base + unit->SumWornGradeExtra() + wb.g + unit->m_iAttackBonus + wb.h;
  if (bulletDef) v += ((int64_t(attack) + wb.m) * (q + wb.g)) / 100 + q;
  return int(v);
}

// The level and the selected item's grade bonus count for kind 13000 alone; the ranged values of
// worn items count for every unit.
int BCVoUnit::GetAttackBonusPart() {
  const bool kind13000 = IsUnitKind13000(m_iDefId);
  int v = (kind13000 ? uint16_t(GetLevel()) : 0) + SumWornRangedValues();
  if (kind13000)
    if (BCEquipment* selected = GetSelectedEquip()) v += ItemGradeAttackBonus(selected);
  return v;
}
