// The sample world's figures animated on the OpenGL back end: the walker of
// the zone and the characters' figure, read through the unit caches as the
// client reads them, seen from the side and posed at frames of their walk
// and their attack. Their limbs hang on bones, so a frame that swings a leg
// or raises an arm shows it elsewhere than the rest frame does. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "../../tools/sampledata/sample_characters.h"
#include "../../tools/sampledata/sample_unit_model.h"
#include "core/defs/def_files.h"
#include "objects/ani_key_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"
#include "support/sound_def_writer.h"
#include "unit_model_gl_fixture.h"

namespace {
constexpr uint32_t kW = 160, kH = 160;
constexpr uint32_t kFigureDef = 10003;  // a unit record naming the characters' keys
constexpr int kWalk = 0, kSwing = 3;

class SampleFigureAnimationGlTest : public UnitModelGlFixture {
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
    UseClientPictures();
  }
  void TearDown() override {
    ReleaseUnitFiles();
    g_bcTexMgr.FreeAll();
    UnitModelGlFixture::TearDown();
  }

  BCAniKeyDef* Keys(uint32_t defId) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(defId);
    BCVoUnitDef* unit = def ? def->AsUnitDef() : nullptr;
    return unit ? unit->m_pAniKeyDef : nullptr;
  }

  // The figure of keys at frame of the row's animation, turned a quarter so
  // that the camera sees its left side: its front (-z) to the screen's left.
  std::vector<uint32_t> DrawPosed(BCAniKeyDef* keys, int row, int frame) {
    BCUnitModel model;
    SetKeySource(model, keys);
    g_bLoadAssetsNow = 1;
    model.SetAnimation(BCUnitModelSource{keys, 0, row, 0, 0});
    g_bLoadAssetsNow = 1;
    EXPECT_EQ(model.GetAnimFrameCount(), 8);
    model.m_matWorld = MatrixRotationY(1.5707964f);
    g_bLoadAssetsNow = 1;
    model.PoseFrame(frame, false);
    Begin();
    model.Draw(0, 0, 0);
    return End();
  }

  // The walk's frame 2 swings one leg forward and the other back; at frame 0
  // both hang straight. Seen from the side, a quarter of the height up: the
  // legs fill the middle at frame 0 and leave it at frame 2, where one shows
  // forward and one behind.
  void ExpectWalkMovesTheLegs(uint32_t defId, uint32_t colour, float height, const char* what) {
    BCAniKeyDef* keys = Keys(defId);
    ASSERT_NE(keys, nullptr) << what;
    const float y = 0.25f * height;
    // The leg's line a quarter up, 0.2 of the height below the hips, swung
    // by the walk's 0.6 radians.
    const float reach = 0.2f * height * std::tan(0.6f);
    const std::vector<uint32_t> rest = DrawPosed(keys, kWalk, 0);
    const std::vector<uint32_t> stride = DrawPosed(keys, kWalk, 2);
    EXPECT_EQ(At(rest, 0, y), Rgb(colour)) << what << ": the legs at frame 0";
    EXPECT_EQ(At(rest, -reach, y), 0u) << what << ": nothing ahead of the legs at frame 0";
    EXPECT_EQ(At(rest, reach, y), 0u) << what << ": nothing behind the legs at frame 0";
    EXPECT_EQ(At(stride, 0, y), 0u) << what << ": between the legs at frame 2";
    EXPECT_EQ(At(stride, -reach, y), Rgb(colour)) << what << ": the leg ahead at frame 2";
    EXPECT_EQ(At(stride, reach, y), Rgb(colour)) << what << ": the leg behind at frame 2";
    // The body stays where it stands.
    EXPECT_EQ(At(rest, 0, 0.6f * height), Rgb(colour)) << what;
    EXPECT_EQ(At(stride, 0, 0.6f * height), Rgb(colour)) << what;
  }

  // The attack's frame 3 raises the right arm forward over the head; at
  // frame 0 nothing stands above the head.
  void ExpectAttackRaisesTheArm(uint32_t defId, uint32_t colour, float height, const char* what) {
    BCAniKeyDef* keys = Keys(defId);
    ASSERT_NE(keys, nullptr) << what;
    const std::vector<uint32_t> start = DrawPosed(keys, kSwing, 0);
    const std::vector<uint32_t> raised = DrawPosed(keys, kSwing, 3);
    // The arm's line at 2.7 radians from hanging, a quarter of the height
    // above the shoulders (clear of the head): ahead of them by that much x
    // tan(pi - 2.7).
    const float rise = 0.25f * height, ahead = rise * std::tan(3.1415927f - 2.7f);
    EXPECT_EQ(At(raised, -ahead, 0.8f * height + rise), Rgb(colour)) << what << ": the raised arm over the head";
    EXPECT_EQ(At(start, -ahead, 0.8f * height + rise), 0u) << what << ": above the head at frame 0";
  }
};

TEST_F(SampleFigureAnimationGlTest, TheWalkersWalkSwingsItsLegs) {
  if (!Started()) return;
  ExpectWalkMovesTheLegs(SAMPLE_UNIT_DEF, SAMPLE_UNIT_COLOUR, SAMPLE_UNIT_HEIGHT, "the walker");
}

TEST_F(SampleFigureAnimationGlTest, TheCharactersWalkSwingsTheirLegs) {
  if (!Started()) return;
  ExpectWalkMovesTheLegs(kFigureDef, SAMPLE_CHAR_COLOUR, SAMPLE_CHAR_HEIGHT, "the figure");
}

TEST_F(SampleFigureAnimationGlTest, TheAttacksRaiseTheArmOverTheHead) {
  if (!Started()) return;
  ExpectAttackRaisesTheArm(SAMPLE_UNIT_DEF, SAMPLE_UNIT_COLOUR, SAMPLE_UNIT_HEIGHT, "the walker");
  ExpectAttackRaisesTheArm(kFigureDef, SAMPLE_CHAR_COLOUR, SAMPLE_CHAR_HEIGHT, "the figure");
}
}  // namespace
