// Texture-font text as a busy window draws it: 150 unchanged strings a
// frame (Korean and Latin, as a chat log or a list shows them). Rendered
// anew at every draw (one rasterisation and one upload per string) against
// kept strings (a texture bind per string), on the recording null device
// and on OpenGL when a display is there. The ratio of the two is printed
// at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/text/texture_font.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/text/code_page.h"
#include "platform/window/window.h"
#include "support/bench_window_screen.h"

namespace {

// Each benchmark starts a fresh device through StartDevice and hands over to RunFrames, which sets
// the string cache on or off, draws the same lines every frame and stores its milliseconds per
// frame in g_msPerFrame under a name. The device pointers, the cache setting and that map are
// shared by the benchmarks, so each run sets up the state it needs. After the runs, main tears the
// device down and PrintRatio pairs the uncached and cached entries by their names.
constexpr int kStrings = 150;
const char kGulim[] = "\xB1\xBC\xB8\xB2";

// Milliseconds per frame of each run, by name.
std::map<std::string, double> g_msPerFrame;

LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }
// Releases in the reverse order of creation: the quad buffers live on the device, and the device
// comes from the API object. StartDevice also calls this before any device exists.
void StopDevice() {
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
}

// The factory has to be set before GfxCreateDirect3D, which makes its API object through it. The
// chain ends at the first step that fails, and whatever was made by then stays until the next
// StopDevice.
bool StartDevice(GfxApiFactory factory) {
  StopDevice();
  GfxSetApiFactory(factory);
  GfxDisplayMode desktop;
  return GfxCreateDirect3D() && GfxGetDesktopMode(&desktop) &&
         InitializeGraphics(int(desktop.Width), int(desktop.Height), 800, 600, 1) && GfxCreateSharedQuadBuffers() == 1;
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  std::string hangul = PlatUtf8ToCodePage("한글 채팅 줄", CODE_PAGE_KOREAN);
  // The number makes all 150 strings different, so no string can be served by another one's kept
  // picture.
  for (int i = 0; i < kStrings; ++i) lines.push_back(hangul + " line " + std::to_string(i) + " of the window");
  return lines;
}

// The name is the key PrintRatio looks up, so it must be the device's name followed by " uncached"
// or " cached". The library may call a benchmark several times with growing iteration counts; each
// call overwrites the entry, so the last one stays.
void RunFrames(benchmark::State& state, const char* name, int cached) {
  BCTextureFont::SetStringCacheEnabled(cached);
  BCTextureFont font(kGulim, 9, 0);
  if (font.CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) {
    state.SkipWithError("no font");
    return;
  }
  std::vector<std::string> lines = Lines();
  auto frame = [&] {
    GfxBeginScene(0);
    // Three columns 260 pixels apart, with rows 4 pixels apart: string 149 lands at x = 10 + 2 *
    // 260 = 530 and y = 4 * 49 = 196, so all of them start inside the 800 by 600 screen.
    for (int i = 0; i < kStrings; ++i)
      font.DrawText(float(10 + (i % 3) * 260), float(4 * (i / 3)), 0xFFFFFFFF, lines[size_t(i)].c_str());
    GfxEndScene();
    GfxPresent();
  };
  frame();  // the first frame fills the kept strings
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_msPerFrame[name] = ms / double(state.iterations());
  state.counters["strings_per_second"] =
      benchmark::Counter(double(state.iterations()) * kStrings, benchmark::Counter::kIsRate);
  // Stage 0 may still hold a texture of the font, so it is unbound before the font lets its
  // objects go.
  GfxSetTexture(0, nullptr, 1);
  font.Release();
}

void BM_NullDeviceUncached(benchmark::State& state) {
  if (!StartDevice(MakeBenchNullApi)) return state.SkipWithError("null device did not start");
  // With recording off, the run does not spend its time on keeping a record of every draw.
  static_cast<GfxNullDevice*>(g_pD3DDevice)->SetRecordDraws(false);
  RunFrames(state, "null uncached", 0);
}
void BM_NullDeviceCached(benchmark::State& state) {
  if (!StartDevice(MakeBenchNullApi)) return state.SkipWithError("null device did not start");
  static_cast<GfxNullDevice*>(g_pD3DDevice)->SetRecordDraws(false);
  RunFrames(state, "null cached", 1);
}
BENCHMARK(BM_NullDeviceUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullDeviceCached)->Unit(benchmark::kMillisecond);

HWND g_window = nullptr;

// The window is made once and kept in g_window, because both OpenGL benchmarks, and repeated calls
// of each, come through here; only the device is new each time. The video driver is chosen before
// the window is made, and g_hMainWnd is set before the device starts.
bool StartOpenGL() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !display[0]) return false;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!g_window) {
    PlatWindowClass windowClass;
    windowClass.className = "FontDraw";
    windowClass.proc = NoProc;
    PlatRegisterClass(windowClass);
    PlatWindowDesc desc;
    desc.className = "FontDraw";
    desc.title = "fonts";
    desc.width = 800;
    desc.height = 600;
    desc.windowed = 1;
    g_window = PlatCreateWindow(desc);
    g_hMainWnd = g_window;
  }
  return g_window && StartDevice(GfxCreateGLApi);
}

void BM_OpenGLUncached(benchmark::State& state) {
  if (!StartOpenGL()) return state.SkipWithError("no OpenGL device");
  RunFrames(state, "OpenGL uncached", 0);
}
void BM_OpenGLCached(benchmark::State& state) {
  if (!StartOpenGL()) return state.SkipWithError("no OpenGL device");
  RunFrames(state, "OpenGL cached", 1);
}
BENCHMARK(BM_OpenGLUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGLCached)->Unit(benchmark::kMillisecond);

// Prints nothing unless both runs left a time, as when OpenGL was skipped or a filter left one
// out. With 6 ms uncached and 2 ms cached it reports 3.0 times faster.
void PrintRatio(const char* device) {
  auto uncached = g_msPerFrame.find(std::string(device) + " uncached");
  auto cached = g_msPerFrame.find(std::string(device) + " cached");
  if (uncached == g_msPerFrame.end() || cached == g_msPerFrame.end() || cached->second <= 0) return;
  std::printf("%s: %.3f ms a frame rendering anew, %.3f ms with kept strings: %.1f times faster\n", device,
              uncached->second, cached->second, uncached->second / cached->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The device goes before the window it presents to.
  StopDevice();
  if (g_window) PlatDestroyWindow(g_window);
  PrintRatio("null");
  PrintRatio("OpenGL");
  return 0;
}
