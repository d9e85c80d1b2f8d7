/*
 * Drives device start-up, mode changes, the lost-device cycle and scene bookkeeping through the
 * module's functions, on a null device that records what reaches it. A test first edits the fake
 * adapter, because the api is made from it in GfxCreateDirect3D, then creates the device and reads
 * back globals, call counts, message boxes and printed lines. The lost-device tests add release
 * and restore callbacks that log their order into g_calls, and step the recovery forward with one
 * GfxPresent at a time.
 */
#include "engine/device/graphics_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/device/null_device_fixture.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

namespace {

// A way to spoil the typical adapter, and the one message box that Get3DCaps must then show.
struct AdapterFault {
  const char* name;
  std::function<void(GfxNullAdapter&)> apply;
  int windowed;
  const char* expectedBox;  // null: the checks pass
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure output
// instead of the struct's raw bytes.
void PrintTo(const AdapterFault& f, std::ostream* os) { *os << f.name; }

class Get3DCapsTest : public NullDeviceTest, public ::testing::WithParamInterface<AdapterFault> {};

TEST_P(Get3DCapsTest, FirstFailingCheckShowsItsBox) {
  const AdapterFault& f = GetParam();
  // Must come before the api is created, since MakeApi hands the adapter to GfxNullApi at that
  // point.
  f.apply(Adapter());
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  int ok = Get3DCaps(1024, 768, f.windowed);
  if (f.expectedBox) {
    EXPECT_EQ(ok, 0);
    // One box exactly: the first failing check ends the function, so later checks add nothing.
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{f.expectedBox});
    EXPECT_EQ(PlatGetShownMessageBoxes()[0].title, "Error");
  } else {
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(BoxTexts().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Get3DCapsTest,
    ::testing::Values(AdapterFault{"NoMatchingMode",
                                   [](GfxNullAdapter& a) {
                                     a.modes = {{800, 600, 60, GFX_FMT_X8R8G8B8}};
                                   },
                                   0, "Display Adapter don't support 32bit mode"},
                      AdapterFault{"NoMatchingModeWindowed",
                                   [](GfxNullAdapter& a) {
                                     // The size is listed, but only in a 16-bit format; a windowed
                                     // start needs a 32-bit mode as well.
                                     a.modes = {{1024, 768, 60, GFX_FMT_R5G6B5}};
                                   },
                                   1, "Display Adapter don't support 32bit mode"},
                      AdapterFault{"DesktopModeUnreadable", [](GfxNullAdapter& a) { a.failDisplayMode = true; }, 1,
                                   "GetAdapterDisplayMode ERROR"},
                      AdapterFault{"NoHardwareDevice", [](GfxNullAdapter& a) { a.hardwareDeviceType = false; }, 0,
                                   "Hardware Accelerated Pixel Format Required"},
                      AdapterFault{"NoRenderTarget", [](GfxNullAdapter& a) { a.renderTargetFormats.clear(); }, 0,
                                   "Hardware Accelerated Surface Format Required"},
                      AdapterFault{"NoA1R5G5B5", [](GfxNullAdapter& a) { a.textureFormats.erase(GFX_FMT_A1R5G5B5); }, 0,
                                   "Hardware Accelerated D3DFMT_A1R5G5B5 Texture Format Required"},
                      AdapterFault{"BothTextureFormatsMissing",
                                   [](GfxNullAdapter& a) {
                                     a.textureFormats.erase(GFX_FMT_A4R4G4B4);
                                     a.textureFormats.erase(GFX_FMT_A1R5G5B5);  // the earlier check fails first
                                   },
                                   0, "Hardware Accelerated D3DFMT_A1R5G5B5 Texture Format Required"},
                      AdapterFault{"NoA4R4G4B4", [](GfxNullAdapter& a) { a.textureFormats.erase(GFX_FMT_A4R4G4B4); }, 0,
                                   "Hardware Accelerated D3DFMT_A4R4G4B4  Texture Format Required"},
                      AdapterFault{"NoDepth", [](GfxNullAdapter& a) { a.depthFormats.clear(); }, 0,
                                   "Hardware Accelerated 16bit depth buffer Required"},
                      AdapterFault{"NoDepthMatch", [](GfxNullAdapter& a) { a.depthStencilMatch = false; }, 0,
                                   "Hardware Accelerated Render Target and Depth Required"},
                      AdapterFault{"Typical", [](GfxNullAdapter&) {}, 0, nullptr}),
    [](const ::testing::TestParamInfo<AdapterFault>& i) { return std::string(i.param.name); });

TEST_F(NullDeviceTest, DepthFallsBackToD16) {
  // With no D24S8 on offer, the check settles for D16 and still passes.
  Adapter().depthFormats = {GFX_FMT_D16};
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  EXPECT_EQ(Get3DCaps(1024, 768, 0), 1);
  EXPECT_EQ(g_DepthStencilFormat, GFX_FMT_D16);
  EXPECT_EQ(int(g_DepthStencilFormat), 80);
  EXPECT_EQ(g_BackBufferFormat, GFX_FMT_X8R8G8B8);
}

TEST_F(NullDeviceTest, FoundModeStaysFoundForLaterSizes) {
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(Get3DCaps(1024, 768, 0), 1);
  EXPECT_EQ(g_b32BitModeFound, 1);
  // 1600x1200 is not listed, but the flag from the first call holds.
  EXPECT_EQ(Get3DCaps(1600, 1200, 0), 1);
}

TEST_F(NullDeviceTest, EnumDisplayModesKeepsLargeSizesOnceSorted) {
  // Of these five, 800x600 is too small, 1600x1200 is 16-bit, and the two 1024x768 entries differ
  // only in refresh rate and merge into one. That leaves 1024x768 and 1280x1024, in that order
  // although the adapter lists them the other way round.
  Adapter().modes = {{1280, 1024, 60, GFX_FMT_X8R8G8B8},
                     {800, 600, 60, GFX_FMT_X8R8G8B8},
                     {1024, 768, 60, GFX_FMT_X8R8G8B8},
                     {1024, 768, 75, GFX_FMT_X8R8G8B8},
                     {1600, 1200, 60, GFX_FMT_R5G6B5}};
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  GfxDisplayMode modes[GFX_MAX_DISPLAY_MODES];
  for (auto& m : modes) m.RefreshRate = 777;
  int count = -1;
  GfxEnumDisplayModes(&count, modes);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(modes[0].Width, 1024u);
  EXPECT_EQ(modes[0].Height, 768u);
  EXPECT_EQ(modes[1].Width, 1280u);
  EXPECT_EQ(modes[1].Height, 1024u);
  EXPECT_EQ(modes[0].RefreshRate, 777u);  // only the size is written
}

TEST_F(NullDeviceTest, EnumDisplayModesStopsAtTheListSize) {
  Adapter().modes.clear();
  // 150 distinct widths, 1024 to 1173, more than the list can hold. Entry 99 is then 1024 + 99 =
  // 1123.
  for (uint32_t i = 0; i < 150; ++i) Adapter().modes.push_back({1024 + i, 768, 60, GFX_FMT_X8R8G8B8});
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  struct {
    GfxDisplayMode modes[GFX_MAX_DISPLAY_MODES];
    GfxDisplayMode guard;
  } out;
  // Sits right behind the array, so a write just past its last entry would change this value.
  out.guard.Width = 0xABCD;
  int count = 0;
  GfxEnumDisplayModes(&count, out.modes);
  EXPECT_EQ(count, GFX_MAX_DISPLAY_MODES);
  EXPECT_EQ(out.modes[0].Width, 1024u);
  EXPECT_EQ(out.modes[99].Width, 1123u);
  EXPECT_EQ(out.guard.Width, 0xABCDu);
}

TEST_F(NullDeviceTest, FullScreenDeviceFallsBackToSoftwareProcessing) {
  // Refusing only this flag makes the first creation fail and the second one, with software vertex
  // processing, succeed.
  Adapter().failCreateFlags = {GFX_CREATE_HARDWARE_VERTEXPROCESSING};
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  testing::internal::CaptureStdout();
  int ok = InitializeGraphics(1280, 1024, 1000, 700, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "D3DERR_NOTAVAILABLE");
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Api()->CreateDeviceCalls(), 2u);
  EXPECT_EQ(Api()->LastBehaviorFlags(), GFX_CREATE_SOFTWARE_VERTEXPROCESSING | GFX_CREATE_MULTITHREADED);
  // Full screen takes the mode size, 1280x1024, and not the 1000x700 client size.
  EXPECT_EQ(g_iScreenWidth, 1280);
  EXPECT_EQ(g_iScreenHeight, 1024);
  EXPECT_EQ(g_PresentParams.BackBufferWidth, 1280u);
  EXPECT_EQ(g_PresentParams.PresentationInterval, GFX_PRESENT_INTERVAL_IMMEDIATE);
  EXPECT_EQ(g_D3DCaps.MaxTextureWidth, 4096u);
}

TEST_F(NullDeviceTest, WindowedDeviceTakesDesktopFormatAndClientSize) {
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(InitializeGraphics(1024, 768, 1000, 700, 1), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_bWindowed, 1);
  EXPECT_EQ(g_iScreenWidth, 1000);
  EXPECT_EQ(g_iScreenHeight, 700);
  EXPECT_EQ(g_PresentParams.Windowed, 1);
  // Zero lets the device take the back buffer size from the window, so the real size has to be
  // read from g_iScreenWidth and g_iScreenHeight.
  EXPECT_EQ(g_PresentParams.BackBufferWidth, 0u);
  EXPECT_EQ(g_PresentParams.BackBufferCount, 2u);
  EXPECT_EQ(g_PresentParams.EnableAutoDepthStencil, 1);
  EXPECT_EQ(g_PresentParams.AutoDepthStencilFormat, GFX_FMT_D24S8);
  EXPECT_EQ(g_PresentParams.PresentationInterval, GFX_PRESENT_INTERVAL_DEFAULT);
}

TEST_F(NullDeviceTest, DeviceThatCannotBeCreatedAnswersZeroWithoutBox) {
  // The caps checks pass and only the creation is refused, so the failure shows in the return
  // value and the null device pointer, not in a box.
  Adapter().failCreateFlags = {GFX_CREATE_MULTITHREADED};
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  EXPECT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 0);
  EXPECT_EQ(g_pD3DDevice, nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(NullDeviceTest, FailedCapsShowSecondBox) {
  Adapter().modes.clear();
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  EXPECT_EQ(InitializeGraphics(1024, 768, 1024, 768, 0), 0);
  // Two boxes in a row: the first from the check that failed, the second from InitializeGraphics,
  // which gives up there.
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Display Adapter don't support 32bit mode", "Get3DCaps ERROR1"}));
  EXPECT_EQ(PlatGetShownMessageBoxes()[1].title, "Orun Online");
}

// ---- the lost-device cycle

std::vector<std::string> g_calls;
// Logs whether the quad buffer still exists at the moment of the call, which turns the order of
// steps into something a test can compare: release has to run before the shared buffers are freed.
void OnRelease() { g_calls.push_back(g_pQuadVB ? "release" : "release-without-buffers"); }
// The counterpart: both buffers must be rebuilt before this runs.
void OnRestore() { g_calls.push_back(g_pQuadVB && g_pModelIB ? "restore" : "restore-without-buffers"); }

// Starts each test with a full-screen 1024x768 device, logging callbacks and live shared buffers.
class LostDeviceTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    g_calls.clear();
    StartDevice(1024, 768, 0);
    GfxSetReleaseCallback(OnRelease);
    GfxSetRestoreCallback(OnRestore);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  }
  // Presents once and returns what was printed, since the outcome of a reset is reported on
  // stdout.
  std::string PresentFrame() {
    testing::internal::CaptureStdout();
    GfxPresent();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(LostDeviceTest, ResettableDeviceIsReleasedResetAndRestoredOnce) {
  // With true the device can be reset at once, so a single present does the whole cycle.
  Device()->LoseDevice(true);
  EXPECT_EQ(PresentFrame(), "Reset Success\n");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"release", "restore"}));
  EXPECT_EQ(Device()->Counts().reset, 1u);
  EXPECT_FALSE(Device()->IsLost());
  EXPECT_NE(g_pQuadVB, nullptr);
  EXPECT_EQ(Device()->LastResetParams().BackBufferWidth, 1024u);
  EXPECT_EQ(Device()->LastResetParams().Windowed, 0);
  // The next frame presents normally.
  EXPECT_EQ(PresentFrame(), "");
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(LostDeviceTest, StillLostDeviceWaits) {
  // Lost and not yet resettable: presents print nothing and must not run the callbacks until
  // SetResettable is called.
  Device()->LoseDevice(false);
  EXPECT_EQ(PresentFrame(), "");
  EXPECT_EQ(PresentFrame(), "");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Device()->Counts().reset, 0u);
  Device()->SetResettable();
  EXPECT_EQ(PresentFrame(), "Reset Success\n");
}

TEST_F(LostDeviceTest, FailedResetPrintsItsLineAndRetriesNextFrame) {
  // Four codes have a line of their own; the driver error has none and is printed as UNKNOWN.
  const struct {
    GfxResult code;
    const char* line;
  } cases[] = {
      {GFX_E_OUTOFMEMORY, "RESET E_OUTOFMEMORY\n"},
      {GFX_ERR_OUTOFVIDEOMEMORY, "RESET D3DERR_OUTOFVIDEOMEMORY\n"},
      {GFX_ERR_DEVICELOST, "RESET D3DERR_DEVICELOST\n"},
      {GFX_ERR_INVALIDCALL, "RESET D3DERR_INVALIDCALL\n"},
      {GFX_ERR_DRIVERINTERNALERROR, "RESET D3DERR_UNKNOWN\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    g_calls.clear();
    Device()->LoseDevice(true);
    // Only the next reset fails, so the present after it can succeed.
    Device()->FailResets(1, c.code);
    EXPECT_EQ(PresentFrame(), c.line);
    EXPECT_EQ(g_calls, std::vector<std::string>{"release"});
    EXPECT_EQ(g_pQuadVB, nullptr);  // released, not yet rebuilt
    EXPECT_EQ(PresentFrame(), "Reset Success\n");
    // The retry runs the whole cycle again, so release is called a second time with the buffers
    // already gone. A release callback must cope with being called twice before one restore.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release", "release-without-buffers", "restore"}));
  }
}

TEST_F(LostDeviceTest, ResetFailsWhileADefaultPoolResourceIsHeld) {
  GfxTexture* target = nullptr;
  ASSERT_EQ(GfxCreateTexture(64, 64, 1, GFX_USAGE_RENDERTARGET, GFX_FMT_A8R8G8B8, GFX_POOL_DEFAULT, &target), GFX_OK);
  Device()->LoseDevice(true);
  // As in Direct3D 9, a reset is refused while a default-pool resource is alive. Once the texture
  // is released, the next frame's reset goes through.
  EXPECT_EQ(PresentFrame(), "RESET D3DERR_INVALIDCALL\n");
  target->Release();
  EXPECT_EQ(PresentFrame(), "Reset Success\n");
}

TEST_F(LostDeviceTest, ChangeModeResetsIntoTheNewSize) {
  g_calls.clear();
  EXPECT_EQ(GfxChangeDisplayMode(1280, 1024, 0, 0), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"release", "restore"}));
  EXPECT_EQ(g_iScreenWidth, 1280);
  EXPECT_EQ(g_iScreenHeight, 1024);
  EXPECT_EQ(Device()->WindowWidth(), 1280u);
  EXPECT_EQ(Device()->WindowedMode(), 0);
  GfxSurface* back = nullptr;
  ASSERT_EQ(GfxGetBackBuffer(0, 0, &back), GFX_OK);
  GfxSurfaceDesc d;
  back->GetDesc(&d);
  back->Release();
  EXPECT_EQ(d.Width, 1280u);
}

TEST_F(LostDeviceTest, ChangeToWindowTakesClientSize) {
  EXPECT_EQ(GfxChangeDisplayMode(1024, 768, 1, 0), 1);
  EXPECT_EQ(g_bWindowed, 1);
  EXPECT_EQ(g_PresentParams.Windowed, 1);
  EXPECT_EQ(g_PresentParams.BackBufferWidth, 0u);
  EXPECT_EQ(Device()->WindowedMode(), 1);
  EXPECT_EQ(g_iScreenWidth, 1024);
}

TEST_F(LostDeviceTest, ChangeModeWithFallbackUses1024x768) {
  g_b32BitModeFound = 0;  // as on an adapter where no size has been found yet
  EXPECT_EQ(GfxChangeDisplayMode(1600, 1200, 0, 1), 1);
  // 1600x1200 is not listed and no earlier find covers it, so with the fallback on, the mode
  // becomes 1024x768.
  EXPECT_EQ(g_iScreenWidth, 1024);
  EXPECT_EQ(g_iScreenHeight, 768);
}

TEST_F(LostDeviceTest, ChangeModeWithoutFallbackLeavesDeviceAlone) {
  g_b32BitModeFound = 0;
  // With the fallback off, the change is refused before anything is released or reset.
  EXPECT_EQ(GfxChangeDisplayMode(1600, 1200, 0, 0), 0);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Device()->Counts().reset, 0u);
  EXPECT_EQ(g_iScreenWidth, 1024);
}

TEST_F(LostDeviceTest, RefusedModeIsUndoneByTheNextPresent) {
  // The flag found at start-up lets an unlisted size through to the reset,
  // which refuses it; the next frame resets back into the previous mode.
  testing::internal::CaptureStdout();
  EXPECT_EQ(GfxChangeDisplayMode(1600, 1200, 0, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "RESET D3DERR_INVALIDCALL\n");
  // After the refusal the module still describes 1024x768, but the device needs one more reset,
  // which the next present makes with that size.
  EXPECT_EQ(g_iScreenWidth, 1024);
  EXPECT_EQ(PresentFrame(), "Reset Success\n");
  EXPECT_EQ(Device()->LastResetParams().BackBufferWidth, 1024u);
  EXPECT_EQ(Device()->LastResetParams().BackBufferHeight, 768u);
}

TEST_F(NullDeviceTest, BeginSceneZeroesCountersAndReportsFailure) {
  StartDevice(1024, 768, 1);
  // Left-overs from an earlier frame, which a new scene must clear.
  g_iDrawPrimitiveCalls = 5;
  g_iPrimitivesDrawn = 9;
  g_modelBufferStats.verticesCopied = 40;
  EXPECT_EQ(GfxBeginScene(0), 1);
  EXPECT_EQ(GfxGetDrawPrimitiveCalls(), 0u);
  EXPECT_EQ(GfxGetPrimitivesDrawn(), 0u);
  EXPECT_EQ(g_modelBufferStats.verticesCopied, 40u);  // only the rewind flag clears them
  testing::internal::CaptureStdout();
  EXPECT_EQ(GfxBeginScene(1), 0);  // a scene is already open
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "BeginScene Error 2[" + std::to_string(int(GFX_ERR_INVALIDCALL)) + "]\n");
  // The failed begin leaves the statistics alone even though the rewind flag was set; only the
  // successful one at the end clears them.
  EXPECT_EQ(g_modelBufferStats.verticesCopied, 40u);
  EXPECT_EQ(GfxEndScene(), 1);
  EXPECT_EQ(GfxBeginScene(1), 1);
  EXPECT_EQ(g_modelBufferStats.verticesCopied, 0u);
}

TEST_F(NullDeviceTest, MultiSampleSwitchOnlyActsWhenEnabled) {
  StartDevice(1024, 768, 1);
  GfxSetMultiSampleAntiAlias(1);
  // The setter depends on g_bMultiSample and sends nothing while it is 0.
  EXPECT_EQ(Device()->Counts().renderStateCalls[GFX_RS_MULTISAMPLEANTIALIAS], 0u);
  g_bMultiSample = 1;
  GfxSetMultiSampleAntiAlias(0);
  EXPECT_EQ(Device()->Counts().renderStateCalls[GFX_RS_MULTISAMPLEANTIALIAS], 1u);
  // Starts at 1 so that the 0 below must come from the device.
  uint32_t v = 1;
  Device()->GetRenderState(GFX_RS_MULTISAMPLEANTIALIAS, &v);
  EXPECT_EQ(v, 0u);
}

TEST_F(NullDeviceTest, ApiThatCannotBeMadeShowsBox) {
  GfxSetApiFactory([]() -> GfxApi* { return nullptr; });
  EXPECT_EQ(GfxCreateDirect3D(), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Direct3DCreate9 ERROR"});
  EXPECT_EQ(PlatGetShownMessageBoxes()[0].title, "Orun Online");
}

}  // namespace
