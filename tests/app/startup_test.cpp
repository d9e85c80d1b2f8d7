/*
 * Runs screen size selection, screenshots, system resources and shared pictures against a null
 * graphics device inside a temporary folder. All fixtures share one adapter description, which the
 * factory reads when it builds the API, so a test that wants another desktop mode must change it
 * before GfxCreateDirect3D. The size tests put a stored size into the global options and then look
 * at the returned size and the saved option file. The other fixtures also open a 1024x768 device,
 * and the resource tests judge the outcome by global pointers and the error log.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/screenshot.h"
#include "app/system_resources.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "frontend/option_file.h"
#include "platform/file/file_system.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/error_logs.h"
#include "support/start_up_release.h"
#include "support/temp_dir.h"

namespace {
// Global because the factory function takes no arguments. Each SetUp assigns it anew, so a desktop
// mode set by one test does not carry over to the next.
GfxNullAdapter g_adapter;
GfxApi* MakeApi() { return new GfxNullApi(g_adapter); }

// Gives the four bytes lowest first, whatever the host's byte order: 1280 is 0x500 and becomes 00
// 05 00 00. The cast to unsigned keeps the shift well defined for negative values.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}
}  // namespace

class ResolutionTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(MakeApi);
    g_clientOptions.SetDefaults();
    // An empty placeholder that makes the folder exist, so that the option file can be written
    // there.
    WriteFile("img/inter/option/.keep", "");
  }
  // Changes the desktop mode before the API is created. It has to run before SettleResolution,
  // which needs both.
  void UseDesktop(uint32_t w, uint32_t h) {
    g_adapter.desktop = {w, h, 60, GFX_FMT_X8R8G8B8};
    ASSERT_EQ(GfxCreateDirect3D(), 1);
  }
  // Sets the size only in memory. Zero for both stands for a size that was never chosen.
  void StoreSize(int w, int h) {
    g_clientOptions.m_iScreenWidth = w;
    g_clientOptions.m_iScreenHeight = h;
  }
  std::string OptionFile() { return ReadFile("img/inter/option/orun.opt"); }
};

TEST_F(ResolutionTest, UnsetSizeTakesTheDesktopModeAndSavesIt) {
  UseDesktop(1280, 1024);
  StoreSize(0, 0);
  int w = 0, h = 0;
  EXPECT_EQ(SettleResolution(&w, &h), 1);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 1024);
  std::string file = OptionFile();
  // The saved file has a fixed size of 264 bytes, with the width at offset 84 and the height right
  // behind it at 88.
  ASSERT_EQ(file.size(), 264u);
  EXPECT_EQ(file.substr(84, 4), Le32(1280));
  EXPECT_EQ(file.substr(88, 4), Le32(1024));
}

TEST_F(ResolutionTest, UnlistedStoredSizeIsReplacedByTheDesktopMode) {
  UseDesktop(1280, 1024);
  StoreSize(1600, 1200);
  int w = 0, h = 0;
  EXPECT_EQ(SettleResolution(&w, &h), 1);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 1024);
  EXPECT_EQ(OptionFile().substr(84, 4), Le32(1280));
}

TEST_F(ResolutionTest, SupportedStoredSizeWritesNothing) {
  UseDesktop(1280, 1024);
  StoreSize(800, 600);
  int w = 0, h = 0;
  // The result tells whether the size was replaced and saved: 0 here, because 800x600 is accepted
  // as stored, and 1 in the two tests above.
  EXPECT_EQ(SettleResolution(&w, &h), 0);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_FALSE(Exists("img/inter/option/orun.opt"));
}

TEST_F(ResolutionTest, Edition3KeepsTheDefaultSizeWhenItIsListed) {
  UseDesktop(1280, 1024);
  StoreSize(0, 0);
  // The same unset size and desktop as in the first test, but this edition ends with 1024x768
  // instead of 1280x1024 and reports no change.
  g_iNationCode = 3;
  int w = 0, h = 0;
  EXPECT_EQ(SettleResolution(&w, &h), 0);
  // Put back before the checks, since this fixture has no TearDown that would do it.
  g_iNationCode = 0;
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

class ScreenshotTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  }
};

TEST_F(ScreenshotTest, FirstGapIsFilledWithAValidBitmap) {
  // Numbers 000 and 002 are taken, so the next shot must become 001 and not 003. The one-letter
  // content shows later that the neighbour was not overwritten.
  WriteFile("screenshot/ORUN_SHOT000.bmp", "x");
  WriteFile("screenshot/ORUN_SHOT002.bmp", "x");
  GfxClear(0xFF102030);
  GfxPresent();
  EXPECT_EQ(SaveScreenshot(), 1);
  std::string bmp = ReadFile("screenshot/ORUN_SHOT001.bmp");
  // 54 bytes are the 14-byte file header and the 40-byte info header. Width and height are read
  // from offsets 18 and 22 inside them.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  int32_t width = 0, height = 0;
  std::memcpy(&width, bmp.data() + 18, 4);
  std::memcpy(&height, bmp.data() + 22, 4);
  EXPECT_EQ(width, 1024);
  // A bitmap stores a negative height when its rows run from top to bottom, so either sign is
  // accepted.
  EXPECT_EQ(std::abs(height), 768);
  EXPECT_EQ(ReadFile("screenshot/ORUN_SHOT002.bmp"), "x");

  // A reader no one here wrote opens it with the window's size.
  if (std::system("command -v identify >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  // The relative paths work only while the temporary folder is the working directory. Error output
  // goes into the same file, so a failure can print it.
  std::string command = "identify -format '%w %h' screenshot/ORUN_SHOT001.bmp > identify.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile("identify.txt");
  EXPECT_EQ(ReadFile("identify.txt"), "1024 768");
}

TEST_F(ScreenshotTest, NothingIsSavedWhenEveryNumberIsTaken) {
  // Fills 000 to 998. Number 999 stays free, and the save still fails, so 998 is the last number
  // tried.
  for (int n = 0; n < 999; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "screenshot/ORUN_SHOT%03d.bmp", n);
    WriteFile(name, "");
  }
  EXPECT_EQ(SaveScreenshot(), 0);
  EXPECT_EQ(ReadFile("screenshot/ORUN_SHOT998.bmp"), "");
}

TEST_F(ScreenshotTest, MissingFolderSavesNothing) {
  EXPECT_EQ(SaveScreenshot(), 0);
  // The save does not create the folder on its own.
  EXPECT_FALSE(Exists("screenshot"));
}

class SystemResourcesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  }
  // What the resource steps made goes with the device made here.
  void TearDown() override {
    ReleaseStartUpResources();
    // The device is released before the object that created it, and after the resources made on
    // it.
    if (g_pD3DDevice) g_pD3DDevice->Release();
    g_pD3DDevice = nullptr;
    if (g_pDirect3D) g_pDirect3D->Release();
    g_pDirect3D = nullptr;
    TempDirTest::TearDown();
  }
};

// The hooks are plain functions without arguments, so they count in globals, which the test sets
// to zero before use.
int g_iReleased = 0, g_iRestored = 0;
void CountRelease() { ++g_iReleased; }
void CountRestore() { ++g_iRestored; }

TEST_F(SystemResourcesTest, WithoutAKeyboardTheOtherResourcesAreStillMade) {
  // No main window: the keyboard cannot attach.
  EXPECT_EQ(InitSystemResources(), 0);
  EXPECT_NE(GfxGetDevice(), nullptr);
  EXPECT_EQ(g_worldLight.Type, GFX_LIGHT_DIRECTIONAL);
  EXPECT_FLOAT_EQ(g_worldLight.Ambient.r, 0.6f);
  EXPECT_FLOAT_EQ(g_worldLight.Range, 1000.0f);
  // 0.7071068 is one over the square root of two: the light falls at 45 degrees, with equal parts
  // along x and downwards.
  EXPECT_NEAR(g_worldLight.Direction.x, 0.7071068f, 1e-6f);
  EXPECT_NEAR(g_worldLight.Direction.y, -0.7071068f, 1e-6f);
  EXPECT_FLOAT_EQ(g_defaultMaterial.Power, 50.0f);
  EXPECT_FALSE(ReadErrorLogs().empty());
}

TEST_F(SystemResourcesTest, LostDeviceRunsTheHooksAroundTheReset) {
  InitSystemResources();
  // Drops the hooks registered so far, so that only the counting pair runs during the reset.
  ClearDeviceObjectHooks();
  RegisterDeviceObjectHooks({CountRelease, CountRestore});
  g_iReleased = g_iRestored = 0;
  auto* device = static_cast<GfxNullDevice*>(GfxGetDevice());
  device->LoseDevice(true);
  GfxPresent();  // lost: release, reset, restore
  // A second present after the recovery must not run the hooks again: both counts stay at 1.
  GfxPresent();
  EXPECT_EQ(g_iReleased, 1);
  EXPECT_EQ(g_iRestored, 1);
  EXPECT_EQ(g_bDeviceObjectsLost, 0);
  // Keeps the counting hooks from being called in later tests.
  ClearDeviceObjectHooks();
}

#include "app/shared_pictures.h"
#include "core/files/file_access.h"
#include "objects/unit_colour_images.h"
#include "objects/unit_model.h"

TEST_F(SystemResourcesTest, SharedPicturesLoadOrStayEmptyWithTheirLine) {
  // Builds the list of names that the count and the lookup below read.
  ListSharedPictureFiles();
  ASSERT_GT(GetSharedPictureFileCount(), 100);
  EXPECT_STREQ(GetSharedPictureFile(0), ".\\img\\rank\\rank0.tga");
  // Only the first rank badge exists, as a real picture file.
  std::string tga(18, '\0');
  // The smallest useful TGA header: type 2 is uncompressed true colour, bytes 12 and 14 are the
  // low bytes of width and height, and byte 16 is the depth. 2 x 2 pixels of 32 bits need the 16
  // bytes added below.
  tga[2] = 2;
  tga[12] = 2;
  tga[14] = 2;
  tga[16] = 32;
  tga += std::string(16, '\x7F');
  WriteFile("img/rank/rank0.tga", tga);
  LoadSharedPictures();
  EXPECT_NE(g_pRankBadges[0], nullptr);
  // A missing file leaves its slot null and does not stop the loading.
  EXPECT_EQ(g_pRankBadges[1], nullptr);
  EXPECT_EQ(g_pGuildPositionMarks[0], nullptr);
  EXPECT_EQ(g_pBalloonStandImage, g_pBalloonColors[BALLOON_COLOR_COUNT - 1]);
  bool badgeLine = false, markLine = false;
  for (const std::string& text : ReadErrorLogs()) {
    // The two messages differ in form, one with brackets and one with a space, and are compared as
    // whole texts.
    badgeLine = badgeLine || text == "Cannot Load[.\\img\\rank\\rank1.tga]";
    markLine = markLine || text == "Cannot Load .\\img\\inter\\guild\\luna_mark.tga";
  }
  EXPECT_TRUE(badgeLine);
  EXPECT_TRUE(markLine);
}

// Start-up's shared pictures fill the unit model's colour table: a worn
// part's colour value finds the band LoadSharedPictures loaded for it.
TEST_F(SystemResourcesTest, LoadSharedPicturesFillsTheUnitColourImages) {
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = 2;
  tga[14] = 2;
  tga[16] = 32;
  tga += std::string(16, '\x7F');
  // This picture belongs in slot 1 and b300 in slot 35. The missing bwhite0 leaves slot 0 null.
  WriteFile("img/color/bwhite1_color.tga", tga);
  WriteFile("img/color/b300_color.tga", tga);
  LoadSharedPictures();
  EXPECT_EQ(g_apUnitColourImages[0], nullptr);
  EXPECT_NE(g_apUnitColourImages[1], nullptr);
  EXPECT_NE(g_apUnitColourImages[35], nullptr);
  // A colour value is not itself a slot number: 10 leads to slot 1 and 300 to slot 35.
  EXPECT_EQ(g_apUnitColourImages[BCUnitModel::GetColourImageIndex(10)], g_apUnitColourImages[1]);
  EXPECT_EQ(g_apUnitColourImages[BCUnitModel::GetColourImageIndex(300)], g_apUnitColourImages[35]);
  bool missingLine = false;
  for (const std::string& text : ReadErrorLogs())
    missingLine = missingLine || text == "Cannot Load[.\\img\\color\\bwhite0_color.tga]";
  EXPECT_TRUE(missingLine);
}
