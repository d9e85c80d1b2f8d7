// A sky frame drawn on OpenGL (Xvfb with Mesa's software renderer in CI)
// and read back: at noon the sun stands where the lens flare puts it and
// the outer sky shows its tint; at night the moon takes the sun's place and
// the stars cover the sky, fading in as the table says. Skipped without a
// display or a GL context.
//
// The sky models are drawn by a stand-in for model rendering that paints
// each posed model in one flat colour: the model's own, or the texture
// factor for the tinted flag, with the global alpha for the faded flag,
// alpha-blended for the blend and the faded flags.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app_globals.h"
#include "app/current_zone.h"
#include "app/system_resources.h"
#include "app/zone_facts.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/sky_dome.h"
#include "engine/scene/sky_draw_calls.h"
#include "engine/scene/time_of_day.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/gfx/gfx_resources.h"
#include "platform/math/matrix.h"
#include "support/model_writer.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libLLVM\n"
         "leak:libgallium\nleak:libglapi\nleak:libSDL2\nleak:libEGL\n";
}

namespace {

constexpr uint32_t kW = 64, kH = 48;
constexpr uint32_t kSunColor = 0xFFFFFF00, kMoonColor = 0xFF808080, kStarColor = 0xFFFFFFFF;
constexpr int32_t kTint[3] = {40, 80, 160};
constexpr uint32_t kTintColor = 0xFF2850A0;

// The model's flat colour, by model.
BCSkyDome* g_pDome = nullptr;
uint32_t ModelColor(CBTF* model) {
  if (model == g_pDome->m_apModels[SKY_SUN]) return kSunColor;
  if (model == g_pDome->m_apModels[SKY_MOON]) return kMoonColor;
  return kStarColor;
}

struct ColorVertex {
  float x, y, z;
  uint32_t color;
};

void DrawFrame(BTFFrame* frame, uint32_t color, std::vector<ColorVertex>* out) {
  for (; frame; frame = frame->m_pSibling) {
    for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
      if (!c->m_pMesh) continue;
      const BTFMesh& m = *c->m_pMesh;
      for (uint32_t f = 0; f < m.m_nFaces; ++f) {
        for (uint32_t k = 0; k < 3; ++k) {
          const BTFVertex& v = m.m_pVertices[m.m_pFaces[f].v[k]];
          const Mat4& t = frame->m_matCombined;
          out->push_back({v.x * t.m[0][0] + v.y * t.m[1][0] + v.z * t.m[2][0] + t.m[3][0],
                          v.x * t.m[0][1] + v.y * t.m[1][1] + v.z * t.m[2][1] + t.m[3][1],
                          v.x * t.m[0][2] + v.y * t.m[1][2] + v.z * t.m[2][2] + t.m[3][2], color});
        }
      }
    }
    DrawFrame(frame->m_pChild, color, out);
  }
}

int FlatRender(CBTF* model) {
  uint32_t color = model->m_dwDrawFlags & 0x400 ? GetModelTextureFactor() : ModelColor(model);
  uint32_t alpha = model->m_dwDrawFlags & 0x80 ? uint32_t(GetGlobalAlpha()) & 0xFF : 0xFF;
  color = (color & 0x00FFFFFF) | alpha << 24;
  std::vector<ColorVertex> vertices;
  DrawFrame(model->m_pRootFrame, color, &vertices);
  const int F = 1;
  GfxSetTexture(0, nullptr, F);
  GfxSetColorOp(0, GFX_TOP_SELECTARG1, F);
  GfxSetColorArg1(0, GFX_TA_DIFFUSE, F);
  GfxSetAlphaOp(0, GFX_TOP_SELECTARG1, F);
  GfxSetAlphaArg1(0, GFX_TA_DIFFUSE, F);
  GfxSetAlphaBlendEnable(model->m_dwDrawFlags & (0x8 | 0x80) ? 1 : 0, F);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, F);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, F);
  Mat4 identity = MatrixIdentity();
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
  return GfxGetDevice()->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, uint32_t(vertices.size() / 3), vertices.data(),
                                         sizeof(ColorVertex)) == GFX_OK;
}

// A cube of the half size around the model's origin, or a square in the
// model's x-y plane (a billboard faces along its z).
model_writer::File MakeShape(float half, bool square) {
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
    for (const auto& q : quads) {
      c.mesh.faces.push_back(Face{{q[0], q[1], q[2]}, {}});
      c.mesh.faces.push_back(Face{{q[0], q[2], q[3]}, {}});
    }
  }
  Subset s;
  for (uint32_t i = 0; i < c.mesh.faces.size(); ++i) s.faces.push_back(i);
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

CBTF* LoadShape(float half, bool square) {
  std::string bytes = model_writer::Write(MakeShape(half, square));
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

class SkyGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) GTEST_SKIP() << "no display";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    m_window = SDL_CreateWindow("sky test", 0, 0, int(kW), int(kH), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) GTEST_SKIP() << "no window: " << SDL_GetError();
    m_api = GfxCreateGLApi();
    GfxPresentParams p;
    p.BackBufferWidth = kW;
    p.BackBufferHeight = kH;
    p.BackBufferFormat = GFX_FMT_X8R8G8B8;
    p.BackBufferCount = 2;
    p.SwapEffect = GFX_SWAPEFFECT_DISCARD;
    p.Windowed = 1;
    p.EnableAutoDepthStencil = 1;
    p.AutoDepthStencilFormat = GFX_FMT_D24S8;
    p.PresentationInterval = GFX_PRESENT_INTERVAL_IMMEDIATE;
    if (m_api->CreateDevice(0, GFX_DEVTYPE_HAL, m_window, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &m_dev) !=
        GFX_OK)
      GTEST_SKIP() << "no OpenGL 2.1 context";
    g_pD3DDevice = m_dev;
    g_iScreenWidth = int(kW);
    g_iScreenHeight = int(kH);
    ResetRenderStates();

    m_dome.m_apModels[SKY_OUTER] = LoadShape(5000, false);
    m_dome.m_apModels[SKY_STAR] = LoadShape(4000, false);
    m_dome.m_apModels[SKY_SUN] = LoadShape(60, true);
    m_dome.m_apModels[SKY_MOON] = LoadShape(60, true);
    for (int i = 0; i < LENS_PICTURE_COUNT; ++i) m_dome.m_apLens[i] = reinterpret_cast<BCImage*>(&g_flareStore[i]);
    g_pDome = &m_dome;
    SetSkyModelRenderFn(FlatRender);
    SetSkyPictureFns(nullptr, RecordFlare, nullptr);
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
  }

  void TearDown() override {
    SetSkyModelRenderFn(nullptr);
    SetSkyPictureFns(nullptr, nullptr, nullptr);
    SetSkyPlayerPositionFn(nullptr);
    SetSkyFocusPositionFn(nullptr);
    for (BCImage*& p : m_dome.m_apLens) p = nullptr;
    m_dome.Free();
    g_pDome = nullptr;
    g_pD3DDevice = nullptr;
    if (m_dev) m_dev->Release();
    if (m_api) m_api->Release();
    if (m_window) SDL_DestroyWindow(m_window);
  }

  // One frame of the sky at the clock, read back as A8R8G8B8, top row first.
  std::vector<uint32_t> Frame(uint32_t clock) {
    g_iWorldClock = clock;
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    m_dome.ApplyTimeOfDayLighting(0, 0);
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    GfxSurface* back = nullptr;
    EXPECT_EQ(m_dev->GetBackBuffer(0, 0, 0, &back), GFX_OK);
    GfxSurface* mem = nullptr;
    EXPECT_EQ(m_dev->CreateOffscreenPlainSurface(kW, kH, GFX_FMT_X8R8G8B8, GFX_POOL_SYSTEMMEM, &mem), GFX_OK);
    EXPECT_EQ(m_dev->GetRenderTargetData(back, mem), GFX_OK);
    std::vector<uint32_t> px(kW * kH);
    for (uint32_t y = 0; y < kH; ++y)
      for (uint32_t x = 0; x < kW; ++x)
        px[y * kW + x] = GfxReadPixelArgb(*static_cast<GfxMemSurface*>(mem), x, y) | 0xFF000000u;
    mem->Release();
    back->Release();
    return px;
  }

  SDL_Window* m_window = nullptr;
  GfxApi* m_api = nullptr;
  GfxDevice* m_dev = nullptr;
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

}  // namespace
