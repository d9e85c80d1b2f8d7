// The window benchmarks' timed loop: each iteration empties the null
// device's record and draws one scene in which two passes are timed apart;
// the counter named is the first pass's time as a ratio of the second's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"

template <typename First, typename Second>
void TimeTwoPasses(benchmark::State& state, const char* counter, First first, Second second) {
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration a{}, b{};
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    const Clock::time_point t0 = Clock::now();
    first();
    const Clock::time_point t1 = Clock::now();
    second();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    a += t1 - t0;
    b += t2 - t1;
  }
  state.counters[counter] = b.count() > 0 ? double(a.count()) / double(b.count()) : 0.0;
}
