// The zone loop with the map definitions: what a zone load preloads before
// the terrain, and what leaving the zone frees.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/zone_loop.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/next_action.h"
#include "engine/cache/cache_limits.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/graphics_device.h"
#include "frontend/option_file.h"
#include "map_fixture.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/file/file_system.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "support/def_writer.h"
#include "support/map_info_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "world/map_def_preload.h"
#include "world/map_info.h"
#include "world/terrain.h"
#include "world/zone_map_table.h"

namespace miw = map_info_writer;

namespace {
GfxNullAdapter g_adapter;
GfxApi* MakeApi() { return new GfxNullApi(g_adapter); }

constexpr const char* kDungeon = "magic_dungeon1";
// A listed prop without a record: its miss is logged by the preload.
constexpr int kMissingProp = 50999;

class ZoneMapDefsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iMusicLevel = OPTION_LEVEL_OFF;
    PlatSetFakeClock(100000);
    SetNextAction(NEXT_ACTION_NONE);

    std::vector<ResFileWriter> files(DEF_FILE_COUNT);
    for (int id : {10001, 10002, 10003}) files[DEF_FILE_UNIT].Add(uint32_t(id), UnitRecordBytes({}));
    std::vector<int> props(g_aiZoneFixedPreloadIds, g_aiZoneFixedPreloadIds + ZONE_FIXED_PRELOAD_COUNT);
    props.push_back(50100);
    for (int id : props) files[DEF_FILE_DOODAD].Add(uint32_t(id), DoodadRecordBytes({}));
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[size_t(i)].Build());

    WriteFile(std::string("MAP/") + kDungeon + ".RES",
              miw::TableBytes({miw::SpawnArea(1, 0, 0, 1, 1, {10001}), miw::DefList(2, 4, {10003}),
                               miw::DefList(3, 5, {50100, kMissingProp}), miw::BossArea(4, 2, 2, 3, 3, 2, {10002})}));
    map_writer::MapSpec spec = SmallMapSpec();
    spec.tileTextures.clear();
    // A version the loader only reports, so that the terrain load leaves a
    // line of its own in the error files.
    spec.objectVersion = 99;
    WriteMap(kDungeon, map_writer::MakeMap(spec));
  }
  void TearDown() override {
    g_pfnRunFrameLoop = RunFrameLoop;
    g_loginKeepDefs.Clear();
    ClearMapInfoLists();
    g_bcTexMgr.FreeAll();
    g_bcVoDefMgr.Clear();
    PlatClearFakeClock();
    MapTest::TearDown();
  }
  // The zone's load up to its frame loop, as entered from the front end.
  void Enter(int zone) {
    FrameLoopState state;
    LoadZone(zone, state);
    ASSERT_EQ(g_iCurrentZone, zone);
    ASSERT_EQ(g_bZoneActive, 1);
  }
  // Back to character selection: the zone is freed.
  void Leave() {
    SetNextAction(NEXT_ACTION_TO_CHAR_SELECT);
    EXPECT_EQ(RunZoneTeardown(), ZONE_NEXT_LOGIN);
  }
  static int IndexOf(const std::vector<std::string>& logs, const std::string& text) {
    for (size_t i = 0; i < logs.size(); ++i)
      if (logs[i].find(text) != std::string::npos) return int(i);
    return -1;
  }
};
}  // namespace

TEST_F(ZoneMapDefsTest, ZonesFiveAndNineShareMagicDungeonOne) {
  EXPECT_STREQ(GetZoneMapName(5), kDungeon);
  EXPECT_STREQ(GetZoneMapName(9), kDungeon);
  for (int zone : {5, 9}) {
    SCOPED_TRACE(zone);
    Enter(zone);
    EXPECT_STREQ(g_bcTerrain.m_szMapName, kDungeon);
    EXPECT_NE(g_bcVoDefMgr.FindDoodadDef(50100), nullptr);
    EXPECT_EQ(g_spawnAreaList.m_iCount, 2);
    Leave();
  }
}

// The zone load preloads the fixed ids and the ids of kinds 0, 4, 5 and 6
// before the terrain loads (the preload's miss is logged before the terrain
// loader's line), and reads the map information after it; leaving the zone
// frees the prop definitions and the terrain and prop textures.
TEST_F(ZoneMapDefsTest, LoadPreloadsBeforeTheTerrainAndLeavingFlushes) {
  Enter(5);
  const std::vector<std::string> logs = Logs();
  const int miss = IndexOf(logs, "Error[" + std::to_string(kMissingProp) + "]");
  const int terrain = IndexOf(logs, "DIF INVALID VERSION");
  ASSERT_GE(miss, 0);
  ASSERT_GE(terrain, 0);
  EXPECT_LT(miss, terrain);
  for (int id : g_aiZoneFixedPreloadIds) EXPECT_NE(g_bcVoDefMgr.FindDoodadDef(uint32_t(id)), nullptr) << id;
  EXPECT_NE(g_bcVoDefMgr.FindDoodadDef(50100), nullptr);
  for (int id : {10001, 10002, 10003}) EXPECT_NE(g_bcVoDefMgr.FindDef(uint32_t(id)), nullptr) << id;
  ASSERT_EQ(g_loginKeepDefs.GetCount(), 1);
  EXPECT_EQ(g_loginKeepDefs.Get(0)->m_iDefId, 10003);
  ASSERT_EQ(g_spawnAreaList.m_iCount, 2);
  EXPECT_EQ(g_spawnAreaList.m_areas[1].m_iCapacity, 2);

  const int before = g_bcTexMgr.GetEntryCount();
  g_bcTexMgr.Load("zone_ground.dds", 11, TEX_TYPE_DDS, TEX_GROUP_TERRAIN, 1);
  g_bcTexMgr.Load("zone_prop.dds", 12, TEX_TYPE_DDS, TEX_GROUP_DOODAD, 1);
  g_bcTexMgr.Load("zone_unit.dds", 13, TEX_TYPE_DDS, TEX_GROUP_UNIT, 1);
  ASSERT_EQ(g_bcTexMgr.GetEntryCount(), before + 3);
  Leave();
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
  EXPECT_NE(g_bcVoDefMgr.FindDef(10001), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 1);
  EXPECT_EQ(g_spawnAreaList.m_iCount, 0);
}

// Without its table the zone still loads; nothing was preloaded, and a
// definition is made when it is first asked for.
TEST_F(ZoneMapDefsTest, ZoneWithoutTableGoesOn) {
  std::remove((m_dir + "/MAP/" + kDungeon + ".RES").c_str());
  PlatFlushPathCache();
  Enter(5);
  EXPECT_STREQ(g_bcTerrain.m_szMapName, kDungeon);
  EXPECT_EQ(g_bcVoDefMgr.GetDoodadList(), nullptr);
  EXPECT_EQ(g_spawnAreaList.m_iCount, 0);
  ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  EXPECT_NE(g_bcVoDefMgr.GetDef(50100), nullptr);
  EXPECT_NE(g_bcVoDefMgr.GetDef(10001), nullptr);
  g_bcVoDefMgr.ResFileClose();
  Leave();
}
