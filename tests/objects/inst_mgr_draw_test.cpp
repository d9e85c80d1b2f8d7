// The registry's unit, item and effect passes on the null device with stub
// units: culling by view distance and frustum, the exemptions, the
// translucent order, the per-frame lists and their limits, the techniques
// and the fixed-function state sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Share/unit/unit_globals.h"
#include "core/state/client_options.h"
#include "draw_pass_fixture.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/scene/world_light.h"
#include "engine/scene/zone_colour.h"
#include "objects/inst_mgr.h"
#include "world/view_frustums.h"

namespace {
using UnitPassTest = DrawPassTest;

// Returns a reference to the registry's own lists, not a snapshot, so a check made after another
// pass or after ClearAll sees the new contents.
const BCInstFrameLists& Lists() { return g_bcInstMgr.GetFrameLists(); }

// Compares addresses, so a unit counts as found only if this very object is in the list, not one
// with equal fields.
bool Contains(const std::vector<const BCVoObject*>& v, const BCVoObject* o) {
  return std::find(v.begin(), v.end(), o) != v.end();
}
// The near list is an array with a separate count, so the count has to go along with it; the
// name-tag and fixed-unit lists are containers and are copied whole.
std::vector<const BCVoObject*> NearList() {
  return DrawPassTest::List(Lists().m_apNearUnits, Lists().m_iNearUnitCount);
}
std::vector<const BCVoObject*> NameTags() {
  return std::vector<const BCVoObject*>(Lists().m_nameTagUnits.begin(), Lists().m_nameTagUnits.end());
}
std::vector<const BCVoObject*> FixedUnits() {
  return std::vector<const BCVoObject*>(Lists().m_fixedUnits.begin(), Lists().m_fixedUnits.end());
}
}  // namespace

// The table's words follow from the limits: at scale 0.5, index 2 draws up to 1350, so its word is
// 2700; index 0 gives 1350 x 0.5 = 675, and index 4 gives 4300 x 0.5 = 2150. Both the limit and
// the unit's offset lose their fraction before they are compared, and the limit itself is still
// drawn.
TEST_F(UnitPassTest, ViewDistanceIsTheOptionWordTimesTheDrawScaleAsIntegers) {
  struct Case {
    int index;
    float scale;
    float x;  // the unit's distance along x from the eye at the origin
    bool drawn;
  } cases[] = {
      {2, 0.5f, 1350.0f, true},  {2, 0.5f, 1351.0f, false}, {2, 0.5f, 1350.9f, true},  // dx truncated
      {0, 0.5f, 675.0f, true},   {0, 0.5f, 676.0f, false},  {1, 0.5f, 1012.0f, true},
      {1, 0.5f, 1013.0f, false},  // 2025 x 0.5 = 1012.5, truncated to 1012
      {3, 0.5f, 1700.0f, true},  {3, 0.5f, 1701.0f, false}, {4, 0.5f, 2150.0f, true},
      {4, 0.5f, 2151.0f, false}, {4, 1.0f, 4300.0f, true},  {4, 1.0f, 4301.0f, false},
      {-3, 0.5f, 676.0f, false}, {9, 0.5f, 2150.0f, true},  {9, 0.5f, 2151.0f, false},  // indexes held to the table
  };
  for (const Case& c : cases) {
    g_clientOptions.m_iShadowRange = c.index;
    g_fUnitDrawScale = c.scale;
    // Each case gets a fresh unit that is removed again at the end of the loop, so the drawn count
    // can only be 0 or 1.
    StubUnit* unit = Unit(10001, -c.x);  // on the negative side as well: the distance is squared
    // The log keeps growing from pass to pass, so without this a unit drawn in an earlier case
    // would still be in it.
    DrawLog().clear();
    ASSERT_EQ(g_bcInstMgr.DrawUnits(0), 1);
    EXPECT_EQ(Contains(Drawn(), unit), c.drawn) << c.index << " " << c.scale << " " << c.x;
    EXPECT_EQ(Lists().m_iDrawnUnitCount, c.drawn ? 1 : 0);
    g_bcInstMgr.Remove(unit->m_iRegIndex);
  }
}

// The sum is 2,178,000,000, above the signed 32-bit limit of 2,147,483,647; wrapped, it would be
// negative and so below every view distance.
TEST_F(UnitPassTest, DistancesFarOffOrNotANumberStayFar) {
  // 33000^2 + 33000^2 passes the 32-bit range: a wrapped sum would be near.
  StubUnit* far = Unit(10001, 33000, 33000);
  // A comparison with NaN is false whichever way it is written, so a plain "farther than the
  // limit" test would let this unit through; it must count as far instead.
  StubUnit* lost = Unit(10001, std::nanf(""), 0);
  // At the same distance as the first unit but exempt from the view distance, so it is drawn. The
  // exemption does not reach the near list, which stays empty below.
  StubUnit* farBoss = Unit(18414, -33000, 33000);
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{farBoss}));
  EXPECT_EQ(Lists().m_iNearUnitCount, 0);
  (void)far;
  (void)lost;
}

// Two separate limits are at work: the view distance, 1350 here, decides drawing, while the near
// list has a fixed reach of 2000. A unit between the two is near without being drawn.
TEST_F(UnitPassTest, UnitBeyondTheViewDistanceIsNotDrawnButIsNear) {
  g_clientOptions.m_iShadowRange = 2;
  StubUnit* far = Unit(10001, 1351);
  StubUnit* close = Unit(10001, 0, 1350);
  // At 1400 this unit would be near if it were visible, so its absence from the near list comes
  // from the invisible flag alone.
  StubUnit* hiddenFar = Unit(10001, 1400);
  hiddenFar->m_byInvisible = 1;
  StubUnit* beyondNear = Unit(10001, 2001);
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{close}));
  // The near list keeps registry order and is not sorted by distance: the unit at 1351 was added
  // first and stands before the one at 1350.
  EXPECT_EQ(NearList(), (std::vector<const BCVoObject*>{far, close})) << "hidden and beyond 2000 are not near";
  EXPECT_FALSE(Contains(NearList(), hiddenFar));
  EXPECT_FALSE(Contains(NearList(), beyondNear));
}

// The counted list a structure of 19089 to 19092 is asked of is the fixed-
// unit list the last unit pass filled: drawn, it is listed by its server id;
// culled by the frustum, it is not; 19032 is asked of its own list.
TEST_F(UnitPassTest, TheCountedStructureListIsTheLastPassesFixedUnits) {
  InstallListedStructureHooks();
  ASSERT_NE(g_listedStructureHooks.pfnCountedIdListed, nullptr);
  // All three units lie 3000 away, beyond the view distance for ordinary units, and reach the list
  // only because fixed units are exempt from it. The plane set below then separates them by x.
  StubUnit* drawn = Unit(19089, 0, 3000);
  StubUnit* culled = Unit(19092, 3000, 0);
  StubUnit* gate = Unit(19032, 0, 3000);
  drawn->m_iServerId = 700;
  culled->m_iServerId = 701;
  gate->m_iServerId = 702;
  g_frustumView[0] = Plane{1, 0, 0, -500};  // x > 500 is outside
  g_bcInstMgr.DrawUnits(0);
  ASSERT_TRUE(Contains(FixedUnits(), drawn));
  // 702 belongs to the 19032 unit, which is drawn and yet must answer 0 here; 999 belongs to no
  // unit at all.
  const struct { int serverId, listed; } cases[] = {{700, 1}, {701, 0}, {702, 0}, {999, 0}};
  for (const auto& c : cases) EXPECT_EQ(g_listedStructureHooks.pfnCountedIdListed(c.serverId), c.listed) << c.serverId;
  // The hooks are global, so they are emptied again to keep them from carrying over into later
  // tests.
  g_listedStructureHooks = ListedStructureHooks{};
}

// The exempt definitions are 19032, the range 19089 to 19092 with both ends included, and the boss
// monster 18414. The neighbours 19088 and 19093 pin the ends of the range, and the boss shows that
// being exempt does not make a unit fixed.
TEST_F(UnitPassTest, FixedUnitsAndBossMonstersSkipTheDistanceButNotTheFrustum) {
  g_clientOptions.m_iShadowRange = 2;  // 1350
  struct Case {
    int defId;
    bool drawn, fixed;
  } cases[] = {
      {19032, true, true},   {19089, true, true},   {19092, true, true},   {18414, true, false},  // boss monster
      {19088, false, false}, {19093, false, false}, {10001, false, false},
  };
  std::vector<StubUnit*> units;
  // At x = 0 and z = 3000 every unit is inside the plane x = 500 but more than twice the view
  // distance away, so only the exemption can get it drawn.
  for (const Case& c : cases) units.push_back(Unit(c.defId, 0, 3000));
  // A boss beyond the frustum's plane x > 500 is not drawn.
  StubUnit* bossOutside = Unit(18414, 3000, 0);
  // A point is outside where 1 * x - 500 is positive: x = 3000 gives 2500, so the boss placed
  // there is culled in spite of its exemption.
  g_frustumView[0] = Plane{1, 0, 0, -500};
  g_bcInstMgr.DrawUnits(0);
  for (size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(Contains(Drawn(), units[i]), cases[i].drawn) << cases[i].defId;
    EXPECT_EQ(Contains(FixedUnits(), units[i]), cases[i].fixed) << cases[i].defId;
    EXPECT_EQ(Contains(NameTags(), units[i]), cases[i].drawn) << cases[i].defId;
  }
  EXPECT_FALSE(Contains(Drawn(), bossOutside));
  // The four are 19032, 19089, 19092 and the boss at z = 3000.
  EXPECT_EQ(Lists().m_iDrawnUnitCount, 4);
}

// A unit is culled only when its whole box is outside a plane. The box reaches 10 to each side:
// for x = 505 the near edge gives 495 - 500 = -5, still inside; for x = 511 it gives 501 - 500 =
// 1, outside.
TEST_F(UnitPassTest, BoxPartlyInsideTheFrustumIsDrawn) {
  g_frustumView[2] = Plane{1, 0, 0, -500};
  StubUnit* straddling = Unit(10001, 505);  // box from 495 to 515
  StubUnit* outside = Unit(10001, 511);     // box from 501
  g_bcInstMgr.DrawUnits(0);
  EXPECT_TRUE(Contains(Drawn(), straddling));
  EXPECT_FALSE(Contains(Drawn(), outside));
  EXPECT_TRUE(Contains(NearList(), outside)) << "the near list does not look at the frustum";
}

// The units are added as 100, opaque, 200, 150, so neither registry order nor its reverse gives
// the expected sequence. Translucent units are held back until the opaque ones are drawn, then
// sorted from far to near so that each blends over what lies behind it.
TEST_F(UnitPassTest, TranslucentUnitsAreDrawnAfterTheOthersFarthestFirstWithTheirFlags) {
  StubUnit* t100 = TranslucentUnit(100);
  StubUnit* opaque = Unit(10001, 300);
  // Placed along z with x = 0, so a sort that looked at x alone would take it for the nearest.
  StubUnit* t200 = TranslucentUnit(0, -200);
  StubUnit* t150 = TranslucentUnit(150);
  t150->m_pModel->m_dwDrawFlags = 0x100;  // a flag of its own stays
  g_bcInstMgr.DrawUnits(0);
  ASSERT_EQ(Drawn(), (std::vector<const BCVoObject*>{opaque, t200, t150, t100}));
  const std::vector<DrawEvent>& log = DrawLog();
  EXPECT_EQ(log[0].modelFlags, 0u);
  EXPECT_EQ(log[1].modelFlags, 0xCu);
  // 0x100 | 0xC = 0x10C: the translucent bits are added to the model's own flags for the draw.
  // Afterwards only those bits are taken away, which leaves 0x100.
  EXPECT_EQ(log[2].modelFlags, 0x10Cu);
  EXPECT_EQ(log[3].modelFlags, 0xCu);
  EXPECT_EQ(t100->m_pModel->m_dwDrawFlags, 0u) << "cleared after the draw";
  EXPECT_EQ(t150->m_pModel->m_dwDrawFlags, 0x100u);
  EXPECT_EQ(Lists().m_iTranslucentUnitCount, 3);
  EXPECT_EQ(Lists().m_iOpaqueUnitCount, 1);
  EXPECT_EQ(Lists().m_apOpaqueUnits[0], opaque);
  EXPECT_EQ(NameTags().size(), 4u);
}

TEST_F(UnitPassTest, TheTwoHundredAndFirstNearUnitIsDrawnButNotListed) {
  std::vector<StubUnit*> units;
  // The grid puts the units 50 apart; the farthest, number 199 at (950, 450), is about 1051 from
  // the eye. All are within the near reach of 2000, so unit 200 can be missing only because the
  // list is full.
  for (int i = 0; i < 201; ++i) units.push_back(Unit(10001, float(i % 20) * 50, float(i / 20) * 50));
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn().size(), 201u);
  ASSERT_EQ(Lists().m_iNearUnitCount, INST_NEAR_UNIT_MAX);
  EXPECT_FALSE(Contains(NearList(), units[200]));
  EXPECT_TRUE(Contains(NearList(), units[199]));
  EXPECT_TRUE(Contains(Drawn(), units[200]));
}

// The three outcomes are independent: a dead unit is drawn and near but has no name tag, a hidden
// one is only drawn, and a gone one is skipped altogether.
TEST_F(UnitPassTest, DeadUnitIsDrawnWithoutANameTagAndAHiddenOneIsDrawnUnlisted) {
  StubUnit* dead = Unit(10001, 100);
  dead->m_byState = VO_STATE_DEAD;
  StubUnit* hidden = Unit(10001, 200);
  hidden->m_byInvisible = 1;
  StubUnit* gone = Unit(10001, 300);
  gone->m_byState = VO_STATE_GONE;
  StubUnit* alive = Unit(10001, 400);
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{dead, hidden, alive}));
  EXPECT_EQ(NameTags(), (std::vector<const BCVoObject*>{alive}));
  EXPECT_EQ(NearList(), (std::vector<const BCVoObject*>{dead, alive}));
}

TEST_F(UnitPassTest, EveryUnitPassStartsWithEmptyLists) {
  StubUnit* a = Unit(19032, 100);
  StubItem* item = Item(0, 0, 1);
  g_bcInstMgr.DrawUnits(0);
  g_bcInstMgr.DrawItems();
  ASSERT_EQ(Lists().m_iPlacedItemCount, 1);
  // A gone unit is passed over, so anything still listed after the next pass would be left from
  // the frame before.
  a->m_byState = VO_STATE_GONE;
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Lists().m_iNearUnitCount, 0);
  EXPECT_EQ(Lists().m_iOpaqueUnitCount, 0);
  EXPECT_TRUE(Lists().m_nameTagUnits.empty());
  EXPECT_TRUE(Lists().m_fixedUnits.empty());
  EXPECT_EQ(Lists().m_iDrawnUnitCount, 0);
  // No item pass ran after the second unit pass, and the item is still placed, so it is the unit
  // pass that resets this count. Each frame therefore has to run the unit pass before the item
  // pass.
  EXPECT_EQ(Lists().m_iPlacedItemCount, 0);
  (void)item;
}

TEST_F(UnitPassTest, UnitsBeyondTheTranslucentListAreDrawnAtOnceUnsorted) {
  std::vector<StubUnit*> units;
  for (int i = 0; i < INST_TRANSLUCENT_UNIT_MAX + 2; ++i)
    units.push_back(TranslucentUnit(float(i % 40), float(i / 40)));
  g_bcInstMgr.DrawUnits(0);
  const std::vector<const BCVoObject*> drawn = Drawn();
  ASSERT_EQ(drawn.size(), units.size());
  EXPECT_EQ(Lists().m_iTranslucentUnitCount, INST_TRANSLUCENT_UNIT_MAX);
  // The two that found no room come first, in registry order, and were
  // drawn translucent all the same.
  EXPECT_EQ(drawn[0], units[INST_TRANSLUCENT_UNIT_MAX]);
  // The overflow units are drawn as the pass meets them, while the listed ones wait for the sort
  // at the end, which is why the last two added come out first.
  EXPECT_EQ(drawn[1], units[INST_TRANSLUCENT_UNIT_MAX + 1]);
  EXPECT_EQ(DrawLog()[0].modelFlags, 0xCu);
  // The listed ones follow farthest first.
  for (size_t i = 3; i < drawn.size(); ++i) {
    // Entries 0 and 1 are the overflow units and entry 2 is the first sorted one, so the first
    // pair to compare is 2 and 3. Units at equal distance may stand in either order.
    const BCVoObject* a = drawn[i - 1];
    const BCVoObject* b = drawn[i];
    EXPECT_GE(a->m_vPos.x * a->m_vPos.x + a->m_vPos.z * a->m_vPos.z,
              b->m_vPos.x * b->m_vPos.x + b->m_vPos.z * b->m_vPos.z);
  }
}

// The effect pass finds its units through the lists the unit pass filled. A unit that found no
// room in the opaque list still has its body drawn and counted, but gets no effect layer.
TEST_F(UnitPassTest, UnitsBeyondTheOpaqueListAreDrawnWithoutTheirEffects) {
  std::vector<StubUnit*> units;
  for (int i = 0; i < INST_OPAQUE_UNIT_MAX + 1; ++i) units.push_back(Unit(10001, float(i % 100), float(i / 100)));
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn().size(), units.size());
  EXPECT_EQ(Lists().m_iOpaqueUnitCount, INST_OPAQUE_UNIT_MAX);
  EXPECT_EQ(Lists().m_iDrawnUnitCount, INST_OPAQUE_UNIT_MAX + 1);
  g_bcInstMgr.DrawEffects();
  ASSERT_EQ(EffectLayerLog().size(), size_t(INST_OPAQUE_UNIT_MAX));
  EXPECT_EQ(std::count(EffectLayerLog().begin(), EffectLayerLog().end(), units.back()->m_iRegIndex), 0);
}

// DrawUnits keeps registry order. DrawUnitsByDef groups by definition and keeps registry order
// within a group, so b1 at 100 stays before b2 at 500. DrawUnitsByDefAndDistance puts the farther
// unit first within a group, which swaps these two.
TEST_F(UnitPassTest, SortedPassesOrderByDefinitionThenDistance) {
  StubUnit* b1 = Unit(10002, 100);
  StubUnit* a1 = Unit(10001, 300);
  StubUnit* b2 = Unit(10002, 500);
  StubUnit* a2 = Unit(10001, 200);
  g_bcInstMgr.DrawUnits(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{b1, a1, b2, a2}));
  DrawLog().clear();
  g_bcInstMgr.DrawUnitsByDef(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{a1, a2, b1, b2}));
  DrawLog().clear();
  g_bcInstMgr.DrawUnitsByDefAndDistance(0);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{a1, a2, b2, b1}));
  // Three passes ran over the same four units; a count of 4 and not 12 shows that the sorted
  // passes also start with empty lists.
  EXPECT_EQ(Lists().m_iOpaqueUnitCount, 4);
}

TEST_F(UnitPassTest, EachVariantDrawsThroughItsTechnique) {
  Unit(10001, 100);
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and passes with
    // different parameters fit one table.
    int (*pass)();
    int effect;
    const char* technique;
    // DrawUnitsByDef(1) and DrawUnitsCascade share a technique; only the kind of draw call tells
    // them apart.
    DrawKind kind;  // the model draw, or the lit cascade draw
  } cases[] = {
      {"DrawUnits(1)", [] { return g_bcInstMgr.DrawUnits(1); }, 1, "techDrawUnitBySM", DrawKind::kModel},
      {"DrawUnits(0)", [] { return g_bcInstMgr.DrawUnits(0); }, 0, "", DrawKind::kModel},
      {"DrawUnitsByDef(1)", [] { return g_bcInstMgr.DrawUnitsByDef(1); }, 1, "techDrawUnitByCascadeSM",
       DrawKind::kModel},
      {"DrawUnitsByDef(0)", [] { return g_bcInstMgr.DrawUnitsByDef(0); }, 0, "", DrawKind::kModel},
      {"DrawUnitsCascade", [] { return g_bcInstMgr.DrawUnitsCascade(); }, 1, "techDrawUnitByCascadeSM",
       DrawKind::kCascade},
      {"DrawUnitsByDefAndDistance(1)", [] { return g_bcInstMgr.DrawUnitsByDefAndDistance(1); }, 1,
       "techDrawUnitByCascadeSM", DrawKind::kModel},
  };
  GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  for (const Case& c : cases) {
    DrawLog().clear();
    fx->ClearCalls();
    ASSERT_EQ(c.pass(), 1) << c.name;
    ASSERT_EQ(DrawLog().size(), 1u) << c.name;
    EXPECT_EQ(DrawLog()[0].effect, c.effect) << c.name;
    EXPECT_EQ(DrawLog()[0].kind, c.kind) << c.name;
    EXPECT_EQ(DrawLog()[0].states.technique, c.technique) << c.name;
    std::vector<std::string> ops;
    // Parameter uploads are left out so that the check covers only the bracket around the draw:
    // the technique is chosen before Begin, and every Begin and BeginPass is closed in reverse
    // order.
    for (const GfxEffectCall& call : fx->Calls())
      if (call.op != "SetFloat" && call.op != "SetVector" && call.op != "SetMatrix") ops.push_back(call.op);
    if (c.effect)
      EXPECT_EQ(ops, (std::vector<std::string>{"SetTechnique", "Begin", "BeginPass", "EndPass", "End"})) << c.name;
    else
      EXPECT_TRUE(ops.empty()) << c.name;
    EXPECT_FALSE(fx->InPass()) << c.name;
  }
}

TEST_F(UnitPassTest, WithoutTheEffectTheUnitsDrawWithTheFixedFunctionSet) {
  Unit(10001, 100);
  // With the effect released, a pass asked for the effect must still draw: DrawUnits(1) falls back
  // to the fixed-function set and answers 1.
  g_bcDxEffectMgr.Release();
  ASSERT_EQ(g_bcInstMgr.DrawUnits(1), 1);
  ASSERT_EQ(DrawLog().size(), 1u);
  EXPECT_EQ(DrawLog()[0].effect, 0);
  EXPECT_EQ(DrawLog()[0].states.lighting, 1u);
}

TEST_F(UnitPassTest, FixedFunctionUnitAndItemStates) {
  g_fFogStart = 1234;
  g_fFogEnd = 5678;
  // In hexadecimal 50, 57 and 89 are 32, 39 and 59, which with full alpha make the fog colour
  // 0xFF323959 expected below.
  g_zoneColor = ZoneColour{50, 57, 89};
  g_worldLight.Diffuse = ColorF{0.25f, 0.5f, 0.75f, 1};
  // Everything the set touches starts elsewhere.
  GfxSetLighting(0, 1);
  GfxSetSpecularEnable(0, 1);
  GfxSetCullMode(GFX_CULL_NONE, 1);
  GfxSetZWriteEnable(0, 1);
  GfxSetAlphaTestEnable(1, 1);
  GfxSetAlphaBlendEnable(1, 1);
  GfxSetFogEnable(0, 1);
  GfxSetTextureTransformFlags(1, GFX_TTFF_DISABLE, 1);
  Unit(10001, 100);
  Item(0, 0, 1);
  g_bcInstMgr.DrawUnits(0);
  // The unit pass has just switched specular on. It is switched off here to show that the item
  // pass leaves it alone, hence the 0 expected for the second draw.
  GfxSetSpecularEnable(0, 1);
  g_bcInstMgr.DrawItems();
  ASSERT_EQ(DrawLog().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const DrawStates& s = DrawLog()[size_t(i)].states;
    EXPECT_EQ(s.lighting, 1u);
    EXPECT_EQ(s.specular, i == 0 ? 1u : 0u) << "units switch specular on";
    EXPECT_EQ(s.light0, 1);
    EXPECT_EQ(s.light.Diffuse.g, 0.5f);
    EXPECT_EQ(s.cull, uint32_t(GFX_CULL_CCW));
    EXPECT_EQ(s.zEnable, 1u);
    EXPECT_EQ(s.zWrite, 1u);
    EXPECT_EQ(s.alphaTest, 0u);
    EXPECT_EQ(s.alphaBlend, 0u);
    EXPECT_EQ(s.srcBlend, uint32_t(GFX_BLEND_ONE));
    EXPECT_EQ(s.destBlend, uint32_t(GFX_BLEND_ZERO));
    EXPECT_EQ(s.colorOp0, uint32_t(GFX_TOP_SELECTARG1));
    EXPECT_EQ(s.colorArg0, uint32_t(GFX_TA_TEXTURE));
    EXPECT_EQ(s.alphaOp0, uint32_t(GFX_TOP_SELECTARG1));
    EXPECT_EQ(s.alphaArg0, uint32_t(GFX_TA_TEXTURE));
    EXPECT_EQ(s.colorOp1, uint32_t(GFX_TOP_DISABLE));
    EXPECT_EQ(s.addressU0, uint32_t(GFX_TADDRESS_WRAP));
    EXPECT_EQ(s.addressV0, uint32_t(GFX_TADDRESS_WRAP));
    EXPECT_EQ(s.addressU1, uint32_t(GFX_TADDRESS_WRAP));
    EXPECT_EQ(s.addressV1, uint32_t(GFX_TADDRESS_WRAP));
    EXPECT_EQ(s.texCoord0, 0u);
    EXPECT_EQ(s.texCoord1, 0u);
    EXPECT_EQ(s.transform0, uint32_t(GFX_TTFF_DISABLE));
    EXPECT_EQ(s.transform1, uint32_t(GFX_TTFF_COUNT2));
    EXPECT_EQ(s.fog, 1u);
    EXPECT_EQ(s.fogTable, uint32_t(GFX_FOG_LINEAR));
    EXPECT_EQ(s.fogVertex, uint32_t(GFX_FOG_NONE));
    EXPECT_EQ(s.fogStart, 1234.0f);
    EXPECT_EQ(s.fogEnd, 5678.0f);
    EXPECT_EQ(s.fogColor, 0xFF323959u) << "the zone's fog colour, opaque";
    EXPECT_EQ(s.technique, "");
  }
}

namespace {
// A unit whose own draw lights itself differently.
class RelightingUnit : public StubUnit {
 public:
  using StubUnit::Draw;
  // Leaves light 0 red on the device after drawing, as a unit with its own lighting would; the
  // base draw then logs the call as usual.
  int Draw(int a, int b, int c) override {
    GfxLight light;
    light.Diffuse = ColorF{1, 0, 0, 1};
    GfxSetLight(0, &light);
    return StubUnit::Draw(a, b, c);
  }
};
}  // namespace

TEST_F(UnitPassTest, FixedFunctionUnitPassPutsTheSceneLightBack) {
  g_worldLight.Diffuse = ColorF{0.25f, 0.5f, 0.75f, 1};
  // Built by hand because the fixture's Unit() helper makes plain stub units; the definition and
  // the registration therefore have to be set here.
  RelightingUnit* unit = new RelightingUnit;
  unit->m_iDefId = 10001;
  ASSERT_NE(g_bcInstMgr.Add(unit), 0);
  g_bcInstMgr.DrawUnits(0);
  ASSERT_EQ(DrawLog().size(), 1u);
  GfxLight light;
  // Read from the device after the pass, not from the draw log, since the light is put back only
  // after the unit's own draw. Red would read 1 and blue 0 if the unit's light had stayed.
  ASSERT_EQ(g_pD3DDevice->GetLight(0, &light), GFX_OK);
  EXPECT_EQ(light.Diffuse.r, 0.25f);
  EXPECT_EQ(light.Diffuse.b, 0.75f);
}

TEST_F(UnitPassTest, EffectUnitPassStates) {
  // Blending, culling, depth writing and fog start at the opposite of what is expected, so the
  // pass itself must have set them.
  GfxSetAlphaBlendEnable(1, 1);
  GfxSetCullMode(GFX_CULL_NONE, 1);
  GfxSetZWriteEnable(0, 1);
  GfxSetFogEnable(0, 1);
  g_fFogStart = 10;
  g_fFogEnd = 20;
  Unit(10001, 100);
  g_bcInstMgr.DrawUnits(1);
  ASSERT_EQ(DrawLog().size(), 1u);
  const DrawStates& s = DrawLog()[0].states;
  EXPECT_EQ(s.alphaBlend, 0u);
  EXPECT_EQ(s.alphaTest, 0u);
  EXPECT_EQ(s.srcBlend, uint32_t(GFX_BLEND_ONE));
  EXPECT_EQ(s.destBlend, uint32_t(GFX_BLEND_ZERO));
  EXPECT_EQ(s.cull, uint32_t(GFX_CULL_CCW));
  EXPECT_EQ(s.zEnable, 1u);
  EXPECT_EQ(s.zWrite, 1u);
  EXPECT_EQ(s.fog, 1u);
  EXPECT_EQ(s.fogTable, uint32_t(GFX_FOG_LINEAR));
  EXPECT_EQ(s.fogEnd, 20.0f);
}

TEST_F(UnitPassTest, ItemPassDrawsItemsAndListsThePlacedOnes) {
  StubItem* placed = Item(10, 0, 1);
  StubItem* carried = Item(20, 0, 0);
  StubEffect* effect = Effect();
  // A body part is handled by the item pass just like an item: it is drawn, and listed because it
  // is placed.
  StubBodyCompo* part = new StubBodyCompo;
  part->m_bPlaced = 1;
  ASSERT_NE(g_bcInstMgr.Add(part), 0);
  StubItem* gone = Item(30, 0, 1);
  gone->m_byState = VO_STATE_GONE;
  StubUnit* unit = Unit(10001, 0);
  g_bcInstMgr.DrawUnits(0);
  // The unit pass has already logged the unit's draw; clearing the log leaves only what the item
  // pass draws.
  DrawLog().clear();
  ASSERT_EQ(g_bcInstMgr.DrawItems(), 1);
  // Placement decides only the listing: the carried item is drawn as well but missing from the
  // placed list, which holds two of the three.
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{placed, carried, part}));
  ASSERT_EQ(Lists().m_iPlacedItemCount, 2);
  EXPECT_EQ(Lists().m_apPlacedItems[0], placed);
  EXPECT_EQ(Lists().m_apPlacedItems[1], part);
  (void)effect;
  (void)unit;
}

// Unlike the unit pass, which still draws units its lists have no room for, the item pass ends as
// soon as its list is full, so the last two items are not drawn at all.
TEST_F(UnitPassTest, ItemPassStopsWhenTheListIsFull) {
  std::vector<StubItem*> items;
  for (int i = 0; i < INST_PLACED_ITEM_MAX + 2; ++i) items.push_back(Item(float(i), 0, 1));
  g_bcInstMgr.DrawUnits(0);
  g_bcInstMgr.DrawItems();
  const std::vector<const BCVoObject*> drawn = Drawn();
  EXPECT_EQ(drawn.size(), size_t(INST_PLACED_ITEM_MAX));
  EXPECT_EQ(Lists().m_iPlacedItemCount, INST_PLACED_ITEM_MAX);
  EXPECT_FALSE(Contains(drawn, items[INST_PLACED_ITEM_MAX]));
  EXPECT_FALSE(Contains(drawn, items[INST_PLACED_ITEM_MAX + 1]));
}

TEST_F(UnitPassTest, EffectPassDrawsTheOtherObjectsThenTheUnitsEffectLayers) {
  StubUnit* opaque1 = Unit(10001, 100);
  StubUnit* translucent = TranslucentUnit(200);
  StubUnit* opaque2 = Unit(10001, 300);
  // Beyond the view distance, so the unit pass puts it in neither the opaque nor the translucent
  // list and the effect pass has no entry to take its layer from.
  StubUnit* far = Unit(10001, 9000);
  StubEffect* effect = Effect();
  StubEffect* gone = Effect();
  gone->m_byState = VO_STATE_GONE;
  Item(0, 0, 1);
  // Has to run first: the effect pass takes the units for its layers from the lists filled here.
  g_bcInstMgr.DrawUnits(0);
  DrawLog().clear();
  GfxSetLighting(1, 1);
  GfxSetZWriteEnable(1, 1);
  ASSERT_EQ(g_bcInstMgr.DrawEffects(), 1);
  EXPECT_EQ(Drawn(), (std::vector<const BCVoObject*>{effect}));
  // The layers run over the translucent list first and then the opaque one, the reverse of the
  // order in which the bodies are drawn.
  EXPECT_EQ(EffectLayerLog(), (std::vector<int>{translucent->m_iRegIndex, opaque1->m_iRegIndex, opaque2->m_iRegIndex}));
  EXPECT_EQ(std::count(EffectLayerLog().begin(), EffectLayerLog().end(), far->m_iRegIndex), 0);
  const DrawStates& s = DrawLog()[0].states;
  EXPECT_EQ(s.lighting, 0u);
  EXPECT_EQ(s.cull, uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(s.zEnable, 1u);
  // Depth is tested but not written, so effects are hidden by what stands before them without
  // hiding one another.
  EXPECT_EQ(s.zWrite, 0u);
  EXPECT_EQ(s.colorOp0, uint32_t(GFX_TOP_SELECTARG1));
  EXPECT_EQ(s.colorOp1, uint32_t(GFX_TOP_DISABLE));
  EXPECT_EQ(s.addressU1, uint32_t(GFX_TADDRESS_WRAP));
  EXPECT_EQ(s.fog, 1u);
  EXPECT_EQ(s.fogTable, uint32_t(GFX_FOG_LINEAR));
}

TEST_F(UnitPassTest, LeavingTheZoneEmptiesTheLists) {
  Unit(19032, 100);
  TranslucentUnit(50);
  Item(0, 0, 1);
  g_bcInstMgr.DrawUnits(0);
  g_bcInstMgr.DrawItems();
  ASSERT_EQ(Lists().m_iPlacedItemCount, 1);
  // The lists point at the units being freed here, so they must be emptied together with the
  // registry; otherwise the effect pass below would follow dangling pointers.
  g_bcInstMgr.ClearAll();
  EXPECT_EQ(Lists().m_iNearUnitCount, 0);
  EXPECT_EQ(Lists().m_iTranslucentUnitCount, 0);
  EXPECT_EQ(Lists().m_iOpaqueUnitCount, 0);
  EXPECT_EQ(Lists().m_iPlacedItemCount, 0);
  EXPECT_TRUE(Lists().m_nameTagUnits.empty());
  EXPECT_TRUE(Lists().m_fixedUnits.empty());
  // The effect pass of a frame drawn before the next unit pass touches
  // nothing that was freed.
  ASSERT_EQ(g_bcInstMgr.DrawEffects(), 1);
  EXPECT_TRUE(EffectLayerLog().empty());
}

// Every pass has to check that the registry exists before it touches the table, and answers 0
// instead of the usual 1. The unit added first gives a pass something to draw if the check were
// missing.
TEST_F(UnitPassTest, PassesAnswerZeroWithoutTheRegistry) {
  Unit(10001, 0);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  EXPECT_EQ(g_bcInstMgr.DrawUnits(0), 0);
  EXPECT_EQ(g_bcInstMgr.DrawUnitsByDef(0), 0);
  EXPECT_EQ(g_bcInstMgr.DrawItems(), 0);
  EXPECT_EQ(g_bcInstMgr.DrawEffects(), 0);
  EXPECT_EQ(g_bcInstMgr.DrawShadowCasters(), 0);
  EXPECT_TRUE(DrawLog().empty());
  // Sets the registry up again so that the test ends with it initialised, as it began.
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
}
