#include "ui/text_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/text/text_list.h"
#include "engine/text/text_device_fixture.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";

std::string Ko(const char* utf8) { return PlatUtf8ToCodePage(utf8, CODE_PAGE_KOREAN); }

// Wraps with the 9-point font of the table on the null device.
class WrapTextTest : public TextDeviceTest {
 protected:
  void SetUp() override {
    TextDeviceTest::SetUp();
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[6]->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
  }
  void ReleaseTextObjects() override { FreeUIFonts(); }

  int Width(const std::string& s) {
    PlatTextSize size;
    g_pTextureFonts[6]->GetTextExtent(s.c_str(), &size);
    return size.cx;
  }

  std::vector<std::string> Wrap(const std::string& text, int maxWidth, int maxLines) {
    m_lines.assign(size_t(maxLines) + 1, Line{});
    for (auto& line : m_lines) std::memset(line.bytes, '#', WRAP_LINE_BYTES);
    int n = WrapTextToLines(text.c_str(), maxWidth, maxLines, &m_lines[0].bytes);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(m_lines[size_t(i)].bytes);
    return out;
  }

  // One caller's line buffer; the vector keeps them back to back.
  struct Line {
    char bytes[WRAP_LINE_BYTES];
  };
  std::vector<Line> m_lines;
};

TEST_F(WrapTextTest, BreakTagsControlBytesAndTheEndOfText) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"ab<BR>cd", {"ab", "cd"}},
      {"ab<bR>cd<Br>", {"ab", "cd", ""}},
      {"<br>x", {" ", "x"}},
      {"a\tb\nc\x7f"
       "d\x1f",
       {"abcd"}},
      {"ab\xC7", {"ab"}},  // a lead byte standing last ends the text
      {"<b>r<br", {"<b>r<br"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, 1000, 20), c.lines) << c.text;
  // Control bytes take no width.
  EXPECT_EQ(Wrap(std::string("a\tb\tc\td"), Width("abcd"), 20), std::vector<std::string>{"abcd"});
}

TEST_F(WrapTextTest, LinesFillThePixelWidthWithoutSplittingACharacter) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += Ko("한글 문장") + "Wrap" + Ko("나눔");
  for (int maxWidth : {40, 61, 97, 150}) {
    std::vector<std::string> lines = Wrap(text, maxWidth, 50);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_LE(Width(line), maxWidth) << line;
      // Every lead byte has its second byte on the same line.
      for (size_t k = 0; k < line.size(); ++k)
        if (PlatIsLeadByte(uint8_t(line[k]))) {
          ASSERT_LT(k + 1, line.size()) << "split character at line " << i;
          ++k;
        }
      // The next character did not fit: lines are as full as they can be.
      if (i + 1 < lines.size()) {
        const std::string& next = lines[i + 1];
        size_t len = PlatIsLeadByte(uint8_t(next[0])) ? 2 : 1;
        EXPECT_GT(Width(line + next.substr(0, len)), maxWidth);
      }
      joined += line;
    }
    EXPECT_EQ(joined, text);
  }
}

TEST_F(WrapTextTest, TooWideCharacterAndLineLimit) {
  // A character wider than the limit gives lines of one space until the
  // limit of lines.
  EXPECT_EQ(Wrap(Ko("한"), 3, 3), (std::vector<std::string>{" ", " ", " "}));
  // Five lines' worth with room for two: two are written, nothing more.
  std::string text = "aaaa<br>bbbb<br>cccc<br>dddd<br>eeee";
  EXPECT_EQ(Wrap(text, 1000, 2), (std::vector<std::string>{"aaaa", "bbbb"}));
  EXPECT_EQ(m_lines[2].bytes[0], '#');
  // No room, or no text: nothing written.
  EXPECT_TRUE(Wrap(text, 1000, 0).empty());
  EXPECT_EQ(m_lines[0].bytes[0], '#');
  char one[1][WRAP_LINE_BYTES];
  EXPECT_EQ(WrapTextToLines(nullptr, 100, 1, one), 0);
}

TEST_F(WrapTextTest, ALineEndsAt255BytesOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::vector<size_t> lengths;
  } cases[] = {
      {std::string(300, 'a'), {255, 45}},
      {std::string(254, 'a') + Ko("한글"), {254, 4}},  // the pair does not fit after 254 bytes
      {Ko("한") + std::string(253, 'a') + Ko("글"), {255, 2}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Wrap(c.text, 1 << 30, 5);
    std::vector<size_t> lengths;
    for (const auto& l : lines) lengths.push_back(l.size());
    EXPECT_EQ(lengths, c.lengths);
    std::string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, c.text);
  }
}

TEST(FormatNumberTest, GroupsOfThreeFromTheRight) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {100, "100"},
      {999, "999"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
      {-1234, "-1,234"},
      {-123, "-123"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    char out[256];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(FormatNumberWithCommas(out, c.value), 1);
    EXPECT_STREQ(out, c.text);
  }
}

TEST(MoneyMagnitudeTest, TextOfEachBand) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  // The table keeps the texts' pointers: they live as long as the test.
  static const int kIds[] = {1163, 1164, 1165, 1166, 1167, 1168, 1169, 1703};
  static std::string texts[8];
  for (int i = 0; i < 8; ++i) {
    texts[i] = "unit" + std::to_string(kIds[i]);
    g_bcTextList.Insert(kIds[i], texts[i].c_str());
  }
  struct Case {
    int64_t amount;
    int id;  // 0: none
  } cases[] = {
      {-5, 0},
      {999999, 0},
      {1000000, 1163},
      {9999999, 1163},
      {10000000, 1164},
      {100000000, 1165},
      {999999999, 1165},
      {1000000000, 1166},
      {10000000000, 1167},
      {100000000000, 1168},
      {1000000000000, 1169},
      {9999999999999, 1169},
      {10000000000000, 1703},
      {INT64_MAX, 1703},
  };
  for (const Case& c : cases) {
    const char* text = GetMoneyMagnitudeText(c.amount);
    if (c.id == 0) {
      EXPECT_EQ(text, nullptr) << c.amount;
    } else {
      ASSERT_NE(text, nullptr) << c.amount;
      EXPECT_EQ(std::string(text), "unit" + std::to_string(c.id)) << c.amount;
    }
  }
}

}  // namespace
