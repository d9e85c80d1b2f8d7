// The world frame on the recording null device: the order of its passes
// and of the device's clear, scene and present, with and without a unit to
// follow, with the device lost, with "//draw_onlyterrain", the units' pass
// by zone under shadow maps, the frustums by view range, the banners, and
// the hooks the frame installs for the sky, the camera and the shadow pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/device_lost.h"
#include "core/state/main_window_state.h"
#include "core/state/zone_facts.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/shadow_map.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/sky_dome.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/zone_colour.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "rules/unit_selection.h"
#include "support/model_writer.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/ui.h"
#include "world/screen_fade.h"
#include "world/terrain.h"
#include "world/view_frustums.h"

namespace {

// The passes and the device write into this one list, so a test can check their order against each
// other, such as a pass falling between BeginScene and EndScene.
std::vector<std::string> g_log;
void Log(const char* name) { g_log.push_back(name); }

// The null device, writing its scene calls into the frame's log.
class LoggingDevice : public GfxNullDevice {
 public:
  using GfxNullDevice::GfxNullDevice;
  // The overrides log first and then return the null device's own result, so the frame sees the
  // same answers as without logging.
  GfxResult BeginScene() override {
    Log("BeginScene");
    return GfxNullDevice::BeginScene();
  }
  GfxResult EndScene() override {
    Log("EndScene");
    return GfxNullDevice::EndScene();
  }
  GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil) override {
    Log("Clear");
    // Kept so that a test can compare the clear colour with the zone's fog colour.
    m_lastClearColor = color;
    return GfxNullDevice::Clear(count, rects, flags, color, z, stencil);
  }
  GfxResult Present(const GfxRect* src, const GfxRect* dst, void* window, const void* dirty) override {
    Log("Present");
    return GfxNullDevice::Present(src, dst, window, dirty);
  }
  uint32_t m_lastClearColor = 0;
};

// Texts drawn through the banner and gammaText passes, with the banner's x in front. Frame() does
// not empty it, so a test that draws several frames clears it itself.
std::vector<std::string> g_banners;

// Builds a pass table in which each entry records its own name instead of drawing. The lambdas
// capture nothing and reach their results through the global lists. A pass added to the frame
// needs an entry here too, because value initialisation leaves an unset one null.
WorldFramePasses Recorders() {
  WorldFramePasses p{};
  p.updatePitch = [] { Log("updatePitch"); };
  p.shadowMap = [](float, float, float) { Log("shadowMap"); };
  p.unitShadow = [](float, float, float) { Log("unitShadow"); };
  p.zoneFogLight = [] { Log("zoneFogLight"); };
  p.sky = [] { Log("sky"); };
  p.terrainFixed = [] { Log("terrainFixed"); };
  p.terrainCascade = [] { Log("terrainCascade"); };
  p.terrainBatched = [] { Log("terrainBatched"); };
  p.propsFixed = [](float, float, float) { Log("propsFixed"); };
  p.propsCascade = [](float, float, float) { Log("propsCascade"); };
  p.flowingEarly = [] { Log("flowingEarly"); };
  p.moveDecals = [] { Log("moveDecals"); };
  p.unitsFixed = [] { Log("unitsFixed"); };
  p.unitsCascade = [] { Log("unitsCascade"); };
  p.unitsByDef = [] { Log("unitsByDef"); };
  p.alphaParts = [] { Log("alphaParts"); };
  p.weather = [] { Log("weather"); };
  p.items = [] { Log("items"); };
  p.bullets = [] { Log("bullets"); };
  p.flowing = [] { Log("flowing"); };
  p.effects = [] { Log("effects"); };
  p.glow = [] { Log("glow"); };
  p.floatingNumbers = [] { Log("floatingNumbers"); };
  p.sun = [] { Log("sun"); };
  p.eventScoreLine = [] { Log("eventScoreLine"); };
  p.nameTags = [] { Log("nameTags"); };
  p.fadeOverlay = [] { Log("fadeOverlay"); };
  p.minimap = [] { Log("minimap"); };
  // Stores x and text, as in "330:42 sec", and drops y, so the tests pin down only the horizontal
  // place.
  p.banner = [](int x, int, const char* text) {
    Log("banner");
    g_banners.push_back(std::to_string(x) + ":" + text);
  };
  p.questInfo = [] { Log("questInfo"); };
  p.zoneTexts = [] { Log("zoneTexts"); };
  p.windows = [] { Log("windows"); };
  p.statusBoxes = [] { Log("statusBoxes"); };
  p.selectionRect = [] { Log("selectionRect"); };
  p.tooltip = [] { Log("tooltip"); };
  p.inGameMenu = [] { Log("inGameMenu"); };
  p.messageMenus = [] { Log("messageMenus"); };
  // Writes to g_banners alone, so the gamma text does not appear in the frame's log.
  p.gammaText = [](const char* text) { g_banners.push_back(std::string("gamma:") + text); };
  return p;
}

// The world passes in order with shadow maps and glow off. alphaParts stands here twice: once
// after the units and again after the flowing pass.
const std::vector<std::string> kWorldPasses = {
    "sky",   "terrainFixed", "propsFixed", "flowingEarly", "moveDecals", "unitsFixed",      "alphaParts", "weather",
    "items", "bullets",      "flowing",    "alphaParts",   "effects",    "floatingNumbers", "sun",
};
// The interface passes in drawing order; a later one lies over an earlier one.
const std::vector<std::string> kUiPasses = {
    "questInfo", "zoneTexts", "windows", "statusBoxes", "selectionRect", "tooltip", "inGameMenu", "messageMenus",
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Removes every occurrence of a name, so taking out "alphaParts" would drop both entries. The list
// is taken by value and the shared constant stays as it is.
std::vector<std::string> Without(std::vector<std::string> v, std::initializer_list<const char*> names) {
  for (const char* n : names) std::erase(v, std::string(n));
  return v;
}

class RenderFrameTest : public ::testing::Test {
 protected:
  // Sets the globals the frame reads to a known base: windowed, zone 4, no dungeon, no shadow
  // maps, no glow, nothing hidden. The globals outlive a test, so each one starts from here and
  // changes only what it is about.
  void SetUp() override {
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new LoggingDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    g_bAppActive = 1;
    g_clientOptions.m_iWindowed = 1;
    g_clientOptions.m_iViewDistance = 1;
    g_clientOptions.m_iGlowEffect = 0;
    g_clientOptions.m_iNoWeather = 0;
    g_clientOptions.m_iHideGroundItems = 0;
    g_clientOptions.m_iHideScreenTexts = 0;
    g_iCurrentZone = 4;
    g_iZoneDungeonKind = 0;
    g_bZoneIsJIsland = 0;
    g_bDeviceObjectsLost = 0;
    SetShadowMapEnabled(0);
    g_worldFramePasses = Recorders();
    // Puts the blinking of the banners back to its start, so that the first frame of a test shows
    // them.
    ResetWorldFrameBanners();
    g_log.clear();
    g_banners.clear();
  }
  void TearDown() override {
    // The holder and the frame's passes can refer to m_unit, which dies with the fixture, so the
    // holder is emptied first. The device pointer is cleared before the release, so it does not
    // point to a freed device.
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_worldFramePasses = DefaultWorldFramePasses();
    g_pD3DDevice = nullptr;
    m_device->Release();
  }
  // Gives the frame a unit to centre on. Its height of 10 differs from the ground height that the
  // sky test sets, so the two cannot be confused.
  void Follow() {
    m_unit.m_vPos = Vec3{500.0f, 10.0f, 600.0f};
    g_bcMyUnit.SetUnit(&m_unit);
  }
  // The log without the steps that draw nothing of their own.
  std::vector<std::string> Frame() {
    // Emptied first, so the result holds one frame and nothing logged by the set-up.
    g_log.clear();
    RenderFrame();
    return g_log;
  }

  LoggingDevice* m_device = nullptr;
  BCVoUnit m_unit;
};

}  // namespace

TEST_F(RenderFrameTest, PassesRunInOrderWithAUnitToFollow) {
  Follow();
  // The unit shadow comes before the Clear, so it is finished before the main picture is begun;
  // everything from the sky to the message menus lies inside a single scene.
  const std::vector<std::string> expected = Join({{"updatePitch", "unitShadow", "Clear", "zoneFogLight", "BeginScene"},
                                                  kWorldPasses,
                                                  {"eventScoreLine", "nameTags", "fadeOverlay", "minimap"},
                                                  kUiPasses,
                                                  {"EndScene", "Present"}});
  EXPECT_EQ(Frame(), expected);
}

TEST_F(RenderFrameTest, WithoutAFocusUnitNoShadowTextureAndNoProps) {
  // Three passes fall away without a unit: unitShadow, propsFixed and flowingEarly. The units' own
  // pass and the whole interface still run.
  const std::vector<std::string> expected = Join({{"updatePitch", "Clear", "zoneFogLight", "BeginScene"},
                                                  Without(kWorldPasses, {"propsFixed", "flowingEarly"}),
                                                  {"eventScoreLine", "nameTags", "fadeOverlay", "minimap"},
                                                  kUiPasses,
                                                  {"EndScene", "Present"}});
  EXPECT_EQ(Frame(), expected);
}

TEST_F(RenderFrameTest, LostDeviceOnlyClearsAndPresents) {
  Follow();
  g_bDeviceObjectsLost = 1;
  // Even with a unit to follow, the shadow pass is left out as well; the scene is still opened and
  // closed, with nothing between.
  const std::vector<std::string> expected = {"updatePitch", "Clear",    "zoneFogLight",
                                             "BeginScene",  "EndScene", "Present"};
  EXPECT_EQ(Frame(), expected);
}

TEST_F(RenderFrameTest, ClearUsesTheFogColour) {
  g_zoneColor = ZoneColour{0x12, 0x34, 0x56};
  Frame();
  // The channels go in as red, green, blue under a full alpha byte: 0x12, 0x34, 0x56 gives
  // 0xFF123456.
  EXPECT_EQ(m_device->m_lastClearColor, 0xFF123456u);
}

TEST_F(RenderFrameTest, DrawOnlyTerrainKeepsTheWorldAndDropsTheLayers) {
  Follow();
  g_bDrawOnlyTerrain = 1;
  // Of the world passes just moveDecals goes. The score line, name tags, minimap and all interface
  // passes are dropped, while the fade overlay stays.
  const std::vector<std::string> expected = Join({{"updatePitch", "unitShadow", "Clear", "zoneFogLight", "BeginScene"},
                                                  Without(kWorldPasses, {"moveDecals"}),
                                                  {"fadeOverlay", "EndScene", "Present"}});
  EXPECT_EQ(Frame(), expected);
  // SetUp does not reset this flag, so it is put back here for the tests that follow.
  g_bDrawOnlyTerrain = 0;
}

TEST_F(RenderFrameTest, InactiveFullScreenDrawsNothing) {
  g_bAppActive = 0;
  g_clientOptions.m_iWindowed = 0;
  // Nothing at all is logged, not even updatePitch or Present, so the whole frame is skipped.
  EXPECT_TRUE(Frame().empty());
  g_clientOptions.m_iWindowed = 1;
  // The application is still inactive here; being windowed is enough for the frame to be drawn.
  EXPECT_FALSE(Frame().empty());
}

TEST_F(RenderFrameTest, OptionsLeaveOutRainAndGroundItemsAndDungeonsTheSun) {
  g_clientOptions.m_iNoWeather = 1;
  g_clientOptions.m_iHideGroundItems = 1;
  // A dungeon kind other than 0 removes the sun, while the two options above remove weather and
  // ground items.
  g_iZoneDungeonKind = 2;
  std::vector<std::string> log = Frame();
  for (const char* gone : {"weather", "items", "sun"}) EXPECT_EQ(std::count(log.begin(), log.end(), gone), 0) << gone;
  // The bullets pass is the control: it shows that the world was drawn and that the three are
  // missing for their own reasons.
  EXPECT_EQ(std::count(log.begin(), log.end(), "bullets"), 1);
}

TEST_F(RenderFrameTest, ShadowMapsChooseTheCascadePassesAndTheUnitPassByZone) {
  Follow();
  SetShadowMapEnabled(1);
  struct Case {
    int zone;
    const char* units;
  };
  // Zones 31, 35 and 42 sit between cascade zones, such as 35 between 34 and 36, so a rule written
  // as a plain range of numbers would fail here. A new zone falls under unitsByDef unless it is
  // added to the cascade set.
  const Case cases[] = {{29, "unitsCascade"}, {33, "unitsCascade"}, {43, "unitsCascade"}, {34, "unitsCascade"},
                        {36, "unitsCascade"}, {39, "unitsCascade"}, {40, "unitsCascade"}, {41, "unitsCascade"},
                        {27, "unitsCascade"}, {32, "unitsCascade"}, {17, "unitsCascade"}, {23, "unitsCascade"},
                        {24, "unitsCascade"}, {25, "unitsCascade"}, {0, "unitsByDef"},    {4, "unitsByDef"},
                        {31, "unitsByDef"},   {35, "unitsByDef"},   {42, "unitsByDef"}};
  for (const Case& c : cases) {
    g_iCurrentZone = c.zone;
    std::vector<std::string> log = Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), c.units), 1) << c.zone;
    EXPECT_EQ(std::count(log.begin(), log.end(), "unitsFixed"), 0) << c.zone;
    // The shadow map pass comes second, right after updatePitch, in the place that unitShadow has
    // when shadow maps are off.
    EXPECT_EQ(log[1], "shadowMap");
    EXPECT_EQ(std::count(log.begin(), log.end(), "terrainCascade"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "propsCascade"), 1);
  }
  SetShadowMapEnabled(0);
}

TEST_F(RenderFrameTest, GlowRunsBetweenTwoScenesOnlyAfterTheFade) {
  g_clientOptions.m_iGlowEffect = 1;
  // With the fade level above 0 the glow is left out although the option is on.
  g_iScreenFadeLevel = 100;
  std::vector<std::string> log = Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "glow"), 0);
  g_iScreenFadeLevel = 0;
  log = Frame();
  auto glow = std::find(log.begin(), log.end(), "glow");
  // Stops the test when no glow was logged, because the lines below read the entries beside this
  // position.
  ASSERT_NE(glow, log.end());
  EXPECT_EQ(*(glow - 1), "EndScene");
  EXPECT_EQ(*(glow + 1), "BeginScene");
  EXPECT_EQ(std::count(log.begin(), log.end(), "BeginScene"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "EndScene"), 2);
  // The first scene closes straight after the effects, so floatingNumbers, sun and the interface
  // belong to the second scene and are drawn after the glow.
  EXPECT_EQ(*(glow - 2), "effects");
}

TEST_F(RenderFrameTest, ViewFrustumsFollowTheViewRange) {
  struct Case {
    int range, zone, jIsland;
    float mid, far;
  };
  // The far distance is 10000 at range 0 and 4250 otherwise. The middle one is 7000 just for range
  // 0 in zone 31 off the J island; it is 4250 in the other range 0 cases, 3250 at range 1, and
  // 2250 at range 2. Range 7 gives the same as 2, so larger values share the last step.
  const Case cases[] = {{0, 31, 0, 7000, 10000}, {0, 31, 1, 4250, 10000}, {0, 4, 0, 4250, 10000},
                        {1, 31, 0, 3250, 4250},  {2, 31, 0, 2250, 4250},  {7, 4, 0, 2250, 4250}};
  g_bcCamera.SetOrbit(0.8f, 0.3f, 600.0f, 1000.0f, 0.0f, 1000.0f, 0, 1);
  // The frustums and the device transforms checked below are read after a frame, so the hooks have
  // to be installed before the first Frame().
  InstallWorldFrameHooks();
  for (const Case& c : cases) {
    g_clientOptions.m_iViewDistance = c.range;
    g_iCurrentZone = c.zone;
    g_bZoneIsJIsland = c.jIsland;
    Frame();
    EXPECT_FLOAT_EQ(g_fViewMid, c.mid) << c.range << " " << c.zone;
    EXPECT_FLOAT_EQ(g_fViewFar, c.far) << c.range << " " << c.zone;
    // The far plane of each set lies at its distance from the eye, along
    // the view direction.
    Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0, 1, 0});
    // Index 1 is the far plane in each of the four sets.
    const Plane& farMid = g_frustumMid[1];
    const Plane& farFar = g_frustumFar[1];
    const Plane& farNear = g_frustumNear[1];
    const Plane& farView = g_frustumView[1];
    // The plane equation is negative at the eye, which lies inside, so the sign is turned to get a
    // positive distance. This is a true length only if the plane's normal has length 1.
    auto distance = [&](const Plane& p) {
      const Vec3& e = g_bcCamera.m_vEye;
      return -(p.a * e.x + p.b * e.y + p.c * e.z + p.d);
    };
    // The tolerance grows with the distance, a thousandth of it: 4.25 for a plane at 4250.
    EXPECT_NEAR(distance(farMid), c.mid, c.mid * 1e-3f);
    EXPECT_NEAR(distance(farFar), c.far, c.far * 1e-3f);
    EXPECT_NEAR(distance(farView), c.far, c.far * 1e-3f);
    // The near set ends at 2900 in every case; neither view range nor zone moves it.
    EXPECT_NEAR(distance(farNear), 2900.0f, 3.0f);
    // The projection left on the device is the whole view's.
    Mat4 projection, deviceView;
    GfxGetTransform(GFX_TS_PROJECTION, &projection);
    GfxGetTransform(GFX_TS_VIEW, &deviceView);
    // The sets end at different distances, but the device must be left with the projection that
    // reaches c.far, or the world would be clipped too early. The bytes are compared, so the frame
    // has to use the same calculation as WorldProjection.
    const Mat4 whole = WorldProjection(c.far);
    EXPECT_EQ(std::memcmp(&projection, &whole, sizeof(Mat4)), 0);
    EXPECT_EQ(std::memcmp(&deviceView, &view, sizeof(Mat4)), 0);
  }
}

TEST_F(RenderFrameTest, ShadowPassBorrowsTheFirstThreeFrustums) {
  // Cleared first, so that the check below proves the install call sets it.
  g_effectPassHooks.cullFrustums = nullptr;
  InstallWorldFrameHooks();
  // The hook points at the array itself and not at a copy, so the shadow pass sees the planes as
  // each frame updates them. The order is view, near, mid, far, and the shadow pass relies on the
  // first three places.
  ASSERT_EQ(g_effectPassHooks.cullFrustums, g_viewFrustums);
  EXPECT_EQ(&g_effectPassHooks.cullFrustums[0][0], &g_frustumView[0]);
  EXPECT_EQ(&g_effectPassHooks.cullFrustums[1][0], &g_frustumNear[0]);
  EXPECT_EQ(&g_effectPassHooks.cullFrustums[2][0], &g_frustumMid[0]);
  EXPECT_NE(&g_viewFrustums[3][0], &g_frustumMid[0]);
  EXPECT_EQ(&g_viewFrustums[3][0], &g_frustumFar[0]);
}

TEST_F(RenderFrameTest, SkyIsDrawnAroundThePlayerAtItsGroundHeight) {
  // The real sky pass with an outer sky model: it stands where the
  // installed position hook puts the player's unit.
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  const std::string box = model_writer::Write(model_writer::MakeBox());
  CBTF* outer = new CBTF();
  ASSERT_EQ(outer->LoadB3DFromMemory(box.data(), uint32_t(box.size())), 1);
  BCSkyDome& sky = g_bcTerrain.GetSkyDome();
  // The terrain's sky dome is global and is only lent this model, so the slot is emptied before
  // the model is deleted at the end.
  sky.m_apModels[SKY_OUTER] = outer;
  // Just the sky pass is the real one; the others still record names and draw nothing, so the
  // first draw on the device is the sky's.
  g_worldFramePasses.sky = DefaultWorldFramePasses().sky;
  g_bZoneActive = 1;
  g_iWorldClock = 100;
  InstallWorldFrameHooks();
  Follow();
  // The unit stands at height 10 with its ground at 33, so the result shows which of the two the
  // sky uses.
  m_unit.m_fGroundY = 33.0f;
  // Drops the draws recorded before the frame, so that front() below is a draw of this frame.
  m_device->ClearRecord();
  Frame();
  ASSERT_FALSE(m_device->Draws().empty());
  const Mat4& world = m_device->Draws().front().world;
  // Row 3 of the matrix holds the translation: the unit's x of 500 plus the box's own 1 gives 501.
  EXPECT_FLOAT_EQ(world.m[3][0], 501.0f);  // the box's frame stands 1 along x
  EXPECT_FLOAT_EQ(world.m[3][1], 33.0f);
  EXPECT_FLOAT_EQ(world.m[3][2], 600.0f);
  // Must come before the delete, or the sky dome would keep a pointer to a freed model.
  sky.m_apModels[SKY_OUTER] = nullptr;
  delete outer;
  g_bZoneActive = 0;
  GfxReleaseSharedQuadBuffers();
}

// Adds the texts the banners need to the base fixture, and clears the countdown and event flags
// again, since the base SetUp does not touch them.
class RenderFrameBannerTest : public RenderFrameTest {
 protected:
  void SetUp() override {
    RenderFrameTest::SetUp();
    // The list is built anew only when it is too small, as after the test that shrinks it to 100;
    // otherwise the texts of earlier tests are kept and TryInsert adds what is missing.
    if (g_bcTextList.GetMaxId() < 1000) g_bcTextList.Init(1000);
    g_bcTextList.TryInsert(TEXT_SERVER_COUNTDOWN, " sec");
    g_bcTextList.TryInsert(TEXT_EVENT_BANNER, "event");
    g_bcTextList.TryInsert(TEXT_EVENT_BANNER_112, "event112");
    g_iNationCode = 0;
  }
  void TearDown() override {
    g_bServerCountdown = 0;
    g_bEventBannerA = g_bEventBannerB = g_bEventBanner112 = 0;
    g_iNationCode = 0;
    RenderFrameTest::TearDown();
  }
};

TEST_F(RenderFrameBannerTest, CountdownHidesTheEventBanners) {
  g_bServerCountdown = 1;
  g_iServerCountdown = 42;
  g_bEventBannerA = 1;
  g_bEventBanner112 = 1;
  Frame();
  ASSERT_EQ(g_banners.size(), 1u);
  // The number is put in front of the text " sec", whose leading space separates the two.
  EXPECT_EQ(g_banners[0], "330:42 sec");
  // The countdown ends: the event banner of message 107 shows, centred
  // (no font: width 0).
  g_bServerCountdown = 0;
  // Frame() empties the pass log but not this list, so the countdown's entry has to be removed by
  // hand.
  g_banners.clear();
  Frame();
  ASSERT_EQ(g_banners.size(), 1u);
  // Half of the 1024 wide screen is 512, and a text of width 0 is not moved left of it.
  EXPECT_EQ(g_banners[0], "512:event");
}

TEST_F(RenderFrameBannerTest, EventBannersFollowOptionAndEdition) {
  struct Case {
    int a, b, e112, hide, nation;
    const char* shown;
  };
  // Either of the flags A and B shows the same text. The 112 banner is left out in nation 4, where
  // the last case still shows the plain event text, and the hide option removes both kinds.
  const Case cases[] = {{1, 0, 0, 0, 0, "512:event"}, {0, 1, 0, 0, 0, "512:event"}, {0, 0, 1, 0, 0, "512:event112"},
                        {0, 0, 1, 0, 4, nullptr},     {1, 0, 0, 1, 0, nullptr},     {0, 0, 1, 1, 0, nullptr},
                        {1, 0, 1, 0, 4, "512:event"}};
  for (const Case& c : cases) {
    // Restarts the blinking for each case; otherwise a case could fall into the hidden half and
    // fail for that reason.
    ResetWorldFrameBanners();
    g_bEventBannerA = c.a;
    g_bEventBannerB = c.b;
    g_bEventBanner112 = c.e112;
    g_clientOptions.m_iHideScreenTexts = c.hide;
    g_iNationCode = c.nation;
    g_banners.clear();
    Frame();
    if (c.shown) {
      ASSERT_EQ(g_banners.size(), 1u);
      EXPECT_EQ(g_banners[0], c.shown);
    } else {
      EXPECT_TRUE(g_banners.empty());
    }
  }
}

TEST_F(RenderFrameBannerTest, BannerWithoutItsTextDrawsNothing) {
  // A size below 1000 also makes the next banner test's SetUp build the list again.
  g_bcTextList.Init(100);  // none of the banner texts exists now
  g_bEventBannerA = 1;
  Frame();
  EXPECT_TRUE(g_banners.empty());
  // Switched off so that the second frame tests the countdown alone.
  g_bEventBannerA = 0;
  g_bServerCountdown = 1;
  Frame();
  EXPECT_TRUE(g_banners.empty());
}

TEST_F(RenderFrameBannerTest, BannersBlinkEvery500Ms) {
  g_bEventBannerA = 1;
  int shown = 0;
  // Within 500 ms the state does not flip again: frames drawn at once all
  // show the banner (the first frame flips it visible).
  for (int i = 0; i < 5; ++i) {
    g_banners.clear();
    Frame();
    shown += int(g_banners.size());
  }
  // All five frames have to finish within one 500 ms half for this count to hold.
  EXPECT_EQ(shown, 5);
}

TEST_F(RenderFrameTest, GammaEditShowsTheThreeValues) {
  g_bGammaEdit = 1;
  Frame();
  // Reset before the checks, so a failed ASSERT, which leaves the test at once, cannot leave the
  // flag set for later tests.
  g_bGammaEdit = 0;
  ASSERT_EQ(g_banners.size(), 1u);
  EXPECT_EQ(g_banners[0], "gamma:MAX[230]MIN[10]AVG[20]");
}

// The status-box list lives for one frame: emptied before the name tags,
// read by the UI's target boxes after the windows, one box per entry.
TEST_F(RenderFrameTest, TargetBoxesOfTheFrameAreTheNameTagsEntries) {
  Follow();
  // Static, so the lambda below can name them without a capture.
  static BCVoUnit a, b;
  a.SetNickName("first");
  b.SetNickName("second");
  QueueStatusBox(&a);  // left from an earlier frame
  g_worldFramePasses.nameTags = [] {
    // Logs "emptied" only if both the count and the flag were already 0 when the name tags began,
    // which proves that the entry queued above is gone.
    Log(g_iStatusBoxCount == 0 && g_bTargetBoxQueued == 0 ? "emptied" : "kept");
    QueueStatusBox(&b);
    QueueStatusBox(&a);
  };
  g_worldFramePasses.statusBoxes = DefaultWorldFramePasses().statusBoxes;
  // Cleared so that the name read afterwards must come from this frame.
  g_bcUI.m_szLastTargetName[0] = 0;
  const std::vector<std::string> log = Frame();
  EXPECT_NE(std::find(log.begin(), log.end(), "emptied"), log.end());
  // The boxes go in list order, so the last name drawn is the last entry's.
  EXPECT_STREQ(g_bcUI.m_szLastTargetName, "first");
  // The flag is still set after the frame: the list is not emptied at its end but before the next
  // frame's name tags.
  EXPECT_EQ(g_bTargetBoxQueued, 1);
  // The list is global and holds the two units queued by this test, so it is emptied for the next
  // one.
  ClearStatusBoxList();
}

// The frame's own selection-rectangle pass is the play control's: a
// rectangle dragged without Shift outside nation 3 is cancelled by the
// frame, and one in nation 3 is kept.
TEST_F(RenderFrameTest, DefaultSelectionRectIsThePlayControlsPass) {
  // Compares the function pointers, so the default table must name this very function and not a
  // wrapper around it.
  EXPECT_EQ(DefaultWorldFramePasses().selectionRect, &DrawUnitSelectionRect);
  Follow();
  g_worldFramePasses.selectionRect = DefaultWorldFramePasses().selectionRect;
  const int nation = g_iNationCode;
  for (const int code : {0, 3}) {
    g_iNationCode = code;
    // Set again in each turn, because the frame for nation 0 cancels the rectangle; without this
    // the nation 3 turn would start with an inactive one.
    g_unitSelRect = UnitSelectionRect{1, 10, 10, 60, 60};
    Frame();
    EXPECT_EQ(g_unitSelRect.bActive, code == 3 ? 1 : 0) << "nation " << code;
  }
  // SetUp does not set the nation, so the earlier value is put back, and the rectangle is cleared
  // as well.
  g_iNationCode = nation;
  g_unitSelRect = UnitSelectionRect{};
}
