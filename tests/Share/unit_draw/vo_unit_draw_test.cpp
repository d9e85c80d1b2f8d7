// A unit's model draw on the recording null device: which definition fills
// each model slot after the model pass and the lit pass for the costume,
// outfit, class-hiding and weapon-part cases; who is kept out of sight and
// who is drawn as a team side model; the re-place on a scale change; the
// distance levels; the ground-shadow and bounding-box draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_draw_fixture.h"
#include "Share/unit_worn/unit_look.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/model_pose_frame.h"
#include "engine/scene/unit_draw_scale.h"

namespace {
using Set = std::set<std::string>;

constexpr int kClass0 = 12000, kClass1 = 12001, kClass4 = 15004, kClass5 = 15005, kClass6 = 15006;
constexpr int kMonster = 16001, kLinkDef = 12002;
constexpr int kFace = 30501, kCloak = 30506, kOther8 = 30508, kCostumeCBody = 33040;
constexpr int kWeapon = 40100, kBoots = 40103, kRing = 40116, kShield = 40105;
constexpr int kCostumeA = 49690, kCostumeC = 49697, kPartItem = 41716;

class UnitModelDrawTest : public UnitDrawTest {
 public:
  // The dressing steps of the case tables.
  using UnitDrawTest::WearBody;
  using UnitWorldTest::Wear;

 protected:
  void SetUp() override {
    UnitDrawTest::SetUp();
    DefineUnit(kClass0, 0);
    DefineUnit(kClass1, 1);
    DefineUnit(kClass4, 4);
    DefineUnit(kClass5, 5);
    DefineUnit(kClass6, 6);
    DefineUnit(kMonster, 7);
    DefineUnit(kLinkDef, 0);
    DefineBody(kFace, 1, 1);
    DefineBody(kCloak, 6, 6);
    DefineBody(kOther8, 8, 8);
    DefineBody(kCostumeCBody, 4, 4);
    DefineItem(kWeapon, 0);
    DefineItem(kBoots, 3);
    DefineItem(kShield, 5);
    DefineItem(kRing, 16);
    DefineItem(kCostumeA, 21);
    DefineItem(kCostumeC, 21);
    EquipmentRecordSpec parts = unit_fixture::Item(0, "e0");
    parts.partSlots[1] = 1;
    parts.models[1][0] = "e1";
    parts.partSlots[2] = 2;
    parts.models[2][0] = "e2";
    AddEquipment(kPartItem, parts);
    // The outfits: class 0 variant 2 and class 1 variant 1.
    DefineBody(34720, 7, 7);
    DefineBody(34721, 8, 8);
    DefineBody(34432, 7, 7);
    DefineBody(34433, 8, 8);
    // The fixed looks used: costume A of class 4, costume C of class 0.
    DefineItem(47336, 9);
    DefineItem(45074, 15);  // class 0's look A: never drawn for another class
    DefineBody(31242, 2, 2);
    DefineBody(31243, 3, 3);
    DefineItem(49418, 10);
    DefineBody(34354, 11, 11);
    DefineBody(34355, 12, 12);
    DefineBody(34744, 13, 13);
    DefineBody(34745, 14, 14);
    ASSERT_EQ(OpenDefs(), 1);
  }
  // What the model pass and the lit pass put into the model: both the same.
  Set DrawnSlots(BCVoUnit* unit) {
    EXPECT_EQ(unit->DrawModel(0, 0, 0), 1);
    const Set model = Slots(unit);
    EXPECT_EQ(unit->DrawByCascadeSM(1), 1);
    EXPECT_EQ(Slots(unit), model) << "the lit pass builds another look";
    return model;
  }
};

TEST_F(UnitModelDrawTest, SlotsPerPassForTheCostumeOutfitAndHidingCases) {
  struct Case {
    const char* name;
    int unitClassDef;
    void (*dress)(UnitModelDrawTest* t, BCVoUnit* u);
    Set expected;
  } cases[] = {
      {"outfit part A in slot 7: both parts of variant 2, nothing worn from 7 and 8, slot 6 and item slot 3 hidden",
       kClass0,
       [](UnitModelDrawTest* t, BCVoUnit* u) {
         t->WearBody(u, 1, kFace);
         t->WearBody(u, 6, kCloak);
         t->WearBody(u, 7, 34720);
         t->WearBody(u, 8, kOther8);
         t->Wear(u, 0, kWeapon);
         t->Wear(u, 3, kBoots);
       },
       {"B1:30501", "B7:34720", "B8:34721", "E0:40100"}},
      {"only part B of an outfit: both parts of its variant",
       kClass1,
       [](UnitModelDrawTest* t, BCVoUnit* u) { t->WearBody(u, 8, 34433); },
       {"B7:34432", "B8:34433"}},
      {"plain class 0: body slot 6 and item slot 3 hidden",
       kClass0,
       [](UnitModelDrawTest* t, BCVoUnit* u) {
         t->WearBody(u, 1, kFace);
         t->WearBody(u, 6, kCloak);
         t->Wear(u, 0, kWeapon);
         t->Wear(u, 3, kBoots);
         t->Wear(u, 5, kShield);
       },
       {"B1:30501", "E0:40100", "E5:40105"}},
      {"alternate appearance: costume A worn, drawn plain with no slot hidden",
       kClass0,
       [](UnitModelDrawTest* t, BCVoUnit* u) {
         u->m_bAltAppearance = 1;
         t->WearBody(u, 6, kCloak);
         t->Wear(u, 3, kBoots);
         t->Wear(u, 21, kCostumeA);
       },
       {"B6:30506", "E3:40103", "E21:49690"}},
      {"costume C: slot 1 and part 33040, the kept item slots, then look C",
       kClass0,
       [](UnitModelDrawTest* t, BCVoUnit* u) {
         t->WearBody(u, 1, kFace);
         t->WearBody(u, 4, kCostumeCBody);
         t->WearBody(u, 6, kCloak);
         t->Wear(u, 0, kWeapon);
         t->Wear(u, 16, kRing);
         t->Wear(u, 21, kCostumeC);
       },
       {"B1:30501", "B4:33040", "E0:40100", "E10:49418", "B11:34354", "B12:34355", "B13:34744", "B14:34745"}},
      {"class 5 under costume A: only its kept slots, no look of its own",
       kClass5,
       [](UnitModelDrawTest* t, BCVoUnit* u) {
         t->WearBody(u, 1, kFace);
         t->WearBody(u, 6, kCloak);
         t->Wear(u, 0, kWeapon);
         t->Wear(u, 5, kShield);
         t->Wear(u, 21, kCostumeA);
       },
       {"B1:30501", "E0:40100"}},
  };
  for (const Case& c : cases) {
    BCVoUnit* unit = MakeUnit(c.unitClassDef);
    MakeMine(kMonster);  // the player is elsewhere; these units are no players
    c.dress(this, unit);
    EXPECT_EQ(DrawnSlots(unit), c.expected) << c.name;
  }
}

TEST_F(UnitModelDrawTest, ARiderShowsItsLinksCostumeInItsOwnClassLook) {
  BCVoUnit* link = MakeMine(kLinkDef);
  Wear(link, 21, kCostumeA);
  BCVoUnit* rider = MakeUnit(kClass4);
  rider->m_byRiding = 1;
  rider->m_hMount.Set(link);
  WearBody(rider, 1, kFace);
  Wear(rider, 0, kWeapon);
  Wear(rider, 5, kShield);
  rider->m_bAltAppearance = 1;  // its own flag does not matter while riding
  EXPECT_EQ(DrawnSlots(rider), (Set{"B1:30501", "E0:40100", "E9:47336", "B2:31242", "B3:31243"}));
  // The link's alternate appearance: no costume, and no outfit test either.
  link->m_bAltAppearance = 1;
  EXPECT_EQ(DrawnSlots(rider), (Set{"B1:30501", "E0:40100", "E5:40105"}));
}

TEST_F(UnitModelDrawTest, TheThreePartItemShowsThePartOfTheAction) {
  MakeMine(kMonster);
  BCVoUnit* unit = MakeUnit(kClass0);
  Wear(unit, 0, kPartItem);
  const struct {
    int action;
    Set expected;
  } cases[] = {{3, {"E0:41716"}}, {0, {"E1:41716"}}, {1, {"E1:41716"}}, {7, {"E2:41716"}}};
  for (const auto& c : cases) {
    unit->m_byAction = uint8_t(c.action);
    EXPECT_EQ(DrawnSlots(unit), c.expected) << "action " << c.action;
  }
}

TEST_F(UnitModelDrawTest, WhoIsSeenUnderTheHidingOptionsAndInTheTeamZones) {
  DefineUnit(16232, 0, 0);
  BCVoUnit* mine = MakeMine(kClass0);
  BCVoUnit* other = MakeUnit(kClass1);
  other->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  BCVoUnit* monster = MakeUnit(kMonster);
  monster->m_byUnitCategory = UNIT_CATEGORY_OTHER;
  BCVoUnit* slave = MakeUnit(kClass5);
  slave->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  mine->m_hSohwanSlave[1].Set(slave);
  mine->m_iSohwanSlaveCount = 1;
  BCVoUnit* stranger = MakeUnit(kClass5);
  stranger->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  for (BCVoUnit* u : {mine, other, monster, slave, stranger}) Wear(u, 0, kWeapon);

  struct Case {
    int zone, hideOthers;
    int mine, other, monster, slave, stranger;  // DrawModel's answers
    bool otherOwnModel;                         // the other player drawn as itself
  } cases[] = {
      {1, 0, 1, 1, 1, 1, 1, true},
      {1, 1, 1, 0, 1, 1, 0, false},
      {26, 1, 1, 0, 1, 1, 0, false},  // a side model without animation keys draws nothing
      {30, 1, 1, 0, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    g_iCurrentZone = c.zone;
    g_clientOptions.m_iHideOtherPlayers = c.hideOthers;
    for (BCVoUnit* u : {mine, other, monster, slave, stranger}) u->GetUnitModel()->ClearPartSlots();
    EXPECT_EQ(mine->DrawModel(0, 0, 0), c.mine) << c.zone;
    EXPECT_EQ(other->DrawModel(0, 0, 0), c.other) << c.zone;
    EXPECT_EQ(monster->DrawModel(0, 0, 0), c.monster) << c.zone;
    EXPECT_EQ(slave->DrawModel(0, 0, 0), c.slave) << c.zone;
    EXPECT_EQ(stranger->DrawModel(0, 0, 0), c.stranger) << c.zone;
    EXPECT_EQ(!Slots(other).empty(), c.otherOwnModel) << c.zone;
    // The lit pass: the option hides other players in zone 30 too, zone 26
    // draws them as side models.
    EXPECT_EQ(other->GetDrawMode(), c.zone == 26 ? 2 : c.hideOthers ? 0 : 1) << c.zone;
  }
}

TEST_F(UnitModelDrawTest, TheSideModelByZoneSideAndPhase) {
  BCVoUnit* unit = MakeUnit(kClass0);
  const struct {
    int zone, side, phase, id;
  } cases[] = {{26, 1, 0, 16229}, {26, 1, 1, 16230}, {26, 2, 0, 16232}, {26, 2, 1, 16233},
               {30, 1, 0, 18444}, {30, 2, 1, 18444}, {1, 1, 1, 16229}};
  for (const auto& c : cases) {
    g_iCurrentZone = c.zone;
    unit->m_iSide = c.side;
    g_iTeamEventPhase = c.phase;
    EXPECT_EQ(UnitSideModelDefId(unit), c.id) << c.zone << " " << c.side << " " << c.phase;
  }
  g_iTeamEventPhase = 0;
}

TEST_F(UnitModelDrawTest, ADeadClass6UnitIsNotDrawnWhileItsOptionIsSet) {
  MakeMine(kMonster);
  BCVoUnit* unit = MakeUnit(kClass6);
  Wear(unit, 0, kWeapon);
  unit->m_byState = VO_STATE_DEAD;
  g_clientOptions.m_iHideCategory6Units = 1;
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 1);  // built, not drawn
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(unit->GetDrawMode(), 0);
  g_clientOptions.m_iHideCategory6Units = 0;
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 1);
  EXPECT_FALSE(Recorded().empty());
  EXPECT_EQ(unit->GetDrawMode(), 1);
}

// A unit counting the times it is placed again.
class PlacedUnit : public BCVoUnit {
 public:
  int SetPosition(Vec3 pos, int navTriangle, int extra) override {
    ++m_iPlaced;
    return BCVoUnit::SetPosition(pos, navTriangle, extra);
  }
  int m_iPlaced = 0;
};

TEST_F(UnitModelDrawTest, AScaleChangePlacesTheUnitAgainOnceOnItsFirstFrame) {
  MakeMine(kMonster);
  PlacedUnit* unit = new PlacedUnit;
  unit->InitFromDef(UnitDef(kClass0));
  unit->m_iDefId = kClass0;
  unit->m_bInWorld = 1;
  ASSERT_NE(g_bcInstMgr.Add(unit), 0);
  ASSERT_EQ(unit->DrawModel(0, 0, 0), 1);  // the first draw finds no scale yet
  const int first = unit->m_iPlaced;
  unit->DrawModel(0, 0, 0);
  EXPECT_EQ(unit->m_iPlaced, first);
  unit->m_dwStatus1 |= UNIT_STATUS1_GROWN;
  unit->DrawModel(0, 0, 0);
  EXPECT_EQ(unit->m_iPlaced, first + 1);
  unit->DrawModel(0, 0, 0);
  unit->DrawByCascadeSM(1);
  EXPECT_EQ(unit->m_iPlaced, first + 1);
  EXPECT_FLOAT_EQ(unit->m_fLastDrawScale, 0.75f);  // 0.5 grown by half
}

TEST_F(UnitModelDrawTest, DistanceLevelsFromTheCameraEye) {
  BCVoUnit* unit = MakeUnit(kClass0);
  const struct {
    Vec3 eye;
    int level;
  } cases[] = {{{249.9f, 0, 0}, 0}, {{250, 0, 0}, 1}, {{0, 150, 200}, 1}, {{999.9f, 0, 0}, 1}, {{1000, 0, 0}, 2}};
  for (const auto& c : cases) {
    g_bcCamera.m_vEye = c.eye;
    EXPECT_EQ(unit->GetDrawLevel(), c.level) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
  }
}

TEST_F(UnitModelDrawTest, TheModelStandsOnTheGroundHeight) {
  MakeMine(kMonster);
  BCVoUnit* unit = MakeUnit(kClass0, 100, 200);
  unit->m_vPos.y = 50;
  unit->m_fGroundY = 7;
  ASSERT_EQ(unit->DrawModel(0, 0, 0), 1);
  EXPECT_FLOAT_EQ(unit->m_matWorld.m[3][0], 100);
  EXPECT_FLOAT_EQ(unit->m_matWorld.m[3][1], 7);
  EXPECT_FLOAT_EQ(unit->m_matWorld.m[3][2], 200);
  EXPECT_FLOAT_EQ(g_fUnitDrawScale, 0.5f);
}

TEST_F(UnitModelDrawTest, TheShadowDrawKeepsTheLastLookAndTheMecaDriverCastsNone) {
  BCVoUnit* mine = MakeMine(kClass0);
  Wear(mine, 0, kWeapon);
  ASSERT_EQ(mine->DrawModel(0, 0, 0), 1);
  const Set look = Slots(mine);
  Recorded().clear();
  Wear(mine, 5, kShield);  // not built by the shadow draw
  EXPECT_EQ(mine->DrawShadowCaster(), 1);
  EXPECT_EQ(Slots(mine), look);
  EXPECT_FALSE(Recorded().empty());
  mine->m_byInvisible = 1;
  EXPECT_EQ(mine->DrawShadowCaster(), 0);
  mine->m_byInvisible = 0;
  DefineUnit(10000, 0);
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* driver = MakeUnit(10000);
  driver->m_dwCompanionFlags = 1;
  driver->m_byInvisible = 1;  // not even looked at
  EXPECT_EQ(driver->DrawShadowCaster(), 1);
  EXPECT_EQ(driver->DrawShadowMapCaster(0, 0, 0), 1);
}

TEST_F(UnitModelDrawTest, NoPlayerUnitHidesEveryUnit) {
  BCVoUnit* unit = MakeUnit(kMonster);
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 0);
  EXPECT_EQ(unit->DrawShadowCaster(), 0);
  EXPECT_EQ(unit->DrawShadowMapCaster(0, 0, 0), 0);
}

TEST_F(UnitModelDrawTest, TheBoundingBoxIsTwelveLines) {
  BCVoUnit* unit = MakeUnit(kClass0);
  GfxSetLighting(1, 1);  // the cache does not know the device's start value
  EXPECT_EQ(unit->DrawBoundingBox(), 1);
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  ASSERT_FALSE(device->Draws().empty());
  const GfxRecordedDraw& draw = device->Draws().back();
  EXPECT_EQ(draw.type, GFX_PT_LINELIST);
  EXPECT_EQ(draw.primitiveCount, 12u);
  EXPECT_EQ(draw.vertexCount, 8u);
  EXPECT_TRUE(draw.indexed);
  EXPECT_EQ(draw.renderStates[GFX_RS_LIGHTING], 0u);
}

// What the four unit passes read of every unit sits in one short run of the
// record (a few neighbouring cache lines), so that a frame over thousands of
// units does not bring in a separate line for each field in each pass.
TEST_F(UnitModelDrawTest, TheFieldsTheUnitPassesReadSitTogether) {
  BCVoUnit* unit = MakeUnit(kClass0);
  const char* base = reinterpret_cast<const char*>(unit);
  size_t lo = sizeof(BCVoUnit), hi = 0;
  auto take = [&](const void* field, size_t size) {
    const size_t at = size_t(static_cast<const char*>(field) - base);
    lo = std::min(lo, at);
    hi = std::max(hi, at + size);
  };
  take(&unit->m_dwInitMarker, sizeof unit->m_dwInitMarker);
  take(&unit->m_pUnitDef, sizeof unit->m_pUnitDef);
  take(&unit->m_byAction, sizeof unit->m_byAction);
  take(&unit->m_byFrame, sizeof unit->m_byFrame);
  take(&unit->m_byAnimKey, sizeof unit->m_byAnimKey);
  take(&unit->m_byFadeOut, sizeof unit->m_byFadeOut);
  take(&unit->m_byUnitCategory, sizeof unit->m_byUnitCategory);
  take(&unit->m_hMount, sizeof unit->m_hMount);
  take(&unit->m_byInvisible, sizeof unit->m_byInvisible);
  take(&unit->m_dwStatus1, sizeof unit->m_dwStatus1);
  take(&unit->m_byRiding, sizeof unit->m_byRiding);
  take(&unit->m_dwCompanionFlags, sizeof unit->m_dwCompanionFlags);
  take(&unit->m_bInWorld, sizeof unit->m_bInWorld);
  take(&unit->m_fGroundY, sizeof unit->m_fGroundY);
  take(&unit->m_cmd, sizeof unit->m_cmd);
  take(&unit->m_dwDrawFlags, sizeof unit->m_dwDrawFlags);
  take(&unit->m_uDefSfxMask, sizeof unit->m_uDefSfxMask);
  take(&unit->m_bAltAppearance, sizeof unit->m_bAltAppearance);
  take(&unit->m_fLastDrawScale, sizeof unit->m_fLastDrawScale);
  take(&unit->m_bHiddenInZone30, sizeof unit->m_bHiddenInZone30);
  take(&unit->m_iGlowFrame, sizeof unit->m_iGlowFrame);
  take(&unit->m_iFxFrame, sizeof unit->m_iFxFrame);
  take(&unit->m_pModel, sizeof unit->m_pModel);
  take(&unit->m_unitPD, sizeof unit->m_unitPD);
  take(&unit->m_lookCache, sizeof unit->m_lookCache);
  take(&unit->m_matWorld, sizeof unit->m_matWorld);
  take(unit->m_hBodyCompo, sizeof unit->m_hBodyCompo);
  take(unit->m_hEquip, sizeof unit->m_hEquip);
  // Ten lines at most, the attached effects' slots (read only when one is
  // held) kept out of them.
  EXPECT_LE(hi - lo, 640u) << "from " << lo << " to " << hi << " of " << sizeof(BCVoUnit);
}

// The moved fields are still each the unit's own: a change of one between
// numbered frames shows in every pass of the next frame.
TEST_F(UnitModelDrawTest, AChangeBetweenFramesShowsInEveryPassOfTheNext) {
  MakeMine(kMonster);
  BCVoUnit* unit = MakeUnit(kClass0, 100, 200);
  Wear(unit, 0, kWeapon);
  auto frame = [&] {
    ModelPoseFrameScope scope;
    Recorded().clear();
    return std::array<int, 3>{unit->DrawModel(0, 0, 0), unit->DrawByCascadeSM(0), unit->DrawShadowCaster()};
  };
  EXPECT_EQ(frame(), (std::array<int, 3>{1, 1, 1}));
  unit->m_fGroundY = 9;
  frame();
  EXPECT_FLOAT_EQ(unit->m_matWorld.m[3][1], 9);
  EXPECT_FLOAT_EQ(unit->GetUnitModel()->m_matWorld.m[3][1], 9);
  unit->m_byInvisible = 1;
  EXPECT_EQ(frame(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(Recorded().empty());
  unit->m_byInvisible = 0;
  unit->m_bInWorld = 0;
  EXPECT_EQ(frame()[0], 0);
  unit->m_bInWorld = 1;
  EXPECT_EQ(frame(), (std::array<int, 3>{1, 1, 1}));
  EXPECT_FALSE(Recorded().empty());
}
}  // namespace

namespace {
// The world matrix is made again only when what it is made from changed:
// each of its inputs changed between numbered frames shows in the matrix of
// every pass of the next frame, exactly as a matrix made from nothing.
TEST_F(UnitModelDrawTest, EachInputOfTheWorldMatrixShowsInEveryPassOfTheNextFrame) {
  MakeMine(kMonster);
  BCVoUnit* unit = MakeUnit(kClass0, 100, 200);
  Wear(unit, 0, kWeapon);
  const struct {
    const char* name;
    void (*change)(BCVoUnit* u);
  } kCases[] = {
      {"x", [](BCVoUnit* u) { u->m_vPos.x += 3.5f; }},
      {"z", [](BCVoUnit* u) { u->m_vPos.z -= 2.0f; }},
      {"heading", [](BCVoUnit* u) { u->m_fAngle += 0.25f; }},
      {"ground height", [](BCVoUnit* u) { u->m_fGroundY += 4.0f; }},
      {"scale", [](BCVoUnit* u) { u->m_dwStatus1 ^= UNIT_STATUS1_GROWN; }},
      {"heading back to a value seen before", [](BCVoUnit* u) { u->m_fAngle -= 0.25f; }},
  };
  auto same = [](const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; };
  // Each pass's world matrix against one made from nothing for the unit as
  // it is now.
  auto frame = [&](const char* name) {
    ModelPoseFrameScope scope;
    std::vector<Mat4> worlds;
    auto check = [&](const char* pass) {
      const float kept = unit->SetDrawScaleFromDef();  // the scale the passes draw at
      const Mat4 want = UnitWorldMatrix(unit, unit->GetDrawScale(), unit->m_fGroundY);
      g_fUnitDrawScale = kept;
      EXPECT_TRUE(same(unit->m_matWorld, want)) << name << ", " << pass;
      EXPECT_TRUE(same(unit->GetUnitModel()->m_matWorld, want)) << name << ", " << pass << ": the model";
      worlds.push_back(want);
    };
    EXPECT_EQ(unit->DrawModel(0, 0, 0), 1) << name;
    check("the model pass");
    EXPECT_EQ(unit->DrawByCascadeSM(0), 1) << name;
    check("the lit pass");
    EXPECT_EQ(unit->DrawShadowCaster(), 1) << name;
    check("the ground shadow");
    return worlds.front();
  };
  Mat4 before = frame("first");
  for (const auto& c : kCases) {
    c.change(unit);
    const Mat4 after = frame(c.name);
    EXPECT_FALSE(same(before, after)) << c.name << ": the matrix moved";
    before = after;
  }
  // The same unit state twice: the same matrix.
  EXPECT_TRUE(same(frame("unchanged"), before));
}
}  // namespace
