/*
 * Exercises a reader that walks over a byte image and checks its bounds at each read. A read that
 * fits returns 1 and advances the position; one that does not returns 0, sets m_bError and leaves
 * the position where it was. Seek and Skip move the position without a check, so a bad position
 * shows only at the next read or as 0 in Left.
 */
#include "core/util/mem_reader.h"

#include <gtest/gtest.h>

TEST(CMemReaderTest, ThreeByteImage) {
  const uint8_t image[] = {0x01, 0x02, 0x03};
  CMemReader reader;
  reader.Init(image, 3);
  uint32_t u32 = 0xCAFEBABE;
  EXPECT_EQ(reader.ReadU32(&u32), 0);
  EXPECT_EQ(reader.m_bError, 1);
  EXPECT_EQ(u32, 0xCAFEBABEu);  // untouched
  EXPECT_EQ(reader.m_iPosition, 0);
  uint16_t u16 = 0;
  uint8_t u8 = 0;
  EXPECT_EQ(reader.ReadU16(&u16), 1);
  // The low byte comes first: 0x01, 0x02 reads as 0x0201.
  EXPECT_EQ(u16, 0x0201);
  EXPECT_EQ(reader.ReadU8(&u8), 1);
  EXPECT_EQ(u8, 0x03);
  EXPECT_EQ(reader.m_iPosition, 3);
  EXPECT_EQ(reader.m_bError, 1);  // sticky until Init
  reader.Clear();
  EXPECT_EQ(reader.m_bError, 1);
  reader.Init(image, 3);
  EXPECT_EQ(reader.m_bError, 0);
}

TEST(CMemReaderTest, ReadsAreBoundedByTheImage) {
  const uint8_t image[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int seekTo;  // position before the read (Seek has no check)
    int width;   // 1, 2, 4 or a block of n
    int ok;
  } cases[] = {{4, 4, 1}, {5, 4, 0}, {7, 1, 1},   {8, 1, 0},  {6, 2, 1},  {7, 2, 0}, {0, 8, 1},
               {1, 8, 0}, {8, 0, 1}, {100, 1, 0}, {-1, 1, 0}, {-4, 4, 0}, {-2, 3, 0}};
  // Each case gets its own reader, because the error flag would otherwise stick. Position 5 with
  // width 4 would end at 9 of 8 bytes and is refused. Position -2 with width 3 would end inside
  // the image, but it starts before it and is refused too.
  for (const Case& c : cases) {
    CMemReader reader;
    reader.Init(image, 8);
    reader.Seek(c.seekTo);
    uint8_t out[8] = {};
    int result;
    if (c.width == 1) {
      result = reader.ReadU8(out);
    } else if (c.width == 2) {
      uint16_t v;
      result = reader.ReadU16(&v);
    } else if (c.width == 4) {
      uint32_t v;
      result = reader.ReadU32(&v);
    } else {
      result = reader.ReadBytes(out, c.width);
    }
    SCOPED_TRACE(testing::Message() << "at " << c.seekTo << " width " << c.width);
    EXPECT_EQ(result, c.ok);
    EXPECT_EQ(reader.m_bError, c.ok ? 0 : 1);
    EXPECT_EQ(reader.m_iPosition, c.ok ? c.seekTo + c.width : c.seekTo);
  }
}

TEST(CMemReaderTest, SkipPastTheEndThenReadIsRefused) {
  const uint8_t image[4] = {9, 9, 9, 9};
  CMemReader reader;
  reader.Init(image, 4);
  EXPECT_EQ(reader.Skip(5), 1);
  uint8_t u8 = 0;
  EXPECT_EQ(reader.ReadU8(&u8), 0);
  EXPECT_EQ(reader.m_bError, 1);
  EXPECT_EQ(u8, 0);
  uint32_t v;
  reader.Init(image, 4);
  EXPECT_EQ(reader.ReadU32(&v), 1);
  // A block of zero bytes fits even at the very end, where a single byte no longer does.
  EXPECT_EQ(reader.ReadBytes(&v, 0), 1);
  EXPECT_EQ(reader.ReadU8(&u8), 0);
}

// What is left never counts bytes outside the image, wherever the position
// was moved.
TEST(CMemReaderTest, LeftCountsOnlyBytesInsideTheImage) {
  const uint8_t image[6] = {};
  CMemReader reader;
  reader.Init(image, 6);
  struct Case {
    int seekTo;
    int left;
  } cases[] = {{0, 6}, {2, 4}, {6, 0}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    // Plain subtraction would give -1 at position 7 and 7 at position -1; both must come out as 0.
    reader.Seek(c.seekTo);
    EXPECT_EQ(reader.Left(), c.left) << c.seekTo;
  }
  reader.Seek(1);
  uint16_t v = 0;
  ASSERT_EQ(reader.ReadU16(&v), 1);
  EXPECT_EQ(reader.Left(), 3);
}
