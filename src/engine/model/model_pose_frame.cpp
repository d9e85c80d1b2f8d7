#include "engine/model/model_pose_frame.h"

uint32_t g_uModelPoseFrame = 0;

void BeginModelPoseFrame() {
  if (++g_uModelPoseFrame == 0) g_uModelPoseFrame = 1;
}
