/*
 * Writes small setting files into a temporary directory and reads them back through the integer
 * and string lookups. Each lookup names a section, a key and a default, so the result shows
 * whether the stored value, a converted or cut form of it, or the default came back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/system/ini_file.h"
#include "support/temp_dir.h"

namespace {
class IniFileTest : public TempDirTest {};

TEST_F(IniFileTest, ReadsIntegersAsTheSettingFilesWriteThem) {
  // Written as Test.INI but read as .\test.ini, so the lookup has to match the file name without
  // regard to case and accept a backslash path.
  WriteFile("Test.INI",
            "; settings\r\n"
            "[OTHER]\r\n"
            "TEST=7\r\n"
            "[setting]\r\n"
            "  test = 1 \r\n"
            "TEST=2\r\n"
            "NEG=-12\r\n"
            "HEX=0x1F\r\n"
            "WORD=abc\r\n"
            "TAIL=42abc\r\n"
            "QUOTED=\"5\"\r\n"
            "EMPTY=\r\n"
            ";HIDDEN=9\r\n"
            "[SETTING2]\r\n"
            "ONLY=3\r\n");
  struct {
    const char* section;
    const char* key;
    // With -1 as the default, 0 for WORD means the key was found but starts with no digits, while
    // EMPTY counts as having no value and gives -1.
    int expected;
  } cases[] = {
      {"SETTING", "TEST", 1},  // names without regard to case, the first key counts
      {"SETTING", "NEG", -12},  {"SETTING", "HEX", 31},   {"SETTING", "WORD", 0},    {"SETTING", "TAIL", 42},
      {"SETTING", "QUOTED", 5}, {"SETTING", "EMPTY", -1}, {"SETTING", "HIDDEN", -1}, {"SETTING", "ONLY", -1},
      {"OTHER", "TEST", 7},     {"MISSING", "TEST", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlatGetPrivateProfileInt(c.section, c.key, -1, ".\\test.ini"), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, MissingFileGivesTheDefault) {
  EXPECT_EQ(PlatGetPrivateProfileInt("SETTING", "TEST", 0, ".\\test.ini"), 0);
  EXPECT_EQ(PlatGetPrivateProfileInt("SETTING", "TEST", 5, ".\\test.ini"), 5);
}

TEST_F(IniFileTest, LastLineWithoutNewlineIsRead) {
  WriteFile("test.ini", "[SETTING]\nTEST=3");
  EXPECT_EQ(PlatGetPrivateProfileInt("SETTING", "TEST", 0, ".\\test.ini"), 3);
}
TEST_F(IniFileTest, ReadsTextCutToTheBufferWithItsTerminator) {
  WriteFile("test.ini", "[GM]\r\n code = Ab3 dE7 \r\nQUOTED=\"x y\"\r\nEMPTY=\r\n");
  struct {
    const char* key;
    int size;
    const char* expected;
  } cases[] = {
      {"CODE", 64, "Ab3 dE7"}, {"CODE", 4, "Ab3"}, {"CODE", 1, ""},
      {"QUOTED", 64, "x y"},   {"EMPTY", 64, ""},  {"MISSING", 64, "def"},
  };
  for (const auto& c : cases) {
    char out[64];
    std::memset(out, 'Z', sizeof(out));
    const int n = PlatGetPrivateProfileString("gm", c.key, "def", out, c.size, ".\\test.ini");
    EXPECT_STREQ(out, c.expected) << c.key << "/" << c.size;
    EXPECT_EQ(n, int(std::strlen(c.expected))) << c.key << "/" << c.size;
    // With size 4 the terminator lands in out[3] and out[4] must still be 'Z'; size 64 is skipped
    // because out[64] lies outside the array.
    if (c.size < int(sizeof(out))) {
      EXPECT_EQ(out[c.size], 'Z') << "nothing past the buffer: " << c.key;
    }
  }
  // A size of 0 leaves no room even for the terminator, so nothing is written.
  char none[4] = "abc";
  EXPECT_EQ(PlatGetPrivateProfileString("GM", "CODE", "def", none, 0, ".\\test.ini"), 0);
  EXPECT_STREQ(none, "abc");
  EXPECT_EQ(PlatGetPrivateProfileString("GM", "CODE", "def", none, 4, ".\\missing.ini"), 3);
  EXPECT_STREQ(none, "def");
}
}  // namespace
