// What a unit's worn items add up to: the grade and level sums the
// character and creature windows show, the unit's own defence and worn HP
// bonus, the full-set grades that switch on set effects, item counts, the
// repair cost and the worn-out warning.
//
// The item queries of these rules are read through the object base:
//   level values 1 to 4    GetItemValue1 .. GetItemValue4
//   part level             GetItemValue5
//   rare option (index)    GetOption
//   second grade bonus     GetGradeBonusB
//   grade tier             GetRequiredLevel (400 and more: set pieces)
//   HP bonus               GetWornValue (body parts)
//   definition base value  the definition's GetItemAttrQ
//   repair price           the definition's GetItemAttrP (the cost of a
//                          whole durability)
//   ranged value, second   the definition's GetItemAttrI, GetItemAttrJ
//                          (unit_attack.h)
#include <climits>
#include <cstring>

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

namespace {
// Defence divisors of the fourth statistic by class.
constexpr int kDefenceDivisor[UNIT_CLASS_COUNT] = {2, 4, 8, 8, 0, 8};

constexpr int kItemClassNoRepairBody = 24;
constexpr int kSetTier = 400;

// The item must not be null. An object that is neither equipment nor a body part has no definition
// here, and BaseValue and RepairPrice then read 0 for it.
BCVoObjectDef* ItemDef(BCVoObject* item) {
  if (BCEquipment* e = item->AsEquipment()) return e->GetDefinition();
  if (BCBodyCompo* b = item->AsBodyCompo()) return b->GetDefinition();
  return nullptr;
}
int BaseValue(BCVoObject* item) {
  BCVoObjectDef* def = ItemDef(item);
  return def ? def->GetItemAttrQ() : 0;
}
int RepairPrice(BCVoObject* item) {
  BCVoObjectDef* def = ItemDef(item);
  return def ? def->GetItemAttrP() : 0;
}
int PartLevel(BCVoObject* item) { return item->GetItemValue5(); }
int GradeTier(BCVoObject* item) { return item->GetRequiredLevel(); }
int BaseAndLevel2(BCVoObject* item) { return BaseValue(item) + item->GetItemValue2(); }

// Which worn items a sum visits.
enum WornFilter { WORN_ALL, WORN_NOT_CREATURE, WORN_CREATURE_ONLY };

bool IsCreatureItem(BCVoObject* item) { return IsSohwansuItemId(item->m_iDefId); }

// Visits the body parts, then the equipment of the filter.
template <typename Fn>
void ForWorn(BCVoUnit* unit, WornFilter filter, Fn fn) {
  // Body parts count as non-creature items: two of the filters visit them all, and
  // WORN_CREATURE_ONLY skips them. Empty slots are never passed on, so the callbacks use the item
  // without a null test.
  if (filter != WORN_CREATURE_ONLY)
    for (int i = 0; i < UNIT_BODY_SLOTS; ++i)
      if (BCVoObject* item = unit->m_hBodyCompo[i].GetBodyCompo()) fn(item);
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) {
    BCVoObject* item = unit->m_hEquip[i].GetEquipment();
    if (item == nullptr) continue;
    if (filter == WORN_NOT_CREATURE && IsCreatureItem(item)) continue;
    if (filter == WORN_CREATURE_ONLY && !IsCreatureItem(item)) continue;
    fn(item);
  }
}

// The body parts and equipment slots 1 to 22 (slot 11 not while riding).
template <typename Fn>
void ForWornNoWeaponSlot(BCVoUnit* unit, Fn fn) {
  for (int i = 0; i < UNIT_BODY_SLOTS; ++i)
    if (BCVoObject* item = unit->m_hBodyCompo[i].GetBodyCompo()) fn(item);
  // Starts at 1 to leave out equipment slot 0. There is no creature filter here, so creature items
  // are visited along with the rest.
  for (int i = 1; i < UNIT_EQUIP_SLOTS; ++i) {
    if (i == 11 && unit->IsRiding()) continue;
    if (BCVoObject* item = unit->m_hEquip[i].GetEquipment()) fn(item);
  }
}

// Monsters and NPCs that ride nothing wear nothing that counts.
bool SkipsWornSums(BCVoUnit* unit) { return unit->GetUnitCategory() != UNIT_CATEGORY_PLAYER && !unit->IsRiding(); }

// Null when there is no companion or when it can't be resolved, so callers test only the result.
BCVoUnit* CompanionOf(BCVoUnit* unit) { return unit->HasCompanion() ? unit->GetCompanionUnit() : nullptr; }

// The set slots of a unit kind; the companion's table differs for the
// 13000 kinds.
struct SetSlots {
  // Points into the constant tables below and owns nothing. A kind without equipment slots has a
  // null pointer with count 0, so loops must run by the count.
  const int* equip;
  int equipCount;
  const int* body;
  int bodyCount;
};

template <int N, int M>
constexpr SetSlots Slots(const int (&e)[N], const int (&b)[M]) {
  // The counts come from the array types, so a slot added to a table is counted without another
  // edit.
  return SetSlots{e, N, b, M};
}

constexpr int kEq12000[] = {7, 3, 13};
constexpr int kBody12000[] = {4, 5, 2, 3, 6};
constexpr int kBodyCarrier[] = {0, 2, 4};
constexpr int kEq13000[] = {16, 7, 5, 3};
// Holds the four slots of kEq13000 plus 14, 10 and 11, so a 13000 kind needs more items for a full
// set when read through the companion table.
constexpr int kEq13000Companion[] = {16, 14, 10, 7, 11, 5, 3};
constexpr int kBody13000[] = {5, 6, 2, 3, 4};
constexpr int kEq14000[] = {10, 17, 18, 13};
constexpr int kBody14000[] = {2, 3, 6, 5, 4};
constexpr int kEqKemu[] = {18};
constexpr int kEqMecaDriver[] = {13, 2, 15, 3};
constexpr int kBodyMecaDriver[] = {5, 4, 2, 3};
constexpr int kEqMecaCarrier[] = {10};
constexpr int kBodyMecaCarrier[] = {2, 3};
constexpr int kCreatureSetSlots[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 14, 15, 16};

// False for a kind without a row.
bool FindSetSlots(int kind, bool companionTable, SetSlots* out) {
  // The first matching row wins, and the companion flag matters only to kinds 13000 and 13001. On
  // false the output is left untouched.
  if (kind == 12000 || kind == 12001)
    *out = Slots(kEq12000, kBody12000);
  else if (IsHorseCarrierKind(kind) || IsTigerCarrierKind(kind))
    *out = SetSlots{nullptr, 0, kBodyCarrier, 3};
  else if (kind == 13000 || kind == 13001)
    *out = companionTable ? Slots(kEq13000Companion, kBody13000) : Slots(kEq13000, kBody13000);
  else if (kind == 14000)
    *out = Slots(kEq14000, kBody14000);
  else if (IsKemuCarrierKind(kind))
    *out = Slots(kEqKemu, kBodyCarrier);
  else if (kind == 10000 || kind == 10010)
    *out = Slots(kEqMecaDriver, kBodyMecaDriver);
  else if (kind >= 10001 && kind <= 10009)
    *out = Slots(kEqMecaCarrier, kBodyMecaCarrier);
  else
    return false;
  return true;
}

// The lowest grade (or second level value) of a complete set, the
// companion chain's when lower; INT_MAX when nothing in the chain has a
// row, 0 as soon as a listed slot fails.
int SetValueRaw(BCVoUnit* unit, bool companionTable, bool levels, int depth) {
  // INT_MAX stands for "nothing checked yet" and loses every comparison for the lowest. A unit
  // without a row therefore leaves the result to its companion.
  int value = INT_MAX;
  SetSlots slots;
  if (FindSetSlots(unit->m_iDefId, companionTable, &slots)) {
    // Lowers the running minimum by one item. It fails on an empty slot and, for grades only, on
    // an item below tier 400; for level values the tier does not matter.
    auto take = [&](BCVoObject* item) {
      if (item == nullptr || (!levels && GradeTier(item) < kSetTier)) return false;
      const int v = levels ? item->GetItemValue2() : item->GetGrade();
      if (v < value) value = v;
      return true;
    };
    // One failed slot settles the whole result as 0, so the companion is not visited after it.
    for (int i = 0; i < slots.equipCount; ++i)
      if (!take(unit->m_hEquip[slots.equip[i]].GetEquipment())) return 0;
    for (int i = 0; i < slots.bodyCount; ++i)
      if (!take(unit->m_hBodyCompo[slots.body[i]].GetBodyCompo())) return 0;
  }
  // A companion chain that loops back is cut after the two creature slots.
  if (depth < 4)
    if (BCVoUnit* companion = unit->GetCompanionUnit()) {
      // Companions are read with the companion table, whatever the first unit used. With an own
      // lowest grade of 7, a companion value of 5 gives 5, an incomplete companion set gives 0,
      // and INT_MAX leaves 7. Depths 0 to 3 go on, so at most five units are read.
      const int c = SetValueRaw(companion, true, levels, depth + 1);
      if (c < value) return c;
    }
  return value;
}

// Apply this only to the final result. Inside the recursion a companion without a row must stay
// INT_MAX; turned into 0 it would read as a failed set and pull the whole chain to 0.
int Finish(int raw) { return raw == INT_MAX ? 0 : raw; }

// Checks equipment only, for kind 14000 itself: no body parts and no companion. One missing slot
// of the list, or for grades one below tier 400, gives 0.
int Creature14000Set(BCVoUnit* unit, bool levels) {
  if (unit->m_iDefId != 14000) return 0;
  int value = INT_MAX;
  for (int slot : kCreatureSetSlots) {
    BCVoObject* item = unit->m_hEquip[slot].GetEquipment();
    if (item == nullptr || (!levels && GradeTier(item) < kSetTier)) return 0;
    const int v = levels ? item->GetItemValue2() : item->GetGrade();
    if (v < value) value = v;
  }
  return value;
}

bool NoRepairEquipClass(int itemClass) { return itemClass == 12 || itemClass == 24 || itemClass == 35; }
}  // namespace

// One numbering for all worn items: body parts come first, then equipment, so slot UNIT_BODY_SLOTS
// is equipment slot 0. Anything out of range gives null, like an empty slot.
BCVoObject* BCVoUnit::GetWornItem(int slot) {
  if (slot >= 0 && slot < UNIT_BODY_SLOTS) return m_hBodyCompo[slot].GetBodyCompo();
  if (slot >= UNIT_BODY_SLOTS && slot < UNIT_WORN_SLOTS) return m_hEquip[slot - UNIT_BODY_SLOTS].GetEquipment();
  return nullptr;
}

int64_t BCVoUnit::SumWornGradeValue() {
  if (SkipsWornSums(this)) return 0;
  float total = 0.0f;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) { total += item->GetGradeValue() * float(BaseValue(item)); });
  // The companion's sum is already cut to a whole number when it is added. An own total of 10.6
  // and a companion's 5.7 give 10.6 + 5 = 15.6, returned as 15.
  if (BCVoUnit* companion = CompanionOf(this)) total += float(companion->SumWornGradeValue());
  return int64_t(total);
}

// The creature share of the same sum. Its filter leaves out body parts, and no companion is added.
int64_t BCVoUnit::SumWornGradeValueSet() {
  if (SkipsWornSums(this)) return 0;
  float total = 0.0f;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) { total += item->GetGradeValue() * float(BaseValue(item)); });
  return int64_t(total);
}

int64_t BCVoUnit::SumWornGradeValueHalf() {
  if (SkipsWornSums(this)) return 0;
  float total = 0.0f;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) {
    const float product = item->GetGradeValue() * float(BaseValue(item));
    // An item at part level 0 counts half: grade value 3 times base value 20 is 60, of which 30 is
    // added.
    total += PartLevel(item) == 0 ? product * 0.5f : product;
  });
  if (BCVoUnit* companion = CompanionOf(this)) total += float(companion->SumWornGradeValue());
  return int64_t(total);
}

int64_t BCVoUnit::SumWornGradeValueHalfSet() {
  if (SkipsWornSums(this)) return 0;
  double total = 0.0;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) {
    const double product = double(item->GetGradeValue()) * double(BaseValue(item));
    // The sum runs in double, but a full product is first rounded to float while a halved one
    // keeps double precision.
    total += PartLevel(item) == 0 ? product * 0.5 : double(float(product));
  });
  return int64_t(total);
}

int BCVoUnit::SumWornGradeBonus() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) {
    // Part level 0 is skipped before the lookup, so such an item adds nothing.
    if (PartLevel(item) != 0) total += ItemLevelBonusC(PartLevel(item));
  });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumWornGradeBonus();
  return total;
}

int BCVoUnit::SumWornGradeBonusSet() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) {
    if (PartLevel(item) != 0) total += ItemLevelBonusC(PartLevel(item));
  });
  return total;
}

int BCVoUnit::SumWornGradeValueInt() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  // This walk differs from the other grade sums: equipment slot 0 is left out and creature items
  // are included, so the totals do not cover the same items.
  ForWornNoWeaponSlot(this, [&](BCVoObject* item) { total += item->GetGradeValueInt(); });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumWornGradeValueInt();
  return total;
}

int BCVoUnit::SumWornGradeExtra() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) { total += item->GetGradeBonus(); });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumWornGradeExtra();
  return total;
}

int BCVoUnit::SumWornGradeExtraSet() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) { total += item->GetGradeBonus(); });
  return total;
}

int BCVoUnit::SumWornGradeExtra2() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  // Uses the walk of SumWornGradeValueInt, not the one of SumWornGradeExtra, so creature items
  // count and equipment slot 0 does not.
  ForWornNoWeaponSlot(this, [&](BCVoObject* item) { total += item->GetGradeBonusB(); });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumWornGradeExtra2();
  return total;
}

// Has no category check, so it also sums for monsters and NPCs that ride nothing. A companion is
// not added.
int BCVoUnit::SumWornLevels() {
  int total = 0;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) { total += BaseAndLevel2(item); });
  return total;
}

// The gain or loss against the plain level sum. With a value of 150, a bonus of 30 percent adds
// 45, while part level 0 takes away 75; a negative part level changes nothing. The product is
// taken in 64 bits so that it can't overflow before the division. The total may be negative.
int BCVoUnit::SumWornLevelPercent() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) {
    const int p = PartLevel(item);
    const int value = BaseAndLevel2(item);
    if (p > 0)
      total += int(int64_t(ItemLevelBonusD(p)) * value / 100);
    else if (p == 0)
      total -= value / 2;
  });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumWornLevelPercent();
  return total;
}

int BCVoUnit::SumWornLevelHalfSet() {
  if (SkipsWornSums(this)) return 0;
  int total = 0;
  ForWorn(this, WORN_CREATURE_ONLY, [&](BCVoObject* item) {
    // Only the loss of part level 0 is counted here; items with a higher part level add nothing.
    if (PartLevel(item) == 0) total -= BaseAndLevel2(item) / 2;
  });
  return total;
}

int BCVoUnit::SumOption11Half() {
  int total = 0;
  ForWorn(this, WORN_ALL, [&](BCVoObject* item) { total += item->GetOption(11); });
  // The companion's result is already halved, so it is doubled to survive the division below. Own
  // options of 5 and a companion sum of 7 give 5 + 2 * 3 = 11, then 5, the same as halving each
  // unit on its own.
  if (BCVoUnit* companion = CompanionOf(this)) total += 2 * companion->SumOption11Half();
  return total / 2;
}

int BCVoUnit::SumOption11() {
  int total = 0;
  ForWorn(this, WORN_ALL, [&](BCVoObject* item) { total += item->GetOption(11); });
  if (BCVoUnit* companion = CompanionOf(this)) total += companion->SumOption11();
  return total;
}

// A unit of class UNIT_CLASS_SOHWANSU ignores its worn items and takes a share of its owner's
// fourth statistic; without an owner its defence is 0. Other classes do not read the owner, so
// null is fine for them.
int BCVoUnit::GetDefence(BCVoUnit* owner) {
  const int cls = GetClass();
  if (cls == UNIT_CLASS_SOHWANSU) {
    if (owner == nullptr) return 0;
    int defence = m_iCreatureDefence + m_iDefenceBonus;
    const int divisor = UnitClassFactor(kDefenceDivisor, cls);
    if (divisor != 0) defence += owner->GetStat4() / divisor;
    return defence;
  }
  int sum = 0;
  ForWorn(this, WORN_NOT_CREATURE, [&](BCVoObject* item) { sum += BaseAndLevel2(item); });
  const int divisor = UnitClassFactor(kDefenceDivisor, cls);
  // A divisor of 0 marks a class that gets no defence from the statistic and uses the defence
  // bonus in its place. With a sum of 100, a statistic of 50 and divisor 8 the result is 100 + 6 =
  // 106.
  return divisor != 0 ? sum + GetStat4() / divisor : sum + m_iDefenceBonus;
}

int BCVoUnit::GetWornHPBonus() {
  int total = 0;
  for (int i = 0; i < UNIT_BODY_SLOTS; ++i)
    if (BCBodyCompo* part = m_hBodyCompo[i].GetBodyCompo()) total += part->GetWornValue(0);
  return total;
}

// The first flag picks the table for this unit itself, the second switches from grades to level
// values. After Finish, an incomplete set and a kind without a row both read 0.
int BCVoUnit::GetFullSetGrade() { return Finish(SetValueRaw(this, false, false, 0)); }
int BCVoUnit::GetFullSetGrade2() { return Finish(SetValueRaw(this, true, false, 0)); }
int BCVoUnit::GetFullSetGrade14000() { return Finish(Creature14000Set(this, false)); }
int BCVoUnit::GetFullSetLevel() { return Finish(SetValueRaw(this, false, true, 0)); }
int BCVoUnit::GetFullSetLevel2() { return Finish(SetValueRaw(this, true, true, 0)); }
int BCVoUnit::GetFullSetLevel14000() { return Finish(Creature14000Set(this, true)); }

int BCVoUnit::CountItemById(int id) {
  int count = 0;
  ForWorn(this, WORN_ALL, [&](BCVoObject* item) { count += item->m_iDefId == id ? 1 : 0; });
  // Each worn item counts as one, and the bags add their own counts when the unit has a m_unitPD.
  // The companion's items are not included.
  if (m_unitPD) count += m_unitPD->m_mainBag.CountItem(id) + m_unitPD->m_bag2.CountItem(id);
  return count;
}

int BCVoUnit::CountExactItem(int id, int level1, int level2, int level3, int grade, const uint8_t* options,
                             int withCompanion, int levelSum) {
  uint8_t wanted[EQUIP_OPTION_COUNT] = {};
  // Null options ask for items whose options are all zero, not for any options. A non-null pointer
  // must give EQUIP_OPTION_COUNT readable bytes.
  if (options) std::memcpy(wanted, options, sizeof wanted);
  int count = 0;
  ForWorn(this, WORN_ALL, [&](BCVoObject* item) {
    // The last test compares a sum, so for levelSum 5 an item with level value 4 of 3 and part
    // level 2 matches as well as one with 4 and 1.
    if (item->m_iDefId != id || item->GetItemValue1() != level1 || item->GetItemValue2() != level2 ||
        item->GetItemValue3() != level3 || item->GetGrade() != grade ||
        item->GetItemValue4() + PartLevel(item) != levelSum)
      return;
    uint8_t own[EQUIP_OPTION_COUNT] = {};
    for (int i = 0; i < EQUIP_OPTION_COUNT; ++i) own[i] = uint8_t(item->GetOption(i));
    if (std::memcmp(own, wanted, sizeof own) == 0) ++count;
  });
  if (m_unitPD) {
    count += m_unitPD->m_mainBag.CountExactItem(id, level1, level2, level3, grade, wanted, levelSum);
    count += m_unitPD->m_bag2.CountExactItem(id, level1, level2, level3, grade, wanted, levelSum);
  }
  if (withCompanion)
    if (BCVoUnit* companion = CompanionOf(this))
      count += companion->CountExactItem(id, level1, level2, level3, grade, wanted, 0, levelSum);
  return count;
}

// The items that take repair: with a maximum durability, body parts not of
// class 24, equipment not of classes 12, 24, 35 nor of group 49653.
static bool TakesRepair(BCVoObject* item, bool body) {
  // This test must stay first in effect for GetRepairCost, which divides by the maximum durability
  // of every item accepted here.
  if (item->GetMaxDurability() == 0) return false;
  const int itemClass = item->GetItemClass();
  if (body) return itemClass != kItemClassNoRepairBody;
  return !NoRepairEquipClass(itemClass) && !IsItemGroup49653(item->m_iDefId);
}

int64_t BCVoUnit::GetRepairCost() {
  int64_t cost = 0;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = GetWornItem(slot);
    if (item == nullptr || !TakesRepair(item, slot < UNIT_BODY_SLOTS)) continue;
    // Durability counts wear, from 0 for an intact item up to the maximum. A price of 1000 with 30
    // of 120 worn costs 250. Multiplying in 64 bits before dividing keeps the precision, and each
    // item is rounded down by itself.
    cost += int64_t(RepairPrice(item)) * item->GetDurability() / item->GetMaxDurability();
  }
  if (BCVoUnit* companion = CompanionOf(this)) cost += companion->GetRepairCost();
  return cost;
}

// Visits the same items that GetRepairCost charges for. The dirty bit is set once, and only when
// some item takes repair, even if it had no wear. The companion marks itself in its own call.
void BCVoUnit::RepairAllWornItems() {
  bool repaired = false;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = GetWornItem(slot);
    if (item == nullptr || !TakesRepair(item, slot < UNIT_BODY_SLOTS)) continue;
    item->SetDurability(0);
    repaired = true;
  }
  if (repaired) m_dwDirty1 |= 0x400u;
  if (BCVoUnit* companion = CompanionOf(this)) companion->RepairAllWornItems();
}

int BCVoUnit::HasWornOutItem() {
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = GetWornItem(slot);
    if (item == nullptr) continue;
    const int maxDurability = item->GetMaxDurability();
    // Whole percents are compared, so the warning starts at 95: 949 of 1000 gives 94 and does not
    // count, 950 does. The zero test guards the division. TakesRepair is not asked, so items that
    // can't be repaired count too.
    if (maxDurability != 0 && int64_t(item->GetDurability()) * 100 / maxDurability > 94) return 1;
  }
  return 0;
}

// The base statistic is divided in whole numbers: 85 gives 2, and anything below 40 gives nothing.
int BCVoUnit::GetStatBonus11() { return m_wStatBase[1] / 40 + SumOption11Half(); }

// Stops at the first worn item, body part or equipment, that answers true to IsInventoryItem. The
// companion is not asked.
int BCVoUnit::HasEquipFlag58() {
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot)
    if (BCVoObject* item = GetWornItem(slot))
      if (item->IsInventoryItem()) return 1;
  return 0;
}

// The ranged values the attack value adds for ranged weapons: each worn
// item with a ranged value gives it and its second value.
int BCVoUnit::SumWornRangedValues() {
  int sum = 0;
  ForWorn(this, WORN_ALL, [&](BCVoObject* item) {
    const int ranged = ItemRangedValue(item);
    // The first value decides: when it is 0, the second is not added even if it is set.
    if (ranged != 0) sum += ranged + ItemRangedValue2(item);
  });
  return sum;
}

int BCVoUnit::GetDefAttackByte() { return UnitDefCompanionAttackByte(m_pUnitDef); }
// A unit without a definition reads 0, as in GetDefValueA.
int BCVoUnit::GetDefStatByte() { return m_pUnitDef ? m_pUnitDef->m_byValue7 : 0; }
int BCVoUnit::GetDefValueA() { return m_pUnitDef ? m_pUnitDef->m_iValue6 : 0; }
