// What the device hands the graphics driver per frame of the sample zone
// with the HUD: the sample world written by the generator, the start-up's
// loading steps, the login loop's pass (every window the UI manager
// makes), the valley zone with its monsters and guide around the player,
// and the head-up windows a player keeps open (the quick-slot bar, the
// status box, the chat window with forty lines, the quest tracker over
// five quests). With a display (run under scripts/with-display.sh) the
// frames go through the OpenGL device on a window, on Mesa's software
// rasteriser under Xvfb; without one, through the null device, which
// counts the same bytes and draws nothing.
//
// Baseline: the same frames drawn from client memory (the device's
// "client-memory draws" setting, the way every draw went before the
// buffers lived on the card), alternated frame by frame with the buffer
// path in the same run, so a busy machine slows both alike.
// "driver_mb" and "baseline_driver_mb" are the bytes per frame handed to
// the driver (buffer uploads, cached and streamed vertices and indices,
// client-memory draws), "x_bytes" their ratio, "client_memory_mb" what the
// buffer path still reads from client memory; "first_frame_mb" and
// "second_frame_mb" the buffer path's first two frames, which upload the
// meshes and fill the cache, before the timed ones. "fps" and
// "baseline_fps" are the frames a second of each path, "x_fps" their ratio
// (meaningful on OpenGL; the null device draws nothing). "goal_met" says
// whether a frame stays at or under 0.5 MB. "allocations" and
// "baseline_allocations" count the process's allocations in a frame of
// each path, the driver's included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tools/sampledata/sample_quests.h"
#include "Share/unit/vo_unit.h"
#include "app/damage_numbers.h"
#include "app/frame_loop.h"
#include "app/login_loop.h"
#include "app/main_window.h"
#include "app/mouse_cursor_pictures.h"
#include "app/render_frame.h"
#include "app/startup.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/scene/camera.h"
#include "frontend/front_end_menus.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "objects/inst_mgr.h"
#include "objects/inst_mgr_draw_hooks.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "platform/gfx/gfx_device_base.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/window/window.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/quest/quest_panel.h"
#include "windows/social/chat_panel.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain.h"
#include "world/terrain_hooks.h"

namespace fs = std::filesystem;

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t align, size_t size);
}

namespace {
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kValleyZone = SAMPLE_PLAY_ZONE;
constexpr int kZoneUnitDefs[] = {11001, 11002, 11003};
constexpr int kZoneUnits = 60;
constexpr int kPlayerBody = 10000;
constexpr int kChatLines = 40;
constexpr int kQuests[] = {SAMPLE_QUEST_FIRST, SAMPLE_QUEST_UNTITLED, SAMPLE_QUEST_HERBALIST,
                           SAMPLE_QUEST_HERBALIST + 1, SAMPLE_QUEST_HERBALIST + 2};
constexpr int kHudWindows[] = {CHAR_ATTR_PANEL_INDEX, QUEST_PANEL_ID, CHAT_PANEL_ID, HOT_SLOT_PANEL_INDEX};
constexpr double kGoalBytes = 0.5 * 1024 * 1024;

using Clock = std::chrono::steady_clock;

// Every allocation of the process, the driver's and its threads' with
// them: these definitions take the C library's place for every library
// loaded, and forward to it.
std::atomic<uint64_t> g_allocations{0};
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

int ChooseTheValley(int, int, char* outName, int* outZone) {
  std::snprintf(outName, FRONT_END_NAME_SIZE, "%s", "Hero");
  *outZone = kValleyZone;
  return 1;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != 0;
}

struct Scene {
  fs::path world;
  FrameLoopState loop;
  HWND window = nullptr;
  bool openGL = false;
  int units = 0;
  std::string failure;

  Scene() { failure = Start(); }
  ~Scene() {
    std::error_code ignored;
    fs::remove_all(world, ignored);
  }

  // The set-up; empty, or what failed.
  std::string Start() {
    world = fs::temp_directory_path() / ("orun-bench-driver-" + std::to_string(getpid()));
    fs::remove_all(world);
    const std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
    const std::string command = "\"" + tool + "\" \"" + world.string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0 || chdir(world.c_str()) != 0) return "the sample world was not written";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    InitMathTables();
    InstallObjHandleHooks();
    InstallInstMgrDrawHooks();
    InstallTerrainHooks();
    InstallWorldFrameHooks();
    g_worldFramePasses.floatingNumbers = DrawFloatingNumbers;
    InstallPropPassHooks();
    InstallNetDrainHooks();
    InstallUnitScreenHooks();
    InstallCursorPictureReader();
    LoadTextList(".\\res\\textlist");
    LoadClientOptions();
    g_clientOptions.m_iHardwareCursor = 1;
    openGL = HasDisplay();
    if (openGL) {
      setenv("SDL_VIDEODRIVER", "x11", 1);
      PlatWindowClass windowClass;
      windowClass.className = "DriverBytes";
      windowClass.proc = NoProc;
      PlatRegisterClass(windowClass);
      PlatWindowDesc desc;
      desc.className = "DriverBytes";
      desc.title = "driver bytes";
      desc.width = kWidth;
      desc.height = kHeight;
      desc.windowed = 1;
      window = PlatCreateWindow(desc);
      if (!window) return "no window on the display";
      g_hMainWnd = window;
      GfxSetApiFactory(GfxCreateGLApi);
    } else {
      GfxSetApiFactory(MakeNullApi);
    }
    if (GfxCreateDirect3D() != 1 || InitializeGraphics(kWidth, kHeight, kWidth, kHeight, 1) != 1)
      return openGL ? "the OpenGL device did not start" : "the null device did not start";
    if (!openGL) static_cast<GfxNullDevice*>(g_pD3DDevice)->SetRecordDraws(false);
    InitRenderPathFlags();
    InitVideoModeDependentVariable();
    if (!RunLoadingSteps()) return "the loading steps stopped";
    g_frontEndEntryHooks.pfnRunLoginMenu = ChooseTheValley;
    int zone = 0;
    if (!RunLoginPass(&zone) || zone != kValleyZone) return "the login pass did not hand over the valley";
    LoadZone(zone, loop);
    if (g_iCurrentZone != kValleyZone) return "the valley did not load";
    g_bAppActive = 1;
    g_bZoneActive = 1;
    g_bInGame = 1;

    BCVoObject* made = g_bcInstMgr.CreateInstanceWithServerId(kPlayerBody, 1);
    BCVoUnit* me = made ? made->AsUnit() : nullptr;
    if (me == nullptr) return "the player was not made";
    const float cx = g_bcTerrain.GetExtentX() * 0.5f, cz = g_bcTerrain.GetExtentZ() * 0.5f;
    Place(me, cx, cz);
    g_bcMyUnit.SetUnit(me);
    for (int i = 0; i < kZoneUnits; ++i) {
      BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(kZoneUnitDefs[i % 3], 100 + i);
      BCVoUnit* unit = object ? object->AsUnit() : nullptr;
      if (unit == nullptr) continue;
      Place(unit, cx - 400.0f + float(i % 10) * 80.0f, cz - 300.0f + float(i / 10) * 100.0f);
      ++units;
    }
    if (units == 0) return "the zone's units were not made";
    g_bcCamera.m_vTarget = me->m_vPos;
    g_bcCamera.m_vEye = Vec3{me->m_vPos.x, me->m_vPos.y + 500.0f, me->m_vPos.z - 800.0f};

    std::vector<uint8_t> records(std::size(kQuests) * QUEST_RECORD_BYTES, 0);
    for (size_t q = 0; q < std::size(kQuests); ++q) {
      uint8_t* record = records.data() + q * QUEST_RECORD_BYTES;
      record[QUEST_RECORD_ID_OFFSET] = uint8_t(kQuests[q] & 0xFF);
      record[QUEST_RECORD_ID_OFFSET + 1] = uint8_t(kQuests[q] >> 8);
    }
    me->SetQuestList(int(std::size(kQuests)), records.data());
    g_bQuestInfoShown = 1;
    UIToggleKeyWindow(KEY_WINDOW_CHAR_ATTR);
    UIToggleKeyWindow(KEY_WINDOW_QUEST);
    g_bcUI.OpenQuickSlotBar();
    for (int i = 0; i < kChatLines; ++i) {
      std::string line = "Player" + std::to_string(i % 7) + ": line " + std::to_string(i);
      if (i % 3 == 0) line += " that runs on past the width of the chat pane at least once more";
      g_bcChatQueue.AddLine(line.c_str(), "Player", CHAT_DEFAULT_COLOUR, 0, 0);
    }
    g_bcChatQueue.PrintChatLines();
    for (int index : kHudWindows) {
      BCPanel* panel = g_bcUI.GetPanel(index);
      if (panel == nullptr || !panel->m_bVisible) return "a head-up window did not open";
    }
    return {};
  }

  static void Place(BCVoUnit* unit, float x, float z) {
    unit->m_bInWorld = 1;
    unit->m_bPlaced = 1;
    unit->SetPosF(x, g_bcTerrain.GetHeight(x, z), z);
    unit->m_fGroundY = unit->m_vPos.y;
  }
};

}  // namespace

extern "C" {
void* malloc(size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) noexcept {
  Count();
  return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) noexcept {
  Count();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) noexcept {
  if (align == 0 || (align & (align - 1)) != 0 || align % sizeof(void*) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(align, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace {

Scene& TheScene() {
  static Scene scene;
  return scene;
}

struct PathTotals {
  Clock::duration time{};
  uint64_t allocations = 0;
  uint64_t bytes = 0;
  uint64_t clientBytes = 0;
  uint64_t draws = 0;
};

// One frame on the path, added into its totals.
void TimedFrame(GfxDeviceBase* device, bool clientMemory, PathTotals& totals) {
  device->SetClientMemoryDraws(clientMemory);
  const GfxDriverTraffic before = device->Traffic();
  const uint64_t allocations = g_allocations.load();
  const Clock::time_point start = Clock::now();
  RenderFrame();
  totals.time += Clock::now() - start;
  totals.allocations += g_allocations.load() - allocations;
  const GfxDriverTraffic after = device->Traffic();
  totals.bytes += after.Total() - before.Total();
  totals.clientBytes += after.clientMemoryBytes - before.clientMemoryBytes;
  totals.draws += after.draws - before.draws;
}
}  // namespace

static void BM_ZoneFrameDriverBytes(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.failure.empty()) return state.SkipWithError(scene.failure.c_str());
  auto* device = static_cast<GfxDeviceBase*>(g_pD3DDevice);
  // A frame of each path first: the first draws load what they draw. The
  // buffers' first frames upload the meshes and place what is drawn again
  // in the cache; the timed frames after them are the steady state.
  PathTotals warm, first, second;
  TimedFrame(device, true, warm);
  TimedFrame(device, false, first);
  TimedFrame(device, false, second);
  PathTotals buffers, client;
  // The paths take turns going first: the frame's own timers make the
  // second frame of a pair slower than the first.
  bool clientFirst = true;
  for (auto _ : state) {
    TimedFrame(device, clientFirst, clientFirst ? client : buffers);
    TimedFrame(device, !clientFirst, clientFirst ? buffers : client);
    clientFirst = !clientFirst;
  }
  device->SetClientMemoryDraws(false);
  const double frames = double(state.iterations());
  if (buffers.draws == 0 || client.draws == 0) return state.SkipWithError("the frame drew nothing");
  const double mb = 1024.0 * 1024.0;
  const double bytes = double(buffers.bytes) / frames, baseBytes = double(client.bytes) / frames;
  state.counters["driver_mb"] = bytes / mb;
  state.counters["baseline_driver_mb"] = baseBytes / mb;
  state.counters["x_bytes"] = baseBytes > 0 ? bytes / baseBytes : 0;
  state.counters["client_memory_mb"] = double(buffers.clientBytes) / frames / mb;
  state.counters["allocations"] = double(buffers.allocations) / frames;
  state.counters["baseline_allocations"] = double(client.allocations) / frames;
  state.counters["first_frame_mb"] = double(first.bytes) / mb;
  state.counters["second_frame_mb"] = double(second.bytes) / mb;
  state.counters["draws"] = double(buffers.draws) / frames;
  state.counters["goal_met"] = bytes <= kGoalBytes ? 1 : 0;
  const double s = std::chrono::duration<double>(buffers.time).count() / frames;
  const double baseS = std::chrono::duration<double>(client.time).count() / frames;
  state.counters["fps"] = s > 0 ? 1.0 / s : 0;
  state.counters["baseline_fps"] = baseS > 0 ? 1.0 / baseS : 0;
  state.counters["x_fps"] = s > 0 ? baseS / s : 0;
  state.SetLabel(scene.openGL ? "OpenGL: buffers on the card; baseline: client-memory draws"
                              : "null device: buffers on the card; baseline: client-memory draws");
}
BENCHMARK(BM_ZoneFrameDriverBytes)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
