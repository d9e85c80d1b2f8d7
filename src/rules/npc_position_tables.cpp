/*
 * Answers where a fixed NPC stands from rows built into the program, either as world coordinates
 * or as tile numbers. The quest table is derived from the world table at compile time by leaving
 * out one NPC, so a row added to the first reaches the second by itself. All lookups go through
 * FindRow, which takes the first match and stops at the end marker.
 */
#include "rules/npc_position_tables.h"

#include <array>
#include <cstddef>

namespace {
constexpr int kEndId = -1;

// Row order matters for ids that repeat: 18431 has four rows, and a lookup answers 30018.463,
// 2143.648 because that row comes first. The end marker must stay last, since the scan has no
// other bound.
constexpr NpcPosRow kWorldRows[] = {
    {18000, 28296.986f, 2020.9648f}, {18001, 30912.188f, 4049.1333f}, {18002, 30897.148f, 5117.081f},
    {18003, 30450.25f, 5366.5815f},  {18004, 30950.838f, 4860.121f},  {18005, 30704.78f, 5336.502f},
    {18006, 30662.65f, 2393.7336f},  {18007, 29268.176f, 2063.246f},  {18008, 30555.863f, 2126.3232f},
    {18009, 29545.56f, 4908.021f},   {18100, 2205.1917f, 30847.535f}, {18101, 2252.3809f, 27784.637f},
    {18102, 2277.5845f, 30098.473f}, {18103, 2153.748f, 29155.258f},  {18104, 3006.761f, 27084.756f},
    {18105, 2197.4277f, 27079.814f}, {18200, 4460.4087f, 10167.106f}, {18201, 3961.3384f, 9900.75f},
    {18202, 1744.8022f, 8835.786f},  {18203, 2413.36f, 9269.567f},    {18204, 4636.442f, 7413.7607f},
    {18300, 30641.918f, 29090.965f}, {18301, 29337.83f, 30130.082f},  {18302, 30642.303f, 29724.418f},
    {18303, 30192.316f, 30374.904f}, {18304, 28667.057f, 30050.844f}, {18305, 30015.342f, 28746.17f},
    {18306, 28368.16f, 30006.629f},  {18412, 3012.8203f, 30869.74f},  {18419, 2789.998f, 4758.5054f},
    {18425, 19942.998f, 29818.312f}, {18431, 30018.463f, 2143.648f},  {18431, 4745.3506f, 8122.314f},
    {18431, 30563.057f, 30179.01f},  {18431, 2701.9434f, 27096.447f}, {18411, 14888.303f, 18691.297f},
    {18402, 6305.3745f, 5605.446f},  {18418, 13824.118f, 14080.032f}, {18407, 9790.51f, 8283.215f},
    {18408, 1259.0277f, 13876.594f}, {18409, 6904.579f, 1705.6674f},  {18424, 29248.0f, 3776.0f},
    {18424, 29632.0f, 29504.0f},     {18424, 4160.0f, 9920.0f},       {18424, 2368.0f, 30272.0f},
    {18353, 3088.8867f, 13717.961f}, {18363, 13542.541f, 2563.8706f}, {kEndId, 0.0f, 0.0f},
};
constexpr int kWorldRowCount = int(sizeof(kWorldRows) / sizeof(kWorldRows[0]));
// Adding or removing a row breaks the build until this count is changed, and the one below as well
// unless the row is for 18424.
static_assert(kWorldRowCount == 47 + 1, "47 rows and the end marker");

// The NPC that the quest table leaves out.
constexpr int kQuestTableOmits = 18424;

// Counted in a separate pass because the array size must be known at compile time. The end marker
// is not the omitted id, so it is counted and copied too.
constexpr int QuestRowCount() {
  int n = 0;
  for (const NpcPosRow& row : kWorldRows)
    if (row.iNpcId != kQuestTableOmits) ++n;
  return n;
}

// Keeps the order of the world table, so a repeated id has the same first row in both.
constexpr std::array<NpcPosRow, QuestRowCount()> QuestRows() {
  std::array<NpcPosRow, QuestRowCount()> rows{};
  std::size_t n = 0;
  for (const NpcPosRow& row : kWorldRows)
    if (row.iNpcId != kQuestTableOmits) rows[n++] = row;
  return rows;
}
constexpr std::array<NpcPosRow, QuestRowCount()> kQuestRows = QuestRows();
static_assert(kQuestRows.size() == 43 + 1, "43 rows and the end marker");

// The first row of id before the end marker, or null. The marker's own id
// never matches.
const NpcPosRow* FindRow(const NpcPosRow* rows, int id) {
  for (const NpcPosRow* row = rows; row->iNpcId != kEndId; ++row)
    if (row->iNpcId == id) return row;
  return nullptr;
}

bool TilePos(const NpcPosRow* rows, int id, int* tileX, int* tileZ) {
  const NpcPosRow* row = FindRow(rows, id);
  if (row == nullptr) return false;
  // For 18000, x 28296.986 becomes 28296 and then tile 221, and z 2020.9648 becomes 2020 and then
  // tile 15. A null pointer skips that coordinate.
  if (tileX) *tileX = int(row->fX) / NPC_TILE_SIZE;
  if (tileZ) *tileZ = int(row->fZ) / NPC_TILE_SIZE;
  return true;
}
}  // namespace

bool GetNpcWorldPos(int id, float* x, float* z) {
  const NpcPosRow* row = FindRow(kWorldRows, id);
  if (row == nullptr) return false;
  if (x) *x = row->fX;
  if (z) *z = row->fZ;
  return true;
}

bool GetNpcTilePos(int id, int* tileX, int* tileZ) { return TilePos(kWorldRows, id, tileX, tileZ); }

// Answers false for 18424, while GetNpcTilePos gives tile 228, 29 for it.
bool GetQuestNpcTilePos(int id, int* tileX, int* tileZ) { return TilePos(kQuestRows.data(), id, tileX, tileZ); }
