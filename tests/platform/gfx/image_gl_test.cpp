// A picture loaded from a TGA and drawn through the engine on the OpenGL
// back end, read back as pixels (under Xvfb with Mesa in CI). Skipped when
// no display or GL context can be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_resources.h"
#include "platform/gfx/gl_read_back.h"
#include "support/gl_availability.h"
#include "support/gl_test_device.h"
#include "support/image_file_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kW = 128, kH = 80;

class ImageGlTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (std::string why = m_gl.Open(kW, kH, "image test"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
    m_dev = m_gl.m_dev;
    // The engine draws through the program's device.
    g_pD3DDevice = m_dev;
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  }

  void TearDown() override {
    if (m_dev) {
      GfxReleaseSharedQuadBuffers();
      g_pD3DDevice = nullptr;
    }
    m_gl.Close();
    TempDirTest::TearDown();
  }

  std::vector<uint32_t> ReadBack() { return ReadBackPixels(m_dev, kW, kH); }
  void DrawHundredByFifty(const TgaOptions& options);

  GlTestDevice m_gl;
  GfxDevice* m_dev = nullptr;
};

TEST_F(ImageGlTest, HundredByFiftyTgaCoversItsPixelsExactly) {
  // Left half red, right half blue: the texture coordinate 0.78125 must
  // end the picture at its last column, with no padding showing. A 24-bit
  // file is converted into the texture at once; a 32-bit one stored top
  // first is read from the file when the draw uploads it.
  TgaOptions keptTopFirst{32};
  keptTopFirst.topDown = true;
  for (const TgaOptions& options : {TgaOptions{24}, keptTopFirst}) DrawHundredByFifty(options);
}

void ImageGlTest::DrawHundredByFifty(const TgaOptions& options) {
  SCOPED_TRACE(options.bitsPerPixel);
  std::vector<uint32_t> argb(100 * 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) argb[size_t(y) * 100 + x] = x < 50 ? 0xFFFF0000u : 0xFF0000FFu;
  const std::string file = "pic" + std::to_string(options.bitsPerPixel) + ".tga";
  WriteFile("img/" + file, WriteTga(100, 50, argb, options));
  BCImage pic;
  ASSERT_EQ(pic.Load((".\\img\\" + file).c_str(), GFX_POOL_MANAGED), 1);
  EXPECT_EQ(static_cast<GfxMemTexture*>(pic.GetFrameTexture(0))->AreLevelsMade(), options.bitsPerPixel == 24);
  ASSERT_EQ(pic.m_iSurfaceWidth, 128);
  ASSERT_EQ(pic.m_iSurfaceHeight, 64);
  m_dev->SetRenderState(GFX_RS_LIGHTING, 0);
  m_dev->SetSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
  m_dev->SetSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
  ASSERT_EQ(m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0), GFX_OK);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  pic.Draw(10, 20, 0, 1.0f, 1.0f);
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  std::vector<uint32_t> px = ReadBack();
  // The upload put the picture together from its file without making the
  // texture's own memory.
  EXPECT_EQ(static_cast<GfxMemTexture*>(pic.GetFrameTexture(0))->AreLevelsMade(), options.bitsPerPixel == 24);
  auto at = [&](int x, int y) { return px[size_t(y) * kW + x] & 0x00FFFFFFu; };
  const struct {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {10, 20, 0xFF0000}, {59, 20, 0xFF0000},  {60, 20, 0x0000FF}, {109, 69, 0x0000FF}, {10, 69, 0xFF0000},
      {9, 20, 0x00FF00},  {110, 20, 0x00FF00}, {10, 19, 0x00FF00}, {109, 70, 0x00FF00},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

}  // namespace
