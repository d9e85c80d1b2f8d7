/*
 * Sets up a recording device behind the engine's graphics globals for each test, then answers
 * questions about what was drawn. The queries read two parallel records of that device, its draws
 * and their vertices, and know a picture's frame by the texture bound to stage 0.
 */
#include "ui/ui_device_test.h"

#include <cstdio>
#include <cstdlib>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/image_file_writer.h"

void UiDeviceTest::SetUp() {
  TempDirTest::SetUp();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Must precede the device's creation: Device() casts g_pD3DDevice to the recording type
  // unchecked.
  GfxSetApiFactory(&MakeQuadRecordingApi);
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(InitializeGraphics(kScreenW, kScreenH, kScreenW, kScreenH, 1), 1);
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  g_iScreenWidth = kScreenW;
  g_iScreenHeight = kScreenH;
  g_wMouseX = g_wMouseY = 0;
}

void UiDeviceTest::TearDown() {
  // A failed ASSERT in SetUp still leads here, possibly without a device. Unbinding comes first so
  // that nothing released below is still bound.
  if (g_pD3DDevice) {
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
  }
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
  TempDirTest::TearDown();
}

QuadRecordingDevice* UiDeviceTest::Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }

void UiDeviceTest::ClearRecord() {
  Device()->ClearRecord();
  // Cleared along with the draws, because QuadsOf pairs draw i with m_vertices[i].
  Device()->m_vertices.clear();
}

std::vector<RecordedQuad> UiDeviceTest::QuadsOf(const BCImage* picture, int frame) {
  std::vector<RecordedQuad> out;
  GfxTexture* t = picture ? picture->GetFrameTexture(frame) : nullptr;
  // A null texture must not go on to the comparison, where it would match untextured draws.
  if (!t) return out;
  const auto& draws = Device()->Draws();
  for (size_t i = 0; i < draws.size(); ++i)
    if (draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
  return out;
}

int UiDeviceTest::LastFrameOf(const BCImage* picture) {
  const auto& draws = Device()->Draws();
  if (draws.empty() || !picture) return -1;
  for (int f = 0; f < picture->m_iFrameCount; ++f)
    if (picture->GetFrameTexture(f) && draws.back().textures[0] == picture->GetFrameTexture(f)) return f;
  return -1;
}

bool UiDeviceTest::LastDrawBlended() {
  const auto& draws = Device()->Draws();
  return !draws.empty() && draws.back().renderStates[GFX_RS_ALPHABLENDENABLE] != 0;
}

void UiDeviceTest::WriteSolidTga(const std::string& relPath, int w, int h, uint32_t argb) {
  WriteFile(relPath, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb)));
}

std::string UiDeviceTest::ErrorLog() {
  std::string out;
  // Files count up from ORUN_ERR000.TXT; the first missing number ends the log.
  for (int n = 0;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", n);
    if (!Exists(name)) return out;
    out += ReadFile(name) + "\n";
  }
}
