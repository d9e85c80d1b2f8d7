// Money text: the colour bands at their edges and the grouped digits,
// the most negative amount included.
#include "uimgr/hud/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_device_fixture.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "uimgr/ui_layout.h"

namespace {
TEST(MoneyTextTest, ColoursChangeAtEachPowerOfTen) {
  struct Case {
    int64_t amount;
    uint32_t colour;
  };
  // Both negative amounts take the same white as 999999, so the bands go by signed value, not by
  // size. The pairs 999999/1000000 and 9999999999999/10000000000000 pin the exact edge: a power of
  // ten belongs to the band it opens. The last band has no upper end, as the maximum shows.
  const Case cases[] = {
      {std::numeric_limits<int64_t>::min(), 0xFFFFFFFF},
      {-5000000, 0xFFFFFFFF},
      {999999, 0xFFFFFFFF},
      {1000000, 0xFF5DEA5D},
      {9999999, 0xFF5DEA5D},
      {10000000, 0xFF6CB0F6},
      {100000000, 0xFFF6EE6C},
      {1000000000, 0xFFF66C6C},
      {10000000000, 0xFFD48FFF},
      {100000000000, 0xFFFF9018},
      {1000000000000, 0xFFA1FF45},
      {9999999999999, 0xFFA1FF45},
      {10000000000000, 0xFFFE0101},
      {std::numeric_limits<int64_t>::max(), 0xFFFE0101},
  };
  for (const Case& c : cases) EXPECT_EQ(GetMoneyTextColor(c.amount), c.colour) << c.amount;
}

TEST(MoneyTextTest, DigitsAreGroupedByThreeWithTheSignInFront) {
  struct Case {
    int64_t amount;
    int caret;
    const char* text;
  };
  // The sign is not counted as a digit: -123456 gives "-123,456", not "-,123,456". A caret of 1
  // adds a trailing underscore. The minimum matters because its magnitude, 9223372036854775808,
  // does not fit in int64_t, so plain negation would overflow.
  const Case cases[] = {
      {0, 0, "0"},
      {100, 0, "100"},
      {1000, 0, "1,000"},
      {1234567, 0, "1,234,567"},
      {-1234, 0, "-1,234"},
      {-123, 0, "-123"},
      {-123456, 0, "-123,456"},
      {100000, 1, "100,000_"},
      {std::numeric_limits<int64_t>::min(), 1, "-9,223,372,036,854,775,808_"},
      {std::numeric_limits<int64_t>::max(), 0, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) {
    // The longest case has 19 digits, 6 commas, a sign and a caret, 27 characters, so the buffer
    // needs at least 28 bytes with the terminator.
    char text[MONEY_TEXT_SIZE];
    const int n = FormatMoneyText(text, c.amount, c.caret);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(n, int(std::string(c.text).size()));
  }
}

class MoneyTextDrawTest : public TextDeviceTest {
 protected:
  // The base SetUp runs first because the sprite and the font need the device. A failed ASSERT
  // here keeps the test body from running.
  void SetUp() override {
    TextDeviceTest::SetUp();
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    ASSERT_EQ(m_font.Create(10, 700, "Malgun Gothic", 1), 1);
  }
  void ReleaseTextObjects() override {
    m_font.Release();
    ReleaseTextSprite();
  }
  BCDxFont m_font;
};

TEST_F(MoneyTextDrawTest, TheAlignedTextEndsAtItsRightEdgeInItsColour) {
  for (int64_t amount : {int64_t{1234567}, std::numeric_limits<int64_t>::min()}) {
    char text[MONEY_TEXT_SIZE];
    FormatMoneyText(text, amount, 0);
    PlatTextSize size;
    ASSERT_EQ(m_font.GetTextExtent(text, &size), 1);
    ASSERT_GT(size.cx, 0);
    // The returned value is the left edge, found by taking the measured width from the right edge
    // at 300.
    const float x = DrawMoneyTextAligned(nullptr, 300.0f, 10.0f, amount, &m_font);
    EXPECT_FLOAT_EQ(x, 300.0f - float(size.cx)) << amount;
    ASSERT_FALSE(Device()->Draws().empty());
    // Each glyph quad is two triangles, hence primitives halved and six vertices per quad. The
    // record is not cleared between amounts, so back() picks the newest draw.
    const uint32_t quads = Device()->Draws().back().primitiveCount / 2;
    std::vector<TextVertex> v = QuadVertices(quads * 6);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].color, GetMoneyTextColor(amount));
  }
}
// The inventory pages' money: right-aligned at the layout's money point
// from the page's second frame, through dx font 6 outside the Kel edition;
// the Kel edition never draws it with the dx font (texture font 8, here
// absent, so nothing is drawn).
TEST_F(MoneyTextDrawTest, TheInventoryPageMoneyStandsAtTheLayoutsPointInTheEditionsFont) {
  // The test overwrites shared globals, so their old values are kept here and put back at the end.
  BCDxFont* const savedDx = g_pDxFonts[6];
  BCTextureFont* const savedTexture = g_pTextureFonts[8];
  const int savedNation = g_iNationCode;
  const int32_t savedX = g_uiLayout.iValue214, savedY = g_uiLayout.aiPair[0];
  g_pDxFonts[6] = &m_font;
  g_pTextureFonts[8] = nullptr;
  const int64_t amount = 1234567;
  const struct {
    int nation, layoutX, layoutY;
    bool drawn;
  } cases[] = {{0, 214, 20, true}, {1, 208, 31, true}, {3, 214, 20, false}};
  // Each case moves the layout point, so a fixed position would fail: nation 1 expects the money
  // at 100 + 208 = 308 and 50 + 31 = 81.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    g_uiLayout.iValue214 = c.layoutX;
    g_uiLayout.aiPair[0] = c.layoutY;
    Device()->ClearRecord();
    DrawInvPageMoney(100, 50, amount);
    if (!c.drawn) {
      // Font 6 is still set here, so an empty record also shows that it is not used as a fallback.
      EXPECT_TRUE(Device()->Draws().empty());
      continue;
    }
    ASSERT_FALSE(Device()->Draws().empty());
    const uint32_t quads = Device()->Draws().back().primitiveCount / 2;
    const std::vector<TextVertex> drawn = QuadVertices(quads * 6);
    // Draws the same amount directly as the reference. The record is cleared first, and the quad
    // count from the page's draw is reused since both texts are the same.
    Device()->ClearRecord();
    DrawMoneyTextAligned(nullptr, float(100 + c.layoutX), float(50 + c.layoutY), amount, &m_font);
    ASSERT_FALSE(Device()->Draws().empty());
    const std::vector<TextVertex> expected = QuadVertices(quads * 6);
    ASSERT_EQ(drawn.size(), expected.size());
    ASSERT_FALSE(drawn.empty());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << i;
      EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << i;
    }
  }
  g_pDxFonts[6] = savedDx;
  g_pTextureFonts[8] = savedTexture;
  g_iNationCode = savedNation;
  g_uiLayout.iValue214 = savedX;
  g_uiLayout.aiPair[0] = savedY;
}
}  // namespace
