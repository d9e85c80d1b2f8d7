// HP, MP and SP with their maxima and the PK count. The server's update
// blocks set the values; the level and effect code recompute the maxima;
// every change marks the change words the next update record and the HUD
// read.
#include <algorithm>

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "core/util/tab_logger.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_pd.h"

namespace {
constexpr int kKelEdition = 3;
// AddPkCount holds the count within this limit on both sides of zero; SetPkCount stores its value
// without it.
constexpr int kPkCountLimit = 1000;

// Status word 1: doubled (a creature's own boost), doubled, halved.
constexpr uint32_t kStatus1CreatureDouble = 0x8000000u;
constexpr uint32_t kStatus1Double = 0x2000u;
constexpr uint32_t kStatus1Halve = 0x8000u;
// Status word 3: the percent boosts of the maximum HP.
constexpr uint32_t kStatus3Hp15 = 0x8u;
constexpr uint32_t kStatus3Hp20 = 0x4000u;
constexpr uint32_t kStatus3Hp10a = 0x10u;
constexpr uint32_t kStatus3Hp10b = 0x80u;
constexpr uint32_t kStatus3Hp20a = 0x20u;
constexpr uint32_t kStatus3Hp20b = 0x100u;
constexpr uint32_t kStatus3HpAll =
    kStatus3Hp15 | kStatus3Hp20 | kStatus3Hp10a | kStatus3Hp10b | kStatus3Hp20a | kStatus3Hp20b;

// The halving of status bit 0x8000: 80 % in the Kel edition, half in the
// others.
int64_t ApplyHalve(int64_t value) {
  // Multiplying before dividing keeps the integer result close: 1001 gives 80080 / 100 = 800.
  if (g_iNationCode == kKelEdition) return value * 80 / 100;
  // Code 3 has already returned, so this halves for 0, 1, 2 and 4; any other code leaves the value
  // as it is.
  if (g_iNationCode >= 0 && g_iNationCode <= 4) return value / 2;
  return value;
}

// The boosts other than the first two bits, which both rules add alike.
int SharedHpPercent(uint32_t status3) {
  // Each bit counts on its own, so all four together give 60.
  int p = 0;
  if (status3 & kStatus3Hp10a) p += 10;
  if (status3 & kStatus3Hp10b) p += 10;
  if (status3 & kStatus3Hp20a) p += 20;
  if (status3 & kStatus3Hp20b) p += 20;
  return p;
}

// The cap applies to the finished sum, not to the single boosts: 20 + 10 + 20 = 50 becomes 30 in
// the Kel edition and stays 50 elsewhere.
int CapKelPercent(int p) { return (g_iNationCode == kKelEdition) ? std::min(p, 30) : p; }

// The ranges have gaps: 9009 and 9010 are not in the set.
bool IsLevelledSkillCmd(uint32_t code) {
  return (code >= 9001 && code <= 9008) || code == 9011 || code == 9012 || code == 10001 || code == 11001 ||
         code == 11002;
}
}  // namespace

// A result of 1 also proves that m_pUnitDef is set, which the callers here rely on before they
// read it.
int BCVoUnit::HasClassStats() const { return m_pUnitDef && m_pUnitDef->m_bClassStats ? 1 : 0; }

// Both change words must be marked together. A creature of class UNIT_CLASS_SOHWANSU gets one more
// bit in m_dwDirty1.
static void MarkHp(BCVoUnit* unit) {
  unit->m_dwDirty2 |= 0x1u;
  unit->m_dwDirty1 |= 0x400000u;
  if (unit->GetClass() == UNIT_CLASS_SOHWANSU) unit->m_dwDirty1 |= 0x8000000u;
}

static void MarkMp(BCVoUnit* unit) {
  unit->m_dwDirty2 |= 0x4u;
  unit->m_dwDirty1 |= 0x800000u;
  if (unit->GetClass() == UNIT_CLASS_SOHWANSU) unit->m_dwDirty1 |= 0x10000000u;
}

// The marks are set even when the clamp leaves the HP unchanged. With 90 of 100 HP, a delta of 30
// gives 100 and a delta of -120 gives 0.
int64_t BCVoUnit::AddHP(int64_t delta) {
  int64_t hp = m_i64HP + delta;
  if (hp < 0) hp = 0;
  const int64_t maxHp = GetMaxHP();
  if (hp > maxHp) hp = maxHp;
  m_i64HP = hp;
  MarkHp(this);
  return m_i64HP;
}

int BCVoUnit::AddMP(int delta) {
  // The sum is widened to 64 bits first, so a large delta cannot wrap around before the clamp sees
  // it.
  int64_t mp = int64_t(m_iMP) + delta;
  mp = std::min<int64_t>(mp, GetMaxMP());
  m_iMP = int32_t(std::max<int64_t>(mp, 0));
  MarkMp(this);
  return m_iMP;
}

int BCVoUnit::AddSP(int delta) {
  // SP marks nothing in m_dwDirty1, unlike HP and MP; it calls MarkForRefresh instead.
  MarkForRefresh();
  int64_t sp = int64_t(m_iSP) + delta;
  sp = std::min<int64_t>(sp, GetMaxSP());
  m_iSP = int32_t(std::max<int64_t>(sp, 0));
  m_dwDirty2 |= 0x2u;
  return m_iSP;
}

int64_t BCVoUnit::SetHP(int64_t value, int fromServer) {
  // A server value is stored unclamped, even above the current maximum. Local callers pass 0 and
  // get the range 0 to GetMaxHP().
  if (!fromServer) value = std::max<int64_t>(std::min(value, GetMaxHP()), 0);
  m_i64HP = value;
  MarkHp(this);
  return m_i64HP;
}

int BCVoUnit::SetMP(int value, int fromServer) {
  if (!fromServer) value = int(std::max<int64_t>(std::min<int64_t>(value, GetMaxMP()), 0));
  m_iMP = value;
  MarkMp(this);
  return m_iMP;
}

int BCVoUnit::SetSP(int value, int fromServer) {
  MarkForRefresh();
  if (!fromServer) value = std::max(std::min(value, GetMaxSP()), 0);
  m_iSP = value;
  m_dwDirty2 |= 0x2u;
  return m_iSP;
}

void BCVoUnit::RecalcMaxHP() {
  if (HasClassStats()) {
    const int cls = GetClass();
    // The casts make the level and stat products 64-bit before they are added.
    int64_t maxHp = int64_t(GetLevel()) * UnitClassFactor(g_aiHpPerLevel, cls) + m_wMaxHPBonus + m_i64MaxHPBase +
                    int64_t(GetStat4()) * UnitClassFactor(g_aiHpPerStat4, cls);
    if (HasCompanion())
      if (BCVoUnit* companion = GetCompanionUnit()) maxHp += companion->GetWornHPBonus();
    // The two doublings stack, so a creature with both bits gets four times the sum. The halving
    // comes after them and the percentage last.
    if ((m_dwStatus1 & kStatus1CreatureDouble) && cls == UNIT_CLASS_SOHWANSU) maxHp *= 2;
    if (m_dwStatus1 & kStatus1Double) maxHp *= 2;
    if (m_dwStatus1 & kStatus1Halve) maxHp = ApplyHalve(maxHp);
    // Here the two first boosts exclude each other: 20 wins over 15.
    int p = (m_dwStatus3 & kStatus3Hp20) ? 20 : (m_dwStatus3 & kStatus3Hp15) ? 15 : 0;
    p = CapKelPercent(p + SharedHpPercent(m_dwStatus3));
    // For a sum of 1000 with the 15, 20 and one 10 boost, p is 30 and the result is 1300; GetMaxHP
    // adds all three and would use 45 where the cap does not apply.
    m_i64MaxHP = (100 + p) * maxHp / 100;
    m_dwDirty1 |= 0x1000000u;
  }
  // This runs for units without class stats too. It asks GetMaxHP() because m_i64MaxHP is not what
  // limits every unit, and the 0 selects the clamping path of SetHP.
  if (GetHP() > GetMaxHP()) SetHP(GetHP(), 0);
}

void BCVoUnit::RecalcMaxMP() {
  if (!HasClassStats()) return;
  const int cls = GetClass();
  m_iMaxMP = int32_t(m_iMaxMPBase + GetStat3() * UnitClassFactor(g_aiMpPerStat3, cls) +
                     GetLevel() * UnitClassFactor(g_aiMpPerLevel, cls) + m_wMaxMPBonus);
  m_dwDirty1 |= 0x2000000u;
  if (GetMP() > GetMaxMP()) SetMP(int(GetMP()), 0);
}

// Units with class stats other than UNIT_CLASS_SOHWANSU return the stored m_i64MaxHP, which
// RecalcMaxHP has already boosted; boosting it here would count the effects twice. The remaining
// units with a definition are computed afresh on each call.
int64_t BCVoUnit::GetMaxHP() {
  if (m_pUnitDef == nullptr) return m_i64MaxHP;
  const int cls = GetClass();
  int64_t base;
  bool creaturePath = false;
  if (!HasClassStats()) {
    base = m_pUnitDef->m_iHP;
  } else if (cls != UNIT_CLASS_SOHWANSU) {
    return m_i64MaxHP;
  } else {
    // Unlike RecalcMaxHP, this sum starts from the definition's HP and takes in neither
    // m_i64MaxHPBase nor a companion's bonus.
    base = m_pUnitDef->m_iHP + int64_t(UnitClassFactor(g_aiHpPerStat4, cls)) * GetStat4() +
           int64_t(UnitClassFactor(g_aiHpPerLevel, cls)) * GetLevel() + m_wMaxHPBonus;
    creaturePath = true;
  }
  // The creature bit counts only on the creature path; on a unit without class stats it changes
  // nothing.
  const uint32_t status1Mask = kStatus1Halve | kStatus1Double | (creaturePath ? kStatus1CreatureDouble : 0u);
  if ((m_dwStatus1 & status1Mask) == 0 && (m_dwStatus3 & kStatus3HpAll) == 0) return base;
  if (creaturePath && (m_dwStatus1 & kStatus1CreatureDouble)) base *= 2;
  if (m_dwStatus1 & kStatus1Double) base *= 2;
  if (m_dwStatus1 & kStatus1Halve) base = ApplyHalve(base);
  // Here the boosts add up, both first ones included.
  int p = 0;
  if (m_dwStatus3 & kStatus3Hp15) p += 15;
  if (m_dwStatus3 & kStatus3Hp20) p += 20;
  p = CapKelPercent(p + SharedHpPercent(m_dwStatus3));
  return base * (100 + p) / 100;
}

// It chooses its source as GetMaxHP does, but no status bit alters the maximum MP.
int64_t BCVoUnit::GetMaxMP() {
  if (m_pUnitDef == nullptr) return m_iMaxMP;
  if (!HasClassStats()) return m_pUnitDef->m_iMP;
  const int cls = GetClass();
  if (cls != UNIT_CLASS_SOHWANSU) return m_iMaxMP;
  return int64_t(m_pUnitDef->m_iMP) + int64_t(UnitClassFactor(g_aiMpPerStat3, cls)) * GetStat3() +
         int64_t(UnitClassFactor(g_aiMpPerLevel, cls)) * GetLevel() + m_wMaxMPBonus;
}

void BCVoUnit::SetPkCount(int value) {
  MarkForRefresh();
  m_sPkProtectCount = int16_t(value);
  m_dwDirty2 |= 0x8u;
}

int BCVoUnit::AddPkCount(int delta) {
  MarkForRefresh();
  int count = int16_t(uint16_t(m_sPkProtectCount + delta));
  count = std::clamp(count, -kPkCountLimit, kPkCountLimit);
  m_sPkProtectCount = int16_t(count);
  // The penalty is set from a count of 4 upwards; at 3 or below the earlier m_iPkPenalty stays.
  // Level 50 adds 500 to the base value.
  if (count > 3) m_iPkPenalty = uint32_t(GetAuditBaseValue() + GetLevel() * 10);
  m_dwDirty2 |= 0x8u;
  // The record holds the clamped count but the delta as passed: 900 plus 200 is written as
  // "1000,200".
  g_bcGameLog.WriteRecord(GetNickName(), "", "AD_PKC", "%d,%d", count, delta);
  return count;
}

static void SetOrClear(uint32_t& word, uint32_t bit, int on) {
  if (on)
    word |= bit;
  else
    word &= ~bit;
}

// The numbers in these names are hexadecimal masks, not bit positions: Bit10 is 0x10. Clearing
// 0x1, 0x4 or 0x8 drops the mark that an HP, MP or PK change has set.
void BCVoUnit::SetDirty2Bit20(int on) { SetOrClear(m_dwDirty2, 0x20u, on); }
void BCVoUnit::SetDirty2Bit1(int on) { SetOrClear(m_dwDirty2, 0x1u, on); }
void BCVoUnit::SetDirty2Bit4(int on) { SetOrClear(m_dwDirty2, 0x4u, on); }
void BCVoUnit::SetDirty2Bit8(int on) { SetOrClear(m_dwDirty2, 0x8u, on); }
void BCVoUnit::SetDirty2Bit10(int on) { SetOrClear(m_dwDirty2, 0x10u, on); }

// Only the low byte of the parameter counts, so 0x1205 gives 5; a command outside the set gives 0.
int BCVoUnit::GetCmdLevelByte() { return IsLevelledSkillCmd(m_cmd.m_iCmdCode) ? int(m_cmd.m_iParam3 & 0xFFu) : 0; }

int BCVoUnit::HoldsFishingRod() {
  BCEquipment* item = m_hEquip[0].GetEquipment();
  return item && item->GetItemClass() == 11 ? 1 : 0;
}

int BCVoUnit::HoldsHoeQuestItem() {
  BCEquipment* item = m_hEquip[0].GetEquipment();
  return item && IsHoeQuestItemId(item->m_iDefId) ? 1 : 0;
}

// The returned models are dropped; the calls alone matter. Empty slots and items without a
// definition are skipped. Body parts are asked for 5 indices, equipment for 12.
void BCVoUnit::PreloadWornModels() {
  for (BCWornHandle& handle : m_hBodyCompo) {
    BCBodyCompo* part = handle.GetBodyCompo();
    BCBodyCompoDef* def = part ? part->GetDefinition() : nullptr;
    if (def == nullptr) continue;
    for (int i = 0; i < 5; ++i) def->GetPartModel(i, 0, 0);
  }
  for (BCWornHandle& handle : m_hEquip) {
    BCEquipment* item = handle.GetEquipment();
    BCEquipmentDef* def = item ? item->GetDefinition() : nullptr;
    if (def == nullptr) continue;
    for (int i = 0; i < 12; ++i) def->GetPartModel(i, 0, 0);
  }
}

int BCVoUnit::HasActiveEquipLink() {
  for (BCWornHandle& handle : m_hEquip) {
    BCEquipment* item = handle.GetEquipment();
    BCVoObject* linked = item ? item->GetOwner() : nullptr;
    // A link that is not placed does not end the search; the next slots are still tried.
    if (linked && linked->IsPlaced()) return 1;
  }
  return 0;
}

// The letters differ between method and field: C writes m_iValueA and D writes m_iValueB. Without
// m_unitPD the value is dropped silently.
void BCVoUnit::SetPDValueC(int value) {
  if (m_unitPD) m_unitPD->m_iValueA = value;
}

void BCVoUnit::SetPDValueD(int value) {
  if (m_unitPD) m_unitPD->m_iValueB = value;
}

// Returns null for a unit without a definition, so the caller has to check before using the text.
const char* BCVoUnit::GetDefName() { return m_pUnitDef ? m_pUnitDef->GetName() : nullptr; }
