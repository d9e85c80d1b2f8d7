// The local wall-clock time, broken into its fields.
#pragma once

#include <cstdint>

struct PlatSystemTime {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;      // 1 .. 12
  uint16_t wDayOfWeek = 0;  // 0 Sunday .. 6
  uint16_t wDay = 0;        // 1 .. 31
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

void PlatGetLocalTime(PlatSystemTime* out);
// A fixed local time in place of the system's, for tests (null: the
// system's again).
void PlatSetFakeLocalTime(const PlatSystemTime* time);
