/*
 * Draws strings through a font that renders text into textures, on the recording null device, and
 * checks the recorded draw, the quad's vertices and the texels behind it. Fonts made with MakeFont
 * belong to the fixture, which frees them before the device goes. The parameterised tests run once
 * with the string cache off and once with it on. That switch is static and shared by the fonts, so
 * the fixture turns it back on after each test.
 */
#include "engine/text/texture_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/text_device_fixture.h"
#include "platform/text/code_page.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";

class TextureFontTest : public TextDeviceTest {
 protected:
  // TextDeviceTest::TearDown calls this while the device still exists. Turning the cache on again
  // matters to the test of kept strings, which does not set the switch itself.
  void ReleaseTextObjects() override {
    m_fonts.clear();
    BCTextureFont::SetStringCacheEnabled(1);
  }

  // The pointer stays good until ReleaseTextObjects: a growing vector moves the unique_ptrs, not
  // the fonts. A failed creation is recorded by EXPECT and the font is still returned, since
  // ASSERT cannot be used in a function that returns a value.
  BCTextureFont* MakeFont(uint32_t points, uint32_t width = 1024, uint32_t height = 64) {
    m_fonts.push_back(std::make_unique<BCTextureFont>(kGulim, points, 0));
    EXPECT_EQ(m_fonts.back()->CreateDeviceObjects(g_pD3DDevice, width, height), GFX_OK);
    return m_fonts.back().get();
  }

  std::vector<std::unique_ptr<BCTextureFont>> m_fonts;
};

// Both ways of drawing: each string rendered anew, and kept strings.
class TextureFontModeTest : public TextureFontTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TextureFontTest::SetUp();
    BCTextureFont::SetStringCacheEnabled(GetParam());
  }
};

TEST_P(TextureFontModeTest, EmptyTextDrawsNothingAndAnswersZero) {
  BCTextureFont* font = MakeFont(9);
  ASSERT_EQ(GfxBeginScene(0), 1);
  EXPECT_EQ(font->DrawText(10, 10, 0xFFFFFFFF, ""), GFX_OK);
  // A null string counts as empty: both answer GFX_OK without a draw. Real text on a font without
  // device objects gives GFX_E_FAIL.
  EXPECT_EQ(font->DrawText(10, 10, 0xFFFFFFFF, nullptr), GFX_OK);
  EXPECT_TRUE(Device()->Draws().empty());

  BCTextureFont unmade(kGulim, 9, 0);
  EXPECT_EQ(unmade.DrawText(0, 0, 0xFFFFFFFF, "x"), GFX_E_FAIL);
  // Starts at 5 so that the 0 checked below must have been written by the failing call.
  PlatTextSize size{5, 5};
  EXPECT_EQ(unmade.GetTextExtent("x", &size), 0);
  EXPECT_EQ(size.cx, 0);
}

TEST_P(TextureFontModeTest, DrawsOneQuadOfTheTextsSizeWithItsCoverage) {
  BCTextureFont* font = MakeFont(12);
  std::string text = PlatUtf8ToCodePage("가A", CODE_PAGE_KOREAN);
  PlatTextSize size;
  ASSERT_EQ(font->GetTextExtent(text.c_str(), &size), 1);
  ASSERT_GT(size.cx, 0);
  ASSERT_EQ(GfxBeginScene(0), 1);
  ASSERT_EQ(font->DrawText(100, 50, 0xFF20C040, text.c_str()), GFX_OK);

  ASSERT_EQ(Device()->Draws().size(), 1u);
  const GfxRecordedDraw& draw = Device()->Draws()[0];
  EXPECT_EQ(draw.type, GFX_PT_TRIANGLELIST);
  EXPECT_EQ(draw.primitiveCount, 2u);
  EXPECT_EQ(draw.fvf, QUAD_VB_FVF);
  EXPECT_EQ(draw.renderStates[GFX_RS_ALPHATESTENABLE], 1u);
  // Texel alpha is either 0 or full, so a reference of 8 with greater-or-equal drops the uncovered
  // texels and lets the covered ones through. Point sampling keeps neighbouring texels from
  // mixing.
  EXPECT_EQ(draw.renderStates[GFX_RS_ALPHAREF], 8u);
  EXPECT_EQ(draw.renderStates[GFX_RS_ALPHAFUNC], uint32_t(GFX_CMP_GREATEREQUAL));
  EXPECT_EQ(draw.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(draw.renderStates[GFX_RS_ZENABLE], 0u);
  EXPECT_EQ(draw.samplerStates[0][GFX_SAMP_MAGFILTER], uint32_t(GFX_TEXF_POINT));
  GfxTexture* texture = draw.textures[0];
  ASSERT_NE(texture, nullptr);
  // With the cache off, the string is rendered into the font's own texture. With it on, the
  // texture is taken from the recorded draw alone.
  if (!GetParam()) {
    EXPECT_EQ(texture, font->GetTexture());
  }

  GfxSurfaceDesc desc;
  texture->GetLevelDesc(0, &desc);
  std::vector<TextVertex> v = QuadVertices(6);
  ASSERT_EQ(v.size(), 6u);
  // The corner is the requested 100, 50 less half a pixel, which puts texels on pixel centres.
  EXPECT_FLOAT_EQ(v[0].x, 99.5f);
  EXPECT_FLOAT_EQ(v[0].y, 49.5f);
  EXPECT_FLOAT_EQ(v[2].x, 99.5f + float(size.cx));
  EXPECT_FLOAT_EQ(v[2].y, 49.5f + float(size.cy));
  // The divisor is the size of the texture really bound, whichever mode supplied it. A text 32
  // wide in a texture of 1024 ends at u = 0.03125.
  EXPECT_FLOAT_EQ(v[2].u, float(size.cx) / float(desc.Width));
  EXPECT_FLOAT_EQ(v[2].v, float(size.cy) / float(desc.Height));
  for (const TextVertex& vertex : v) EXPECT_EQ(vertex.color, 0xFF20C040u);
  // Vertex 0 is the top left, 2 the bottom right and 5 the bottom left, so 5 shares its x with 0
  // and its y with 2.
  EXPECT_EQ(v[5].x, v[0].x);
  EXPECT_EQ(v[5].y, v[2].y);

  // Texels are opaque white where the coverage reaches the threshold, else
  // transparent.
  std::vector<uint8_t> coverage(size_t(size.cx) * size_t(size.cy), 0);
  PlatDrawTextCoverage(font->GetPlatFont(), text.c_str(), -1, 0, 0, coverage.data(), size.cx, size.cy, size.cx);
  int covered = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      bool on = coverage[size_t(y) * size_t(size.cx) + size_t(x)] >= TEXTURE_FONT_COVERAGE_THRESHOLD;
      covered += on;
      // A texel has four bits for each channel, so 0xFFFF is opaque white and 0x0000 fully
      // transparent.
      ASSERT_EQ(Texel16(texture, uint32_t(x), uint32_t(y)), on ? 0xFFFF : 0x0000) << x << "," << y;
    }
  EXPECT_GT(covered, 10);
}

TEST_P(TextureFontModeTest, TextPastTheTextureIsCutAtItsEdge) {
  struct Case {
    uint32_t points;
    std::string text;
  } cases[] = {
      {12, std::string(300, 'W')},  // wider than 1024 texels
      {72, "W"},                    // taller than 64
  };
  for (const Case& c : cases) {
    BCTextureFont* font = MakeFont(c.points);
    PlatTextSize size;
    font->GetTextExtent(c.text.c_str(), &size);
    // Makes sure the case really exceeds the 1024 by 64 texture; otherwise the cut would go
    // untested.
    ASSERT_TRUE(size.cx > 1024 || size.cy > 64) << c.points;
    Device()->ClearRecord();
    ASSERT_EQ(font->DrawText(0, 0, 0xFFFFFFFF, c.text.c_str()), GFX_OK);
    ASSERT_EQ(Device()->Draws().size(), 1u);
    GfxSurfaceDesc desc;
    Device()->Draws()[0].textures[0]->GetLevelDesc(0, &desc);
    std::vector<TextVertex> v = QuadVertices(6);
    float w = v[2].x - v[0].x, h = v[2].y - v[0].y;
    // The quad shrinks with the cut instead of squeezing the text: an extent of 3000 by 16 is
    // drawn as 1024 by 16, with u no greater than 1.
    EXPECT_FLOAT_EQ(w, float(std::min(size.cx, 1024)));
    EXPECT_FLOAT_EQ(h, float(std::min(size.cy, 64)));
    EXPECT_LE(v[2].u, 1.0f);
    EXPECT_LE(v[2].v, 1.0f);
    EXPECT_LE(w, float(desc.Width));
    EXPECT_LE(h, float(desc.Height));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextureFontModeTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

class NarrowTextureDeviceTest : public TextureFontTest {
 protected:
  // The base SetUp resets the shared adapter to its typical values and then calls this, so the
  // lower limits apply to the device about to be made and do not leak into other tests.
  void ConfigureAdapter(GfxNullAdapter& adapter) override {
    adapter.caps.MaxTextureWidth = 512;
    adapter.caps.MaxTextureHeight = 512;
  }
};

TEST_F(NarrowTextureDeviceTest, TextureBecomesSquareAtTheLimitAndTheFontHalves) {
  // MakeFont asks for 1024 by 64. The width is over the limit of 512, so both sides become 512 and
  // the scale is 512 / 1024 = 0.5.
  BCTextureFont* font = MakeFont(9);
  EXPECT_EQ(font->GetTextureWidth(), 512u);
  EXPECT_EQ(font->GetTextureHeight(), 512u);
  EXPECT_FLOAT_EQ(font->GetTextScale(), 0.5f);
  GfxSurfaceDesc desc;
  ASSERT_EQ(font->GetTexture()->GetLevelDesc(0, &desc), GFX_OK);
  EXPECT_EQ(desc.Width, 512u);
  EXPECT_EQ(desc.Height, 512u);
  EXPECT_EQ(desc.Format, GFX_FMT_A4R4G4B4);
  EXPECT_EQ(desc.Pool, GFX_POOL_MANAGED);
  PlatFontMetrics m;
  PlatGetFontMetrics(font->GetPlatFont(), &m);
  EXPECT_EQ(m.emHeight, 6);  // 9 points at half of 96 dpi

  // A width the device holds keeps its size and scale.
  BCTextureFont* small = MakeFont(9, 256, 32);
  EXPECT_EQ(small->GetTextureWidth(), 256u);
  EXPECT_EQ(small->GetTextureHeight(), 32u);
  EXPECT_FLOAT_EQ(small->GetTextScale(), 1.0f);
  PlatGetFontMetrics(small->GetPlatFont(), &m);
  // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels at full scale.
  EXPECT_EQ(m.emHeight, 12);
}

TEST_F(TextureFontTest, RedrawingAKeptStringRendersNothingNew) {
  BCTextureFont* font = MakeFont(9);
  ASSERT_EQ(font->DrawText(0, 0, 0xFFFFFFFF, "first"), GFX_OK);
  ASSERT_EQ(font->DrawText(0, 20, 0xFFFFFFFF, "second"), GFX_OK);
  ASSERT_EQ(font->DrawText(5, 40, 0xFF00FF00, "first"), GFX_OK);
  ASSERT_EQ(Device()->Draws().size(), 3u);
  // Three draws leave two kept strings: the first and third differ in place and colour but share
  // their text, and so their texture.
  EXPECT_EQ(font->GetCachedStringCount(), 2u);
  EXPECT_EQ(Device()->Draws()[0].textures[0], Device()->Draws()[2].textures[0]);
  EXPECT_NE(Device()->Draws()[0].textures[0], Device()->Draws()[1].textures[0]);

  // The kept strings are bounded: the least recently drawn go first.
  for (size_t i = 0; i < TEXTURE_FONT_CACHE_STRINGS + 10; ++i)
    font->DrawText(0, 0, 0xFFFFFFFF, ("line " + std::to_string(i)).c_str());
  // The loop drew ten more distinct strings than the bound, on top of the two above, and the count
  // stops at the bound.
  EXPECT_EQ(font->GetCachedStringCount(), TEXTURE_FONT_CACHE_STRINGS);
}

TEST_F(TextureFontTest, WithoutTheQuadBufferNothingIsDrawnAndTheResultIsZero) {
  BCTextureFont* font = MakeFont(9);
  GfxReleaseSharedQuadBuffers();
  // A missing quad buffer is not reported as an error, unlike missing device objects, so the empty
  // draw record is what shows it.
  EXPECT_EQ(font->DrawText(0, 0, 0xFFFFFFFF, "text"), GFX_OK);
  EXPECT_TRUE(Device()->Draws().empty());
}

TEST_F(TextureFontTest, ShadowTextDrawsBlackOffsetThenTheColour) {
  BCTextureFont::SetStringCacheEnabled(0);
  BCTextureFont* font = MakeFont(9);
  ASSERT_EQ(font->DrawShadowText(10, 10, 0xFFFF0000, "abc"), GFX_OK);
  ASSERT_EQ(Device()->Draws().size(), 2u);
  // The shared buffer is read from its start, where the last draw left its quad: the red text at
  // 10 - 0.5 = 9.5, not the offset copy.
  std::vector<TextVertex> last = QuadVertices(1);
  EXPECT_EQ(last[0].color, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(last[0].x, 9.5f);
}

}  // namespace
