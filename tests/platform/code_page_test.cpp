#include "platform/text/code_page.h"

#include <gtest/gtest.h>

TEST(CodePageTest, KoreanLeadBytes) {
  EXPECT_EQ(PlatIsLeadByteEx(949, 0x80), 0);
  EXPECT_EQ(PlatIsLeadByteEx(949, 0x81), 1);
  EXPECT_EQ(PlatIsLeadByteEx(949, 0xB0), 1);
  EXPECT_EQ(PlatIsLeadByteEx(949, 0xFE), 1);
  EXPECT_EQ(PlatIsLeadByteEx(949, 0xFF), 0);
  EXPECT_EQ(PlatIsLeadByteEx(949, 'A'), 0);
  EXPECT_EQ(PlatIsLeadByteEx(1252, 0xB0), 0);
  EXPECT_EQ(PlatIsLeadByte(0xB0), 1);  // the active code page starts as 949
}

TEST(CodePageTest, KoreanRoundTrip) {
  // "한글" in code page 949 is C7 D1 B1 DB.
  const char cp949[] =
      "\xC7\xD1\xB1\xDB"
      "A";
  std::string utf8 = PlatCodePageToUtf8(cp949, 949);
  EXPECT_EQ(utf8,
            "\xED\x95\x9C\xEA\xB8\x80"
            "A");
  EXPECT_EQ(PlatUtf8ToCodePage(utf8.c_str(), 949), cp949);
}

TEST(CodePageTest, CutSequenceIsReplacedNotOverrun) {
  const char cut[] = "ab\xC7";
  std::string utf8 = PlatCodePageToUtf8(cut, 949);
  EXPECT_EQ(utf8, "ab?");
  EXPECT_EQ(PlatCodePageToUtf8("", 949), "");
}

// The converter may consume an undefined pair (and what follows it) while
// reporting it; the conversion then stops at the text's end instead of
// reading past it.
TEST(CodePageTest, PairTheConverterConsumesEndsAtTheText) {
  EXPECT_EQ(PlatCodePageToUtf8("\xA2\xE8", 949), "?");
  EXPECT_EQ(PlatCodePageToUtf8("x\xA2\xE8", 949), "x?");
}
