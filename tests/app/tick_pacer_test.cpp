/*
 * Checks when TickPacer lets a client tick run, using a fake clock that timeGetTime reads. The
 * pacer keeps its state in globals, so tests set the client tick and last tick time, call it, then
 * read the result code and the globals. Three client ticks make one server tick, hence the 3 * n
 * values.
 */
#include "app/tick_pacer.h"

#include <gtest/gtest.h>

#include "core/state/app_globals.h"
#include "platform/system/clock.h"

class TickPacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatSetFakeClock(100000);
    g_iClientTick = 0;
    g_iServerTick = 0;
    g_dwLastTickTime = 0;
    g_bTickUnbounded = 0;
  }
  void TearDown() override { PlatClearFakeClock(); }
};

TEST_F(TickPacerTest, AheadLimitOfFortySevenTicks) {
  g_dwLastTickTime = timeGetTime() - 1000;  // time is no obstacle
  g_iClientTick = 3 * 100 + 47;
  EXPECT_EQ(TickPacer(100), TICK_NONE);
  EXPECT_EQ(g_iClientTick, 347u);
  g_bTickUnbounded = 1;
  EXPECT_EQ(TickPacer(100), TICK_RAN);
  g_bTickUnbounded = 0;
  g_iClientTick = 3 * 100 + 46;
  EXPECT_EQ(TickPacer(100), TICK_RAN);
}

TEST_F(TickPacerTest, CatchUpTicksUntilWithinFourServerTicks) {
  g_iClientTick = 3 * 90;  // target ten server ticks ahead
  // No time has passed since the last tick, so these ticks show that catching up does not wait for
  // the period.
  g_dwLastTickTime = timeGetTime();
  int catchUps = 0;
  while (TickPacer(100) == TICK_CATCH_UP) ++catchUps;
  // c = tick / 3 must reach 96 (100 > c + 4 no longer holds).
  EXPECT_EQ(g_iClientTick / 3, 96u);
  EXPECT_EQ(catchUps, 3 * 96 - 3 * 90);
}

TEST_F(TickPacerTest, TargetZeroMeansServerTick) {
  // 50 > 40 + 4 asks for a catch-up; a literal target of 0 never would.
  g_iServerTick = 50;
  g_iClientTick = 3 * 40;
  EXPECT_EQ(TickPacer(0), TICK_CATCH_UP);
}

TEST_F(TickPacerTest, PeriodFollowsTheLead) {
  struct Case {
    uint32_t clientServerTicks;  // c
    uint32_t target;
    uint32_t period;
  } cases[] = {
      {100, 100, 29}, {101, 100, 29}, {102, 100, 33}, {104, 100, 33}, {105, 100, 37}, {98, 100, 29},
  };
  // The lead c - target picks the period: 1 gives 29 ms, 2 and 4 give 33, 5 gives 37. A lag of 2
  // is still too small for a catch-up.
  for (const Case& c : cases) {
    g_iClientTick = 3 * c.clientServerTicks;
    g_dwLastTickTime = timeGetTime() - (c.period - 1);
    EXPECT_EQ(TickPacer(c.target), TICK_NONE) << c.clientServerTicks;
    g_dwLastTickTime = timeGetTime() - c.period;
    EXPECT_EQ(TickPacer(c.target), TICK_RAN) << c.clientServerTicks;
    EXPECT_EQ(g_dwLastTickTime, timeGetTime()) << "one period elapsed charges exactly one period";
  }
}

TEST_F(TickPacerTest, ThreePeriodsElapsedTickNowAndAgainAtOnce) {
  g_iClientTick = 300;  // c == target: period 29
  // The extra 5 ms expose the alignment: the stored time becomes 28971, not 29005 - 29 = 28976,
  // and the 34 ms left pay for a second tick.
  PlatSetFakeClock(29 * 1000 + 5);
  g_dwLastTickTime = timeGetTime() - 3 * 29;
  EXPECT_EQ(TickPacer(100), TICK_RAN);
  // Aligned to a multiple of the period, minus one period.
  EXPECT_EQ(g_dwLastTickTime, 29u * 1000 - 29);
  EXPECT_EQ(TickPacer(100), TICK_RAN);
  EXPECT_EQ(TickPacer(100), TICK_NONE);
}

TEST_F(TickPacerTest, ClockWrapStillMeasuresElapsed) {
  g_iClientTick = 300;
  PlatSetFakeClock(10);
  // Unsigned subtraction gives 10 - 0xFFFFFFF0 = 26, short of the 29 ms period until the clock
  // advances by 3.
  g_dwLastTickTime = 0xFFFFFFF0u;  // 26 ms before the wrap point + 10
  EXPECT_EQ(TickPacer(100), TICK_NONE);
  PlatAdvanceFakeClock(3);
  EXPECT_EQ(TickPacer(100), TICK_RAN);
}
