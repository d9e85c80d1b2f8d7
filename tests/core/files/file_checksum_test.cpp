/*
 * Checks a file checksum that adds up each byte multiplied by its offset, counted from 0.
 */
#include "core/files/file_checksum.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
class FileChecksumTest : public TempDirTest {};

TEST_F(FileChecksumTest, SumsEachByteTimesItsPosition) {
  struct Case {
    std::string bytes;
    int64_t sum;
  };
  // In the last row the positions 0 to 999 add up to 999 * 1000 / 2 = 499500, each weighted with
  // 255.
  const Case cases[] = {
      {"", 0},
      {std::string("\x05", 1), 0},          // position 0 counts nothing
      {std::string("\x01\x02\x03", 3), 8},  // 0*1 + 1*2 + 2*3
      {std::string("\xFF\xFF", 2), 255},    // bytes are unsigned
      {std::string(1000, '\xFF'), 255LL * 499500},
  };
  for (const Case& c : cases) {
    WriteFile("sum.bin", c.bytes);
    EXPECT_EQ(ComputeFileChecksum(".\\sum.bin"), c.sum) << c.bytes.size();
  }
}

TEST_F(FileChecksumTest, MissingFileIsZero) {
  // A missing file or null name gives the same 0 as an empty file, so the sum alone cannot tell
  // them apart.
  EXPECT_EQ(ComputeFileChecksum(".\\none.bin"), 0);
  EXPECT_EQ(ComputeFileChecksum(nullptr), 0);
}
}  // namespace
