// Effects and glows drawn on the OpenGL back end and read back at fixed
// pixels: an effect file drawn at a point, the same effect queued through
// the render batch, and a glow on a unit model's "glow1" frame. Runs under
// a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/sfx_bsi.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/ani_key_def.h"
#include "objects/glow.h"
#include "objects/sfx.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "support/bsi_writer.h"
#include "support/gl_scene_fixture.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"

namespace {
namespace mw = model_writer;
using unit_fixture::MakeBoxModel;
using unit_fixture::MakeFrames;

constexpr uint32_t kW = 64, kH = 64;
constexpr uint32_t kRed = GL_SCENE_RED, kGreen = GL_SCENE_GREEN;

// Sets up a small scene with one effect, one glow and one skeleton, each a plain box or frame at a
// known place, so that single pixels tell whether something was drawn and where.
class SfxGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(kW, kH);
    // Without a display the scene is not started and the rest is left out. Returning here does not
    // stop the test body, so each test asks Started() again.
    if (!Started()) return;
    CreateRenderBatchMgr();
    InstallSfxBSIHooks();
    g_bZoneActive = 0;
    g_fUnitDrawScale = 1.0f;
    g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
    g_bcAniB3BMgr.SetFolder(".\\anikey\\");
    g_bcAniB3RMgr.SetFolder(".\\anikey\\");
    // The managers are global, so the reader is kept here for TearDown to put back.
    m_pfnPackReader = g_bcAniB3BMgr.GetPackReader();
    g_bcAniB3BMgr.SetPackReader(nullptr);

    // The effect: one red box of half size 4, not turned (draw byte 0).
    bsi_writer::File effect;
    effect.modelName = "spark";
    effect.frameCount = 4;
    WriteFile("img/sfx/spark.BSI", bsi_writer::Write(effect));
    WriteFile("img/sfx/spark.B3D", mw::Write(MakeBoxModel("Spark", 0, 0, 0, 4, "red.tga")));
    // The glow: a green box of half size 3 on the skeleton's "glow1" frame.
    WriteFile("glow/gem.B3D", mw::Write(MakeBoxModel("Gem", 0, 0, 0, 3, "green.tga")));
    // The frame stands off the origin, so a glow drawn without regard to the frame would miss the
    // expected pixels.
    WriteFile("anikey/gskel.B3B", mw::Write(MakeFrames({{"glow1", -15, -10, 0}})));

    ResFileWriter files[DEF_FILE_COUNT];
    SfxRecordSpec sfx;
    sfx.parts[0].file = "spark";
    sfx.parts[0].fadeStart = -1;
    sfx.parts[0].loop = 1;
    files[DEF_FILE_SFX].Add(80001, SfxRecordBytes(sfx));
    GlowRecordSpec glow;
    glow.models[0][0] = "gem";
    files[DEF_FILE_GLOW].Add(70001, GlowRecordBytes(glow));
    AniKeyRecordSpec keys;
    keys.skeleton = "gskel";
    files[DEF_FILE_KEYANI].Add(20001, AniKeyMainRecordBytes(keys));
    // Files without records are written too, and all of them are in place before the manager opens
    // them.
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  }
  void TearDown() override {
    g_bcSfxBSIMgr.FreeAll();
    g_bcAniB3BMgr.FreeAll();
    g_bcAniB3RMgr.FreeAll();
    // The reader was saved only if the scene started. Without this check the null member would
    // overwrite the reader in use.
    if (Started()) g_bcAniB3BMgr.SetPackReader(m_pfnPackReader);
    g_bcVoDefMgr.Clear();
    if (g_pRenderBatchMgr) g_pRenderBatchMgr->Clear();
    g_fUnitDrawScale = 0.5f;
    GlSceneTest::TearDown();
  }

  BCSfx* NewEffectAt(float x, float y) {
    // Made straight from the definition and not through the registry, so the caller owns the
    // effect and deletes it.
    BCVoObject* object = g_bcVoDefMgr.GetDef(80001)->NewInstance();
    BCSfx* sfx = object ? object->AsSfx() : nullptr;
    if (sfx) sfx->EnterWorld(x, y, 0, -1, 0, 0);
    return sfx;
  }
  void ExpectEffectAt(const std::vector<uint32_t>& pixels, const char* what) {
    // The box of half size 4 around (12, 6) covers x 8 to 16 and y 2 to 10. So (9, 3) lies inside
    // and (18, 6) is two units past the right edge. The mask drops the top byte, which leaves the
    // colour alone to compare.
    EXPECT_EQ(At(pixels, 12, 6), kRed & 0xFFFFFFu) << what << ": the effect's centre";
    EXPECT_EQ(At(pixels, 9, 3), kRed & 0xFFFFFFu) << what << ": inside its box";
    EXPECT_EQ(At(pixels, 0, 0), 0u) << what << ": the origin stays clear";
    EXPECT_EQ(At(pixels, 18, 6), 0u) << what << ": beyond its box";
  }

  PackReaderFn m_pfnPackReader = nullptr;
};

TEST_F(SfxGlTest, AnEffectDrawnAtAPointAndThroughTheBatchLightsTheSamePixels) {
  if (!Started()) return;
  BCSfx* sfx = NewEffectAt(12, 6);
  ASSERT_NE(sfx, nullptr);
  ASSERT_NE(sfx->GetPartFile(0), nullptr);
  // An odd value that is easy to recognise afterwards, to show that Draw restores the caller's
  // reference and not some default.
  SetAlphaTestRef(77);
  Begin();
  EXPECT_EQ(sfx->Draw(0, 0, 0), 1);
  ExpectEffectAt(End(), "draw");
  EXPECT_EQ(GetAlphaTestRef(), 77) << "the reference is put back";

  // Emptied first, so that the triangle count below comes from this one effect.
  g_pRenderBatchMgr->Clear();
  ASSERT_EQ(sfx->QueueDraw(g_pRenderBatchMgr), 1);
  // Queueing gives part 0 a copy of its own, which the batch then draws in DrawAll.
  ASSERT_NE(sfx->m_apCopies[0], nullptr);
  Begin();
  int vertices = 0, triangles = 0;
  g_pRenderBatchMgr->DrawAll(&vertices, &triangles);
  ExpectEffectAt(End(), "batch");
  // One box has six faces of two triangles each. A larger number would mean that the part was
  // queued twice.
  EXPECT_EQ(triangles, 12);
  // The batch lets go of what the effect queued before the effect itself is deleted.
  g_pRenderBatchMgr->Clear();
  delete sfx;
}

TEST_F(SfxGlTest, AGlowShowsOnTheModelsGlowFrame) {
  if (!Started()) return;
  BCVoObject* object = g_bcVoDefMgr.GetDef(70001)->NewInstance();
  ASSERT_NE(object, nullptr);
  BCGlow* glow = object->AsGlow();
  ASSERT_NE(glow, nullptr);
  BCUnitModel model;
  BCUnitModelSource source;
  source.pDef = dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20001));
  ASSERT_NE(source.pDef, nullptr);
  source.iWord = 1;
  model.SetB3BSource(source);
  // The order matters: the source names the skeleton, binding and updating work on its frames, and
  // the glow is drawn from them last.
  model.BindAttachFrames();
  model.UpdateFrames();
  ASSERT_NE(model.FindFrame("glow1"), nullptr);
  Begin();
  // The position passed is zero, so the shift to (-15, -10) has to come from the frame.
  glow->Draw(&model, 0, 0, 0);
  std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, -15, -10), kGreen & 0xFFFFFFu);
  // Half size 3 around (-15, -10) reaches from -18 to -12 and from -13 to -7. This point is
  // inside, while (-15, 0) below is seven units beyond the upper edge.
  EXPECT_EQ(At(pixels, -13, -8), kGreen & 0xFFFFFFu);
  EXPECT_EQ(At(pixels, 0, 0), 0u);
  EXPECT_EQ(At(pixels, -15, 0), 0u);
  delete glow;
}
}  // namespace
