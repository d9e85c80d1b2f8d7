// The number of the world frame being drawn, for what a frame's passes may
// share: a unit posed in the first pass of a frame keeps its pose (and its
// checked appearance inputs) for the other passes of the same frame. 0 means
// no frame is being drawn: nothing is shared and every pass builds afresh,
// as every draw outside the world frame (and every change between frames)
// needs. Main thread only.
#pragma once

#include <cstdint>

extern uint32_t g_uModelPoseFrame;

// Gives the frame about to be drawn a number no earlier frame had (never 0),
// before the frame's first pass; EndModelPoseFrame after its last.
void BeginModelPoseFrame();
void EndModelPoseFrame();

// Numbers the frame for the scope's life.
class ModelPoseFrameScope {
 public:
  ModelPoseFrameScope() { BeginModelPoseFrame(); }
  ~ModelPoseFrameScope() { EndModelPoseFrame(); }
  ModelPoseFrameScope(const ModelPoseFrameScope&) = delete;
  ModelPoseFrameScope& operator=(const ModelPoseFrameScope&) = delete;
};
