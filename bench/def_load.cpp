// The start-up load of a definition database of 5,000 items: every item is
// read from the memory image of its file, found through the key index built
// at open, against the linear scan of the key table that the index replaced
// (measured in the same run as the baseline). Reports the time per
// definition.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "objects/load_definitions.h"
#include "objects/vo_def_mgr.h"
#include "support/def_writer.h"
#include "support/res_writer.h"

namespace {
constexpr uint32_t kItemCount = 5000;

struct Folder {
  Folder() {
    std::string dir = (std::filesystem::temp_directory_path() / "orun-bench-defs").string();
    std::filesystem::create_directories(dir + "/RES");
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) std::filesystem::remove(e.path());
    for (int i = 0; i < 13; ++i) {
      ResFileWriter w;
      if (i == 4) {
        for (uint32_t n = 0; n < kItemCount; ++n) {
          // Ids scattered over the kind, as an edited file ends up; every
          // tenth item links to an earlier one.
          uint32_t id = 40000 + (n * 7919u) % 10000u;
          EquipmentRecordSpec s;
          s.requiredLevel = int32_t(n % 120);
          s.giveFlag = int32_t(n % 2);
          s.models[0][0] = "item_" + std::to_string(id);
          s.icons[0] = "icon_" + std::to_string(id);
          s.cellWidth = 1;
          s.cellHeight = 2;
          for (int v = 0; v < 5; ++v) s.names[v] = "Item " + std::to_string(id) + " ed" + std::to_string(v);
          if (n % 10 == 9) s.links1to3[0] = int32_t(40000 + ((n - 1) * 7919u) % 10000u);
          w.Add(id, EquipmentRecordBytes(s));
        }
        w.Add(48003, EquipmentRecordBytes(EquipmentRecordSpec{}));
      }
      if (i == 1) w.Add(16344, UnitRecordBytes(UnitRecordSpec{}));
      if (!w.WriteTo(dir + "/" + DefFilePath(i, 0))) std::perror("write");
    }
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
  }
};

void Prepare() { static Folder folder; }

// One start-up load; the progress traces go to /dev/null.
double LoadOnce(int linear) {
  g_bResFileLinearSearch = linear;
  std::fflush(stdout);
  int saved = dup(1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  auto t0 = std::chrono::steady_clock::now();
  g_bcVoDefMgr.ResFileOpen();
  LoadDefinitions();
  g_bcVoDefMgr.ResFileClose();
  auto t1 = std::chrono::steady_clock::now();
  std::fflush(stdout);
  dup2(saved, 1);
  close(null);
  close(saved);
  g_bResFileLinearSearch = 0;
  if (g_bcVoDefMgr.FindDef(40000) == nullptr) std::fprintf(stderr, "load failed\n");
  FreeDefinitions();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_LoadDefinitions(benchmark::State& state) {
  Prepare();
  const int linear = int(state.range(0));
  double total = 0;
  for (auto _ : state) {
    double ms = LoadOnce(linear);
    total += ms;
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["us_per_def"] = total * 1000.0 / double(state.iterations()) / kItemCount;
}
BENCHMARK(BM_LoadDefinitions)->Arg(0)->Arg(1)->ArgNames({"linear"})->UseManualTime()->Unit(benchmark::kMillisecond);

// The ratio of the indexed load to the scanning baseline, measured side by
// side.
void BM_IndexedAgainstScan(benchmark::State& state) {
  Prepare();
  double indexed = 0, scan = 0;
  for (auto _ : state) {
    indexed += LoadOnce(0);
    scan += LoadOnce(1);
  }
  state.counters["scan_over_indexed"] = scan / indexed;
  state.counters["indexed_us_per_def"] = indexed * 1000.0 / double(state.iterations()) / kItemCount;
}
BENCHMARK(BM_IndexedAgainstScan)->Iterations(5)->Unit(benchmark::kMillisecond);

// A zone change frees the definitions and loads them again: 100 load and
// free cycles in a row, the hundredth against the first (the mean of cycles
// 1-5 against that of cycles 96-100, so that one slow cycle on the shared
// machine does not decide it).
void BM_ReloadCycles(benchmark::State& state) {
  Prepare();
  constexpr int kCycles = 100, kSpan = 5;
  double first = 0, last = 0, all = 0;
  for (auto _ : state) {
    for (int c = 0; c < kCycles; ++c) {
      const double ms = LoadOnce(0);
      all += ms;
      if (c < kSpan) first += ms;
      if (c >= kCycles - kSpan) last += ms;
    }
  }
  state.counters["first_us_per_def"] = first * 1000.0 / double(state.iterations() * kSpan) / kItemCount;
  state.counters["hundredth_us_per_def"] = last * 1000.0 / double(state.iterations() * kSpan) / kItemCount;
  state.counters["hundredth_over_first"] = last / first;
  state.counters["mean_us_per_def"] = all * 1000.0 / double(state.iterations() * kCycles) / kItemCount;
}
BENCHMARK(BM_ReloadCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
