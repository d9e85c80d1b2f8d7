// The list of the unit-level rank window: the answer to the level-rank
// request, handed over by the connection's worker and read by the window on
// the main thread, both under the list's lock.
//
// PLACEHOLDER for the window itself: this stand-in keeps the mode the
// window shows and the list it would draw; the window is not built yet.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int UNIT_LEVEL_RANK_MAX = 127;  // the count is a signed byte

// One 32-byte record: the name, a level byte, then a u16 (mode 0) or eight
// bytes (other modes).
struct UnitLevelRankRecord {
  char szName[17];
  uint8_t byValue;
  uint16_t wValue;
  uint8_t abPad[4];
  uint8_t abExtra[8];
};
static_assert(sizeof(UnitLevelRankRecord) == 32, "a level-rank record is 32 bytes");

class BCGetUnitLevelRankPanel {
 public:
  // The mode the window shows; a list of another mode is dropped.
  void SetShownMode(int mode);
  // Worker: replaces the list with n records when mode is the shown one.
  void SetRankList(int mode, int n, const UnitLevelRankRecord* records);
  // Main thread: copies the list into out (UNIT_LEVEL_RANK_MAX records);
  // answers its count.
  int CopyRankList(UnitLevelRankRecord* out) const;

 private:
  mutable std::mutex m_cs;
  int m_iMode = 0;
  int m_iCount = 0;
  UnitLevelRankRecord m_aRecords[UNIT_LEVEL_RANK_MAX] = {};
};

extern BCGetUnitLevelRankPanel g_unitLevelRankPanel;
