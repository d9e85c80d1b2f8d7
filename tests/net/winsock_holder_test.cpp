/*
 * Checks that a holder gives back just the network start it made itself: stopping without a start,
 * or stopping twice, succeeds and leaves the process-wide start count as other holders need it.
 */
#include "net/winsock_holder.h"

#include <gtest/gtest.h>

#include "platform/net/socket.h"

TEST(WinsockHolderTest, StopWithoutStartDoesNothing) {
  WinsockHolder holder;
  int before = PlatNetStartupCount();
  EXPECT_EQ(holder.Stop(), 1);
  EXPECT_EQ(PlatNetStartupCount(), before);
}

TEST(WinsockHolderTest, TwoStopsAfterOneStartCleanUpOnce) {
  WinsockHolder other;
  ASSERT_EQ(other.Start(), 1);  // someone else's start must survive ours
  WinsockHolder holder;
  ASSERT_EQ(holder.Start(), 1);
  EXPECT_EQ(holder.m_bStarted, 1);
  EXPECT_EQ(PlatNetStartupCount(), 2);
  EXPECT_EQ(holder.Stop(), 1);
  EXPECT_EQ(holder.Stop(), 1);
  EXPECT_EQ(PlatNetStartupCount(), 1);
  EXPECT_EQ(holder.m_bStarted, 0);
}
