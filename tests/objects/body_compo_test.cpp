/*
 * Exercises body-part instances: placing their meshes on a unit model, pooling, standing on the
 * ground, and the item rules for options, durability, grade and category. SetUp writes small box
 * models whose last byte names a model slot, adds definitions that point to them, opens the files
 * and then creates the pool. Tests reach a definition through Def and an instance through New, and
 * give pooled instances back with ReleaseToPool. Definitions, pool and ground-height function are
 * global, so TearDown undoes the pool and the function. The last test covers animation keys, which
 * are owned by the caller and not pooled.
 */
#include "objects/body_compo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/btf.h"
#include "objects/ani_key.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "support/error_logs.h"
#include "support/unit_model_fixture.h"
#include "world/nav_tri_height.h"

namespace {
using unit_fixture::BodyPart;
using unit_fixture::MakeBoxModel;

class BodyCompoTest : public UnitModelFilesTest {
 protected:
  void SetUp() override {
    UnitModelFilesTest::SetUp();
    // The number in the file name is also the slot byte stored in the model, so b3 belongs in slot
    // 3.
    for (int k : {0, 1, 2, 3, 5, 12})
      WriteModel("bodycompo/b" + std::to_string(k) + ".B3D", MakeBoxModel("B", 0, 0, 0, 1, "body.tga", uint8_t(k)));
    // Carries slot byte 3 like b3 but is a file of its own, because applying the upper part
    // changes the flag held by its mesh.
    WriteModel("bodycompo/u3.B3D", MakeBoxModel("U", 0, 0, 0, 1, "body.tga", 3));
    WriteModel("bodycompo/high.B3D", MakeBoxModel("H", 0, 0, 0, 1, "body.tga", 40));
    AddBodyCompo(30001, BodyPart(2, "b3"));
    // Plain and alternate models name different slots, 3 and 5, so the filled slot reveals which
    // list was used.
    BodyCompoRecordSpec alt = BodyPart(2, "b3");
    alt.altModels = 1;
    alt.altModelNames[0][0] = "b5";
    AddBodyCompo(30002, alt);
    BodyCompoRecordSpec none = BodyPart(2, "b3");
    none.noModel = 1;
    AddBodyCompo(30003, none);
    BodyCompoRecordSpec upper = BodyPart(2, "u3");
    // A linked slot of 1000 marks an upper part: its byte 3 is raised by 11 to slot 14, while byte
    // 12 of its second model stays.
    upper.linkedSlot = 1000;
    upper.models[1][0] = "b12";
    AddBodyCompo(30004, upper);
    AddBodyCompo(30005, BodyPart(2, "high"));
    AddBodyCompo(30222, BodyPart(7, "b2"));
    // Applied together with 30222. Its bytes 0 and 1 end up in slots 11 and 12, the same raise by
    // 11.
    BodyCompoRecordSpec companion = BodyPart(7, "b0");
    companion.models[1][0] = "b1";
    AddBodyCompo(30342, companion);
    AddBodyCompo(34426, BodyPart(7, "b2"));  // its companion 33772 does not exist
    AddBodyCompo(30228, alt);                // a variant-B part
    BodyCompoRecordSpec valued = BodyPart(2, "b3");
    valued.models[1][0] = "b5";
    valued.requiredLevel = 400;
    valued.maxDurability = 100;
    AddBodyCompo(30006, valued);
    // Differs from 30006 in the required level alone, one below the limit of 400 at which the
    // grade rules change.
    valued.requiredLevel = 399;
    AddBodyCompo(30007, valued);
    AddAniKey(20001, AniKeyRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    // The pool is kept small so that a third live part already needs a block added on demand.
    InitBodyCompoPool(2, 1);
  }
  void TearDown() override {
    FreeBodyCompoPool();
    // One test installs TestHeight here; left in place it would supply ground heights to whatever
    // test runs next.
    SetNavTriHeightFunction(nullptr);
    UnitModelFilesTest::TearDown();
  }
  // There is no null check, so the id must be one that was added before the files were opened.
  BCBodyCompoDef* Def(int id) { return g_bcVoDefMgr.GetDef(uint32_t(id))->AsBodyCompoDef(); }
  // The result belongs to the pool, and the test has to hand it back with ReleaseToPool.
  BCBodyCompo* New(int id) {
    BCVoObject* o = Def(id)->NewInstance();
    return o ? o->AsBodyCompo() : nullptr;
  }
  // The model slots that hold a definition, as "slot:id/part/alternate/variant".
  std::vector<std::string> Filled(const BCUnitModel& model) {
    std::vector<std::string> out;
    for (int i = 0; i < UNIT_MODEL_BODY_SLOTS; ++i) {
      const BCUnitModelSlot& s = model.m_aBodySlots[i];
      if (s.pDef)
        out.push_back(std::to_string(i) + ":" + std::to_string(s.pDef->m_iDefId) + "/" + std::to_string(s.iPart) + "/" +
                      std::to_string(s.bAlternate) + "/" + std::to_string(s.iVariant));
    }
    return out;
  }
};

struct ApplyCase {
  int id, alternate, variant;
  std::vector<std::string> filled;
};

TEST_F(BodyCompoTest, ApplyToModelPlacesPartsByTheSlotTheirFilesName) {
  const ApplyCase cases[] = {
      {30001, 0, 0, {"3:30001/0/0/0"}},
      {30001, 0, 2, {"3:30001/0/0/2"}},  // variant 2 falls back to the variant-0 file
      {30001, 1, 1, {"3:30001/0/1/1"}},  // no alternate list: the plain one
      {30002, 1, 2, {"5:30002/0/1/2"}},  // alternate variant 0 answers variants 1 and 2
      {30002, 0, 1, {"3:30002/0/0/1"}},
      {30001, 0, 3, {}},  // no variant 3
      {30003, 0, 0, {}},  // the no-model flag keeps no names
      {30005, 0, 0, {}},  // slot byte 40 is no model slot
      {30222, 0, 0, {"2:30222/0/0/0", "11:30342/0/0/0", "12:30342/1/0/0"}},
      {34426, 0, 0, {"2:34426/0/0/0"}},  // a missing companion adds nothing
      {30228, 1, 0, {}},                 // a variant-B part applied with the alternate flag
      {30228, 0, 0, {"3:30228/0/0/0"}},
  };
  for (const ApplyCase& c : cases) {
    // A new model for each case, so that neither slots nor the dirty flag carry over from the case
    // before.
    BCUnitModel model;
    Def(c.id)->ApplyToModel(&model, c.alternate, c.variant);
    EXPECT_EQ(Filled(model), c.filled) << c.id << " alt " << c.alternate << " var " << c.variant;
    // A call that places nothing must leave the model clean; one filled slot is enough to mark it
    // dirty.
    EXPECT_EQ(model.m_bDirty, c.filled.empty() ? 0 : 1) << c.id;
    for (const std::string& f : c.filled) {
      // std::stoi stops at the colon, so "11:30342/0/0/0" gives slot 11.
      const int slot = std::stoi(f);
      EXPECT_NE(model.GetBodyMesh(slot), nullptr) << f;
    }
  }
  BCUnitModel model;
  Def(30002)->ApplyToModel(&model, 1, 2);
  // Variant 2 must share the very mesh of variant 0, so the pointers are compared and not the
  // contents.
  EXPECT_EQ(model.GetBodyMesh(5), Def(30002)->GetPartModel(0, 1, 0));
}

TEST_F(BodyCompoTest, APartOfTheUpperSlotsIsRaisedOnceHoweverOftenItIsApplied) {
  BCUnitModel model;
  Def(30004)->ApplyToModel(&model, 0, 0);
  EXPECT_EQ(Filled(model), (std::vector<std::string>{"12:30004/1/0/0", "14:30004/0/0/0"}))
      << "byte 3 is raised to 14; byte 12 is above 10 and stays";
  CBTF* mesh = Def(30004)->GetPartModel(0, 0, 0);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->m_byFileFlag, 14);
  BCUnitModel again;
  Def(30004)->ApplyToModel(&again, 0, 0);
  // Repeated on the same model and on a mesh that was raised before. Adding 11 again would give
  // 25; the flag stays 14 because it is already above 10.
  Def(30004)->ApplyToModel(&again, 0, 0);
  EXPECT_EQ(mesh->m_byFileFlag, 14);
  EXPECT_EQ(Filled(again), (std::vector<std::string>{"12:30004/1/0/0", "14:30004/0/0/0"}));

  BCBodyCompo* part = New(30004);
  ASSERT_NE(part, nullptr);
  // The slots were filled through the definition, yet an instance of it can empty them.
  part->RemoveFromModel(&again);
  EXPECT_TRUE(Filled(again).empty());
  part->ReleaseToPool();
}

TEST_F(BodyCompoTest, ColourAndGlowValuesGoToTheSlotsOfThePartModels) {
  for (int id : {30006, 30007}) {
    BCBodyCompo* part = New(id);
    ASSERT_NE(part, nullptr);
    // Values 1 and 2 differ, so the 12 found in the colours can only have come from value 2.
    part->SetItemValue1(7);
    part->SetItemValue2(12);
    part->SetGrade(9);
    uint16_t colours[UNIT_MODEL_COLOUR_VALUES] = {};
    uint8_t glows[UNIT_MODEL_COLOUR_VALUES] = {};
    part->ApplyColourValues(colours, 0);
    part->ApplyGlowValues(glows, 0);
    EXPECT_EQ(colours[3], 12);
    EXPECT_EQ(colours[5], 12);
    // The grade reaches the glow table at required level 400 and not at 399; the colours are
    // written for both parts.
    EXPECT_EQ(glows[3], id == 30006 ? 9 : 0);
    EXPECT_EQ(colours[4], 0);
    part->ReleaseToPool();
  }
}

TEST_F(BodyCompoTest, PoolHandsOutInitialisedPartsAndTakesThemBack) {
  BCBodyCompo* a = New(30001);
  BCBodyCompo* b = New(30001);
  BCBodyCompo* c = New(30001);  // from a block added on demand
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(IsPooledBodyCompo(c));
  EXPECT_EQ(a->GetDefinition(), Def(30001));
  EXPECT_EQ(a->m_iDefId, 30001);
  EXPECT_EQ(a->GetItemValueL(), -1);
  EXPECT_EQ(a->IsItemValueLSet(), 0);
  EXPECT_EQ(a->GetItemValueN(), 1050);
  EXPECT_EQ(a->GetTag(), -1);
  EXPECT_EQ(a->GetItemValueM(), 1);
  EXPECT_EQ(a->GetHolderDef(), nullptr);
  EXPECT_EQ(a->IsPlaced(), 0);
  EXPECT_EQ(a->GetBodySlot(), 2);
  EXPECT_EQ(a->IsItem(), 1);
  EXPECT_EQ(a->GetSortKey(), 3);
  a->SetItemValueL(77);
  EXPECT_EQ(a->IsItemValueLSet(), 1);
  EXPECT_EQ(a->ReleaseToPool(), 1);
  EXPECT_TRUE(a->IsLive()) << "a pooled part keeps its live marker";
  // The pool may hand out the storage of the part just released, so the value 77 set on it must
  // have been reset to -1.
  BCBodyCompo* again = New(30002);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetItemValueL(), -1);
  // A null definition is ignored and the part keeps the one it has; a real one replaces the stored
  // id as well.
  again->SetDefinition(nullptr);
  EXPECT_EQ(again->GetDefinition(), Def(30002));
  again->SetDefinition(Def(30001));
  EXPECT_EQ(again->m_iDefId, 30001);
  for (BCBodyCompo* p : {again, b, c}) p->ReleaseToPool();

  // Lives on the stack and never came from the pool. ReleaseToPool has to refuse it with 0, since
  // taking it in would let the pool hand out memory that ends with this function.
  BCBodyCompo stranger;
  stranger.InitFromDef(Def(30001));
  EXPECT_EQ(stranger.ReleaseToPool(), 0) << "refused: the caller still owns it";
  EXPECT_TRUE(ErrorLogged("BCFreeListMgr::FreeInstance Error #1"));
}

// Each argument moves the result by its own amount, so a swapped or dropped one shows up in the
// height.
float TestHeight(float x, float z, int triangle) { return x * 0.5f + z + float(triangle); }

TEST_F(BodyCompoTest, AGroundPartStandsOnTheTriangleHeightUntilItLeaves) {
  SetNavTriHeightFunction(TestHeight);
  BCBodyCompo* part = New(30001);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Draw(0, 0, 0), 0) << "not placed";
  EXPECT_EQ(part->Tick(nullptr), 0);
  // The y of 999 is discarded in favour of the height function. Triangle -1 is passed on to it
  // unchanged, which gives 50 + 20 - 1 = 69.
  EXPECT_EQ(part->EnterWorld(100, 999, 20, -1, 0, 0), 1);
  EXPECT_FLOAT_EQ(part->m_vPos.x, 100);
  EXPECT_FLOAT_EQ(part->m_vPos.y, 50 + 20 - 1);
  EXPECT_FLOAT_EQ(part->m_vPos.z, 20);
  EXPECT_EQ(part->IsPlaced(), 1);
  EXPECT_EQ(part->Tick(nullptr), 1);
  EXPECT_EQ(part->ApplyServerBlockE(), 1);
  EXPECT_EQ(part->Draw(0, 0, 0), 1) << "placed; without the shared model nothing shows";
  Vec3 lo, hi;
  ASSERT_EQ(part->GetBoundingBox(&lo, &hi), 1);
  EXPECT_LT(lo.x, 100);
  EXPECT_GT(hi.y, lo.y);
  part->m_iServerId = 5;
  // Leaving resets the state and server id. The part is checked as no longer placed after
  // DetachFromWorld, the second step.
  part->LeaveWorld();
  EXPECT_EQ(part->m_byState, 0);
  EXPECT_EQ(part->m_iServerId, 0);
  EXPECT_EQ(part->ApplyServerBlockE(), 0);
  part->DetachFromWorld();
  EXPECT_EQ(part->IsPlaced(), 0);
  EXPECT_EQ(part->Tick(nullptr), 0);
  part->ReleaseToPool();
}

TEST_F(BodyCompoTest, OptionAmountAndDurabilityRules) {
  BCBodyCompo* part = New(30006);
  ASSERT_NE(part, nullptr);
  // The other 17 bytes are zero, so the sum is 3 + 5 + 1 + 2 + 7 = 18.
  const uint8_t bytes[23] = {3, 0, 5, 1, 2, 7};
  part->SetOptions(bytes);
  EXPECT_EQ(part->CountOptions(), 1);
  EXPECT_EQ(part->SumOptions(), 18);
  EXPECT_EQ(part->HasOptions(), 1);
  // Halves are rounded up: 3 becomes 2, 5 becomes 3, 7 becomes 4, and 1 stays 1, so a set option
  // does not vanish.
  part->HalveOptions();
  EXPECT_EQ(part->GetOption(0), 2);
  EXPECT_EQ(part->GetOption(3), 1);
  EXPECT_EQ(part->GetOption(4), 1);
  EXPECT_EQ(part->GetOption(5), 4);
  EXPECT_EQ(part->GetOption(23), 0);
  part->SetOption(-1, 9);
  // Valid indexes are 0 to 22. Writes at -1 and 23 are dropped, which the unchanged sum of 11
  // confirms.
  part->SetOption(23, 9);
  EXPECT_EQ(part->SumOptions(), 2 + 3 + 1 + 1 + 4);
  BCBodyCompo* other = New(30006);
  other->CopyOptionsFrom(part);
  EXPECT_EQ(other->GetOption(5), 4);
  other->ClearOptions();
  EXPECT_EQ(other->HasOptions(), 0);

  struct AmountCase {
    // Taking from an amount of 0 leaves 0, but that is no general lower limit: 2 minus 5 gives -3.
    int amount, delta, result;
  } amounts[] = {{0, -1, 0}, {5, -1, 4}, {0, 3, 3}, {2, -5, -3}};
  for (const AmountCase& a : amounts) {
    part->SetAmount(a.amount);
    part->AddAmount(a.delta);
    EXPECT_EQ(part->GetAmount(), a.result) << a.amount << " " << a.delta;
  }

  // The maximum is 100 here, so 95 is the lowest value that counts as high.
  part->SetDurability(95);
  EXPECT_EQ(part->IsDurabilityHigh(), 1);
  part->SetDurability(94);
  EXPECT_EQ(part->IsDurabilityHigh(), 0);
  EXPECT_EQ(part->NeedsRepair(), 1);
  // 94 plus 50 is capped at the maximum of 100, and the subtraction of 300 further down stops at
  // 0.
  part->AddDurability(50);
  EXPECT_EQ(part->GetDurability(), 100);
  EXPECT_EQ(part->NeedsRepair(), 0);
  part->IncDurability();
  EXPECT_EQ(part->GetDurability(), 100);
  part->SubDurability(300);
  EXPECT_EQ(part->GetDurability(), 0);
  // With a maximum of 0 the part is never high and still reports that it needs repair.
  BCBodyCompo* fragile = New(30001);  // maximum durability 0
  EXPECT_EQ(fragile->IsDurabilityHigh(), 0);
  EXPECT_EQ(fragile->NeedsRepair(), 1);

  // Extra properties: options, values 1 to 3, a grade above 5, or any grade
  // from required level 400 on.
  EXPECT_EQ(part->HasExtraProperties(), 1);
  part->ClearOptions();
  EXPECT_EQ(part->HasExtraProperties(), 0);
  // Grade 1 is enough because this part requires level 400. The other part has no such level, so 5
  // is not enough and 6 is.
  part->SetGrade(1);
  EXPECT_EQ(part->HasExtraProperties(), 1);
  fragile->SetGrade(5);
  EXPECT_EQ(fragile->HasExtraProperties(), 0);
  fragile->SetGrade(6);
  EXPECT_EQ(fragile->HasExtraProperties(), 1);
  // The grade goes back to 0 so that value 3 alone decides the next check.
  fragile->SetGrade(0);
  fragile->SetItemValue3(1);
  EXPECT_EQ(fragile->HasExtraProperties(), 1);
  for (BCBodyCompo* p : {part, other, fragile}) p->ReleaseToPool();
}

struct CategoryCase {
  int attrA, linked, itemClass, mask, category;
};

TEST_F(BodyCompoTest, ItemCategoryGroupsByClassAndClassMask) {
  // Attribute A and linked slot 1000 are decided before class and mask: the first two rows share
  // class 2 and mask 1 but give 16 and 8. With mask bits 0 and 1 both set, bit 0 wins and gives 0.
  // Class 2 or 3 without a known bit ends in 17, as does the unlisted class 99.
  const CategoryCase cases[] = {
      {1, 0, 2, 1, 16},         {0, 1000, 2, 1, 8},   {0, 0, 2, 1 << 0, 0}, {0, 0, 11, 1 << 8, 0},
      {0, 0, 35, 1 << 10, 0},   {0, 0, 2, 1 << 1, 1}, {0, 0, 2, 1 << 9, 2}, {0, 0, 2, 1 << 11, 3},
      {0, 0, 2, 0, 17},         {0, 0, 3, 1 << 4, 7}, {0, 0, 3, 1 << 2, 6}, {0, 0, 3, 0, 17},
      {0, 0, 2, 1 << 1 | 1, 0}, {0, 0, 1, 0, 9},      {0, 0, 6, 0, 10},     {0, 0, 37, 0, 11},
      {0, 0, 5, 0, 13},         {0, 0, 29, 0, 14},    {0, 0, 10, 0, 15},    {0, 0, 40, 0, 18},
      {0, 0, 4, 0, 21},         {0, 0, 99, 0, 17},
  };
  g_bcVoDefMgr.Clear();
  int id = 31000;
  for (const CategoryCase& c : cases) {
    BodyCompoRecordSpec s = BodyPart(0, "");
    s.attrA = c.attrA;
    s.linkedSlot = c.linked;
    s.itemClass = c.itemClass;
    s.classMask = c.mask;
    AddBodyCompo(id++, s);
  }
  ASSERT_EQ(OpenDefs(), 1);
  InitBodyCompoPool(2, 1);
  // Starts again at the first id, so that each case meets the definition written for it above.
  id = 31000;
  for (const CategoryCase& c : cases) {
    BCBodyCompo* part = New(id++);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetItemCategory(), c.category) << "class " << c.itemClass << " mask " << c.mask;
    part->ReleaseToPool();
  }
}

TEST_F(BodyCompoTest, AnimationKeyObjectsCarryTheirDefinition) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(20001);
  ASSERT_NE(def, nullptr);
  BCVoObject* object = def->NewInstance();
  ASSERT_NE(object, nullptr);
  // The cast is unchecked and relies on id 20001 having been added as an animation key in SetUp.
  BCAniKey* key = static_cast<BCAniKey*>(object);
  EXPECT_EQ(static_cast<BCVoObjectDef*>(key->m_pDef), def);
  EXPECT_EQ(key->m_iDefId, 20001);
  EXPECT_TRUE(key->IsLive());
  // The return of 0 means ownership stays with the caller, so the delete below is needed and does
  // not free the object twice.
  EXPECT_EQ(key->ReleaseToPool(), 0) << "deleted by its owner, not pooled";
  delete object;
}

}  // namespace
