/*
 * Checks text helpers that work on byte strings where a lead byte and its trail byte form one
 * character. Case folding and replacement must step over such pairs, while the search and copy
 * helpers deal in byte positions. Most cases also pin down what a refused call leaves in the
 * caller's buffers.
 */
#include "core/util/dbcs_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(DbcsTextTest, FindNthAndLastOccurrence) {
  const char* line = "a\tb\tc\td";
  // Occurrences count from zero: the tabs stand at 1, 3 and 5, so index 2 gives 5 and index 3
  // finds none.
  EXPECT_EQ(FindNthChar(line, '\t', 0), 1);
  EXPECT_EQ(FindNthChar(line, '\t', 2), 5);
  EXPECT_EQ(FindNthChar(line, '\t', 3), -1);
  EXPECT_EQ(FindCharOccurrence(line, '\t', 65536), 5);
  // The line has three tabs. A count of 3 or more gives the last one, while 2, fewer than the line
  // holds, gives -1.
  EXPECT_EQ(FindCharOccurrence(line, '\t', 3), 5);
  EXPECT_EQ(FindCharOccurrence(line, '\t', 2), -1);
  EXPECT_EQ(FindCharOccurrence("abc", '\t', 65536), -1);
}

TEST(DbcsTextTest, ToLowerKeepsDoubleByteCharacters) {
  // 0xC7 0x41 is one character whose trail byte happens to be 'A'.
  const char src[] = "AbC\xC7\x41Z\xB1\xDB";
  char dst[sizeof src];
  std::memset(dst, 'X', sizeof dst);
  ToLowerDbcs(src, dst);
  // Lowering the trail byte 0x41 to 0x61 would turn the pair into a different character.
  EXPECT_STREQ(dst, "abc\xC7\x41z\xB1\xDB");
  // A lead byte at the very end is copied without reading past the text.
  char cut[4];
  ToLowerDbcs("A\xC7", cut);
  EXPECT_STREQ(cut, "a\xC7");
}

TEST(DbcsTextTest, FindTextNoCase) {
  struct Case {
    const char* text;
    const char* pattern;
    int result, first, last;
  } cases[] = {
      {"catalog", "LOG", 1, 4, 6}, {"Catalog", "cAt", 1, 0, 2}, {"catalog", "dog", 0, 0, 0}, {"catalog", "", 0, 0, 0},
      {"", "a", 0, 0, 0},          {"ab", "abc", 0, 0, 0},      {"abab", "bab", 1, 1, 3},
  };
  for (const Case& c : cases) {
    // Starting at -5 shows that a failed search writes 0 to both. As 0 is also a real position,
    // callers must look at the result first.
    int first = -5, last = -5;
    EXPECT_EQ(FindTextNoCase(c.text, c.pattern, &first, &last), c.result) << c.text << "/" << c.pattern;
    EXPECT_EQ(first, c.first) << c.text << "/" << c.pattern;
    EXPECT_EQ(last, c.last) << c.text << "/" << c.pattern;
  }
  std::string longPattern(1025, 'a');
  std::string longText(2000, 'a');
  int first = -5, last = -5;
  EXPECT_EQ(FindTextNoCase(longText.c_str(), longPattern.c_str(), &first, &last), 0);
  // 1024 characters are accepted and 1025 refused; the inclusive end is 0 + 1024 - 1 = 1023.
  EXPECT_EQ(FindTextNoCase(longText.c_str(), longPattern.substr(1).c_str(), &first, &last), 1);
  EXPECT_EQ(last, 1023);
}

TEST(DbcsTextTest, CopySubstringChecksRangeAndBuffer) {
  struct Case {
    int size, start, end, result;
    const char* copied;
  } cases[] = {
      {4, 2, 4, 1, "cde"},    {3, 2, 4, 0, nullptr}, {8, 0, 0, 1, "a"},
      {8, 5, 4, 0, nullptr},  {8, 5, 7, 0, nullptr},  // end beyond the six-byte text
      {8, -1, 2, 0, nullptr},
  };
  // Both ends are inclusive: 2..4 copies three characters, and the terminator makes size 4 the
  // smallest that works.
  for (const Case& c : cases) {
    char buf[8] = "zzzzzzz";
    EXPECT_EQ(CopySubstring(buf, c.size, "abcdef", c.start, c.end), c.result) << c.start << ".." << c.end;
    if (c.copied)
      EXPECT_STREQ(buf, c.copied);
    else
      EXPECT_STREQ(buf, "zzzzzzz");
  }
}

TEST(DbcsTextTest, ReplaceSkipsTrailBytes) {
  char text[] = "a\\b\xC7\\c\\";  // 0xC7 0x5C is one character; its '\' stays
  EXPECT_EQ(ReplaceCharDbcs(text, '\\', '/', 64), 2);
  EXPECT_STREQ(text, "a/b\xC7\\c/");
  char tooLong[] = "a,b,c";
  // Five characters exceed the limit of 4, so not even the commas within the limit change.
  EXPECT_EQ(ReplaceCharDbcs(tooLong, ',', ';', 4), -1);
  EXPECT_STREQ(tooLong, "a,b,c");
}

TEST(DbcsTextTest, SafeCopyAndCharAt) {
  char buf[4] = "zzz";
  EXPECT_EQ(SafeCopy(buf, "abcdef", 4), 1);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(SafeCopy(buf, "q", 0), 0);
  EXPECT_STREQ(buf, "abc");

  struct Case {
    int position, count;
    const char* out;
  } cases[] = {
      {0, 1, "A"}, {1, 2, "\xC7\xD1"}, {1, 1, "\xC7"}, {3, 2, "B"},  // only up to the terminator
      {1, 3, ""},  {9, 1, ""},
  };
  // Position and count are in bytes: 'A' is 0, the pair 1 and 2, 'B' 3.
  for (const Case& c : cases) {
    char out[3] = "zz";
    // The literal is split because B is a hex digit and would otherwise join the escape before it.
    GetCharAt(out,
              "A\xC7\xD1"
              "B",
              c.position, c.count);
    EXPECT_STREQ(out, c.out) << c.position << "/" << c.count;
  }
}

TEST(DbcsTextTest, DumpCodeTablePrintsEveryCode) {
  testing::internal::CaptureStdout();
  DumpCodeTable();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("[0][   0][]\n", 0), 0u);
  EXPECT_NE(out.find("\n[65][  41][A]\n"), std::string::npos);
  EXPECT_NE(out.find("\n[51153][c7d1][\xC7\xD1]\n"), std::string::npos);
  const std::string last = "\n[65535][ffff][\xFF\xFF]\n";
  // Without this check a short output would wrap the unsigned subtraction below.
  ASSERT_GT(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last);
}
