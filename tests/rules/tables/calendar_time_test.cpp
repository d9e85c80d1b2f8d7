/*
 * Checks a comparison of dates given as three numbers, a wrapper over the library clock, and a
 * counter of elapsed seconds. The counter works from a global start time, which the test moves to
 * imitate time passing.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "rules/tables/calendar_time.h"

namespace {
TEST(CalendarTime, CompareDateTriplesIsLexicographic) {
  // The first part that differs decides: -1 is below 0, so the last case gives -1 although its
  // other parts are larger.
  struct Case {
    int a[3], b[3], want;
  } cases[] = {
      {{2024, 5, 1}, {2024, 4, 30}, 1},   {{2024, 4, 30}, {2024, 5, 1}, -1}, {{2024, 5, 1}, {2024, 5, 1}, 0},
      {{2023, 12, 31}, {2024, 1, 1}, -1}, {{2025, 1, 1}, {2024, 12, 31}, 1}, {{2024, 5, 2}, {2024, 5, 1}, 1},
      {{2024, 5, 1}, {2024, 5, 2}, -1},   {{-1, 0, 0}, {0, -5, -5}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareDateTriples(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.want)
        << c.a[0] << "-" << c.a[1] << "-" << c.a[2] << " vs " << c.b[0] << "-" << c.b[1] << "-" << c.b[2];
}

TEST(CalendarTime, CalendarTimeIsTheLibrarysAndFillsTheOutValue) {
  const time_t before = std::time(nullptr);
  time_t out = 0;
  const time_t now = GetCalendarTime(&out);
  EXPECT_EQ(out, now);
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
  EXPECT_GE(GetCalendarTime(nullptr), now);
}

TEST(CalendarTime, ElapsedSecondsCountFromTheStartAndNeverGoBelowZero) {
  g_llElapsedSeconds = 55;
  StartElapsedSeconds();
  EXPECT_EQ(g_llElapsedSeconds, 0);
  EXPECT_LE(g_llElapsedStart, int64_t(std::time(nullptr)));
  // One second of slack, as the clock may tick between the two reads.
  EXPECT_GE(g_llElapsedStart, int64_t(std::time(nullptr)) - 1);
  // A start an hour ago.
  g_llElapsedStart -= 3600;
  UpdateElapsedSeconds();
  EXPECT_GE(g_llElapsedSeconds, 3600);
  EXPECT_LE(g_llElapsedSeconds, 3602);
  // A clock set back below the start.
  g_llElapsedStart = int64_t(std::time(nullptr)) + 1000;
  // The start is 1000 seconds ahead, so the difference is negative and is held at 0.
  UpdateElapsedSeconds();
  EXPECT_EQ(g_llElapsedSeconds, 0);
}
}  // namespace
