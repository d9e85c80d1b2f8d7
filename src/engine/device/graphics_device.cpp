/*
 * Owns the one graphics API object and device, and takes them through creation, mode changes,
 * frames and recovery after loss. GfxCreateDirect3D must succeed first; InitializeGraphics then
 * probes the adapter with Get3DCaps, which leaves the chosen formats in globals, and creates the
 * device from them. A mode change and GfxPresent's recovery share one path: release device
 * objects, refill the present parameters, reset, restore. The screen size and windowed flag record
 * the mode last set up successfully, and recovery rebuilds from them.
 */
#include "engine/device/graphics_device.h"

#include <algorithm>
#include <cstdio>

#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/file_textures.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

GfxApi* g_pDirect3D = nullptr;
GfxDevice* g_pD3DDevice = nullptr;
GfxPresentParams g_PresentParams;
GfxCaps g_D3DCaps;
int g_iScreenWidth = 0;
int g_iScreenHeight = 0;
int g_bWindowed = 0;
uint32_t g_iAdapter = 0;
GfxDevType g_DeviceType = GFX_DEVTYPE_HAL;
GfxFormat g_BackBufferFormat = GFX_FMT_FORCE_DWORD;
GfxFormat g_AdapterFormat = GFX_FMT_FORCE_DWORD;
GfxFormat g_DepthStencilFormat = GFX_FMT_D24S8;
int g_b32BitModeFound = 0;
int g_bMultiSample = 0;
int g_iMultiSampleType = 0;
GfxDeviceObjectsFn g_pfnReleaseDeviceObjects = nullptr;
GfxDeviceObjectsFn g_pfnRestoreDeviceObjects = nullptr;

namespace {
// Read only when GfxCreateDirect3D runs, so another factory has to be set before that call.
GfxApiFactory g_pfnApiFactory = GfxCreateGLApi;

// The device attaches to the main window's native window (an SDL_Window*
// for the OpenGL back end); null before the window exists.
void* DeviceWindow() { return PlatGetNativeWindow(GetMainWindow()); }

void Print(const char* line) {
  std::fputs(line, stdout);
  // A null argument flushes every open output stream, not just stdout.
  std::fflush(nullptr);
}

// Starts from a fresh record so nothing of an earlier mode carries over. A windowed back buffer
// gets size 0, which in Direct3D 9 means the window's client area. The depth format is the one
// Get3DCaps settled on, so that has to run first.
void FillPresentParams(int width, int height, int windowed, GfxFormat backBufferFormat) {
  g_PresentParams = GfxPresentParams{};
  g_PresentParams.BackBufferWidth = windowed ? 0 : uint32_t(width);
  g_PresentParams.BackBufferHeight = windowed ? 0 : uint32_t(height);
  g_PresentParams.BackBufferFormat = backBufferFormat;
  g_PresentParams.BackBufferCount = 2;
  g_PresentParams.MultiSampleType = g_bMultiSample ? uint32_t(g_iMultiSampleType) : 0;
  g_PresentParams.SwapEffect = GFX_SWAPEFFECT_DISCARD;
  g_PresentParams.hDeviceWindow = DeviceWindow();
  g_PresentParams.Windowed = windowed ? 1 : 0;
  g_PresentParams.EnableAutoDepthStencil = 1;
  g_PresentParams.AutoDepthStencilFormat = g_DepthStencilFormat;
  g_PresentParams.Flags = 0;
  g_PresentParams.FullScreen_RefreshRateInHz = 0;
  g_PresentParams.PresentationInterval = windowed ? GFX_PRESENT_INTERVAL_DEFAULT : GFX_PRESENT_INTERVAL_IMMEDIATE;
}

// Answers 0 so that a failed check can show its text and fail in a single return statement.
int Refuse(const char* text) {
  PlatMessageBox("Error", text, PLAT_MB_OK);
  return 0;
}

// Leaves both values as they were when there is no device or the query fails; GfxChangeDisplayMode
// then keeps the size it asked for.
void ReadClientSize(int* width, int* height) {
  uint32_t w = 0, h = 0;
  if (g_pD3DDevice && g_pD3DDevice->GetWindowClientSize(&w, &h) == GFX_OK) {
    *width = int(w);
    *height = int(h);
  }
}

// The release, reset and restore steps shared by a mode change and the
// lost-device cycle; answers the reset's result.
GfxResult ResetAndRestore() {
  // The caller has already run GfxReleaseBeforeReset, since a Direct3D 9 reset fails while
  // default-pool resources are alive. If the reset fails, nothing is rebuilt and the shared
  // buffers stay released.
  GfxResult r = g_pD3DDevice->Reset(&g_PresentParams);
  if (r != GFX_OK) return r;
  // The shared buffers come back before the callback runs, so the callback can already rely on
  // them.
  GfxCreateSharedQuadBuffers();
  if (g_pfnRestoreDeviceObjects) g_pfnRestoreDeviceObjects();
  // A Direct3D 9 reset puts render states back to their defaults, so this one is set again; the
  // call does nothing while g_bMultiSample is 0.
  GfxSetMultiSampleAntiAlias(1);
  return GFX_OK;
}
}  // namespace

void GfxSetApiFactory(GfxApiFactory factory) { g_pfnApiFactory = factory ? factory : GfxCreateGLApi; }

int GfxCreateDirect3D() {
  g_pDirect3D = g_pfnApiFactory();
  if (!g_pDirect3D) {
    PlatMessageBox("Orun Online", "Direct3DCreate9 ERROR", PLAT_MB_OK);
    return 0;
  }
  return 1;
}

int GfxGetDesktopMode(GfxDisplayMode* mode) {
  if (!g_pDirect3D || !mode) return 0;
  return g_pDirect3D->GetAdapterDisplayMode(g_iAdapter, mode) == GFX_OK ? 1 : 0;
}

// Only the size has to match; refresh rate is ignored, and a mode that cannot be read is skipped.
int GfxIsDisplayModeSupported(int width, int height) {
  if (!g_pDirect3D) return 0;
  uint32_t n = g_pDirect3D->GetAdapterModeCount(g_iAdapter, GFX_FMT_X8R8G8B8);
  for (uint32_t i = 0; i < n; ++i) {
    GfxDisplayMode m;
    if (g_pDirect3D->EnumAdapterModes(g_iAdapter, GFX_FMT_X8R8G8B8, i, &m) != GFX_OK) continue;
    if (m.Width == uint32_t(width) && m.Height == uint32_t(height)) return 1;
  }
  return 0;
}

// modes needs room for GFX_MAX_DISPLAY_MODES entries. The count is zeroed before the other checks,
// so a caller that passed one reads 0 when there is no API object.
void GfxEnumDisplayModes(int* count, GfxDisplayMode* modes) {
  if (count) *count = 0;
  if (!g_pDirect3D || !count || !modes) return;
  struct Size {
    uint32_t w, h;
  };
  Size kept[GFX_MAX_DISPLAY_MODES];
  int n = 0;
  uint32_t total = g_pDirect3D->GetAdapterModeCount(g_iAdapter, GFX_FMT_X8R8G8B8);
  for (uint32_t i = 0; i < total; ++i) {
    GfxDisplayMode m;
    if (g_pDirect3D->EnumAdapterModes(g_iAdapter, GFX_FMT_X8R8G8B8, i, &m) != GFX_OK) continue;
    // Both sides must reach the minimum: 1280x720 is dropped because 720 is below 768.
    if (m.Width < 1024 || m.Height < 768) continue;
    // An adapter lists a size once per refresh rate, so 1024x768 at 60 and at 75 Hz ends up as one
    // entry.
    bool seen = std::any_of(kept, kept + n, [&](const Size& s) { return s.w == m.Width && s.h == m.Height; });
    if (seen) continue;
    // The list holds 100 sizes; further sizes are left out rather than
    // written past it.
    if (n == GFX_MAX_DISPLAY_MODES) break;
    kept[n++] = {m.Width, m.Height};
  }
  // Width decides first, then height: 1280x768, 1280x1024, 1440x900.
  std::sort(kept, kept + n, [](const Size& a, const Size& b) { return a.w != b.w ? a.w < b.w : a.h < b.h; });
  *count = n;
  for (int i = 0; i < n; ++i) {
    // Only the size is written; the other fields of the caller's records keep what they held.
    modes[i].Width = kept[i].w;
    modes[i].Height = kept[i].h;
  }
}

// Checks the adapter step by step and stops at the first refusal, which shows its own message. It
// needs only the API object, so it can run before a device exists. Its results are the back
// buffer, adapter and depth formats left in globals for FillPresentParams and device creation.
int Get3DCaps(int width, int height, int windowed) {
  if (!g_pDirect3D) return 0;
  uint32_t n = g_pDirect3D->GetAdapterModeCount(g_iAdapter, GFX_FMT_X8R8G8B8);
  for (uint32_t i = 0; i < n; ++i) {
    GfxDisplayMode m;
    if (g_pDirect3D->EnumAdapterModes(g_iAdapter, GFX_FMT_X8R8G8B8, i, &m) != GFX_OK) continue;
    if (m.Width == uint32_t(width) && m.Height == uint32_t(height) && m.Format == GFX_FMT_X8R8G8B8) {
      g_BackBufferFormat = GFX_FMT_X8R8G8B8;
      g_b32BitModeFound = 1;
    }
  }
  if (!g_b32BitModeFound) return Refuse("Display Adapter don't support 32bit mode");

  g_AdapterFormat = g_BackBufferFormat;
  // A window shares the desktop, so the checks below run against the desktop's format; full screen
  // uses the back buffer's own.
  if (windowed) {
    GfxDisplayMode desktop;
    if (g_pDirect3D->GetAdapterDisplayMode(g_iAdapter, &desktop) != GFX_OK)
      return Refuse("GetAdapterDisplayMode ERROR");
    g_AdapterFormat = desktop.Format;
  }
  if (g_pDirect3D->CheckDeviceType(g_iAdapter, g_DeviceType, g_AdapterFormat, g_AdapterFormat, windowed) != GFX_OK)
    return Refuse("Hardware Accelerated Pixel Format Required");
  if (g_pDirect3D->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, GFX_USAGE_RENDERTARGET,
                                     GFX_RTYPE_SURFACE, g_BackBufferFormat) != GFX_OK)
    return Refuse("Hardware Accelerated Surface Format Required");
  if (g_pDirect3D->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, 0, GFX_RTYPE_TEXTURE,
                                     GFX_FMT_A1R5G5B5) != GFX_OK)
    return Refuse("Hardware Accelerated D3DFMT_A1R5G5B5 Texture Format Required");
  if (g_pDirect3D->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, 0, GFX_RTYPE_TEXTURE,
                                     GFX_FMT_A4R4G4B4) != GFX_OK)
    return Refuse("Hardware Accelerated D3DFMT_A4R4G4B4  Texture Format Required");
  // Prefers 24-bit depth with 8 stencil bits and falls back to 16-bit depth, which has no stencil.
  // Only when both are refused does the probe fail.
  g_DepthStencilFormat = GFX_FMT_D24S8;
  if (g_pDirect3D->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, GFX_USAGE_DEPTHSTENCIL,
                                     GFX_RTYPE_SURFACE, GFX_FMT_D24S8) != GFX_OK) {
    g_DepthStencilFormat = GFX_FMT_D16;
    if (g_pDirect3D->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, GFX_USAGE_DEPTHSTENCIL,
                                       GFX_RTYPE_SURFACE, GFX_FMT_D16) != GFX_OK)
      return Refuse("Hardware Accelerated 16bit depth buffer Required");
  }
  if (g_pDirect3D->CheckDepthStencilMatch(g_iAdapter, g_DeviceType, g_AdapterFormat, g_AdapterFormat,
                                          g_DepthStencilFormat) != GFX_OK)
    return Refuse("Hardware Accelerated Render Target and Depth Required");
  // Each successful probe leaves multisampling off, so the present parameters filled afterwards
  // carry type 0.
  g_bMultiSample = 0;
  g_iMultiSampleType = 0;
  return 1;
}

// Needs the API object from GfxCreateDirect3D. Unlike a reset, it neither makes the shared quad
// buffers nor runs the restore callback.
int InitializeGraphics(int width, int height, int clientWidth, int clientHeight, int windowed) {
  if (!Get3DCaps(width, height, windowed)) {
    PlatMessageBox("Orun Online", "Get3DCaps ERROR1", PLAT_MB_OK);
    return 0;
  }
  g_bWindowed = windowed;
  if (windowed) {
    GfxDisplayMode desktop;
    if (g_pDirect3D->GetAdapterDisplayMode(g_iAdapter, &desktop) != GFX_OK) {
      PlatMessageBox("3DTEST", "GetAdapterDisplayMode ERROR", PLAT_MB_OK);
      return 0;
    }
    // Replaces the format from the probe, so a windowed back buffer matches the desktop.
    g_BackBufferFormat = desktop.Format;
  }
  FillPresentParams(width, height, windowed, g_BackBufferFormat);

  // Textures of a device made before are no texture of this one.
  ForgetFileTextures();
  GfxResult r = g_pDirect3D->CreateDevice(g_iAdapter, g_DeviceType, DeviceWindow(),
                                          GFX_CREATE_HARDWARE_VERTEXPROCESSING | GFX_CREATE_MULTITHREADED,
                                          &g_PresentParams, &g_pD3DDevice);
  if (r != GFX_OK) {
    if (!windowed) {
      std::fputs(r == GFX_ERR_OUTOFVIDEOMEMORY ? "D3DERR_OUTOFVIDEOMEMORY"
                 : r == GFX_ERR_NOTAVAILABLE   ? "D3DERR_NOTAVAILABLE"
                 : r == GFX_ERR_INVALIDCALL    ? "D3DERR_INVALIDCALL"
                                               : "DEFAULT",
                 stdout);
      std::fflush(stdout);
    }
    // Second try with the same parameters, but with vertices processed in software, for adapters
    // that refuse hardware vertex processing.
    r = g_pDirect3D->CreateDevice(g_iAdapter, g_DeviceType, DeviceWindow(),
                                  GFX_CREATE_SOFTWARE_VERTEXPROCESSING | GFX_CREATE_MULTITHREADED, &g_PresentParams,
                                  &g_pD3DDevice);
    if (r != GFX_OK) {
      // The other functions test this pointer, so after a failure they do nothing or answer 0.
      g_pD3DDevice = nullptr;
      return 0;
    }
  }
  g_pD3DDevice->GetDeviceCaps(&g_D3DCaps);
  // In a window the drawable area is the client area, not the requested mode size.
  g_iScreenWidth = windowed ? clientWidth : width;
  g_iScreenHeight = windowed ? clientHeight : height;
  return 1;
}

int GfxChangeDisplayMode(int width, int height, int windowed, int fallback) {
  if (!g_pD3DDevice) return 0;
  // Probing comes before the release, so a refused mode leaves the device and its buffers
  // untouched. With fallback set, a refused 1600x900 is probed again as 1024x768, and that becomes
  // the size to set; the answer is then 1 as well, so callers read the real size from the screen
  // globals.
  if (!Get3DCaps(width, height, windowed)) {
    if (!fallback || !Get3DCaps(1024, 768, windowed)) return 0;
    width = 1024;
    height = 768;
  }
  GfxReleaseBeforeReset();
  // The window's style and size for the mode, then the present parameters.
  g_pD3DDevice->SetWindowMode(uint32_t(width), uint32_t(height), windowed);
  FillPresentParams(width, height, windowed, g_BackBufferFormat);
  GfxResult r = ResetAndRestore();
  if (r == GFX_OK) {
    // Mode and size are stored only after the reset succeeded; until then GfxPresent's recovery
    // would still use the previous ones.
    g_bWindowed = windowed;
    if (windowed) {
      // The window may not have got exactly the requested client area, so the real one is read
      // back.
      ReadClientSize(&width, &height);
    }
    g_iScreenWidth = width;
    g_iScreenHeight = height;
    return 1;
  }
  if (r == GFX_E_OUTOFMEMORY)
    Print("RESET E_OUTOFMEMORY\n");
  else if (r == GFX_ERR_OUTOFVIDEOMEMORY)
    Print("RESET D3DERR_OUTOFVIDEOMEMORY\n");
  else if (r == GFX_ERR_INVALIDCALL)
    Print("RESET D3DERR_INVALIDCALL\n");
  return 0;
}

void GfxSetReleaseCallback(GfxDeviceObjectsFn fn) { g_pfnReleaseDeviceObjects = fn; }
void GfxSetRestoreCallback(GfxDeviceObjectsFn fn) { g_pfnRestoreDeviceObjects = fn; }

int GfxReleaseBeforeReset() {
  // The reverse of the restore order: the callback's objects go first, the shared buffers last.
  if (g_pfnReleaseDeviceObjects) g_pfnReleaseDeviceObjects();
  GfxReleaseSharedQuadBuffers();
  return 1;
}

GfxFormat GfxGetDepthStencilFormat() { return g_DepthStencilFormat; }
uint32_t GfxGetAdapterIndex() { return g_iAdapter; }
GfxDevType GfxGetDeviceType() { return g_DeviceType; }
GfxFormat GfxGetAdapterFormat() { return g_AdapterFormat; }
GfxCaps* GfxGetCaps() { return &g_D3DCaps; }
GfxApi* GfxGetDirect3D() { return g_pDirect3D; }
GfxDevice* GfxGetDevice() { return g_pD3DDevice; }

int GfxClear(uint32_t color) {
  if (!g_pD3DDevice) return 0;
  // Depth is cleared to 1.0, the far end of the range. The stencil flag is not passed, so stencil
  // contents stay and the final 0 has no effect.
  return g_pD3DDevice->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, color, 1.0f, 0) == GFX_OK ? 1 : 0;
}

// The draw counters restart even when there is no device or the scene fails to begin; the model
// buffer statistics restart only after a successful begin with rewind nonzero.
int GfxBeginScene(int rewind) {
  g_iDrawPrimitiveCalls = 0;
  g_iDrawIndexedPrimitiveCalls = 0;
  g_iPrimitivesDrawn = 0;
  if (!g_pD3DDevice) return 0;
  GfxResult r = g_pD3DDevice->BeginScene();
  if (r != GFX_OK) {
    std::printf("BeginScene Error 2[%d]\n", int(r));
    std::fflush(stdout);
    return 0;
  }
  if (rewind) g_modelBufferStats = GfxModelBufferStats{};
  return 1;
}

int GfxEndScene() {
  if (!g_pD3DDevice) return 0;
  return g_pD3DDevice->EndScene() == GFX_OK ? 1 : 0;
}

void GfxPresent() {
  if (!g_pD3DDevice) return;
  if (g_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr) == GFX_OK) return;
  // Lost: wait until the device can be reset, then release, reset, restore.
  if (g_pD3DDevice->TestCooperativeLevel() != GFX_ERR_DEVICENOTRESET) return;
  // After a failed reset a later frame can come through here again, so the release callback must
  // cope with running twice without a restore in between.
  GfxReleaseBeforeReset();
  FillPresentParams(g_iScreenWidth, g_iScreenHeight, g_bWindowed, g_BackBufferFormat);
  GfxResult r = ResetAndRestore();
  if (r == GFX_OK) {
    Print("Reset Success\n");
    return;
  }
  if (r == GFX_E_OUTOFMEMORY)
    Print("RESET E_OUTOFMEMORY\n");
  else if (r == GFX_ERR_OUTOFVIDEOMEMORY)
    Print("RESET D3DERR_OUTOFVIDEOMEMORY\n");
  else if (r == GFX_ERR_DEVICELOST)
    Print("RESET D3DERR_DEVICELOST\n");
  else if (r == GFX_ERR_INVALIDCALL)
    Print("RESET D3DERR_INVALIDCALL\n");
  else
    Print("RESET D3DERR_UNKNOWN\n");
}

void GfxSetMultiSampleAntiAlias(int on) {
  // The state is touched only when the device was set up for multisampling.
  if (g_pD3DDevice && g_bMultiSample) g_pD3DDevice->SetRenderState(GFX_RS_MULTISAMPLEANTIALIAS, on != 0 ? 1 : 0);
}

int GfxGetAdapterIdentifierRecord(GfxAdapterIdentifier* out) {
  if (!g_pDirect3D || !out) return 0;
  return g_pDirect3D->GetAdapterIdentifier(0, 0, out) == GFX_OK ? 1 : 0;
}

// Asks the API object rather than the device, so it works before InitializeGraphics, whereas
// GfxGetCaps has real values only after it. The caller's buffer is untouched on failure.
int GfxGetDeviceCapsRecord(uint8_t* out) {
  if (!g_pDirect3D || !out) return 0;
  GfxCaps caps;
  if (g_pDirect3D->GetDeviceCaps(0, GFX_DEVTYPE_HAL, &caps) != GFX_OK) return 0;
  FillGfxCapsRecord(caps, out);
  return 1;
}
