// Loading a large text table at start-up: keys found through the index
// built at open against the linear scan of the key table that it replaces.
// The loader visits every key, so the scan makes the load quadratic.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/res_file.h"
#include "core/text/text_list.h"
#include "core/text/text_list_loaders.h"
#include "support/res_writer.h"

namespace {
constexpr uint32_t kRecordCount = 20000;
// The least gain over the linear scan that main accepts; below it the program exits with 1.
constexpr double kWantedRatio = 20.0;

// Moves the process into the new folder, as the loads name their file by a relative path. A
// failure here is only printed, and the run goes on.
struct Folder {
  Folder() {
    std::string dir = (std::filesystem::temp_directory_path() / "orun-bench-res").string();
    std::filesystem::create_directories(dir + "/res");
    ResFileWriter w;
    // Keys in a scattered order, as an edited table ends up.
    for (uint32_t i = 0; i < kRecordCount; ++i) {
      // 7919 shares no factor with 20,000, so every key from 0 to 19,999 comes up exactly once:
      // record 3 gets 23,757 % 20,000 = 3,757.
      uint32_t key = (i * 7919u) % kRecordCount;
      std::vector<std::string> v;
      for (int n = 0; n < 5; ++n) v.push_back("text " + std::to_string(key) + " edition " + std::to_string(n));
      w.Add(key, LocalisedTextRecord(v));
    }
    if (!w.WriteTo(dir + "/res/textlist.RES")) std::perror("write");
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
  }
};

void Prepare() { static Folder folder; }

// The switch is global, so it is put back to the index after each load. Only the load itself is
// between the two clock readings; the check for the highest key comes after, and a failed load is
// reported but still returns its time.
double LoadMs(int linear) {
  g_bResFileLinearSearch = linear;
  auto t0 = std::chrono::steady_clock::now();
  int ok = LoadTextList(".\\res\\textlist");
  auto t1 = std::chrono::steady_clock::now();
  g_bResFileLinearSearch = 0;
  if (!ok || g_bcTextList.GetText(int(kRecordCount - 1)) == nullptr) std::fprintf(stderr, "load failed\n");
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// The shortest run is the one least disturbed by the rest of the machine.
double BestOf(int runs, int linear) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, LoadMs(linear));
  return best;
}
}  // namespace

static void BM_LoadTextListIndexed(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(LoadMs(0));
}
// The iteration counts are fixed, fewer for the slow scan, to bound the run's length.
BENCHMARK(BM_LoadTextListIndexed)->Unit(benchmark::kMillisecond)->Iterations(50);

static void BM_LoadTextListLinearScan(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(LoadMs(1));
}
BENCHMARK(BM_LoadTextListLinearScan)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // A filter on the command line may have left out both benchmarks, so the folder may not exist
  // yet.
  Prepare();
  double indexed = BestOf(10, 0);
  double linear = BestOf(3, 1);
  double ratio = linear / indexed;
  std::printf("%u-record text table: indexed %.2f ms, linear scan %.2f ms, ratio %.1f (want at least %.0f)\n",
              kRecordCount, indexed, linear, ratio, kWantedRatio);
  // With 2 ms indexed and 50 ms linear the ratio is 25 and the exit code 0.
  return ratio >= kWantedRatio ? 0 : 1;
}
