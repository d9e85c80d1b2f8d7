/*
 * Fills the caller's record from the system's local time, or from a stored record while the fake
 * flag is up.
 */
#include "platform/system/local_time.h"

#include <atomic>

#include <sys/time.h>
#include <time.h>

namespace {
std::atomic<bool> g_bFakeLocalTime{false};
PlatSystemTime g_fakeLocalTime;
}  // namespace

void PlatSetFakeLocalTime(const PlatSystemTime* time) {
  // The flag is down while the record changes, so a call that starts meanwhile takes the system's
  // time.
  g_bFakeLocalTime.store(false);
  if (time == nullptr) return;
  g_fakeLocalTime = *time;
  g_bFakeLocalTime.store(true);
}

void PlatGetLocalTime(PlatSystemTime* out) {
  if (!out) return;
  if (g_bFakeLocalTime.load()) {
    *out = g_fakeLocalTime;
    return;
  }
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1.
  out->wYear = uint16_t(local.tm_year + 1900);
  out->wMonth = uint16_t(local.tm_mon + 1);
  out->wDayOfWeek = uint16_t(local.tm_wday);
  out->wDay = uint16_t(local.tm_mday);
  out->wHour = uint16_t(local.tm_hour);
  out->wMinute = uint16_t(local.tm_min);
  out->wSecond = uint16_t(local.tm_sec);
  out->wMilliseconds = uint16_t(now.tv_usec / 1000);
}
