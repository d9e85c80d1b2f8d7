// Money text: the colour bands at their edges and the grouped digits,
// the most negative amount included.
#include "uimgr/hud/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/dx_font.h"
#include "engine/text/text_device_fixture.h"
#include "engine/text/text_sprite.h"

namespace {
TEST(MoneyTextTest, ColoursChangeAtEachPowerOfTen) {
  struct Case {
    int64_t amount;
    uint32_t colour;
  };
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
    char text[MONEY_TEXT_SIZE];
    const int n = FormatMoneyText(text, c.amount, c.caret);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(n, int(std::string(c.text).size()));
  }
}

class MoneyTextDrawTest : public TextDeviceTest {
 protected:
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
    const float x = DrawMoneyTextAligned(nullptr, 300.0f, 10.0f, amount, &m_font);
    EXPECT_FLOAT_EQ(x, 300.0f - float(size.cx)) << amount;
    ASSERT_FALSE(Device()->Draws().empty());
    const uint32_t quads = Device()->Draws().back().primitiveCount / 2;
    std::vector<TextVertex> v = QuadVertices(quads * 6);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].color, GetMoneyTextColor(amount));
  }
}
}  // namespace
