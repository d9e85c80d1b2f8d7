/*
 * Checks a reader that hands out a text file line by line, with a status number for each outcome.
 */
#include "core/files/log_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

class LogFileTest : public TempDirTest {};

TEST_F(LogFileTest, ReadLineStatusTable) {
  WriteFile("log.txt", "ab\r\nc");
  BCLogFile f;
  char buf[8];
  int len = -1;
  EXPECT_EQ(f.ReadLine(buf, 8, &len), 2);  // not open
  EXPECT_EQ(len, 0);
  ASSERT_NE(f.FileReadHandle("LOG", "TXT"), INVALID_HANDLE_VALUE);
  // A buffer of one byte is refused with 5 and nothing is read, so the next call still gets the
  // first line.
  EXPECT_EQ(f.ReadLine(buf, 1, &len), 5);
  EXPECT_EQ(f.ReadLine(buf, 8, &len), 0);
  EXPECT_STREQ(buf, "ab\r");
  // The length counts the terminator. The line feed is dropped but the carriage return stays: 'a',
  // 'b', '\r' and the zero make 4.
  EXPECT_EQ(len, 4);
  // Status 6 means the file ended, yet the buffer may still hold a last line without a line feed.
  EXPECT_EQ(f.ReadLine(buf, 8, &len), 6);
  EXPECT_STREQ(buf, "c");
  EXPECT_EQ(len, 2);
  EXPECT_EQ(f.ReadLine(buf, 8, &len), 6);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(len, 1);
  EXPECT_EQ(f.Close(), 1);
  EXPECT_EQ(f.Close(), 0);
}

TEST_F(LogFileTest, LineLongerThanBufferAnswersFour) {
  WriteFile("long.txt", "abcd\n");
  BCLogFile f;
  ASSERT_NE(f.FileReadHandle("long", "txt"), INVALID_HANDLE_VALUE);
  char buf[3];
  int len = -1;
  EXPECT_EQ(f.ReadLine(buf, 3, &len), 4);
  EXPECT_EQ(len, 0);
  // An overlong line fills the buffer without a terminator, so it must not be read as a C string.
  EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST_F(LogFileTest, MissingFileLeavesReaderClosed) {
  BCLogFile f;
  EXPECT_EQ(f.FileReadHandle("missing", "txt"), INVALID_HANDLE_VALUE);
  char buf[4];
  int len = 0;
  EXPECT_EQ(f.ReadLine(buf, 4, &len), 2);
  EXPECT_EQ(f.Close(), 0);
}
