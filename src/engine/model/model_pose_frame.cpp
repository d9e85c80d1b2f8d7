/*
 * Counts frames apart from the published number, so that publishing 0 between frames does not
 * restart the count.
 */
#include "engine/model/model_pose_frame.h"

uint32_t g_uModelPoseFrame = 0;

namespace {
uint32_t s_uLastPoseFrame = 0;
}  // namespace

void BeginModelPoseFrame() {
  // After 0xFFFFFFFF the counter wraps to 0, which means no frame, so it moves on to 1.
  if (++s_uLastPoseFrame == 0) s_uLastPoseFrame = 1;
  g_uModelPoseFrame = s_uLastPoseFrame;
}

void EndModelPoseFrame() { g_uModelPoseFrame = 0; }
