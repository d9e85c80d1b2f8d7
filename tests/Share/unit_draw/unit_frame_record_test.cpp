// The unit passes of a drawn frame read the record the frame's first pass
// made: every pass draws what it draws when each pass decides and builds
// afresh (no frame numbered), whichever pass comes first; and a change
// made between frames, through a setter or a handle, shows in every pass
// of the next frame rather than what the record or the kept look held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Share/unit_draw/unit_frame_record.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_draw_fixture.h"
#include "Share/unit_worn/unit_look.h"
#include "engine/model/model_pose_frame.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/worn_part_writes.h"

namespace {
constexpr int kClass0 = 12000, kClass4 = 15004, kMonster = 16001;
constexpr int kFace = 30501, kCloak = 30506;
constexpr int kWeapon = 40100, kShield = 40105, kBoots = 40103, kPartItem = 41716;

enum Pass { kModel, kLit, kShadow, kOverlay };

class UnitFrameRecordTest : public UnitDrawTest {
 public:
  // The dressing steps of the case tables.
  using UnitDrawTest::WearBody;
  using UnitWorldTest::Wear;

 protected:
  void SetUp() override {
    UnitDrawTest::SetUp();
    DefineUnit(kClass0, 0);
    DefineUnit(kClass4, 4);
    DefineUnit(kMonster, 7);
    DefineBody(kFace, 1, 1);
    DefineBody(kCloak, 6, 6);
    DefineItem(kWeapon, 0);
    DefineItem(kShield, 5);
    DefineItem(kBoots, 3);
    // An item whose part shown follows the action.
    EquipmentRecordSpec parts = unit_fixture::Item(0, "e0");
    parts.partSlots[1] = 1;
    parts.models[1][0] = "e1";
    parts.partSlots[2] = 2;
    parts.models[2][0] = "e2";
    AddEquipment(kPartItem, parts);
    ASSERT_EQ(OpenDefs(), 1);
    MakeMine(kMonster);
  }

  // One pass over the unit: what it answered, every mesh it handed the
  // renderer and the slots and world matrix its model was left with.
  std::string DrawPass(BCVoUnit* unit, Pass pass) {
    Recorded().clear();
    std::string out;
    switch (pass) {
      case kModel: out = "model " + std::to_string(unit->DrawModel(0, 0, 0)); break;
      case kLit: out = "lit " + std::to_string(unit->DrawByCascadeSM(0)); break;
      case kShadow: out = "shadow " + std::to_string(unit->DrawShadowCaster()); break;
      case kOverlay:
        unit->Draw();
        out = "overlay";
        break;
    }
    for (const RecordedMesh& m : Recorded())
      out += " [" + std::to_string(m.kind) + ":" + std::to_string(m.slot) + " f" + std::to_string(m.flags) + " g" +
             std::to_string(m.glow) + " c" + std::to_string(m.colourIndex) + " d" + std::to_string(m.deferred) + "]";
    for (const std::string& s : Slots(unit)) out += " " + s;
    const BCUnitModel* model = unit->GetUnitModel();
    for (int i = 0; i < UNIT_MODEL_COLOUR_VALUES; ++i)
      if (model->m_awColourValues[i] || model->m_abyGlowValues[i])
        out += " v" + std::to_string(i) + "=" + std::to_string(model->m_awColourValues[i]) + "/" +
               std::to_string(model->m_abyGlowValues[i]);
    out += " at";
    for (const auto& row : model->m_matWorld.m)
      for (float f : row) out += " " + std::to_string(f);
    return out;
  }
  // A frame's passes in order; numbered: the passes share the frame record.
  std::vector<std::string> DrawFrame(BCVoUnit* unit, const std::vector<Pass>& order, bool numbered) {
    std::vector<std::string> out;
    if (numbered) BeginModelPoseFrame();
    for (Pass p : order) out.push_back(DrawPass(unit, p));
    EndModelPoseFrame();
    return out;
  }
  // Two units dressed alike at one place: one drawn afresh in every pass,
  // the other through the frame record.
  struct Twins {
    BCVoUnit* fresh;
    BCVoUnit* shared;
  };
  Twins MakeTwins(int defId, const std::function<void(UnitFrameRecordTest*, BCVoUnit*)>& dress) {
    Twins t{MakeUnit(defId, 40, 60), MakeUnit(defId, 40, 60)};
    dress(this, t.fresh);
    dress(this, t.shared);
    return t;
  }
};

const std::vector<Pass> kBenchOrder = {kModel, kLit, kShadow, kOverlay};
// The client's frame: the shadow map first, then the units, then the
// effects overlay.
const std::vector<Pass> kClientOrder = {kShadow, kModel, kOverlay};

// Dressings whose passes differ: a plain dressed unit, a class whose
// hiding keeps a worn part out of the model passes (and not out of the
// overlay's), an invisible unit, a unit out of the world and one with a
// glowing grade item.
const struct {
  const char* name;
  int defId;
  void (*dress)(UnitFrameRecordTest* t, BCVoUnit* u);
} kDressings[] = {
    {"dressed", kClass0,
     [](UnitFrameRecordTest* t, BCVoUnit* u) {
       t->Wear(u, 0, kWeapon);
       t->WearBody(u, 1, kFace);
     }},
    {"class hiding", kClass4,
     [](UnitFrameRecordTest* t, BCVoUnit* u) {
       t->Wear(u, 0, kWeapon);
       t->WearBody(u, 6, kCloak);
       t->Wear(u, 3, kBoots);
     }},
    {"invisible", kClass0,
     [](UnitFrameRecordTest* t, BCVoUnit* u) {
       t->Wear(u, 0, kWeapon);
       u->m_byInvisible = 1;
     }},
    {"out of the world", kClass0,
     [](UnitFrameRecordTest* t, BCVoUnit* u) {
       t->Wear(u, 5, kShield);
       u->m_bInWorld = 0;
     }},
    {"levelled", kClass0,
     [](UnitFrameRecordTest* t, BCVoUnit* u) {
       BCEquipment* item = t->Wear(u, 0, kWeapon);
       item->SetItemValue1(250);
       item->SetGrade(12);
       t->WearBody(u, 1, kFace)->SetItemValue1(40);
     }},
};

TEST_F(UnitFrameRecordTest, EveryPassDrawsWhatThePassDrawnAfreshDrawsInEitherOrder) {
  for (const auto& order : {kBenchOrder, kClientOrder}) {
    for (const auto& d : kDressings) {
      const Twins t = MakeTwins(d.defId, d.dress);
      // The first numbered frame makes the record and keeps the looks; the
      // later ones read them.
      for (int frame = 0; frame < 3; ++frame) {
        const std::vector<std::string> fresh = DrawFrame(t.fresh, order, false);
        const std::vector<std::string> shared = DrawFrame(t.shared, order, true);
        EXPECT_EQ(shared, fresh) << d.name << ", frame " << frame << ", " << order.size() << " passes";
      }
    }
  }
}

// Each change made between two numbered frames, and the same change made
// to the twin drawn afresh: the next frame's passes draw alike.
TEST_F(UnitFrameRecordTest, AChangeBetweenFramesShowsInEveryPassOfTheNext) {
  // shows: the change alters what the passes draw for this dressing (the
  // others must still draw as the twin drawn afresh does).
  const struct {
    const char* name;
    std::function<void(UnitFrameRecordTest*, BCVoUnit*)> change;
    bool shows = true;
    // The passes undo the change: from its first pass that dresses the
    // model, the next frame draws as the one before.
    bool undone = false;
  } kChanges[] = {
      {"a worn item's level", [](UnitFrameRecordTest*, BCVoUnit* u) { u->GetEquip(0)->SetItemValue1(260); }, false},
      {"a worn item's grade", [](UnitFrameRecordTest*, BCVoUnit* u) { u->GetEquip(0)->SetGrade(40); }, false},
      {"a worn part's level", [](UnitFrameRecordTest*, BCVoUnit* u) { u->GetBodyCompo(1)->SetItemValue1(90); }, false},
      {"an item worn", [](UnitFrameRecordTest* t, BCVoUnit* u) { t->Wear(u, 5, kShield); }},
      {"an item taken off by its handle", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_hEquip[0].Set(nullptr); }},
      {"a worn part released",
       [](UnitFrameRecordTest*, BCVoUnit* u) { g_bcInstMgr.Remove(u->GetBodyCompo(1)->m_iRegIndex); }},
      {"the alternate appearance", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_bAltAppearance = 1; }, false},
      {"the action", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_byAction = 3; }},
      {"the place", [](UnitFrameRecordTest*, BCVoUnit* u) { u->SetPosF(55, 0, 20); }},
      {"the heading", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_fAngle += 0.5f; }},
      {"hidden", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_byInvisible = 1; }},
      {"out of the world", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_bInWorld = 0; }},
      // What the next frame's first pass finds in the model it dresses.
      {"the model's slots cleared", [](UnitFrameRecordTest*, BCVoUnit* u) { u->GetUnitModel()->ClearPartSlots(); },
       false, true},
      {"a colour value written over",
       [](UnitFrameRecordTest*, BCVoUnit* u) { u->GetUnitModel()->m_awColourValues[1] = 999; }, false, true},
      {"another model held", [](UnitFrameRecordTest*, BCVoUnit* u) { u->m_pModel = &u->m_substituteModel; }, false},
  };
  for (const auto& order : {kBenchOrder, kClientOrder}) {
    for (const auto& c : kChanges) {
      const Twins t = MakeTwins(kClass0, [](UnitFrameRecordTest* test, BCVoUnit* u) {
        BCEquipment* item = test->Wear(u, 0, kWeapon);
        item->SetItemValue1(230);
        test->WearBody(u, 1, kFace)->SetItemValue1(30);
        test->Wear(u, 2, kPartItem);
      });
      for (int frame = 0; frame < 2; ++frame) {
        DrawFrame(t.fresh, order, false);
        DrawFrame(t.shared, order, true);
      }
      const std::vector<std::string> before = DrawFrame(t.shared, order, true);
      DrawFrame(t.fresh, order, false);
      c.change(this, t.fresh);
      c.change(this, t.shared);
      const std::vector<std::string> fresh = DrawFrame(t.fresh, order, false);
      const std::vector<std::string> shared = DrawFrame(t.shared, order, true);
      EXPECT_EQ(shared, fresh) << c.name << ", " << order.size() << " passes";
      if (c.shows) {
        EXPECT_NE(shared, before) << c.name << ": the change shows at all";
      }
      if (c.undone) {
        // From the frame's first pass that dresses the model (the shadow
        // pass draws the model as it finds it).
        const size_t first = order.front() == kShadow ? 1 : 0;
        EXPECT_EQ(std::vector<std::string>(shared.begin() + first, shared.end()),
                  std::vector<std::string>(before.begin() + first, before.end()))
            << c.name;
      }
    }
  }
}

// The record holds for its own frame only: drawn outside a numbered frame
// every pass decides again, and a new frame makes a new record.
TEST_F(UnitFrameRecordTest, TheRecordIsMadeOncePerNumberedFrame) {
  BCVoUnit* unit = MakeUnit(kClass0, 10, 10);
  Wear(unit, 0, kWeapon);
  BeginModelPoseFrame();
  const uint32_t first = g_uModelPoseFrame;
  EXPECT_EQ(unit->DrawShadowCaster(), 1);
  EXPECT_EQ(unit->m_frameRecord.uFrame, first);
  // Hidden within the frame: the frame's passes keep what its first found.
  unit->m_byInvisible = 1;
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 1);
  EndModelPoseFrame();
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 0) << "outside a frame the pass decides afresh";
  BeginModelPoseFrame();
  EXPECT_EQ(unit->DrawModel(0, 0, 0), 0);
  EXPECT_EQ(unit->DrawByCascadeSM(0), 0);
  EXPECT_EQ(unit->DrawShadowCaster(), 0);
  EXPECT_NE(unit->m_frameRecord.uFrame, first);
  EndModelPoseFrame();
}

// A later pass of the frame whose model still holds the frame's look puts
// back the look's values (a draw may have written over them) without
// building it again; a slot written meanwhile makes it build again.
TEST_F(UnitFrameRecordTest, ALaterPassPutsBackTheValuesAndBuildsAgainAfterASlotWrite) {
  BCVoUnit* unit = MakeUnit(kClass0, 10, 10);
  Wear(unit, 0, kWeapon)->SetItemValue1(250);
  WearBody(unit, 1, kFace)->SetItemValue1(30);
  BCUnitModel* model = unit->GetUnitModel();
  auto frame = [&](const std::function<void()>& between) {
    ModelPoseFrameScope scope;
    EXPECT_EQ(unit->DrawModel(0, 0, 0), 1);
    const std::string dressed = DrawPass(unit, kModel);
    const uint16_t colour = model->m_awColourValues[1];
    model->m_awColourValues[1] = 999;
    between();
    const std::string lit = DrawPass(unit, kLit);
    EXPECT_EQ(model->m_awColourValues[1], colour);
    return std::make_pair(dressed, lit);
  };
  frame([] {});
  const int applies = unit->m_lookCache.GetApplyCount();
  const auto held = frame([] {});
  EXPECT_EQ(unit->m_lookCache.GetApplyCount(), applies) << "the kept look replayed, not applied";
  const auto written = frame([&] { model->ClearPartSlots(); });
  EXPECT_EQ(written.second.substr(written.second.find(' ')), held.second.substr(held.second.find(' ')))
      << "the slots cleared between passes are filled again";
}
}  // namespace

// The worn slots the overlay visits, kept in the record across frames,
// equal those read from the handles afresh after each kind of change a
// handle can take; a handle written with what it holds counts nothing.
TEST_F(UnitFrameRecordTest, TheKeptWornSlotsEqualTheHandlesAfterEachChange) {
  BCVoUnit* unit = MakeUnit(kClass0, 10, 10);
  Wear(unit, 0, kWeapon);
  BCVoUnit* other = MakeUnit(kClass0, 20, 20);
  BCEquipment* spare = Wear(other, 3, kBoots);
  auto fresh = [unit](bool* negative) {
    uint32_t slots = 0;
    *negative = false;
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
      if (unit->m_hEquip[slot].Index() != 0) slots |= 1u << slot;
      *negative = *negative || unit->m_hEquip[slot].Index() < 0;
    }
    return slots;
  };
  BCObjHandle below;
  below.m_iIndex = -1;
  const struct {
    const char* name;
    std::function<void()> change;
    bool counts;
  } kChanges[] = {
      {"an item worn", [&] { Wear(unit, 5, kShield); }, true},
      {"a handle set to another unit's item", [&] { unit->m_hEquip[7].Set(spare); }, true},
      {"a handle set to what it holds", [&] { unit->m_hEquip[7].Set(spare); }, false},
      {"a handle emptied", [&] { unit->m_hEquip[0].Set(nullptr); }, true},
      {"an empty handle emptied", [&] { unit->m_hEquip[0].Set(nullptr); }, false},
      {"a handle assigned an index below zero", [&] { unit->m_hEquip[9] = below; }, true},
      {"a handle assigned an empty one", [&] { unit->m_hEquip[9] = BCObjHandle{}; }, true},
      {"a body part worn", [&] { WearBody(unit, 1, kFace); }, true},
      {"a worn item released", [&] { g_bcInstMgr.Remove(spare->m_iRegIndex); }, true},
  };
  bool negative = true;
  EXPECT_EQ(UnitWornEquipSlots(unit, &negative), 1u);
  EXPECT_FALSE(negative);
  for (const auto& c : kChanges) {
    const uint32_t count = g_uWornPartWrites;
    c.change();
    EXPECT_EQ(g_uWornPartWrites != count, c.counts) << c.name;
    bool freshNegative = false;
    const uint32_t expected = fresh(&freshNegative);
    EXPECT_EQ(UnitWornEquipSlots(unit, &negative), expected) << c.name;
    EXPECT_EQ(negative, freshNegative) << c.name;
    // And again, from the record as kept.
    EXPECT_EQ(UnitWornEquipSlots(unit, &negative), expected) << c.name;
  }
}
