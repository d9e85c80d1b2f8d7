// The whole start-up a player waits through, on the null device, up to the
// front end's first frame: the text table, the loading steps (definition
// files, system resources, every definition, the icon list, scripts, trade
// and boss lists) and the login loop's pass before its front end draws (the
// login scene and the character-select scene with their terrain, the glow
// targets, the music, every window the UI manager makes, the chat queues,
// then the login menu's own scene), for a sample world of 20,000 texts and
// 5,000 item definitions. The option file is read first, as the start-up
// reads it before its loading steps. A texture whose picture file holds its
// pixels as the texture does, and an atlas page of the windows' pictures,
// is put together when first read or uploaded: a GL device does that for
// what it draws at the front end's first frame, past the clock, from the
// files' bytes read at load and memory reused between uploads; the null device
// draws without uploading.
//
// Baseline: reading every file the start-up opened for reading, each once
// and whole, with plain reads of the real paths, in the same run. "x_files"
// is the start-up's time over the baseline's; "files" counts the files it
// opened, "opened_twice" those it opened more than once, "opens" its opens
// of them all and "x_distinct" those opens over the files; "loading_ms" and
// "login_ms" split the start-up at the login pass, "login_share" is the
// login pass's part of it, "front_end_ms" the login menu's set-up within
// the pass and "windows" the windows the UI manager made.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/login_loop.h"
#include "app/mouse_cursor_pictures.h"
#include "app/startup.h"
#include "core/files/file_access.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_null_device.h"
#include "uimgr/ui.h"
#include "world/terrain.h"

namespace fs = std::filesystem;

namespace {
// The files opened for reading while g_bRecordOpens is set, with the
// number of opens of each. The program's file layer opens through open(),
// which this benchmark stands in front of. The timed start-up only keeps
// each path as it was given (and the folder it was relative to); they are
// made absolute and counted after the clock stops, so that the record
// costs the start-up next to nothing.
bool g_bRecordOpens = false;
std::vector<std::string> g_openPaths;
std::map<std::string, int> g_opened;
double g_startUpNs = 0;
double g_loginNs = 0;
}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  using OpenFn = int (*)(const char*, int, ...);
  static OpenFn s_pfnOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  const int fd = s_pfnOpen(path, flags, mode);
  if (g_bRecordOpens && fd >= 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0)
    g_openPaths.emplace_back(path);
  return fd;
}

namespace {
// Every path the start-up opened, made absolute against the folder it ran
// in (the benchmark's world; the start-up does not change folders).
void CountOpenedPaths() {
  g_opened.clear();
  for (const std::string& path : g_openPaths) ++g_opened[fs::absolute(path).lexically_normal().string()];
  g_openPaths.clear();
}
}  // namespace

namespace {
GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

// The sample world's folder, one a process (two runs at once must not
// write or remove each other's), removed when the process ends.
struct WorldFolder {
  fs::path path;
  ~WorldFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

const fs::path& World() {
  static WorldFolder folder;
  fs::path& world = folder.path;
  if (world.empty()) {
    world = fs::temp_directory_path() / ("orun-bench-world-" + std::to_string(getpid()));
    fs::remove_all(world);
    // The generator sits beside the benchmark in the build folder.
    std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
    std::string command = "\"" + tool + "\" \"" + world.string() + "\" --texts 20000 --items 5000 >/dev/null";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot write the sample world\n");
    if (chdir(world.c_str()) != 0) std::perror("chdir");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    // The cursor rows read their pictures through the reader the client installs.
    InstallCursorPictureReader();
    GfxSetApiFactory(MakeApi);
    GfxCreateDirect3D();
    InitializeGraphics(1024, 768, 1024, 768, 1);
    LoadClientOptions();
  }
  return world;
}

// Where the login pass hands over to the front end: the login menu sets
// up its scene and its screen, as the client's login menu does before its
// loop, and the clock stops where its first frame would be drawn. It
// answers 0, a front end that ended, so the pass goes no further.
using Clock = std::chrono::steady_clock;
Clock::time_point g_frontEndCalled, g_frontEndReached;
bool g_bFrontEndReached = false;
int StopAtTheFrontEndsFirstFrame(int, int, char*, int*) {
  g_frontEndCalled = Clock::now();
  g_bcSelCharMenu.LoadScene();
  g_bcSelCharMenu.ChangeMode(SC_MENU_ID_LOGIN);
  g_frontEndReached = Clock::now();
  g_bFrontEndReached = true;
  return 0;
}

int WindowsMade() {
  int made = 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) made += g_bcUI.GetPanel(i) != nullptr;
  return made;
}
}  // namespace

static void BM_StartUpLoading(benchmark::State& state) {
  World();
  // Only the first start of a process is cold: a repetition would find
  // every definition made and open fewer files, so it is refused and the
  // baseline keeps comparing with the first.
  static bool s_bStarted = false;
  if (s_bStarted) {
    state.SkipWithError("a start-up is measured once a process");
    return;
  }
  s_bStarted = true;
  g_frontEndEntryHooks.pfnRunLoginMenu = StopAtTheFrontEndsFirstFrame;
  for (auto _ : state) {
    g_openPaths.clear();
    g_openPaths.reserve(4096);
    g_bRecordOpens = true;
    const Clock::time_point start = Clock::now();
    LoadTextList(".\\res\\textlist");
    benchmark::DoNotOptimize(RunLoadingSteps());
    const Clock::time_point loaded = Clock::now();
    int zone = 0;
    RunLoginPass(&zone);
    g_bRecordOpens = false;
    // A pass that ended early is refused below.
    const Clock::time_point end = g_bFrontEndReached ? g_frontEndReached : Clock::now();
    g_startUpNs = std::chrono::duration<double, std::nano>(end - start).count();
    g_loginNs = std::chrono::duration<double, std::nano>(end - loaded).count();
    // The time reported is the start-up's, up to the front end's first frame.
    state.SetIterationTime(g_startUpNs / 1e9);
  }
  // The pass must have reached the front end with its scenes and windows
  // made, or the figure would time less than the start-up.
  const int windows = WindowsMade();
  if (!g_bFrontEndReached || g_pLoginTerrain == nullptr || windows == 0) {
    g_openPaths.clear();
    state.SkipWithError("the login pass did not reach the front end with its scenes and windows");
    return;
  }
  CountOpenedPaths();
  int twice = 0, opens = 0;
  for (const auto& [path, count] : g_opened) {
    twice += count > 1;
    opens += count;
    if (count > 1 && std::getenv("ORUN_BENCH_LIST_TWICE"))
      std::fprintf(stderr, "opened %d times: %s\n", count, path.c_str());
  }
  state.counters["files"] = double(g_opened.size());
  state.counters["opened_twice"] = double(twice);
  state.counters["opens"] = double(opens);
  state.counters["x_distinct"] = g_opened.empty() ? 0 : double(opens) / double(g_opened.size());
  state.counters["loading_ms"] = (g_startUpNs - g_loginNs) / 1e6;
  state.counters["login_ms"] = g_loginNs / 1e6;
  state.counters["login_share"] = g_startUpNs > 0 ? g_loginNs / g_startUpNs : 0;
  state.counters["front_end_ms"] =
      std::chrono::duration<double, std::milli>(g_frontEndReached - g_frontEndCalled).count();
  state.counters["windows"] = double(windows);
  state.SetLabel("the start-up to the front end's first frame; baseline: BM_ReadFilesBaseline");
}
BENCHMARK(BM_StartUpLoading)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);  // a cold start: later runs would find every definition made

static void BM_ReadFilesBaseline(benchmark::State& state) {
  World();
  if (g_opened.empty()) {
    state.SkipWithError("the start-up ran first and opened no file");
    return;
  }
  std::vector<char> buffer(1 << 20);
  int64_t iterations = 0, bytes = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : g_opened) {
      const int fd = open(entry.first.c_str(), O_RDONLY);
      if (fd < 0) continue;
      for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) bytes += n;
      close(fd);
    }
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++iterations;
  }
  state.SetBytesProcessed(bytes);
  state.counters["files"] = double(g_opened.size());
  if (iterations > 0 && total > 0) state.counters["x_files"] = g_startUpNs / (total / double(iterations));
  state.SetLabel("the baseline: every file the start-up opened, read once and whole");
}
BENCHMARK(BM_ReadFilesBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
