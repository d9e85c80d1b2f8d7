// The appearance build a unit keeps between frames, on the recording null
// device: after every kind of change the build reads, the next pass puts
// into the model exactly what a build from nothing puts there (slots,
// variants, level and grade values), and draws the same meshes; while
// nothing changes the passes replay what was kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_draw_fixture.h"
#include "Share/unit_worn/unit_look.h"
#include "engine/cache/asset_generation.h"
#include "engine/model/model_pose_frame.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"

namespace {
constexpr int kClass0 = 12000, kClass4 = 15004, kMonster = 16001, kLinkDef = 12002;
constexpr int kFace = 30501, kCloak = 30506;
constexpr int kWeapon = 40100, kBlade = 40101, kShield = 40105, kGlowing = 40120;
constexpr int kCostumeA = 49690, kPartItem = 41716;

class UnitLookCacheTest : public UnitDrawTest {
 public:
  using UnitDrawTest::WearBody;
  using UnitWorldTest::UnitDef;
  using UnitWorldTest::Wear;

  // Every slot with its part, list and variant, and every level and grade
  // value that is set.
  static std::string State(BCVoUnit* unit) {
    BCUnitModel* m = unit->GetUnitModel();
    std::string s;
    auto slot = [&s](const char* kind, int i, const BCUnitModelSlot& v) {
      if (v.pDef == nullptr) return;
      s += std::string(kind) + std::to_string(i) + ":" + std::to_string(v.pDef->m_iDefId) + "/" +
           std::to_string(v.iPart) + "/" + std::to_string(v.bAlternate) + "/" + std::to_string(v.iVariant) + " ";
    };
    for (int i = 0; i < UNIT_MODEL_BODY_SLOTS; ++i) slot("B", i, m->m_aBodySlots[i]);
    for (int i = 0; i < UNIT_MODEL_EQUIP_SLOTS; ++i) slot("E", i, m->m_aEquipSlots[i]);
    for (int i = 0; i < UNIT_MODEL_COLOUR_VALUES; ++i) {
      if (m->m_awColourValues[i]) s += "C" + std::to_string(i) + "=" + std::to_string(m->m_awColourValues[i]) + " ";
      if (m->m_abyGlowValues[i]) s += "G" + std::to_string(i) + "=" + std::to_string(m->m_abyGlowValues[i]) + " ";
    }
    return s;
  }

  // The model after a build from nothing, the cache left out.
  static std::string Fresh(BCVoUnit* unit, int mode) {
    BCUnitModel* m = unit->GetUnitModel();
    m->ClearPartSlots();
    BSUnitLook look;
    unit->BuildLookNow(mode, &look);
    unit->ApplyLookNow(look, m, unit->GetDrawLevel());
    return State(unit);
  }

  // One frame's building passes (the model pass, the lit pass, the
  // overlay's build), each checked against a build from nothing; answers
  // the model pass's state.
  std::string Frame(BCVoUnit* unit, const std::string& name) {
    if (m_bNumbered) BeginModelPoseFrame();
    EXPECT_EQ(unit->DrawModel(0, 0, 0), 1) << name;
    const std::string model = State(unit);
    EXPECT_EQ(model, Fresh(unit, UNIT_LOOK_DRESSED)) << name << ": the model pass";
    EXPECT_EQ(unit->DrawByCascadeSM(1), 1) << name;
    EXPECT_EQ(State(unit), Fresh(unit, UNIT_LOOK_DRESSED)) << name << ": the lit pass";
    BSUnitLook look;
    BuildUnitModelForDraw(unit, UNIT_LOOK_WORN, false, &look);
    EXPECT_EQ(State(unit), Fresh(unit, UNIT_LOOK_WORN)) << name << ": the overlay's build";
    if (m_bNumbered) EndModelPoseFrame();
    return model;
  }

  // Two frames, the second all replayed; answers its model pass's state.
  std::string Warm(BCVoUnit* unit, const std::string& name) {
    Frame(unit, name);
    const int replays = unit->m_lookCache.GetReplayCount();
    const int applies = unit->m_lookCache.GetApplyCount();
    const std::string model = Frame(unit, name);
    EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays + 3) << name << ": the passes replay the kept build";
    EXPECT_EQ(unit->m_lookCache.GetApplyCount(), applies) << name;
    return model;
  }

 protected:
  void RunChangeCases();
  // Each Frame a frame of its own number, as the client draws them.
  bool m_bNumbered = false;

  void SetUp() override {
    UnitDrawTest::SetUp();
    DefineUnit(kClass0, 0);
    DefineUnit(kClass4, 4);
    DefineUnit(kMonster, 7);
    DefineUnit(kLinkDef, 0);
    DefineBody(kFace, 1, 1);
    DefineBody(kCloak, 6, 6);
    DefineItem(kWeapon, 0);
    DefineItem(kBlade, 0);
    DefineItem(kShield, 5);
    EquipmentRecordSpec glowing = unit_fixture::Item(2, "e2");
    glowing.requiredLevel = 400;
    AddEquipment(kGlowing, glowing);
    DefineItem(kCostumeA, 21);
    EquipmentRecordSpec parts = unit_fixture::Item(0, "e0");
    parts.partSlots[1] = 1;
    parts.models[1][0] = "e1";
    AddEquipment(kPartItem, parts);
    // Costume A's fixed looks of classes 4 and 0.
    DefineItem(47336, 9);
    DefineItem(45074, 15);
    DefineBody(31242, 2, 2);
    DefineBody(31243, 3, 3);
    ASSERT_EQ(OpenDefs(), 1);
    MakeMine(kMonster);  // the player is elsewhere
  }
};

// The changes the build reads, each with how the unit is dressed before it
// and a token of the model pass's state after the change (+) or gone from
// it (-).
struct ChangeCase {
  const char* name;
  int unitDef;
  void (*dress)(UnitLookCacheTest* t, BCVoUnit* u);
  void (*change)(UnitLookCacheTest* t, BCVoUnit* u);
  const char* token;  // in the model pass's state after the change (+) or gone from it (-)
};

std::vector<ChangeCase> ChangeCases() {
  return {
      {"an item worn in an empty slot", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 5, kShield); }, "+E5:40105/0/0/0"},
      {"an item taken off", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_hEquip[0].Set(nullptr); }, "-E0:40100"},
      {"the worn item removed from the world", kClass0,
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit* u) { g_bcInstMgr.Remove(u->m_hEquip[0].Index()); }, "-E0:40100"},
      {"another item in the same slot", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kBlade); }, "+E0:40101"},
      {"the worn item's definition changed in place", kClass0,
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit* u) {
         u->m_hEquip[0].GetEquipment()->SetDefinition(g_bcVoDefMgr.GetDef(kBlade)->AsEquipmentDef());
       },
       "+E0:40101"},
      {"an item's level value", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_hEquip[0].GetEquipment()->SetItemValue2(250); }, "+C22=250"},
      {"a level-400 item's grade", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 2, kGlowing); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_hEquip[2].GetEquipment()->SetGrade(7); }, "+G24=7"},
      {"a body part worn", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->WearBody(u, 1, kFace); }, "+B1:30501"},
      {"a body part taken off", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->WearBody(u, 1, kFace); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_hBodyCompo[1].Set(nullptr); }, "-B1:30501"},
      {"a body part's level value", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->WearBody(u, 1, kFace); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_hBodyCompo[1].GetBodyCompo()->SetItemValue1(300); }, "+C1=300"},
      {"a costume worn", kClass4, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 21, kCostumeA); }, "+E9:47336"},
      {"the alternate appearance", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->WearBody(u, 6, kCloak); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_bAltAppearance = 1; }, "+B6:30506"},
      {"the action of a three-part item", kClass0,
       [](UnitLookCacheTest* t, BCVoUnit* u) {
         t->Wear(u, 0, kPartItem);
         u->m_byAction = 3;
       },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_byAction = 0; }, "+E1:41716/1"},
      {"the class", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 21, kCostumeA); },
       [](UnitLookCacheTest*, BCVoUnit* u) { u->m_pUnitDef = UnitLookCacheTest::UnitDef(kClass4); }, "+E9:47336"},
      {"the level of detail", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit*) {
         g_bcCamera.m_vEye = Vec3{300, 0, 0};
       },
       "+E0:40100/0/0/1"},
      {"the equipment models freed", kClass0, [](UnitLookCacheTest* t, BCVoUnit* u) { t->Wear(u, 0, kWeapon); },
       [](UnitLookCacheTest*, BCVoUnit*) {
         // Freed and queued again, not back yet: the slot stays empty.
         g_bLoadAssetsNow = 0;
         g_bcEquipmentBTFMgr.FreeAll();
       },
       "-E0:40100"},
  };
}

// Each change on a unit whose passes replay a kept build shows in the next
// frame's passes.
void UnitLookCacheTest::RunChangeCases() {
  for (const ChangeCase& c : ChangeCases()) {
    g_bcCamera.m_vEye = Vec3{0, 0, 0};
    g_bLoadAssetsNow = 1;
    BCVoUnit* unit = MakeUnit(c.unitDef);
    c.dress(this, unit);
    const std::string before = Warm(unit, c.name);
    c.change(this, unit);
    const std::string after = Frame(unit, c.name);
    const std::string token = c.token + 1;
    if (c.token[0] == '+') {
      EXPECT_EQ(before.find(token), std::string::npos) << c.name << ": " << before;
      EXPECT_NE(after.find(token), std::string::npos) << c.name << ": " << after;
    } else {
      EXPECT_NE(before.find(token), std::string::npos) << c.name << ": " << before;
      EXPECT_EQ(after.find(token), std::string::npos) << c.name << ": " << after;
    }
    g_bLoadAssetsNow = 1;
    Warm(unit, c.name);  // kept again once nothing changes
  }
  g_bLoadAssetsNow = 1;
}

TEST_F(UnitLookCacheTest, EveryChangeTheBuildReadsShowsInTheNextPass) { RunChangeCases(); }

// With numbered frames the passes of a frame check the inputs once; a
// change between two frames still shows in the next frame.
TEST_F(UnitLookCacheTest, EveryChangeBetweenNumberedFramesShowsInTheNextFrame) {
  m_bNumbered = true;
  RunChangeCases();
}

// The overlay's build puts back the model pass's values while both modes
// write the same (the answer kept until an entry changes): a change
// between numbered frames that makes them differ, and one that makes
// them alike again, shows in the overlay's build of the next frame.
TEST_F(UnitLookCacheTest, TheModesCompareAfreshOnceAnEntryChanges) {
  m_bNumbered = true;
  BCVoUnit* unit = MakeUnit(kClass4);
  Wear(unit, 0, kWeapon);
  const int level = unit->GetDrawLevel();
  Warm(unit, "alike");
  EXPECT_EQ(unit->m_lookCache.ModesWriteSame(level), 1);
  EXPECT_EQ(unit->m_lookCache.ModesWriteSame(level + 1), 0) << "kept for one level";
  Wear(unit, 21, kCostumeA);
  EXPECT_NE(Frame(unit, "costume worn").find("E9:47336"), std::string::npos);
  EXPECT_EQ(unit->m_lookCache.ModesWriteSame(level), 0);
  Frame(unit, "costume kept");
  EXPECT_EQ(unit->m_lookCache.ModesWriteSame(level), 0);
  unit->m_hEquip[21].Set(nullptr);
  EXPECT_EQ(Frame(unit, "costume taken off").find("E9:"), std::string::npos);
  Warm(unit, "alike again");
  EXPECT_EQ(unit->m_lookCache.ModesWriteSame(level), 1);
}

TEST_F(UnitLookCacheTest, AModelThatArrivesLaterShowsInTheNextPass) {
  BCVoUnit* unit = MakeUnit(kClass0);
  Wear(unit, 0, kWeapon);
  g_bLoadAssetsNow = 0;  // queued for the loader, nothing loaded yet
  EXPECT_EQ(Frame(unit, "queued").find("E0:"), std::string::npos);
  EXPECT_EQ(Frame(unit, "still queued").find("E0:"), std::string::npos);
  // The loader hands the model over.
  BCEquipmentDef* def = g_bcVoDefMgr.GetDef(kWeapon)->AsEquipmentDef();
  g_bLoadAssetsNow = 1;
  ASSERT_NE(def->GetPartModel(0, 0, 0), nullptr);
  g_bLoadAssetsNow = 0;
  EXPECT_NE(Frame(unit, "arrived").find("E0:40100"), std::string::npos);
  g_bLoadAssetsNow = 1;
}

TEST_F(UnitLookCacheTest, ARiderFollowsItsLinksCostumeAndAppearance) {
  BCVoUnit* link = MakeUnit(kLinkDef);
  BCVoUnit* rider = MakeUnit(kClass4);
  rider->m_byRiding = 1;
  rider->m_hMount.Set(link);
  Wear(rider, 0, kWeapon);
  EXPECT_EQ(Warm(rider, "no costume").find("E9:47336"), std::string::npos);
  BCEquipment* costume = Wear(link, 21, kCostumeA);
  EXPECT_NE(Frame(rider, "the link's costume").find("E9:47336"), std::string::npos);
  Warm(rider, "the link's costume");
  link->m_bAltAppearance = 1;
  EXPECT_EQ(Frame(rider, "the link's alternate appearance").find("E9:47336"), std::string::npos);
  link->m_bAltAppearance = 0;
  Warm(rider, "shown again");
  costume->m_iDefId = kWeapon;  // no costume id any more
  EXPECT_EQ(Frame(rider, "the link's costume id").find("E9:47336"), std::string::npos);
  rider->m_byRiding = 0;
  Frame(rider, "off the mount");
}

TEST_F(UnitLookCacheTest, ThePassesDrawTheSameMeshesFromTheKeptBuild) {
  BCVoUnit* unit = MakeUnit(kClass0);
  Wear(unit, 0, kWeapon);
  Wear(unit, 5, kShield)->SetItemValue1(120);
  Wear(unit, 2, kGlowing)->SetGrade(9);
  WearBody(unit, 1, kFace)->SetItemValue2(40);
  auto draws = [&]() {
    Recorded().clear();
    unit->DrawModel(0, 0, 0);
    unit->DrawByCascadeSM(1);
    unit->DrawShadowCaster();
    std::string s;
    for (const RecordedMesh& m : Recorded())
      s += std::to_string(m.kind) + "/" + std::to_string(m.slot) + "/" + std::to_string(m.flags) + "/" +
           std::to_string(m.glow) + "/" + std::to_string(m.colourIndex) + " ";
    return s;
  };
  unit->m_lookCache.Drop();
  const std::string built = draws();
  ASSERT_FALSE(built.empty());
  const int replays = unit->m_lookCache.GetReplayCount();
  EXPECT_EQ(draws(), built);
  EXPECT_EQ(draws(), built);
  EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays + 4);
}

TEST_F(UnitLookCacheTest, AnApplyWithoutItsBuildIsNotReplayed) {
  BCVoUnit* unit = MakeUnit(kClass0);
  Wear(unit, 0, kWeapon);
  Warm(unit, "warm");
  // A look made elsewhere (another mode's, changed by hand) is applied as it is.
  BSUnitLook look;
  unit->BuildLook(UNIT_LOOK_DRESSED, &look);
  BSUnitLook other = look;
  other.iCount = 0;
  BCUnitModel* model = unit->GetUnitModel();
  model->ClearPartSlots();
  const int replays = unit->m_lookCache.GetReplayCount();
  unit->ApplyLook(other, model, 0);
  EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays);
  EXPECT_EQ(State(unit).find("E0:"), std::string::npos);
  // The pending look was given up: applying the built one now is not replayed either.
  unit->ApplyLook(look, model, 0);
  EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays);
  EXPECT_NE(State(unit).find("E0:40100"), std::string::npos);
}

TEST_F(UnitLookCacheTest, TheCachesAndDefinitionsCountTheirChanges) {
  const uint32_t start = GetAssetGeneration();
  g_bcEquipmentBTFMgr.FreeAll();
  const uint32_t freed = GetAssetGeneration();
  EXPECT_NE(freed, start);
  BCEquipmentDef* def = g_bcVoDefMgr.GetDef(kWeapon)->AsEquipmentDef();
  ASSERT_NE(def->GetPartModel(0, 0, 0), nullptr);  // loaded now
  const uint32_t loaded = GetAssetGeneration();
  EXPECT_NE(loaded, freed);
  ASSERT_NE(def->GetPartModel(0, 0, 0), nullptr);  // found: nothing changed
  EXPECT_EQ(GetAssetGeneration(), loaded);
  ASSERT_EQ(OpenDefs(), 1);
  EXPECT_NE(GetAssetGeneration(), loaded);
}
}  // namespace

// A unit answering its worn items itself, not from its handles.
class HeldItemsUnit : public BCVoUnit {
 public:
  BCVoObject* GetEquip(int slot) override { return slot == 0 ? m_pHeld : nullptr; }
  BCVoObject* m_pHeld = nullptr;
};

namespace {
TEST_F(UnitLookCacheTest, AUnitAnsweringItsOwnWornItemsIsFollowed) {
  HeldItemsUnit* unit = new HeldItemsUnit;
  unit->InitFromDef(UnitDef(kClass0));
  unit->m_iDefId = kClass0;
  unit->m_bInWorld = 1;
  ASSERT_NE(g_bcInstMgr.Add(unit), 0);
  BCEquipment* weapon = Wear(MakeUnit(kMonster), 0, kWeapon);
  BCEquipment* blade = Wear(MakeUnit(kMonster), 0, kBlade);
  unit->m_pHeld = weapon;
  EXPECT_NE(Warm(unit, "the weapon").find("E0:40100"), std::string::npos);
  unit->m_pHeld = blade;  // no handle of the unit changed
  EXPECT_NE(Frame(unit, "the blade").find("E0:40101"), std::string::npos);
  unit->m_pHeld = nullptr;
  EXPECT_EQ(Frame(unit, "nothing").find("E0:"), std::string::npos);
}
}  // namespace

namespace {
constexpr int kUpperLinked = 30510, kPaired = 30222, kPairedCompanion = 30342;
constexpr int kWholeOnSlot0 = 40130, kSecondFace = 30511;

class UnitLookWritesTest : public UnitLookCacheTest {
 protected:
  void SetUp() override {
    UnitLookCacheTest::SetUp();
    // A part linked to the upper slots (its file's slot 5 raised to 16 on
    // first use), a part with a companion (slot 7 + 11), and a whole item
    // and a body part that fill the weapon's and the face's slots.
    BodyCompoRecordSpec upper = unit_fixture::BodyPart(2, "b5");
    upper.linkedSlot = BODY_LINK_UPPER_SLOTS;
    AddBodyCompo(kUpperLinked, upper);
    DefineBody(kPaired, 4, 4);
    DefineBody(kPairedCompanion, 4, 7);
    DefineItem(kWholeOnSlot0, 0, 1);
    DefineBody(kSecondFace, 3, 1);
    ASSERT_EQ(OpenDefs(), 1);
  }
};

TEST_F(UnitLookWritesTest, EveryKindOfThePartsWritesIsReplayed) {
  struct Case {
    const char* name;
    int unitDef;
    void (*dress)(UnitLookWritesTest* t, BCVoUnit* u);
    const char* token;  // in the state, so that the case shows what it is for
  } cases[] = {
      {"a part linked to the upper slots", kClass0,
       [](UnitLookWritesTest* t, BCVoUnit* u) { t->WearBody(u, 2, kUpperLinked)->SetItemValue1(70); }, "B16:30510"},
      {"a part and its companion", kClass0, [](UnitLookWritesTest* t, BCVoUnit* u) { t->WearBody(u, 4, kPaired); },
       "B18:30342"},
      {"worn slot, part and whole items", kClass0,
       [](UnitLookWritesTest* t, BCVoUnit* u) {
         t->Wear(u, 0, kPartItem);
         u->m_byAction = 0;
         t->Wear(u, 5, kShield)->SetItemValue2(90);
         t->Wear(u, 2, kGlowing)->SetGrade(4);
         t->WearBody(u, 1, kFace)->SetItemValue1(30);
       },
       "E1:41716/1"},
      {"two items into one slot, the later one last", kClass0,
       [](UnitLookWritesTest* t, BCVoUnit* u) {
         t->Wear(u, 0, kWeapon)->SetItemValue1(10);
         t->Wear(u, 3, kWholeOnSlot0)->SetItemValue1(20);
       },
       "E0:40130/0/0/0 C22=20"},
      {"two parts into one slot, the later one last", kClass0,
       [](UnitLookWritesTest* t, BCVoUnit* u) {
         t->WearBody(u, 1, kFace);
         t->WearBody(u, 3, kSecondFace);
       },
       "B1:30511"},
      {"a costume's fixed looks", kClass4, [](UnitLookWritesTest* t, BCVoUnit* u) { t->Wear(u, 21, kCostumeA); },
       "E9:47336"},
  };
  for (const Case& c : cases) {
    BCVoUnit* unit = MakeUnit(c.unitDef);
    c.dress(this, unit);
    // Kept, every pass's replay the same as a build from nothing; the token
    // shows in the model pass or the overlay's build.
    const std::string shown = Warm(unit, c.name) + "| " + Fresh(unit, UNIT_LOOK_WORN);
    EXPECT_NE(shown.find(c.token), std::string::npos) << c.name << ": " << shown;
  }
}

TEST_F(UnitLookWritesTest, AReplayIsForTheModelAndLevelItWasKeptFor) {
  BCVoUnit* unit = MakeUnit(kClass0);
  Wear(unit, 0, kWeapon);
  BCUnitModel* model = unit->GetUnitModel();
  BCUnitModel other;
  // Answers whether the apply replayed, and the state after it.
  auto pass = [&](BCUnitModel* into, int level, bool* replayed) {
    const int replays = unit->m_lookCache.GetReplayCount();
    BSUnitLook look;
    unit->BuildLook(UNIT_LOOK_DRESSED, &look);
    into->ClearPartSlots();
    unit->ApplyLook(look, into, level);
    *replayed = unit->m_lookCache.GetReplayCount() != replays;
    return into->m_aEquipSlots[0];
  };
  bool replayed = false;
  pass(model, 0, &replayed);  // the models loaded: not kept
  pass(model, 0, &replayed);
  EXPECT_EQ(pass(model, 0, &replayed).iVariant, 0);
  EXPECT_TRUE(replayed);
  EXPECT_EQ(pass(model, 1, &replayed).iVariant, 1);
  EXPECT_FALSE(replayed) << "kept at level 0";
  EXPECT_EQ(pass(model, 1, &replayed).iVariant, 1);
  EXPECT_TRUE(replayed);
  const BCUnitModelSlot into = pass(&other, 1, &replayed);
  EXPECT_FALSE(replayed) << "kept for the unit's own model";
  ASSERT_NE(into.pDef, nullptr);
  EXPECT_EQ(into.pDef->m_iDefId, kWeapon);
  EXPECT_EQ(pass(model, 2, &replayed).iVariant, 2);
  EXPECT_FALSE(replayed) << "kept for the other model";
  EXPECT_EQ(pass(model, 2, &replayed).iVariant, 2);
  EXPECT_TRUE(replayed);
}

// The passes that clear the model and replay a kept build: while nothing
// wrote the model's slots between them, a pass writes only the values; any
// write between them is undone by the next pass, as a build from nothing.
TEST_F(UnitLookWritesTest, AWriteBetweenClearingPassesIsUndoneByTheNextPass) {
  const struct {
    const char* name;
    void (*write)(BCUnitModel* m);
  } cases[] = {
      {"another weapon",
       [](BCUnitModel* m) {
         const BCUnitModelSlot blade{g_bcVoDefMgr.FindDef(kBlade), 0, 0, 0};
         m->SetEquipSlot(&blade, 0);
       }},
      {"the weapon taken off", [](BCUnitModel* m) { m->SetEquipSlot(nullptr, 0); }},
      {"a body slot filled",
       [](BCUnitModel* m) {
         m->SetBodySlot(BCUnitModelSlot{g_bcVoDefMgr.FindDef(kCloak), 0, 0, 0}, 9);
       }},
      {"the body slots cleared", [](BCUnitModel* m) { m->ClearBodySlots(); }},
      {"the equipment slots cleared", [](BCUnitModel* m) { m->ClearEquipSlots(); }},
      {"every slot cleared", [](BCUnitModel* m) { m->ClearAllSlots(); }},
      {"a colour value", [](BCUnitModel* m) { m->m_awColourValues[UNIT_MODEL_BODY_SLOTS] = 999; }},
      {"a glow value", [](BCUnitModel* m) { m->m_abyGlowValues[UNIT_MODEL_BODY_SLOTS] = 77; }},
  };
  for (const auto& c : cases) {
    BCVoUnit* unit = MakeUnit(kClass0);
    Wear(unit, 0, kWeapon)->SetItemValue1(10);
    WearBody(unit, 1, kFace)->SetItemValue1(30);
    BCUnitModel* model = unit->GetUnitModel();
    const std::string worn = Fresh(unit, UNIT_LOOK_WORN), dressed = Fresh(unit, UNIT_LOOK_DRESSED);
    ASSERT_NE(dressed.find("E0:40100"), std::string::npos) << dressed;
    auto pass = [&](int mode) {
      BSUnitLook look;
      BuildUnitModelForDraw(unit, mode, false, &look);
      return State(unit);
    };
    for (int warm = 0; warm < 3; ++warm) pass(UNIT_LOOK_DRESSED);
    const int replays = unit->m_lookCache.GetReplayCount();
    const uint32_t writes = model->GetWriteCount();
    model->m_bDirty = 0;
    EXPECT_EQ(pass(UNIT_LOOK_DRESSED), dressed) << c.name;
    EXPECT_EQ(model->m_bDirty, 1) << c.name << ": the body slots marked changed, as a replay marks them";
    EXPECT_EQ(model->GetWriteCount(), writes) << c.name << ": nothing written, the slots already hold the build";
    EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays + 1) << c.name;
    model->m_bDirty = 0;
    c.write(model);
    EXPECT_EQ(pass(UNIT_LOOK_DRESSED), dressed) << c.name;
    EXPECT_EQ(model->m_bDirty, 1) << c.name;
    EXPECT_EQ(pass(UNIT_LOOK_WORN), worn) << c.name;
    c.write(model);
    EXPECT_EQ(pass(UNIT_LOOK_WORN), worn) << c.name;
    EXPECT_EQ(pass(UNIT_LOOK_DRESSED), dressed) << c.name;
  }
}

TEST_F(UnitLookWritesTest, AnApplyThatMovesAPartsSlotIsNotKept) {
  BCVoUnit* unit = MakeUnit(kClass0);
  WearBody(unit, 2, kUpperLinked);
  BCUnitModel* model = unit->GetUnitModel();
  const int replays = unit->m_lookCache.GetReplayCount();
  for (int pass = 0; pass < 3; ++pass) {
    BSUnitLook look;
    unit->BuildLook(UNIT_LOOK_DRESSED, &look);
    model->ClearPartSlots();
    unit->ApplyLook(look, model, 0);
    EXPECT_EQ(model->m_aBodySlots[5].pDef, nullptr) << pass;
    ASSERT_NE(model->m_aBodySlots[16].pDef, nullptr) << pass;
    EXPECT_EQ(model->m_aBodySlots[16].pDef->m_iDefId, kUpperLinked);
    // The first apply raised the part's file slot: only the second is kept.
    EXPECT_EQ(unit->m_lookCache.GetReplayCount(), replays + (pass == 2 ? 1 : 0)) << pass;
  }
}
}  // namespace

// A unit wearing few parts and one wearing many (more value writes than a
// kept entry packs): a colour or glow value written over between passes
// or frames is put back by the next pass, and a level or grade changed
// between frames shows in every pass of the next.
TEST_F(UnitLookWritesTest, ThePassesPutBackTheValuesOfFewAndOfManyParts) {
  for (const int parts : {1, 9}) {
    BCVoUnit* unit = MakeUnit(kClass0);
    BCEquipment* glowing = Wear(unit, 2, kGlowing);
    glowing->SetGrade(3);
    WearBody(unit, 1, kFace)->SetItemValue1(30);
    for (int i = 1; i < parts; ++i) Wear(unit, 3 + i, i % 2 ? kWeapon : kShield)->SetItemValue1(10 + i);
    BCUnitModel* model = unit->GetUnitModel();
    const std::string dressed = Fresh(unit, UNIT_LOOK_DRESSED);
    ASSERT_NE(dressed.find("G24=3"), std::string::npos) << dressed;
    auto pass = [&](int mode) {
      BSUnitLook look;
      BuildUnitModelForDraw(unit, mode, true, &look);
      return State(unit);
    };
    for (int frame = 0; frame < 3; ++frame) {
      BeginModelPoseFrame();
      for (int warm = 0; warm < 2; ++warm) EXPECT_EQ(pass(UNIT_LOOK_DRESSED), dressed) << parts;
      model->m_abyGlowValues[UNIT_MODEL_BODY_SLOTS + 2] = 77;
      model->m_awColourValues[1] = 999;
      EXPECT_EQ(pass(UNIT_LOOK_DRESSED), dressed) << parts << " parts, frame " << frame;
      EndModelPoseFrame();
    }
    const int replays = unit->m_lookCache.GetReplayCount();
    EXPECT_GT(replays, 0) << parts;
    glowing->SetGrade(5);
    const std::string regraded = Fresh(unit, UNIT_LOOK_DRESSED);
    ASSERT_NE(regraded.find("G24=5"), std::string::npos) << regraded;
    BeginModelPoseFrame();
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pass(UNIT_LOOK_DRESSED), regraded) << parts << " parts, pass " << p;
    EndModelPoseFrame();
  }
}
