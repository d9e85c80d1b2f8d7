/*
 * Tests loading and releasing a map's sky: six models, seven lens pictures and the sky's own
 * projection. Models are tried in a fixed order and the lens pictures and projection follow only
 * if that succeeds, so a failure leaves nothing held. Loose files and the sky pack differ on a
 * missing model: the first fails the whole sky, the second only logs the name. Lens loading is
 * replaced by counting hooks, while models and their textures are written as real files or pack
 * entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/model/btf_mesh_container.h"
#include "engine/model/btf_subset.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "engine/scene/sky_draw_calls.h"
#include "map_fixture.h"
#include "platform/math/matrix.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"
#include "support/pack_writer.h"
#include "world/terrain.h"

namespace {

int g_iLensLoads = 0;
char g_lens[7];
// Hands out seven distinct non-null addresses that are never read as pictures. The remainder keeps
// an eighth call inside the array, while the counter goes on and shows the surplus.
BCImage* CountLens(const char*) { return reinterpret_cast<BCImage*>(&g_lens[g_iLensLoads++ % 7]); }
// Must do nothing: the pointers lead into g_lens and were never allocated.
void FreeLens(BCImage*) {}

class TerrainSkyTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    g_iLensLoads = 0;
    SetSkyPictureHooks(CountLens, nullptr, FreeLens);
    g_PresentParams.BackBufferWidth = 1024;
    g_PresentParams.BackBufferHeight = 768;
    m_terrain = std::make_unique<BCTerrain>();
  }
  // The hooks, the pack table and the mode flag are global. The table may point at the pack held
  // by a derived fixture, which is destroyed after this, so the entry is cleared here.
  void TearDown() override {
    m_terrain.reset();
    g_bPackedMode = 0;
    g_bcPackTable[PACK_GROUP_SKYDOME][0] = nullptr;
    MapTest::TearDown();
  }
  void WriteModels(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) WriteFile("img/skydome/night_" + part + ".b3d", Box());
  }
  static std::string Box() { return model_writer::Write(model_writer::MakeBox()); }
  int HeldModels() {
    int n = 0;
    for (CBTF* m : m_terrain->GetSkyDome().m_apModels) n += m != nullptr;
    return n;
  }
  std::unique_ptr<BCTerrain> m_terrain;
};

TEST_F(TerrainSkyTest, AllSixModelsAndTheLensPictures) {
  WriteModels({"outersky", "innersky1", "innersky2", "sun", "moon", "star"});
  ASSERT_EQ(m_terrain->LoadSkyDome("night"), 1);
  EXPECT_EQ(HeldModels(), 6);
  EXPECT_EQ(g_iLensLoads, 7);
  EXPECT_EQ(Logs(), std::vector<std::string>{});
  // Left-handed, a quarter turn of view, the screen's aspect.
  const float aspect = 1024.0f / 768.0f;
  EXPECT_FLOAT_EQ(aspect, 1.3333334f);
  // 0.7853982 is pi / 4, a 45 degree view angle, and 1024 / 768 gives the 4:3 aspect.
  Mat4 want = MatrixPerspectiveFovLH(0.7853982f, aspect, 100.0f, 50000.0f);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(g_matSkyProjection.m[r][c], want.m[r][c]) << r << c;
  EXPECT_GT(g_matSkyProjection.m[2][3], 0.0f);  // +z into the screen
  EXPECT_FLOAT_EQ(g_matSkyProjection.m[1][1] / g_matSkyProjection.m[0][0], aspect);
  m_terrain->ReleaseSkyModels();
  EXPECT_EQ(HeldModels(), 0);
  for (BCImage* p : m_terrain->GetSkyDome().m_apLens) EXPECT_EQ(p, nullptr);
}

TEST_F(TerrainSkyTest, AMissingMoonFailsTheWholeSky) {
  WriteModels({"outersky", "innersky1", "innersky2", "sun", "star"});
  // A marker value: it must still be there afterwards, since a failed load may not touch the
  // projection.
  g_matSkyProjection.m[0][0] = 42.0f;
  EXPECT_EQ(m_terrain->LoadSkyDome("night"), 0);
  EXPECT_EQ(HeldModels(), 0);
  // The star comes after the moon and is never tried; no lens pictures.
  EXPECT_EQ(Logs(), std::vector<std::string>{"Load Error[.\\img\\skydome\\night_moon]"});
  EXPECT_EQ(g_iLensLoads, 0);
  EXPECT_EQ(g_matSkyProjection.m[0][0], 42.0f);
}

TEST_F(TerrainSkyTest, AMapWithoutSkyLoadsWithAnEmptySky) {
  WriteFile("MAP/.keep", "");
  map_writer::MapFiles f = map_writer::MakeMap(map_writer::MapSpec{});
  ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "bare", f), 1);
  // The map load returns 1 although its sky failed. The first model is missing, so the search
  // stops there with a single log line.
  ASSERT_EQ(m_terrain->Load("bare"), 1);
  EXPECT_EQ(HeldModels(), 0);
  EXPECT_EQ(Logs(), std::vector<std::string>{"Load Error[.\\img\\skydome\\bare_outersky]"});
}

// Loading a unit or prop model leaves its texture loader set on the thread
// (it binds textures by name, for the texture manager's group folders). The
// sky loaded after it still reads its textures from its own folder, as
// .dds, and the loader stays the earlier load's.
TEST_F(TerrainSkyTest, TheSkyReadsItsTexturesFromItsFolderAfterAModelCacheLoad) {
  StartDevice();
  WriteModels({"outersky", "innersky1", "innersky2", "sun", "moon", "star"});
  // The bytes are a TGA picture under a .dds name, so the reader has to go by the content and not
  // by the extension.
  WriteFile("img/skydome/Box.dds", WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF6090D0u)));
  SetModelTextureLoader(FillDefTextureParams, 1);
  ASSERT_EQ(m_terrain->LoadSkyDome("night"), 1);
  EXPECT_EQ(GetModelTextureLoader(), &FillDefTextureParams);
  EXPECT_EQ(GetModelTextureLoaderContext(), 1);
  // The loader is thread-wide and would otherwise stay set for later tests.
  ClearModelTextureLoader();
  for (CBTF* model : m_terrain->GetSkyDome().m_apModels) {
    ASSERT_NE(model, nullptr);
    BTFFrame* box = model->FindFrame("Box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->m_pMeshContainer, nullptr);
    ASSERT_GE(box->m_pMeshContainer->m_nSubsets, 1u);
    const BTFSubset& subset = box->m_pMeshContainer->m_pSubsets[0];
    // 0 means the texture was bound during the load itself; a subset marked by name would still be
    // waiting for the texture manager.
    EXPECT_EQ(subset.m_bTexByName, 0) << "the sky's texture left to a group folder";
    ASSERT_NE(subset.m_pTexture, nullptr);
    EXPECT_NE(subset.m_pTexture->GetFrameTexture(0), nullptr);
  }
  m_terrain->ReleaseSkyModels();
}

class PackedSkyTest : public TerrainSkyTest {
 protected:
  void OpenPack(const std::vector<PackWriterFile>& files) {
    WritePackPair("skydome", files);
    ASSERT_EQ(m_pack.Open("skydome"), 1);
    g_bcPackTable[PACK_GROUP_SKYDOME][0] = &m_pack;
    g_bPackedMode = 1;
  }
  BCPackFile m_pack;
};

// Five of six models are enough in packed mode, and the lens pictures still load. The log shows
// the bare pack entry name with its extension, not a folder path.
TEST_F(PackedSkyTest, AMissingStarOnlyLogsItsName) {
  OpenPack({{"night_outersky.b3d", Box()},
            {"night_innersky1.b3d", Box()},
            {"night_innersky2.b3d", Box()},
            {"night_sun.b3d", Box()},
            {"night_moon.b3d", Box()}});
  ASSERT_EQ(m_terrain->LoadSkyDome("night"), 1);
  EXPECT_EQ(HeldModels(), 5);
  EXPECT_EQ(m_terrain->GetSkyDome().m_apModels[SKY_STAR], nullptr);
  EXPECT_EQ(Logs(), std::vector<std::string>{"Load Error[night_star.b3d]"});
  EXPECT_EQ(g_iLensLoads, 7);
  EXPECT_EQ(GetModelTextureLoader(), nullptr);  // removed after the load
}

// An entry that is present but unreadable is fatal, unlike a missing one. The absent
// night_innersky2 would add a log line if it were tried, so two lines in all show that loading
// stopped at the damaged model.
TEST_F(PackedSkyTest, ADamagedModelFailsTheWholeSky) {
  OpenPack({{"night_outersky.b3d", Box()}, {"night_innersky1.b3d", "damaged"}, {"night_star.b3d", Box()}});
  EXPECT_EQ(m_terrain->LoadSkyDome("night"), 0);
  EXPECT_EQ(HeldModels(), 0);
  // The model reader's own line, then the sky's.
  EXPECT_EQ(CountLogged("Load Error[night_innersky1.b3d]"), 1);
  EXPECT_EQ(CountLogged("Load Error[night_star.b3d]"), 0);
  EXPECT_EQ(Logs().size(), 2u);
  EXPECT_EQ(GetModelTextureLoader(), nullptr);
}

void DeletePicture(BCImage* p) { delete p; }

// The extension asked for is replaced by .dds, or added if there is none, so cloud.tga and cloud
// both find cloud.dds. An empty name gives 0.
TEST_F(PackedSkyTest, SkyTexturesComeFromTheSkyPackAsDds) {
  StartDevice();
  SetModelPictureFunctions(nullptr, DeletePicture);
  OpenPack({{"cloud.dds", WriteTga(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu))}, {"bad.dds", "xx"}});
  BTFSubset subset;
  EXPECT_EQ(LoadSkyTextureFromPack("", &subset, 0), 0);
  EXPECT_EQ(LoadSkyTextureFromPack("cloud.tga", &subset, 0), 1);
  ASSERT_NE(subset.m_pTexture, nullptr);
  EXPECT_NE(subset.m_pTexture->GetFrameTexture(0), nullptr);
  EXPECT_EQ(LoadSkyTextureFromPack("bad.bmp", &subset, 0), 0);
  // A failed load leaves null here, not the cloud picture from the call before.
  EXPECT_EQ(subset.m_pTexture, nullptr);
  EXPECT_EQ(LoadSkyTextureFromPack("none.tga", &subset, 0), 0);
  EXPECT_EQ(subset.m_pTexture, nullptr);
  EXPECT_EQ(LoadSkyTextureFromPack("cloud", &subset, 0), 1);
  SetModelPictureFunctions(&LoadModelSubsetPicture, &ReleaseModelSubsetPicture);  // as installed at start
  delete subset.m_pTexture;
  // The picture was deleted by hand, so the pointer is cleared before the subset goes out of
  // scope.
  subset.m_pTexture = nullptr;
}

}  // namespace
