// The item-processing windows' update benchmark: each iteration empties the
// quad-recording device and times one window's update (its draw, tooltip
// pass and 40 polls) against a stand-in panel's in the same scene; the
// counter "update_to_stand_in" is the window's time as a ratio of the
// stand-in's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/device/graphics_device.h"
#include "support/quad_recording_device.h"
#include "ui/panel.h"
#include "ui/tooltip_box.h"

inline void UpdateAgainstStandIn(benchmark::State& state, BCPanel& window, BCPanel& standIn, const char* label) {
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration windowTime{}, standInTime{};
  for (auto _ : state) {
    device->ClearRecord();
    device->m_vertices.clear();
    GfxBeginScene(0);
    const Clock::time_point t0 = Clock::now();
    g_tooltipBox.Clear();
    window.Draw();
    window.DrawTooltip();
    for (int i = 0; i < 40; ++i) window.Poll();
    const Clock::time_point t1 = Clock::now();
    standIn.Draw();
    standIn.DrawTooltip();
    for (int i = 0; i < 40; ++i) standIn.Poll();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    windowTime += t1 - t0;
    standInTime += t2 - t1;
  }
  state.counters["update_to_stand_in"] =
      standInTime.count() > 0 ? double(windowTime.count()) / double(standInTime.count()) : 0.0;
  state.SetLabel(label);
}
