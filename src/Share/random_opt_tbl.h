// The two triangular tables the option rollers draw from: a uniform index
// into either gives a value whose chance falls linearly with its size.
// Filled once at start-up (Init) before the first roll reads them.
#pragma once

#include <cstdint>

inline constexpr int RANDOM_OPT_50_SIZE = 1275;   // 50 + 49 + ... + 1
inline constexpr int RANDOM_OPT_100_SIZE = 5050;  // 100 + 99 + ... + 1

class RandomOptTbl {
 public:
  // Value v (1 .. 50) 51 - v times, then v (1 .. 100) 101 - v times, both
  // in rising order. A write that would pass a table's end is not made and
  // logs "RandomOptTbl::Init Error #2". Answers 1.
  int Init();

  // Entry of a table; 0 outside it.
  int Get50(int index) const;
  int Get100(int index) const;
  // One uniform entry of a table (one draw).
  int Draw50() const;
  int Draw100() const;

  uint16_t m_awTable50[RANDOM_OPT_50_SIZE] = {};
  uint8_t m_abyTable100[RANDOM_OPT_100_SIZE] = {};
};

extern RandomOptTbl g_randomOptTbl;
