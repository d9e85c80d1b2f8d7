// The box filter that fills a texture's lower levels: each texel of a level
// is the rounded mean of the 2 x 2 texels above it, the last row or column
// standing in where an odd side has no partner. The 32-bit formats take a
// path of their own; the case table holds them and a 16-bit format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_null_device.h"
#include "platform/gfx/gfx_resources.h"

namespace {

GfxDevice* MakeDevice(GfxNullApi& api) {
  GfxPresentParams p;
  p.BackBufferWidth = 64;
  p.BackBufferHeight = 32;
  p.BackBufferFormat = GFX_FMT_X8R8G8B8;
  p.Windowed = 1;
  GfxDevice* d = nullptr;
  EXPECT_EQ(api.CreateDevice(0, GFX_DEVTYPE_HAL, nullptr, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &d), GFX_OK);
  return d;
}

// Level 0 of 5 x 3 texels, each channel a distinct value, so that a swapped
// channel, a wrong neighbour or a truncated mean shows.
uint32_t Texel(uint32_t x, uint32_t y) {
  const uint32_t a = 40 * x + 7 * y + 3, r = 200 - 30 * x + y, g = 17 * x * y + 5, b = 250 - 11 * y - x;
  return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// The mean a texel of level 1 must hold, from the texels of level 0 as the
// format stores them (read back through the format).
uint32_t ExpectedMean(const std::vector<uint32_t>& stored, uint32_t w, uint32_t h, uint32_t x, uint32_t y) {
  uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) {
    uint32_t sum = 0;
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t sx = std::min(x * 2 + (k & 1), w - 1), sy = std::min(y * 2 + (k >> 1), h - 1);
      sum += (stored[sy * w + sx] >> (ch * 8)) & 0xFF;
    }
    out |= ((sum + 2) / 4) << (ch * 8);
  }
  return out;
}

TEST(GfxTextureMipsTest, EachLowerTexelIsTheRoundedMeanOfTheFourAbove) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  ASSERT_NE(d, nullptr);
  const struct {
    GfxFormat format;
    uint32_t opaque;  // the alpha the format reads back whatever is stored
  } cases[] = {{GFX_FMT_A8R8G8B8, 0}, {GFX_FMT_X8R8G8B8, 0xFF000000u}, {GFX_FMT_A4R4G4B4, 0}};
  constexpr uint32_t w = 5, h = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    GfxTexture* t = nullptr;
    ASSERT_EQ(d->CreateTexture(w, h, 0, 0, c.format, GFX_POOL_MANAGED, &t), GFX_OK);
    ASSERT_GE(t->GetLevelCount(), 3u);
    auto* mem = static_cast<GfxMemTexture*>(t);
    GfxMemSurface& top = *mem->Level(0);
    std::vector<uint32_t> stored(w * h);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        GfxWritePixelArgb(top, x, y, Texel(x, y));
        stored[y * w + x] = GfxReadPixelArgb(top, x, y);
        if (c.opaque) {
          EXPECT_EQ(stored[y * w + x] >> 24, 0xFFu);
        }
      }
    t->GenerateMipSubLevels();
    // Level 1 is 2 x 1: its second texel's right column is level 0's last.
    GfxMemSurface& second = *mem->Level(1);
    ASSERT_EQ(second.Desc().Width, 2u);
    ASSERT_EQ(second.Desc().Height, 1u);
    for (uint32_t x = 0; x < 2; ++x) {
      const uint32_t expected = ExpectedMean(stored, w, h, x, 0);
      // A 16-bit format keeps the top bits of the mean only.
      const uint32_t got = GfxReadPixelArgb(second, x, 0);
      if (c.format == GFX_FMT_A4R4G4B4)
        EXPECT_EQ(got & 0xF0F0F0F0u, expected & 0xF0F0F0F0u) << x;
      else
        EXPECT_EQ(got, expected) << x;
    }
    // Level 2 (1 x 1) is the mean of level 1's two texels, each counted twice.
    const uint32_t l1[2] = {GfxReadPixelArgb(second, 0, 0), GfxReadPixelArgb(second, 1, 0)};
    const std::vector<uint32_t> level1(l1, l1 + 2);
    const uint32_t got = GfxReadPixelArgb(*mem->Level(2), 0, 0);
    if (c.format == GFX_FMT_A4R4G4B4)
      EXPECT_EQ(got & 0xF0F0F0F0u, ExpectedMean(level1, 2, 1, 0, 0) & 0xF0F0F0F0u);
    else
      EXPECT_EQ(got, ExpectedMean(level1, 2, 1, 0, 0));
    t->Release();
  }
  d->Release();
}

}  // namespace
