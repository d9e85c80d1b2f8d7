#include "world/map_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/error_logs.h"
#include "support/map_info_writer.h"
#include "support/temp_dir.h"
#include "world/terrain.h"

namespace miw = map_info_writer;

namespace {
// A map 16 tiles deep.
constexpr int kZSize = 16 * 128;

class MapInfoTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_bcTerrain.m_iWorldSizeZ = kZSize;
  }
  void TearDown() override {
    ClearMapInfoLists();
    g_bcTerrain.m_iWorldSizeZ = 0;
    TempDirTest::TearDown();
  }
  void WriteTable(const std::string& map, const std::vector<miw::Record>& records) {
    WriteFile("MAP/" + map + ".RES", miw::TableBytes(records));
  }
  // Loads the table and answers what the zone load printed.
  std::string Load(const std::string& map, int expected = 1) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadMapInfo(map.c_str()), expected);
    return testing::internal::GetCapturedStdout();
  }
};

std::vector<int> Ids(const MapArea& a) { return std::vector<int>(a.m_piIds, a.m_piIds + a.m_iIdCount); }
}  // namespace

// Tile rectangles become world rectangles with rows from the far edge, the
// cells are the bounds / 32, and the capacity follows the truncating rule.
TEST_F(MapInfoTest, SpawnAreasTakeTheirRectangleCellsCapacityAndIds) {
  struct Case {
    int a, b, c, d;
    int x0, z0, x1, z1;
    int capacity;
  } cases[] = {
      {3, 2, 3, 2, 384, 1664, 511, 1791, 1},   // one tile: 10 / 115 = 0, raised to 1
      {0, 0, 3, 3, 0, 1536, 511, 2047, 1},     // 4 x 4: 160 / 115 = 1, 120 / 80 = 1
      {2, 4, 13, 15, 256, 0, 1791, 1535, 18},  // 12 x 12: 1440 / 115 = 12, 1440 / 80 = 18
      {5, 1, 6, 8, 640, 896, 895, 1919, 1},    // 2 x 8: 160 / 115 = 1 -> 1
  };
  std::vector<miw::Record> records;
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    records.push_back(miw::SpawnArea(uint32_t(100 + i), c.a, c.b, c.c, c.d, {10001 + i, 20001 + i}));
  }
  WriteTable("zone", records);
  Load("zone");
  ASSERT_EQ(g_spawnAreaList.m_iCount, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const MapArea& a = g_spawnAreaList.m_areas[i];
    EXPECT_EQ(a.m_iIndex, i);
    EXPECT_EQ(a.m_iLiveCount, 0);
    EXPECT_EQ(a.m_iX0, c.x0);
    EXPECT_EQ(a.m_iZ0, c.z0);
    EXPECT_EQ(a.m_iX1, c.x1);
    EXPECT_EQ(a.m_iZ1, c.z1);
    EXPECT_EQ(a.m_iCX0, c.x0 / 32);
    EXPECT_EQ(a.m_iCZ0, c.z0 / 32);
    EXPECT_EQ(a.m_iCX1, c.x1 / 32);
    EXPECT_EQ(a.m_iCZ1, c.z1 / 32);
    EXPECT_EQ(a.m_iCapacity, c.capacity);
    EXPECT_EQ(Ids(a), (std::vector<int>{10001 + i, 20001 + i}));
  }
  EXPECT_EQ(g_portalList.m_iCount, 0);
}

// A boss area's capacity is its boss count, even when the count is not
// above 0; that case is logged.
TEST_F(MapInfoTest, BossAreaCapacityIsItsCountAndZeroIsLogged) {
  WriteTable("zone", {miw::BossArea(1, 0, 0, 3, 3, 3, {19001}), miw::BossArea(2, 4, 4, 4, 4, 0, {19002}),
                      miw::BossArea(3, 4, 4, 4, 4, -2, {})});
  Load("zone");
  ASSERT_EQ(g_spawnAreaList.m_iCount, 3);
  EXPECT_EQ(g_spawnAreaList.m_areas[0].m_iCapacity, 3);
  EXPECT_EQ(g_spawnAreaList.m_areas[1].m_iCapacity, 0);
  EXPECT_EQ(g_spawnAreaList.m_areas[2].m_iCapacity, -2);
  EXPECT_EQ(Ids(g_spawnAreaList.m_areas[1]), std::vector<int>{19002});
  EXPECT_EQ(ReadErrorLogs(),
            (std::vector<std::string>{"INVALID BOSS MONSTER COUNT[0]", "INVALID BOSS MONSTER COUNT[-2]"}));
}

// Start positions are printed, portals give one record per id, and kinds
// 2, 4 and 5 add nothing; a record cut short after its kind does not
// disturb the next one.
TEST_F(MapInfoTest, StartPositionsPortalsAndDefinitionLists) {
  miw::Record cutKeep = miw::DefList(3, 4, {50001});
  cutKeep.cutBytes = 12;  // E, N and the id gone
  miw::Record unused = miw::DefList(6, 2, {7});
  WriteTable("zone", {miw::StartPos(1, 100, 200, 2), miw::Portal(2, 640, 768, 3000, 4000, 7, {50120, 50121}), cutKeep,
                      miw::DefList(4, 5, {50002}), miw::Portal(5, 1, 2, 3, 4, 9, {50122}), unused});
  const std::string out = Load("zone");
  EXPECT_NE(out.find("START POS[100,200][2]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("PORTAL COUNT[3]\n"), std::string::npos) << out;
  EXPECT_EQ(g_spawnAreaList.m_iCount, 0);
  ASSERT_EQ(g_portalList.m_iCount, 3);
  const PortalRecord expected[3] = {
      {50120, 640, 768, 3000, 4000, 7}, {50121, 640, 768, 3000, 4000, 7}, {50122, 1, 2, 3, 4, 9}};
  for (int i = 0; i < 3; ++i) {
    const PortalRecord& p = g_portalList.m_records[i];
    EXPECT_EQ(p.iDefId, expected[i].iDefId);
    EXPECT_EQ(p.iX, expected[i].iX);
    EXPECT_EQ(p.iZ, expected[i].iZ);
    EXPECT_EQ(p.iDestX, expected[i].iDestX);
    EXPECT_EQ(p.iDestZ, expected[i].iDestZ);
    EXPECT_EQ(p.iDestMap, expected[i].iDestMap);
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// A missing table answers 0 and leaves the lists as they were.
TEST_F(MapInfoTest, MissingTableChangesNothing) {
  WriteTable("zone", {miw::SpawnArea(1, 0, 0, 0, 0, {10001}), miw::Portal(2, 1, 2, 3, 4, 5, {50120})});
  Load("zone");
  const std::string out = Load("nosuch", 0);
  EXPECT_EQ(out.find("PORTAL COUNT"), std::string::npos);
  EXPECT_EQ(g_spawnAreaList.m_iCount, 1);
  EXPECT_EQ(Ids(g_spawnAreaList.m_areas[0]), std::vector<int>{10001});
  EXPECT_EQ(g_portalList.m_iCount, 1);
}

// Counts are bounded by their record: a count past the ids the record
// holds is cut to them, a negative one is none, a record without its count
// adds nothing; each is logged and the next record reads as written.
TEST_F(MapInfoTest, IdCountsAreBoundedByTheRecord) {
  miw::Record tooMany = miw::SpawnArea(1, 0, 0, 0, 0, {10001, 10002});
  tooMany.hasStoredCount = true;
  tooMany.storedCount = 1000000000;
  miw::Record negative = miw::Portal(2, 1, 2, 3, 4, 5, {50120});
  negative.hasStoredCount = true;
  negative.storedCount = -5;
  miw::Record noCount = miw::SpawnArea(3, 1, 1, 1, 1, {10003});
  noCount.cutBytes = 8;  // N and the id
  miw::Record half = miw::Portal(4, 1, 2, 3, 4, 5, {50121, 50122});
  half.cutBytes = 2;  // half of the last id
  WriteTable("zone", {tooMany, negative, noCount, half, miw::SpawnArea(5, 2, 2, 2, 2, {10005})});
  Load("zone");
  ASSERT_EQ(g_spawnAreaList.m_iCount, 2);
  EXPECT_EQ(Ids(g_spawnAreaList.m_areas[0]), (std::vector<int>{10001, 10002}));
  EXPECT_EQ(Ids(g_spawnAreaList.m_areas[1]), std::vector<int>{10005});
  ASSERT_EQ(g_portalList.m_iCount, 1);
  EXPECT_EQ(g_portalList.m_records[0].iDefId, 50121);
  const std::vector<std::string> logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_EQ(logs[0], "GameMapResFile::ReadTail Id Count Error[1][1000000000,2]");
  EXPECT_EQ(logs[1], "GameMapResFile::ReadTail Id Count Error[2][-5,1]");
  EXPECT_EQ(logs[2], "GameMapResFile::ReadTail Short Record[3]");
  EXPECT_EQ(logs[3], "GameMapResFile::ReadTail Id Count Error[4][2,1]");
}

// Damaged records, one at a time on a map 16 tiles wide and deep: each is
// taken as it stands or skipped, and each says so in exactly one line; an
// intact record says nothing.
TEST_F(MapInfoTest, EachDamagedRecordIsLoggedInOneLine) {
  struct Case {
    const char* what;
    miw::Record record;
    int areas, portals;
    const char* line;  // empty: no line
  };
  auto counted = [](miw::Record r, int32_t n) {
    r.hasStoredCount = true;
    r.storedCount = n;
    return r;
  };
  auto cut = [](miw::Record r, uint32_t n) {
    r.cutBytes = n;
    return r;
  };
  miw::Record trailing = miw::SpawnArea(7, 1, 1, 2, 2, {10001, 10002});
  trailing.hasStoredCount = true;
  trailing.storedCount = 1;
  miw::Record unknown = miw::SpawnArea(8, 1, 1, 2, 2, {10001});
  unknown.kind = 200;
  const Case cases[] = {
      {"intact area", miw::SpawnArea(1, 1, 1, 2, 2, {10001}), 1, 0, ""},
      {"intact portal", miw::Portal(2, 640, 768, 99999, 99999, 7, {50120}), 0, 1, ""},
      {"count of -1", counted(miw::SpawnArea(3, 1, 1, 2, 2, {10001}), -1), 1, 0,
       "GameMapResFile::ReadTail Id Count Error[3][-1,1]"},
      {"count of 0x80000000", counted(miw::Portal(4, 1, 2, 3, 4, 5, {50120}), INT_MIN), 0, 0,
       "GameMapResFile::ReadTail Id Count Error[4][-2147483648,1]"},
      {"count of 0x7FFFFFFF", counted(miw::Portal(5, 1, 2, 3, 4, 5, {50120}), INT_MAX), 0, 1,
       "GameMapResFile::ReadTail Id Count Error[5][2147483647,1]"},
      {"cut after the kind", cut(miw::SpawnArea(6, 1, 1, 2, 2, {}), 8), 0, 0,
       "GameMapResFile::ReadTail Short Record[6]"},
      {"ids past the count", trailing, 1, 0, "GameMapResFile::ReadTail Trailing Bytes[7][4]"},
      {"unknown kind", unknown, 0, 0, "LoadMapInfo Unknown Kind[8][200]"},
      {"area turned inside out", miw::SpawnArea(9, 5, 1, 2, 2, {10001}), 1, 0,
       "LoadMapInfo Area Off The Map[9][5,1,2,2]"},
      {"area past the far edge", miw::BossArea(10, 1, 1, 16, 3, 2, {19001}), 1, 0,
       "LoadMapInfo Area Off The Map[10][1,1,16,3]"},
      {"area at a negative column", miw::SpawnArea(11, -1, 0, 2, 2, {10001}), 1, 0,
       "LoadMapInfo Area Off The Map[11][-1,0,2,2]"},
      {"start position off the map", miw::StartPos(12, 100, 2048, 0), 0, 0,
       "LoadMapInfo Point Off The Map[12][100,2048]"},
      {"portal at a negative x", miw::Portal(13, -1, 5, 3, 4, 5, {50120}), 0, 1,
       "LoadMapInfo Point Off The Map[13][-1,5]"},
  };
  g_bcTerrain.m_iWorldSizeX = kZSize;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMapInfoLists();
    RemoveErrorLogs();
    WriteTable("zone", {c.record});
    Load("zone");
    EXPECT_EQ(g_spawnAreaList.m_iCount, c.areas);
    EXPECT_EQ(g_portalList.m_iCount, c.portals);
    const std::vector<std::string> logs = TakeErrorLogs();
    if (c.line[0] == 0)
      EXPECT_TRUE(logs.empty()) << (logs.empty() ? "" : logs[0]);
    else
      EXPECT_EQ(logs, std::vector<std::string>{c.line});
  }
  g_bcTerrain.m_iWorldSizeX = 0;
}

// The area and portal lists keep their first 128 entries.
TEST_F(MapInfoTest, ListsKeepTheFirst128) {
  std::vector<miw::Record> records;
  for (int i = 0; i < 130; ++i) records.push_back(miw::SpawnArea(uint32_t(i), i % 16, 0, i % 16, 0, {10000 + i}));
  std::vector<int32_t> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(50000 + i);
  records.push_back(miw::Portal(1000, 1, 2, 3, 4, 5, ids));
  records.push_back(miw::Portal(1001, 6, 7, 8, 9, 10, ids));
  WriteTable("zone", records);
  const std::string out = Load("zone");
  EXPECT_EQ(g_spawnAreaList.m_iCount, MAP_AREA_MAX);
  EXPECT_EQ(Ids(g_spawnAreaList.m_areas[127]), std::vector<int>{10127});
  EXPECT_EQ(g_portalList.m_iCount, PORTAL_LIST_MAX);
  EXPECT_EQ(g_portalList.m_records[127].iDefId, 50027);
  EXPECT_EQ(g_portalList.m_records[127].iX, 6);
  EXPECT_NE(out.find("PORTAL COUNT[128]"), std::string::npos);
  EXPECT_EQ(g_spawnAreaList.Add(0, 0, 1, 1), nullptr);
}

// Extreme table values: the rectangle and the capacity are worked out in
// 64 bits and clamped to int (the sanitizer run would stop on an overflow).
TEST_F(MapInfoTest, ExtremeValuesAreClampedWithoutOverflow) {
  WriteTable("zone", {miw::SpawnArea(1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}),
                      miw::BossArea(2, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, {})});
  Load("zone");
  ASSERT_EQ(g_spawnAreaList.m_iCount, 2);
  const MapArea& a = g_spawnAreaList.m_areas[0];
  EXPECT_EQ(a.m_iX0, INT_MIN);
  EXPECT_EQ(a.m_iX1, INT_MAX);
  EXPECT_EQ(a.m_iZ0, INT_MIN);
  EXPECT_EQ(a.m_iZ1, INT_MAX);
  EXPECT_EQ(a.m_iCX0, INT_MIN / 32);
  EXPECT_EQ(a.m_iCZ1, INT_MAX / 32);
  // 2^25 x 2^25 tiles: far past any int.
  EXPECT_EQ(a.m_iCapacity, INT_MAX);
  const MapArea& b = g_spawnAreaList.m_areas[1];
  EXPECT_EQ(b.m_iX0, INT_MAX);
  EXPECT_EQ(b.m_iX1, INT_MIN);
  EXPECT_EQ(b.m_iCapacity, INT_MAX);
  // A rectangle turned inside out in one direction only: 1.
  EXPECT_EQ(MapAreaCapacity(INT_MAX, 0, INT_MIN, 1000), 1);
}

// ClearMapAreaLists keeps the portals; ClearMapInfoLists empties all.
TEST_F(MapInfoTest, ClearingTheLists) {
  WriteTable("zone", {miw::SpawnArea(1, 0, 0, 0, 0, {10001}), miw::Portal(2, 1, 2, 3, 4, 5, {50120})});
  Load("zone");
  ASSERT_NE(g_spareAreaList.Add(0, 0, 10, 10), nullptr);
  ClearMapAreaLists();
  EXPECT_EQ(g_spawnAreaList.m_iCount, 0);
  EXPECT_EQ(g_spareAreaList.m_iCount, 0);
  EXPECT_EQ(g_spawnAreaList.m_areas[0].m_piIds, nullptr);
  EXPECT_EQ(g_portalList.m_iCount, 1);
  Load("zone");
  ClearMapInfoLists();
  EXPECT_EQ(g_spawnAreaList.m_iCount, 0);
  EXPECT_EQ(g_portalList.m_iCount, 0);
}

// The area helpers: a random point inside the rectangle, the cell test
// with its bounds, a random listed id, the centre.
TEST_F(MapInfoTest, AreaHelpers) {
  MapArea* a = g_spawnAreaList.Add(100, 200, 163, 231);
  ASSERT_NE(a, nullptr);
  const int32_t ids[] = {7, 9};
  EXPECT_EQ(a->RandomId(), 0);
  a->SetIds(ids, 2);
  for (int i = 0; i < 200; ++i) {
    int x = 0, z = 0;
    a->RandomPoint(&x, &z);
    EXPECT_TRUE(x >= 100 && x <= 163 && z >= 200 && z <= 231) << x << "," << z;
    const int id = a->RandomId();
    EXPECT_TRUE(id == 7 || id == 9);
  }
  // Cells 3 .. 5 by 6 .. 7.
  EXPECT_TRUE(a->ContainsCell(3, 6));
  EXPECT_TRUE(a->ContainsCell(5, 7));
  EXPECT_FALSE(a->ContainsCell(6, 7));
  EXPECT_FALSE(a->ContainsCell(3, 5));
  int x = 0, z = 0;
  EXPECT_EQ(g_spawnAreaList.GetCentre(0, &x, &z), 1);
  EXPECT_EQ(x, 131);
  EXPECT_EQ(z, 215);
  EXPECT_EQ(g_spawnAreaList.GetCentre(1, &x, &z), 0);
}
