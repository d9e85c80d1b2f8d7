// Text drawing on the recording null device, in a temporary folder (the
// error log writes there): the device module is started as start-up does,
// with the shared quad buffer, and everything is released afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/temp_dir.h"

struct TextVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

class TextDeviceTest : public TempDirTest {
 protected:
  static GfxNullAdapter& Adapter() {
    static GfxNullAdapter adapter = GfxNullAdapter::Typical();
    return adapter;
  }
  static GfxApi* MakeApi() { return new GfxNullApi(Adapter()); }

  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Adapter() = GfxNullAdapter::Typical();
    ConfigureAdapter(Adapter());
    GfxSetApiFactory(&TextDeviceTest::MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    Device()->ClearRecord();
  }

  void TearDown() override {
    ReleaseTextObjects();
    if (g_pD3DDevice) {
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }

  // Changes the fake adapter before the device is made.
  virtual void ConfigureAdapter(GfxNullAdapter&) {}
  // Frees the fonts a test made, while the device still exists.
  virtual void ReleaseTextObjects() {}

  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }

  // The first count vertices of the shared quad buffer, as the last draw
  // left them.
  std::vector<TextVertex> QuadVertices(uint32_t count) {
    std::vector<TextVertex> out(count);
    void* data = nullptr;
    if (g_pQuadVB->Lock(0, count * sizeof(TextVertex), &data, GFX_LOCK_READONLY) != GFX_OK) return {};
    std::memcpy(out.data(), data, count * sizeof(TextVertex));
    g_pQuadVB->Unlock();
    return out;
  }

  // Texel (x, y) of level 0 of a 16-bit texture.
  static uint16_t Texel16(GfxTexture* t, uint32_t x, uint32_t y) {
    GfxLockedRect r;
    if (t->LockRect(0, &r, nullptr, GFX_LOCK_READONLY) != GFX_OK) return 0xDEAD;
    uint16_t v = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(r.pBits) + y * r.Pitch)[x];
    t->UnlockRect(0);
    return v;
  }
};
