/*
 * Checks the steps that prepare a zone: preloading boss animations, resetting event globals, and
 * projecting world points to the screen. For the preload, recording hooks replace the real loaders
 * and append each request as text to one shared list, so both content and order can be compared.
 * The other tests fill global state or set device transforms first and then read back what the
 * step left.
 */
#include "app/zone_setup_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "core/defs/boss_mob_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "objects/ani_key_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "rules/play_control_steps.h"
#include "rules/server_event_banners.h"
#include "support/temp_dir.h"
#include "ui/msg147_state.h"
#include "uimgr/hud/minimap_zone_records.h"
#include "uimgr/messages/event_tables.h"

namespace {
std::vector<std::string> g_requests;
// Tells the recorders which definition is A; any other definition is recorded as B.
BCAniKeyDef* g_pAniKeyA = nullptr;

std::string Who(BCAniKeyDef* def) { return def == g_pAniKeyA ? "A" : "B"; }
void RecordB3B(BCAniKeyDef* def, int async) { g_requests.push_back(Who(def) + " b3b " + std::to_string(async)); }
void RecordB3R(BCAniKeyDef* def, int ignored, int async) {
  g_requests.push_back(Who(def) + " b3r " + std::to_string(ignored) + " " + std::to_string(async));
}
void RecordKey(BCAniKeyDef* def, int row, int key, int mirrored, int async) {
  g_requests.push_back(Who(def) + " key " + std::to_string(row) + " " + std::to_string(key) + " " +
                       std::to_string(mirrored) + " " + std::to_string(async));
}

class ZoneSetupStepsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_requests.clear();
    // The hooks are global, so TearDown has to put the default ones back or later tests would
    // record instead of load.
    SetAniKeyPreloadHooks({RecordB3B, RecordB3R, RecordKey});
    g_bossMobList.Clear();
  }
  void TearDown() override {
    g_bcVoDefMgr.Clear();
    g_bossMobList.Clear();
    SetAniKeyPreloadHooks(GetDefaultAniKeyPreloadHooks());
    TempDirTest::TearDown();
  }
  // A unit definition in the database, with an animation-key definition
  // or none.
  void AddUnit(uint32_t id, BCAniKeyDef* aniKey) {
    // The ASSERT below leaves only this helper when it fails; the calling test carries on.
    BCVoUnitDef* def = new BCVoUnitDef(nullptr, int(id));
    def->m_pAniKeyDef = aniKey;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, id), 1);
  }
  static GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }
};
}  // namespace

TEST_F(ZoneSetupStepsTest, BossPreloadRequestsModelsThenFourFirstKeys) {
  BCAniKeyDef aniKeyA(nullptr, 20001), aniKeyB(nullptr, 20002);
  g_pAniKeyA = &aniKeyA;
  AddUnit(10001, &aniKeyA);
  AddUnit(10002, nullptr);  // no animation keys: skipped
  AddUnit(10004, &aniKeyB);
  for (uint32_t id : {10001u, 10002u, 10003u /* no definition */, 10004u}) g_bossMobList.Add(id, 7);
  // The same unit listed for zone 8 must not add requests to zone 7.
  g_bossMobList.Add(10001, 8);

  EXPECT_EQ(SetupZoneBossMobs(7), 1);
  std::vector<std::string> want;
  // A unit's requests are finished before the next unit's begin, in list order. The four keys are
  // asked for by row in the order 2, 1, 0, 3, each with key 0, not mirrored and asynchronous.
  for (const char* who : {"A", "B"}) {
    std::string w = who;
    want.insert(want.end(), {w + " b3b 1", w + " b3r 0 1", w + " key 2 0 0 1", w + " key 1 0 0 1", w + " key 0 0 0 1",
                             w + " key 3 0 0 1"});
  }
  EXPECT_EQ(g_requests, want);

  // Zones 0 and 44 exist but have no bosses here, while 45 and -1 lie outside the table; all four
  // succeed without a request.
  for (int zone : {0, 44, 45, -1}) {
    g_requests.clear();
    EXPECT_EQ(SetupZoneBossMobs(zone), 1);
    EXPECT_TRUE(g_requests.empty()) << zone;
  }
  // aniKeyA is a local, so the global must not keep its address after the test.
  g_pAniKeyA = nullptr;
}

TEST_F(ZoneSetupStepsTest, ResetZoneGlobalsClearsEventBannersNoticesAndBandEvents) {
  g_serverEventA = {1, 2, 3, 4};
  g_serverEventB = {1, 3, 3, 4};
  g_serverEventC = {1, 4, 5, 6};
  g_iTeamEventPhase = 4;
  g_abyMsg147State[15] = 1;
  g_eventTimerState.Write({1, 2, 3});
  LevelBandEventState band{};
  band.abActive[1] = 1;
  band.aiSlot[1] = 5;
  band.aaiTable[1][5] = 7;
  g_levelBandEvent.Write(band);
  SetZoneEventPoint(12, 7);
  ResetZoneGlobals();
  for (ServerEventBannerSlot slot : {SERVER_EVENT_BANNER_A, SERVER_EVENT_BANNER_B, SERVER_EVENT_BANNER_C}) {
    const ServerEventBanner b = GetServerEventBanner(slot);
    // The OR is zero only if all four fields are zero.
    EXPECT_EQ(b.iActive | b.iKind | b.iValueA | b.iValueB, 0) << slot;
  }
  EXPECT_EQ(g_iTeamEventPhase, 0);
  EXPECT_EQ(g_abyMsg147State[15], 0);
  // Starts with non-zero fields to show that Read clears the output even when it answers 0 for no
  // event.
  EventTimerState timer{1, 1, 1};
  EXPECT_EQ(g_eventTimerState.Read(&timer), 0);
  EXPECT_EQ(timer.bOn + timer.iValue + timer.iSeconds, 0);
  LevelBandEventState cleared{};
  cleared.abActive[1] = 1;
  EXPECT_EQ(g_levelBandEvent.Read(&cleared), 0);
  EXPECT_EQ(cleared.abActive[1] + cleared.aiSlot[1] + cleared.aaiTable[1][5], 0);
  // Starts at 0 so that the -1 expected below can only come from the call itself.
  int tileX = 0, tileZ = 0;
  EXPECT_EQ(GetZoneEventPoint(&tileX, &tileZ), 0) << "the zone-26 event point is none";
  EXPECT_EQ(tileX, -1);
  EXPECT_EQ(tileZ, -1);
}

TEST_F(ZoneSetupStepsTest, WorldToScreenUsesViewThenProjection) {
  // Selects SDL's dummy video driver before graphics start, so no display is needed.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory(&ZoneSetupStepsTest::MakeApi);
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  // The pixel values below hold only for a 1024 x 768 screen.
  ASSERT_EQ(g_iScreenWidth, 1024);
  Mat4 view;  // moves the world 5 units away from the eye
  view.m[3][2] = 5.0f;
  Mat4 projection = MatrixPerspectiveFovLH(float(M_PI) / 2.0f, 1.0f, 1.0f, 100.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  struct Case {
    Vec3 p;
    int x, y;
  } cases[] = {
      {{0.0f, 0.0f, 5.0f}, 512, 384},    // straight ahead: the centre
      {{5.0f, 5.0f, 5.0f}, 768, 192},    // half way to the right and top edges
      {{-10.0f, -10.0f, 5.0f}, 0, 768},  // the bottom-left corner
  };
  // A 90 degree field of view makes the projected position x / z. The point (5, 5, 5) has depth 10
  // after the view, giving 0.5: x = 1.5 * 512 = 768, and y, which grows downwards, = 0.5 * 384 =
  // 192. Without the view its depth would be 5 and it would land on the corner (1024, 0).
  for (const Case& c : cases) {
    int x = -1, y = -1;
    WorldToScreen(c.p, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}
