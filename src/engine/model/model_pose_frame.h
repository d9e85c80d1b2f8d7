// The number of the world frame being drawn, for what a frame's passes may
// share: a unit posed in the first pass of a frame keeps its pose (and its
// checked appearance inputs) for the other passes of the same frame. 0 means
// no frame is being drawn: nothing is shared and every pass builds afresh.
// Main thread only.
#pragma once

#include <cstdint>

extern uint32_t g_uModelPoseFrame;

// Starts the next frame's number (never 0), before the frame's first pass.
void BeginModelPoseFrame();
