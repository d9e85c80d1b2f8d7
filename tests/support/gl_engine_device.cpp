/*
 * Opens a GL device through m_gl and publishes it in the engine's globals, so engine code draws on
 * it while the test keeps a plain pointer for its own calls. Every pixel readback goes through
 * ReadTarget, which copies a render target into a system-memory surface and then into a tightly
 * packed vector. TearDown undoes the setup in reverse, with the device closed after the globals
 * are cleared.
 */
#include "support/gl_engine_device.h"

#include <cstring>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "support/gl_availability.h"
#include "support/image_file_writer.h"
#include "support/state_cache_sync.h"

void GlEngineDeviceTest::SetUp() { TempDirTest::SetUp(); }

void GlEngineDeviceTest::StartDevice(uint32_t width, uint32_t height) {
  // On failure the macro returns from this function only, with m_dev still null, so a caller has
  // to check Started() before it draws.
  if (std::string why = m_gl.Open(width, height, "engine gl test"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
  m_dev = m_gl.m_dev;
  m_width = width;
  m_height = height;
  g_pDirect3D = m_gl.m_api;
  g_pD3DDevice = m_dev;
  SyncStateCacheWithDevice();
  m_dev->GetDeviceCaps(&g_D3DCaps);
  g_iScreenWidth = int(width);
  g_iScreenHeight = int(height);
  g_BackBufferFormat = GFX_FMT_X8R8G8B8;
  g_AdapterFormat = GFX_FMT_X8R8G8B8;
  g_DepthStencilFormat = GFX_FMT_D24S8;
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  m_dev->SetRenderState(GFX_RS_LIGHTING, 0);
  GfxSetLighting(0, 1);
}

void GlEngineDeviceTest::TearDown() {
  // The shared buffers belong to the device, so they go while it and the global pointer to it
  // still exist.
  GfxReleaseSharedQuadBuffers();
  g_pD3DDevice = nullptr;
  g_pDirect3D = nullptr;
  m_gl.Close();
  m_dev = nullptr;
  TempDirTest::TearDown();
}

std::vector<uint32_t> GlEngineDeviceTest::ReadTarget(GfxSurface* target) {
  GfxSurfaceDesc d;
  target->GetDesc(&d);
  GfxSurface* mem = nullptr;
  // Stays empty when the surface cannot be created or the copy fails, so a caller should check the
  // size before indexing.
  std::vector<uint32_t> out;
  if (m_dev->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, GFX_POOL_SYSTEMMEM, &mem) != GFX_OK) return out;
  if (m_dev->GetRenderTargetData(target, mem) == GFX_OK) {
    GfxLockedRect r;
    mem->LockRect(&r, nullptr, GFX_LOCK_READONLY);
    out.resize(size_t(d.Width) * d.Height);
    // Copied row by row because Pitch may be larger than Width * 4. The 4 bytes per pixel hold for
    // the 32-bit formats used here, R32F included.
    for (uint32_t y = 0; y < d.Height; ++y)
      std::memcpy(&out[size_t(y) * d.Width], static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch),
                  size_t(d.Width) * 4);
    mem->UnlockRect();
  }
  mem->Release();
  return out;
}

std::vector<uint32_t> GlEngineDeviceTest::ReadBackBuffer() {
  GfxSurface* back = nullptr;
  m_dev->GetBackBuffer(0, 0, 0, &back);
  std::vector<uint32_t> out = ReadTarget(back);
  back->Release();
  return out;
}

std::vector<float> GlEngineDeviceTest::ReadFloatTarget(GfxTexture* texture) {
  GfxSurface* level = nullptr;
  texture->GetSurfaceLevel(0, &level);
  std::vector<uint32_t> raw = ReadTarget(level);
  level->Release();
  std::vector<float> out(raw.size());
  // The bits are reinterpreted, not converted: a raw 0x3F800000 becomes 1.0f.
  std::memcpy(out.data(), raw.data(), raw.size() * 4);
  return out;
}

GfxTexture* GlEngineDeviceTest::SolidTexture(uint32_t argb, uint32_t size) {
  // The caller owns the returned texture and must release it before TearDown closes the device;
  // null means creation failed.
  GfxTexture* t = nullptr;
  if (m_dev->CreateTexture(size, size, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t) != GFX_OK) return nullptr;
  GfxLockedRect r;
  t->LockRect(0, &r, nullptr, 0);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x)
      std::memcpy(static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch) + x * 4, &argb, 4);
  t->UnlockRect(0);
  return t;
}

std::vector<uint32_t> GlEngineDeviceTest::DrawAndReadBack(const std::function<void()>& draw, uint32_t clearRgb) {
  // Alpha is forced to opaque: clearRgb 0x102030 clears to 0xFF102030.
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u | clearRgb, 1.0f, 0);
  EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
  draw();
  EXPECT_EQ(m_dev->EndScene(), GFX_OK);
  return ReadBackBuffer();
}

void GlEngineDeviceTest::WriteOpaqueTga(const std::string& relPath, int w, int h, uint32_t rgb) {
  WriteFile(relPath, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
}

void GlEngineDeviceTest::WriteButtonFrames(const std::string& prefix, int w, int h, uint32_t rgb) {
  for (int i = 0; i < 3; ++i) WriteOpaqueTga(prefix + std::to_string(i) + ".tga", w, h, rgb);
}
