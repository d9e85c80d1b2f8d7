// Times a frame body on the null device, one body per benchmark iteration,
// between the scene's begin and end: the benchmarks of kept results use it
// for both the kept pass and its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"

// Microseconds a run of body took per iteration, or 0 with no iteration.
template <typename Body>
double TimeFrameBody(benchmark::State& state, Body body) {
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    const auto t0 = std::chrono::steady_clock::now();
    body();
    spent += std::chrono::steady_clock::now() - t0;
    GfxEndScene();
  }
  if (state.iterations() == 0) return 0.0;
  return std::chrono::duration<double, std::micro>(spent).count() / double(state.iterations());
}
