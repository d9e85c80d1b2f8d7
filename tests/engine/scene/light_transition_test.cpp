// Light transitions run from the delayed-call list: the start values on the
// first tick, the integer and float blends on the way, the presets on the
// 9,001st tick, and the entry's removal after it.
#include "engine/scene/light_transition.h"

#include <gtest/gtest.h>

#include "app/system_resources.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/scene/time_of_day.h"
#include "engine/scene/zone_colour.h"
#include "world/zone_fog_light.h"

namespace {

class LightTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iClientTick = 0;
    ASSERT_EQ(g_bcDelayedCallList.Init(), 1);
    g_skyColor[0] = 130, g_skyColor[1] = 155, g_skyColor[2] = 198;
    g_zoneColor = ZoneColour{130, 155, 198};
    g_worldLight.Diffuse = ColorF{1, 1, 1, 0};
    g_worldLight.Ambient = ColorF{0.6f, 0.6f, 0.6f, 0};
    g_worldLight.Specular = ColorF{0.9f, 0.9f, 0.9f, 0};
    g_fFogStart = 1000;
    g_fFogEnd = 5000;
  }
  void TearDown() override { g_bcDelayedCallList.Clear(); }

  // One simulation tick of the list.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      g_bcDelayedCallList.Run();
      ++g_iClientTick;
    }
  }
  // Entries in the list besides the sentinel that anchors it.
  int Entries() {
    int n = 0;
    for (BCDelayedCall* e = g_bcDelayedCallList.GetFirst(); e; e = e->m_pNext)
      if (BCDelayedCallList::GetState(e) == DELAYED_CALL_ACTIVE) ++n;
    return n - 1;
  }
};

TEST(LightTransitionBlendTest, IntegerBlendDividesUnsignedAndTruncates) {
  struct Case {
    uint32_t start, preset, b, result;
  } cases[] = {
      {130, 106, 9000, 130},                   // first tick: the start value
      {130, 106, 0, 106},                      // last tick: the preset
      {130, 106, 8999, 129},                   // (130 * 8999 + 106) / 9000 = 129.997...
      {130, 106, 1, 106},                      // (130 + 106 * 8999) / 9000 = 106.002...
      {0, 255, 4500, 127},                     // half way, rounded down
      {255, 0, 8965, 254},   {37, 60, 1, 59},  // rising: (37 + 60 * 8999) / 9000 = 59.997...
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    EXPECT_EQ(BlendLightTransition(c.start, c.preset, c.b), c.result);
  }
}

TEST(LightTransitionBlendTest, FloatBlendHitsBothEnds) {
  for (float start : {0.6f, 0.9f, 1000.0f}) {
    for (float preset : {0.02f, 0.95f, 0.24f, 0.4f, 0.35f, 850.0f, 3200.0f}) {
      EXPECT_EQ(BlendLightTransition(start, preset, 9000), start);
      EXPECT_EQ(BlendLightTransition(start, preset, 0), preset);
    }
  }
  EXPECT_FLOAT_EQ(BlendLightTransition(1000.0f, 850.0f, 4500), 925.0f);
}

TEST_F(LightTransitionTest, FirstTickKeepsTheStartAndThe9001stSetsThePreset) {
  ASSERT_EQ(StartLightTransition1(), 1);
  EXPECT_EQ(Entries(), 1);

  Tick();
  EXPECT_EQ(g_skyColor[0], 130);
  EXPECT_EQ(g_skyColor[2], 198);
  EXPECT_EQ(g_worldLight.Diffuse.g, 1.0f);
  EXPECT_EQ(g_fFogEnd, 5000.0f);

  // Ticks 2 .. 9000 move towards the preset without reaching it.
  Tick(8999);
  EXPECT_EQ(g_skyColor[0], 106);  // (130 * 1 + 106 * 8999) / 9000 truncates down to it
  EXPECT_EQ(g_skyColor[1], 110);
  EXPECT_EQ(g_skyColor[2], 52);  // (198 + 52 * 8999) / 9000 = 52.016
  EXPECT_EQ(g_zoneColor.g, 60);  // (155 + 60 * 8999) / 9000 = 60.01
  EXPECT_NE(g_fFogEnd, 3200.0f);
  EXPECT_EQ(Entries(), 1);

  Tick();  // the 9,001st
  EXPECT_EQ(g_skyColor[0], 106);
  EXPECT_EQ(g_skyColor[1], 110);
  EXPECT_EQ(g_skyColor[2], 52);
  EXPECT_EQ(g_zoneColor.r, 37);
  EXPECT_EQ(g_zoneColor.g, 60);
  EXPECT_EQ(g_zoneColor.b, 56);
  EXPECT_EQ(g_worldLight.Diffuse.r, 1.0f);
  EXPECT_EQ(g_worldLight.Diffuse.g, 0.95f);
  EXPECT_EQ(g_worldLight.Diffuse.b, 0.02f);
  EXPECT_EQ(g_worldLight.Ambient.b, 0.4f);
  EXPECT_EQ(g_worldLight.Specular.r, 0.0f);
  EXPECT_EQ(g_fFogStart, 850.0f);
  EXPECT_EQ(g_fFogEnd, 3200.0f);

  // Done: the list drops the entry and nothing moves any more.
  g_skyColor[0] = 7;
  Tick(3);
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(g_skyColor[0], 7);
}

TEST_F(LightTransitionTest, HalfWayIsTheTruncatedMean) {
  ASSERT_EQ(StartLightTransition2(), 1);
  Tick(4501);  // word 4500 on the last of these
  EXPECT_EQ(g_skyColor[0], (130 + 62) / 2);
  EXPECT_EQ(g_skyColor[1], (155 + 49) / 2);
  EXPECT_EQ(g_skyColor[2], (198 + 24) / 2);
  EXPECT_EQ(g_zoneColor.g, (155 + 17) / 2);
  EXPECT_FLOAT_EQ(g_worldLight.Diffuse.r, 0.6f);
  EXPECT_FLOAT_EQ(g_fFogStart, 925.0f);
}

TEST_F(LightTransitionTest, ThirdTransitionEndsOnTheCurrentZonesRow) {
  g_iCurrentZone = 4;
  ASSERT_EQ(StartLightTransition3(), 1);
  Tick(9000);
  // The zone changes before the last tick: its row is read then.
  g_iCurrentZone = 13;
  Tick();
  EXPECT_EQ(g_zoneColor.r, 204);
  EXPECT_EQ(g_zoneColor.g, 204);
  EXPECT_EQ(g_zoneColor.b, 204);
  EXPECT_EQ(g_skyColor[0], 255);
  EXPECT_EQ(g_worldLight.Specular.g, 0.9f);
  EXPECT_EQ(g_worldLight.Ambient.r, 0.35f);
  EXPECT_EQ(g_fFogStart, 1850.0f);
  EXPECT_EQ(g_fFogEnd, 4000.0f);
}

TEST_F(LightTransitionTest, ZoneOutsideTheTableTakesTheFirstRow) {
  g_iCurrentZone = 45;
  ASSERT_EQ(StartLightTransition3(), 1);
  Tick(9001);
  EXPECT_EQ(g_zoneColor.r, g_zoneFogLightTable[0].r);
  EXPECT_EQ(g_zoneColor.b, g_zoneFogLightTable[0].b);
  g_iCurrentZone = -1;
  ASSERT_EQ(StartLightTransition3(), 1);
  Tick(9001);
  EXPECT_EQ(g_zoneColor.g, g_zoneFogLightTable[0].g);
}

}  // namespace
