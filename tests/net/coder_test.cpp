/*
 * Pins down the packet format and bounds of CCoder over plain byte buffers. A writer puts fields
 * after a 4-byte header that SetHeader fills in last, and a reader attached to the same bytes
 * takes them back in the same order. Both directions share one error rule: an access that does not
 * fit sets m_bOverflow and moves no data across the bound. The cases sit right at the limits, one
 * byte on either side.
 */
#include "net/coder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/temp_dir.h"

namespace {
// A writer whose body already holds n bytes (0x11 each).
void FillBody(CCoder& coder, int n) {
  // A refused fill would make the case that follows meaningless, so it is asserted; the assertion
  // ends only this helper.
  std::vector<uint8_t> bytes(size_t(n), 0x11);
  ASSERT_NE(coder.PutBytes(bytes.data(), n), 0);
}
}  // namespace

// A body may grow to 10232 bytes, which with the header ends at 10236. So 10228 + 4 is taken and
// 10229 + 4 refused.
TEST(CCoderTest, WriterBoundKeepsFourBytesFree) {
  struct Case {
    int body;
    int put;
    bool taken;
  } cases[] = {{10232, 1, false}, {10231, 1, true},  {10231, 2, false}, {10228, 4, true}, {10229, 4, false},
               {10224, 8, true},  {10225, 8, false}, {0, 10232, true},  {0, 10233, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE);
    CCoder coder;
    coder.AttachWriter(buffer.data());
    if (c.body > 0) FillBody(coder, c.body);
    std::vector<uint8_t> value(size_t(c.put), 0x22);
    int result = coder.PutBytes(value.data(), c.put);
    SCOPED_TRACE(testing::Message() << "body " << c.body << " put " << c.put);
    if (c.taken) {
      // A successful put returns the packet length so far with the header counted, so even the
      // first byte gives 5 and 0 can only mean refusal.
      EXPECT_EQ(result, 4 + c.body + c.put);
      EXPECT_EQ(coder.m_bOverflow, 0);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(coder.m_bOverflow, 1);
      EXPECT_EQ(coder.GetBodyLength(), c.body);  // nothing was written
    }
  }
}

TEST(CCoderTest, RefusedPutLeavesCoderUsable) {
  uint8_t buffer[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(buffer);
  FillBody(coder, 10230);
  // 10230 + 4 would pass 10232 and is refused whole, but the two bytes after it fit exactly. The
  // flag stays set although the later put succeeds, so one check at the end finds any failure on
  // the way.
  EXPECT_EQ(coder.PutU32(7), 0);
  EXPECT_EQ(coder.PutU16(0xBEEF), 10236);
  EXPECT_EQ(coder.m_bOverflow, 1);  // sticky
  EXPECT_EQ(buffer[4 + 10230], 0xEF);
  EXPECT_EQ(buffer[4 + 10231], 0xBE);
}

TEST(CCoderTest, EmptyBodyHeader) {
  uint8_t buffer[PACKET_BUFFER_SIZE];
  // With 0xAA in place beforehand, the zero bytes of the length must have been written by
  // SetHeader and cannot be leftovers.
  std::memset(buffer, 0xAA, sizeof buffer);
  CCoder coder;
  coder.AttachWriter(buffer);
  EXPECT_EQ(coder.SetHeader(201), 4);
  const uint8_t expected[] = {0x00, 0x00, 0xC9, 0x00};
  EXPECT_EQ(std::memcmp(buffer, expected, 4), 0);
}

TEST(CCoderTest, FieldsAreLittleEndianInPutOrder) {
  uint8_t buffer[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(buffer);
  coder.PutU8(0x01);
  coder.PutU16(0x0302);
  coder.PutU32(0x07060504);
  // The arguments are the low word and then the high one, so 1 and 2 come out as 01 00 00 00 02 00
  // 00 00.
  coder.PutU64(1, 2);
  coder.PutI16(-2);
  coder.PutF32(1.0f);
  coder.PutBytes("xy", 2);
  // The body is 1 + 2 + 4 + 8 + 2 + 4 + 2 = 23 bytes. The header holds that length without its own
  // four bytes, while the return value includes them.
  ASSERT_EQ(coder.SetHeader(0x1234), 4 + 23);
  const uint8_t expected[] = {23,   0,    0x34, 0x12, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x00, 0x00,
                              0x00, 0x02, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 'x',  'y'};
  ASSERT_EQ(sizeof expected, 27u);
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);
}

class CCoderLogTest : public TempDirTest {};

TEST_F(CCoderLogTest, HeaderOverflowWritesHeaderAndLogs) {
  uint8_t buffer[SMALL_PACKET_BUFFER_SIZE + 8];
  CCoder coder;
  coder.Attach(buffer, SMALL_CODER_CAPACITY);
  // Puts stop four bytes earlier, so the body is laid down by hand.
  std::memset(buffer + 4, 0x33, 3001);
  // Moving the cursor directly passes the check in the put methods, which leaves SetHeader as the
  // one to notice. It returns 0 and logs 3001 + 4 = 3005, yet both header words are still stored.
  coder.m_pCursor = buffer + 4 + 3001;
  EXPECT_EQ(coder.SetHeader(77), 0);
  EXPECT_EQ(coder.m_bOverflow, 1);
  EXPECT_EQ(LoadU16(buffer), 3001);
  EXPECT_EQ(LoadU16(buffer + 2), 77);
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "CCoder::SetHeader BUFFER OVERFLOW[3005]");
}

// The body is six bytes long. A patch of 2 at offset 4 ends at 6 and is allowed, at offset 5 it
// would end at 7 and is not; a negative offset is refused too. Taking back all six leaves an empty
// body, whose packet length is 4.
TEST(CCoderTest, WriteAtAndUnputStayInsideTheBody) {
  struct Case {
    const char* op;
    int n;
    int offset;
    int result;
  } cases[] = {{"WriteAt", 6, 0, 1},  {"WriteAt", 7, 0, 0}, {"WriteAt", 2, 4, 1}, {"WriteAt", 2, 5, 0},
               {"WriteAt", 1, -1, 0}, {"Unput", 6, 0, 1},   {"Unput", 7, 0, 0}};
  for (const Case& c : cases) {
    uint8_t buffer[PACKET_BUFFER_SIZE];
    CCoder coder;
    coder.AttachWriter(buffer);
    coder.PutBytes("abcdef", 6);
    const char patch[8] = "ZZZZZZZ";
    int result = std::strcmp(c.op, "Unput") == 0 ? coder.Unput(c.n) : coder.WriteAt(patch, c.n, c.offset);
    SCOPED_TRACE(testing::Message() << c.op << " " << c.n << " at " << c.offset);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(coder.m_bOverflow, c.result ? 0 : 1);
    if (std::strcmp(c.op, "Unput") == 0 && c.result) {
      EXPECT_EQ(coder.SetHeader(1), 4);
    }
  }
  uint8_t buffer[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(buffer);
  coder.PutU8(0);  // a count known only later
  coder.PutBytes("abc", 3);
  uint8_t count = 3;
  // The patch overwrites the placeholder and leaves the cursor alone, so the body length is still
  // 4 and further puts would go on at the end.
  ASSERT_EQ(coder.WriteAt(&count, 1, 0), 1);
  EXPECT_EQ(buffer[4], 3);
  EXPECT_EQ(coder.GetBodyLength(), 4);
}

TEST(CCoderTest, ReaderReadsWhatTheWriterPut) {
  uint8_t buffer[PACKET_BUFFER_SIZE];
  CCoder writer;
  writer.AttachWriter(buffer);
  writer.PutU8(250);
  writer.PutI16(-300);
  writer.PutU32(0xDEADBEEF);
  writer.PutU64(0x89ABCDEF, 0x01234567);
  writer.PutF32(-2.5f);
  // Five bytes take the terminating zero along, which the string comparison after reading needs.
  // The whole body is 1 + 2 + 4 + 8 + 4 + 5 = 24 bytes.
  writer.PutBytes("name", 5);
  ASSERT_GT(writer.SetHeader(9), 0);

  CCoder reader;
  reader.AttachReader(buffer);
  uint16_t length, id;
  reader.GetHeader(&length, &id);
  EXPECT_EQ(length, 24);
  EXPECT_EQ(id, 9);
  uint8_t u8;
  int16_t i16;
  uint32_t u32;
  uint64_t u64;
  float f;
  char name[5];
  reader.GetU8(&u8);
  reader.GetI16(&i16);
  reader.GetU32(&u32);
  reader.GetU64(&u64);
  reader.GetF32(&f);
  reader.GetBytes(name, 5);
  EXPECT_EQ(u8, 250);
  EXPECT_EQ(i16, -300);
  EXPECT_EQ(u32, 0xDEADBEEFu);
  EXPECT_EQ(u64, 0x0123456789ABCDEFull);
  EXPECT_EQ(f, -2.5f);
  EXPECT_STREQ(name, "name");
  EXPECT_EQ(reader.m_bOverflow, 0);
  EXPECT_EQ(reader.GetBodyLength(), 24);
}

TEST(CCoderTest, ShortPacketReadsZerosAndNeverPastItsEnd) {
  // A packet whose body holds 3 bytes, followed by bytes of another packet.
  uint8_t bytes[] = {3, 0, 50, 0, 0x01, 0x02, 0x03, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
  CCoder reader;
  reader.AttachReader(bytes);
  uint16_t u16;
  // The values set beforehand show that a failed read stores a zero and does not leave the
  // variable as it was.
  uint32_t u32 = 0x12345678;
  uint8_t u8 = 0x77;
  reader.GetU16(&u16);
  EXPECT_EQ(u16, 0x0201);
  EXPECT_EQ(reader.m_bOverflow, 0);
  // Four bytes are wanted and one is left. The read uses up that byte as well, so the next GetU8
  // yields 0 and not the 0x03 still in the body.
  reader.GetU32(&u32);  // only one byte left
  EXPECT_EQ(u32, 0u);
  EXPECT_EQ(reader.m_bOverflow, 1);
  EXPECT_EQ(reader.GetBodyLength(), 3);  // the cursor stops at the end
  reader.GetU8(&u8);
  EXPECT_EQ(u8, 0);
  EXPECT_EQ(reader.GetBodyLength(), 3);
}
