/*
 * Compares date triples and measures elapsed seconds from a stored start. StartElapsedSeconds has
 * to run first: with the start still 0, an update yields the whole calendar time.
 */
#include "rules/tables/calendar_time.h"

int64_t g_llElapsedStart = 0;
int64_t g_llElapsedSeconds = 0;

int CompareDateTriples(int a1, int a2, int a3, int b1, int b2, int b3) {
  // The first differing place decides, so (1, 12, 31) comes before (2, 1, 1).
  if (a1 != b1) return a1 < b1 ? -1 : 1;
  if (a2 != b2) return a2 < b2 ? -1 : 1;
  if (a3 != b3) return a3 < b3 ? -1 : 1;
  return 0;
}

void StartElapsedSeconds() {
  g_llElapsedStart = int64_t(GetCalendarTime(nullptr));
  g_llElapsedSeconds = 0;
}

void UpdateElapsedSeconds() {
  const int64_t elapsed = int64_t(GetCalendarTime(nullptr)) - g_llElapsedStart;
  g_llElapsedSeconds = elapsed > 0 ? elapsed : 0;
}

time_t GetCalendarTime(time_t* out) { return std::time(out); }
