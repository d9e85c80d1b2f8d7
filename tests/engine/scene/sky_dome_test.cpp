// The sky pass on the recording null device: which sky models it draws for
// the time of day and the zone, with which flags, where, under which
// transforms, and what it leaves behind; and the loading of a sky.
#include "engine/scene/sky_dome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/device/engine_settings.h"
#include "engine/device/null_device_fixture.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/sky_draw_calls.h"
#include "engine/scene/time_of_day.h"
#include "frontend/option_file.h"
#include "platform/math/matrix.h"
#include "support/error_logs.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace {

// What the device and the model settings held when a sky model was drawn.
struct SkyDraw {
  int model;
  uint32_t flags;
  Mat4 world;
  int globalAlpha;
  int alphaRef;
  uint32_t textureFactor;
  Mat4 texture0;
  uint32_t texture0Flags;
  Mat4 projection;
};

std::vector<SkyDraw> g_draws;
BCSkyDome* g_pDome = nullptr;

int RecordDraw(CBTF* model) {
  SkyDraw d{};
  for (int i = 0; i < SKY_MODEL_COUNT; ++i)
    if (g_pDome->m_apModels[i] == model) d.model = i;
  d.flags = model->m_dwDrawFlags;
  d.world = model->m_matWorld;
  d.globalAlpha = GetGlobalAlpha();
  d.alphaRef = GetAlphaTestRef();
  d.textureFactor = GetModelTextureFactor();
  GfxGetTransform(GFX_TS_TEXTURE0, &d.texture0);
  GfxGetTextureStageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS, &d.texture0Flags);
  GfxGetTransform(GFX_TS_PROJECTION, &d.projection);
  g_draws.push_back(d);
  return 1;
}

Vec3 g_vPlayer{1000, 40, 2000};
int g_bHasPlayer = 1;
int PlayerPosition(Vec3* p) {
  if (!g_bHasPlayer) return 0;
  *p = g_vPlayer;
  return 1;
}

const char* const kNames[SKY_MODEL_COUNT] = {"outer", "cloud1", "cloud2", "star", "sun", "moon"};

bool MatrixEq(const Mat4& a, const Mat4& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-4f) return false;
  return true;
}

class SkyPassTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(1024, 768, 1);
    std::string box = model_writer::Write(model_writer::MakeBox());
    for (CBTF*& m : m_dome.m_apModels) {
      m = new CBTF;
      ASSERT_EQ(m->LoadB3DFromMemory(box.data(), uint32_t(box.size())), 1);
    }
    g_pDome = &m_dome;
    g_draws.clear();
    SetSkyModelRenderFn(RecordDraw);
    SetSkyPlayerPositionFn(PlayerPosition);
    g_bHasPlayer = 1;
    g_bZoneActive = 1;
    g_iCurrentZone = 0;
    g_iZoneDungeonKind = 0;
    g_iTimeOfDayOverride = 0;
    g_clientOptions.m_iNoSkyLayer = 0;
    g_skyColor[0] = 0x112, g_skyColor[1] = 0x34, g_skyColor[2] = 0x56;
    g_bcCamera.m_vEye = Vec3{1000, 300, 2500};
    g_matSkyProjection = MatrixPerspectiveFovRH(0.78539819f, 4.0f / 3.0f, 100, 50000);
    m_sceneProjection = MatrixPerspectiveFovLH(0.78539819f, 4.0f / 3.0f, 1, 600);
    GfxSetTransform(GFX_TS_PROJECTION, &m_sceneProjection);
    m_sceneView = MatrixLookAtLH(g_bcCamera.m_vEye, Vec3{1000, 40, 2000}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &m_sceneView);
    m_sceneTexture = MatrixScaling(2, 3, 1);
    GfxSetTransform(GFX_TS_TEXTURE0, &m_sceneTexture);
    SetAlphaTestRef(0x60);
  }
  void TearDown() override {
    SetSkyModelRenderFn(nullptr);
    SetSkyPlayerPositionFn(nullptr);
    g_pDome = nullptr;
    NullDeviceTest::TearDown();
  }

  // The models drawn by one pass, by name, in order.
  std::string Pass(uint32_t clock, int fixedScene = 0, int scrollAlongU = 0) {
    g_draws.clear();
    g_iWorldClock = clock;
    m_dome.ApplyTimeOfDayLighting(fixedScene, scrollAlongU);
    std::string names;
    for (const SkyDraw& d : g_draws) names += std::string(names.empty() ? "" : " ") + kNames[d.model];
    return names;
  }
  const SkyDraw* Find(int model) {
    for (const SkyDraw& d : g_draws)
      if (d.model == model) return &d;
    return nullptr;
  }

  BCSkyDome m_dome;
  Mat4 m_sceneProjection, m_sceneView, m_sceneTexture;
};

TEST_F(SkyPassTest, DayAndNightDrawTheirBodiesInOrder) {
  struct Case {
    uint32_t clock;
    const char* drawn;
  } cases[] = {
      {1000, "outer sun cloud1 cloud2"},       {2999, "outer sun cloud1 cloud2"},
      {3000, "outer star moon cloud1 cloud2"}, {4000, "outer star moon cloud1 cloud2"},
      {5000, "outer sun cloud1 cloud2"},       {6000, "outer cloud1 cloud2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pass(c.clock), c.drawn) << c.clock;
}

TEST_F(SkyPassTest, FlagsPlacesAndTintOfEachModel) {
  Pass(1000);
  const SkyDraw* outer = Find(SKY_OUTER);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->flags, 0x500u);
  EXPECT_TRUE(MatrixEq(outer->world, MatrixTranslation(1000, 40, 2000)));
  EXPECT_EQ(outer->textureFactor, 0xFF123456u);  // low bytes of the tint
  EXPECT_EQ(outer->alphaRef, 1);
  EXPECT_TRUE(MatrixEq(outer->projection, g_matSkyProjection));

  const SkyDraw* sun = Find(SKY_SUN);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->flags, 0x10Fu);
  // 700 units out on the -x side at the resting elevation, facing the eye.
  float a = 0.78539819f;
  EXPECT_NEAR(sun->world.m[3][0], 1000 - 700 * std::cos(a), 1e-3);
  EXPECT_NEAR(sun->world.m[3][1], 40 + 700 * std::sin(a), 1e-3);
  EXPECT_NEAR(sun->world.m[3][2], 2000, 1e-3);
  Vec3 toEye{1000 - sun->world.m[3][0], 300 - sun->world.m[3][1], 2500 - sun->world.m[3][2]};
  float len = std::sqrt(toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z);
  EXPECT_NEAR(sun->world.m[2][0], toEye.x / len, 1e-5);
  EXPECT_NEAR(sun->world.m[2][1], toEye.y / len, 1e-5);
  EXPECT_NEAR(sun->world.m[2][2], toEye.z / len, 1e-5);
  EXPECT_NEAR(sun->world.m[0][1], 0.0f, 1e-6);  // the right axis stays level
  // The sun transforms are kept for the flare, with the sky projection.
  EXPECT_TRUE(MatrixEq(g_matSunProjection, g_matSkyProjection));
  EXPECT_TRUE(MatrixEq(g_matSunView, m_sceneView));

  const SkyDraw* cloud = Find(SKY_CLOUD1);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->flags, 0x50Cu);
  Mat4 cloudWorld = MatrixMultiply(MatrixScaling(0.5f, 1, 0.5f), MatrixTranslation(1000, 40, 2000));
  EXPECT_TRUE(MatrixEq(cloud->world, cloudWorld));
  EXPECT_EQ(cloud->texture0Flags, uint32_t(GFX_TTFF_COUNT2));

  // Flags are cleared after every draw.
  for (CBTF* m : m_dome.m_apModels) EXPECT_EQ(m->m_dwDrawFlags, 0u);
}

TEST_F(SkyPassTest, StarsAndMoonFadeWithTheStarAlpha) {
  Pass(3100);  // star alpha 99
  ASSERT_EQ(g_iStarAlpha, 99);
  const SkyDraw* star = Find(SKY_STAR);
  const SkyDraw* moon = Find(SKY_MOON);
  ASSERT_NE(star, nullptr);
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(star->flags, 0x187u);
  EXPECT_EQ(star->globalAlpha, 99);
  EXPECT_EQ(moon->flags, 0x187u);
  EXPECT_TRUE(MatrixEq(star->world, MatrixTranslation(1000, 40, 2000)));
  EXPECT_NEAR(moon->world.m[3][0], 1000 - 320 * std::cos(0.78539819f), 1e-3);
  EXPECT_NEAR(moon->world.m[3][1], 40 + 320 * std::sin(0.78539819f), 1e-3);

  SetGlobalAlpha(255);
  Pass(4000);  // full night: opaque, the global alpha left alone
  EXPECT_EQ(Find(SKY_STAR)->flags, 0x10Fu);
  EXPECT_EQ(Find(SKY_MOON)->flags, 0x10Fu);
  EXPECT_EQ(Find(SKY_STAR)->globalAlpha, 255);
}

TEST_F(SkyPassTest, CloudLayersScrollThroughOneTextureMatrix) {
  g_fCloudScroll1 = 0.5f;
  g_fCloudScroll2 = 0.25f;
  Pass(1000, 0, 0);
  float s1 = 0.5f + 0.0002f, s2 = 0.25f + 0.00005f;
  const SkyDraw* c1 = Find(SKY_CLOUD1);
  const SkyDraw* c2 = Find(SKY_CLOUD2);
  EXPECT_EQ(c1->texture0.m[2][0], 0.0f);
  EXPECT_EQ(c1->texture0.m[2][1], s1);
  EXPECT_EQ(c2->texture0.m[2][0], 0.0f);
  EXPECT_EQ(c2->texture0.m[2][1], s2);

  Pass(1000, 0, 1);
  s1 += 0.0002f, s2 += 0.00005f;
  c1 = Find(SKY_CLOUD1);
  c2 = Find(SKY_CLOUD2);
  EXPECT_EQ(c1->texture0.m[2][0], s1);
  EXPECT_EQ(c1->texture0.m[2][1], 0.0f);
  // Layer 2 keeps layer 1's u offset and adds its own along v.
  EXPECT_EQ(c2->texture0.m[2][0], s1);
  EXPECT_EQ(c2->texture0.m[2][1], s2);
}

TEST_F(SkyPassTest, RestoresProjectionAlphaReferenceAndTextureTransform) {
  GfxSetZEnable(0, 1);
  Pass(1000);
  Mat4 m;
  GfxGetTransform(GFX_TS_PROJECTION, &m);
  EXPECT_TRUE(MatrixEq(m, m_sceneProjection));
  GfxGetTransform(GFX_TS_TEXTURE0, &m);
  EXPECT_TRUE(MatrixEq(m, m_sceneTexture));
  EXPECT_EQ(GetAlphaTestRef(), 0x60);
  uint32_t z = 0;
  Device()->GetRenderState(GFX_RS_ZENABLE, &z);
  EXPECT_EQ(z, 1u);
  // Without a cloud layer the texture transform is not touched.
  delete m_dome.m_apModels[SKY_CLOUD1];
  delete m_dome.m_apModels[SKY_CLOUD2];
  m_dome.m_apModels[SKY_CLOUD1] = m_dome.m_apModels[SKY_CLOUD2] = nullptr;
  uint32_t before = Device()->Counts().setTransform;
  Pass(1000);
  // Projection set and restored, and nothing else.
  EXPECT_EQ(Device()->Counts().setTransform - before, 2u);
}

TEST_F(SkyPassTest, OverrideAndFixedScene) {
  g_iTimeOfDayOverride = TIME_OF_DAY_NOON;
  EXPECT_EQ(Pass(3500), "outer sun cloud1 cloud2");
  EXPECT_EQ(g_bSunVisible, 0);
  EXPECT_NEAR(Find(SKY_SUN)->world.m[3][1], 40 + 700 * std::sin(0.78539819f), 1e-3);

  g_iTimeOfDayOverride = TIME_OF_DAY_NIGHT;
  EXPECT_EQ(Pass(1000), "outer star moon cloud1 cloud2");
  EXPECT_EQ(g_bSunVisible, 1);

  // The fixed scene of the character select: stars opaque at the fallback
  // position although no zone runs and the clock says day.
  g_iTimeOfDayOverride = 0;
  g_bZoneActive = 0;
  g_vSkyFallbackPos = Vec3{5, 6, 7};
  g_iStarAlpha = 40;
  EXPECT_EQ(Pass(1000, 1), "outer star cloud1 cloud2");
  EXPECT_EQ(Find(SKY_STAR)->flags, 0x10Fu);
  EXPECT_TRUE(MatrixEq(Find(SKY_STAR)->world, MatrixTranslation(5, 6, 7)));
  EXPECT_TRUE(MatrixEq(Find(SKY_OUTER)->world, MatrixTranslation(1000, 40, 2000)));

  // Without a player unit the whole sky centres on the fallback position.
  g_bHasPlayer = 0;
  Pass(1000);
  EXPECT_TRUE(MatrixEq(Find(SKY_OUTER)->world, MatrixTranslation(5, 6, 7)));
}

TEST(SkyPlanTest, ZonesAndDungeonKindsChooseTheLayers) {
  struct Case {
    int fixed, day, night, zone, kind, active, hide2;
    const char* layers;  // o s S m 1 2: outer, stars, sun, moon, clouds
  } cases[] = {
      {0, 1, 0, 0, 0, 1, 0, "o S 1 2"},  {0, 0, 1, 0, 0, 1, 0, "o s m 1 2"},
      {0, 1, 0, 0, 1, 1, 0, "o S 1 2"},                              // dungeon 1: sun but no stars or moon
      {0, 0, 1, 0, 2, 1, 0, "o 1 2"},    {0, 1, 0, 0, 3, 1, 0, ""},  // closed dungeon: nothing
      {1, 0, 0, 0, 3, 0, 0, "s"},                                    // except the stars of the fixed scene
      {0, 1, 0, 35, 0, 1, 0, "o 1 2"},                               // no sun in zone 35
      {0, 0, 1, 35, 0, 1, 0, "o s 1 2"},                             // nor moon; stars yes
      {0, 0, 1, 26, 0, 1, 0, ""},        {1, 0, 1, 42, 0, 1, 0, ""},
      {0, 0, 1, 0, 0, 0, 0, "o 1 2"},                                     // no zone: no bodies
      {0, 1, 0, 0, 0, 1, 1, "o S 1"},                                     // option hides cloud layer 2
      {0, 1, 0, 0, 0, 1, 2, "o S 1 2"},  {0, 0, 0, 0, 0, 1, 0, "o 1 2"},  // past the day
  };
  for (const Case& c : cases) {
    SkyPassPlan p = PlanSkyPass(c.fixed, c.day, c.night, 255, c.zone, c.kind, c.active, c.hide2);
    std::string got;
    auto add = [&](bool on, const char* n) {
      if (on) got += std::string(got.empty() ? "" : " ") + n;
    };
    add(p.outer, "o");
    add(p.stars, "s");
    add(p.sun, "S");
    add(p.moon, "m");
    add(p.cloud1, "1");
    add(p.cloud2, "2");
    EXPECT_EQ(got, c.layers) << "zone " << c.zone << " kind " << c.kind << " fixed " << c.fixed;
  }
  EXPECT_TRUE(PlanSkyPass(0, 0, 1, 200, 0, 0, 1, 0).fadedStars);
  EXPECT_FALSE(PlanSkyPass(1, 0, 1, 200, 0, 0, 1, 0).fadedStars);
  EXPECT_TRUE(PlanSkyPass(1, 0, 1, 200, 0, 0, 1, 0).fadedMoon);
}

// Loading a sky: the models from the sky folder, a log line for each
// missing one, the lens pictures through the picture calls.
class SkyLoadTest : public TempDirTest {};

std::vector<std::string> g_loadedPictures;
char g_pictureStore[LENS_PICTURE_COUNT];
BCImage* LoadPicture(const char* path) {
  std::string p = path;
  if (p.find("halo2") != std::string::npos) return nullptr;
  g_loadedPictures.push_back(p);
  return reinterpret_cast<BCImage*>(&g_pictureStore[g_loadedPictures.size() - 1]);
}
int g_iFreedPictures = 0;
void FreePicture(BCImage*) { ++g_iFreedPictures; }

TEST_F(SkyLoadTest, LoadsTheModelsAndTheLensPicturesThatAreThere) {
  std::string box = model_writer::Write(model_writer::MakeBox());
  for (const char* part : {"outersky", "innersky1", "innersky2", "sun", "star"})
    WriteFile(std::string("img/skydome/night_") + part + ".b3d", box);
  WriteFile("img/skydome/Night_Moon.B3D", box);
  g_PresentParams.BackBufferWidth = 800;
  g_PresentParams.BackBufferHeight = 600;
  SetSkyPictureHooks(LoadPicture, nullptr, FreePicture);
  g_loadedPictures.clear();
  g_iFreedPictures = 0;
  {
    BCSkyDome dome;
    ASSERT_EQ(dome.LoadSkyDome("night"), 1);
    for (CBTF* model : dome.m_apModels) EXPECT_NE(model, nullptr);
    EXPECT_EQ(dome.m_apLens[LENS_HALO2], nullptr);
    EXPECT_NE(dome.m_apLens[LENS_BURST3], nullptr);
    ASSERT_EQ(g_loadedPictures.size(), 6u);
    EXPECT_EQ(g_loadedPictures[0], ".\\img\\lense\\flare.tga");
    EXPECT_EQ(g_loadedPictures[5], ".\\img\\lense\\burst3.tga");
    // Left-handed, like the scene's own projection.
    EXPECT_TRUE(MatrixEq(g_matSkyProjection, MatrixPerspectiveFovLH(0.78539819f, 800.0f / 600.0f, 100, 50000)));
  }
  EXPECT_EQ(g_iFreedPictures, 6);
  SetSkyPictureHooks(nullptr, nullptr, nullptr);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"Load Error[.\\img\\lense\\halo2.tga]"});
}

// The first model missing from the sky folder fails the whole sky: what was
// loaded is given back and no lens picture is tried.
TEST_F(SkyLoadTest, TheFirstMissingModelFailsTheWholeSky) {
  std::string box = model_writer::Write(model_writer::MakeBox());
  for (const char* part : {"outersky", "innersky2", "sun", "moon", "star"})
    WriteFile(std::string("img/skydome/night_") + part + ".b3d", box);
  SetSkyPictureHooks(LoadPicture, nullptr, FreePicture);
  g_loadedPictures.clear();
  BCSkyDome dome;
  EXPECT_EQ(dome.LoadSkyDome("night"), 0);
  for (CBTF* model : dome.m_apModels) EXPECT_EQ(model, nullptr);
  EXPECT_TRUE(g_loadedPictures.empty());
  SetSkyPictureHooks(nullptr, nullptr, nullptr);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"Load Error[.\\img\\skydome\\night_innersky1]"});
}

}  // namespace
