#include "platform/system/little_endian.h"

#include <gtest/gtest.h>

namespace {
// Values are read low byte first from any address, and a store writes the
// bytes a load reads back.
TEST(LittleEndianTest, LoadsAndStoresAtAnyAddress) {
  const uint8_t bytes[7] = {0xAA, 0x01, 0x02, 0x03, 0x84, 0xFF, 0x00};
  EXPECT_EQ(LoadU16(bytes + 1), 0x0201u);
  EXPECT_EQ(LoadU16(bytes + 4), 0xFF84u);
  EXPECT_EQ(LoadU32(bytes + 1), 0x84030201u);
  EXPECT_EQ(LoadU32(bytes + 3), 0x00FF8403u);

  uint8_t out[7] = {};
  StoreU32(out + 1, 0x84030201u);
  StoreU16(out + 5, 0x00FFu);
  const uint8_t want[7] = {0x00, 0x01, 0x02, 0x03, 0x84, 0xFF, 0x00};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], want[i]) << i;
  EXPECT_EQ(LoadU32(out + 1), 0x84030201u);
  EXPECT_EQ(LoadU16(out + 5), 0x00FFu);
}
}  // namespace
