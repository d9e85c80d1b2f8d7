#include "core/util/safe_copy_dbcs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text/code_page.h"

namespace {

// "A" + two Korean characters (code page 949: lead bytes 0x81-0xFE) + "B".
const char kMixed[] =
    "A\xB0\xA1\xB3\xAA"
    "B";

TEST(SafeCopyDbcsTest, NeverSplitsADoubleByteCharacter) {
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  struct Case {
    int max;
    int copied;
    std::string want;
  } cases[] = {
      {0, 0, ""},          {1, 1, "A"},         {2, 1, "A"},  // the lead byte alone would fit: cut before it
      {3, 3, "A\xB0\xA1"}, {4, 3, "A\xB0\xA1"}, {5, 5, "A\xB0\xA1\xB3\xAA"},
      {6, 6, kMixed},      {100, 6, kMixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    char out[16];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(SafeCopyDbcs(out, kMixed, c.max), c.copied);
    EXPECT_EQ(std::string(out), c.want);
  }
}

TEST(SafeCopyDbcsTest, TrailBytesThatLookLikeLettersStayWithTheirLead) {
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  // 0x81 0x41: a lead byte with an ASCII-range trail byte.
  char out[8];
  EXPECT_EQ(SafeCopyDbcs(out, "\x81\x41\x81\x41", 3), 2);
  EXPECT_EQ(std::string(out), "\x81\x41");
  // A lead byte at the very end of the source is copied as it stands.
  EXPECT_EQ(SafeCopyDbcs(out, "ab\xB0", 7), 3);
  EXPECT_EQ(std::string(out), "ab\xB0");
}

TEST(SafeCopyDbcsTest, SingleByteCodePagesCutAnywhere) {
  PlatSetActiveCodePage(CODE_PAGE_WESTERN);
  char out[8];
  EXPECT_EQ(SafeCopyDbcs(out, "\xB0\xA1\xB3", 2), 2);
  EXPECT_EQ(std::string(out), "\xB0\xA1");
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
}

TEST(SafeCopyDbcsTest, MissingTextOrRoomWritesNothingPastTheBuffer) {
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(SafeCopyDbcs(out, nullptr, 3), 0);
  EXPECT_EQ(out[0], 0);
  out[0] = 'x';
  EXPECT_EQ(SafeCopyDbcs(out, "abc", -1), 0);
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(SafeCopyDbcs(nullptr, "abc", 3), 0);
}

}  // namespace
