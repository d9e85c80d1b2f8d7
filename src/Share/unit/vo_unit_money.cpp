// Money, the experience tables, the maximum SP and the value setters: the
// numbers the server owns and the client mirrors, each setter marking its
// bit of the first change word.
#include <cinttypes>
#include <cstdint>

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/scene/log_hooks.h"
#include "objects/vo_object.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kLevelCap = UNIT_LEVEL_MAX;
constexpr int kLevelCapSohwansu = UNIT_LEVEL_MAX_SOHWANSU;
constexpr int kMaxSPAtCap = 10892000;
constexpr int kMaxSPCapBonus = 2000000;

// SP per point of the fourth statistic in the Kel edition (the other
// editions read the shared class table).
constexpr int kKelSpPerStat4[UNIT_CLASS_COUNT] = {200, 180, 150, 120};

// The SP of a level band: slope x L - offset, one row per 50 levels from
// level 50 (levels below 50 give 120 x L).
struct SpBand {
  int slope;
  int offset;
};
constexpr SpBand kSpBands[] = {
    {240, 6000},       {300, 12000},      {300, 12000},      {360, 24000},      {360, 24000},      {480, 60000},
    {1200, 312000},    {1440, 408000},    {1680, 516000},    {2040, 696000},    {2520, 960000},    {2760, 1104000},
    {3000, 1260000},   {3240, 1428000},   {6000, 3498000},   {6600, 3978000},   {8000, 5168000},   {8600, 5708000},
    {9600, 6658000},   {10600, 7658000},  {11600, 8708000},  {13000, 10248000}, {14000, 11398000}, {15400, 13078000},
    {16400, 14328000}, {17800, 16148000}, {18800, 17498000}, {20200, 19458000}, {21200, 20908000},
};
static_assert(sizeof(kSpBands) / sizeof(kSpBands[0]) == 29, "one band per 50 levels from 50 to 1499");

// In unsigned 64-bit arithmetic: the same numbers as the signed formula
// wherever it holds (every real level), and defined past it, where a level
// of 65,535 from a faulty server would overflow a signed product.
uint64_t ExpBase(uint32_t level) {
  const uint64_t l = level;
  return ((l + 2) * (l + 2) + (l + 1) * (l + 1)) * (2 * l + 3);
}

// A product of the floating table, truncated toward zero into 64 bits; one
// beyond them holds at the largest.
int64_t TruncatedExp(double exp) {
  constexpr double kBeyond = 9223372036854775808.0;  // 2^63
  if (!(exp < kBeyond)) return INT64_MAX;
  return exp > -kBeyond ? int64_t(exp) : INT64_MIN;
}
}  // namespace

uint64_t GetExpTableA(uint32_t level) {
  const uint64_t base = ExpBase(level);
  const uint64_t l = level;
  if (level < 300) return base;
  if (level < 400) return (l - 200) * base / 100;
  if (level < 750) return 2 * base;
  if (level < 900) return 4 * base;
  if (level < 1030) return 8 * base;
  if (level < 1100) return 16 * base;
  if (level < 1200) return 32 * base;
  return (l - 1199) * base * 64 / 100 + 32 * base;
}

int64_t GetExpTableB(uint32_t level) {
  if (level < 300) return int64_t(ExpBase(level));
  // The base in floating point, exact for every real level, so that a level
  // far past them holds at the largest value instead of wrapping round.
  const double l = level;
  const double base = ((l + 2) * (l + 2) + (l + 1) * (l + 1)) * (2 * l + 3);
  if (level < 1000) return TruncatedExp(base * (1.0 + 0.01 * (l - 299)));
  return TruncatedExp(base * (8.0 + 0.1 * (l - 999)));
}

int64_t GetLevelUpExp(int level) {
  if (g_iNationCode == kKelEdition) return GetExpTableB(uint32_t(level));
  return int64_t(GetExpTableA(uint32_t(level)));
}

int BCVoUnit::PlusMoneyAmount(int64_t amount, int audit) {
  if (amount < 0) {
    WriteErrorLog("BCVoUnit::PlusMoneyAmount Error[%" PRId64 "]", amount);
    return 0;
  }
  if (amount == 0) return 1;
  AddMoney(amount, 0);
  if (audit) OnMoneyChangedStub(AuditFieldA(), AuditFieldB(), AuditFieldC(), GetMoney(), GetNickName());
  return 1;
}

int BCVoUnit::MinusMoneyAmount(int64_t amount, int audit) {
  if (amount < 0) {
    WriteErrorLog("BCVoUnit::MinusMoneyAmount Error[%" PRId64 "]", amount);
    return 0;
  }
  if (amount == 0) return 1;
  AddMoney(-amount, 0);
  if (audit) OnMoneyChangedStub(AuditFieldA(), AuditFieldB(), AuditFieldC(), GetMoney(), GetNickName());
  return 1;
}

void BCVoUnit::AddMoney(int64_t delta, int audit) {
  // Adding in unsigned arithmetic keeps an overflowing total defined; a
  // result that wraps below zero is held at 0 like any negative total.
  int64_t money = int64_t(uint64_t(m_i64Money) + uint64_t(delta));
  if (delta > 0 && money < m_i64Money) money = INT64_MAX;
  m_i64Money = money < 0 ? 0 : money;
  m_dwDirty1 |= 0x4000u;
  if (audit) OnMoneyChangedStub(AuditFieldA(), AuditFieldB(), AuditFieldC(), GetMoney(), GetNickName());
}

void BCVoUnit::SetMoney(int64_t value, int audit) {
  m_i64Money = value < 0 ? 0 : value;
  m_dwDirty1 |= 0x4000u;
  m_dwPDDirty |= 0x1u;
  if (audit) OnMoneyChangedStub(AuditFieldA(), AuditFieldB(), AuditFieldC(), GetMoney(), GetNickName());
}

int BCVoUnit::SetExp(int64_t value) {
  m_i64Exp = value;
  m_dwDirty1 |= 0x1000u;
  if (GetClass() == UNIT_CLASS_SOHWANSU) m_dwDirty1 |= 0x20000000u;
  return 1;
}

int BCVoUnit::AddExp(int64_t delta) {
  const int64_t need = GetLevelUpExp();
  if (m_i64Exp >= need) m_i64Exp = 0;
  int64_t exp = m_i64Exp + delta;
  if (exp < 0) exp = 0;
  const int cls = GetClass();
  if (GetLevel() >= (cls == UNIT_CLASS_SOHWANSU ? kLevelCapSohwansu : kLevelCap) && exp >= need) exp = need - 1;
  SetExp(exp);
  return cls;
}

int BCVoUnit::SetMaxHP(int64_t value) {
  m_i64MaxHP = value;
  m_dwDirty1 |= 0x1000000u;
  return 1;
}

int BCVoUnit::SetMaxMP(int value) {
  m_iMaxMP = value;
  m_dwDirty1 |= 0x2000000u;
  return 1;
}

int BCVoUnit::SetMaxHPBase(int64_t value) {
  m_i64MaxHPBase = value;
  m_dwDirty1 |= 0x1000000u;
  return 1;
}

int BCVoUnit::SetMaxMPBase(int value) {
  m_iMaxMPBase = uint16_t(value);
  m_dwDirty1 |= 0x2000000u;
  return 1;
}

void BCVoUnit::SetStat1(int value) {
  m_wStatBase[0] = uint16_t(value);
  m_dwDirty1 |= 0x10000u;
}
void BCVoUnit::SetStat2(int value) {
  m_wStatBase[1] = uint16_t(value);
  m_dwDirty1 |= 0x20000u;
}
void BCVoUnit::SetStat3(int value) {
  m_wStatBase[2] = uint16_t(value);
  m_dwDirty1 |= 0x40000u;
}
void BCVoUnit::SetStat4(int value) {
  m_wStatBase[3] = uint16_t(value);
  m_dwDirty1 |= 0x80000u;
}
void BCVoUnit::SetStat5(int value) {
  m_wStatBase[4] = uint16_t(value);
  m_dwDirty1 |= 0x100000u;
}

int BCVoUnit::SetPDValue1(int value) {
  m_iPDValue1 = value;
  m_dwDirty1 |= 0x800u;
  return 1;
}

int BCVoUnit::SetPDValue2(int value) {
  m_iPDValue2 = value;
  m_dwDirty1 |= 0x40u;
  return 1;
}

void BCVoUnit::AddDefenceBonus(int delta) {
  const int64_t bonus = int64_t(m_iDefenceBonus) + delta;
  m_iDefenceBonus = bonus < 0 ? 0 : bonus > INT32_MAX ? INT32_MAX : int32_t(bonus);
}

int BCVoUnit::GetPkProtectBand() const {
  const int count = m_sPkProtectCount;
  if (count < -4) return 0;
  if (count <= 0) return 1;
  if (count <= 10) return 2;
  if (count <= 20) return 3;
  return 4;
}

int64_t BCVoUnit::GetExpForOwnLevelA() { return int64_t(GetExpTableA(uint32_t(GetLevel()))); }

int64_t BCVoUnit::GetExpForOwnLevelB() { return GetExpTableB(uint32_t(GetLevel())); }

int BCVoUnit::GetMaxSP() {
  const int level = GetLevel();
  int sp = 1;
  if (HasClassStats()) {
    if (level < 50)
      sp = 120 * level;
    else if (level < kLevelCap) {
      const SpBand& band = kSpBands[level / 50 - 1];
      sp = band.slope * level - band.offset;
    } else {
      sp = kMaxSPAtCap;
    }
    sp = int(int64_t(sp) * 195 / 100);
    if (level == kLevelCap) sp += kMaxSPCapBonus;
  }
  const int cls = GetClass();
  if (g_iNationCode == kKelEdition)
    sp += GetStat4() * UnitClassFactor(kKelSpPerStat4, cls);
  else if (g_iNationCode >= 0 && g_iNationCode <= 4)
    sp += GetStat4() * UnitClassFactor(g_aiSpPerStat4, cls);
  m_iMaxSP = sp;
  return sp;
}

void BCVoUnit::UpdateMaxSP() { GetMaxSP(); }
