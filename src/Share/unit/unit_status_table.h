// The bits of the five status words that carry a value, each word's list in
// the one order that both the remaining-time lookups and the status blocks
// of the unit update walk: where a bit's counter lives, how its value
// travels in the block, and how the persistent data's absence changes both.
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int UNIT_STATUS_WORDS = 5;

// Where a bit's counter is kept.
enum StatusCounterHome : uint8_t {
  STATUS_HOME_NONE = 0,     // no counter (the fishing parameters)
  STATUS_HOME_UNIT = 1,     // m_dwEffectTime[index]
  STATUS_HOME_INDEXED = 2,  // m_dwIndexedEffectTime[index]
  STATUS_HOME_UNIT2 = 3,    // m_dwEffectTime2[index]
  STATUS_HOME_PD = 4,       // BSUnitPD::m_adwStatusCounters[index]
};

// The bit's value in a status block.
enum StatusValueForm : uint8_t {
  STATUS_VALUE_U16 = 0,         // the counter
  STATUS_VALUE_U32 = 1,         // the counter
  STATUS_VALUE_FISHING = 2,     // u16 a, u16 b: the fishing command's parameters
  STATUS_VALUE_TIME_PARAM = 3,  // u16 counter, u16 the bit's first parameter (persistent data)
  STATUS_VALUE_SPLIT_PD = 4,    // u32: low half the counter, high half the persistent value
  STATUS_VALUE_SPLIT_UNIT = 5,  // u32: low half the counter, high half m_iEffectValue7
};

enum StatusRowFlag : uint8_t {
  // The block carries the value only to a unit with persistent data.
  STATUS_ROW_SENT_WITH_PD = 0x1,
  // The remaining-time lookup passes the bit by on a unit without it.
  STATUS_ROW_LOOKUP_WITH_PD = 0x2,
};

struct StatusRow {
  uint32_t bit;
  uint8_t home;   // StatusCounterHome
  uint8_t index;  // in the home's array
  uint8_t form;   // StatusValueForm
  uint8_t flags;  // StatusRowFlag
};

struct StatusTable {
  const StatusRow* rows;
  int count;
};

// The list of word 1 to 5; an empty list for any other word.
StatusTable GetStatusTable(int word);
// The counter of the row in the unit, null for a row without one and for a
// persistent counter of a unit without persistent data.
uint32_t* GetStatusCounter(BCVoUnit* unit, const StatusRow& row);
// The row of the bit (exactly one bit) in the word's list, null when none.
const StatusRow* FindStatusRow(int word, uint32_t bit);
