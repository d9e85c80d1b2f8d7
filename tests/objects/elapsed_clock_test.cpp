// The two 64-bit millisecond clocks across the 32-bit timer's wrap, and the
// reset of an asset-cache entry.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "objects/cache_entry_reset.h"
#include "objects/elapsed_clock.h"
#include "platform/system/clock.h"

namespace {

class ElapsedClockTest : public ::testing::Test {
 protected:
  void TearDown() override { PlatClearFakeClock(); }
};

TEST_F(ElapsedClockTest, TheTotalGrowsAcrossTheTimersWrap) {
  PlatSetFakeClock(0xFFFFFF00u);
  const uint64_t start = ElapsedClock();
  PlatAdvanceFakeClock(0x80);
  EXPECT_EQ(ElapsedClock() - start, 0x80u);
  PlatAdvanceFakeClock(0x300);  // the timer wraps to 0x280
  ASSERT_EQ(timeGetTime(), 0x280u);
  EXPECT_EQ(ElapsedClock() - start, 0x380u);
  EXPECT_EQ(ElapsedClock() - start, 0x380u);  // no time, no growth
  // Past 32 bits of milliseconds in all.
  for (int i = 0; i < 3; ++i) {
    PlatAdvanceFakeClock(0x7FFFFFFFu);
    ElapsedClock();
  }
  EXPECT_EQ(ElapsedClock() - start, 0x380u + 3ull * 0x7FFFFFFFull);
}

TEST_F(ElapsedClockTest, TheLockedClockKeepsItsOwnCountersForAnyThread) {
  PlatSetFakeClock(0xFFFFFFF0u);
  const uint64_t main0 = ElapsedClock();
  const uint64_t locked0 = ElapsedClockLocked();
  PlatAdvanceFakeClock(0x20);
  EXPECT_EQ(ElapsedClockLocked() - locked0, 0x20u);
  // The main clock has not been asked since: it has its own last time.
  EXPECT_EQ(ElapsedClock() - main0, 0x20u);
  // Four threads asking at once see one total that never goes back.
  std::vector<std::thread> threads;
  std::vector<uint64_t> last(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &last] {
      uint64_t previous = 0;
      for (int i = 0; i < 1000; ++i) {
        const uint64_t now = ElapsedClockLocked();
        if (now < previous) {
          last[size_t(t)] = 0;
          return;
        }
        previous = now;
      }
      last[size_t(t)] = previous;
    });
  for (std::thread& t : threads) t.join();
  for (uint64_t v : last) EXPECT_EQ(v - locked0, 0x20u);
}

TEST(CacheEntryResetTest, ClearsTheObjectTheStampAndTheLinksOnly) {
  int object = 0;
  CacheEntry<int> other;
  CacheEntry<int> entry;
  entry.m_pObject = &object;
  std::strcpy(entry.m_szName, "tree.b3d");
  entry.m_iLastUse = 1234;
  entry.m_iBucket = 77;
  entry.m_iGroup = 3;
  entry.m_bFinished = 0;
  entry.m_pBucketNext = entry.m_pBucketPrev = entry.m_pAllNext = entry.m_pAllPrev = &other;
  ClearCacheEntry(&entry);
  EXPECT_EQ(entry.m_pObject, nullptr);
  EXPECT_EQ(entry.m_iLastUse, 0);
  EXPECT_EQ(entry.m_pBucketNext, nullptr);
  EXPECT_EQ(entry.m_pBucketPrev, nullptr);
  EXPECT_EQ(entry.m_pAllNext, nullptr);
  EXPECT_EQ(entry.m_pAllPrev, nullptr);
  EXPECT_STREQ(entry.m_szName, "tree.b3d");
  EXPECT_EQ(entry.m_iBucket, 77);
  EXPECT_EQ(entry.m_iGroup, 3);
  EXPECT_EQ(entry.m_bFinished, 0);
  ClearCacheEntry<int>(nullptr);  // no entry: nothing happens
}

}  // namespace
