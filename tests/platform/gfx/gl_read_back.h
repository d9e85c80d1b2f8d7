// The back buffer of a device read back through a system-memory surface,
// for the GL device tests that check what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_resources.h"

// The back buffer's w x h pixels as A8R8G8B8, top row first.
inline std::vector<uint32_t> ReadBackPixels(GfxDevice* dev, uint32_t w, uint32_t h) {
  GfxSurface* back = nullptr;
  EXPECT_EQ(dev->GetBackBuffer(0, 0, 0, &back), GFX_OK);
  GfxSurface* mem = nullptr;
  EXPECT_EQ(dev->CreateOffscreenPlainSurface(w, h, GFX_FMT_X8R8G8B8, GFX_POOL_SYSTEMMEM, &mem), GFX_OK);
  EXPECT_EQ(dev->GetRenderTargetData(back, mem), GFX_OK);
  std::vector<uint32_t> px(w * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) px[y * w + x] = GfxReadPixelArgb(*static_cast<GfxMemSurface*>(mem), x, y);
  mem->Release();
  back->Release();
  return px;
}
