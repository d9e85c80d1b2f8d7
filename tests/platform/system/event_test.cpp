/*
 * These tests cover events that threads wait on, in both auto-reset and manual-reset form. An
 * auto-reset event is cleared by the wait it satisfies, while a manual one stays set until it is
 * reset.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/clock.h"
#include "platform/system/event.h"

namespace {
TEST(PlatEventTest, AutoResetReleasesOneWaitThenTimesOut) {
  PlatSetFakeClock(1000);
  // The first argument chooses manual reset and the second the starting state, so this event
  // begins set.
  PlatEvent* e = PlatCreateEvent(0, 1);
  EXPECT_EQ(PlatWaitForEvent(e, 50), WAIT_OBJECT_0);
  EXPECT_EQ(PlatWaitForEvent(e, 50), WAIT_TIMEOUT);
  EXPECT_EQ(timeGetTime(), 1050u) << "a timed-out wait takes its time on the fake clock";
  PlatSetEvent(e);
  // A timeout of 0 polls without waiting.
  EXPECT_EQ(PlatWaitForEvent(e, 0), WAIT_OBJECT_0);
  EXPECT_EQ(PlatWaitForEvent(e, 0), WAIT_TIMEOUT);
  PlatCloseEvent(e);
}

TEST(PlatEventTest, ManualResetStaysSetUntilReset) {
  PlatSetFakeClock(0);
  PlatEvent* e = PlatCreateEvent(1, 0);
  EXPECT_EQ(PlatWaitForEvent(e, 10), WAIT_TIMEOUT);
  PlatSetEvent(e);
  EXPECT_EQ(PlatWaitForEvent(e, 10), WAIT_OBJECT_0);
  EXPECT_EQ(PlatWaitForEvent(e, 10), WAIT_OBJECT_0);
  PlatResetEvent(e);
  EXPECT_EQ(PlatWaitForEvent(e, 10), WAIT_TIMEOUT);
  PlatCloseEvent(e);
}

TEST(PlatEventTest, WaiterOnAnotherThreadIsReleased) {
  PlatEvent* e = PlatCreateEvent(0, 0);
  std::atomic<uint32_t> result{WAIT_FAILED};
  std::thread waiter([&] { result = PlatWaitForEvent(e, INFINITE); });
  // The set may come before or after the thread starts to wait; the event stays set until a wait
  // takes it, so both orders end the same way.
  PlatSetEvent(e);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  EXPECT_EQ(PlatWaitForEvent(e, 20), WAIT_TIMEOUT) << "auto-reset: consumed by the waiter";
  PlatCloseEvent(e);
}

TEST(PlatEventTest, NullEventFails) {
  EXPECT_EQ(PlatWaitForEvent(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(PlatSetEvent(nullptr), 0);
}
}  // namespace
