// The zone's fog and light by clock, override, option and zone: the values
// every world pass reads (fog colour, distances, terrain colour and the
// world light's colours).
#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/zone_facts.h"
#include "engine/scene/camera.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/time_of_day.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/world_light.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "world/zone_fog_light.h"

namespace {

// Starts every test in zone 4 at clock 0 with no override, dungeon kind, island flag or light
// option, so a test sets only what it varies.
class ZoneFogLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before any update runs, since tests in other zones leave their own distances in these
    // globals.
    m_baseDistances[0] = g_fDayFogStart;
    m_baseDistances[1] = g_fDayFogEnd;
    m_baseDistances[2] = g_fNightFogStart;
    m_baseDistances[3] = g_fNightFogEnd;
    g_iCurrentZone = 4;
    g_iWorldClock = 0;
    g_iTimeOfDayOverride = TIME_OF_DAY_SERVER;
    g_iZoneDungeonKind = 0;
    g_bZoneIsJIsland = 0;
    g_clientOptions.m_iDayLight = 0;
  }
  void TearDown() override {
    // The camera test registers a local unit here; the holder must let go of it once that test has
    // returned.
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_iTimeOfDayOverride = TIME_OF_DAY_SERVER;
    // The zone's base fog distances, which each update sets for its zone.
    g_fDayFogStart = m_baseDistances[0];
    g_fDayFogEnd = m_baseDistances[1];
    g_fNightFogStart = m_baseDistances[2];
    g_fNightFogEnd = m_baseDistances[3];
  }
  float m_baseDistances[4] = {};
  static float Specular() { return g_worldLight.Specular.r; }
};

void ExpectColour(const ZoneColour& c, int r, int g, int b) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
}

// Checks only the terrain colour and the light, since fog distances and zone colour differ between
// zones that share this day set.
void ExpectDaySet() {
  EXPECT_EQ(g_iTerrainColor[0], 255);
  EXPECT_EQ(g_iTerrainColor[2], 255);
  EXPECT_FLOAT_EQ(g_worldLight.Diffuse.b, 1.0f);
  EXPECT_FLOAT_EQ(g_worldLight.Ambient.g, 0.42f);
  EXPECT_FLOAT_EQ(g_worldLight.Specular.r, 0.9f);
}

// The specular is a parameter because night comes with two values: 0 by clock or option, 0.3 by
// the night override.
void ExpectNightSet(float specular) {
  EXPECT_EQ(g_iTerrainColor[0], 150);
  EXPECT_EQ(g_iTerrainColor[1], 150);
  EXPECT_EQ(g_iTerrainColor[2], 83);
  EXPECT_FLOAT_EQ(g_worldLight.Diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(g_worldLight.Diffuse.b, 0.4f);
  EXPECT_FLOAT_EQ(g_worldLight.Ambient.b, 0.35f);
  EXPECT_FLOAT_EQ(g_worldLight.Specular.g, specular);
}

}  // namespace

TEST_F(ZoneFogLightTest, ClockPhasesAtTheirEdges) {
  g_iWorldClock = 1799;
  UpdateZoneFogLight();
  ExpectDaySet();
  ExpectColour(g_zoneColor, 175, 130, 104);
  EXPECT_FLOAT_EQ(g_fFogStart, 1850.0f);
  EXPECT_FLOAT_EQ(g_fFogEnd, 4000.0f);

  // 1800 opens the dusk ramp at its day end: the day values.
  g_iWorldClock = 1800;
  UpdateZoneFogLight();
  ExpectDaySet();
  ExpectColour(g_zoneColor, 175, 130, 104);
  EXPECT_FLOAT_EQ(g_fFogStart, 1850.0f);

  // 2999: nearly night, the ramp's specular close to 0.3.
  g_iWorldClock = 2999;
  UpdateZoneFogLight();
  // The day's share here is 1/1200, so the specular is 0.3 + 0.6/1200 = 0.3005, just above its
  // night end.
  EXPECT_NEAR(Specular(), 0.3f, 0.001f);
  EXPECT_GT(Specular(), 0.3f);
  EXPECT_EQ(g_iTerrainColor[0], 150);  // trunc(255/1200 + 150 * 1199/1200)
  EXPECT_EQ(g_iTerrainColor[2], 83);
  ExpectColour(g_zoneColor, 52, 32, 15);
  EXPECT_NEAR(g_fFogStart, 850.0f + 1000.0f / 1200.0f, 0.01f);

  // 3000: the night set of SetNightLighting, no specular.
  g_iWorldClock = 3000;
  UpdateZoneFogLight();
  // The specular drops from about 0.3 to 0 in this one step, while colours and distances carry on
  // smoothly from the ramp.
  ExpectNightSet(0.0f);
  ExpectColour(g_zoneColor, 52, 32, 15);
  EXPECT_FLOAT_EQ(g_fFogStart, 850.0f);
  EXPECT_FLOAT_EQ(g_fFogEnd, 3200.0f);
}

TEST_F(ZoneFogLightTest, RampsBlendTheTwoSets) {
  struct Case {
    uint32_t clock;
    float wd;
  };
  // wd is the day's share. Dusk falls as (3000 - clock) / 1200, so 2100 gives 0.75; dawn rises as
  // (clock - 4800) / 1200, so 5100 gives 0.25 and 4800 is still all night.
  const Case cases[] = {{2400, 0.5f}, {2100, 0.75f}, {5400, 0.5f}, {5100, 0.25f}, {4800, 0.0f}};
  for (const Case& c : cases) {
    g_iWorldClock = c.clock;
    UpdateZoneFogLight();
    const float wn = 1.0f - c.wd;
    // Colours are cut to whole numbers after blending, not rounded: at 2400 the red is 127.5 + 75
    // = 202.5, stored as 202.
    EXPECT_EQ(g_iTerrainColor[0], int(255.0f * c.wd + 150.0f * wn)) << c.clock;
    EXPECT_EQ(g_iTerrainColor[2], int(255.0f * c.wd + 83.0f * wn)) << c.clock;
    EXPECT_NEAR(g_worldLight.Diffuse.b, c.wd + 0.4f * wn, 1e-5f) << c.clock;
    EXPECT_NEAR(g_worldLight.Ambient.r, 0.42f * c.wd + 0.35f * wn, 1e-5f) << c.clock;
    // The ramps end at 0.3, not at the clock night's 0, so at 4800 the specular is 0.3 again.
    EXPECT_NEAR(Specular(), 0.9f * c.wd + 0.3f * wn, 1e-5f) << c.clock;
    EXPECT_EQ(g_zoneColor.r, int(175.0f * c.wd + 52.0f * wn)) << c.clock;
    EXPECT_NEAR(g_fFogEnd, 4000.0f * c.wd + 3200.0f * wn, 0.01f) << c.clock;
  }
}

TEST_F(ZoneFogLightTest, PastTheDayNothingChanges) {
  // Leaves the night set in place, so that the update at 6000 has something recognisable to keep.
  g_iWorldClock = 3000;
  UpdateZoneFogLight();
  g_iWorldClock = 6000;
  // A value no phase produces: if the update wrote the fog at all, it would be lost.
  g_fFogStart = 123.0f;
  UpdateZoneFogLight();
  ExpectNightSet(0.0f);
  EXPECT_FLOAT_EQ(g_fFogStart, 123.0f);
}

TEST_F(ZoneFogLightTest, OverridesWin) {
  g_iWorldClock = 3500;
  g_iTimeOfDayOverride = TIME_OF_DAY_NOON;
  UpdateZoneFogLight();
  ExpectDaySet();
  ExpectColour(g_zoneColor, 175, 130, 104);
  g_iWorldClock = 100;
  g_iTimeOfDayOverride = TIME_OF_DAY_NIGHT;
  UpdateZoneFogLight();
  // Unlike night by the clock, the night override keeps a specular of 0.3.
  ExpectNightSet(0.3f);
  ExpectColour(g_zoneColor, 52, 32, 15);
  EXPECT_FLOAT_EQ(g_fFogStart, 850.0f);
  // Midnight and afternoon follow the clock.
  g_iTimeOfDayOverride = TIME_OF_DAY_MIDNIGHT;
  // The clock still stands at 100, so following it brings back the day set although night was
  // forced just before.
  UpdateZoneFogLight();
  ExpectDaySet();
}

TEST_F(ZoneFogLightTest, Zone35IsAlwaysDay) {
  g_iCurrentZone = 35;
  // The clocks fall in day, dusk, night and dawn; with each light option, even always night, the
  // result must be the same.
  for (int option : {0, 1, 2})
    for (uint32_t clock : {0u, 2400u, 3500u, 5000u}) {
      g_clientOptions.m_iDayLight = option;
      g_iWorldClock = clock;
      UpdateZoneFogLight();
      ExpectDaySet();
      ExpectColour(g_zoneColor, 100, 50, 78);
    }
}

TEST_F(ZoneFogLightTest, OptionHonouredOnlyInDayNightZones) {
  // Always night in a day/night zone at noon.
  g_clientOptions.m_iDayLight = 2;
  g_iWorldClock = 100;
  UpdateZoneFogLight();
  ExpectNightSet(0.0f);
  // Always day at night.
  g_clientOptions.m_iDayLight = 1;
  g_iWorldClock = 3500;
  UpdateZoneFogLight();
  ExpectDaySet();
  // Outside the day/night zones (a magic dungeon of kind 2) the clock rules.
  g_iCurrentZone = 7;
  // Kind 2 matters: kind 1 would give the night light at any option, as the test with zone 5 shows
  // at clock 100.
  g_iZoneDungeonKind = 2;
  g_clientOptions.m_iDayLight = 2;
  g_iWorldClock = 100;
  UpdateZoneFogLight();
  ExpectDaySet();
  ExpectColour(g_zoneColor, 77, 45, 40);
}

TEST_F(ZoneFogLightTest, DayNightZonePredicate) {
  // Together the two lists cover -1 to 45 without a gap, so a zone that changes sides fails by its
  // number.
  const int yes[] = {0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 27, 29, 32, 33, 34, 36, 39, 40, 41, 43};
  const int no[] = {-1, 5, 6, 7, 8, 9, 10, 11, 12, 18, 24, 25, 26, 28, 30, 31, 35, 37, 38, 42, 44, 45};
  for (int z : yes) EXPECT_TRUE(IsDayNightZone(z)) << z;
  for (int z : no) EXPECT_FALSE(IsDayNightZone(z)) << z;
}

TEST_F(ZoneFogLightTest, Zone31FogAndNightColour) {
  g_iCurrentZone = 31;
  // One clock by day and one by night: colour and distances must not differ between them.
  for (uint32_t clock : {100u, 3500u}) {
    g_iWorldClock = clock;
    UpdateZoneFogLight();
    ExpectColour(g_zoneColor, 50, 57, 89);
    EXPECT_FLOAT_EQ(g_fFogStart, 1000.0f);
    EXPECT_FLOAT_EQ(g_fFogEnd, 7000.0f);
  }
}

TEST_F(ZoneFogLightTest, EnvironmentKind1IsDimWithTheDayColour) {
  g_iCurrentZone = 5;
  g_iZoneDungeonKind = 1;
  g_iWorldClock = 100;
  UpdateZoneFogLight();
  // The clock says day, yet the light is the night set without specular; the fog distances come to
  // half of zone 4's night ones, 850 and 3200.
  ExpectNightSet(0.0f);
  ExpectColour(g_zoneColor, 37, 60, 56);
  EXPECT_FLOAT_EQ(g_fFogStart, 425.0f);
  EXPECT_FLOAT_EQ(g_fFogEnd, 1600.0f);
}

TEST_F(ZoneFogLightTest, JIslandKeepsTheDayDistances) {
  g_iCurrentZone = 18;
  g_bZoneIsJIsland = 1;
  g_iWorldClock = 3500;
  UpdateZoneFogLight();
  // Light and distances part here: the light follows the night clock, the fog does not draw in.
  ExpectNightSet(0.0f);
  EXPECT_FLOAT_EQ(g_fFogStart, 1137.0f);
  EXPECT_FLOAT_EQ(g_fFogEnd, 2800.0f);
}

TEST_F(ZoneFogLightTest, CameraDistanceFromItsUnitPushesTheFogOut) {
  BCVoUnit unit;
  unit.m_vPos = Vec3{1000.0f, 50.0f, 1000.0f};
  g_bcMyUnit.SetUnit(&unit);
  // Only the ground distance counts: 300 and 400 give 500. With the 850 of height it would be
  // about 986, and the cases below would fail.
  g_bcCamera.m_vEye = Vec3{1300.0f, 900.0f, 1400.0f};  // 500 away in x-z
  struct Case {
    uint32_t clock;
    int over;
    float start, end;
  };
  // The 500 is added whole to both start and end, on the ramp too: at 2400 the blended 1350 and
  // 3600 become 1850 and 4100.
  const Case cases[] = {{100, TIME_OF_DAY_SERVER, 2350, 4500},
                        {3500, TIME_OF_DAY_SERVER, 1350, 3700},
                        {100, TIME_OF_DAY_NOON, 2350, 4500},
                        {100, TIME_OF_DAY_NIGHT, 1350, 3700},
                        {2400, TIME_OF_DAY_SERVER, (1850 + 850) / 2.0f + 500, (4000 + 3200) / 2.0f + 500}};
  for (const Case& c : cases) {
    g_iWorldClock = c.clock;
    g_iTimeOfDayOverride = c.over;
    UpdateZoneFogLight();
    EXPECT_NEAR(g_fFogStart, c.start, 0.01f) << c.clock << " " << c.over;
    EXPECT_NEAR(g_fFogEnd, c.end, 0.01f) << c.clock << " " << c.over;
  }
}

TEST_F(ZoneFogLightTest, SetLightingTakesItsColourArguments) {
  // No zone update runs first, so the result rests on the base distances as TearDown restores
  // them: the last argument, 10, is added to 850 here and to 4000 below.
  SetNightLighting(1, 2, 3, 10);
  ExpectColour(g_zoneColor, 1, 2, 3);
  EXPECT_FLOAT_EQ(g_fFogStart, 860.0f);
  // The day call leaves zone 4's own day colour in place of the 1, 2, 3 passed in, where the night
  // call took them over.
  SetDayLighting(1, 2, 3, 10);
  ExpectColour(g_zoneColor, 175, 130, 104);
  EXPECT_FLOAT_EQ(g_fFogEnd, 4010.0f);
}
