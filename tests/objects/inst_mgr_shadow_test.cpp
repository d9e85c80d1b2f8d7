// The registry's two shadow passes on the null device with stub units: the
// unit shadow texture's casters and the shadow map's distance band, the
// player-only shadow option, and both reached through the engine's hooks
// the way start-up installs them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/state/client_options.h"
#include "draw_pass_fixture.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "objects/inst_mgr.h"
#include "objects/inst_mgr_draw_hooks.h"
#include "world/view_frustums.h"

namespace {
// Fixture for both shadow passes. The player holder, the client options, the culling planes, the
// draw log and the effect's call log are all globals, so a test that runs a pass twice has to
// clear the logs in between.
class ShadowPassTest : public DrawPassTest {
 protected:
  // Registers a unit of definition 10001 and makes it the player's own unit, which is what the
  // own-unit option and the band distances go by.
  StubUnit* Player(float x, float z) {
    StubUnit* mine = Unit(10001, x, z);
    g_bcMyUnit.Set(mine);
    return mine;
  }
  // The rider has the companion; the mount is the one riding-linked.
  static void Ride(StubUnit* rider, StubUnit* companion) {
    // Or-ed in, so other companion flags the rider already has stay set.
    rider->m_dwCompanionFlags |= 1;
    rider->m_pCompanionUnit = companion;
    companion->m_byRiding = 1;
  }
  static GfxEffect* ShadowEffect() { return g_bcDxEffectMgr.m_pShadowMapEffect; }
  static GfxTechnique UnitTechnique() { return ShadowEffect()->GetTechniqueByName("techUnitMakeShadowMap"); }
  // Keeps only the calls that open and close a technique and its passes, in call order. Any other
  // logged call is dropped, so it cannot upset a comparison.
  static std::vector<std::string> EffectOps(GfxEffect* fx) {
    std::vector<std::string> ops;
    for (const GfxEffectCall& call : fx->Calls())
      if (call.op == "SetTechnique" || call.op == "Begin" || call.op == "BeginPass" || call.op == "EndPass" ||
          call.op == "End")
        ops.push_back(call.op);
    return ops;
  }
  using Objects = std::vector<const BCVoObject*>;
};
}  // namespace

TEST_F(ShadowPassTest, OwnUnitOptionCastsOnlyThePlayerAndTheCompanionItRides) {
  g_clientOptions.m_iShadowMode = 1;
  StubUnit* mine = Player(0, 0);
  StubUnit* companion = Unit(12001, 5, 0);
  // A bystander with no link to the player. It is registered for both passes and must appear in
  // neither.
  Unit(10001, 10, 0);
  ASSERT_EQ(g_bcInstMgr.DrawShadowCasters(), 1);
  EXPECT_EQ(Drawn(DrawKind::kExtra), (Objects{mine}));
  // The log grows across passes. Left uncleared, the next comparison would still hold the player's
  // draw from the first pass.
  DrawLog().clear();
  Ride(mine, companion);
  g_bcInstMgr.DrawShadowCasters();
  EXPECT_EQ(Drawn(DrawKind::kExtra), (Objects{mine, companion}));
  EXPECT_TRUE(Drawn(DrawKind::kModel).empty());
  DrawLog().clear();
  // With no player the option has nobody to cast for, though all three units are still registered.
  g_bcMyUnit.Reset();
  g_bcInstMgr.DrawShadowCasters();
  EXPECT_TRUE(DrawLog().empty());
}

TEST_F(ShadowPassTest, CastersAreTheShownUnitsWhollyInsideTheShadowBox) {
  // The positive side of a plane is outside, here x > 500. The unit at 505 has its box on both
  // sides and is still left out, since a caster must be wholly inside.
  g_planesShadowCull[3] = Plane{1, 0, 0, -500};
  StubUnit* inside = Unit(10001, 0);
  StubUnit* dead = Unit(10001, 100);
  dead->m_byState = VO_STATE_DEAD;
  Unit(10001, 505);  // the box reaches past the plane
  Unit(10001, 600);
  StubUnit* hidden = Unit(10001, 50);
  hidden->m_byInvisible = 1;
  StubUnit* gone = Unit(10001, 60);
  gone->m_byState = VO_STATE_GONE;
  StubUnit* far = Unit(10001, -9000);  // no distance limit, only the box
  ASSERT_EQ(g_bcInstMgr.DrawShadowCasters(), 1);
  // The comparison is ordered and expects registration order. A dead unit still casts, while an
  // invisible or gone one does not.
  EXPECT_EQ(Drawn(DrawKind::kExtra), (Objects{inside, dead, far}));
}

TEST_F(ShadowPassTest, CasterStatesHoldDuringThePassAndShadingComesBack) {
  Unit(10001, 0);
  ASSERT_EQ(g_bcInstMgr.DrawShadowCasters(), 1);
  ASSERT_EQ(DrawLog().size(), 1u);
  // Each draw event carries the states read at the moment of the draw, so they can be checked
  // after the pass has ended.
  const DrawStates& s = DrawLog()[0].states;
  EXPECT_EQ(s.shade, uint32_t(GFX_SHADE_FLAT));
  EXPECT_EQ(s.normalize, 0u);
  EXPECT_EQ(s.zEnable, 0u);
  EXPECT_EQ(s.fog, 0u);
  EXPECT_EQ(s.lighting, 1u);
  EXPECT_EQ(s.cull, uint32_t(GFX_CULL_CCW));
  EXPECT_EQ(s.alphaBlend, 0u);
  const DrawStates after = ReadDrawStates();
  EXPECT_EQ(after.shade, uint32_t(GFX_SHADE_GOURAUD));
  EXPECT_EQ(after.normalize, 1u);
}

TEST_F(ShadowPassTest, BandPassDrawsTheUnitsWithinTheBandAroundThePlayer) {
  StubUnit* mine = Player(1000, 1000);
  // Both ends of the band count, and the far end behaves as if the distance were cut to a whole
  // number: 200.9 passes as 200, 201 does not. The offset -150 shows that the side does not
  // matter.
  struct Case {
    float dx;
    bool drawn;
  } cases[] = {{99, false}, {100, true}, {150.5f, true}, {200, true}, {200.9f, true}, {201, false}, {-150, true}};
  std::vector<StubUnit*> units;
  for (const Case& c : cases) units.push_back(Unit(10001, 1000 + c.dx, 1000));
  // This unit and the gone one stand 150 away, inside the band, so only their state can keep them
  // out.
  StubUnit* hidden = Unit(10001, 1150, 1000);
  hidden->m_byInvisible = 1;
  StubUnit* gone = Unit(10001, 1150, 1000);
  gone->m_byState = VO_STATE_GONE;
  g_frustumView[1] = Plane{0, 0, 1, -1155};        // z > 1155 is outside
  StubUnit* straddling = Unit(10001, 1000, 1150);  // 150 away; its box reaches z 1160
  // The step check at the end reads the whole call log, so calls made before this pass must be
  // gone.
  ShadowEffect()->ClearCalls();
  ASSERT_EQ(g_bcInstMgr.DrawUnitsInBand(ShadowEffect(), UnitTechnique(), 100, 200), 1);
  const Objects drawn = Drawn(DrawKind::kShadowMap);
  EXPECT_TRUE(Drawn(DrawKind::kModel).empty());
  for (size_t i = 0; i < units.size(); ++i)
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), units[i]), cases[i].drawn ? 1 : 0) << cases[i].dx;
  // The player is at distance 0, below the near limit of 100.
  EXPECT_FALSE(std::count(drawn.begin(), drawn.end(), mine));
  EXPECT_FALSE(std::count(drawn.begin(), drawn.end(), hidden));
  EXPECT_FALSE(std::count(drawn.begin(), drawn.end(), gone));
  EXPECT_FALSE(std::count(drawn.begin(), drawn.end(), straddling));
  for (const DrawEvent& e : DrawLog()) {
    EXPECT_EQ(e.effect, 1);
    EXPECT_EQ(e.states.technique, "techUnitMakeShadowMap");
  }
  // One technique and one pass enclose all the units; the effect is not begun anew for each.
  EXPECT_EQ(EffectOps(ShadowEffect()),
            (std::vector<std::string>{"SetTechnique", "Begin", "BeginPass", "EndPass", "End"}));
}

TEST_F(ShadowPassTest, BandPassWithoutAPlayerDoesNothing) {
  Unit(10001, 0);
  ShadowEffect()->ClearCalls();
  // The unit lies within 0 to 1000 of the origin, so only the missing player stops the pass. It
  // answers 0 before touching the effect.
  EXPECT_EQ(g_bcInstMgr.DrawUnitsInBand(ShadowEffect(), UnitTechnique(), 0, 1000), 0);
  EXPECT_TRUE(DrawLog().empty());
  EXPECT_TRUE(EffectOps(ShadowEffect()).empty());
}

TEST_F(ShadowPassTest, BandPassWithTheOwnUnitOptionDrawsThePlayerFromTheFirstBandOnly) {
  g_clientOptions.m_iShadowMode = 1;
  struct Case {
    const char* name;
    int driverDef;  // the player's definition
    bool riding;
    // Only a band starting at 0 draws the player or the companion. The row with 100 draws nobody,
    // yet the call still answers 1.
    int nearDistance;
    bool player, companion;
  } cases[] = {
      {"alone", 10001, false, 0, true, false},
      {"riding", 10001, true, 0, true, true},
      {"meca driver riding", 10000, true, 0, false, true},
      {"meca driver alone", 10010, false, 0, true, false},
      {"later band", 10001, true, 100, false, false},
  };
  for (const Case& c : cases) {
    StubUnit* mine = Player(0, 0);
    mine->m_iDefId = c.driverDef;
    // Registered in every row but linked only when riding, so the rows without riding also show
    // that an unlinked unit nearby is not drawn.
    StubUnit* companion = Unit(10003, 5, 0);
    StubUnit* other = Unit(10001, 10, 0);
    if (c.riding) Ride(mine, companion);
    DrawLog().clear();
    ShadowEffect()->ClearCalls();
    ASSERT_EQ(g_bcInstMgr.DrawUnitsInBand(ShadowEffect(), UnitTechnique(), c.nearDistance, 1000), 1) << c.name;
    Objects want;
    if (c.player) want.push_back(mine);
    if (c.companion) want.push_back(companion);
    EXPECT_EQ(Drawn(DrawKind::kShadowMap), want) << c.name;
    // Holds for the later band too: the effect is opened and closed in its five steps even with
    // nothing to draw.
    EXPECT_EQ(EffectOps(ShadowEffect()).size(), 5u) << c.name;
    (void)other;
    g_bcMyUnit.Reset();
    // Frees this row's units, so they cannot show up in the next row's pass.
    g_bcInstMgr.ClearAll();
  }
}

TEST_F(ShadowPassTest, TheShadowMapPassCallsTheBandPassOnceThroughItsHook) {
  InstallInstMgrDrawHooks();
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);
  StubUnit* mine = Player(10, 20);
  StubUnit* near = Unit(10001, 510, 20);
  // 1080 away along z, past the far limit of 1000; the other unit is 500 away.
  StubUnit* far = Unit(10001, 10, 1100);
  ASSERT_EQ(RenderShadowMapPass(10, 0, 20, 0), 1);
  const Objects drawn = Drawn(DrawKind::kShadowMap);
  // Starting at 0, the band takes in the player as well. A second call of the band pass would list
  // both units twice and fail here.
  EXPECT_EQ(drawn, (Objects{mine, near})) << "the band of 0 to 1000 around the player";
  EXPECT_FALSE(std::count(drawn.begin(), drawn.end(), far));
  for (const DrawEvent& e : DrawLog()) EXPECT_EQ(e.states.technique, "techUnitMakeShadowMap");
}

TEST_F(ShadowPassTest, TheUnitShadowTextureCallsTheCasterPassThroughItsHook) {
  InstallInstMgrDrawHooks();
  ASSERT_EQ(CreateUnitShadowTextures(), 1);
  StubUnit* mine = Player(3000, 3000);
  StubUnit* beside = Unit(10001, 3040, 3000);
  Unit(10001, 9000, 3000);  // outside the texture's view
  RenderUnitShadowTexture(3000, 0, 3000, 0);
  EXPECT_EQ(Drawn(DrawKind::kExtra), (Objects{mine, beside}));
  // The caller's shadow option 0 draws no shadow at all.
  DrawLog().clear();
  g_clientOptions.m_iShadowMode = 0;
  // Same units and same position as the first call, so the option alone accounts for the empty
  // log.
  RenderUnitShadowTexture(3000, 0, 3000, 0);
  EXPECT_TRUE(DrawLog().empty());
}
