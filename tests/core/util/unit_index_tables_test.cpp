/*
 * Checks the lookups between unit ids and table indexes, in both directions, for mounts and player
 * classes. The expected tables are spelled out here, so a changed order fails as well as a missing
 * id. Unknown ids and indexes outside a table give 0, which is also the index of the first entry;
 * only converting back tells the two apart.
 */
#include "core/util/unit_index_tables.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/util/id_predicates.h"

namespace {
// The mount table in index order, as world updates number it.
const int kMountTable[MOUNT_INDEX_COUNT] = {
    10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 12100, 12101, 12102, 12105, 12106, 12108, 12109,
    12110, 12111, 12112, 12113, 12122, 12123, 12124, 12128, 12130, 12103, 12104, 12114, 12115, 12116, 12117, 12118,
    12119, 12120, 12121, 12125, 12126, 12127, 12129, 12131, 14176, 14177, 14178, 14179, 14180, 14181, 14182, 14183,
    14184, 14185, 14186, 14187, 14188, 14189, 14300, 14301, 14302, 14303, 14304, 14305, 14306, 14311, 14314,
};
const int kPlayerClassTable[PLAYER_CLASS_INDEX_COUNT] = {10000, 10010, 12000, 12001, 13000, 13001, 14000};
}  // namespace

TEST(UnitIndexTablesTest, EveryMountRoundTripsThroughItsIndex) {
  for (int i = 0; i < MOUNT_INDEX_COUNT; ++i) {
    EXPECT_EQ(GetMountIndex(kMountTable[i]), i) << kMountTable[i];
    EXPECT_EQ(GetMountIdByIndex(i), kMountTable[i]) << i;
  }
  // The last of 63 entries. The ids are not sorted, as 12103 at index 25 follows 12130 at 24, so
  // an index cannot be worked out from the id.
  EXPECT_EQ(GetMountIndex(14314), 62);
}

TEST(UnitIndexTablesTest, TheMountTableHoldsExactlyTheCarrierKinds) {
  for (int id = 10000; id <= 19999; ++id) {
    bool carrier = IsMecaCarrierKind(id) || IsHorseCarrierKind(id) || IsTigerCarrierKind(id) || IsKemuCarrierKind(id);
    // An id that is not listed gets index 0, which leads back to 10001 and not to the id itself.
    // For 12107 the comparison is therefore false.
    bool listed = GetMountIdByIndex(GetMountIndex(id)) == id;
    EXPECT_EQ(listed, carrier) << id;
  }
}

TEST(UnitIndexTablesTest, UnknownIdsAndIndexesOutsideTheTablesGiveZero) {
  // 12107 falls in a gap between listed ids, and 10000 is a player class but no mount.
  for (int id : {19999, 12107, 14190, 10000, 0, -1, INT_MIN}) EXPECT_EQ(GetMountIndex(id), 0) << id;
  for (int index : {-1, 63, 64, INT_MIN, INT_MAX}) EXPECT_EQ(GetMountIdByIndex(index), 0) << index;
  // 10001 and 14314 are the first and last mounts, which are no player classes.
  for (int id : {10001, 14314, 0, -1}) EXPECT_EQ(GetPlayerClassIndex(id), 0) << id;
  for (int index : {-1, 7, INT_MAX}) EXPECT_EQ(GetPlayerClassIdByIndex(index), 0) << index;
}

TEST(UnitIndexTablesTest, EveryPlayerClassRoundTripsThroughItsIndex) {
  for (int i = 0; i < PLAYER_CLASS_INDEX_COUNT; ++i) {
    EXPECT_EQ(GetPlayerClassIndex(kPlayerClassTable[i]), i);
    EXPECT_EQ(GetPlayerClassIdByIndex(i), kPlayerClassTable[i]);
  }
}
