// The sample world's walking unit as the client reads it: its definition,
// animation keys, hair and weapon load, the model takes both parts, and the
// run animation of eight frames moves the body from frame to frame, and so
// does the stand animation of the idle action.
#include <gtest/gtest.h>

#include <set>

#include "../../tools/sampledata/sample_unit_model.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_draw_fixture.h"
#include "engine/model/btf_frame.h"
#include "objects/ani_key_def.h"
#include "platform/math/matrix.h"

namespace {
class SampleUnitModelTest : public UnitDrawTest {
 protected:
  void SetUp() override {
    UnitDrawTest::SetUp();
    std::vector<ResFileWriter> files(DEF_FILE_COUNT);
    AddSampleUnitModelDefs(files);
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[size_t(i)].Build());
    WriteSampleUnitModels(std::filesystem::path(m_dir));
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  }
  // The x of the body's frame at a frame of the current animation.
  static float BodyX(BCVoUnit* unit, int frame) {
    PoseUnitModel(unit->GetUnitModel(), MatrixIdentity(), frame);
    BTFFrame* body = unit->GetUnitModel()->FindFrame("Bip01");
    return body ? body->m_matCombined.m[3][0] + body->m_matCombined.m[3][1] : -1e9f;
  }
};

TEST_F(SampleUnitModelTest, TheWalkerIsDressedAndItsAnimationsMoveItsBody) {
  BCVoUnit* walker = MakeMine(int(SAMPLE_UNIT_DEF));
  ASSERT_NE(walker->GetAniKeyDef(), nullptr);
  WearBody(walker, 1, int(SAMPLE_UNIT_HAIR));
  Wear(walker, 0, int(SAMPLE_UNIT_WEAPON));
  ASSERT_EQ(walker->DrawModel(0, 0, 0), 1);
  const std::set<std::string> slots = Slots(walker);
  EXPECT_EQ(slots.count("E0:" + std::to_string(SAMPLE_UNIT_WEAPON)), 1u);
  bool hair = false;
  for (const std::string& s : slots) hair = hair || s.find(":" + std::to_string(SAMPLE_UNIT_HAIR)) != std::string::npos;
  EXPECT_TRUE(hair);
  EXPECT_NE(walker->GetUnitModel()->GetB3RModel(), nullptr);
  walker->SetAction(0, 1, 0, 0, -1, 0);  // the run
  EXPECT_EQ(walker->GetUnitModel()->GetAnimFrameCount(), 8);
  EXPECT_NE(BodyX(walker, 0), BodyX(walker, 3));
  // The stand key is listed in row 2, the action an idle unit takes (row 1
  // is sitting), and its animation moves the body too.
  EXPECT_EQ(walker->GetAniKeyDef()->GetKeyEntry(1, 0, 0), nullptr);
  ASSERT_NE(walker->GetAniKeyDef()->GetKeyEntry(2, 0, 0), nullptr);
  EXPECT_STREQ(walker->GetAniKeyDef()->GetKeyEntry(2, 0, 0)->pszName, "un_stand");
  walker->SetAction(2, 1, 0, 0, -1, 0);
  g_bLoadAssetsNow = 1;  // the model's first animation lookup cleared it
  EXPECT_EQ(walker->GetUnitModel()->GetAnimFrameCount(), 8);
  EXPECT_NE(BodyX(walker, 0), BodyX(walker, 1));
  // No two frames of the loop stand at one height, so pictures taken at
  // any pace catch the body moving.
  std::set<float> heights;
  for (int frame = 0; frame < 8; ++frame) heights.insert(BodyX(walker, frame));
  EXPECT_EQ(heights.size(), 8u);
}

// The swing of an attack (action 3) is listed and its animation raises the
// right arm: the arm's lower end, carried by its bone, climbs above the
// shoulder by the swing's top frame, while the hips stay where they stand.
TEST_F(SampleUnitModelTest, TheWalkersAttackRaisesItsRightArm) {
  BCVoUnit* walker = MakeMine(int(SAMPLE_UNIT_DEF));
  ASSERT_NE(walker->GetAniKeyDef(), nullptr);
  ASSERT_NE(walker->GetAniKeyDef()->GetKeyEntry(3, 0, 0), nullptr);
  EXPECT_STREQ(walker->GetAniKeyDef()->GetKeyEntry(3, 0, 0)->pszName, "un_attack");
  ASSERT_EQ(walker->DrawModel(0, 0, 0), 1);
  walker->SetAction(3, 1, 0, 0, -1, 0);
  g_bLoadAssetsNow = 1;
  EXPECT_EQ(walker->GetUnitModel()->GetAnimFrameCount(), 8);
  // A point a little below the shoulder along the hanging arm, through the
  // arm bone's matrix at a frame.
  auto hand = [&](int frame) {
    PoseUnitModel(walker->GetUnitModel(), MatrixIdentity(), frame);
    BTFFrame* arm = walker->GetUnitModel()->FindFrame("Bip01 R UpperArm");
    EXPECT_NE(arm, nullptr);
    if (arm == nullptr) return -1e9f;
    const Mat4& m = arm->m_matCombined;
    return -10.0f * m.m[1][1] + m.m[3][1];  // (0, -10, 0) in the bone's space
  };
  const float shoulder = 0.8f * SAMPLE_UNIT_HEIGHT;
  EXPECT_LT(hand(0), shoulder);
  EXPECT_GT(hand(3), shoulder + 5.0f);
}
}  // namespace
