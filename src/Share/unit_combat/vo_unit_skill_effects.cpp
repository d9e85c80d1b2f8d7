// Timed skill effects put on a unit by a hitting skill bullet: the
// duration and amount from the caster's skill level and the bullet, the
// status bit and its counter, the change the effect stands for and the
// delayed-call entry whose thunk counts it down. Nothing in the client
// calls them.
#include "Share/unit/unit_object_rules.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/unit_status_table.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_timed_effects.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/state/app_globals.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/unit_pd.h"

using namespace unit_server;

namespace {

constexpr int kStatBoostStepsPerPoint = 30;
constexpr int kDefenceUp3PointCap = 30;

// What a hit tells: the skill definition, the caster's level of it, the
// bullet's points and skill value.
struct SkillHit {
  BCVoObjectDef* skill = nullptr;
  int level = 0;
  int points = 0;
  int value = 0;
};

bool ReadHit(BCBullet* bullet, SkillHit* hit) {
  if (bullet == nullptr || bullet->m_pDef == nullptr) return false;
  hit->skill = bullet->m_pDef->m_pOwnerItemDef;
  if (hit->skill == nullptr) return false;
  BCVoUnit* caster = GetControllingUnit(bullet->m_hShooter.Get());
  if (caster == nullptr) return false;
  const uint8_t* entry = caster->GetSkillEntry(hit->skill->m_iDefId);
  if (entry == nullptr) return false;
  hit->level = entry[SKILL_ENTRY_LEVEL];
  hit->points = bullet->m_iLevel;
  hit->value = bullet->GetBaseValue();
  return true;
}

// The per-point factor of the caster's level.
int PointFactor(const SkillHit& hit) {
  if (hit.level >= 2 && hit.level <= 5) return SkillBandValue(hit.skill, 1);
  if (hit.level > 5) return SkillBandValue(hit.skill, 3);
  return SkillValuePerPoint(hit.skill);
}

int Amount(const SkillHit& hit, int base) { return int(int64_t(base) + int64_t(hit.points) * PointFactor(hit)); }

uint32_t* CounterOf(BCVoUnit* unit, int word, uint32_t bit) {
  const StatusRow* row = FindStatusRow(word, bit);
  return row ? GetStatusCounter(unit, *row) : nullptr;
}

// Sets the counter of the unit and, for a shared effect, of its creatures.
void SetCounters(BCVoUnit* unit, int word, uint32_t bit, uint32_t steps, bool creatures) {
  if (uint32_t* c = CounterOf(unit, word, bit)) *c = steps;
  if (!creatures) return;
  for (const BCObjHandle& handle : unit->m_hSohwanSlave)
    if (BCVoUnit* creature = handle.GetUnit())
      if (uint32_t* c = CounterOf(creature, word, bit)) *c = steps;
}

// The common start: a refresh while the bit is set (0), else the entry
// (0 and nothing changed when the list refuses), the bit, its marker and
// the counter (1). The caller then makes the effect's change.
int StartEffect(BCVoUnit* unit, int word, uint32_t bit, uint32_t steps, int amount, bool shared) {
  uint32_t& status = word == 1 ? unit->m_dwStatus1 : unit->m_dwStatus3;
  if (status & bit) {
    SetCounters(unit, word, bit, steps, shared);
    return 0;
  }
  if (CounterOf(unit, word, bit) == nullptr) return 0;
  const DelayedCallFn thunk = GetTimedEffectThunk(FindTimedEffectRow(word, bit));
  BCDelayedCall* entry = thunk ? g_bcDelayedCallList.Add(thunk, nullptr, 0, 0, unit) : nullptr;
  if (entry == nullptr) return 0;
  entry->m_iWord0 = amount;
  entry->m_iWord1 = 0;
  status |= bit;
  (word == 1 ? unit->m_bStatusChanged1 : unit->m_bStatusChanged3) = 1;
  SetCounters(unit, word, bit, steps, shared);
  return 1;
}

void RecalcStats(BCVoUnit* unit) {
  unit->RecalcMaxHP();
  unit->RecalcMaxMP();
}

}  // namespace

int BCVoUnit::ApplyDefenceUp(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 1, 0x1u, uint32_t(GetEffectDuration(hit.level, hit.points)), a, false)) return 0;
  AddDefenceBonus(a);
  return 1;
}

int BCVoUnit::ApplyDefenceUp2(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int a = Amount(hit, SkillBaseValue(hit.skill));
  if (!StartEffect(this, 1, 0x2000000u, uint32_t(GetEffectDuration(hit.level, hit.points)), a, false)) return 0;
  AddDefenceBonus(a);
  return 1;
}

int BCVoUnit::ApplyDefenceUp3(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const bool kel4 = g_iNationCode == 4;
  const int points = hit.points < kDefenceUp3PointCap ? hit.points : kDefenceUp3PointCap;
  const int a =
      kel4 ? Amount(hit, hit.value) : int(int64_t(hit.value) + int64_t(points) * SkillValuePerPoint(hit.skill));
  const uint32_t steps = uint32_t(GetEffectDuration(hit.level, hit.points));
  if (!StartEffect(this, 1, 0x4000000u, steps, kel4 ? a : 0, false)) return 0;
  if (kel4)
    AddDefenceBonus(a);
  else
    m_iEffectValue6 = a;
  return 1;
}

int BCVoUnit::ApplySharedDefenceUp(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 1, 0x800000u, uint32_t(GetEffectDuration(hit.level, hit.points)), a, true)) return 0;
  AddDefenceBonus(a);
  m_iEffectValue4 = a;
  return 1;
}

int BCVoUnit::ApplySharedStatBoost(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int64_t steps = int64_t(Amount(hit, hit.value)) * kStatBoostStepsPerPoint;
  if (!StartEffect(this, 1, 0x8000000u, uint32_t(steps), 0, true)) return 0;
  RecalcStats(this);
  for (const BCObjHandle& handle : m_hSohwanSlave)
    if (BCVoUnit* creature = handle.GetUnit()) RecalcStats(creature);
  return 1;
}

int BCVoUnit::ApplyAttackUp(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 1, 0x2u, uint32_t(GetEffectDuration(hit.level, hit.points)), a, false)) return 0;
  m_iAttackBonus += a;
  return 1;
}

int BCVoUnit::ApplySharedAttackUp(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit)) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 1, 0x1000000u, uint32_t(GetEffectDuration(hit.level, hit.points)), a, true)) return 0;
  m_iAttackBonus += a;
  m_iEffectValue5 = a;
  return 1;
}

int BCVoUnit::ApplyPersistentEffectA(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit) || m_unitPD == nullptr) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 3, 0x10000u, uint32_t(GetEffectDurationA(hit.level)), a, false)) return 0;
  SetPDStatus3Param(0x10000u, a);
  return 1;
}

int BCVoUnit::ApplyPersistentEffectB(BCBullet* bullet) {
  SkillHit hit;
  if (!ReadHit(bullet, &hit) || m_unitPD == nullptr) return 0;
  const int a = Amount(hit, hit.value);
  if (!StartEffect(this, 3, 0x20000u, uint32_t(GetEffectDurationB(hit.level)), a, false)) return 0;
  SetPDStatus3Param(0x20000u, a);
  return 1;
}

void BCVoUnit::ResetBagHooks(int value) {
  if (m_byUnitCategory != UNIT_CATEGORY_PLAYER || GetClass() == 5 || m_unitPD == nullptr) return;
  m_unitPD->m_mainBag.NoOp(value);
  m_unitPD->m_bag2.NoOp(value);
  m_unitPD->m_chango.NoOp(value, 0);
}
