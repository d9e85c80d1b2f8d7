// The null device, keeping the vertices of every buffer draw as well, so a
// test sees each screen quad of a frame (the shared quad buffer is refilled
// by every picture draw) and not only the last one left in the buffer.
#pragma once

#include <vector>

#include "engine/image/screen_vertex.h"
#include "platform/gfx/gfx_null_device.h"

class QuadRecordingDevice : public GfxNullDevice {
 public:
  using GfxNullDevice::GfxNullDevice;
  std::vector<std::vector<ScreenVertex>> m_vertices;  // by draw, as Draws()

 protected:
  GfxResult DoDraw(const GfxDrawCall& c) override;
};

// An API whose devices are QuadRecordingDevices (for GfxSetApiFactory).
GfxApi* MakeQuadRecordingApi();

// The screen and texture extent of a draw's vertices.
struct RecordedQuad {
  float x0, y0, x1, y1, u0, v0, u1, v1;
};
RecordedQuad QuadBounds(const std::vector<ScreenVertex>& vertices);
