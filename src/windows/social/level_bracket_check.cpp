/*
 * Matches a level against the open bracket of each side, and tests a side's entry count for one
 * server group. Two functions decide on a battle state passed in; the two wrappers first copy the
 * shared state into a local, then supply the player's level or the selected server's group.
 * Finding a bracket does not test whether it is full, so a caller asks the two questions
 * separately.
 */
#include "windows/social/level_bracket_check.h"

#include <climits>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "frontend/login_state.h"
#include "objects/my_unit_holder.h"

namespace {
struct LevelRange {
  int iLow;
  int iHigh;  // inclusive
};
// Indexed by bracket number. The ranges meet without gaps: 250 falls in bracket 0 and 251 in
// bracket 1, while a level below 100 fits none.
constexpr LevelRange kBracketLevels[LEVEL_BAND_SLOTS] = {{100, 250}, {251, 400},  {401, 550},   {551, 700},
                                                         {701, 850}, {851, 1000}, {1001, 1200}, {1201, INT_MAX}};

// Whether side s's open bracket is one of its own and holds the level.
bool SideTakes(const LevelBandEventState& band, int side, int level) {
  if (!band.abActive[side]) return false;
  const int bracket = band.aiSlot[side];
  // The bounds test must precede the table lookup below. Bracket 3 on side 0 is refused, since 3 %
  // 2 is 1.
  if (bracket < 0 || bracket >= LEVEL_BAND_SLOTS || bracket % 2 != side) return false;
  return level >= kBracketLevels[bracket].iLow && level <= kBracketLevels[bracket].iHigh;
}
}  // namespace

int FindLevelBracketOf(const LevelBandEventState& band, int level, int* outSide, int* outBracket) {
  *outSide = 0;
  *outBracket = 0;
  if (level < 0) return 0;
  for (int side = 0; side < LEVEL_BAND_SIDES; ++side) {
    if (SideTakes(band, side, level)) {
      *outSide = side;
      *outBracket = band.aiSlot[side];
      return 1;
    }
  }
  return 0;
}

bool IsLevelBracketFullOf(const LevelBandEventState& band, int side, int group) {
  if (side < 0 || side >= LEVEL_BAND_SIDES || group < 0 || group >= LEVEL_BAND_TABLE_SIZE) return false;
  return band.aaiTable[side][group] >= LEVEL_BRACKET_FULL_COUNT;
}

int FindLevelBracket(int* outSide, int* outBracket) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  LevelBandEventState band{};
  g_levelBandEvent.Read(&band);
  return FindLevelBracketOf(band, me ? me->GetLevel() : -1, outSide, outBracket);
}

bool IsLevelBracketFull(int side) {
  int group = 0;
  {
    // Keeps the selected row, the server count and the group consistent with each other; released
    // before the battle state is read.
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    const int row = g_iSelectedServer.load();
    if (row < 0 || row >= g_iServerCount || row >= MAX_SERVER_ROWS) return true;
    group = g_aiServerGroup[row];
  }
  LevelBandEventState band{};
  g_levelBandEvent.Read(&band);
  return IsLevelBracketFullOf(band, side, group);
}
