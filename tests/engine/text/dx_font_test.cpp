/*
 * Draws short strings through a sprite-based font on the recording null device and checks the
 * quads that come out. The fixture makes the text sprite and then the font, and LastQuads reads
 * the vertices of the last recorded draw back from the shared quad buffer. The tests compare the
 * order, colour and place of those quads, and follow g_bTextSpriteBegun to see who begins and ends
 * the sprite.
 */
#include "engine/text/dx_font.h"

#include <gtest/gtest.h>

#include "engine/text/text_device_fixture.h"
#include "engine/text/text_sprite.h"
#include "platform/text/code_page.h"

namespace {

class DxFontTest : public TextDeviceTest {
 protected:
  void SetUp() override {
    TextDeviceTest::SetUp();
    // The sprite comes before the font: BCDxFont::Create answers 0 while g_pTextSpriteDevice is
    // null, as the last test shows.
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    ASSERT_EQ(m_font.Create(10, 700, "Malgun Gothic", 1), 1);
  }
  void ReleaseTextObjects() override {
    m_font.Release();
    ReleaseTextSprite();
  }

  // The quads of the last draw: top-left corner and colour of each.
  struct QuadInfo {
    float x, y;
    uint32_t color;
  };
  std::vector<QuadInfo> LastQuads() {
    std::vector<QuadInfo> out;
    if (Device()->Draws().empty()) return out;
    // A quad is two triangles, or six vertices, whose first is the top-left corner. Style 2 with
    // one glyph gives 18 primitives, so 9 quads and 54 vertices.
    uint32_t quads = Device()->Draws().back().primitiveCount / 2;
    std::vector<TextVertex> v = QuadVertices(quads * 6);
    for (uint32_t q = 0; q < quads; ++q) out.push_back({v[q * 6].x, v[q * 6].y, v[q * 6].color});
    return out;
  }

  BCDxFont m_font;
};

TEST_F(DxFontTest, StylesDrawTheirCopiesBlackFirstThenTheColour) {
  // The offsets are listed in drawing order. Style 2 goes clockwise round the text from the top
  // left, and style 3 gives the text alone, as style 0 does.
  struct Case {
    int style;
    std::vector<std::pair<int, int>> blackOffsets;
  } cases[] = {
      {0, {}},
      {1, {{1, 1}}},
      {2, {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
      {3, {}},
  };
  for (const Case& c : cases) {
    Device()->ClearRecord();
    ASSERT_EQ(m_font.DrawText(40, 30, 0xFF00FF00, "I", c.style), 1);
    ASSERT_EQ(Device()->Draws().size(), 1u) << c.style;
    std::vector<QuadInfo> quads = LastQuads();
    ASSERT_EQ(quads.size(), c.blackOffsets.size() + 1) << "style " << c.style;
    // The coloured copy is drawn last, over the black ones. Measuring the others from it cancels
    // the glyph's own bearing and the half-pixel shift, which leaves whole offsets.
    const QuadInfo& text = quads.back();
    EXPECT_EQ(text.color, 0xFF00FF00u);
    for (size_t i = 0; i < c.blackOffsets.size(); ++i) {
      EXPECT_EQ(quads[i].color, 0xFF000000u);
      EXPECT_FLOAT_EQ(quads[i].x - text.x, float(c.blackOffsets[i].first)) << "style " << c.style << " copy " << i;
      EXPECT_FLOAT_EQ(quads[i].y - text.y, float(c.blackOffsets[i].second));
    }
  }
}

TEST_F(DxFontTest, InsideABracketTheSpriteIsNeitherBegunNorEnded) {
  // While the caller holds the bracket open, DrawText adds its quads to the caller's batch. Both
  // strings therefore reach the device as one draw, at EndTextSprite.
  ASSERT_EQ(BeginTextSprite(), GFX_OK);
  EXPECT_EQ(g_bTextSpriteBegun, 1);
  EXPECT_EQ(m_font.DrawText(0, 0, 0xFFFF0000, "I", 0), 1);
  EXPECT_EQ(m_font.DrawText(0, 20, 0xFF0000FF, "I", 1), 1);
  // Still one open batch: nothing has gone to the device yet.
  EXPECT_TRUE(Device()->Draws().empty());
  EXPECT_TRUE(g_pTextSprite->IsBegun());
  EXPECT_EQ(g_bTextSpriteBegun, 1);
  ASSERT_EQ(EndTextSprite(), GFX_OK);
  EXPECT_EQ(g_bTextSpriteBegun, 0);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  // In the order drawn: red text, black shadow, blue text.
  std::vector<QuadInfo> quads = LastQuads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].color, 0xFFFF0000u);
  EXPECT_EQ(quads[1].color, 0xFF000000u);
  EXPECT_EQ(quads[2].color, 0xFF0000FFu);

  // Outside a bracket the font begins and ends the sprite itself.
  Device()->ClearRecord();
  EXPECT_EQ(m_font.DrawText(0, 0, 0xFFFFFFFF, "I", 0), 1);
  EXPECT_EQ(Device()->Draws().size(), 1u);
  EXPECT_FALSE(g_pTextSprite->IsBegun());
  EXPECT_EQ(g_bTextSpriteBegun, 0);
}

TEST_F(DxFontTest, GlyphsAreDrawnAtTheirAdvancesWithTheirCoverageAsAlpha) {
  std::string text = PlatUtf8ToCodePage("한A", CODE_PAGE_KOREAN);
  PlatTextSize size;
  ASSERT_EQ(m_font.GetTextExtent(text.c_str(), &size), 1);
  const PlatGlyph* han = PlatGetGlyph(m_font.GetPlatFont(), 0xD55C);
  const PlatGlyph* a = PlatGetGlyph(m_font.GetPlatFont(), 'A');
  EXPECT_EQ(size.cx, han->advance + a->advance);
  ASSERT_EQ(m_font.DrawText(10, 20, 0xFFFFFFFF, text.c_str(), 0), 1);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  std::vector<TextVertex> v = QuadVertices(12);
  // The half pixel lines texels up with pixel centres under Direct3D 9 rules. Vertex 6 starts the
  // second quad, which is moved on by the first glyph's advance, not by its width.
  EXPECT_FLOAT_EQ(v[0].x, 10 + han->left - 0.5f);
  EXPECT_FLOAT_EQ(v[0].y, 20 + han->top - 0.5f);
  EXPECT_FLOAT_EQ(v[6].x, 10 + han->advance + a->left - 0.5f);
  EXPECT_FLOAT_EQ(v[2].x - v[0].x, float(han->width));

  // The page texels under the first quad hold the glyph's coverage as alpha.
  GfxTexture* page = Device()->Draws()[0].textures[0];
  GfxSurfaceDesc desc;
  page->GetLevelDesc(0, &desc);
  GfxLockedRect locked;
  ASSERT_EQ(page->LockRect(0, &locked, nullptr, GFX_LOCK_READONLY), GFX_OK);
  // Turns the texture coordinates back into a texel position. Adding 0.5 before the cut to an
  // integer keeps a product such as 11.9999 from becoming 11 instead of 12.
  uint32_t x0 = uint32_t(v[0].u * float(desc.Width) + 0.5f), y0 = uint32_t(v[0].v * float(desc.Height) + 0.5f);
  for (int y = 0; y < han->height; ++y)
    for (int x = 0; x < han->width; ++x) {
      // Pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
      // texels.
      uint32_t texel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                         (y0 + uint32_t(y)) * uint32_t(locked.Pitch))[x0 + uint32_t(x)];
      ASSERT_EQ(texel >> 24, han->coverage[y * han->width + x]);
      ASSERT_EQ(texel & 0xFFFFFF, 0xFFFFFFu);
    }
  page->UnlockRect(0);
}

TEST_F(DxFontTest, WithoutASpriteOrFontNothingIsDrawn) {
  BCDxFont unmade;
  // Drawing without a font or sprite still answers 1, so the recorded draws must show that nothing
  // happened; GetTextExtent does report the missing font with 0.
  EXPECT_EQ(unmade.DrawText(0, 0, 0xFFFFFFFF, "I", 2), 1);
  PlatTextSize size{3, 3};
  EXPECT_EQ(unmade.GetTextExtent("I", &size), 0);
  ReleaseTextSprite();
  EXPECT_EQ(m_font.DrawText(0, 0, 0xFFFFFFFF, "I", 2), 1);
  EXPECT_TRUE(Device()->Draws().empty());
  // Without the sprite's device a font cannot be made.
  g_pTextSpriteDevice = nullptr;
  BCDxFont late;
  EXPECT_EQ(late.Create(10, 400, "Arial", 1), 0);
}

}  // namespace
