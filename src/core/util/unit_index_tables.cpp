/*
 * Translates mount and player class ids into small table positions and back. The order of
 * kMountIds and kPlayerClassIds defines the indices, so moving or inserting an entry changes what
 * an index means to whoever receives it. Mount ids are looked up by binary search in a copy sorted
 * at compile time, while the way back reads the unsorted table directly.
 */
#include "core/util/unit_index_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
// In index order: the meca carriers, the horses, the tigers, the kemu.
constexpr int32_t kMountIds[MOUNT_INDEX_COUNT] = {
    10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009,                              //
    12100, 12101, 12102, 12105, 12106, 12108, 12109, 12110, 12111, 12112, 12113, 12122, 12123,  //
    12124, 12128, 12130,                                                                        //
    12103, 12104, 12114, 12115, 12116, 12117, 12118, 12119, 12120, 12121, 12125, 12126, 12127,  //
    12129, 12131,                                                                               //
    14176, 14177, 14178, 14179, 14180, 14181, 14182, 14183, 14184, 14185, 14186, 14187, 14188,  //
    14189, 14300, 14301, 14302, 14303, 14304, 14305, 14306, 14311, 14314,
};

constexpr int32_t kPlayerClassIds[PLAYER_CLASS_INDEX_COUNT] = {10000, 10010, 12000, 12001, 13000, 13001, 14000};

struct IdIndex {
  int32_t id;
  int32_t index;
};

// The mount table sorted by id, for the index lookup of every update.
constexpr std::array<IdIndex, MOUNT_INDEX_COUNT> SortedMounts() {
  // Each id takes its original position along through the sort. For example 12103 has index 25 in
  // kMountIds but lands at position 12 here, as {12103, 25}.
  std::array<IdIndex, MOUNT_INDEX_COUNT> sorted{};
  for (int i = 0; i < MOUNT_INDEX_COUNT; ++i) sorted[size_t(i)] = IdIndex{kMountIds[i], i};
  std::sort(sorted.begin(), sorted.end(), [](const IdIndex& a, const IdIndex& b) { return a.id < b.id; });
  return sorted;
}
constexpr std::array<IdIndex, MOUNT_INDEX_COUNT> kMountsById = SortedMounts();

// Sorting puts equal ids side by side, so comparing neighbours finds any duplicate.
constexpr bool MountIdsDistinct() {
  for (size_t i = 1; i < kMountsById.size(); ++i)
    if (kMountsById[i - 1].id == kMountsById[i].id) return false;
  return true;
}
static_assert(MountIdsDistinct(), "each mount id has one index");
}  // namespace

int GetMountIndex(int unitId) {
  auto it = std::lower_bound(kMountsById.begin(), kMountsById.end(), unitId,
                             [](const IdIndex& e, int id) { return e.id < id; });
  // The search stops at the first id not below the wanted one, so equality must still be checked:
  // 12107 stops at 12108 and gives 0.
  return it != kMountsById.end() && it->id == unitId ? it->index : 0;
}

int GetMountIdByIndex(int index) { return index >= 0 && index < MOUNT_INDEX_COUNT ? kMountIds[index] : 0; }

int GetPlayerClassIndex(int unitId) {
  for (int i = 0; i < PLAYER_CLASS_INDEX_COUNT; ++i)
    if (kPlayerClassIds[i] == unitId) return i;
  // The same answer as for 10000, so a caller cannot tell an unknown id from the first class.
  return 0;
}

int GetPlayerClassIdByIndex(int index) {
  return index >= 0 && index < PLAYER_CLASS_INDEX_COUNT ? kPlayerClassIds[index] : 0;
}
