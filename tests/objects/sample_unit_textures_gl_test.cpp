// The sample world's unit bodies drawn with their own textures on the OpenGL
// back end: the walker of the zone and the figure of the character view,
// written by the sample generator, read through the unit caches and the
// texture manager as the client reads them, fixed-function and inside the
// unit pass's effect technique over a leftover white texture. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../tools/sampledata/sample_characters.h"
#include "../../tools/sampledata/sample_unit_model.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "support/def_writer.h"
#include "support/effect_files.h"
#include "support/gl_scene_fixture.h"
#include "support/object_def_writer.h"
#include "support/sound_def_writer.h"
#include "unit_model_gl_fixture.h"

namespace {
constexpr uint32_t kW = 160, kH = 160;  // the whole figure above the middle
constexpr uint32_t kFigureDef = 10003;  // a unit record naming the front-end figure's keys

class SampleUnitTexturesGlTest : public UnitModelGlFixture {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(kW, kH);
    if (!Started()) return;
    UseLooseUnitFiles();
    std::vector<ResFileWriter> files(DEF_FILE_COUNT);
    std::vector<SoundDefRecord> sounds;
    AddSampleUnitModelDefs(files);
    AddSampleCharacterDefs(files, sounds, {kFigureDef});
    UnitRecordSpec figure;
    figure.aniKeyId = SAMPLE_CHAR_ANI_KEY;
    files[DEF_FILE_UNIT].Add(kFigureDef, UnitRecordBytes(figure));
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[size_t(i)].Build());
    WriteSampleUnitModels(std::filesystem::path(m_dir));
    WriteSampleCharacterModels(std::filesystem::path(m_dir));
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);

    ASSERT_NO_FATAL_FAILURE(
        LoadUnitEffect(&BCDxEffectMgr::m_pDrawByShadowMapEffect, "techDrawUnitByCascadeSM", "g_matViewProj"));
    m_pLeftover = Picture("white")->GetFrameTexture(0);
    UseClientPictures();
  }
  void TearDown() override {
    ReleaseUnitFiles();
    g_bcTexMgr.FreeAll();
    g_bcDxEffectMgr.Release();
    UnitModelGlFixture::TearDown();
  }

  // The figure of a unit definition, posed at rest at the origin, drawn
  // fixed-function and inside the unit pass's technique: its colour on the
  // body, the head, both arms and both legs, nothing beside it.
  void ExpectBodyColour(uint32_t defId, uint32_t colour, float halfWidth, float height, const char* what) {
    BCVoUnitDef* def = g_bcVoDefMgr.GetDef(defId) ? g_bcVoDefMgr.GetDef(defId)->AsUnitDef() : nullptr;
    ASSERT_NE(def, nullptr) << what;
    ASSERT_NE(def->m_pAniKeyDef, nullptr) << what;
    BCUnitModel model;
    PoseAtRest(model, def->m_pAniKeyDef);
    struct Part {
      float x, y;
      const char* name;
    };
    const Part parts[] = {{0.0f, 0.6f * height, "the body"},
                          {0.0f, 0.92f * height, "the head"},
                          {0.78f * halfWidth, 0.5f * height, "the left arm"},
                          {-0.78f * halfWidth, 0.5f * height, "the right arm"},
                          {0.31f * halfWidth, 0.1f * height, "the left leg"},
                          {-0.31f * halfWidth, 0.1f * height, "the right leg"}};
    auto check = [&](const std::vector<uint32_t>& pixels, const char* how) {
      for (const Part& part : parts)
        EXPECT_EQ(At(pixels, part.x, part.y), Rgb(colour)) << what << ", " << how << ": " << part.name;
      EXPECT_EQ(At(pixels, halfWidth + 4, 0.6f * height), 0u) << what << ", " << how << ": beside the body";
    };

    Begin();
    model.Draw(0, 0, 0);
    check(End(), "fixed function");

    m_pEffect->SetTexture("tex0", m_pLeftover);
    check(DrawInTechnique([&] { model.Draw(1, 0, 0); }), "inside the unit pass");
  }

  GfxTexture* m_pLeftover = nullptr;
};

TEST_F(SampleUnitTexturesGlTest, TheWalkerShowsItsGreenTexture) {
  if (!Started()) return;
  ExpectBodyColour(SAMPLE_UNIT_DEF, SAMPLE_UNIT_COLOUR, SAMPLE_UNIT_HALF_WIDTH, SAMPLE_UNIT_HEIGHT, "the walker");
}

TEST_F(SampleUnitTexturesGlTest, TheCharacterViewsFigureShowsItsRedTexture) {
  if (!Started()) return;
  ExpectBodyColour(kFigureDef, SAMPLE_CHAR_COLOUR, SAMPLE_CHAR_HALF_WIDTH, SAMPLE_CHAR_HEIGHT, "the figure");
}
}  // namespace
