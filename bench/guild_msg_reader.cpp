// The guild board's reader drawn every frame with a full 512-byte body:
// the wrapped lines kept until the body changes, against wrapping the body
// again (measuring every character in the UI font) on every frame. The
// ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/text/ui_fonts.h"
#include "support/bench_setup.h"
#include "windows/social/guild_board_panels.h"

namespace {

std::map<std::string, double> g_msPerFrame;

// 512 bytes of words, a line break now and then.
BSGuildBoardMessage Message() {
  BSGuildBoardMessage msg{};
  std::string body;
  for (int i = 0; body.size() < GUILD_MSG_TEXT_MAX; ++i) body += (i % 9 == 8) ? "siege\r" : "guild board ";
  body.resize(GUILD_MSG_TEXT_MAX);
  std::memcpy(msg.szText, body.data(), body.size());
  std::strcpy(msg.szTitle, "Orders for the week");
  std::strcpy(msg.szWriter, "Ann");
  return msg;
}

void Run(benchmark::State& state, const char* name, bool rewrapEveryFrame) {
  static BenchTempDir dir;
  if (dir.m_path.empty() && !dir.Enter("/tmp/orun-bench-guild_XXXXXX")) return state.SkipWithError("no folder");
  static bool started = false;
  if (!started) {
    if (!StartNullDevice(1024, 768)) return state.SkipWithError("null device did not start");
    InitUIFonts();
    started = true;
  }
  auto* reader = new BCShowGuildMsgContents;
  reader->Init();
  reader->Open();
  reader->TakeMessage(Message());
  reader->Draw();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (rewrapEveryFrame) reader->m_bWrappedOnce = 0;
    reader->Draw();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_msPerFrame[name] = ms / double(state.iterations());
  state.counters["lines"] = reader->m_layout.iCount;
  benchmark::DoNotOptimize(reader->m_layout.aLines[0].szText[0]);
  delete reader;
}

void BM_ReaderKeepsItsLines(benchmark::State& state) { Run(state, "kept", false); }
void BM_ReaderWrapsEveryFrame(benchmark::State& state) { Run(state, "rewrapped", true); }
BENCHMARK(BM_ReaderWrapsEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderKeepsItsLines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto kept = g_msPerFrame.find("kept"), rewrapped = g_msPerFrame.find("rewrapped");
  if (kept != g_msPerFrame.end() && rewrapped != g_msPerFrame.end() && kept->second > 0)
    std::printf(
        "the reader with a 512-byte body: %.4f ms a frame wrapping it again, %.4f ms keeping its lines: "
        "%.1f times faster\n",
        rewrapped->second, kept->second, rewrapped->second / kept->second);
  return 0;
}
