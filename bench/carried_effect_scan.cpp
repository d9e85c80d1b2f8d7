// The carried-effect scan that the head-up display runs every frame for the
// main and the second bag: one scan of a full 8 x 18 bag of items (a third
// of them effect items, the rest ordinary ones, every cell with its
// definition loaded), against the baseline of a plain pass reading every
// cell's id, measured in the same run. Reports the time per scan and the
// ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/state/app_globals.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "support/def_writer.h"
#include "support/res_writer.h"

namespace {
constexpr int kScans = 200000;
// The scan does one definition lookup and a few table steps per cell where
// the baseline reads one id: beyond this the scan has lost its table.
constexpr double kWantedRatioAtMost = 8.0;

const int kEffectIds[] = {47725, 47729, 47713, 47737, 47749, 47761, 47773, 47785, 47843,
                          47881, 47950, 49552, 49999, 48366, 49712, 49882, 47946, 47967};

struct World {
  BCInvBag bag;
  World() {
    std::string dir = (std::filesystem::temp_directory_path() / "orun-bench-carried").string();
    std::filesystem::create_directories(dir + "/RES");
    ResFileWriter items;
    std::set<int> written;
    for (int i = 0; i < 144; ++i) {
      const int id = Id(i);
      EquipmentRecordSpec s;
      s.cellWidth = 1;
      s.cellHeight = 1;
      s.itemClass = 32;
      s.table2[0] = i % 7;
      if (written.insert(id).second) items.Add(uint32_t(id), EquipmentRecordBytes(s));
    }
    for (int i = 0; i < 13; ++i) {
      ResFileWriter empty;
      ResFileWriter& w = i == 4 ? items : empty;
      if (!w.WriteTo(dir + "/" + DefFilePath(i, 0))) std::perror("write");
    }
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
    g_iNationCode = 0;
    if (!g_bcVoDefMgr.ResFileOpen()) std::fprintf(stderr, "open failed\n");
    bag.Init(8, 18);
    for (int i = 0; i < 144; ++i) {
      bag.SetCellRecord(Id(i), i, uint16_t(i), 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
      bag.m_piTimeValue[i] = 1000 + i;
    }
    // Every definition is made before the timing starts, as in play.
    int32_t pairs[CARRIED_EFFECT_OUTS];
    CarriedEffectRecord record;
    Scan(pairs, record);
  }
  static int Id(int cell) {
    const int n = int(sizeof kEffectIds / sizeof kEffectIds[0]);
    return cell % 3 == 0 ? kEffectIds[(cell / 3) % n] : 41000 + cell % 40;
  }
  void Scan(int32_t (&pairs)[CARRIED_EFFECT_OUTS], CarriedEffectRecord& record) {
    int32_t* outs[CARRIED_EFFECT_OUTS];
    for (int i = 0; i < CARRIED_EFFECT_OUTS; ++i) outs[i] = &pairs[i];
    bag.GetCarriedEffectItems(outs, &record);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

int64_t RunScans(int scans) {
  World& w = TheWorld();
  int32_t pairs[CARRIED_EFFECT_OUTS];
  CarriedEffectRecord record;
  int64_t sum = 0;
  for (int i = 0; i < scans; ++i) {
    w.Scan(pairs, record);
    sum += pairs[0] + record.a[6].timeValue;
  }
  return sum;
}

int64_t RunPlainPass(int scans) {
  World& w = TheWorld();
  int64_t sum = 0;
  for (int i = 0; i < scans; ++i) {
    for (int c = 0; c < 144; ++c) sum += w.bag.GetItemIdAt(c);
    benchmark::ClobberMemory();
  }
  return sum;
}

double TimeMs(int64_t (*run)(int)) {
  auto t0 = std::chrono::steady_clock::now();
  int64_t v = run(kScans);
  benchmark::DoNotOptimize(v);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
}  // namespace

static void BM_CarriedEffectScan(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(RunScans(1));
}
BENCHMARK(BM_CarriedEffectScan);

static void BM_PlainIdPass(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(RunPlainPass(1));
}
BENCHMARK(BM_PlainIdPass);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  TheWorld();
  double scan = 1e30, plain = 1e30;
  for (int i = 0; i < 3; ++i) {
    scan = std::min(scan, TimeMs(RunScans));
    plain = std::min(plain, TimeMs(RunPlainPass));
  }
  const double ratio = scan / plain;
  std::printf(
      "carried-effect scan of a full 8x18 bag: %.0f ns a scan, plain id pass %.0f ns, ratio %.1f (want at most %.0f)\n",
      scan * 1e6 / kScans, plain * 1e6 / kScans, ratio, kWantedRatioAtMost);
  return ratio <= kWantedRatioAtMost ? 0 : 1;
}
