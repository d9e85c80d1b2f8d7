// Model loading as a player feels it at zone load: a 50,000-vertex model read
// from its file and parsed, against reading the same file whole (the
// baseline), reported in bytes per second of file read. Texture binding is
// left out of the timed loops: the model's subsets go to a loader that takes
// the name and loads nothing (the texture cache has benchmarks of its own).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/file_access.h"
#include "engine/model/btf.h"
#include "engine/model/model_settings.h"
#include "support/model_writer.h"

namespace {
int TakeTextureName(const char*, BTFSubset*, int) { return 1; }

struct ModelFolder {
  std::string dir;
  std::string image;
  ModelFolder() {
    dir = (std::filesystem::temp_directory_path() / "orun-bench-model").string();
    std::filesystem::create_directories(dir + "/MODEL");
    image = model_writer::Write(model_writer::MakeGrid(250, 200));  // 50,000 vertices
    std::ofstream(dir + "/MODEL/grid.B3D", std::ios::binary).write(image.data(), std::streamsize(image.size()));
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
    SetModelTextureLoader(TakeTextureName, 0);
  }
};
ModelFolder& TheFolder() {
  static ModelFolder f;
  return f;
}
}  // namespace

static void BM_LoadB3DFile(benchmark::State& state) {
  ModelFolder& f = TheFolder();
  for (auto _ : state) {
    CBTF model;
    int ok = model.LoadB3D(".\\model\\grid");
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.image.size()));
}
BENCHMARK(BM_LoadB3DFile)->Unit(benchmark::kMillisecond);

static void BM_LoadB3DFromMemory(benchmark::State& state) {
  ModelFolder& f = TheFolder();
  for (auto _ : state) {
    CBTF model;
    int ok = model.LoadB3DFromMemory(f.image.data(), uint32_t(f.image.size()));
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.image.size()));
}
BENCHMARK(BM_LoadB3DFromMemory)->Unit(benchmark::kMillisecond);

// Baseline: the same file read whole through the file layer, not parsed.
static void BM_ReadFileBaseline(benchmark::State& state) {
  ModelFolder& f = TheFolder();
  for (auto _ : state) {
    uint32_t size = 0;
    uint8_t* data = LoadWholeFile(".\\model\\grid.B3D", &size);
    benchmark::DoNotOptimize(data);
    delete[] data;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.image.size()));
}
BENCHMARK(BM_ReadFileBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
