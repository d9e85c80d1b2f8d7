// The castle structure list and the six-entry list of zone 35: adding,
// removing, the lookups and the copy.
#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "objects/castle_door_info.h"
#include "objects/inst_mgr.h"
#include "objects/special_object_list.h"
#include "objects/vo_object.h"
#include "support/error_logs.h"

namespace {

// m_list is built anew for each test and starts with count 0 and every server id at -1, but the
// registry and the error log are shared, so SetUp and TearDown have to reset those by hand.
class CastleDoorInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveErrorLogs();
    // A failed ASSERT here makes gtest skip the test body; TearDown still runs.
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
  }
  void TearDown() override {
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    RemoveErrorLogs();
  }
  // A registered structure unit of the server id at (x, 0, z); the registry
  // frees it.
  BCVoObject* Place(int serverId, float x, float z) {
    BCVoUnit* object = new BCVoUnit;
    object->m_vPos = Vec3{x, 0.0f, z};
    // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer.
    EXPECT_NE(g_bcInstMgr.AddWithServerId(object, serverId), 0);
    return object;
  }
  BSCastleDoorInfo m_list;
};

TEST_F(CastleDoorInfoTest, AnEleventhStructureIsRefusedAndTenStay) {
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) ASSERT_EQ(m_list.AddCastleDoorToList(100 + i), 1);
  EXPECT_EQ(m_list.m_iCount, 10);
  EXPECT_TRUE(ReadErrorLogs().empty());
  EXPECT_EQ(m_list.AddCastleDoorToList(200), 0);
  // The whole log is compared, so the refusal must write this message exactly once and nothing
  // else.
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BSCastleDoorInfo::AddCastleDoorToList Error"});
  EXPECT_EQ(m_list.m_iCount, 10);
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) EXPECT_EQ(m_list.m_aiServerIds[i], 100 + i);
}

TEST_F(CastleDoorInfoTest, AFreedEntryIsTakenFirstAndAnUnknownIdIsLogged) {
  m_list.AddCastleDoorToList(7);
  m_list.AddCastleDoorToList(8);
  m_list.AddCastleDoorToList(9);
  EXPECT_EQ(m_list.RemoveCastleDoorFromList(8), 1);
  EXPECT_EQ(m_list.m_iCount, 2);
  // Removal leaves a hole and moves nothing: had the list closed up, 9 would now stand at index 1.
  EXPECT_EQ(m_list.m_aiServerIds[1], -1);
  m_list.AddCastleDoorToList(10);
  EXPECT_EQ(m_list.m_aiServerIds[1], 10);
  EXPECT_TRUE(ReadErrorLogs().empty());

  EXPECT_EQ(m_list.RemoveCastleDoorFromList(55), 0);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BSCastleDoorInfo::RemoveCastleDoorFromList Error"});
  // The entries are now 7, 10 and 9; the failed removal took nothing off the count.
  EXPECT_EQ(m_list.m_iCount, 3);
  // -1 marks the free entries: it is never removed, so the count holds.
  EXPECT_EQ(m_list.RemoveCastleDoorFromList(-1), 0);
  EXPECT_EQ(m_list.m_iCount, 3);
}

TEST_F(CastleDoorInfoTest, IsFarFromDoorsMeasuresToTheRegisteredStructure) {
  EXPECT_EQ(m_list.IsFarFromDoors(0, 0), 1);  // empty list
  m_list.AddCastleDoorToList(301);
  // Distance is measured to the unit found in the registry, so an id with no unit there cannot
  // make a point near.
  EXPECT_EQ(m_list.IsFarFromDoors(0, 0), 1);  // listed, not in the registry
  Place(301, 1000.0f, 2000.0f);
  struct Case {
    float x, z;
    int far;
  } cases[] = {
      {1640.0f, 2000.0f, 0},  // exactly 640 along x
      {1000.0f, 1360.0f, 0},  // exactly 640 along z
      {1384.0f, 2512.0f, 0},  // 384, 512: 640 on the diagonal
      {1640.5f, 2000.0f, 1}, {1000.0f, 2641.0f, 1},
  };
  // The limit counts as near: 384² + 512² = 147456 + 262144 = 409600 = 640², which answers 0,
  // while 640.5 along x and 641 along z answer 1. The second case lies on the negative side of z,
  // so the sign of the difference must not matter.
  for (const Case& c : cases) EXPECT_EQ(m_list.IsFarFromDoors(c.x, c.z), c.far) << c.x << ", " << c.z;
  // A freed entry is not asked.
  m_list.RemoveCastleDoorFromList(301);
  // The unit is still registered and stands at this very point, so the answer 1 can only come from
  // the list.
  EXPECT_EQ(m_list.IsFarFromDoors(1000.0f, 2000.0f), 1);
}

TEST_F(CastleDoorInfoTest, FindByDefIdSkipsFreeEntries) {
  m_list.m_aiDefIds[0] = 19020;  // free entry (server id -1)
  // The fields are written directly and m_iCount stays 0, so the lookup has to go by the server
  // ids and not by the count.
  m_list.m_aiServerIds[4] = 60;
  m_list.m_aiDefIds[4] = 19020;
  m_list.m_aiServerIds[6] = 61;
  m_list.m_aiDefIds[6] = 19021;
  // -5 is no index the lookup can give, so an output left unwritten would show.
  int index = -5;
  EXPECT_EQ(m_list.FindByDefId(19020, &index), 1);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(m_list.FindByDefId(19021, &index), 1);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(m_list.FindByDefId(19025, &index), 0);
  // A miss still writes the index, one past the last entry, so callers must check the answer
  // before they use it.
  EXPECT_EQ(index, CASTLE_DOOR_MAX);
  // The definition id stays in entry 4; clearing the server id alone is enough to hide it.
  m_list.m_aiServerIds[4] = -1;
  EXPECT_EQ(m_list.FindByDefId(19020, &index), 0);
}

TEST_F(CastleDoorInfoTest, CopyToLeavesTheTargetsValues) {
  BSCastleDoorInfo target;
  // Each value differs by its index, so a single overwritten or shifted entry would show.
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) target.m_aiValues[i] = 900 + i;
  m_list.AddCastleDoorToList(41);
  m_list.AddCastleDoorToList(42);
  m_list.m_aiDefIds[0] = 19026;
  m_list.m_aiDefIds[1] = 19027;
  // This 5 would replace the 900 in the target if the copy took the values along.
  m_list.m_aiValues[0] = 5;
  m_list.CopyTo(&target);
  EXPECT_EQ(target.m_iCount, 2);
  EXPECT_EQ(target.m_aiServerIds[0], 41);
  EXPECT_EQ(target.m_aiServerIds[1], 42);
  EXPECT_EQ(target.m_aiServerIds[2], -1);
  EXPECT_EQ(target.m_aiDefIds[1], 19027);
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) EXPECT_EQ(target.m_aiValues[i], 900 + i);
  // Clear resets the values too, unlike CopyTo.
  target.Clear();
  EXPECT_EQ(target.m_iCount, 0);
  EXPECT_EQ(target.m_aiServerIds[3], -1);
  EXPECT_EQ(target.m_aiValues[3], 0);
}

TEST(SpecialObjectListTest, SixEntriesAnswerTheirIndexes) {
  BSSpecialObjectList list;
  // Adding answers the index used, and a full list answers SPECIAL_OBJECT_MAX, which is no valid
  // index. Entry 3 gets id 503 with the values 30 and 3.
  for (int i = 0; i < SPECIAL_OBJECT_MAX; ++i) EXPECT_EQ(list.AddSpecialObject(500 + i, 10 * i, i), i);
  EXPECT_EQ(list.AddSpecialObject(600, 1, 1), SPECIAL_OBJECT_MAX);
  EXPECT_EQ(list.m_iCount, 6);
  EXPECT_EQ(list.HasSpecialObject(503), 1);
  EXPECT_EQ(list.HasSpecialObject(600), 0);
  EXPECT_EQ(list.m_aiValuesA[3], 30);
  EXPECT_EQ(list.m_aiValuesB[3], 3);

  EXPECT_EQ(list.RemoveSpecialObject(503), 3);
  EXPECT_EQ(list.m_iCount, 5);
  EXPECT_EQ(list.HasSpecialObject(503), 0);
  // A second removal finds nothing, and the count must not drop again.
  EXPECT_EQ(list.RemoveSpecialObject(503), SPECIAL_OBJECT_MAX);
  EXPECT_EQ(list.m_iCount, 5);
  // The freed entry is the first free one.
  EXPECT_EQ(list.AddSpecialObject(700, 7, 5), 3);

  // -1 marks free entries: never added, held or removed.
  list.Init();
  EXPECT_EQ(list.m_iCount, 0);
  EXPECT_EQ(list.HasSpecialObject(-1), 0);
  // After Init every entry holds -1, so a plain search for -1 would match the first one and take
  // the count below zero.
  EXPECT_EQ(list.RemoveSpecialObject(-1), SPECIAL_OBJECT_MAX);
  EXPECT_EQ(list.AddSpecialObject(-1, 1, 1), SPECIAL_OBJECT_MAX);
  EXPECT_EQ(list.m_iCount, 0);
}

}  // namespace
