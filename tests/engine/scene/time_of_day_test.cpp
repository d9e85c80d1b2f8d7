// The world clock's phases: sun elevation, flare permission and star alpha
// at the phase edges, the single-precision ramps, and the chat override.
#include "engine/scene/time_of_day.h"

#include <gtest/gtest.h>

namespace {

struct Phase {
  int day, night;
};

// Both flags begin at -1, so a flag the update did not write shows up as neither 0 nor 1.
Phase Clock(uint32_t clock) {
  Phase p{-1, -1};
  UpdateTimeOfDay(clock, &p.day, &p.night);
  return p;
}

// The update works on globals that outlive a test and leaves some of them alone at certain clocks,
// so each test starts from the same daytime angle, visible sun and full stars.
class TimeOfDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fSunAngle = SKY_QUARTER_PI;
    g_bSunVisible = 1;
    g_iStarAlpha = 255;
  }
};

TEST_F(TimeOfDayTest, PhaseEdgesSetDayNightAndFlare) {
  // Each pair of clocks straddles an edge: night runs from 3000 to 4799, and the flare is off from
  // 1945 to 5855, well into the day on both sides.
  struct Case {
    uint32_t clock;
    int day, night, sunVisible;
  } cases[] = {
      {0, 1, 0, 1},    {1799, 1, 0, 1}, {1800, 1, 0, 1}, {1944, 1, 0, 1}, {1945, 1, 0, 0}, {2999, 1, 0, 0},
      {3000, 0, 1, 0}, {4799, 0, 1, 0}, {4800, 1, 0, 0}, {5855, 1, 0, 0}, {5856, 1, 0, 1}, {5999, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    // Starting from the opposite value proves that the update wrote the flag.
    g_bSunVisible = 1 - c.sunVisible;
    Phase p = Clock(c.clock);
    EXPECT_EQ(p.day, c.day);
    EXPECT_EQ(p.night, c.night);
    EXPECT_EQ(g_bSunVisible, c.sunVisible);
  }
}

TEST_F(TimeOfDayTest, SunAngleFollowsTheRamps) {
  // The angle falls from 1800 to 3000 and climbs again from 4800. Clocks 2400 and 5400 are 600 of
  // 1200 steps along, so both give half of 0.7854 - 0.04, about 0.3727.
  struct Case {
    uint32_t clock;
    float angle;
  } cases[] = {
      {1799, 0.78539819f},
      {1800, 0.78539819f},
      {2400, float(0.5 * double(0.78539819f) - 0.5 * double(0.039999999f))},
      {3000, -0.039999999f},
      {4000, -0.039999999f},
      {4800, -0.039999999f},
      {5400, float(0.5 * double(0.78539819f) - 0.5 * double(0.039999999f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    g_fSunAngle = 100.0f;
    Clock(c.clock);
    EXPECT_FLOAT_EQ(g_fSunAngle, c.angle);
  }
  // Single precision throughout: the dusk value just above the flare limit
  // stays above it.
  Clock(1944);
  // Clock 1944 is 144 / 1200 = 0.12 down the ramp: 0.7854 - 0.12 * 0.8254 is about 0.68635. One
  // tick later it is about 0.6857, and the flare goes off.
  EXPECT_GE(g_fSunAngle, 0.686f);
  EXPECT_LT(g_fSunAngle, 0.6864f);
}

TEST_F(TimeOfDayTest, StarAlphaRampsInAndOutOverTheNight) {
  // The fade-in reaches 253 at 3254 and then jumps to 255 at 3255, skipping 254. The fade-out is
  // 4800 minus the clock, from 255 at 4545 to 1 at 4799.
  struct Case {
    uint32_t clock;
    int alpha;
  } cases[] = {{3000, 0}, {3001, 0}, {3002, 1}, {3254, 253}, {3255, 255}, {4544, 255}, {4545, 255}, {4799, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    g_iStarAlpha = -7;
    Clock(c.clock);
    EXPECT_EQ(g_iStarAlpha, c.alpha);
  }
  // The rounded share makes the fade-in lag by one step all along, while
  // the fade-out lands exactly.
  for (uint32_t c = 3001; c < 3255; ++c) {
    Clock(c);
    ASSERT_EQ(g_iStarAlpha, int(c) - 3001) << c;
  }
  for (uint32_t c = 4545; c < 4800; ++c) {
    Clock(c);
    ASSERT_EQ(g_iStarAlpha, 4800 - int(c)) << c;
  }
}

TEST_F(TimeOfDayTest, DaytimeAndPastTheDayKeepWhatTheyDoNotSet) {
  // The last night tick leaves alpha at 1, and the day clocks after it do not reset it to 0.
  Clock(4799);
  ASSERT_EQ(g_iStarAlpha, 1);
  Clock(4800);
  EXPECT_EQ(g_iStarAlpha, 1);
  Clock(1000);
  EXPECT_EQ(g_iStarAlpha, 1);

  // Past the day nothing is rewritten and neither day nor night holds.
  Clock(2999);
  float angle = g_fSunAngle;
  int visible = g_bSunVisible;
  // The largest value also checks that the clock is compared unsigned; as a signed number it would
  // be -1 and fall before the first edge.
  for (uint32_t clock : {6000u, 6001u, 32767u, 0xFFFFFFFFu}) {
    Phase p = Clock(clock);
    EXPECT_EQ(p.day, 0);
    EXPECT_EQ(p.night, 0);
    EXPECT_EQ(g_fSunAngle, angle);
    EXPECT_EQ(g_bSunVisible, visible);
    EXPECT_EQ(g_iStarAlpha, 1);
  }
}

TEST_F(TimeOfDayTest, OverrideForcesThePhaseButNotTheFlareOrStars) {
  // The order of the cases matters: clock 7000 writes no flare flag, so its expected 1 is what
  // clock 1000 left in the case before. NIGHT and MIDNIGHT both force night, but only MIDNIGHT
  // lowers the sun.
  struct Case {
    uint32_t clock;
    int override;
    int day, night;
    float angle;
    int sunVisible;
  } cases[] = {
      {3500, TIME_OF_DAY_NOON, 1, 0, SKY_QUARTER_PI, 0},
      {1000, TIME_OF_DAY_NIGHT, 0, 1, SKY_QUARTER_PI, 1},
      {3500, TIME_OF_DAY_MIDNIGHT, 0, 1, SKY_NIGHT_SUN_ANGLE, 0},
      {1000, TIME_OF_DAY_AFTERNOON, 1, 0, SKY_QUARTER_PI, 1},
      {7000, TIME_OF_DAY_NOON, 1, 0, SKY_QUARTER_PI, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override);
    g_iStarAlpha = 42;
    Phase p = Clock(c.clock);
    ApplyTimeOfDayOverride(c.override, &p.day, &p.night);
    EXPECT_EQ(p.day, c.day);
    EXPECT_EQ(p.night, c.night);
    EXPECT_EQ(g_fSunAngle, c.angle);
    EXPECT_EQ(g_bSunVisible, c.sunVisible);
    // The stars follow the clock, not the override: 3500 lies in the full-star stretch and writes
    // 255, while the other clocks leave the 42.
    EXPECT_EQ(g_iStarAlpha, c.clock == 3500 ? 255 : 42);
  }
}

}  // namespace
