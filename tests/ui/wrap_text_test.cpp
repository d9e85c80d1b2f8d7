// The line wrapper: breaks, double-byte characters, control bytes, the line
// limit and the ends of its loop.
#include "ui/wrap_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "ui/ui_device_test.h"

namespace {

// Runs the line wrapper on short texts with a real font and compares the lines it hands out with
// the count it returns. The fixture's Wrap passes a Collected through the callback's user value,
// and Collect copies each line into it in order. The tests about filling a width measure that
// width with the same font, so the expected breaks don't depend on fixed glyph sizes.
struct Collected {
  std::vector<std::string> lines;
  intptr_t user = 0, argument = 0;
};

void Collect(intptr_t user, intptr_t argument, const char* line) {
  auto* c = reinterpret_cast<Collected*>(user);
  c->argument = argument;
  c->lines.emplace_back(line);
}

class WrapTextTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    // The base class sets up first and the fonts are released before its teardown, so they live
    // inside the device's lifetime. The font slot is read after Create for the same reason.
    ASSERT_TRUE(m_fonts.Create());
    m_font = g_pDxFonts[5];
  }
  void TearDown() override {
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  int Wrap(const std::string& text, int width, int maxLines, std::vector<std::string>* lines) {
    Collected c;
    int n = WrapText(text.c_str(), m_font, width, &Collect, maxLines, reinterpret_cast<intptr_t>(&c), 77);
    // If no line was handed out, the callback never stored the argument and it is still 0, so the
    // check is skipped.
    if (!c.lines.empty()) {
      EXPECT_EQ(c.argument, 77);
    }
    *lines = c.lines;
    return n;
  }
  int W(const std::string& s) { return TextWidthIn(m_font, s); }

  UiFontSet m_fonts;
  BCDxFont* m_font = nullptr;
};

TEST_F(WrapTextTest, BreaksControlBytesAndTheEnds) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a break between two words", "first<br>second", {"first", "second"}},
      {"a break in capitals at the end", "word<BR>", {"word", ""}},
      {"mixed case", "a<bR>b<Br>c", {"a", "b", "c"}},
      {"an empty text", "", {""}},
      {"a tab and a line feed", "ab\tc\nd\x7f", {"abcd"}},
      {"a lone lead byte at the end", "ab\xB0", {"ab"}},
      {"a tag cut short is text", "a<b", {"a<b"}},
  };
  // The breaks here come from the tags, not the width. A tag at the end still opens an empty last
  // line, and dropped bytes leave no gap.
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    EXPECT_EQ(Wrap(c.text, 1000, 0, &lines), int(c.lines.size())) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
  EXPECT_EQ(WrapText("one<br>two", m_font, 1000, nullptr, 0, 0, 0), 2) << "counted without a callback";
  // Null text counts as one line, like the empty text above.
  EXPECT_EQ(WrapText(nullptr, m_font, 1000, nullptr, 0, 0, 0), 1);
}

TEST_F(WrapTextTest, LinesFillTheWidthWithoutSplittingACharacter) {
  const std::string ga = PlatUtf8ToCodePage("가", CODE_PAGE_KOREAN);
  std::string text;
  for (int i = 0; i < 12; ++i) text += ga;
  // Twelve two-byte characters at five per line give 5 + 5 + 2, hence 10, 10 and 4 bytes.
  const int width = W(ga) * 5 + W(ga) / 2;  // five and a half characters
  std::vector<std::string> lines;
  EXPECT_EQ(Wrap(text, width, 0, &lines), 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 10u);
  EXPECT_EQ(lines[1].size(), 10u);
  EXPECT_EQ(lines[2].size(), 4u);
  for (const std::string& line : lines) EXPECT_LE(W(line), width);
  // A word that reaches exactly the width still fits.
  EXPECT_EQ(Wrap("abcd", W("abcd"), 0, &lines), 1);
  EXPECT_EQ(Wrap("abcde", W("abcd"), 0, &lines), 2);
  EXPECT_EQ(lines[1], "e");
}

TEST_F(WrapTextTest, TheLineLimitStopsTheWrap) {
  std::string ten;
  // Unlimited, this text would give eleven lines, the last one empty.
  for (int i = 0; i < 10; ++i) ten += "line<br>";
  std::vector<std::string> lines;
  EXPECT_EQ(Wrap(ten, 1000, 3, &lines), 3);
  EXPECT_EQ(lines.size(), 3u);
  // A character wider than the width gives empty lines up to the limit...
  EXPECT_EQ(Wrap("W", 2, 4, &lines), 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "", ""}));
  // ...and, without a limit, ends the wrap instead of looping for ever.
  const int width = 2 * W("i");
  // "ii" must fit exactly while "W" does not, or the next check would prove nothing.
  ASSERT_GT(W("W"), width);
  EXPECT_EQ(Wrap("ii<br>W", width, 0, &lines), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"ii"});
  EXPECT_EQ(Wrap("W", 2, -1, &lines), 0);
}

TEST_F(WrapTextTest, ALineEndsAt1023Bytes) {
  // The huge width leaves the byte limit as the cause of the break: 1500 - 1023 = 477.
  std::string text(1500, 'i');
  std::vector<std::string> lines;
  EXPECT_EQ(Wrap(text, 1000000, 0, &lines), 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 1023u);
  EXPECT_EQ(lines[1].size(), 477u);
  // A double-byte character that would pass the 1023rd byte starts the next line.
  const std::string ga = PlatUtf8ToCodePage("가", CODE_PAGE_KOREAN);
  // With one single byte in front, 1 + 511 * 2 = 1023, so the first line ends on a whole character
  // and 89 characters, 178 bytes, remain.
  std::string mixed = "i";
  for (int i = 0; i < 600; ++i) mixed += ga;
  EXPECT_EQ(Wrap(mixed, 1000000, 0, &lines), 2);
  EXPECT_EQ(lines[0].size(), 1023u);
  EXPECT_EQ(lines[1].size(), 1201u - 1023u);
}

}  // namespace
