/*
 * Keeps the warp rows, adjusts them to the running nation and finds a row by its display name. The
 * rows start without names, and the search passes over a row whose name is still null, so a lookup
 * made before the names are filled in finds nothing. The nation edits are chosen by g_iNationCode,
 * which therefore has to be set before InitNationWarpTables runs. A row's index is its zone
 * number, so the order of the rows is part of the data.
 */
#include "rules/tables/warp_dest_table.h"

#include "core/state/app_globals.h"
#include "core/text/text_record.h"

// Zone, minimum level and warp points. The points that the map data does
// not give here stay at (0, 0).
WarpDest g_warpDestTable[WARP_DEST_COUNT] = {
    {nullptr, 1, {{29056, 3712}, {3840, 8960}, {29568, 29568}, {2624, 30400}, {16000, 19584}}},  // 0
    {nullptr, 80, {}},                                                                           // 1
    {nullptr, 20, {}},                                                                           // 2
    {nullptr, 40, {}},                                                                           // 3
    {nullptr, 60, {}},                                                                           // 4
    {nullptr, 100, {}},                                                                          // 5
    {nullptr, 120, {}},                                                                          // 6
    {nullptr, 180, {}},                                                                          // 7
    {nullptr, 280, {{8448, 1536}, {8448, 1536}, {8448, 1536}, {8448, 1536}, {0, 0}}},            // 8
    {nullptr, 100, {}},                                                                          // 9
    {nullptr, 120, {}},                                                                          // 10
    {nullptr, 180, {}},                                                                          // 11
    {nullptr, 280, {}},                                                                          // 12
    {nullptr, 380, {}},                                                                          // 13
    {nullptr, 460, {}},                                                                          // 14
    {nullptr, 560, {}},                                                                          // 15
    {nullptr, 660, {}},                                                                          // 16
    {nullptr, 900, {}},                                                                          // 17
    {nullptr, 300, {}},                                                                          // 18
    {nullptr, 380, {}},                                                                          // 19
    {nullptr, 460, {}},                                                                          // 20
    {nullptr, 560, {}},                                                                          // 21
    {nullptr, 660, {}},                                                                          // 22
    {nullptr, 900, {}},                                                                          // 23
    {nullptr, 9999, {}},                                                                         // 24
    {nullptr, 9999, {}},                                                                         // 25
    {nullptr, 9999, {}},                                                                         // 26
    {nullptr, 1050, {}},                                                                         // 27
    {nullptr, 200, {}},                                                                          // 28
    {nullptr, 1180, {}},                                                                         // 29
    {nullptr, 200, {}},                                                                          // 30
    {nullptr, 9999, {}},                                                                         // 31
    {nullptr, 1050, {}},                                                                         // 32
    {nullptr, 1180, {}},                                                                         // 33
    {nullptr, 1380, {}},                                                                         // 34
    {nullptr, 1, {}},                                                                            // 35
    {nullptr, 1380, {}},                                                                         // 36
    {nullptr, 9999, {}},                                                                         // 37
    {nullptr, 9999, {}},                                                                         // 38
    {nullptr, 1380, {}},                                                                         // 39
    {nullptr, 1500, {}},                                                                         // 40
    {nullptr, 1500, {}},                                                                         // 41
    {nullptr, 100, {}},                                                                          // 42
    {nullptr, 1180, {}},                                                                         // 43
    {nullptr, 300, {}},                                                                          // 44
};

namespace {
// One replacement of a row's minimum level, applied by InitNationWarpTables.
struct LevelEdit {
  // Index into g_warpDestTable, so it must stay below WARP_DEST_COUNT.
  int zone;
  // Has the width of WarpDest::wMinLevel, so the copy does not narrow.
  uint16_t level;
};

// Edition 1's minimum levels.
constexpr LevelEdit kQuarvMinLevels[] = {
    {1, 120}, {2, 30},   {3, 60},   {4, 90},   {5, 150},  {9, 150},  {6, 200},  {10, 200}, {7, 250},  {11, 250},
    {8, 300}, {12, 300}, {13, 330}, {19, 330}, {14, 420}, {20, 420}, {15, 520}, {21, 520}, {16, 620}, {22, 620},
};

// Replaces one warp point of one row. The indexes are used as given: zone must lie in 0 to 44 and
// point in 0 to 4.
void SetPoint(int zone, int point, int32_t x, int32_t z) { g_warpDestTable[zone].aPoints[point] = {x, z}; }
}  // namespace

// Assigns constants over the static rows and does not restore them first. A second call under a
// different nation code would therefore add its edits to those already made.
void InitNationWarpTables() {
  switch (g_iNationCode) {
    case 0:
    case 1:
    case 2:
      // Zones 5, 6 and 7 get points 0 and 1 here; their points 2 to 4 stay at (0, 0).
      SetPoint(5, 0, 8896, 8000);
      SetPoint(5, 1, 31296, 31296);
      SetPoint(6, 0, 1984, 28608);
      SetPoint(6, 1, 31808, 3136);
      SetPoint(7, 0, 8256, 30912);
      SetPoint(7, 1, 31040, 1984);
      // Nation 1 shares the points above and changes the levels as well. The edits go both ways:
      // zone 5 rises from 100 to 150, while zone 13 falls from 380 to 330. A zone that is not
      // listed, such as 17 at 900, keeps its static level.
      if (g_iNationCode == 1)
        for (const LevelEdit& edit : kQuarvMinLevels) g_warpDestTable[edit.zone].wMinLevel = edit.level;
      break;
    case 3:
      // Zone 13 gets three points; its points 3 and 4 stay at (0, 0).
      SetPoint(13, 0, 1984, 1728);
      SetPoint(13, 1, 13824, 14080);
      SetPoint(13, 2, 4064, 7328);
      break;
    case 4:
      // Puts the first four points of zone 0 on one place, over their static values. Point 4 keeps
      // (16000, 19584).
      for (int point = 0; point < 4; ++point) SetPoint(0, point, 29248, 2496);
      break;
    // Another nation code runs on the static rows unchanged.
    default: break;
  }
}

// Searches in row order, so when two rows share a name the lower zone wins. Zone 0 is a valid
// result, so a caller must test for a negative value and not for zero.
int FindZoneByName(const char* name, int* minLevel) {
  // Written before the first exit, so both failing returns leave 0 behind.
  if (minLevel) *minLevel = 0;
  if (!name) return -1;
  for (int zone = 0; zone < WARP_DEST_COUNT; ++zone) {
    const WarpDest& row = g_warpDestTable[zone];
    // The null test has to come first, as it keeps unnamed rows out of the text comparison.
    if (row.pszName && TextEqualNoCase(row.pszName, name)) {
      if (minLevel) *minLevel = row.wMinLevel;
      return zone;
    }
  }
  return -1;
}
