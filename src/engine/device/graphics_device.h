// The program's one graphics device and everything that describes it: the
// api object, the device, its present parameters and capabilities, the
// chosen formats, the screen size the UI lays itself out against, and the
// two callbacks through which the rest of the program gives up and recreates
// its default-pool resources around a reset. The adapter is checked before
// the device is created; the lost-device cycle is hidden inside
// GfxPresent.
#pragma once

#include "platform/gfx/gfx_report_records.h"

#include <cstdint>

#include "engine/device/screen_size.h"
#include "platform/gfx/gfx_device.h"

using GfxDeviceObjectsFn = void (*)();

extern GfxApi* g_pDirect3D;
extern GfxDevice* g_pD3DDevice;
extern GfxPresentParams g_PresentParams;
extern GfxCaps g_D3DCaps;
extern uint32_t g_iAdapter;
extern GfxDevType g_DeviceType;
extern GfxFormat g_BackBufferFormat;
extern GfxFormat g_AdapterFormat;
extern GfxFormat g_DepthStencilFormat;
extern int g_b32BitModeFound;
extern int g_bMultiSample;
extern int g_iMultiSampleType;
extern GfxDeviceObjectsFn g_pfnReleaseDeviceObjects;
extern GfxDeviceObjectsFn g_pfnRestoreDeviceObjects;

// The full-screen sizes offered to the player: the caller's array holds at
// least this many entries.
inline constexpr int GFX_MAX_DISPLAY_MODES = 100;

// Which back end GfxCreateDirect3D makes: OpenGL unless replaced (tests and
// benchmarks install the null device's api). The factory answers null when
// no api can be had.
using GfxApiFactory = GfxApi* (*)();
void GfxSetApiFactory(GfxApiFactory factory);

// Creation and queries.
int GfxCreateDirect3D();
int GfxGetDesktopMode(GfxDisplayMode* mode);
int GfxIsDisplayModeSupported(int width, int height);
void GfxEnumDisplayModes(int* count, GfxDisplayMode* modes);
int Get3DCaps(int width, int height, int windowed);
int InitializeGraphics(int width, int height, int clientWidth, int clientHeight, int windowed);
int GfxChangeDisplayMode(int width, int height, int windowed, int fallback);
void GfxSetReleaseCallback(GfxDeviceObjectsFn fn);
void GfxSetRestoreCallback(GfxDeviceObjectsFn fn);
int GfxReleaseBeforeReset();
GfxFormat GfxGetDepthStencilFormat();
uint32_t GfxGetAdapterIndex();
GfxDevType GfxGetDeviceType();
GfxFormat GfxGetAdapterFormat();
GfxCaps* GfxGetCaps();
// The client capability report's two records of adapter 0 (the hardware
// device type for the capabilities): 1 with the record filled, 0 when the
// graphics object is missing or the query failed.
int GfxGetAdapterIdentifierRecord(GfxAdapterIdentifier* out);
int GfxGetDeviceCapsRecord(uint8_t* out);
GfxApi* GfxGetDirect3D();
GfxDevice* GfxGetDevice();

// Per frame.
int GfxClear(uint32_t color);
int GfxBeginScene(int rewind);
int GfxEndScene();
void GfxPresent();
void GfxSetMultiSampleAntiAlias(int on);
