// The instant-message reader drawn every frame with a full 512-byte body:
// the wrapped lines kept until the record changes, against wrapping the
// body again (measuring every character in the texture font) on every
// frame. The ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Share/unit/vo_unit.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "support/bench_setup.h"
#include "windows/social/instant_msg_panel.h"

namespace {

// Both benchmarks go through Run, which shows one message in a fresh reader and times repeated
// Draw calls, with or without dropping the layout first. Run leaves its average in this map under
// the case's name, and main reads both entries once the library has finished. A repeated run
// overwrites its entry, so the last one counts.
std::map<std::string, double> g_msPerFrame;

// 512 bytes of words, a line break now and then.
InstantMsgBody* Message() {
  InstantMsgContents c{};
  std::string body;
  // Eight 20-byte phrases and one 6-byte break make 166 bytes a round. Three rounds give 498, the
  // next phrase 518, and the resize cuts that back to 512.
  for (int i = 0; body.size() < 512; ++i) body += (i % 9 == 8) ? "later\r" : "see you at the gate ";
  body.resize(512);
  std::memcpy(c.szText, body.data(), body.size());
  std::strcpy(c.szTitle, "Meeting");
  std::strcpy(c.szName, "Ann");
  c.date = InstantMsgDate{2008, 3, 5, 7, 9, 0, {0, 0}};
  auto* record = new InstantMsgBody{};
  // The record was zeroed on creation, so bytes past the copied contents stay zero. abyRecord must
  // be at least as large as the contents.
  std::memcpy(record->abyRecord, &c, sizeof c);
  return record;
}

void Run(benchmark::State& state, const char* name, bool rewrapEveryFrame) {
  static BenchTempDir dir;
  if (dir.m_path.empty() && !dir.Enter("/tmp/orun-bench-imsg_XXXXXX")) return state.SkipWithError("no folder");
  // The library may enter Run several times, so the device, fonts and unit are set up once. The
  // flag is set last, so a failed device start is tried again on the next entry.
  static bool started = false;
  static BCVoUnit me;
  if (!started) {
    if (!StartNullDevice(1024, 768)) return state.SkipWithError("null device did not start");
    InitUIFonts();
    me.InitFromDef(nullptr);
    std::strcpy(me.m_szNickName, "Hero");
    started = true;
  }
  // Set on every entry because the end of Run clears it; the unit is static and outlives each
  // reader.
  g_bcMyUnit.Set(&me);
  auto* reader = new BCShowInstantMsgContents;
  reader->Init();
  reader->Show(Message());
  // Draws once before the clock starts, so the kept case does not pay for the first wrapping.
  reader->Draw();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (rewrapEveryFrame) reader->ForgetLayout();
    reader->Draw();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_msPerFrame[name] = ms / double(state.iterations());
  state.counters["lines"] = reader->LineCount();
  benchmark::DoNotOptimize(reader->Line(0)[0]);
  delete reader;
  g_bcMyUnit.ClearUnit();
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
  // If a filter or a skipped run left out either case, there is no ratio to print. Otherwise 0.50
  // ms against 0.05 ms prints as 10.0 times faster.
  if (kept != g_msPerFrame.end() && rewrapped != g_msPerFrame.end() && kept->second > 0)
    std::printf(
        "the instant-message reader with a 512-byte body: %.4f ms a frame wrapping it again, %.4f ms keeping its "
        "lines: %.1f times faster\n",
        rewrapped->second, kept->second, rewrapped->second / kept->second);
  return 0;
}
