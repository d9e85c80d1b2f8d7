// The map markers and the 256 counters two server messages fill for the
// minimap (the markers of zones 37 and 38) and the head-up display (the
// counters). The connection's worker writes the markers while the main
// thread reads them and keeps the counters, so every operation takes the
// list's lock; a list is read off the message before the lock is taken.
#pragma once

#include <cstdint>
#include <mutex>

struct CCoder;

inline constexpr int MAP_MARK_MAX = 1000;
inline constexpr int MAP_MARK_COUNTERS = 256;

class BCMapMarkList {
 public:
  BCMapMarkList() { Clear(); }

  // Chosen index -1, every counter, the count and every entry 0 (start-up
  // and each zone).
  void Clear();
  // Message 476: u16 n (more than 1000 counts as 1000: only that many are
  // read), then n x (u8 group, u16 x, u16 z). A body too short for its
  // entries answers 0 and leaves the list as it was; 1 otherwise.
  int ReadGroupList(CCoder& in);
  // Message 522: u16 n (capped at 1000), then n x (u8 x, u8 z); group 0.
  int ReadPairList(CCoder& in);

  // Counter i (0 to 255); an index outside answers 0 and changes nothing.
  int SetCounter(int index, int value);
  int GetCounter(int index) const;
  int AddToCounter(int index, int delta);
  // The index of the largest counter, ties broken by coin flips in walking
  // order; computed once and kept until Clear.
  int GetChosen();

  int GetCount() const;
  // Entry i, or 0 past the count.
  int GetGroup(int i) const;
  int GetX(int i) const;
  int GetZ(int i) const;

 private:
  bool Has(int i) const { return i >= 0 && i < m_iCount && i < MAP_MARK_MAX; }
  void Store(int n, const uint8_t* group, const uint16_t* x, const uint16_t* z);

  mutable std::mutex m_cs;
  int32_t m_iChosen;
  int32_t m_aiCounters[MAP_MARK_COUNTERS];
  int32_t m_iCount;
  uint8_t m_abyGroup[MAP_MARK_MAX];
  uint16_t m_awX[MAP_MARK_MAX];
  uint16_t m_awZ[MAP_MARK_MAX];
};

extern BCMapMarkList g_bcMapMarkList;
