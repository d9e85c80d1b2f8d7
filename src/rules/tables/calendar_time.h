// Small date and time rules of the rule set shared with the server: a
// lexicographic comparison of (year, month, day)-like triples and an
// elapsed-seconds clock over the C library's calendar time.
#pragma once

#include <cstdint>
#include <ctime>

// The calendar time StartElapsedSeconds took, and the seconds since then
// as of the last UpdateElapsedSeconds.
extern int64_t g_llElapsedStart;
extern int64_t g_llElapsedSeconds;

// -1, 0 or 1 as (a1, a2, a3) comes before, equals or follows (b1, b2, b3).
int CompareDateTriples(int a1, int a2, int a3, int b1, int b2, int b3);
// Takes the current calendar time as the start; the elapsed value is 0.
void StartElapsedSeconds();
// Elapsed value = now - start, never below 0 (the clock may be set back).
void UpdateElapsedSeconds();
// The current calendar time in seconds, also written to out when given.
time_t GetCalendarTime(time_t* out);
