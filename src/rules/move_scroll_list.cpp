/*
 * Turns a fixed table of text ids, zones and warp points into the global list of ready-made names,
 * and answers lookups on it. The build has to run first, with the texts already loaded, because
 * names are formatted at that moment. The edition decides both which entries the build skips and
 * which count the lookups use, so the two must agree.
 */
#include "rules/move_scroll_list.h"

#include <cstdio>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "rules/tables/warp_dest_table.h"

MoveScrollDest g_moveScrollList[MAX_MOVE_SCROLL_POS_COUNT];
int32_t g_iMoveRow = 0;
int32_t g_iMoveItem = 0;

namespace {
constexpr int kGlobalEdition = 4;
// The 68 table entries less the 3 skipped ones; change it together with kFirstSkipped and
// kLastSkipped.
constexpr int kGlobalEditionCount = 65;

// A name is "%s %s" of its first two texts, followed directly by the third
// text when there is one (0: none).
struct DestSource {
  int iText1;
  int iText2;
  int iText3;
  int iZone;
  int iPoint;
};

// For example, {1633, 491, 1627, 15, 0} is text 1633, a space, then texts 491 and 1627 joined,
// leading to zone 15, point 0. The order here is the order of the built list, and the skipped
// range refers to positions in this table, so inserting a row near the top shifts that range.
constexpr DestSource kDestinations[] = {
    {131, 344, 0, 0, 0},       {131, 345, 0, 0, 1},       {131, 346, 0, 0, 2},       {131, 347, 0, 0, 3},
    {131, 348, 0, 0, 4},       {133, 349, 0, 2, 0},       {133, 350, 0, 2, 1},       {133, 351, 0, 2, 2},
    {133, 357, 0, 2, 3},       {134, 348, 0, 3, 0},       {134, 352, 0, 3, 1},       {134, 351, 0, 3, 2},
    {135, 350, 0, 4, 0},       {135, 353, 0, 4, 1},       {135, 351, 0, 4, 2},       {132, 352, 0, 1, 0},
    {132, 460, 0, 1, 2},       {132, 351, 0, 1, 1},       {356, 348, 0, 5, 0},       {356, 373, 0, 5, 1},
    {372, 357, 0, 6, 0},       {372, 388, 0, 6, 1},       {387, 373, 0, 7, 0},       {387, 399, 0, 7, 1},
    {398, 388, 0, 8, 0},       {459, 353, 0, 13, 0},      {459, 351, 0, 13, 1},      {459, 491, 0, 13, 2},
    {1634, 460, 0, 14, 0},     {1634, 351, 0, 14, 1},     {1634, 513, 0, 14, 2},     {1633, 491, 1627, 15, 0},
    {1633, 351, 1627, 15, 1},  {1633, 539, 1627, 15, 2},  {1633, 491, 1628, 21, 0},  {1633, 351, 1628, 21, 1},
    {1633, 539, 1628, 21, 2},  {1632, 513, 1627, 16, 0},  {1632, 638, 1627, 16, 1},  {1632, 513, 1628, 22, 0},
    {1632, 638, 1628, 22, 1},  {1631, 539, 1627, 23, 0},  {1631, 758, 1627, 23, 1},  {1631, 539, 1628, 17, 0},
    {1631, 758, 1628, 17, 1},  {754, 638, 1627, 27, 0},   {754, 1030, 1627, 27, 1},  {754, 638, 1628, 32, 0},
    {754, 1030, 1628, 32, 1},  {1018, 1020, 1627, 29, 0}, {1018, 351, 1627, 29, 1},  {1018, 1213, 1627, 29, 2},
    {1018, 1020, 1628, 33, 0}, {1018, 351, 1628, 33, 1},  {1018, 1213, 1628, 33, 2}, {1018, 1020, 1629, 43, 0},
    {1018, 351, 1629, 43, 1},  {1018, 1213, 1629, 43, 2}, {1212, 1030, 1627, 34, 0}, {1212, 351, 1627, 34, 1},
    {1212, 1030, 1628, 36, 0}, {1212, 351, 1628, 36, 1},  {1212, 1030, 1629, 39, 0}, {1212, 351, 1629, 39, 1},
    {1212, 1030, 1630, 40, 0}, {1212, 351, 1630, 40, 1},  {1212, 1030, 1645, 41, 0}, {1212, 351, 1645, 41, 1},
};
// The list is fixed, so it can never outgrow the array.
static_assert(sizeof kDestinations / sizeof kDestinations[0] == MAX_MOVE_SCROLL_POS_COUNT);

// Entries 1 to 3 (zone 0, points 1 to 3) are left out in edition 4.
constexpr int kFirstSkipped = 1;
constexpr int kLastSkipped = 3;

// A text the table does not hold formats as empty.
const char* TextOrEmpty(int id) {
  // A null handed to %s is undefined in snprintf, hence the empty string.
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}

void FormatDestination(const DestSource& source, MoveScrollDest* dest) {
  char name[512];
  if (source.iText3)
    std::snprintf(name, sizeof name, "%s %s%s", TextOrEmpty(source.iText1), TextOrEmpty(source.iText2),
                  TextOrEmpty(source.iText3));
  else
    std::snprintf(name, sizeof name, "%s %s", TextOrEmpty(source.iText1), TextOrEmpty(source.iText2));
  SafeCopyDbcs(dest->szName, name, MOVE_SCROLL_NAME_SIZE - 1);
  dest->iZone = source.iZone;
  dest->iPoint = source.iPoint;
}
}  // namespace

int BuildMoveScrollList() {
  // Also clears rows 65 to 67, which edition 4 does not fill. A cleared row still reads as zone 0,
  // point 0, so readers have to stop at GetMoveScrollCount.
  std::memset(g_moveScrollList, 0, sizeof g_moveScrollList);
  int count = 0;
  for (int entry = 0; entry < MAX_MOVE_SCROLL_POS_COUNT; ++entry) {
    // Skipping advances entry but not count, which keeps the list without holes: in edition 4,
    // table entry 4 lands in row 1.
    if (g_iNationCode == kGlobalEdition && entry >= kFirstSkipped && entry <= kLastSkipped) continue;
    FormatDestination(kDestinations[entry], &g_moveScrollList[count]);
    ++count;
  }
  return 1;
}

int GetMoveScrollCount() { return g_iNationCode == kGlobalEdition ? kGlobalEditionCount : MAX_MOVE_SCROLL_POS_COUNT; }

const char* GetMoveRowZoneName() {
  // Tested against the edition's count, not the array size: row 65 in edition 4 gives null instead
  // of the name of zone 0.
  if (g_iMoveRow < 0 || g_iMoveRow >= GetMoveScrollCount()) return nullptr;
  const int zone = g_moveScrollList[g_iMoveRow].iZone;
  if (zone < 0 || zone >= WARP_DEST_COUNT) return nullptr;
  return g_warpDestTable[zone].pszName;
}
