// The line-break splitter of text-table texts.
#include "core/text/split_br_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/code_page.h"

namespace {

// Splits into lines prefilled with '#', so untouched lines show.
std::vector<std::string> Split(const std::string& text) {
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE];
  std::memset(lines, '#', sizeof lines);
  for (auto& line : lines) line[1] = 0;
  SplitBrText(text.c_str(), lines);
  std::vector<std::string> out;
  for (auto& line : lines) out.emplace_back(line);
  return out;
}

TEST(SplitBrTextTest, TagsInAnyCaseSplitAndEmptyLinesBecomeASpace) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> head;
  } cases[] = {
      {"two halves", "You got <BR> gold", {"You got ", " gold", "#"}},
      {"any case", "a<br>b<Br>c<bR>d", {"a", "b", "c", "d", "#"}},
      {"empty lines", "<BR><BR>x", {" ", " ", "x", "#"}},
      {"a trailing tag", "end<BR>", {"end", "", "#"}},
      {"control bytes dropped", "a\tb\r\nc\x7f", {"abc", "#"}},
      {"a lone lead byte at the end", "ab\xB0", {"ab", "#"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Split(c.text);
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(lines[i], c.head[i]) << c.what << " line " << i;
  }
}

TEST(SplitBrTextTest, AtMostNineLinesAreKept) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "part" + std::to_string(i) + (i < 9 ? "<BR>" : "");
  std::vector<std::string> lines = Split(text);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "part0");
  EXPECT_EQ(lines[8], "part8") << "the tenth part is dropped";
  // Nine tags end the walk without writing past the ninth line.
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "x<BR>";
  lines = Split(nine + "tail");
  EXPECT_EQ(lines[8], "x");
}

TEST(SplitBrTextTest, ALineHolds255BytesCutOnACharacter) {
  const std::string hangul = PlatUtf8ToCodePage("가나다라마바사아자차", CODE_PAGE_KOREAN);
  std::string longLine = "ab";
  while (longLine.size() < 400) longLine += hangul;
  std::vector<std::string> lines = Split(longLine + "z<BR>next");
  EXPECT_EQ(lines[0], longLine.substr(0, 254)) << "nothing after the cut, not even the 'z'";
  EXPECT_EQ(lines[1], "next");
  lines = Split(std::string(300, 'q'));
  EXPECT_EQ(lines[0], std::string(255, 'q'));
}

// A number between the text's first two lines: the lines past the second
// are left out, a text without a break ends with the number, and the
// whole 64-bit range prints.
TEST(SplitBrTextTest, NumberBetweenTheFirstTwoLines) {
  struct Case {
    const char* text;
    int64_t number;
    const char* line;
  } cases[] = {
      {"You got <BR> gold", 250, "You got 250 gold"},
      {"a<BR>b<BR>c", -7, "a-7b"},
      {"no break ", 12, "no break 12"},
      {"<BR>x", INT64_MIN, " -9223372036854775808x"},
  };
  for (const Case& c : cases) {
    char line[64];
    EXPECT_EQ(FormatNumberBetweenBrLines(line, sizeof line, c.text, c.number), int(std::strlen(c.line))) << c.text;
    EXPECT_STREQ(line, c.line) << c.text;
  }
  char small[5];
  FormatNumberBetweenBrLines(small, sizeof small, "You got <BR> gold", 250);
  EXPECT_STREQ(small, "You ");
}

}  // namespace
