// The status words and the remaining times of their effects. In this client
// the words and counters change only through the update's status blocks,
// InitFromDef and the setters here; nothing counts a counter down.
#include "Share/unit/unit_status_table.h"
#include "Share/unit/vo_unit.h"
#include "rules/tables/unit_pd.h"

namespace {

// The number of counters that may be reached by index; both index methods refuse anything from 38
// up.
constexpr int kIndexedCounters = 38;
// Word 2 bits 0x40000 .. 0x4000000 carry two parameters each.
constexpr uint32_t kFirstStatus2ParamBit = 0x40000u;

// The first usable row whose bit is in the mask decides, so a mask with several bits answers one
// time only. STATUS_NO_TIME means that no row matched, while 0 can also come from a matching row
// that has no counter at present.
uint32_t StatusTime(BCVoUnit* unit, int word, uint32_t mask) {
  const StatusTable table = GetStatusTable(word);
  for (int i = 0; i < table.count; ++i) {
    const StatusRow& row = table.rows[i];
    if (row.home == STATUS_HOME_NONE) continue;
    // Without the unit's PD block such a row is passed over and the search goes on, instead of
    // ending with 0.
    if ((row.flags & STATUS_ROW_LOOKUP_WITH_PD) && unit->m_unitPD == nullptr) continue;
    if ((mask & row.bit) == 0) continue;
    const uint32_t* counter = GetStatusCounter(unit, row);
    return counter ? *counter : 0;
  }
  return BCVoUnit::STATUS_NO_TIME;
}

// The index of a single bit, -1 for none or several.
int BitIndex(uint32_t bit) {
  // A single bit shares nothing with the value one below it. So 0x40000 passes and gives 18, while
  // 0x6 has two bits and gives -1.
  if (bit == 0 || (bit & (bit - 1)) != 0) return -1;
  int n = 0;
  while ((bit >>= 1) != 0) ++n;
  return n;
}

// Answers null for an unknown bit and for a status whose counter is not kept in the PD block. The
// three PD methods below then do nothing or answer 0.
uint32_t* PDCounter(BCVoUnit* unit, int word, uint32_t bit) {
  const StatusRow* row = FindStatusRow(word, bit);
  if (row == nullptr || row->home != STATUS_HOME_PD) return nullptr;
  return GetStatusCounter(unit, *row);
}

}  // namespace

uint32_t BCVoUnit::GetStatusTime1(uint32_t mask) { return StatusTime(this, 1, mask); }
uint32_t BCVoUnit::GetStatusTime2(uint32_t mask) { return StatusTime(this, 2, mask); }
uint32_t BCVoUnit::GetStatusTime3(uint32_t mask) { return StatusTime(this, 3, mask); }
uint32_t BCVoUnit::GetStatusTime4(uint32_t mask) { return StatusTime(this, 4, mask); }
uint32_t BCVoUnit::GetStatusTime5(uint32_t mask) { return StatusTime(this, 5, mask); }

// Answers the mask it was given, not the resulting status word. The change flag is raised even if
// the bits were set already.
uint32_t BCVoUnit::SetStatus1Bits(uint32_t mask) {
  m_dwStatus1 |= mask;
  m_bStatusChanged1 = 1;
  return mask;
}

// The answer is the inverted mask that was applied, not the new status word; the other clearing
// methods do the same.
uint32_t BCVoUnit::ClearStatus1Bits(uint32_t mask) {
  m_dwStatus1 &= ~mask;
  m_bStatusChanged1 = 1;
  return ~mask;
}

uint32_t BCVoUnit::ClearStatus2Bits(uint32_t mask) {
  m_dwStatus2 &= ~mask;
  m_bStatusChanged2 = 1;
  return ~mask;
}

uint32_t BCVoUnit::SetStatus3Bits(uint32_t mask) {
  m_dwStatus3 |= mask;
  m_bStatusChanged3 = 1;
  return mask;
}

uint32_t BCVoUnit::ClearStatus3Bits(uint32_t mask) {
  m_dwStatus3 &= ~mask;
  m_bStatusChanged3 = 1;
  return ~mask;
}

uint32_t BCVoUnit::GetEffectTimeByIndex(int index) {
  if (index < 0 || index >= kIndexedCounters) return 0;
  return m_dwIndexedEffectTime[index];
}

void BCVoUnit::DecEffectTimeByIndex(uint32_t index) {
  // A negative index passed by a caller arrives as a huge unsigned number and is ignored by the
  // same compare.
  if (index < uint32_t(kIndexedCounters)) --m_dwIndexedEffectTime[index];
}

uint32_t BCVoUnit::GetPDStatusTime(int word, uint32_t bit) {
  const uint32_t* counter = PDCounter(this, word, bit);
  return counter ? *counter : 0;
}

void BCVoUnit::SetPDStatusTime(int word, uint32_t bit, uint32_t value) {
  if (uint32_t* counter = PDCounter(this, word, bit)) *counter = value;
}

void BCVoUnit::DecPDStatusTime(int word, uint32_t bit) {
  if (uint32_t* counter = PDCounter(this, word, bit)) --*counter;
}

void BCVoUnit::SetPDStatus2Param(uint32_t bit, int which, int32_t value) {
  // Counted from the first parameter bit: 0x80000 is bit 19, so 19 - 18 = 1, and 0x4000000 gives
  // 8. Zero or several bits give -1 - 18 = -19 and are refused below.
  const int param = BitIndex(bit) - BitIndex(kFirstStatus2ParamBit);
  if (m_unitPD == nullptr || bit < kFirstStatus2ParamBit || param < 0 || param >= UNIT_PD_STATUS2_PARAMS || which < 0 ||
      which > 1)
    return;
  m_unitPD->m_aiStatus2Params[param][which] = value;
}

void BCVoUnit::SetPDStatus3Param(uint32_t bit, int32_t value) {
  if (m_unitPD == nullptr) return;
  // The bit must match exactly. A mask of 0x30000 matches neither line and writes nothing.
  if (bit == 0x10000u) m_unitPD->m_aiStatus3Params[0] = value;
  if (bit == 0x20000u) m_unitPD->m_aiStatus3Params[1] = value;
}

void BCVoUnit::SetPDStatusExtra(int32_t value) {
  if (m_unitPD) m_unitPD->m_iStatusExtra = value;
}
