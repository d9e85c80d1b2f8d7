#include "net/duel_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

TEST(DuelNamesTest, TheMessageBytesGiveTwoNamesAndIconsCutAtSixteen) {
  uint8_t bytes[36];
  std::memset(bytes, 'x', sizeof bytes);  // no zero anywhere: names must still end
  bytes[34] = 3;
  bytes[35] = 7;
  g_bDuelChanged = 0;
  SetDuelNames(bytes);
  const BSDuelNames d = CopyDuelNames();
  EXPECT_EQ(std::strlen(d.szNames[0]), 16u);
  EXPECT_EQ(std::strlen(d.szNames[1]), 16u);
  EXPECT_EQ(d.abyIcons[0], 3);
  EXPECT_EQ(d.abyIcons[1], 7);
  EXPECT_EQ(g_bDuelChanged.load(), 1);
  g_bDuelChanged = 0;
  ClearDuelNames();
  EXPECT_STREQ(CopyDuelNames().szNames[0], "");
  EXPECT_EQ(CopyDuelNames().abyIcons[1], 0);
  EXPECT_EQ(g_bDuelChanged.load(), 1);
}

TEST(DuelNamesTest, CopiesNeverMixTwoWrites) {
  // The network thread writes while the main thread copies: each copy is
  // one of the two records whole.
  uint8_t a[36] = {}, b[36] = {};
  std::memset(a, 'a', 16);
  std::memset(a + 17, 'a', 16);
  std::memset(b, 'b', 16);
  std::memset(b + 17, 'b', 16);
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) SetDuelNames(i % 2 ? a : b);
  });
  int mixed = 0;
  for (int i = 0; i < 20000; ++i) {
    const BSDuelNames d = CopyDuelNames();
    if (d.szNames[0][0] != d.szNames[1][0]) ++mixed;
  }
  writer.join();
  EXPECT_EQ(mixed, 0);
  ClearDuelNames();
}
