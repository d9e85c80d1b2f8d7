#include "world/map_def_preload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/files/res_file.h"
#include "engine/cache/cache_limits.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/def_files_fixture.h"
#include "support/map_info_writer.h"
#include "support/object_def_writer.h"

namespace miw = map_info_writer;

namespace {
class MapDefPreloadTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    SetForceDdsTextures(0);
    for (int id : {10001, 10002, 10003, 10004, 10005, 10009})
      File(DEF_FILE_UNIT).Add(uint32_t(id), UnitRecordBytes({}));
    for (int id : g_aiZoneFixedPreloadIds) Doodad(id);
    for (int id : {50100, 50101, 50102, 50103}) Doodad(id);
    WriteDefFiles();
  }
  void TearDown() override {
    g_loginKeepDefs.Clear();
    g_bcTexMgr.FreeAll();
    SetForceDdsTextures(0);
    DefFilesTest::TearDown();
  }
  void Doodad(int id) {
    DoodadRecordSpec spec;
    spec.kind = 1;
    spec.name = "prop" + std::to_string(id);
    File(DEF_FILE_DOODAD).Add(uint32_t(id), DoodadRecordBytes(spec));
  }
  void WriteTable(const std::string& map, const std::vector<miw::Record>& records) {
    WriteFile("MAP/" + map + ".RES", miw::TableBytes(records));
  }
  static std::vector<int> KeptIds() {
    std::vector<int> ids;
    for (int i = 0; i < g_loginKeepDefs.GetCount(); ++i) ids.push_back(g_loginKeepDefs.Get(i)->m_iDefId);
    return ids;
  }
  // The prop definitions in the order they were made.
  static std::vector<int> DoodadIdsInLoadOrder() {
    std::vector<int> ids;
    for (const BCVoDefMgr::Node* n = g_bcVoDefMgr.GetDoodadList(); n; n = n->pNext)
      ids.insert(ids.begin(), n->pDef->m_iDefId);
    return ids;
  }
  static bool DefFilesClosed() {
    for (int i = 0; i < DEF_FILE_COUNT; ++i)
      if (g_bcVoDefMgr.GetFile(i) && g_bcVoDefMgr.GetFile(i)->GetImageEnd()) return false;
    return true;
  }
};

std::vector<miw::Record> ZoneTable() {
  return {miw::SpawnArea(1, 0, 0, 1, 1, {10001}),    miw::StartPos(2, 10, 20, 0),
          miw::DefList(3, 4, {10003, 50100, 77777}),  // 77777 names no definition
          miw::Portal(4, 1, 2, 3, 4, 5, {50103}),    miw::DefList(5, 5, {50101, 10004}),
          miw::BossArea(6, 2, 2, 2, 2, 1, {10002}),  miw::DefList(7, 2, {10005})};
}
}  // namespace

// The seven fixed ids first, in their order, then the ids of kinds 0, 4, 5
// and 6; kind 4 is kept; start positions, portals and kind 2 load nothing.
// The forced ".dds" textures stay on and the files are closed again.
TEST_F(MapDefPreloadTest, ZonePreloadLoadsTheFixedAndListedDefinitions) {
  WriteTable("zone", ZoneTable());
  EXPECT_EQ(PreloadMapDefs("zone"), 1);
  EXPECT_EQ(DoodadIdsInLoadOrder(), (std::vector<int>{50004, 54000, 50346, 50365, 50345, 50364, 50366, 50100, 50101}));
  for (int id : {10001, 10002, 10003, 10004}) EXPECT_NE(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  for (int id : {10005, 10009}) EXPECT_EQ(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50103), nullptr);
  EXPECT_EQ(KeptIds(), (std::vector<int>{10003, 50100}));
  EXPECT_EQ(GetForceDdsTextures(), 1);
  EXPECT_TRUE(DefFilesClosed());
}

// Each preload empties the kept list first; a missing table answers 0,
// loads nothing and leaves the list as it was.
TEST_F(MapDefPreloadTest, KeptListIsEmptiedByEachPreloadButNotByAFailedOne) {
  WriteTable("zone", ZoneTable());
  WriteTable("other", {miw::DefList(1, 4, {10009})});
  ASSERT_EQ(PreloadMapDefs("zone"), 1);
  ASSERT_EQ(PreloadMapDefs("other"), 1);
  EXPECT_EQ(KeptIds(), std::vector<int>{10009});
  g_bcVoDefMgr.ClearDoodadDefs();
  EXPECT_EQ(PreloadMapDefs("nosuch"), 0);
  EXPECT_EQ(KeptIds(), std::vector<int>{10009});
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
  EXPECT_TRUE(DefFilesClosed());
  // The zone goes on without: a definition is made when first asked for.
  ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  EXPECT_NE(g_bcVoDefMgr.GetDef(50004), nullptr);
}

// The front end keeps the kind-4 definitions of "Login" and then of
// "knight_land"; other kinds load nothing.
TEST_F(MapDefPreloadTest, LoginPreloadKeepsKindFourOfBothTables) {
  WriteTable("Login",
             {miw::DefList(1, 4, {10001, 50100}), miw::DefList(2, 5, {50101}), miw::SpawnArea(3, 0, 0, 0, 0, {10002})});
  WriteTable("knight_land", {miw::DefList(9, 4, {10003}), miw::BossArea(8, 0, 0, 0, 0, 1, {10004})});
  // What an earlier preload kept goes first.
  ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  g_loginKeepDefs.Add(g_bcVoDefMgr.GetDef(10009));
  ASSERT_EQ(g_loginKeepDefs.GetCount(), 1);
  EXPECT_EQ(PreloadLoginMapDefs(), 1);
  EXPECT_EQ(KeptIds(), (std::vector<int>{10001, 50100, 10003}));
  for (int id : {10002, 10004}) EXPECT_EQ(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50101), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50004), nullptr);
  EXPECT_EQ(GetForceDdsTextures(), 1);
  EXPECT_TRUE(DefFilesClosed());
}

// A Login table of kind-0 records only keeps nothing and still answers 1.
TEST_F(MapDefPreloadTest, LoginTableOfSpawnAreasOnlyKeepsNothing) {
  WriteTable("Login", {miw::SpawnArea(1, 0, 0, 0, 0, {10001}), miw::SpawnArea(2, 1, 1, 1, 1, {10002, 50100})});
  WriteTable("knight_land", {});
  EXPECT_EQ(PreloadLoginMapDefs(), 1);
  EXPECT_EQ(g_loginKeepDefs.GetCount(), 0);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
}

// Either table missing answers 0; what the first table listed stays kept.
TEST_F(MapDefPreloadTest, LoginPreloadWithAMissingTable) {
  EXPECT_EQ(PreloadLoginMapDefs(), 0);
  EXPECT_TRUE(DefFilesClosed());
  WriteTable("Login", {miw::DefList(1, 4, {10001})});
  EXPECT_EQ(PreloadLoginMapDefs(), 0);
  EXPECT_EQ(KeptIds(), std::vector<int>{10001});
  EXPECT_TRUE(DefFilesClosed());
}

// The flush frees the prop definitions and the terrain and prop textures;
// other definitions and textures stay, and the kept list no longer points
// at the freed definitions. Both names do the same.
TEST_F(MapDefPreloadTest, FlushFreesPropDefinitionsAndZoneTextures) {
  for (void (*flush)() : {FlushZoneDoodadDefs, FlushZoneDoodadDefUI}) {
    WriteTable("zone", ZoneTable());
    ASSERT_EQ(PreloadMapDefs("zone"), 1);
    ASSERT_EQ(KeptIds(), (std::vector<int>{10003, 50100}));
    const int before = g_bcTexMgr.GetEntryCount();
    g_bcTexMgr.Load("ground.dds", 1, TEX_TYPE_DDS, TEX_GROUP_TERRAIN, 1);
    g_bcTexMgr.Load("prop.dds", 2, TEX_TYPE_DDS, TEX_GROUP_DOODAD, 1);
    g_bcTexMgr.Load("body.dds", 3, TEX_TYPE_DDS, TEX_GROUP_UNIT, 1);
    ASSERT_EQ(g_bcTexMgr.GetEntryCount(), before + 3);
    flush();
    EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
    EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50004), nullptr);
    EXPECT_NE(g_bcVoDefMgr.FindDef(10003), nullptr);
    EXPECT_EQ(KeptIds(), std::vector<int>{10003});
    EXPECT_EQ(g_bcTexMgr.GetEntryCount(), before + 1);
    g_bcTexMgr.FreeAll();
  }
}

// UnloadMapDefs removes what kinds 0, 5 and 6 list and keeps the rest.
TEST_F(MapDefPreloadTest, UnloadRemovesTheListedDefinitions) {
  WriteTable("zone", ZoneTable());
  ASSERT_EQ(PreloadMapDefs("zone"), 1);
  ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  g_bcVoDefMgr.GetDef(10009);
  EXPECT_EQ(UnloadMapDefs("zone"), 1);
  for (int id : {10001, 10002, 10004}) EXPECT_EQ(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  for (int id : {10003, 10009}) EXPECT_NE(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  EXPECT_EQ(KeptIds(), (std::vector<int>{10003, 50100}));
  EXPECT_EQ(UnloadMapDefs("nosuch"), 0);
  EXPECT_TRUE(DefFilesClosed());
}
