// The whole start-up a player waits through, on the null device: the text
// table, the loading steps (definition files, system resources, every
// definition, the icon list, scripts, trade and boss lists) for a sample
// world of 20,000 texts and 5,000 item definitions, against the text table
// and definition files alone read whole from disk as the baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "core/files/file_access.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_null_device.h"

namespace fs = std::filesystem;

namespace {
GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

const fs::path& World() {
  static fs::path world;
  if (world.empty()) {
    world = fs::temp_directory_path() / "orun-bench-world";
    fs::remove_all(world);
    // The generator sits beside the benchmark in the build folder.
    std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
    std::string command = "\"" + tool + "\" \"" + world.string() + "\" --texts 20000 --items 5000 >/dev/null";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot write the sample world\n");
    if (chdir(world.c_str()) != 0) std::perror("chdir");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    GfxSetApiFactory(MakeApi);
    GfxCreateDirect3D();
    InitializeGraphics(1024, 768, 1024, 768, 1);
  }
  return world;
}
}  // namespace

static void BM_StartUpLoading(benchmark::State& state) {
  World();
  for (auto _ : state) {
    LoadTextList(".\\res\\textlist");
    benchmark::DoNotOptimize(RunLoadingSteps());
  }
}
BENCHMARK(BM_StartUpLoading)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);  // a cold start: later runs would find every definition made

static void BM_ReadFilesBaseline(benchmark::State& state) {
  World();
  for (auto _ : state) {
    uint32_t total = 0, size = 0;
    for (const char* name : {"res\\textlist.RES", "res\\EQUIPMENT.RES", "res\\UNIT.RES"}) {
      uint8_t* bytes = LoadWholeFile(name, &size);
      total += size;
      delete[] bytes;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadFilesBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
