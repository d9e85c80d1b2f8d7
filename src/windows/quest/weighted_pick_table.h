// A table of up to 50 weighted entries from which one is drawn by a
// four-digit roll: the weights of a loaded table sum to 10000, and an entry
// is taken where the running sum of the enabled weights first exceeds the
// roll. Normalize scales what stays enabled back to 10000, so entries can
// be drawn without repetition by clearing each one drawn.
#pragma once

#include <cstdint>

struct WeightedPickEntry {
  int32_t iId = 0;
  int32_t iWeight = 0;
  int32_t bEnabled = 0;
  int32_t iValue = 0;
};

inline constexpr int WEIGHTED_PICK_MAX_ENTRIES = 50;
inline constexpr int WEIGHTED_PICK_TOTAL = 10000;

class WeightedPickTable {
 public:
  // Copies id, weight and value of count entries and enables each: 1. For a
  // count outside 1 to 50 or weights whose sum is not exactly 10000: 0 and
  // the table left empty.
  int Load(const WeightedPickEntry* source, int count);
  // The entry the roll (RandomDigits4) falls on, or null. With no enabled
  // weight to draw from it answers null without rolling.
  WeightedPickEntry* Pick();
  // Sets each enabled weight to weight x 10000 / the enabled sum and gives
  // what the rounding left short to the largest enabled weight (the last of
  // equal ones): 1. With no enabled entry or a sum that is not positive it
  // changes nothing: 0.
  int Normalize();

  int GetCount() const { return m_iCount; }
  WeightedPickEntry* GetAt(int index) { return index >= 0 && index < m_iCount ? &m_entries[index] : nullptr; }

 private:
  int64_t EnabledSum() const;

  int m_iCount = 0;
  WeightedPickEntry m_entries[WEIGHTED_PICK_MAX_ENTRIES] = {};
};
