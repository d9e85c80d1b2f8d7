// Pictures on the recording null device, each test in a temporary program
// folder: the device and the shared quad buffers exist as after start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/image/screen_vertex.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/temp_dir.h"

class ImageTest : public TempDirTest {
 protected:
  static GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

  void SetUp() override {
    TempDirTest::SetUp();
    // Each test sees its own first report of a missing picture.
    ForgetPictureFailures();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&ImageTest::MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(800, 600, 800, 600, 1), 1);
    if (!g_pQuadVB) {
      ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    }
  }

  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }

  // The six vertices of the last quad written to the shared buffer.
  std::vector<ScreenVertex> QuadVertices(size_t count = 6) {
    const auto* vb = static_cast<GfxMemVertexBuffer*>(g_pQuadVB);
    std::vector<ScreenVertex> v(count);
    std::memcpy(v.data(), vb->Data(), count * sizeof(ScreenVertex));
    return v;
  }
};
