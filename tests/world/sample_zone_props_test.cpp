// The sample world's play zone with its props, as the zone load makes it:
// the zone's preload, the map, its mesh and its information table. The
// ground on the house roof and on the bridge deck, the water over the pond,
// the safe and shop areas and the portal the table matches.
#include <gtest/gtest.h>

#include "../../tools/sampledata/sample_map_info.h"
#include "../../tools/sampledata/sample_props.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/model/model_settings.h"
#include "map_fixture.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "platform/math/matrix.h"
#include "sample_zone_files.h"
#include "support/def_writer.h"
#include "world/map_def_preload.h"
#include "world/map_info.h"
#include "world/terrain.h"
#include "world/view_frustums.h"

namespace {
namespace sp = sample_props;
constexpr const char* kZone = "valley_hunt1";

class SampleZonePropsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    UseSampleDoodadModels();
    WriteSampleZoneWithProps(m_dir);
    // The zone load's order.
    ASSERT_EQ(PreloadMapDefs(kZone), 1);
    ASSERT_EQ(g_bcTerrain.Load(kZone), 1);
    ASSERT_EQ(g_bcTerrain.LoadNavMesh(kZone), 1);
    ClearMapInfoLists();
    ASSERT_EQ(LoadMapInfo(kZone), 1);
  }
  void TearDown() override {
    ClearMapInfoLists();
    g_bcTerrain.FreeMap();
    g_bcVoDefMgr.Clear();
    g_bcDoodadBTFMgr.FreeAll();
    ClearModelTextureLoader();
    MapTest::TearDown();
  }
};
}  // namespace

TEST_F(SampleZonePropsTest, UnitsStandOnTheHouseRoofAndTheBridgeDeck) {
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(sp::kHouseX, sp::kHouseZ), sp::kHouseRoof);
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(sp::kHouseX + sp::kHouseHalf - 1, sp::kHouseZ - 100), sp::kHouseRoof);
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(sp::kBridgeX, sp::kBridgeZ + 200), sp::kBridgeDeck);
  // Beside them the plateau's flat ground.
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(sp::kHouseX + sp::kHouseHalf + 20, sp::kHouseZ), 0.0f);
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(sp::kBridgeX + 100, sp::kBridgeZ), 0.0f);
  // Every prop model and definition was found (the creatures' definitions
  // are not written here).
  EXPECT_EQ(CountLogged("Doodad"), 0);
  EXPECT_EQ(CountLogged("B3D"), 0);
  EXPECT_EQ(CountLogged("TOO MANY"), 0);
}

TEST_F(SampleZonePropsTest, ThePondHasItsWaterHeightAndTheStartIsSafe) {
  float h = -1;
  ASSERT_EQ(g_bcTerrain.GetWaterHeight(sp::kPondX + 100, sp::kPondZ - 200, &h), 1);
  EXPECT_FLOAT_EQ(h, sp::kPondLevel);
  ASSERT_EQ(g_bcTerrain.GetFishingWaterHeight(sp::kPondX, sp::kPondZ, &h), 1);
  EXPECT_EQ(g_bcTerrain.GetWaterHeight(sp::kHouseX, sp::kHouseZ, &h), 0);
  EXPECT_EQ(g_bcTerrain.IsInSafeArea(4096, 4096), 1);
  EXPECT_EQ(g_bcTerrain.IsInSafeArea(sp::kHouseX, sp::kHouseZ), 0);
  EXPECT_EQ(g_bcTerrain.IsInShopArea(sp::kShopX + sp::kShopHalf, sp::kShopZ), 1);
  EXPECT_EQ(g_bcTerrain.IsInShopArea(4096, 4096), 0);
}

// A fisher on the pond's shore stands under the water's height, inside the
// water box, and the pond's bottom lies more than 15 under the water, as a
// fishing click asks; the hills round the basin stay as they were.
TEST_F(SampleZonePropsTest, ThePondCanBeFishedFromItsShore) {
  const float shoreX = sp::kPondX + 456.0f, shoreZ = sp::kPondZ - 8.0f;
  ASSERT_GE(g_bcTerrain.GetNavIndex(shoreX, shoreZ), 0) << "the shore is walkable";
  float water = 0;
  ASSERT_EQ(g_bcTerrain.GetWaterHeight(shoreX, shoreZ, &water), 1);
  EXPECT_FLOAT_EQ(g_bcTerrain.GetHeight(shoreX, shoreZ), 20.0f);
  EXPECT_GT(water, g_bcTerrain.GetHeight(shoreX, shoreZ));
  for (float dx : {-200.0f, 0.0f, 200.0f})
    EXPECT_LT(g_bcTerrain.GetHeight(sp::kPondX + dx, sp::kPondZ) + 15.0f, water) << dx;
  EXPECT_EQ(g_bcTerrain.GetNavIndex(sp::kPondX, sp::kPondZ), -1) << "the pond is no ground to walk";
  // Far from the pond the hills keep their height.
  EXPECT_GT(g_bcTerrain.GetHeight(sp::kPondX - 1500.0f, sp::kPondZ + 500.0f), 40.0f);
}

TEST_F(SampleZonePropsTest, ThePortalIsMatchedNearAndPicked) {
  ASSERT_EQ(g_bcTerrain.m_pPortalDoodads.iCount, 2);
  BCVoDoodad* portal = g_bcTerrain.m_pPortalDoodads.ap[0];
  EXPECT_EQ(portal->m_vPos.x, sp::kPortalX);
  EXPECT_EQ(portal->GetUnitWordB(), 4);
  // The second leads to the zone whose gate offers a choice.
  BCVoDoodad* choice = g_bcTerrain.m_pPortalDoodads.ap[1];
  EXPECT_EQ(choice->m_vPos.x, sp::kChoicePortalX);
  EXPECT_EQ(choice->m_vPos.z, sp::kChoicePortalZ);
  EXPECT_EQ(choice->GetUnitWordB(), SAMPLE_CHOICE_GATE_ZONE);
  EXPECT_EQ(g_bcTerrain.IsNearPortal(sp::kPortalX - 500, sp::kPortalZ + 50), 1);
  EXPECT_EQ(g_bcTerrain.IsNearPortal(4096, 4096), 0);
  // Looking straight down at it from above.
  g_iScreenWidth = 800;
  g_iScreenHeight = 600;
  const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, 800.0f / 600.0f, 10.0f, 50000.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  const Mat4 view =
      MatrixLookAtLH(Vec3{sp::kPortalX, 1500, sp::kPortalZ}, Vec3{sp::kPortalX, 0, sp::kPortalZ + 1}, Vec3{0, 1, 0});
  GfxSetTransform(GFX_TS_VIEW, &view);
  g_wMouseX = 400;
  g_wMouseY = 300;
  Vec3 hit;
  int index = -1, link = -1;
  ASSERT_EQ(g_bcTerrain.PickPortal(&hit, &index, &link), 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(link, 4);
  EXPECT_NEAR(hit.x, sp::kPortalX, 2.0f);
}

TEST_F(SampleZonePropsTest, EveryPlacedPropIsListedWhereItBelongs) {
  EXPECT_EQ(g_bcTerrain.m_pWater3Doodads.iCount, 1);
  EXPECT_EQ(g_bcTerrain.m_pSafeAreaDoodads.iCount, 1);
  EXPECT_EQ(g_bcTerrain.m_pShopAreaDoodads.iCount, 1);
  // House, bridge, two portals, 16 trees and rocks, 12 grass tufts.
  EXPECT_EQ(g_bcTerrain.m_iDoodadCount, 32);
  EXPECT_EQ(g_bcTerrain.m_pHeightDoodads.iCount, 32);
}
