// The prop pass over the sample world's play zone as the zone load makes
// it: the draws of one frame over the plateau's grass and the props round
// it, against drawing every one of those props alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "../../tools/sampledata/sample_props.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "map_fixture.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "sample_zone_files.h"
#include "support/def_writer.h"
#include "world/map_def_preload.h"
#include "world/map_info.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_common.h"
#include "world/terrain.h"
#include "world/terrain_draw.h"
#include "world/view_frustums.h"

namespace {
namespace sp = sample_props;
constexpr const char* kZone = "valley_hunt1";

class SampleZonePropPassTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    UseSampleDoodadModels();
    WriteSampleZoneWithProps(m_dir);
    ASSERT_EQ(PreloadMapDefs(kZone), 1);
    ASSERT_EQ(g_bcTerrain.Load(kZone), 1);
    ASSERT_EQ(g_bcTerrain.LoadNavMesh(kZone), 1);
    // The zone loop's next steps for the props.
    ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
    g_bcTerrain.AddDoodadsToQuadTrees();
    g_bZoneActive = 0;
    g_bDoodadLevelOfDetail = 1;
    // Over the plateau's grass, looking north across the whole valley.
    g_bcCamera.m_vEye = Vec3{4100.0f, 1500.0f, 2600.0f};
    g_bcCamera.m_vTarget = Vec3{4100.0f, 0.0f, 4700.0f};
    const Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0.0f, 1.0f, 0.0f});
    const Mat4 projection = MatrixPerspectiveFovLH(1.4f, 4.0f / 3.0f, 8.0f, 20000.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    UpdateTerrainViewFrustum();
    std::copy(g_frustumView, g_frustumView + FRUSTUM_PLANE_COUNT, g_frustumNear);
  }
  void TearDown() override {
    g_bcTerrain.FreeQuadTrees();
    g_bcTerrain.FreeMap();
    g_bcVoDefMgr.Clear();
    g_bcDoodadBTFMgr.FreeAll();
    g_bcTexMgr.FreeAll();  // the props' textures, made on this test's device
    ClearModelTextureLoader();
    ReleasePropBatchBuffers();
    GfxReleaseSharedQuadBuffers();
    MapTest::TearDown();
  }
};

TEST_F(SampleZonePropPassTest, OneDrawPerGrassTypeAgainstOnePerPropDrawnAlone) {
  m_device->ClearRecord();
  ASSERT_EQ(g_bcTerrain.DrawDoodads(4100.0f, 0.0f, 4400.0f, 0), 1);
  const BCPropDrawLists& lists = g_bcTerrain.GetPropDrawLists();
  const int props = lists.m_iVisibleCount, grass = lists.m_iVisibleGrassCount;
  int grassTypes = 0;
  for (int i = 0; i < grass; ++i) {
    const int type = lists.m_apVisibleGrass[i]->m_iDefId - PROP_GRASS_FIRST_ID;
    bool seen = false;
    for (int j = 0; j < i; ++j) seen |= lists.m_apVisibleGrass[j]->m_iDefId - PROP_GRASS_FIRST_ID == type;
    if (!seen) ++grassTypes;
  }
  // The sample zone's props are no structures: each is drawn alone; its
  // twelve tufts of two grass types are two draws.
  ASSERT_EQ(grass, 12);
  ASSERT_EQ(grassTypes, 2);
  ASSERT_GE(props, 6);
  int grassDraws = 0;
  for (const GfxRecordedDraw& d : m_device->Draws())
    if (d.fvf == GRASS_FVF) ++grassDraws;
  EXPECT_EQ(grassDraws, grassTypes);
  const size_t batched = m_device->Draws().size();
  EXPECT_EQ(batched, size_t(props + grassTypes));

  // The same props and tufts drawn one by one.
  m_device->ClearRecord();
  int drawn = 0;
  for (int i = 0; i < props; ++i) drawn += lists.m_apVisible[i]->AsDoodad()->Draw(nullptr);
  for (int i = 0; i < grass; ++i) drawn += lists.m_apVisibleGrass[i]->AsDoodad()->Draw(nullptr);
  EXPECT_EQ(drawn, props + grass);
  const size_t alone = m_device->Draws().size();
  EXPECT_EQ(alone, size_t(props + grass));
  std::printf("sample zone prop draws per frame: batched %zu, one by one %zu\n", batched, alone);
}
}  // namespace
