/*
 * Copies the vertices of suitable draws before handing each draw to the null device, supplies an
 * API that creates such devices, and measures the extent of a recorded quad.
 */
#include "support/quad_recording_device.h"

#include <algorithm>
#include <cstring>

GfxResult QuadRecordingDevice::DoDraw(const GfxDrawCall& c) {
  std::vector<ScreenVertex> v;
  // Other draws still get an empty entry below, which keeps the entries in step with the draws.
  if (!c.userPointer && !c.indexed && c.stride == sizeof(ScreenVertex)) {
    v.resize(c.vertexCount);
    std::memcpy(v.data(), c.vertices, size_t(c.vertexCount) * sizeof(ScreenVertex));
  }
  m_vertices.push_back(std::move(v));
  return GfxNullDevice::DoDraw(c);
}

namespace {
class QuadRecordingApi : public GfxNullApi {
 public:
  using GfxNullApi::GfxNullApi;
  GfxResult CreateDevice(uint32_t adapter, GfxDevType, void* window, uint32_t, GfxPresentParams* params,
                         GfxDevice** device) override {
    if (!device || !params || adapter != 0) return GFX_ERR_INVALIDCALL;
    auto* d = new QuadRecordingDevice(Adapter(), *params, window);
    if (d->Init() != GFX_OK) {
      // A device that fails Init is released here, and the caller's pointer stays untouched.
      d->Release();
      return GFX_E_FAIL;
    }
    *device = d;
    return GFX_OK;
  }
};
}  // namespace

GfxApi* MakeQuadRecordingApi() { return new QuadRecordingApi(GfxNullAdapter::Typical()); }

RecordedQuad QuadBounds(const std::vector<ScreenVertex>& v) {
  // The bounds start inside out so that the first vertex replaces them all; with no vertices they
  // stay at 1e9 and -1e9.
  RecordedQuad q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f};
  for (const ScreenVertex& p : v) {
    q.x0 = std::min(q.x0, p.x), q.y0 = std::min(q.y0, p.y), q.x1 = std::max(q.x1, p.x), q.y1 = std::max(q.y1, p.y);
    q.u0 = std::min(q.u0, p.u), q.v0 = std::min(q.v0, p.v), q.u1 = std::max(q.u1, p.u), q.v1 = std::max(q.v1, p.v);
  }
  return q;
}
