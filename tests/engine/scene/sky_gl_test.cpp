// A sky frame drawn on OpenGL (Xvfb with Mesa's software renderer in CI)
// and read back: at noon the sun stands where the lens flare puts it and
// the outer sky shows its tint; at night the moon takes the sun's place and
// the stars cover the sky, fading in as the table says. Skipped without a
// display or a GL context.
//
// The sky models are drawn by the model renderer; each model's one texture
// is a solid colour handed out through the model texture source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/system_resources.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/lens_flare.h"
#include "engine/scene/sky_dome.h"
#include "engine/scene/sky_draw_calls.h"
#include "engine/scene/time_of_day.h"
#include "platform/math/matrix.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"

namespace {

constexpr uint32_t kW = 64, kH = 48;
constexpr uint32_t kSunColor = 0xFFFFFF00, kMoonColor = 0xFF808080, kStarColor = 0xFFFFFFFF;
constexpr int32_t kTint[3] = {40, 80, 160};
constexpr uint32_t kTintColor = 0xFF2850A0;

// Each sky model names its texture; the texture source answers a stand-in
// picture per name, and the picture's one frame is a solid texture.
enum { TEX_OUTER, TEX_STAR, TEX_SUN, TEX_MOON, TEX_COUNT };
const char* const kTextureNames[TEX_COUNT] = {"outer.tga", "star.tga", "sun.tga", "moon.tga"};
const uint32_t kTextureColors[TEX_COUNT] = {0xFFFFFFFF, kStarColor, kSunColor, kMoonColor};
char g_pictures[TEX_COUNT];
GfxTexture* g_textures[TEX_COUNT] = {};

int BindByName(const char*, BTFSubset* subset, int) {
  subset->m_bTexByName = 1;
  return 1;
}
BCImage* TextureSource(const char* name, int, int, int) {
  for (int i = 0; i < TEX_COUNT; ++i)
    if (std::strcmp(name, kTextureNames[i]) == 0) return reinterpret_cast<BCImage*>(&g_pictures[i]);
  return nullptr;
}
int FrameCount(BCImage*) { return 1; }
GfxTexture* FrameTexture(BCImage* picture, int) { return g_textures[reinterpret_cast<char*>(picture) - g_pictures]; }

// A cube of the half size around the model's origin, or a square in the
// model's x-y plane (a billboard faces along its z).
model_writer::File MakeShape(float half, bool square, bool twoSided, const char* texture) {
  using namespace model_writer;
  Container c;
  c.name = "Shape";
  if (square) {
    for (int i = 0; i < 4; ++i) c.mesh.vertices.push_back(Vertex{(i & 1 ? half : -half), (i & 2 ? half : -half), 0});
    c.mesh.faces = {Face{{0, 1, 3}, {}}, Face{{0, 3, 2}, {}}};
  } else {
    for (int i = 0; i < 8; ++i)
      c.mesh.vertices.push_back(Vertex{(i & 1 ? half : -half), (i & 2 ? half : -half), (i & 4 ? half : -half)});
    const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Two-sided: the culled outer dome is seen from inside whatever its
    // winding. The blended models are drawn unculled and one-sided, or
    // they would blend twice.
    for (const auto& q : quads) {
      c.mesh.faces.push_back(Face{{q[0], q[1], q[2]}, {}});
      c.mesh.faces.push_back(Face{{q[0], q[2], q[3]}, {}});
      if (twoSided) {
        c.mesh.faces.push_back(Face{{q[0], q[2], q[1]}, {}});
        c.mesh.faces.push_back(Face{{q[0], q[3], q[2]}, {}});
      }
    }
  }
  Subset s;
  for (uint32_t i = 0; i < c.mesh.faces.size(); ++i) s.faces.push_back(i);
  s.texture = texture;
  c.subsets.push_back(s);
  Frame shape;
  shape.name = "Shape";
  shape.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  root->children.push_back(shape);
  File f;
  f.tree = root;
  return f;
}

CBTF* LoadShape(float half, bool square, bool twoSided, int texture) {
  std::string bytes = model_writer::Write(MakeShape(half, square, twoSided, kTextureNames[texture]));
  CBTF* model = new CBTF;
  EXPECT_EQ(model->LoadB3DFromMemory(bytes.data(), uint32_t(bytes.size())), 1);
  return model;
}

std::vector<std::pair<float, float>> g_flareCentres;
void RecordFlare(BCImage*, float x, float y) { g_flareCentres.push_back({x, y}); }
char g_flareStore[LENS_PICTURE_COUNT];

const Vec3 kPlayer{300, 20, -400};
int PlayerPosition(Vec3* p) {
  *p = kPlayer;
  return 1;
}

class SkyGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    for (int i = 0; i < TEX_COUNT; ++i) g_textures[i] = SolidTexture(kTextureColors[i]);
    SetModelTextureLoader(BindByName, 0);
    m_dome.m_apModels[SKY_OUTER] = LoadShape(5000, false, true, TEX_OUTER);
    m_dome.m_apModels[SKY_STAR] = LoadShape(4000, false, false, TEX_STAR);
    m_dome.m_apModels[SKY_SUN] = LoadShape(60, true, false, TEX_SUN);
    m_dome.m_apModels[SKY_MOON] = LoadShape(60, true, false, TEX_MOON);
    ClearModelTextureLoader();
    SetModelTextureSource(TextureSource);
    SetModelPictureFrameFunctions(FrameCount, FrameTexture);
    for (int i = 0; i < LENS_PICTURE_COUNT; ++i) m_dome.m_apLens[i] = reinterpret_cast<BCImage*>(&g_flareStore[i]);
    SetSkyPictureHooks(nullptr, RecordFlare, nullptr);
    SetSkyPlayerPositionFn(PlayerPosition);
    SetSkyFocusPositionFn(PlayerPosition);

    g_bZoneActive = 1;
    g_iCurrentZone = 0;
    g_iZoneDungeonKind = 0;
    g_iTimeOfDayOverride = 0;
    for (int c = 0; c < 3; ++c) g_skyColor[c] = kTint[c];
    g_matSkyProjection = MatrixPerspectiveFovRH(SKY_QUARTER_PI, float(kW) / float(kH), 100, 50000);
    // The camera at the player; the sky projection shows what lies behind
    // the view direction, so the camera faces away from the sun to see it.
    Vec3 sun = SkyBodyPosition(kPlayer, SKY_SUN_DISTANCE, SKY_QUARTER_PI);
    g_bcCamera.m_vEye = kPlayer;
    Vec3 away{2 * kPlayer.x - sun.x, 2 * kPlayer.y - sun.y, 2 * kPlayer.z - sun.z};
    m_view = MatrixLookAtLH(kPlayer, away, Vec3{0, 1, 0});
    // The client's standard state. The state cache outlives a device, so
    // the one state the reset leaves alone is forced too (for runs of
    // several tests in one process).
    ResetRenderStates();
    GfxSetTextureFactor(0xFFFFFFFFu, 1);
  }

  void TearDown() override {
    SetSkyPictureHooks(nullptr, nullptr, nullptr);
    SetSkyPlayerPositionFn(nullptr);
    SetSkyFocusPositionFn(nullptr);
    SetModelTextureSource(nullptr);
    SetModelPictureFrameFunctions(nullptr, nullptr);
    for (BCImage*& p : m_dome.m_apLens) p = nullptr;
    m_dome.Free();
    for (GfxTexture*& t : g_textures) GfxSafeRelease(t);
    GlEngineDeviceTest::TearDown();
  }

  // One frame of the sky at the clock, read back as A8R8G8B8, top row first.
  std::vector<uint32_t> Frame(uint32_t clock) {
    g_iWorldClock = clock;
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    m_dome.ApplyTimeOfDayLighting(0, 0);
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    std::vector<uint32_t> px = ReadBackBuffer();
    for (uint32_t& p : px) p |= 0xFF000000u;
    return px;
  }

  BCSkyDome m_dome;
  Mat4 m_view;
};

void ExpectNear(uint32_t got, uint32_t want, const char* where) {
  for (int shift = 0; shift < 24; shift += 8) {
    int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
    EXPECT_LE(std::abs(g - w), 2) << where << std::hex << ": got 0x" << got << " want 0x" << want;
  }
}

// Each channel of over at alpha a (0 .. 255) blended onto under.
uint32_t Blend(uint32_t over, uint32_t under, int a) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    int o = int((over >> shift) & 0xFF), u = int((under >> shift) & 0xFF);
    out |= uint32_t((o * a + u * (255 - a)) / 255) << shift;
  }
  return out;
}

const uint32_t kCorner = 2 * kW + 2;
const uint32_t kCentre = (kH / 2) * kW + kW / 2;

TEST_F(SkyGlTest, NoonShowsTheTintedSkyAndTheSunWhereTheFlareGoes) {
  if (!Started()) return;
  std::vector<uint32_t> px = Frame(1000);
  ExpectNear(px[kCorner], kTintColor, "sky corner at noon");
  ExpectNear(px[kCentre], kSunColor, "sun at noon");

  // The flare projects the same sun onto the same place.
  g_flareCentres.clear();
  ASSERT_EQ(m_dome.DrawSunAndLensFlare(), 1);
  ASSERT_EQ(g_flareCentres.size(), 7u);
  float sumX = 0, sumY = 0;
  int count = 0;
  for (uint32_t y = 0; y < kH; ++y)
    for (uint32_t x = 0; x < kW; ++x)
      if (px[y * kW + x] == kSunColor) sumX += float(x) + 0.5f, sumY += float(y) + 0.5f, ++count;
  ASSERT_GT(count, 4);
  EXPECT_NEAR(g_flareCentres[0].first, sumX / float(count), 1.0);
  EXPECT_NEAR(g_flareCentres[0].second, sumY / float(count), 1.0);
}

TEST_F(SkyGlTest, NightShowsStarsAndTheMoonFadingInAsTheClockSays) {
  if (!Started()) return;
  struct Case {
    uint32_t clock;
    int alpha;  // of the stars and the moon
  } cases[] = {{4000, 255}, {3100, 99}, {3001, 0}, {4700, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    std::vector<uint32_t> px = Frame(c.clock);
    uint32_t sky = Blend(kStarColor, kTintColor, c.alpha);
    ExpectNear(px[kCorner], sky, "sky corner at night");
    ExpectNear(px[kCentre], Blend(kMoonColor, sky, c.alpha), "moon at night");
  }
  // Day again at dawn: the tint and the sun are back.
  std::vector<uint32_t> px = Frame(5999);
  ExpectNear(px[kCorner], kTintColor, "sky corner at dawn");
  ExpectNear(px[kCentre], kSunColor, "sun at dawn");
}

// The channels of a pixel that are clearly lit, as a colour mask.
uint32_t Lit(uint32_t argb) {
  uint32_t mask = 0;
  for (int shift = 0; shift < 24; shift += 8)
    if (((argb >> shift) & 0xFF) >= 0x20) mask |= 0xFFu << shift;
  return mask;
}

TEST_F(SkyGlTest, FlarePicturesLandOnTheSunAndAcrossTheCentre) {
  if (!Started()) return;
  // Turn the camera so the sun stands right of and above the centre.
  Vec3 sun = SkyBodyPosition(kPlayer, SKY_SUN_DISTANCE, SKY_QUARTER_PI);
  Vec3 away{2 * kPlayer.x - sun.x + 150, 2 * kPlayer.y - sun.y - 120, 2 * kPlayer.z - sun.z + 200};
  m_view = MatrixLookAtLH(kPlayer, away, Vec3{0, 1, 0});
  Frame(1000);
  float sx = 0, sy = 0;
  ASSERT_EQ(ProjectLensFlareSun(sun, g_matSunView, g_matSunProjection, float(kW), float(kH), &sx, &sy), 1);
  ASSERT_GT(std::fabs(sx - kW / 2.0f), 6.0f);

  // A red flare of 5 x 3 on the sun, a blue second burst of 3 x 3 half way
  // back across the centre; the other pictures are missing.
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  WriteFile("img/lense/flare.tga", WriteTga(5, 3, std::vector<uint32_t>(15, red)));
  WriteFile("img/lense/burst2.tga", WriteTga(3, 3, std::vector<uint32_t>(9, blue)));
  for (BCImage*& p : m_dome.m_apLens) p = nullptr;
  SetSkyPictureHooks(nullptr, nullptr, nullptr);
  m_dome.m_apLens[LENS_FLARE] = SkyLoadPicture(".\\img\\lense\\flare.tga");
  m_dome.m_apLens[LENS_BURST2] = SkyLoadPicture(".\\img\\lense\\burst2.tga");
  ASSERT_NE(m_dome.m_apLens[LENS_FLARE], nullptr);
  ASSERT_NE(m_dome.m_apLens[LENS_BURST2], nullptr);

  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  ASSERT_EQ(m_dome.DrawSunAndLensFlare(), 1);
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  std::vector<uint32_t> px = ReadBackBuffer();
  // The pictures sit in larger power-of-two textures and are filtered, so
  // their edge pixels are darker: a pixel counts by its one lit channel.
  auto box = [&](uint32_t color, int* minX, int* minY, int* maxX, int* maxY) {
    *minX = *minY = 1 << 20;
    *maxX = *maxY = -1;
    for (int y = 0; y < int(kH); ++y)
      for (int x = 0; x < int(kW); ++x)
        if (Lit(px[size_t(y) * kW + size_t(x)]) == (color & 0xFFFFFF)) {
          *minX = std::min(*minX, x), *maxX = std::max(*maxX, x);
          *minY = std::min(*minY, y), *maxY = std::max(*maxY, y);
        }
  };
  int x0, y0, x1, y1;
  box(red, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x1 - x0 + 1, 5);
  EXPECT_EQ(y1 - y0 + 1, 3);
  EXPECT_NEAR((x0 + x1) / 2.0f, sx, 1.0f);
  EXPECT_NEAR((y0 + y1) / 2.0f, sy, 1.0f);
  float bx = kW / 2.0f - 0.5f * (sx - kW / 2.0f), by = kH / 2.0f - 0.5f * (sy - kH / 2.0f);
  box(blue, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x1 - x0 + 1, 3);
  EXPECT_EQ(y1 - y0 + 1, 3);
  EXPECT_NEAR((x0 + x1) / 2.0f, bx, 1.0f);
  EXPECT_NEAR((y0 + y1) / 2.0f, by, 1.0f);
  m_dome.Free();
}

}  // namespace
