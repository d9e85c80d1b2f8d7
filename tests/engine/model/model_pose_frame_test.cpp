#include "engine/model/model_pose_frame.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Every drawn frame gets a number of its own, and outside a frame there is
// none, so nothing kept in one frame is taken for another or for a draw
// outside the world frame.
TEST(ModelPoseFrameTest, EachFrameHasItsOwnNumberAndNoneOutsideAFrame) {
  EXPECT_EQ(g_uModelPoseFrame, 0u);
  std::set<uint32_t> seen;
  for (int i = 0; i < 5; ++i) {
    {
      const ModelPoseFrameScope frame;
      EXPECT_NE(g_uModelPoseFrame, 0u);
      EXPECT_TRUE(seen.insert(g_uModelPoseFrame).second) << "frame " << i << " reuses a number";
    }
    EXPECT_EQ(g_uModelPoseFrame, 0u) << "after frame " << i;
  }
  BeginModelPoseFrame();
  const uint32_t first = g_uModelPoseFrame;
  EndModelPoseFrame();
  BeginModelPoseFrame();
  EXPECT_NE(g_uModelPoseFrame, first) << "an ended frame's number comes back";
  EndModelPoseFrame();
}
}  // namespace
