// The asset caches as play uses them: 20,000 texture lookups in one frame
// while the loader thread inserts what the frame queued, against the same
// lookups with the loader idle (the baseline); and the time until 200
// textures queued at once have all arrived (the loader takes one request
// per pass, so this is its pacing, not its decoding speed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/cache/tex_mgr.h"
#include "platform/system/clock.h"
#include "support/cache_picture_fake.h"

namespace {
constexpr int kCached = 20000;
constexpr int kArriving = 4000;
constexpr int kBurst = 200;

struct Name {
  std::string text;
  int bucket;
};

struct CacheWorld {
  std::vector<Name> cached, arriving, burst;
  CacheWorld() {
    std::string dir = (std::filesystem::temp_directory_path() / "orun-bench-cache").string();
    std::filesystem::create_directories(dir + "/IMG/UNIT");
    std::filesystem::create_directories(dir + "/IMG/TERRAIN");
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
    InstallFakeCachePictures();
    // Names of 8 to 20 letters: the bucket function sums weighted bytes, so
    // numbered names of one pattern would crowd a few hundred buckets.
    uint32_t seed = 12345;
    auto random = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    auto make = [&](const char* prefix, int count, bool file) {
      std::vector<Name> names;
      for (int i = 0; i < count; ++i) {
        std::string stem = prefix + std::to_string(i) + "_";
        for (uint32_t k = 0, len = 8 + random(13); k < len && stem.size() < 27; ++k) stem += char('a' + random(26));
        std::string text = stem + ".tga";
        if (file) std::ofstream(dir + "/IMG/UNIT/" + stem + ".dds") << i;
        names.push_back({text, StringHash(text.c_str(), STRING_HASH_BUCKETS)});
      }
      return names;
    };
    cached = make("c", kCached, false);
    arriving = make("a", kArriving, true);
    burst = make("b", kBurst, true);
    // Loaded outside a zone into the terrain group, whose folder is empty:
    // every name is cached empty, and the file layer's refresh after each
    // missing file lists only that small folder.
    g_bZoneActive = 0;
    for (const Name& n : cached) g_bcTexMgr.Load(n.text.c_str(), n.bucket, 1, 0, 0);
    g_bZoneActive = 1;
  }
};

CacheWorld& World() {
  static CacheWorld w;
  return w;
}

void LookUpFrame(const CacheWorld& w) {
  for (const Name& n : w.cached) benchmark::DoNotOptimize(g_bcTexMgr.Load(n.text.c_str(), n.bucket, 1, 0, 0));
}
}  // namespace

// Baseline: a frame of lookups with nothing arriving.
static void BM_LookupFrameLoaderIdle(benchmark::State& state) {
  CacheWorld& w = World();
  for (auto _ : state) LookUpFrame(w);
  state.SetItemsProcessed(int64_t(state.iterations()) * kCached);
}
BENCHMARK(BM_LookupFrameLoaderIdle)->Unit(benchmark::kMillisecond);

// Each frame also asks for 20 textures not yet cached, which the running
// loader reads and inserts into the same table meanwhile.
static void BM_LookupFrameWhileLoaderInserts(benchmark::State& state) {
  CacheWorld& w = World();
  g_bcTexMgr.StartLoaderThread();
  size_t next = 0;
  for (auto _ : state) {
    LookUpFrame(w);
    for (int i = 0; i < 20; ++i, next = (next + 1) % w.arriving.size()) {
      const Name& n = w.arriving[next];
      benchmark::DoNotOptimize(g_bcTexMgr.Load(n.text.c_str(), n.bucket, 0, 2, 0));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCached);
  g_bcTexMgr.Shutdown();
  g_bZoneActive = 0;
  for (const Name& n : w.cached) g_bcTexMgr.Load(n.text.c_str(), n.bucket, 1, 0, 0);
  g_bZoneActive = 1;
}
BENCHMARK(BM_LookupFrameWhileLoaderInserts)->Unit(benchmark::kMillisecond);

// From queueing 200 textures until the last of them is found.
static void BM_TwoHundredQueuedTexturesArrive(benchmark::State& state) {
  CacheWorld& w = World();
  g_bcTexMgr.StartLoaderThread();
  for (auto _ : state) {
    int missing = kBurst;
    while (missing > 0) {
      missing = 0;
      for (const Name& n : w.burst)
        if (!g_bcTexMgr.Load(n.text.c_str(), n.bucket, 0, 2, 0)) ++missing;
      Sleep(1);
    }
    state.PauseTiming();
    g_bcTexMgr.FreeAll();
    state.ResumeTiming();
  }
  g_bcTexMgr.Shutdown();
}
BENCHMARK(BM_TwoHundredQueuedTexturesArrive)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
