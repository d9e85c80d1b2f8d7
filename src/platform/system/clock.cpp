/*
 * Answers milliseconds from the steady clock or, while the fake flag is up, from a counter that
 * Sleep and PlatAdvanceFakeClock move.
 */
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<int> g_fakeActive{0};
std::atomic<uint32_t> g_fakeNow{0};

uint32_t RealNow() {
  using namespace std::chrono;
  // Set on the first call, so real time counts from there and changes of the system date do not
  // touch it.
  static const steady_clock::time_point start = steady_clock::now();
  return uint32_t(uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count()) & 0xFFFFFFFFu);
}
}  // namespace

uint32_t timeGetTime() { return g_fakeActive.load() ? g_fakeNow.load() : RealNow(); }

void Sleep(uint32_t ms) {
  if (g_fakeActive.load()) {
    g_fakeNow.fetch_add(ms);
    return;
  }
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlatSetFakeClock(uint32_t nowMs) {
  // The value goes in before the flag, so a reader that sees the flag finds the new time.
  g_fakeNow.store(nowMs);
  g_fakeActive.store(1);
}
void PlatAdvanceFakeClock(uint32_t ms) { g_fakeNow.fetch_add(ms); }
void PlatClearFakeClock() { g_fakeActive.store(0); }
int PlatIsFakeClock() { return g_fakeActive.load(); }
