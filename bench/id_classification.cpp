// The item id tests that tooltips, bag scans and unit drawing call inside
// their per-frame loops: 10,000,000 mixed calls of four hot members
// against a linear scan of the same id lists, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"

namespace {
constexpr int kCalls = 10000000;
constexpr int kIdCount = 4096;  // a power of two: the call loop masks its index
constexpr double kWantedRatio = 3.0;

using Predicate = bool (*)(int);
const Predicate kMembers[4] = {IsDalItemId, IsPotionItemId, IsTradeSpecialItemId, IsItemGroup49690};

// The same lists as plain id arrays, taken from the members once.
struct Lists {
  std::vector<int> ids[4];
  Lists() {
    for (int m = 0; m < 4; ++m)
      for (int id = 40000; id <= 49999; ++id)
        if (kMembers[m](id)) ids[m].push_back(id);
  }
};

const Lists& TheLists() {
  static Lists lists;
  return lists;
}

// Item ids as a bag scan meets them: most in the item range, some in the
// lists, a few empty cells.
const std::vector<int>& Ids() {
  static std::vector<int> ids = [] {
    std::vector<int> v(kIdCount);
    uint32_t seed = 12345;
    for (int& id : v) {
      seed = seed * 1664525u + 1013904223u;
      uint32_t r = seed >> 8;
      if (r % 16 == 0)
        id = 0;
      else if (r % 4 == 0)
        id = 47800 + int(r % 2300);  // the dense part of the lists
      else
        id = 40000 + int(r % 10000);
    }
    return v;
  }();
  return ids;
}

int64_t RunMembers(int calls) {
  const std::vector<int>& ids = Ids();
  int64_t hits = 0;
  for (int i = 0; i < calls; ++i) hits += kMembers[i & 3](ids[size_t((i >> 2) & (kIdCount - 1))]) ? 1 : 0;
  return hits;
}

int64_t RunLinearScan(int calls) {
  const std::vector<int>& ids = Ids();
  const Lists& lists = TheLists();
  int64_t hits = 0;
  for (int i = 0; i < calls; ++i) {
    const std::vector<int>& list = lists.ids[i & 3];
    int id = ids[size_t((i >> 2) & (kIdCount - 1))];
    hits += std::find(list.begin(), list.end(), id) != list.end() ? 1 : 0;
  }
  return hits;
}

double TimeMs(int64_t (*run)(int), int64_t* hits) {
  auto t0 = std::chrono::steady_clock::now();
  *hits = run(kCalls);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
}  // namespace

static void BM_IdMembers(benchmark::State& state) {
  g_iNationCode = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RunMembers(kCalls));
}
BENCHMARK(BM_IdMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_IdLinearScan(benchmark::State& state) {
  TheLists();
  for (auto _ : state) benchmark::DoNotOptimize(RunLinearScan(kCalls));
}
BENCHMARK(BM_IdLinearScan)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  g_iNationCode = 0;
  TheLists();
  int64_t memberHits = 0, scanHits = 0;
  double members = 1e30, scan = 1e30;
  for (int i = 0; i < 3; ++i) members = std::min(members, TimeMs(RunMembers, &memberHits));
  for (int i = 0; i < 2; ++i) scan = std::min(scan, TimeMs(RunLinearScan, &scanHits));
  double ratio = scan / members;
  std::printf(
      "%d mixed id tests: members %.1f ms, linear scan %.1f ms, ratio %.1f (want at least %.0f); hits %lld/%lld\n",
      kCalls, members, scan, ratio, kWantedRatio, static_cast<long long>(memberHits), static_cast<long long>(scanHits));
  if (memberHits != scanHits) {
    std::printf("the members and the scan disagree\n");
    return 1;
  }
  return ratio >= kWantedRatio ? 0 : 1;
}
