/*
 * Tests a running glow: how its frames advance, how it leaves the registry, and how its models are
 * turned and drawn. MakeGlow writes the record and files and creates the instance, after which a
 * test steps it directly or through world ticks. The turn angle is tested first as a plain
 * function and then through Draw with the camera moved.
 */
#include "objects/glow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "objects/sfx_fixture.h"
#include "objects/unit_model.h"
#include "platform/math/vector.h"

namespace {
constexpr int kGlowId = 70001;
namespace mw = model_writer;

class GlowTest : public SfxWorldTest {
 protected:
  // A glow of four boxes, with the 12-frame animation "spin" when asked.
  BCGlow* MakeGlow(bool animated, uint8_t axisTurn0 = 0) {
    GlowRecordSpec spec;
    if (animated) spec.animations[0] = "spin";
    spec.axisTurn[0][0] = axisTurn0;
    for (int i = 0; i < 4; ++i) spec.models[0][i] = "star";
    if (axisTurn0) spec.models[0][0] = "quad";  // a flat quad: pivot, facing and axis
    spec.models[1][0] = "star";                 // ignored: no alternate byte
    File(DEF_FILE_GLOW).Add(kGlowId, GlowRecordBytes(spec));
    WriteFile("glow/spin.B3A", mw::Write(mw::MakeAnimation(12, 12)));
    WriteFile("glow/star.B3D", mw::Write(mw::MakeBox()));
    WriteFile("glow/quad.B3D", mw::Write(mw::MakeGrid(2, 2)));
    if (WriteAndOpen() != 1) return nullptr;
    BCVoObject* object = g_bcInstMgr.CreateInstance(kGlowId);
    return object ? object->AsGlow() : nullptr;
  }
};
}  // namespace

TEST_F(GlowTest, TwelveFrameAnimationRunsTheFourModelsInStepAndWraps) {
  BCGlow* g = MakeGlow(true);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->m_pDef->GetAnimation(0), nullptr);
  for (int tick = 1; tick <= 13; ++tick) {
    SCOPED_TRACE(tick);
    // Frames run from 0 to 11: tick 12 is back at 0 and tick 13 gives 1.
    const int expected = tick % 12;
    EXPECT_EQ(g->AdvanceFrames(), expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->m_aiFrames[i], expected);
  }
  // Set frames wrap as well: 29 is two full runs of 12 plus 5, and the tick below moves on to 6.
  g->SetFrames(29);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g->m_aiFrames[i], 5);
  EXPECT_EQ(g->Tick(nullptr), 1);  // never ends by itself
  EXPECT_EQ(g->m_aiFrames[0], 6);
}

TEST_F(GlowTest, ModelsWithoutFramesKeepTheirFrame) {
  BCGlow* g = MakeGlow(false);
  ASSERT_NE(g, nullptr);
  // With no animation and a frame count of 0 there is no length to wrap by, so both advancing and
  // setting leave every frame at 0.
  ASSERT_EQ(g->m_pDef->GetModel(0, 0)->m_wAniFrameCount, 0);
  EXPECT_EQ(g->AdvanceFrames(), 0);
  g->SetFrames(7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g->m_aiFrames[i], 0);
  // No alternate byte: the alternate set answers the normal one.
  EXPECT_EQ(g->m_pDef->GetModel(1, 1), g->m_pDef->GetModel(1, 0));
}

TEST_F(GlowTest, AGlowWhoseStateIsClearedLeavesTheRegistry) {
  BCGlow* g = MakeGlow(true);
  ASSERT_NE(g, nullptr);
  g->RegisterUpdate();
  RunTicks(3);
  EXPECT_EQ(g->m_aiFrames[0], 3);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 1);
  // This only marks the glow. The update passes take it out of the registry, so the count is read
  // after ticks have run.
  g->m_byState = VO_STATE_GONE;  // as its item does when it leaves the world
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST(GlowAxisTurnAngleTest, TurnsAboutTheAxisAndNotWhenSeenAlongIt) {
  const float pi = 3.14159265f;
  struct Case {
    Vec3 facing, axis, toCamera;
    float angle;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {0, 50, 0}, 0.0f},         // along the axis
      {{0, 0, 1}, {0, 1, 0}, {0.0005f, -9, 0}, 0.0f},   // within 0.001 of it
      {{0, 0, 1}, {0, 1, 0}, {0, 3, 10}, 0.0f},         // already facing
      {{0, 0, 1}, {0, 1, 0}, {10, 0, 0}, pi / 2},       // a quarter turn one way
      {{0, 0, 1}, {0, 1, 0}, {-10, 0, 0}, -pi / 2},     // and the other
      {{0, 0, 1}, {0, 1, 0}, {0, 0, -10}, pi},          // behind
      {{0, 0, 1}, {0, 2, 0}, {0, 0, 1e-3f * 5}, 0.0f},  // unnormalised axis
  };
  for (const Case& c : cases) {
    const float a = GlowAxisTurnAngle(c.facing, c.axis, c.toCamera);
    // Seen along the axis, the direction to the camera has no part across it to measure an angle
    // from, so the result could easily become NaN.
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(std::fabs(a), std::fabs(c.angle), 1e-4f);
    // At half a turn, pi and -pi are the same position, so the sign is compared only for smaller
    // angles.
    if (c.angle != 0.0f && std::fabs(c.angle) < pi - 1e-3f) {
      EXPECT_EQ(a > 0, c.angle > 0);
    }
  }
}

TEST_F(GlowTest, AnAxisTurnedModelSeenAlongItsAxisDrawsUnturned) {
  BCGlow* g = MakeGlow(false, 1);
  ASSERT_NE(g, nullptr);
  CBTF* model = g->m_pDef->GetModel(0, 0);
  Vec3 pivot, facing, axis;
  ASSERT_EQ(model->GetQuadFrame(&pivot, &facing, &axis), 1);
  BCUnitModel unitModel;
  // The camera is global, so its position is put back at the end.
  const Vec3 savedEye = g_bcCamera.m_vEye;
  // The eye sits 40 units from the pivot along the axis, where no turn could bring the quad to
  // face it. The angle has to be exactly 0 and the world matrix the identity.
  g_bcCamera.m_vEye = Vec3{pivot.x + 40 * axis.x, pivot.y + 40 * axis.y, pivot.z + 40 * axis.z};
  g->Draw(&unitModel, 0, 0, 0);
  EXPECT_EQ(g->GetTurnAngle(0), 0.0f);
  const Mat4 identity;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(model->m_matWorld.m[r][c], identity.m[r][c]);
  // Seen from the side, it turns.
  const Vec3 side = Vec3Normalize(Vec3Cross(axis, facing));
  g_bcCamera.m_vEye = Vec3{pivot.x + 40 * side.x, pivot.y + 40 * side.y, pivot.z + 40 * side.z};
  g->Draw(&unitModel, 0, 0, 0);
  EXPECT_NEAR(std::fabs(g->GetTurnAngle(0)), 3.14159265f / 2, 1e-3f);
  EXPECT_EQ(model->m_dwDrawFlags, 0u);
  g_bcCamera.m_vEye = savedEye;
}

TEST_F(GlowTest, FacingModelsWithoutTheirGlowFrameAreNotDrawn) {
  BCGlow* g = MakeGlow(false);
  ASSERT_NE(g, nullptr);
  BCUnitModel unitModel;  // no frames at all
  // The device keeps a list of draws, so an unchanged length proves that the call drew nothing.
  const size_t before = m_device->Draws().size();
  g->Draw(&unitModel, 0, 1, 1);
  EXPECT_EQ(m_device->Draws().size(), before);
}
