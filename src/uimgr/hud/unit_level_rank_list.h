// The level-ranking mailbox: the answer's reader on the connection's worker
// hands the rows here, and the level-ranking window (86) takes them on the
// main thread. Both sides under the mailbox's lock; the ready flag tells the
// window a list of its kind is waiting.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int UNIT_LEVEL_RANK_MAX = 127;  // the count is a signed byte

// One record as the reader builds it: the name, the class byte, then a u16
// level (kind 0) or the eight bytes of the amount (other kinds).
struct UnitLevelRankRecord {
  char szName[17];
  uint8_t byValue;
  uint16_t wValue;
  uint8_t abPad[4];
  uint8_t abExtra[8];
};
static_assert(sizeof(UnitLevelRankRecord) == 32, "a level-rank record is 32 bytes");

class BCUnitLevelRankMailbox {
 public:
  // The kind the window shows; a list of another kind is dropped, and one
  // waiting of another kind is forgotten.
  void SetShownMode(int mode);
  // Worker: replaces the list with n records when mode is the shown one and
  // raises the ready flag; a negative n is an empty list.
  void SetRankList(int mode, int n, const UnitLevelRankRecord* records);
  // Copies the list into out (UNIT_LEVEL_RANK_MAX records); its count.
  int CopyRankList(UnitLevelRankRecord* out) const;
  // Main thread: when the ready flag is up and the list is of that kind,
  // copies at most max records, clears the flag and answers the count
  // copied; -1 otherwise.
  int TakeRankList(int mode, UnitLevelRankRecord* out, int max);

 private:
  mutable std::mutex m_cs;
  int m_iMode = 0;
  int m_iListMode = 0;
  int m_iCount = 0;
  int m_bReady = 0;
  UnitLevelRankRecord m_aRecords[UNIT_LEVEL_RANK_MAX] = {};
};

extern BCUnitLevelRankMailbox g_unitLevelRankPanel;
