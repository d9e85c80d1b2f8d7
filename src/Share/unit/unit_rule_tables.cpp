// The unit rules: the skill points of learned skills, upgrade needs, costs
// by level and rank, prices with tax, the worn items' level requirement,
// creature look-ups and relays, and the random rolls of the shared rules.
#include "Share/unit/unit_rule_tables.h"

#include <climits>

#include "Share/price_fee_tables.h"
#include "Share/random_digits.h"
#include "Share/rule_random.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_object_rules.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "core/state/app_globals.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"

namespace {
// Stride of the packed skill entries, in which byte 4 holds the points and byte 5 the rank that
// caps them.
constexpr int kSkillEntrySize = 6;

// Both divisions truncate toward zero, each on its own. Price 105 at rate 10 gives 115 with tax
// 10, while at rate -10 it gives 94 with tax -10, so do not derive one result from the other. A
// null definition counts as price 0.
int64_t PriceWithTax(BCVoObjectDef* def, int64_t* outTax, int noTax, int rate) {
  const int64_t price = def ? def->GetPriceA() : 0;
  if (noTax) {
    if (outTax) *outTax = 0;
    return price;
  }
  if (outTax) *outTax = price * rate / 100;
  return price * (int64_t(rate) + 100) / 100;
}
}  // namespace

// Level 1 needs 300 and level 10 needs 1200; a level outside that range gets 10000.
int GetSkillUpgradeMinLevel(int level) { return level >= 1 && level <= 10 ? 200 + 100 * level : 10000; }

int64_t GetSkillUpgradeCost(int level) {
  static constexpr int64_t kGlobal[10] = {100000,  300000,  500000,  700000,  1000000,
                                          2000000, 3000000, 5000000, 7000000, 10000000};
  if (level < 1 || level > 11) return 0;
  const int i = level == 11 ? 9 : level - 1;
  // The edition scales the table: level 3 costs 500000 under code 4 and 50000000 under codes 0 to
  // 3.
  switch (g_iNationCode) {
    case 4: return kGlobal[i];
    case 0:
    case 1:
    case 2:
    case 3: return kGlobal[i] * 100;
    default: return 0;
  }
}

// Integer division pairs the levels: 1 and 2 give 49586, 9 and 10 give 49590.
int GetSkillUpgradeItem(int level) { return level >= 1 && level <= 10 ? 49586 + (level - 1) / 2 : 0; }

// The bounds are exclusive: level 399 still costs 100000000, level 400 already 300000000.
int64_t GetLevelCostA(int level) {
  if (level < 400) return 100000000;
  if (level < 700) return 300000000;
  if (level < 900) return 500000000;
  if (level < 1100) return 800000000;
  if (level < 1200) return 1200000000;
  return 1500000000;
}

int64_t GetRankCost(int rank) {
  if (rank < 3) return 500000000;
  if (rank < 5) return 1000000000;
  if (rank < 7) return 2000000000;
  // This bound is inclusive, unlike those above: rank 8 pays this and rank 9 the last price. Both
  // amounts exceed a signed 32-bit integer.
  if (rank <= 8) return 4000000000LL;
  return 6000000000LL;
}

// Widening before the multiplication matters, since a 32-bit product would overflow from level
// 26844 on.
int64_t GetLevelCostB(int level) { return int64_t(level) * 80000; }

int GetZoneKindValue(int kind) {
  // Only edition code 3 tells the kinds apart: 0 to 4 give 1 to 5, and other kinds give 6.
  if (g_iNationCode != 3) return 1;
  return kind >= 0 && kind <= 4 ? kind + 1 : 6;
}

int GetNextCreatureLevel(int level) {
  struct Step {
    int upTo, add;
  };
  static constexpr Step kSteps[] = {{100, 20},  {200, 40},  {300, 60},  {400, 80},
                                    {500, 100}, {600, 150}, {700, 200}, {800, 250}};
  // The steps must stay in ascending order because the first bound not below the level wins. Level
  // 100 becomes 120, while 101 becomes 141.
  for (const Step& s : kSteps)
    if (level <= s.upTo) return level + s.add;
  return level + 300;
}

int64_t GetPriceWithTax0(BCVoObjectDef* def, int64_t* outTax, int noTax) {
  return PriceWithTax(def, outTax, noTax, g_aiTaxRate[0]);
}
// The suffix is not the rate's index: this one reads slot 2 and GetPriceWithTax2 reads slot 1.
int64_t GetPriceWithTax1(BCVoObjectDef* def, int64_t* outTax, int noTax) {
  return PriceWithTax(def, outTax, noTax, g_aiTaxRate[2]);
}
int64_t GetPriceWithTax2(BCVoObjectDef* def, int64_t* outTax, int noTax) {
  return PriceWithTax(def, outTax, noTax, g_aiTaxRate[1]);
}

// Both tables change between 7 and 8; this one changes again between 24 and 25.
int GetRuleTableValueA(int a) { return a <= 7 ? 31 : a <= 24 ? 30 : 28; }
int GetRuleTableValueB(int a) { return a < 8 ? 32 : 30; }

int RollRewardAmount() {
  // A p up to 10 gives 10000, 11 to 20 gives 20000, and anything above 90 falls out of the loop to
  // 100000.
  const int p = RandomDigits2();
  for (int step = 1; step <= 9; ++step)
    if (p <= step * 10) return step * 10000;
  return 100000;
}

RuleItemRoll RollRewardCount() {
  const int p = RandomDigits2();
  // The starting 5 is a real result: it survives for p from 95 to 98, which no branch below
  // covers.
  int count = 5;
  if (p < 50)
    count = 1;
  else if (p < 80)
    count = 2;
  else if (p <= 94)
    count = 3;
  else if (p > 98)
    count = 10;
  return {49295, count};
}

RuleItemRoll RollRewardItem() {
  const int p = RandomDigits2();
  // Stays for p of 85 and above. The bounds below mix < and <=, so mind the edges: 14 and 20 both
  // give 49407, while 26 gives 49409.
  int id = 49842;
  if (p < 7)
    id = 49405;
  else if (p < 14)
    id = 49406;
  else if (p <= 20)
    id = 49407;
  else if (p < 26)
    id = 49408;
  else if (p <= 30)
    id = 49409;
  else if (p < 36)
    id = 49410;
  else if (p < 45)
    id = 49411;
  else if (p < 55)
    id = 49412;
  else if (p < 70)
    id = 49843;
  else if (p < 85)
    id = 49839;
  return {id, 1};
}

RuleItemRoll GetRewardTypeCount(int type) {
  static constexpr int kCounts[5] = {2, 10, 50, 300, 2000};
  if (type < 0 || type > 4) return {0, 0};
  return {49295, kCounts[type]};
}

int RollItemOption(int* outLevel) {
  static constexpr int kKinds[9] = {3, 4, 5, 6, 7, 8, 11, 12, 13};
  // Each kind gets its own draw and the first hit ends the loop, so the order is part of the odds.
  // With even draws kind 3 comes up 1 time in 9, kind 4 8 times in 81, and about 35 percent of
  // rolls give no option.
  for (int kind : kKinds) {
    if (RuleRandom() % 9 == 0) {
      if (outLevel) *outLevel = RuleRandom() % 3 + 1;
      return kind;
    }
  }
  if (outLevel) *outLevel = 0;
  return 0;
}

int TallyValue(const int values[6], int counters[6], int value) {
  for (int i = 0; i < 6; ++i) {
    // With duplicates among the values, only the first match is counted.
    if (values[i] == value) {
      ++counters[i];
      return i;
    }
  }
  return 6;
}

// ---- the unit's rules --------------------------------------------------------

int BCVoUnit::GetSkillPoints(int skillId) {
  // A skill the unit has not learned answers 0, the same as a learned one without points.
  const uint8_t* entry = FindSkill(skillId);
  return entry ? entry[4] : 0;
}

int BCVoUnit::TotalSkillPoints() {
  int total = 0;
  for (int i = 0; m_pSkills && i < m_bySkillCount; ++i) total += m_pSkills[i * kSkillEntrySize + 4];
  return total;
}

int BCVoUnit::CanSpendSkillPoints(int skillId, int n) {
  const uint8_t* entry = FindSkill(skillId);
  // The rank byte sets the cap. With a cap of 10 and 7 points, n = 3 passes and 4 fails; a
  // negative n is refused, so spending cannot lower the points.
  return n >= 0 && entry && entry[4] + n <= GetLevelRateValue(entry[5]) ? 1 : 0;
}

int BCVoUnit::SpendSkillPoints(int skillId, int n, int* outTotal) {
  // This check also proves that the entry exists, so the look-up below needs no null test. On
  // refusal outTotal stays untouched.
  if (!CanSpendSkillPoints(skillId, n)) return 0;
  uint8_t* entry = FindSkill(skillId);
  entry[4] = uint8_t(entry[4] + n);
  if (outTotal) *outTotal = entry[4];
  return 1;
}

int BCVoUnit::GetWornItemLevelRequirement() {
  // Starting from 0 means that no worn items, or only needs below zero, answer 0.
  int highest = 0;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = GetWornItem(slot);
    if (item == nullptr) continue;
    const int required = item->GetRequiredLevel();
    const int reduction = item->GetItemValue4();
    int need;
    if (required < 400 || required > 499) {
      need = required - reduction;
    } else {
      // Required levels 400 to 499 are replaced by a value from the grade. Grade 37 is band 3, so
      // a reduction of 10 gives 400 + 45 - 10 = 435. Grades from 60 up share band 6, and the
      // reduction cannot push the need below 400.
      const int grade = item->GetGrade();
      const int band = grade >= 60 ? 6 : grade / 10;
      need = 400 + 15 * band - reduction;
      if (need < 400) need = 400;
    }
    if (need > highest) highest = need;
  }
  return highest;
}

int64_t BCVoUnit::SumWornTradeValue() {
  int64_t sum = 0;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot)
    if (BCVoObject* item = GetWornItem(slot)) sum += item->GetValue64();
  return sum;
}

// Slots whose handle no longer resolves are passed over.
BCVoObject* BCVoUnit::FindSlaveByServerId(int serverId) {
  for (int slot = 0; slot < UNIT_SOHWANSU_SLOTS; ++slot)
    if (BCVoObject* creature = m_hSohwanSlave[slot].Get(); creature && creature->m_iServerId == serverId)
      return creature;
  return nullptr;
}

BCVoUnit* BCVoUnit::FindSlaveUnitByServerId(int serverId) {
  BCVoObject* creature = FindSlaveByServerId(serverId);
  return creature ? creature->AsUnit() : nullptr;
}

// When several equipped items share the key, the lowest slot wins.
BCEquipment* BCVoUnit::FindWornItemByKey(int key) {
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot)
    if (BCEquipment* item = GetEquipAt(slot); item && item->GetItemValueG() == key) return item;
  return nullptr;
}

namespace {
// The creature of a relayed command: an active creature of the unit's
// whose server id is param2.
BCVoUnit* RelayCreature(BCVoUnit* unit, const BSUnitCmd& cmd) {
  // Unit and creature must both be active; otherwise the relay is dropped without a result to the
  // caller.
  if (unit->m_byState != VO_STATE_ACTIVE) return nullptr;
  BCVoUnit* creature = unit->FindSlaveUnitByServerId(int(cmd.m_iParam2));
  return creature && creature->m_byState == VO_STATE_ACTIVE ? creature : nullptr;
}
void Relay(BCVoUnit* unit, const BSUnitCmd& cmd, uint32_t code) {
  if (BCVoUnit* creature = RelayCreature(unit, cmd)) {
    // The caller's command stays unchanged. Apart from the code, the creature receives every field
    // as it came, param2 included.
    BSUnitCmd copy = cmd;
    copy.m_iCmdCode = code;
    creature->SetCmd(copy, 0);
  }
}
}  // namespace

void BCVoUnit::RelayAttack(const BSUnitCmd& cmd) { Relay(this, cmd, 9002); }
void BCVoUnit::RelayMove(const BSUnitCmd& cmd) { Relay(this, cmd, 3006); }
void BCVoUnit::RelayRide(const BSUnitCmd& cmd) { Relay(this, cmd, 4008); }
void BCVoUnit::RelaySkill(const BSUnitCmd& cmd) {
  BCVoUnit* creature = RelayCreature(this, cmd);
  if (creature == nullptr) return;
  BSUnitCmd copy = cmd;
  // Param3 is repacked: its upper half becomes param2, and its low byte is copied over the second
  // byte. For 0x00051203, param2 becomes 5 and param3 becomes 0x00050303.
  const uint32_t p3 = cmd.m_iParam3;
  copy.m_iCmdCode = 9008;
  copy.m_iParam2 = p3 >> 16;
  copy.m_iParam3 = (p3 & ~0xFF00u) | ((p3 & 0xFFu) << 8);
  creature->SetCmd(copy, 0);
}

int BCVoUnit::ApplyProjectileMPGain(BCBullet* bullet) {
  // Each return of 0 in this method leaves MP untouched; 1 means that SetMP ran, even with a gain
  // of 0.
  if ((m_dwStatus1 & 0x100000u) != 0 || bullet == nullptr || bullet->m_pDef == nullptr) return 0;
  const int defId = bullet->m_pDef->m_iDefId;
  const int64_t v = bullet->m_iFixedHitValue != 0 ? bullet->m_iFixedHitValue : defId;
  const int level = bullet->m_iLevel;
  BCVoObjectDef* skill = bullet->m_pDef->m_pOwnerItemDef;
  int64_t gain = 0;
  if (defId == 63002) {
    // While the shooter resolves, the receiver must share its party or guild. A unit of class 5 is
    // judged by its master, and without one it gains nothing.
    if (BCVoObject* source = bullet->m_hShooter.Get()) {
      BCVoUnit* member = this;
      if (GetClass() == 5) {
        member = m_hSohwanMaster.GetUnit();
        if (member == nullptr) return 0;
      }
      if (!member->IsSameParty(source) && !member->IsSameGuild(source)) return 0;
    }
    gain = v;
  } else {
    if (skill == nullptr) return 0;
    const int64_t perLevel = AttackDefMPCostPerLevel(skill);
    gain = v + int64_t(level) * perLevel;
    // For this definition the rank byte of the shooter's controller picks the rate per level: 6
    // and up uses value 2, 2 to 5 uses value 0, and lower ranks keep the general gain above.
    // Without an entry for the skill the gain is 0.
    if (defId == 60813)
      if (BCVoUnit* controller = GetControllingUnit(bullet->m_hShooter.Get())) {
        const uint8_t* entry = controller->GetSkillEntry(skill->m_iDefId);
        BCEquipmentDef* item = skill->AsEquipmentDef();
        if (entry == nullptr) {
          gain = 0;
        } else if (entry[5] >= 6) {
          gain = v + int64_t(level) * (item ? item->m_aiValues30[2] : 0);
        } else if (entry[5] >= 2) {
          gain = v + int64_t(level) * (item ? item->m_aiValues30[0] : 0);
        }
      }
  }
  // Adding in 64 bits and clamping before the cast makes a huge gain stop at INT_MAX instead of
  // wrapping.
  const int64_t mp = int64_t(GetMP()) + gain;
  SetMP(int(mp > INT_MAX ? INT_MAX : mp < INT_MIN ? INT_MIN : mp), 0);
  return 1;
}
