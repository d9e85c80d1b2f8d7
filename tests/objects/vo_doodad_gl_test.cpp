// Props drawn on the OpenGL back end and read back at fixed pixels: an
// opaque prop, a transparent prop whose alpha model the alpha pass draws
// after it, and the same prop fading at alpha 128. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "platform/math/matrix.h"
#include "support/gl_engine_device.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"

namespace {

constexpr uint32_t kW = 64, kH = 64;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

std::map<std::string, BCImage*> g_pictures;
BCImage* PictureByName(const char* name, int, int, int) {
  for (auto& [word, picture] : g_pictures)
    if (std::strstr(name, word.c_str())) return picture;
  return nullptr;
}
int PictureFrames(BCImage*) { return 1; }
GfxTexture* PictureTexture(BCImage* picture, int frame) { return picture->GetFrameTexture(frame); }

class VoDoodadGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    for (auto [word, colour] : {std::pair{"red", kRed}, {"green", kGreen}, {"blue", kBlue}}) {
      BCImage* picture = new BCImage;
      ASSERT_EQ(picture->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
      picture->Fill(colour);
      g_pictures[word] = picture;
    }
    SetModelTextureSource(PictureByName);
    SetModelPictureFrameFunctions(PictureFrames, PictureTexture);
    g_bZoneActive = 0;
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
    m_pfnPackReader = g_bcDoodadBTFMgr.GetPackReader();
    g_bcDoodadBTFMgr.SetPackReader(nullptr);

    // A red rock; a green pillar whose blue alpha part hangs 20 below it.
    WriteFile("doodad/rock.B3D", model_writer::Write(unit_fixture::MakeBoxModel("Rock", 0, 0, 0, 4, "red.tga")));
    WriteFile("doodad/pillar.B3D",
              model_writer::Write(unit_fixture::MakeBoxModel("Pillar", 0, 0, 0, 4, "green.tga")));
    WriteFile("doodad/pillara.B3D",
              model_writer::Write(unit_fixture::MakeBoxModel("Veil", 0, -20, 0, 4, "blue.tga")));
    ResFileWriter files[DEF_FILE_COUNT];
    DoodadRecordSpec rock;
    rock.kind = 1;
    rock.models[0] = "rock";
    files[DEF_FILE_DOODAD].Add(50001, DoodadRecordBytes(rock));
    DoodadRecordSpec pillar;
    pillar.kind = 1;
    pillar.transparent = 1;
    pillar.models[0] = "pillar";
    pillar.alphaModels[0] = "pillara";
    files[DEF_FILE_DOODAD].Add(50002, DoodadRecordBytes(pillar));
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);

    Mat4 view = MatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {0, 1, 0});
    Mat4 proj = MatrixOrthoLH(float(kW), float(kH), 1.0f, 100.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &proj);
    m_terrain = std::make_unique<BCTerrain>();
  }
  void TearDown() override {
    for (BCVoDoodad* p : m_props) delete p;
    m_terrain.reset();
    g_bcDoodadBTFMgr.FreeAll();
    if (Started()) g_bcDoodadBTFMgr.SetPackReader(m_pfnPackReader);
    g_bcVoDefMgr.Clear();
    ReleasePropBatchBuffers();
    SetModelTextureSource(nullptr);
    SetModelPictureFrameFunctions(nullptr, nullptr);
    for (auto& [word, picture] : g_pictures) delete picture;
    g_pictures.clear();
    GlEngineDeviceTest::TearDown();
  }

  BCVoDoodad* Place(int id, float x, float y) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    BCVoObject* object = def ? def->NewInstance() : nullptr;
    BCVoDoodad* prop = object ? object->AsDoodad() : nullptr;
    if (prop == nullptr) return nullptr;
    prop->SetPlacement(x, y, 0, 0.0f, 1.0f);
    m_props.push_back(prop);
    return prop;
  }
  void Begin() {
    ASSERT_EQ(GfxBeginScene(1), 1);
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    GfxSetLighting(0, 0);
    GfxSetFogEnable(0, 0);
    GfxSetAlphaRef(0, 1);
  }
  std::vector<uint32_t> End() {
    GfxEndScene();
    return ReadBackBuffer();
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, float x, float y) {
    const int px = int(float(kW) / 2 + x), py = int(float(kH) / 2 - y);
    return pixels[size_t(py) * kW + size_t(px)] & 0xFFFFFFu;
  }
  static void ExpectNear(uint32_t got, uint32_t want, const char* what) {
    for (int shift : {16, 8, 0}) {
      const int g = int(got >> shift & 0xFF), w = int(want >> shift & 0xFF);
      EXPECT_LE(std::abs(g - w), 4) << what << std::hex << ": got " << got << " want " << want;
    }
  }

  PackReaderFn m_pfnPackReader = nullptr;
  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<BCVoDoodad*> m_props;
};

}  // namespace

TEST_F(VoDoodadGlTest, AnOpaquePropAndATransparentPropWithItsAlphaPartLightTheirPixels) {
  if (!Started()) return;
  BCVoDoodad* rock = Place(50001, -16, 10);
  BCVoDoodad* pillar = Place(50002, 12, 10);
  ASSERT_NE(rock, nullptr);
  ASSERT_NE(pillar, nullptr);
  Begin();
  EXPECT_EQ(rock->Draw(m_terrain.get()), 1);
  EXPECT_EQ(pillar->Draw(m_terrain.get()), 1);
  ASSERT_EQ(m_terrain->GetPropDrawLists().m_iAlphaCount, 1) << "the pillar's alpha part waits";
  std::vector<uint32_t> main = End();
  EXPECT_EQ(At(main, -16, 10), kRed & 0xFFFFFFu) << "the rock";
  EXPECT_EQ(At(main, -13, 13), kRed & 0xFFFFFFu) << "inside the rock";
  EXPECT_EQ(At(main, 12, 10), kGreen & 0xFFFFFFu) << "the pillar";
  EXPECT_EQ(At(main, 12, -10), 0u) << "its alpha part is not drawn in the main pass";
  EXPECT_EQ(At(main, 0, 0), 0u);

  Begin();
  EXPECT_EQ(pillar->Draw(m_terrain.get()), 1);
  const PropAlphaEntry entry = m_terrain->GetPropDrawLists().m_aAlphaList[0];
  EXPECT_EQ(entry.pProp->DrawAlphaPart(entry.byAlpha, m_terrain.get()), 1);
  std::vector<uint32_t> both = End();
  EXPECT_EQ(At(both, 12, 10), kGreen & 0xFFFFFFu);
  EXPECT_EQ(At(both, 12, -10), kBlue & 0xFFFFFFu) << "the alpha part";
  EXPECT_EQ(At(both, 12, -5), 0u) << "between the two boxes";
  EXPECT_EQ(At(both, -16, 10), 0u);
}

TEST_F(VoDoodadGlTest, AFadingPropDrawsItsMainModelAndItsAlphaPartAtHalfStrength) {
  if (!Started()) return;
  BCVoDoodad* pillar = Place(50002, 12, 10);
  ASSERT_NE(pillar, nullptr);
  SetGlobalAlpha(255);
  Begin();
  EXPECT_EQ(pillar->DrawAlphaPart(128, m_terrain.get()), 1);
  std::vector<uint32_t> faded = End();
  ExpectNear(At(faded, 12, 10), 0x008000u, "the main model at alpha 128 over black");
  // The alpha part is drawn two-sided without depth writes: the box's back
  // and front faces each blend at half, 1/2 + 1/4 of blue.
  ExpectNear(At(faded, 12, -10), 0x0000C0u, "the alpha part at alpha 128 over black");
  EXPECT_EQ(At(faded, 0, 0), 0u);
  EXPECT_EQ(GetGlobalAlpha(), 255);
}
