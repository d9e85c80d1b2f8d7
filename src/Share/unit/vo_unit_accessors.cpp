// The small accessors the shared unit rules carry. The client's own code
// reads the fields directly; these keep the rule set whole.
#include "Share/unit/vo_unit.h"
#include "objects/vo_unit_def.h"
#include "platform/system/little_endian.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

namespace {
// Bounds-checked reads and writes of a unit's effect slots, null-tolerant access to its linked
// trade offer, definition and PD record, and helpers for a packed nine-byte record. A bad index or
// missing link reads as zero and drops the write, so callers can't tell that from a stored zero.
constexpr int kEffectTimes = 34;
constexpr int kEffectTimes2 = 2;
constexpr int kEffectValues = 8;
// Byte 0 holds the value, so the words fill bytes 1-4 and 5-8, neither on a four-byte boundary.
constexpr int kPackedWord1 = 1;
constexpr int kPackedWord2 = 5;

// Maps an index onto eight separately named fields; the getter and setter share its range check,
// so 8 or -1 gives null.
int32_t* EffectValueSlot(BCVoUnit& unit, int n) {
  int32_t* const slots[kEffectValues] = {&unit.m_iEffectValue0, &unit.m_iEffectValue1, &unit.m_iEffectValue2,
                                         &unit.m_iEffectValue3, &unit.m_iEffectValue4, &unit.m_iEffectValue5,
                                         &unit.m_iEffectValue6, &unit.m_iEffectValue7};
  return n >= 0 && n < kEffectValues ? slots[n] : nullptr;
}

// Reads the old word first, so the record must already be filled; bits can be set here but not
// cleared.
void OrWord(uint8_t* at, uint32_t bits) { StoreU32(at, LoadU32(at) | bits); }
}  // namespace

uint32_t BCVoUnit::GetEffectTime(int index) const {
  return index >= 0 && index < kEffectTimes ? m_dwEffectTime[index] : 0;
}

void BCVoUnit::SetEffectTime(int index, uint32_t value) {
  if (index >= 0 && index < kEffectTimes) m_dwEffectTime[index] = value;
}

uint32_t BCVoUnit::GetEffectTime2(int index) const {
  return index >= 0 && index < kEffectTimes2 ? m_dwEffectTime2[index] : 0;
}

void BCVoUnit::SetEffectTime2(int index, uint32_t value) {
  if (index >= 0 && index < kEffectTimes2) m_dwEffectTime2[index] = value;
}

int32_t BCVoUnit::GetEffectValue(int n) const {
  // The cast only lets the const getter share the lookup; nothing is written through the slot.
  const int32_t* slot = EffectValueSlot(const_cast<BCVoUnit&>(*this), n);
  return slot ? *slot : 0;
}

void BCVoUnit::SetEffectValue(int n, int32_t value) {
  if (int32_t* slot = EffectValueSlot(*this, n)) *slot = value;
}

int64_t BCVoUnit::GetTradeOfferMoney() const { return m_pTradeOffer ? m_pTradeOffer->m_i64Money : 0; }

float BCVoUnit::GetDefSpeed() const { return m_pUnitDef ? m_pUnitDef->m_fSpeed : 0.0f; }

int BCVoUnit::GetDefSpeedValue() const { return m_pUnitDef ? m_pUnitDef->m_iSpeed : 0; }

void BCVoUnit::AddPDTotal(int64_t amount) {
  // Without a PD record the amount is dropped, not kept for later.
  if (m_unitPD) m_unitPD->m_i64Total += amount;
}

void BCVoUnit::InitPackedRecord9(uint8_t out[9], uint8_t value, int32_t word1, int32_t word2) {
  out[0] = value;
  StoreU32(out + kPackedWord1, uint32_t(word1));
  StoreU32(out + kPackedWord2, uint32_t(word2));
}

void BCVoUnit::OrPackedRecord9Word1(uint8_t record[9], uint32_t bits) { OrWord(record + kPackedWord1, bits); }

void BCVoUnit::OrPackedRecord9Word2(uint8_t record[9], uint32_t bits) { OrWord(record + kPackedWord2, bits); }
