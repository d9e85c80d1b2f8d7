// The level rules of the shared sources: a level with a share of its
// experience, a level with a given experience, losing experience with a
// possible level-down and its stat loss, a creature's level and evolution,
// and spending statistic points. Each level operation writes its audit
// lines to the game log under the unit's name (a creature's master's).
#include <cinttypes>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/util/tab_logger.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr uint32_t kDirty1Level = 0x2000u;
constexpr uint32_t kDirty1CreatureLevel = 0x40000000u;
constexpr uint32_t kDirty1Exp = 0x1000u;
constexpr uint32_t kDirty1CreatureExp = 0x20000000u;
constexpr uint32_t kDirty1StatPoints = 0x200000u;
// From this level on, a level is worth 8 statistic points instead of 4.
constexpr int kStatLossBand = 750;

// Starting statistics, which are also the floors of the level-down loss.
struct StatRow {
  // Two definition ids can share one row; a row for a single id repeats it in both places.
  int kinds[2];
  int stats[5];
};
constexpr StatRow kStatRows[] = {
    {{10000, 10010}, {3, 3, 3, 3, 3}},
    {{12000, 12001}, {6, 1, 1, 6, 1}},
    {{13000, 13001}, {1, 1, 6, 1, 6}},
    {{14000, 14000}, {2, 3, 4, 2, 4}},
};

const int* FindStatRow(int kind) {
  for (const StatRow& row : kStatRows)
    if (row.kinds[0] == kind || row.kinds[1] == kind) return row.stats;
  // A unit without a row is normal: callers then leave its statistics as they are.
  return nullptr;
}

void SetStatN(BCVoUnit* unit, int n, int value) {
  switch (n) {
    case 0: unit->SetStat1(value); break;
    case 1: unit->SetStat2(value); break;
    case 2: unit->SetStat3(value); break;
    case 3: unit->SetStat4(value); break;
    default: unit->SetStat5(value); break;
  }
}

void SetStartingStats(BCVoUnit* unit) {
  if (const int* row = FindStatRow(unit->m_iDefId))
    for (int i = 0; i < 5; ++i) SetStatN(unit, i, row[i]);
}

void TakeDefinitionBases(BCVoUnit* unit) {
  const BCVoUnitDef* def = unit->GetUnitDef();
  unit->m_i64MaxHPBase = def ? def->m_iHP : 0;
  unit->m_iMaxMPBase = def ? uint16_t(def->m_iMP) : 0;
}

int64_t ExpShare(BCVoUnit* unit, int percent) {
  if (percent < 1 || percent > 99) return 0;
  // Dividing before multiplying drops the remainder: 1250 at 50 percent gives 12 * 50 = 600, not
  // 625. The need is that of the unit's current level, so the level must be set first.
  return unit->GetLevelUpExp() / 100 * percent;
}

// Has to run after the level, statistics and definition bases are in place, because the maximums
// are worked out anew here.
void CommonEnd(BCVoUnit* unit) {
  unit->m_bSkillsChanged = 1;
  unit->RecalcMaxHP();
  unit->RecalcMaxMP();
  unit->UpdateMaxSP();
}

bool IsCreature(BCVoUnit* unit) { return unit->GetClass() == UNIT_CLASS_SOHWANSU; }

void MarkLevel(BCVoUnit* unit) {
  unit->m_dwDirty1 |= kDirty1Level;
  if (IsCreature(unit)) unit->m_dwDirty1 |= kDirty1CreatureLevel;
}

void GiveLevelStatPoints(BCVoUnit* unit) {
  // Replaces the unspent points with the level's full allowance rather than adding to them, which
  // fits only where the statistics have just been reset.
  unit->m_wStatPoints = uint16_t(unit->GetStatPointsForLevel());
  unit->m_dwDirty1 |= kDirty1StatPoints;
}

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The creature a level band of a creature definition names (the three
// linked ids: levels 1 to 24, 25 to 49, 50 and above).
int BandCreatureId(const BCVoUnitDef* def, int level) {
  if (def == nullptr || level < 1) return 0;
  return def->m_aiLinks3[level < 25 ? 0 : level < 50 ? 1 : 2];
}
}  // namespace

const char* BCVoUnit::GetAuditName() {
  // A creature is logged under its master's name, or under its own when the master handle finds no
  // unit.
  if (IsCreature(this))
    if (BCVoUnit* master = m_hSohwanMaster.GetUnit()) return master->GetNickName();
  return GetNickName();
}

// The leading :: reaches the free function; without it the name would resolve to this member.
int64_t BCVoUnit::GetLevelUpExp() { return ::GetLevelUpExp(GetLevel()); }

int BCVoUnit::SetLevelWithShare(int level, int percent) {
  MarkLevel(this);
  SetLevel(level);
  BCVoUnit* master = IsCreature(this) ? m_hSohwanMaster.GetUnit() : nullptr;
  if (master)
    g_bcGameLog.WriteRecord(master->GetNickName(), "", "SET_S_SO_LV", "%d,%d", GetLevel(), GetAuditBaseValue());
  else
    g_bcGameLog.WriteRecord(GetNickName(), "", "SET_S_LV", "%d", GetLevel());
  SetStartingStats(this);
  TakeDefinitionBases(this);
  SetExp(ExpShare(this, percent));
  GiveLevelStatPoints(this);
  CommonEnd(this);
  return 1;
}

int BCVoUnit::SetLevelWithExp(int level, int64_t exp, int keepStats) {
  MarkLevel(this);
  // Read before SetLevel overwrites it, since the statistic loss depends on the level being left.
  const int oldLevel = GetLevel();
  SetLevel(level);
  const bool creature = IsCreature(this);
  if (creature)
    g_bcGameLog.WriteRecord(GetAuditName(), "", "SET_F_SO_LV_B", "%d,%d,%" PRId64, GetLevel(), GetAuditBaseValue(),
                            m_i64Exp);
  else
    g_bcGameLog.WriteRecord(GetAuditName(), "", "SET_F_LV_B", "%d,%" PRId64 ",%d", GetLevel(), m_i64Exp,
                            GetAuditBaseValue());
  // Keeping statistics means paying for the lost level out of them; otherwise they return to the
  // starting row and the points are granted afresh.
  if (keepStats) {
    ApplyLevelDownStatLoss(oldLevel);
    OnLevelDown(oldLevel);
  } else {
    SetStartingStats(this);
    TakeDefinitionBases(this);
    GiveLevelStatPoints(this);
  }
  // The bound is the new level's need, as the level is already set. Experience that is negative or
  // would fill the level becomes 0.
  SetExp(exp >= 0 && exp < GetLevelUpExp() ? exp : 0);
  CommonEnd(this);
  if (creature)
    g_bcGameLog.WriteRecord(GetAuditName(), "", "SET_F_SO_LV_A", "%d,%d,%" PRId64, GetLevel(), GetAuditBaseValue(),
                            m_i64Exp);
  else
    g_bcGameLog.WriteRecord(GetAuditName(), "", "SET_F_LV_A", "%d,%" PRId64 ",%d", GetLevel(), m_i64Exp,
                            GetAuditBaseValue());
  return 1;
}

int64_t BCVoUnit::LoseExp(int64_t amount, int allowLevelDown, int keepStats) {
  if (m_i64Exp >= GetLevelUpExp()) {
    m_i64Exp = 0;
    return 0;
  }
  // A loss is passed as a negative amount; a positive one is ignored.
  if (amount > 0) return 0;
  const bool creature = IsCreature(this);
  if (creature) {
    m_dwDirty1 |= kDirty1CreatureExp;
    g_bcGameLog.WriteRecord(GetAuditName(), "", "DN_SO_EXP_S", "%d,%d,%" PRId64, m_iDefId, GetLevel(), m_i64Exp);
  } else {
    g_bcGameLog.WriteRecord(GetAuditName(), "", "DN_EXP_S", "%d,%" PRId64 ",", GetLevel(), m_i64Exp);
  }
  const int64_t oldExp = m_i64Exp;
  const int64_t newExp = oldExp + amount;
  int64_t applied = amount;
  if (newExp >= 0) {
    m_i64Exp = newExp;
  } else {
    const int level = GetLevel();
    // Without a level-down, or at level 1, experience stops at 0 and the return value is what was
    // really lost: 30 held and -100 asked gives -30.
    if (!allowLevelDown || level <= 1) {
      m_i64Exp = 0;
      applied = -oldExp;
    } else {
      // The shortfall is taken from the previous level's need: 30 held, -100 asked and a need of
      // 500 leave 430 one level down. One call drops at most one level, so a larger loss ends at 0
      // there.
      int64_t carried = newExp + ::GetLevelUpExp(level - 1);
      if (carried < 0) carried = 0;
      SetLevelWithExp(level - 1, carried, keepStats);
    }
  }
  m_dwDirty1 |= kDirty1Exp;
  if (creature) {
    m_dwDirty1 |= kDirty1CreatureExp;
    g_bcGameLog.WriteRecord(GetAuditName(), "", "DN_SO_EXP_E", "%d,%d,%" PRId64, m_iDefId, GetLevel(), m_i64Exp);
  } else {
    g_bcGameLog.WriteRecord(GetAuditName(), "", "DN_EXP_E", "%d,%" PRId64 ",", GetLevel(), m_i64Exp);
  }
  return applied;
}

int BCVoUnit::SetSlaveLevel(int level, int percent) {
  BCVoUnit* slave = GetFirstSlave();
  if (slave == nullptr) return 0;
  slave->SetLevel(level);
  g_bcGameLog.WriteRecord(GetNickName(), "", "SET_S_SO_LV", "%d", slave->GetLevel());
  slave->SetExp(ExpShare(slave, percent));
  slave->RecalcMaxHP();
  slave->RecalcMaxMP();
  // Filled only after both maximums are recalculated, so that the new level's values are the ones
  // used.
  slave->SetHP(slave->GetMaxHP(), 0);
  slave->SetMP(int(slave->GetMaxMP()), 0);
  const int evolved = BandCreatureId(slave->GetUnitDef(), slave->GetLevel());
  // Evolves only when the level's band names a different creature and the present id is not one
  // that IsSohwansuEvolvableId accepts. Level 30, for instance, looks at the second linked id.
  if (evolved != 0 && evolved != slave->m_iDefId && !IsSohwansuEvolvableId(slave->m_iDefId))
    slave->EvolveDefinition(evolved, this);
  return 1;
}

int BCVoUnit::EvolveDefinition(int defId, BCVoUnit* master) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  BCVoUnitDef* unitDef = def ? def->AsUnitDef() : nullptr;
  // An id that is not a unit definition ends here, before the id and the definition pointer are
  // changed; those two must always change together.
  if (unitDef == nullptr) return 0;
  m_iDefId = defId;
  m_pUnitDef = unitDef;
  MarkForRefresh();
  SetAction(m_byAction, 1, 0, 1, -1, 0);
  TakeDefinitionBases(this);
  RecalcMaxHP();
  RecalcMaxMP();
  BCVoUnit* owner = master ? master : m_hSohwanMaster.GetUnit();
  // A return of 0 can also mean that no owner was found, although the definition has already been
  // switched.
  return owner ? owner->UpdateCreatureItemDef(this) : 0;
}

void BCVoUnit::SpendStatPoints(const uint8_t* record) {
  if (record == nullptr) return;
  int add[5];
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    // Five 16-bit amounts start at byte 13, so the record must be at least 23 bytes long.
    add[i] = ReadLe16(record + 13 + 2 * i);
    sum += add[i];
  }
  // All or nothing: if the five amounts together exceed the unspent points, no statistic changes.
  if (m_wStatPoints < sum) return;
  for (int i = 0; i < 5; ++i) SetStatN(this, i, m_wStatBase[i] + add[i]);
  RecalcMaxHP();
  RecalcMaxMP();
  UpdateMaxSP();
  m_dwDirty1 |= kDirty1StatPoints;
  m_wStatPoints = uint16_t(m_wStatPoints - sum);
  m_dwPDDirty |= 0x1u;
}

void BCVoUnit::ResetBaseStats() {
  SetStartingStats(this);
  TakeDefinitionBases(this);
  const int level = GetLevel();
  // The two formulas meet at the band: level 749 gives 2992 and level 750 gives 3000, and each
  // level after that adds 8. Level 1 gives 0.
  m_wStatPoints = uint16_t(level < kStatLossBand ? 4 * (level - 1) : 8 * level - 3000);
  m_dwDirty1 |= kDirty1StatPoints;
  RecalcMaxHP();
  RecalcMaxMP();
  UpdateMaxSP();
}

void BCVoUnit::ApplyLevelDownStatLoss(int oldLevel) {
  if (oldLevel <= 1) return;
  // Matches the grant: leaving level 750 costs 8 and leaving 749 costs 4.
  LoseStatPoints(oldLevel < kStatLossBand ? 4 : 8);
}

void BCVoUnit::LoseStatPoints(int n) {
  m_dwDirty1 |= kDirty1StatPoints;
  if (m_wStatPoints >= n) {
    m_wStatPoints = uint16_t(m_wStatPoints - n);
    return;
  }
  // Unspent points pay first, then the statistics in order, each down to its floor. Owing 8 with 3
  // unspent leaves 5; a first statistic of 5 with floor 3 pays 2, and the next pays the other 3 if
  // it can. Whatever is still owed when all five are at their floors is dropped.
  int owed = n - m_wStatPoints;
  m_wStatPoints = 0;
  const int* floors = FindStatRow(m_iDefId);
  if (floors == nullptr) return;
  for (int k = 0; k < 5 && owed > 0; ++k) {
    const int base = m_wStatBase[k];
    const int spare = base - floors[k];
    if (spare >= owed) {
      SetStatN(this, k, base - owed);
      return;
    }
    SetStatN(this, k, floors[k]);
    owed -= spare;
  }
}

float BCVoUnit::GetFootprintHalfSize(float* outX, float* outZ) {
  *outX = m_fRadius;
  *outZ = m_fRadius;
  // The footprint is square: both outputs get the radius, and both pointers must be valid.
  return *outX;
}
