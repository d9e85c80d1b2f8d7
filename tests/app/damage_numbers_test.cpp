/*
 * Floating damage numbers are added, aged and drawn through recording hooks instead of a real
 * picture loader and renderer. SetUp installs the hooks and gives each digit slot a distinct fake
 * picture, so a recorded draw tells which set and digit was chosen, where and how faded. The
 * number list, picture slots and recordings are globals, which is why each test starts by clearing
 * them. One test adds the null graphics device to see the sampler state during a draw.
 */
#include "app/damage_numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/temp_dir.h"

namespace {
// Stand-in pictures: the numbers only pass picture pointers around, so the
// addresses of these cells serve as distinct pictures.
char g_aPictureCells[128];
BCImage* Picture(int i) { return reinterpret_cast<BCImage*>(&g_aPictureCells[i]); }
// Undoes Picture(), so it holds only for pointers into the cell array; these pointers must never
// be dereferenced.
int PictureIndex(BCImage* p) { return int(reinterpret_cast<char*>(p) - g_aPictureCells); }

struct DrawCall {
  int picture, x, y;
  float alpha, scale;
  uint32_t mipFilter;
};
std::vector<DrawCall> g_draws;
std::vector<std::string> g_loaded, g_loadedFiles;
int g_iFailFiles = 0;

BCImage* RecordLoad(const char* path) {
  g_loaded.push_back(path);
  // The wrap at 40 gives a second full load the same pictures 0 to 39 and keeps the index inside
  // the cells.
  return Picture(int(g_loaded.size() - 1) % 40);
}
BCImage* RecordLoadFile(const char* path) {
  g_loadedFiles.push_back(path);
  // The path is recorded first, so the first file gets picture 51, clear of the digits' 0 to 39.
  return g_iFailFiles ? nullptr : Picture(50 + int(g_loadedFiles.size()));
}
// Only picture 60 has a width; a miss drawn with it shows the centring, one drawn with 61 does
// not.
int WidthOf(BCImage* p) { return PictureIndex(p) == 60 ? 64 : 0; }
void RecordDraw(BCImage* p, int x, int y, float alpha, float scale) {
  // 99 stays in the record when there is no device to ask.
  uint32_t mip = 99;
  if (g_pD3DDevice) g_pD3DDevice->GetSamplerState(0, GFX_SAMP_MIPFILTER, &mip);
  g_draws.push_back({PictureIndex(p), x, y, alpha, scale, mip});
}

class DamageNumbersTest : public TempDirTest {
 protected:
  static GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }
  void SetUp() override {
    TempDirTest::SetUp();
    g_draws.clear();
    g_loaded.clear();
    g_loadedFiles.clear();
    g_iFailFiles = 0;
    DamagePictureHooks ops;
    ops.pfnLoad = RecordLoad;
    ops.pfnLoadFile = RecordLoadFile;
    ops.pfnGetWidth = WidthOf;
    ops.pfnDraw = RecordDraw;
    SetDamagePictureHooks(ops);
    // The index is set * 10 + digit: picture 24 is digit 4 of set 2.
    for (int i = 0; i < DAMAGE_DIGIT_SETS * 10; ++i) g_imgDamageDigits[i] = Picture(i);
    g_imgMiss = g_imgMopMiss = nullptr;
    ClearFloatingNumbers();
  }
  void TearDown() override {
    // The list outlives the fixture, so entries left here would age and draw in the next test.
    ClearFloatingNumbers();
    TempDirTest::TearDown();
  }
  // The digits drawn for one number at x 500, y 100.
  std::vector<DrawCall> DrawOne(int set, int64_t value, float scale) {
    g_draws.clear();
    ClearFloatingNumbers();
    AddFloatingNumber(500, 100, set, value, scale, FLOATING_KIND_DIGITS);
    DrawFloatingNumbers();
    return g_draws;
  }
  static int Count() {
    int n = 0;
    for (FloatingNumber* f = g_pFloatingNumbers; f; f = f->pNext) ++n;
    return n;
  }
};
}  // namespace

// The x values show the uneven advances: in 1234 the digits 1, 2 and 3 move on by 18, 20 and 19
// pixels. 100000000005 has twelve digits; cutting it to eleven drops the leading 1, and the zeros
// then in front are not drawn, which leaves a single 5.
TEST_F(DamageNumbersTest, DigitsAreCentredWithTheirOwnAdvances) {
  struct Case {
    const char* what;
    int set;
    int64_t value;
    float scale;
    std::vector<std::pair<int, int>> pictureAndX;
  } cases[] = {
      {"1,234 white", 0, 1234, 1.0f, {{1, 460}, {2, 478}, {3, 498}, {4, 517}}},
      {"zero shows one digit", 1, 0, 1.0f, {{10, 490}}},
      {"critical at half scale", 2, 40, 0.5f, {{24, 476}, {20, 501}}},
      {"inner zeros are shown", 3, 101, 1.0f, {{31, 438}, {30, 477}, {31, 524}}},
      {"only the lowest 11 digits", 0, 100000000005LL, 1.0f, {{5, 491}}},
      {"a negative value shows zero", 0, -7, 1.0f, {{0, 490}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawCall> draws = DrawOne(c.set, c.value, c.scale);
    ASSERT_EQ(draws.size(), c.pictureAndX.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].picture, c.pictureAndX[i].first) << i;
      EXPECT_EQ(draws[i].x, c.pictureAndX[i].second) << i;
      EXPECT_EQ(draws[i].y, 100);
      EXPECT_FLOAT_EQ(draws[i].scale, c.scale);
    }
  }
}

// Each tick lifts the number by 5 pixels, so 25 ticks give 300 - 125 = 175. Alpha stays at 1 up to
// tick 20 and then loses 0.1 a tick: (30 - 25) / 10 = 0.5.
TEST_F(DamageNumbersTest, RisesFadesAndExpiresOverThirtyTicks) {
  AddFloatingNumber(400, 300, 0, 7, 1.0f, FLOATING_KIND_DIGITS);
  struct Step {
    int ticks;  // total ticks so far
    int y;
    float alpha;
  } steps[] = {{1, 295, 1.0f}, {20, 200, 1.0f}, {21, 195, 0.9f}, {25, 175, 0.5f}, {29, 155, 0.1f}};
  int done = 0;
  for (const Step& s : steps) {
    // done carries over from step to step, so only the missing ticks run: 19 between the first two
    // steps.
    for (; done < s.ticks; ++done) EXPECT_EQ(UpdateFloatingNumbers(), 1);
    g_draws.clear();
    DrawFloatingNumbers();
    ASSERT_EQ(g_draws.size(), 1u) << "after " << s.ticks;
    EXPECT_EQ(g_draws[0].y, s.y) << "after " << s.ticks;
    EXPECT_NEAR(g_draws[0].alpha, s.alpha, 1e-6) << "after " << s.ticks;
  }
  UpdateFloatingNumbers();  // the 30th
  EXPECT_EQ(g_pFloatingNumbers, nullptr);
}

TEST_F(DamageNumbersTest, ExpiryUnlinksFromAnyPlaceInTheList) {
  AddFloatingNumber(0, 0, 0, 1, 1.0f, 0);  // oldest: expires first
  for (int i = 0; i < 10; ++i) UpdateFloatingNumbers();
  AddFloatingNumber(0, 0, 0, 2, 1.0f, 0);
  for (int i = 0; i < 5; ++i) UpdateFloatingNumbers();
  AddFloatingNumber(0, 0, 0, 3, 1.0f, 0);  // newest
  EXPECT_EQ(Count(), 3);
  // The ages are 15, 5 and 0 before this loop and 30, 20 and 15 after it, so only the first number
  // goes.
  for (int i = 0; i < 15; ++i) UpdateFloatingNumbers();  // the first reaches 30
  ASSERT_EQ(Count(), 2);
  // New numbers enter at the head, so the newest comes first and the expired one was at the tail.
  EXPECT_EQ(g_pFloatingNumbers->iValue, 3);
  EXPECT_EQ(g_pFloatingNumbers->pNext->iValue, 2);
  EXPECT_EQ(g_pFloatingNumbers->pNext->pPrev, g_pFloatingNumbers);
  EXPECT_EQ(g_pFloatingNumbers->pNext->pNext, nullptr);
  // The second number goes from 20 to 30; the third stops at 25 and is left alone with both links
  // null.
  for (int i = 0; i < 10; ++i) UpdateFloatingNumbers();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(g_pFloatingNumbers->pPrev, nullptr);
  EXPECT_EQ(g_pFloatingNumbers->pNext, nullptr);
}

TEST_F(DamageNumbersTest, MissPicturesAndAMissingOne) {
  AddFloatingNumber(300, 50, 0, 0, 1.0f, FLOATING_KIND_MISS);
  DrawFloatingNumbers();
  EXPECT_TRUE(g_draws.empty());  // no miss picture: nothing drawn

  g_imgMiss = Picture(60);     // 64 wide
  g_imgMopMiss = Picture(61);  // 0 wide
  AddFloatingNumber(300, 50, 0, 0, 0.5f, FLOATING_KIND_MOB_MISS);
  AddFloatingNumber(300, 50, 0, 0, 1.0f, 7);  // any other kind: the monster miss
  DrawFloatingNumbers();
  // The undrawn miss from the start is still in the list and now has a picture. Drawing runs from
  // newest to oldest: kind 7, the mob miss, then that first miss.
  ASSERT_EQ(g_draws.size(), 3u);
  EXPECT_EQ(g_draws[0].picture, 61);
  EXPECT_EQ(g_draws[1].picture, 61);
  EXPECT_EQ(g_draws[2].picture, 60);
  // Centred on its width: 300 - 64 / 2 = 268.
  EXPECT_EQ(g_draws[2].x, 268);

  // A miss without its picture still ages and expires.
  g_imgMiss = nullptr;
  for (int i = 0; i < 30; ++i) UpdateFloatingNumbers();
  EXPECT_EQ(g_pFloatingNumbers, nullptr);
}

TEST_F(DamageNumbersTest, DrawsWithoutMipmapsOnTheNullDevice) {
  // The dummy driver lets SDL work without a display. It and the API factory must be set before
  // the device is created.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory(&DamageNumbersTest::MakeApi);
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  std::vector<DrawCall> draws = DrawOne(0, 12, 1.0f);
  ASSERT_EQ(draws.size(), 2u);
  // RecordDraw read this filter in the middle of the draw; the check below shows that it is linear
  // again afterwards.
  for (const DrawCall& d : draws) EXPECT_EQ(d.mipFilter, uint32_t(GFX_TEXF_NONE));
  uint32_t after = 0;
  g_pD3DDevice->GetSamplerState(0, GFX_SAMP_MIPFILTER, &after);
  EXPECT_EQ(after, uint32_t(GFX_TEXF_LINEAR));
}

TEST_F(DamageNumbersTest, LoadsFortyDigitsAndLogsAMissingMissPicture) {
  LoadDamageNumberImages();
  // Ten pictures for each set in the order white, red, critical, mop_critical, so index 23 is
  // critical3 and 39 is mop_critical9.
  ASSERT_EQ(g_loaded.size(), 40u);
  EXPECT_EQ(g_loaded[0], ".\\img\\number\\white_0.tga");
  EXPECT_EQ(g_loaded[19], ".\\img\\number\\red_9.tga");
  EXPECT_EQ(g_loaded[23], ".\\img\\number\\critical3.tga");
  EXPECT_EQ(g_loaded[39], ".\\img\\number\\mop_critical9.tga");
  EXPECT_EQ(g_imgDamageDigits[17], Picture(17));
  EXPECT_EQ(g_loadedFiles, (std::vector<std::string>{".\\img\\number\\miss.tga", ".\\img\\number\\mop_miss.tga"}));
  EXPECT_NE(g_imgMiss, nullptr);
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));

  // Only the file loader fails; the digits come through the other hook. The pictures from the
  // first load must be replaced by null, and each failure gets its own numbered log file.
  g_iFailFiles = 1;
  LoadDamageNumberImages();
  EXPECT_EQ(g_imgMiss, nullptr);
  EXPECT_EQ(g_imgMopMiss, nullptr);
  EXPECT_NE(ReadFile("ORUN_ERR000.TXT").find("Load .\\img\\number\\miss.tga Error"), std::string::npos);
  EXPECT_NE(ReadFile("ORUN_ERR001.TXT").find("Load .\\img\\number\\mop_miss.tga Error"), std::string::npos);
}
