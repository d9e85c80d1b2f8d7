#include "objects/elapsed_clock.h"

#include <mutex>

#include "platform/system/clock.h"

namespace {
struct ClockCounters {
  uint64_t total = 0;
  uint32_t last = timeGetTime();

  uint64_t Step() {
    const uint32_t now = timeGetTime();
    total += uint32_t(now - last);  // wrap-safe in 32 bits
    last = now;
    return total;
  }
};
}  // namespace

uint64_t ElapsedClock() {
  static ClockCounters s_clock;
  return s_clock.Step();
}

uint64_t ElapsedClockLocked() {
  // Function-local statics are made once, even when two threads race to
  // the first call.
  static std::mutex s_lock;
  static ClockCounters s_clock;
  std::lock_guard<std::mutex> guard(s_lock);
  return s_clock.Step();
}
