// Text drawn on the OpenGL back end under a real display (Xvfb with Mesa's
// software renderer in CI), checked in the client's own screenshot. Skipped
// when no display or GL context can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/texture_font.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/text/code_page.h"
#include "support/gl_availability.h"
#include "support/gl_test_device.h"
#include "support/temp_dir.h"

namespace {

constexpr int kW = 320, kH = 120;
const char kGulim[] = "\xB1\xBC\xB8\xB2";

// A 24-bit bottom-up BMP as the screenshot writes it, read into ARGB rows
// top first.
bool ReadBmp(const std::string& path, int* w, int* h, std::vector<uint32_t>* px) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed offsets read
  // below exist once this check has passed.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t o) {
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
  };
  // The header holds the start of the pixels at 10, the width at 18, the height at 22 and the bits
  // per pixel at 28, low byte first.
  uint32_t offset = u32(10);
  *w = int(u32(18));
  *h = int(u32(22));
  if (b[28] != 24) return false;
  // BMP rows are padded to a multiple of 4 bytes: a width of 321 takes 963 bytes, rounded up to
  // 964, while 320 takes 960 and needs no padding.
  size_t row = (size_t(*w) * 3 + 3) & ~size_t(3);
  if (b.size() < offset + row * size_t(*h)) return false;
  px->assign(size_t(*w) * size_t(*h), 0);
  for (int y = 0; y < *h; ++y)
    for (int x = 0; x < *w; ++x) {
      // The file's first row is the bottom one, so in a picture 120 high, row 0 is read from file
      // row 119. The three bytes are blue, green, red.
      const uint8_t* p = &b[offset + row * size_t(*h - 1 - y) + size_t(x) * 3];
      (*px)[size_t(y) * size_t(*w) + size_t(x)] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  return true;
}

class TextOpenGLTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Open answers an empty string on success, otherwise the reason there is no GL. The globals
    // are set only after it succeeds.
    if (std::string why = m_gl.Open(kW, kH, "text"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
    g_pDirect3D = m_gl.m_api;
    g_pD3DDevice = m_gl.m_dev;
    g_iScreenWidth = kW;
    g_iScreenHeight = kH;
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
  }

  void TearDown() override {
    // The fonts go first, while their device is still open. GoogleTest also runs TearDown when
    // SetUp stopped early, hence the check for a null device below.
    m_texFont.reset();
    m_dxFont.reset();
    ReleaseTextSprite();
    if (g_pD3DDevice) {
      GfxSetTexture(0, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    // The globals only borrow the device and the API from m_gl, so they are cleared here and not
    // released; m_gl.Close() follows.
    g_pD3DDevice = nullptr;
    g_pDirect3D = nullptr;
    m_gl.Close();
    TempDirTest::TearDown();
  }

  GlTestDevice m_gl;
  std::unique_ptr<BCTextureFont> m_texFont;
  std::unique_ptr<BCDxFont> m_dxFont;
};

TEST_F(TextOpenGLTest, KoreanTextShowsItsGlyphsInTheScreenshot) {
  std::string text = PlatUtf8ToCodePage("한글 글자", CODE_PAGE_KOREAN);
  m_texFont = std::make_unique<BCTextureFont>(kGulim, 16, 0);
  ASSERT_EQ(m_texFont->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
  m_dxFont = std::make_unique<BCDxFont>();
  ASSERT_EQ(m_dxFont->Create(16, 400, "Malgun Gothic", 1), 1);

  // The extent is the sum of the glyph advances.
  PlatTextSize size;
  ASSERT_EQ(m_texFont->GetTextExtent(text.c_str(), &size), 1);
  int sum = 0;
  // These are the code points of the string above, in order; the second syllable occurs twice and
  // is counted twice.
  for (uint32_t cp : {0xD55Cu, 0xAE00u, uint32_t(' '), 0xAE00u, 0xC790u})
    sum += PlatGetGlyph(m_texFont->GetPlatFont(), cp)->advance;
  EXPECT_EQ(size.cx, sum);

  // The lines start at rows 8 and 60, far enough apart for row 45 to stay black, which the last
  // check relies on.
  const int tx = 8, ty = 8, dx = 8, dy = 60;
  ASSERT_EQ(GfxBeginScene(0), 1);
  GfxClear(0xFF000000);
  ASSERT_EQ(m_texFont->DrawText(float(tx), float(ty), 0xFFFFFFFF, text.c_str()), GFX_OK);
  ASSERT_EQ(m_dxFont->DrawText(dx, dy, 0xFFFFFFFF, text.c_str(), 0), 1);
  GfxEndScene();
  GfxPresent();
  ASSERT_EQ(GfxSaveScreenshot("shot.bmp"), 1);
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  ASSERT_TRUE(ReadBmp(m_dir + "/shot.bmp", &w, &h, &px));
  ASSERT_GE(w, kW);
  ASSERT_GE(h, kH);
  // Drops the alpha byte that ReadBmp sets to 0xFF, so that black compares as 0.
  auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF; };

  // The texture font lights exactly the pixels its glyphs cover.
  std::vector<uint8_t> cover(size_t(size.cx) * size_t(size.cy), 0);
  // Renders the same text into plain memory with the platform font, as a reference that does not
  // pass through the GL device.
  PlatDrawTextCoverage(m_texFont->GetPlatFont(), text.c_str(), -1, 0, 0, cover.data(), size.cx, size.cy, size.cx);
  int lit = 0, mismatched = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      bool expected = cover[size_t(y) * size_t(size.cx) + size_t(x)] >= TEXTURE_FONT_COVERAGE_THRESHOLD;
      bool shown = at(tx + x, ty + y) == 0xFFFFFF;
      lit += shown;
      mismatched += expected != shown;
      // Catches grey where nothing should be: such a pixel is not white, so it passes the
      // comparison above, yet it is not black either.
      if (!expected && at(tx + x, ty + y) != 0) ++mismatched;
    }
  // Without a least number of lit pixels, an empty picture and an empty reference would match and
  // pass.
  EXPECT_GT(lit, 50);
  EXPECT_EQ(mismatched, 0);

  // The sprite font: full coverage is white, no coverage stays black.
  std::vector<uint8_t> dcover(size_t(size.cx) * size_t(size.cy), 0);
  PlatDrawTextCoverage(m_dxFont->GetPlatFont(), text.c_str(), -1, 0, 0, dcover.data(), size.cx, size.cy, size.cx);
  int solid = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      uint8_t c = dcover[size_t(y) * size_t(size.cx) + size_t(x)];
      uint32_t p = at(dx + x, dy + y);
      // Only the two ends are compared. Partly covered pixels are blended to values between them,
      // and full coverage may fall a little short of 0xFF.
      if (c == 255) {
        ++solid;
        EXPECT_GE(p & 0xFF, 0xF0u) << x << "," << y;
      } else if (c == 0) {
        EXPECT_EQ(p, 0u) << x << "," << y;
      }
    }
  EXPECT_GT(solid, 20);
  // Nothing between the two lines.
  for (int x = 0; x < kW; ++x) EXPECT_EQ(at(x, 45), 0u);
}

}  // namespace
