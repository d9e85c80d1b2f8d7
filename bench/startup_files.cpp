// File-layer costs a player feels at start-up: opening data files by their
// game names (case-insensitive resolution through the listing cache) against
// opening the real path directly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/file_access.h"
#include "platform/file/file_system.h"

namespace {
// The 500 files have upper-case names on disk. The process moves into their folder, so both
// benchmarks can use relative paths.
struct Folder {
  std::string dir;
  Folder() {
    dir = (std::filesystem::temp_directory_path() / "orun-bench-files").string();
    std::filesystem::create_directories(dir + "/RES");
    for (int i = 0; i < 500; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s/RES/FILE%03d.res", dir.c_str(), i);
      std::ofstream(name) << "x";
    }
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
  }
};
Folder& TheFolder() {
  static Folder f;
  return f;
}
}  // namespace

static void BM_OpenByGameName(benchmark::State& state) {
  TheFolder();
  int i = 0;
  for (auto _ : state) {
    char name[64];
    // Differs from the disk in its separators and in case, and leaves the extension to the second
    // argument: pass 507 asks for file007 and means RES/FILE007.res.
    std::snprintf(name, sizeof name, ".\\res\\file%03d", i++ % 500);
    HANDLE h = FileOpenRead(name, "RES");
    benchmark::DoNotOptimize(h);
    FileClose(h);
  }
}
BENCHMARK(BM_OpenByGameName);

static void BM_OpenRealPathBaseline(benchmark::State& state) {
  TheFolder();
  int i = 0;
  for (auto _ : state) {
    char name[64];
    // The name is formatted inside the loop here too, so that cost is in both times and the
    // difference left is the opening and closing.
    std::snprintf(name, sizeof name, "RES/FILE%03d.res", i++ % 500);
    int fd = open(name, O_RDONLY);
    benchmark::DoNotOptimize(fd);
    close(fd);
  }
}
BENCHMARK(BM_OpenRealPathBaseline);

BENCHMARK_MAIN();
