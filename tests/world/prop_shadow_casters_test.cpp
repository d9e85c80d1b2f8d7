// The props' shadow casters: which props reach the shadow map (the caster
// byte, the distance band with its edges, the fade computed in 64 bits),
// the structures batched in the same pass, the alpha parts drawn after, and
// the hooks start-up installs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/effects/effect_hooks.h"
#include "objects/vo_doodad.h"
#include "prop_pass_fixture.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_hooks.h"

namespace prop_pass_fixture {
namespace {

int EffectDraws(GfxEffect* effect) {
  int n = 0;
  for (const GfxEffectCall& c : effect->Calls())
    if (c.op == "Draw") ++n;
  return n;
}

// The float x at which a prop lies `distanceSq` (the integer part of the
// squared distance) from the focus along x.
float XAtSquaredDistance(float focusX, int64_t distanceSq) {
  float x = float(focusX + std::sqrt(double(distanceSq) + 0.5));
  auto squared = [focusX](float v) {
    const double d = double(v) - focusX;
    return int64_t(d * d);
  };
  for (int i = 0; i < 64 && squared(x) > distanceSq; ++i) x = std::nextafter(x, -INFINITY);
  for (int i = 0; i < 64 && squared(x) < distanceSq; ++i) x = std::nextafter(x, INFINITY);
  EXPECT_EQ(squared(x), distanceSq);
  return x;
}

class PropCasterTest : public PropPassTest {
 protected:
  int Casters(float x, float z, int minDistance, int maxDistance, int sceneFlag = 0) {
    m_pShadowEffect->ClearCalls();
    GfxTechnique technique = m_pShadowEffect->GetTechniqueByName("techShadowMap1");
    EXPECT_EQ(m_terrain->DrawDoodadsToShadowMap(x, 0.0f, z, sceneFlag, m_pShadowEffect, nullptr, technique, nullptr,
                                                minDistance, maxDistance),
              1);
    return EffectDraws(m_pShadowEffect);
  }
};

TEST_F(PropCasterTest, OnlyCastersWithinTheBandAndTheirFadeReachTheShadowMap) {
  struct Case {
    const char* what;
    int id;
    float x;  // the focus is (1000, 1000)
    int minDistance, maxDistance;
    int sceneFlag;
    int draws;
  } cases[] = {
      {"no caster byte, close", kNeither, 1010.0f, 0, 7800, 0, 0},
      {"no caster byte, scene", kNeither, 1010.0f, 0, 7800, 1, 0},
      {"caster inside", kCasterOnly, 1050.0f, 0, 7800, 0, 1},
      {"d^2 = max^2", kCasterOnly, 1100.0f, 0, 100, 0, 1},
      {"just past max", kCasterOnly, 1100.5f, 0, 100, 0, 0},
      {"d^2 = min^2", kCasterOnly, 1050.0f, 50, 100, 0, 1},
      {"just inside min", kCasterOnly, 1049.9f, 50, 100, 0, 0},
      {"d^2 = F^2 - 255", kCasterFade, XAtSquaredDistance(1000.0f, 1000000 - 255), 0, 7800, 0, 1},
      {"d^2 = F^2 - 254", kCasterFade, XAtSquaredDistance(1000.0f, 1000000 - 254), 0, 7800, 0, 0},
      {"fade ignored in the scene", kCasterFade, XAtSquaredDistance(1000.0f, 1000000 - 254), 0, 7800, 1, 1},
      {"a caster's extra model casts nothing", kCasterExtra, 1200.0f, 0, 7800, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_terrain->m_doodadTree.Init(65536);
    Place(c.id, c.x, 0.0f, kFocusZ);
    EXPECT_EQ(Casters(kFocusX, kFocusZ, c.minDistance, c.maxDistance, c.sceneFlag), c.draws);
  }
}

TEST_F(PropCasterTest, TheCasterFadeOfAFarFadeDistanceIsComputedWithoutOverflow) {
  // F = 100,000: F^2 and F^2 x 255 pass 32 bits. The prop lies at (30000,
  // 1000); the focus is moved back so that d^2 = F^2 - 30,000 (t = 117).
  Place(kCasterFar, 30000.0f, 0.0f, kFocusZ);
  const int64_t fadeSq = int64_t(100000) * 100000;
  const double d = std::sqrt(double(fadeSq - 30000));
  const float focusX = float(30000.0 - d);
  const double actual = (30000.0 - double(focusX)) * (30000.0 - double(focusX));
  ASSERT_GT(int64_t(actual), fadeSq - 65025);
  ASSERT_LT(int64_t(actual), fadeSq - 255);
  EXPECT_EQ(Casters(focusX, kFocusZ, 0, 200000), 1);
  // Past the fade distance it casts nothing.
  EXPECT_EQ(Casters(30000.0f - 100001.0f, kFocusZ, 0, 200000), 0);
}

TEST_F(PropCasterTest, CastingStructuresAreBatchedInsideThePassAndTheirAlphaPartsFollow) {
  PlaceAhead(kStructCaster, 200);
  PlaceAhead(kStructCaster, 300);
  PlaceAhead(kStructA, 250);  // no caster byte
  PlaceAhead(kCasterAlpha, 400);
  EXPECT_EQ(Casters(kFocusX, kFocusZ, 0, 7800), 2);  // one structure batch, one prop
  // The prop's box, then the two structures in one draw.
  std::vector<uint32_t> primitives;
  for (const GfxEffectCall& c : m_pShadowEffect->Calls())
    if (c.op == "Draw") primitives.push_back(c.value);
  EXPECT_EQ(primitives, (std::vector<uint32_t>{12u, 24u}));
  bool lightWorld = false;
  for (const GfxEffectCall& c : m_pShadowEffect->Calls())
    if (c.op == "SetMatrix" && c.name == "g_matLightWorld") lightWorld = true;
  EXPECT_TRUE(lightWorld);
  ASSERT_EQ(Lists().m_iAlphaCount, 1);

  m_pShadowEffect->ClearCalls();
  ASSERT_EQ(m_terrain->DrawDoodadAlphaPartsToShadowMap(kFocusX, 0.0f, kFocusZ, 0, m_pShadowEffect), 1);
  ASSERT_FALSE(m_pShadowEffect->Calls().empty());
  EXPECT_EQ(m_pShadowEffect->Calls()[0].op, "SetTechnique");
  EXPECT_EQ(m_pShadowEffect->Calls()[0].name, "techShadowMapAlphaBatch");
  EXPECT_EQ(EffectDrawsWith(m_pShadowEffect, "rocka"), 1);
}

TEST_F(PropCasterTest, StartUpInstallsTheCasterPassesOfTheZoneTerrainAndTheGrassBuffer) {
  g_effectPassHooks = EffectPassHooks{};
  InstallPropPassHooks();
  ASSERT_NE(g_effectPassHooks.drawShadowCasters, nullptr);
  ASSERT_NE(g_effectPassHooks.drawAlphaShadowCasters, nullptr);
  EXPECT_EQ(g_effectPassHooks.batchVertexBuffer, &g_vbGrass);
  ASSERT_NE(g_vbGrass, nullptr);

  // Through the hooks: the zone terrain's casters, then their alpha parts.
  ASSERT_EQ(g_bcTerrain.m_doodadTree.Init(65536), 1);
  BCVoDoodad* prop = NewDoodad(kCasterAlpha);
  ASSERT_NE(prop, nullptr);
  prop->SetPlacement(kFocusX + 300.0f, 0.0f, kFocusZ, 0.0f, 1.0f);
  ASSERT_EQ(g_bcTerrain.m_doodadTree.InsertStaticObject(prop), 1);
  m_pShadowEffect->ClearCalls();
  GfxTechnique t1 = m_pShadowEffect->GetTechniqueByName("techShadowMap1");
  g_effectPassHooks.drawShadowCasters(kFocusX, 0.0f, kFocusZ, m_pShadowEffect, nullptr, t1, nullptr, 0, 7800);
  EXPECT_EQ(EffectDraws(m_pShadowEffect), 1);
  EXPECT_EQ(m_pShadowEffect->Calls()[0].name, "techShadowMap1");
  g_effectPassHooks.drawAlphaShadowCasters(kFocusX, 0.0f, kFocusZ, m_pShadowEffect, nullptr);
  EXPECT_EQ(EffectDrawsWith(m_pShadowEffect, "rocka"), 1);
  g_bcTerrain.m_doodadTree.Free();
  g_bcTerrain.GetPropDrawLists().ClearCounts();
  delete prop;
  g_effectPassHooks = EffectPassHooks{};
}

}  // namespace
}  // namespace prop_pass_fixture
