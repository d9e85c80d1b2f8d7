// A chat window that has filled up: 10,000 new lines into a message window
// that already holds its 256, the lines kept as a ring (nothing moves when
// the oldest is dropped) against moving the 255 kept lines one place for
// every new line. The ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ui/ui_msg_window.h"

namespace {

constexpr int kLines = 10000;

std::map<std::string, double> g_msPerRun;

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 64; ++i) texts.push_back("[party] someone: message number " + std::to_string(i) + " of the run");
  return texts;
}

// The same lines dropped by moving every kept line towards the start.
struct ShiftingWindow {
  UIMsgLine lines[MSG_WINDOW_LINE_COUNT];
  int count = 0;
  void Add(const char* text, uint32_t color) {
    if (count == MSG_WINDOW_LINE_COUNT) {
      for (int i = 0; i < MSG_WINDOW_LINE_COUNT - 1; ++i) lines[i] = lines[i + 1];
      --count;
    }
    UIMsgLine& line = lines[count++];
    std::strncpy(line.szText, text, MSG_LINE_TEXT_SIZE - 1);
    std::memset(line.abyLinkMap, 0, sizeof line.abyLinkMap);
    line.szSender[0] = 0;
    line.dwColor = color;
    std::memset(&line.links, 0, sizeof line.links);
  }
};

template <typename AddFn>
void Run(benchmark::State& state, const char* name, AddFn add) {
  const std::vector<std::string> texts = Texts();
  for (int i = 0; i < MSG_WINDOW_LINE_COUNT; ++i) add(texts[size_t(i) % texts.size()].c_str());  // full
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (int i = 0; i < kLines; ++i) add(texts[size_t(i) % texts.size()].c_str());
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_msPerRun[name] = ms / double(state.iterations());
  state.counters["lines_per_second"] =
      benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}

void BM_RingOfLines(benchmark::State& state) {
  auto* window = new BCUIMsgWindow;
  window->SetLayoutChat(10);
  Run(state, "ring", [&](const char* text) { window->AddLine(text, 0xFFFFFFFFu, 0, nullptr, 0, nullptr, nullptr); });
  benchmark::DoNotOptimize(window->Line(255).szText[0]);
  delete window;
}
void BM_ShiftedLines(benchmark::State& state) {
  auto* window = new ShiftingWindow;
  Run(state, "shifting", [&](const char* text) { window->Add(text, 0xFFFFFFFFu); });
  benchmark::DoNotOptimize(window->lines[255].szText[0]);
  delete window;
}
BENCHMARK(BM_ShiftedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RingOfLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto ring = g_msPerRun.find("ring"), shifting = g_msPerRun.find("shifting");
  if (ring != g_msPerRun.end() && shifting != g_msPerRun.end() && ring->second > 0)
    std::printf("%d lines into a full window: %.3f ms moving the lines, %.3f ms as a ring: %.1f times faster\n", kLines,
                shifting->second, ring->second, shifting->second / ring->second);
  return 0;
}
