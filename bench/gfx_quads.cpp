// Screen quads as the UI draws them: every quad sets its complete state
// through the cached setters, writes four screen vertices into the shared
// quad buffer without overwriting what earlier draws use, and draws a strip.
// 2,000 quads a frame on the recording null device and on OpenGL (when a
// display is there); the counter is draws per second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/main_window.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/window/window.h"
#include "support/bench_window_screen.h"

namespace {

// Measures how fast many small textured quads get through the state setters, the shared vertex
// buffer and the draw call. Each benchmark puts the module on a new device with StartDevice, then
// RunQuads makes one texture and calls DrawFrame once per iteration. All quads go through the one
// shared buffer g_pQuadVB, which StartDevice has to create before the first frame.
constexpr int kQuads = 2000;

// Must match QUAD_VB_FVF and QUAD_VB_VERTEX_SIZE field for field, since it is written straight
// into the locked buffer: 16 bytes of position, 4 of colour and 8 of texture coordinates, 28 in
// all. Positions are already in screen pixels, with rhw at 1.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

// Puts the module on a fresh device of the api the factory makes.
bool StartDevice(GfxApiFactory factory, int width, int height) {
  // The old device's objects go first, buffers before device before API object, so nothing of it
  // is left when the new factory takes over.
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
  GfxSetApiFactory(factory);
  if (!GfxCreateDirect3D()) return false;
  GfxDisplayMode desktop;
  if (!GfxGetDesktopMode(&desktop)) return false;
  if (!InitializeGraphics(int(desktop.Width), int(desktop.Height), width, height, 1)) return false;
  return GfxCreateSharedQuadBuffers() == 1;
}

void DrawFrame(GfxTexture* texture, bool force) {
  GfxBeginScene(0);
  GfxClear(0xFF000000);
  for (int i = 0; i < kQuads; ++i) {
    // Only the first quad of a forced frame pushes its states past the cache, which may still
    // describe the previous device. Every later quad repeats the same values and so measures the
    // cached path.
    int f = force && i == 0;
    GfxSetLighting(0, f);
    GfxSetZEnable(0, f);
    GfxSetZWriteEnable(0, f);
    GfxSetFogEnable(0, f);
    GfxSetCullMode(GFX_CULL_NONE, f);
    GfxSetAlphaTestEnable(1, f);
    GfxSetAlphaRef(1, f);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, f);
    GfxSetAlphaBlendEnable(1, f);
    GfxSetSrcBlend(GFX_BLEND_SRCALPHA, f);
    GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, f);
    GfxSetTexture(0, texture, f);
    GfxSetColorOp(0, GFX_TOP_MODULATE, f);
    GfxSetColorArg1(0, GFX_TA_TEXTURE, f);
    GfxSetColorArg2(0, GFX_TA_DIFFUSE, f);
    GfxSetAlphaOp(0, GFX_TOP_MODULATE, f);
    GfxSetAlphaArg1(0, GFX_TA_TEXTURE, f);
    GfxSetAlphaArg2(0, GFX_TA_DIFFUSE, f);
    GfxSetColorOp(1, GFX_TOP_DISABLE, f);
    GfxSetMagFilter(0, GFX_TEXF_POINT, f);
    GfxSetMinFilter(0, GFX_TEXF_POINT, f);

    // The buffer is used as a ring of four-vertex slots. If it held 400 vertices there would be
    // 100 slots, and quad 100 would return to slot 0. Slot 0 locks with discard, which gives fresh
    // memory while the card may still read the old; the other slots promise not to touch vertices
    // already drawn from. Each frame begins at slot 0, so each begins with a discard.
    uint32_t slot = uint32_t(i) % (QUAD_VB_VERTICES / 4);
    void* data = nullptr;
    if (g_pQuadVB->Lock(slot * 4 * QUAD_VB_VERTEX_SIZE, 4 * QUAD_VB_VERTEX_SIZE, &data,
                        slot == 0 ? GFX_LOCK_DISCARD : GFX_LOCK_NOOVERWRITE) != GFX_OK)
      continue;
    // The remainders spread the quads while keeping them on the 800 by 600 screen: quad 100 is at
    // x = 1300 % 760 = 540 and y = 700 % 560 = 140, and the furthest right edge is 759 + 31.5 =
    // 790.5.
    float x = float((i * 13) % 760), y = float((i * 7) % 560);
    auto* v = static_cast<ScreenVertex*>(data);
    // Half a pixel is taken off because Direct3D 9 style screen coordinates put pixel centres on
    // whole numbers; the 32 texels then fall exactly on 32 pixels. The order top left, top right,
    // bottom left, bottom right is what the strip needs for its two triangles.
    v[0] = {x - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0};
    v[1] = {x + 31.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 1, 0};
    v[2] = {x - 0.5f, y + 31.5f, 0, 1, 0xFFFFFFFF, 0, 1};
    v[3] = {x + 31.5f, y + 31.5f, 0, 1, 0xFFFFFFFF, 1, 1};
    g_pQuadVB->Unlock();
    GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE);
    GfxSetFVF(QUAD_VB_FVF);
    GfxDrawPrimitive(GFX_PT_TRIANGLESTRIP, slot * 4, 2);
  }
  GfxEndScene();
  GfxPresent();
}

void RunQuads(benchmark::State& state) {
  GfxTexture* texture = nullptr;
  if (GfxCreateTexture(32, 32, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture) != GFX_OK) {
    state.SkipWithError("no texture");
    return;
  }
  // Each call follows a new device, so the first frame of each call is the forced one.
  bool first = true;
  for (auto _ : state) {
    DrawFrame(texture, first);
    first = false;
  }
  state.counters["draws_per_second"] =
      benchmark::Counter(double(state.iterations()) * kQuads, benchmark::Counter::kIsRate);
  // Unbinds the texture and the quad buffer, so the device no longer refers to them when they are
  // released.
  GfxSetTexture(0, nullptr, 1);
  GfxSetStreamSource(0, nullptr, 0, 0);
  texture->Release();
}

void BM_QuadsNullDevice(benchmark::State& state) {
  if (!StartDevice(MakeBenchNullApi, 800, 600)) {
    state.SkipWithError("null device did not start");
    return;
  }
  static_cast<GfxNullDevice*>(g_pD3DDevice)->SetRecordDraws(false);
  RunQuads(state);
}
BENCHMARK(BM_QuadsNullDevice)->Unit(benchmark::kMillisecond);

void BM_QuadsOpenGL(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !display[0]) {
    state.SkipWithError("no display");
    return;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  PlatWindowClass windowClass;
  windowClass.className = "GfxQuads";
  windowClass.proc = NoProc;
  PlatRegisterClass(windowClass);
  PlatWindowDesc desc;
  desc.className = "GfxQuads";
  desc.title = "quads";
  desc.width = 800;
  desc.height = 600;
  desc.windowed = 1;
  HWND window = PlatCreateWindow(desc);
  g_hMainWnd = window;
  if (!window || !StartDevice(GfxCreateGLApi, 800, 600)) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  RunQuads(state);
  // This benchmark owns its window, so the device is torn down here while the window still exists.
  // Clearing g_hMainWnd afterwards keeps a destroyed handle from being used by a later start.
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
  PlatDestroyWindow(window);
  g_hMainWnd = nullptr;
}
BENCHMARK(BM_QuadsOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
