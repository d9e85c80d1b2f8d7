/*
 * Checks which body and equipment meshes a unit model draws, in what order and with which flags,
 * and how poses kept within and across frames are put back. The fixtures write small model and
 * definition files, open them and dress a BCUnitModel; Record() starts a recording, a draw fills
 * it, and the tests read the recorded meshes. What the model holds and what its owner wears are
 * set apart, because several hiding rules read the owner. In the pose tests two models share
 * cached meshes, so posing one overwrites what the other left there, and a result has to be read
 * before the other model is posed. After a Clear() and a new OpenDefs() definitions have to be
 * looked up again by id.
 */
#include "objects/unit_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/asset_generation.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/btf.h"
#include "engine/model/model_pose_frame.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "support/unit_model_fixture.h"

namespace {
namespace mw = model_writer;
using unit_fixture::BodyPart;
using unit_fixture::Item;
using unit_fixture::MakeBoxModel;
using unit_fixture::MakeFrames;

// The values sit in pairs on both sides of a step: 7 and 8 part index 0 from 1, 14 and 15 part 1
// from 2, 219 and 220 part 30 from 31. Negative values answer 0 like zero does, and from 300 on
// the index stays at 35, so 5000 cannot run past the last image.
TEST(UnitModelColourImage, IndexOfValue) {
  struct Case {
    int value, index;
  } cases[] = {{7, 0},    {8, 1},    {14, 1},   {15, 2},   {194, 28},  {195, 29}, {199, 29}, {200, 30},
               {219, 30}, {220, 31}, {299, 34}, {300, 35}, {5000, 35}, {-5, 0},   {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(BCUnitModel::GetColourImageIndex(c.value), c.index) << c.value;
}

// Every write of a slot, an override or a source moves the write count, so
// that what was built or posed from the old ones is not used again; setting
// a source to what it holds does not.
TEST(UnitModelSlots, EverySlotAndSourceWriteMovesTheWriteCount) {
  BCUnitModel model;
  // The model's own address serves as a non-null definition pointer. It points to no definition,
  // so the setters may store and compare it but must not read through it.
  BCVoObjectDef* marker = reinterpret_cast<BCVoObjectDef*>(&model);
  const BCUnitModelSlot slot{marker, 1, 0, 2};
  BCUnitModelSource source;
  source.pDef = reinterpret_cast<BCAniKeyDef*>(&model);
  // Row 3 and the non-null pointer make this source differ from the empty one the model starts
  // with; a source equal to the held one would leave the count where it is.
  source.iRow = 3;
  const struct {
    const char* name;
    // The entries run in order on one model, so an entry may depend on the one before it:
    // "emptied" follows a fill, and "SetBodySlot again" writes the very slot that is already
    // there. Slot writes count even when the value is the same; the source setters compare first.
    std::function<void(BCUnitModel&)> write;
  } writes[] = {
      {"SetBodySlot", [&](BCUnitModel& m) { m.SetBodySlot(slot, 4); }},
      {"SetBodySlot again", [&](BCUnitModel& m) { m.SetBodySlot(slot, 4); }},
      {"SetEquipSlot", [&](BCUnitModel& m) { m.SetEquipSlot(&slot, 7); }},
      {"SetEquipSlot emptied", [](BCUnitModel& m) { m.SetEquipSlot(nullptr, 7); }},
      {"SetEquipOverride", [&](BCUnitModel& m) { m.SetEquipOverride(&slot, 2); }},
      {"SetEquipOverride emptied", [](BCUnitModel& m) { m.SetEquipOverride(nullptr, 2); }},
      {"ClearEquipOverrides", [](BCUnitModel& m) { m.ClearEquipOverrides(); }},
      {"ClearBodySlots", [](BCUnitModel& m) { m.ClearBodySlots(); }},
      {"ClearEquipSlots", [](BCUnitModel& m) { m.ClearEquipSlots(); }},
      {"ClearPartSlots", [](BCUnitModel& m) { m.ClearPartSlots(); }},
      {"SetB3RSource", [&](BCUnitModel& m) { m.SetB3RSource(source); }},
      {"SetB3BSource", [&](BCUnitModel& m) { m.SetB3BSource(source); }},
      {"SetAnimation", [&](BCUnitModel& m) { m.SetAnimation(source); }},
      {"SetAnimation mirrored",
       [&](BCUnitModel& m) {
         BCUnitModelSource mirrored = source;
         // This differs from the source set just before in the mirror flag alone, so the count
         // moves only if that flag takes part in the comparison.
         mirrored.bMirrored = 1;
         m.SetAnimation(mirrored);
       }},
      {"ClearAllSlots", [](BCUnitModel& m) { m.ClearAllSlots(); }},
      {"Reset", [](BCUnitModel& m) { m.Reset(); }},
  };
  for (const auto& w : writes) {
    const uint32_t before = model.GetWriteCount();
    w.write(model);
    // Just a difference is asked for, not a step of one, so a method that writes through several
    // others may move the count more than once.
    EXPECT_NE(model.GetWriteCount(), before) << w.name;
  }
  // Reset() was the last write in the table, so the sources are filled again here; the second
  // round below then meets equal values.
  model.SetB3RSource(source);
  model.SetB3BSource(source);
  model.SetAnimation(source);
  const uint32_t before = model.GetWriteCount();
  model.SetB3RSource(source);
  model.SetB3BSource(source);
  model.SetAnimation(source);
  EXPECT_EQ(model.GetWriteCount(), before) << "the same sources again";
  // Equipment slots run from 0 to 22, so 23 is the first index past the end and -1 the first
  // before the start.
  model.SetEquipSlot(&slot, 23);
  model.SetEquipOverride(&slot, -1);
  EXPECT_EQ(model.GetWriteCount(), before) << "indexes outside the slots write nothing";
}

// The last valid indexes are 21 for body slots and 22 for equipment slots. The test first writes
// outside both arrays and looks for stray values, then writes exactly those last slots.
TEST(UnitModelSlots, SettersIgnoreIndexesOutsideTheirArrays) {
  BCUnitModel model;
  BCVoObjectDef* marker = reinterpret_cast<BCVoObjectDef*>(&model);
  const BCUnitModelSlot slot{marker, 1, 0, 2};
  for (int index : {22, -1, 1000}) {
    // Cleared in each round, so that the 1 found below comes from this call. A body slot write
    // with a bad index stores nothing but still marks the model dirty.
    model.m_bDirty = 0;
    model.SetBodySlot(slot, index);
    EXPECT_EQ(model.m_bDirty, 1) << index;
    for (const BCUnitModelSlot& s : model.m_aBodySlots) EXPECT_EQ(s.pDef, nullptr) << index;
  }
  for (int index : {23, -1}) {
    model.SetEquipSlot(&slot, index);
    model.SetEquipOverride(&slot, index);
  }
  for (int i = 0; i < UNIT_MODEL_EQUIP_SLOTS; ++i) {
    EXPECT_EQ(model.m_aEquipSlots[i].pDef, nullptr);
    EXPECT_EQ(model.m_aEquipOverrides[i].pDef, nullptr);
  }
  model.SetBodySlot(slot, 21);
  EXPECT_EQ(model.m_aBodySlots[21].pDef, marker);
  EXPECT_EQ(model.m_aBodySlots[21].iVariant, 2);
  model.SetEquipSlot(&slot, 22);
  EXPECT_EQ(model.m_aEquipSlots[22].pDef, marker);
  // A null slot pointer empties the slot, which is how an item is taken off.
  model.SetEquipSlot(nullptr, 22);
  EXPECT_EQ(model.m_aEquipSlots[22].pDef, nullptr);
}

// One step takes 0.005 off each of the two fade values. From -0.997 that gives -1.002, which is
// past -1, so the value restarts at exactly 0 and does not keep the remainder of -0.002. The frame
// counter goes up by one in the same call.
TEST(UnitModelFade, StepLowersFadeValuesAndWrapsPastMinusOne) {
  BCUnitModel model;
  model.m_afFade[0] = model.m_afFade[1] = -0.997f;
  model.m_iFrameCounter = 4;
  model.FadeStep();
  EXPECT_EQ(model.m_afFade[0], 0.0f);
  EXPECT_EQ(model.m_afFade[1], 0.0f);
  EXPECT_EQ(model.m_iFrameCounter, 5);
  // Only the first value is set again, so the two must now move apart: -0.5 becomes -0.505 while
  // the second goes from 0 to -0.005.
  model.m_afFade[0] = -0.5f;
  model.FadeStep();
  EXPECT_FLOAT_EQ(model.m_afFade[0], -0.505f);
  EXPECT_FLOAT_EQ(model.m_afFade[1], -0.005f);
}

TEST(UnitModelReset, ClearsSlotsSourcesAndOwner) {
  BCUnitModel model;
  BCVoObjectDef* marker = reinterpret_cast<BCVoObjectDef*>(&model);
  model.SetBodySlot(BCUnitModelSlot{marker, 0, 0, 0}, 3);
  BCUnitModelSlot slot{marker, 0, 0, 0};
  model.SetEquipSlot(&slot, 4);
  model.m_awColourValues[5] = 9;
  model.m_dwDrawFlags = 12;
  model.m_bColourOff = 1;
  // The owner lives on the test's stack, so Reset() may forget the pointer but must not free what
  // it points to.
  BCVoObject owner;
  model.m_pOwner = &owner;
  model.Reset();
  EXPECT_EQ(model.m_aBodySlots[3].pDef, nullptr);
  EXPECT_EQ(model.m_aEquipSlots[4].pDef, nullptr);
  EXPECT_EQ(model.m_awColourValues[5], 0);
  EXPECT_EQ(model.m_dwDrawFlags, 0u);
  EXPECT_EQ(model.m_bColourOff, 0);
  EXPECT_EQ(model.m_pOwner, nullptr);
  // Filling the slots came before this, so a clean flag here means that Reset() leaves an empty
  // model that counts as up to date.
  EXPECT_EQ(model.m_bDirty, 0);
}

// The small unit: animation keys 20001 (skeleton "skel", base "base", a
// 5-frame "walk" in row 0, a frameless "still" in row 1), body parts and
// items of fixed ids.
class UnitModelTest : public UnitModelFilesTest {
 protected:
  // The order matters: model files and records are written first, OpenDefs() reads the records,
  // and only then can the model's sources take a definition pointer. A record added later is seen
  // after another OpenDefs().
  void SetUp() override {
    UnitModelFilesTest::SetUp();
    // The frames sit at distinct offsets so that a position tells which frame answered.
    // "fire_point1" and "r_broket1" are the two places the same output of UpdatePose() can come
    // from, chosen by its last argument.
    WriteModel("anikey/base.B3R", MakeFrames({{"fire_point1", 1, 2, 3},
                                              {"r_broket1", 4, 5, 6},
                                              {"had", 0, 30, 0},
                                              {"sfx_point1", 0, 10, 0},
                                              {"r_hand", 10, 0, 0}}));
    // "bip01_headnub" exists in the skeleton and not in the base model, so a head point at height
    // 33 must come from here, while the base's "had" frame gives 30.
    WriteModel("anikey/skel.B3B", MakeFrames({{"bip01_headnub", 0, 33, 1}, {"camera", 0, 40, -5}}));
    WriteModel("anikey/walk.B3A", mw::MakeAnimation(5, 5));
    WriteModel("anikey/still.B3A", mw::MakeAnimation(0, 0));
    AniKeyRecordSpec keys;
    keys.skeleton = "skel";
    keys.baseModel = "base";
    keys.specular = 1;
    keys.rows[0].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "walk"});
    keys.rows[1].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "still"});
    AddAniKey(20001, keys);
    // The model file's own slot number is k, and that number decides the body slot and the name in
    // Drawn(). So 30103 is worn in slot 3 and shows as "B3", and 30153 is the same mesh with the
    // translucent flag.
    for (int k = 0; k <= 10; ++k) {
      WriteModel("bodycompo/b" + std::to_string(k) + ".B3D", MakeBoxModel("B", 0, 0, 0, 1, "body.tga", uint8_t(k)));
      AddBodyCompo(30100 + k, BodyPart(0, "b" + std::to_string(k)));
      BodyCompoRecordSpec see = BodyPart(0, "b" + std::to_string(k));
      see.translucent = 1;
      AddBodyCompo(30150 + k, see);
    }
    // Item 40100 + s shows the model "e" + s. Hold() puts an item in whatever slot the test names,
    // so the drawn slot follows that call and not the item id.
    for (int s = 0; s <= 22; ++s) {
      WriteModel("equipment/e" + std::to_string(s) + ".B3D", MakeBoxModel("E", 0, 0, 0, 1, "item.tga"));
      AddEquipment(40100 + s, Item(s, "e" + std::to_string(s)));
    }
    // The record's kind is 8 but its model names slot 2. It draws as "B2", yet it falls under the
    // rules for body slot 8, which shows that those rules read the definition and not the slot the
    // mesh lies in.
    AddBodyCompo(30200, BodyPart(8, "b2"));
    BodyCompoRecordSpec hidden = BodyPart(0, "b3");
    // Slot 0 is a real equipment slot, so 30201 disappears when something is held there. The next
    // two records carry -5 and 99, which lie outside the slots and must hide nothing and read
    // nothing.
    hidden.hidingSlot = 0;
    AddBodyCompo(30201, hidden);
    hidden.hidingSlot = -5;
    AddBodyCompo(30202, hidden);
    hidden.hidingSlot = 99;
    AddBodyCompo(30203, hidden);
    BodyCompoRecordSpec linked = BodyPart(0, "b3");
    linked.linkedSlot = 4;
    AddBodyCompo(30204, linked);
    // This part allows everything at once: colour, blend, glow and specular light. Comparing it
    // with the plain 30104 shows which effects need the part's permission.
    BodyCompoRecordSpec coloured = BodyPart(0, "b3");
    coloured.colour[0] = 1;
    coloured.blend = 1;
    coloured.glow = 1;
    coloured.requiredLevel = 400;
    coloured.specular[0] = 1;
    AddBodyCompo(30205, coloured);

    BodyCompoRecordSpec skin = BodyPart(0, "b3");
    // The part has a texture at index 2 of its common textures, matching the texture set 2 of unit
    // 10009. It also allows glow just as 30205 does, so a missing glow in the test comes from the
    // texture set.
    skin.textureOverride[0] = 1;
    skin.commonTextures[2] = "skin2.tga";
    skin.glow = 1;
    skin.requiredLevel = 400;
    AddBodyCompo(30206, skin);
    UnitRecordSpec textured;
    textured.textureSet = 2;
    AddUnit(10009, textured);

    // Unit 14000 has the same record as 10009; the id alone makes the select draw order its parts
    // differently.
    AddUnit(14000, textured);
    EquipmentRecordSpec command = Item(0, "e0");
    command.hasCommandModels = 1;
    command.commandModels[0] = "e7";
    AddEquipment(40210, command);

    EquipmentRecordSpec two = Item(0, "e0");
    two.twoHanded = 1;
    AddEquipment(40200, two);
    // The kind code names a linked slot of the owner. Code 5 means equipment slot 5; codes above
    // 100 mean a body slot, so 103 is body slot 3 and 150 would be body slot 50, which does not
    // exist.
    EquipmentRecordSpec link5 = Item(2, "e2");
    link5.kindCode = 5;
    AddEquipment(40201, link5);
    EquipmentRecordSpec shown = Item(5, "e5");
    // Index 2 of the variant values is the shown flag: an item that carries it does not make a
    // linked, paired or hiding part disappear.
    shown.variantValues[2] = 1;
    AddEquipment(40202, shown);
    EquipmentRecordSpec link103 = Item(2, "e2");
    link103.kindCode = 103;
    AddEquipment(40203, link103);
    link103.kindCode = 150;
    AddEquipment(40204, link103);
    EquipmentRecordSpec paired = Item(2, "e2");
    // Index 1 of the variant values names the paired slot. The item goes undrawn while that slot
    // holds something without the shown flag; 30 is outside the 23 slots and pairs with nothing.
    paired.variantValues[1] = 0;
    AddEquipment(40205, paired);
    paired.variantValues[1] = 30;
    AddEquipment(40206, paired);
    EquipmentRecordSpec bright = Item(0, "e0");
    bright.variantValues[0] = 1;  // specular
    bright.variantValues[4] = 1;  // blend
    bright.variantValues[5] = 1;  // glow allowed
    bright.requiredLevel = 400;
    AddEquipment(40207, bright);
    EquipmentRecordSpec see = Item(4, "e4");
    // Index 3 makes the item translucent, so it is drawn in the deferred pass together with the
    // translucent body parts.
    see.variantValues[3] = 1;
    AddEquipment(40208, see);
    EquipmentRecordSpec shownWeapon = Item(0, "e0");
    shownWeapon.variantValues[2] = 1;
    AddEquipment(40209, shownWeapon);
    ASSERT_EQ(OpenDefs(), 1);
    m_pKeys = g_bcVoDefMgr.GetDef(20001) ? dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20001)) : nullptr;
    ASSERT_NE(m_pKeys, nullptr);
    // One source serves base model, skeleton and animation. Its row stays at 0, which selects the
    // 5-frame "walk".
    BCUnitModelSource source;
    source.pDef = m_pKeys;
    source.iWord = 1;
    m_model.SetB3RSource(source);
    m_model.SetB3BSource(source);
    m_model.SetAnimation(source);
  }
  void TearDown() override {
    // The option is a global that one of the tests switches on; left set, it would wipe the
    // colours and glows of every later test.
    g_clientOptions.m_iNoGradeGlow = 0;
    m_model.FreeMergedModel();
    UnitModelFilesTest::TearDown();
  }

 public:
  // These helpers are public because the case tables call them through a UnitModelTest reference,
  // and a test's derived class cannot reach protected members through a reference to its base. The
  // id must be in the open definitions, as the lookup is used unchecked.
  BCBodyCompoDef* Body(int id) { return g_bcVoDefMgr.GetDef(uint32_t(id))->AsBodyCompoDef(); }
  BCEquipmentDef* Equip(int id) { return g_bcVoDefMgr.GetDef(uint32_t(id))->AsEquipmentDef(); }
  // Changes what the model shows. It does not touch m_owner, so a rule that asks what the owner
  // wears needs WearBody() or WearEquip() as well.
  void Wear(int id) { Body(id)->ApplyToModel(&m_model, 0, 0); }
  void Hold(int id, int slot) {
    // A slot on the stack is enough, since the model copies its contents into its own array.
    BCUnitModelSlot s{Equip(id), 0, 0, 0};
    m_model.SetEquipSlot(&s, slot);
  }
  // The equipment and body meshes drawn, as "E<slot>" and "B<slot>".
  std::vector<std::string> Drawn() {
    // Base and skeleton meshes are left out, so an empty result may still come from a draw that
    // drew those two. The names keep the order of drawing, which several tests compare.
    std::vector<std::string> out;
    for (const RecordedMesh& r : Recorded()) {
      if (r.kind == UNIT_MESH_EQUIP) out.push_back("E" + std::to_string(r.slot));
      if (r.kind == UNIT_MESH_BODY) out.push_back("B" + std::to_string(r.slot));
    }
    return out;
  }
  // Answers the first match, or null when the mesh was not drawn. The pointer leads into the
  // recording, so it has to be fetched again after the next Record().
  const RecordedMesh* Find(int kind, int slot) {
    for (const RecordedMesh& r : Recorded())
      if (r.kind == kind && r.slot == slot) return &r;
    return nullptr;
  }

 protected:
  BCAniKeyDef* m_pKeys = nullptr;
  BCUnitModel m_model;
  // The model reads the owner only once m_pOwner is set; tests without that line draw with no
  // owner rules at all.
  WornPartsUnit m_owner;
};

// A frame number is taken modulo the frame count: 7 in a 5-frame animation is frame 2, and the
// step after frame 4 is 0. With no frames there is nothing to divide by, so the answer is 0, and
// the same holds with no animation.
TEST_F(UnitModelTest, AnimationFramesWrapAndAFramelessAnimationAnswersZero) {
  EXPECT_EQ(m_model.GetAnimFrameCount(), 5);
  EXPECT_EQ(m_model.SetAnimFrame(7), 2);
  EXPECT_EQ(m_model.GetAnimation()->m_wAniFrame, 2);
  EXPECT_EQ(m_model.NextAnimFrame(), 3);
  m_model.SetAnimFrame(4);
  EXPECT_EQ(m_model.NextAnimFrame(), 0);

  BCUnitModelSource still;
  still.pDef = m_pKeys;
  // Row 1 is the "still" animation: it loads, so GetAnimation() is not null, but it has zero
  // frames.
  still.iRow = 1;
  m_model.SetAnimation(still);
  ASSERT_NE(m_model.GetAnimation(), nullptr);
  EXPECT_EQ(m_model.SetAnimFrame(7), 0);
  EXPECT_EQ(m_model.GetAnimation()->m_wAniFrame, 0);

  m_model.SetAnimation(BCUnitModelSource{});
  EXPECT_EQ(m_model.SetAnimFrame(7), 0);
  EXPECT_EQ(m_model.NextAnimFrame(), 0);
  EXPECT_EQ(m_model.GetAnimFrameCount(), 0);
}

TEST_F(UnitModelTest, UpdatePoseAnswersTheRidingFramesAndTheLargestFloatForMissingOnes) {
  const Mat4 world = MatrixTranslation(100, 0, 200);
  Vec3 fire1, fire2, deto, sfx1, head, fire1b;
  // Outputs the caller does not want may be null. The base has no second fire point, no "deto"
  // place and no second point for the first weapon, so those come back as the largest float and a
  // caller must test for it before using them.
  m_model.UpdatePose(0, world, &fire1, &fire2, &deto, &sfx1, nullptr, nullptr, nullptr, &head, &fire1b, nullptr, 0, 0);
  // The frame offset (1, 2, 3) is moved by the world translation (100, 0, 200) to (101, 2, 203).
  EXPECT_FLOAT_EQ(fire1.x, 101);
  EXPECT_FLOAT_EQ(fire1.y, 2);
  EXPECT_FLOAT_EQ(fire1.z, 203);
  EXPECT_EQ(fire2.x, 3.4028235e38f);
  EXPECT_EQ(deto.x, 3.4028235e38f);
  EXPECT_EQ(fire1b.x, 3.4028235e38f);
  EXPECT_FLOAT_EQ(sfx1.y, 10);
  EXPECT_FLOAT_EQ(head.y, 30);

  // The last argument switches the first fire point to "r_broket1" at (4, 5, 6), which gives (104,
  // 5, 206) in the same world.
  m_model.UpdatePose(0, world, &fire1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     0, 1);
  EXPECT_FLOAT_EQ(fire1.x, 104);
  EXPECT_FLOAT_EQ(fire1.y, 5);
  EXPECT_FLOAT_EQ(fire1.z, 206);

  Vec3 p;
  m_model.GetFramePosition("nothing", 0, world, &p);
  EXPECT_EQ(p.x, 3.4028235e38f);
  // Unlike the head output of UpdatePose(), this one answers from the skeleton's (0, 33, 1), hence
  // (100, 33, 201).
  m_model.GetHeadPoint(0, world, &p);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 33);
  EXPECT_FLOAT_EQ(p.z, 201);
}

TEST_F(UnitModelTest, EquipmentHangsOnItsAttachFrameAndAnswersItsFirePoints) {
  mw::File weapon = MakeFrames({{"b_fire1", 1, 0, 0}, {"b_fire1_1", 2, 0, 0}, {"b_fire2", 3, 0, 0}});
  // The link name says which frame of the unit's base model the weapon's root hangs on.
  weapon.tree->link = "r_hand";
  weapon.tree->linkPresent = 1;
  WriteModel("equipment/gun.B3D", weapon);
  mw::File full = weapon;
  // Copying the file object shares its tree, so the tree gets a copy of its own before the fourth
  // fire point is added; otherwise "weapon" would grow the same child.
  full.tree = std::make_shared<mw::Frame>(*weapon.tree);
  mw::Frame last;
  last.name = "b_fire2_1";
  last.local = last.rest = last.combined = mw::Translation(4, 0, 0);
  full.tree->children.push_back(last);
  WriteModel("equipment/gun2.B3D", full);
  EquipmentRecordSpec gun = Item(0, "gun");
  EquipmentRecordSpec gun2 = Item(1, "gun2");
  // The old definitions go, and with them the pointers the model's sources hold. That is why the
  // key set is looked up again and all three sources are set once more after OpenDefs().
  g_bcVoDefMgr.Clear();
  AddEquipment(40300, gun);
  AddEquipment(40301, gun2);
  ASSERT_EQ(OpenDefs(), 1);
  BCUnitModelSource source;
  source.pDef = dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20001));
  source.iWord = 1;
  m_model.SetB3RSource(source);
  m_model.SetB3BSource(source);
  m_model.SetAnimation(source);
  Hold(40300, 0);
  Hold(40301, 1);

  const Mat4 world = MatrixTranslation(0, 0, 50);
  Vec3 a, b, c, d;
  // The answer is all or nothing: three of the four points are there, yet the call answers 0.
  EXPECT_EQ(m_model.GetWeaponFirePoints(0, world, &a, &b, &c, &d, 0), 0) << "b_fire2_1 is missing";
  EXPECT_EQ(m_model.GetWeaponFirePoints(0, world, &a, &b, &c, &d, 2), 0) << "no mesh";
  ASSERT_EQ(m_model.GetWeaponFirePoints(0, world, &a, &b, &c, &d, 1), 1);
  // The hand lies at x 10 and the fire points at 1, 2, 3 and 4 within the weapon, so the sums run
  // from 11 to 14; z comes from the world translation alone.
  EXPECT_FLOAT_EQ(a.x, 11);  // r_hand at x 10
  EXPECT_FLOAT_EQ(b.x, 12);
  EXPECT_FLOAT_EQ(c.x, 13);
  EXPECT_FLOAT_EQ(d.x, 14);
  EXPECT_FLOAT_EQ(d.z, 50);

  // Posed with equipment, the frame is found in the hung mesh.
  Vec3 p;
  // Neither base nor skeleton has a frame of this name, so the search must go on into the
  // equipment. It answers with the first weapon that has it, and both weapons agree on the
  // position.
  m_model.GetFramePosition("b_fire1", 0, world, &p);
  EXPECT_FLOAT_EQ(p.x, 11);
  EXPECT_FLOAT_EQ(p.z, 50);
}

// Which model slot takes which priority in the translucent list.
struct PriorityCase {
  const char* name;
  int ownerId;
  int ownerClass;
  int riding;
  // Indexed by body slot; a lower number is drawn earlier. In the default row slot 9 with 10 comes
  // first, then slot 7 with 11 and slot 8 with 12, and slot 6 with 100 comes last. Riding moves
  // slots 7, 8 and 9 to 50.
  int priority[11];
};

TEST_F(UnitModelTest, TranslucentBodyPartsDrawLastInPriorityOrder) {
  const PriorityCase cases[] = {
      {"default", 15000, 0, 0, {20, 20, 20, 15, 14, 17, 100, 11, 12, 10, 16}},
      {"default riding", 15000, 0, 1, {20, 20, 20, 15, 14, 17, 100, 50, 50, 50, 16}},
      {"kind 13000", 13000, 0, 0, {10, 15, 15, 12, 13, 13, 11, 100, 20, 20, 20}},
      {"kind 13001 riding", 13001, 9, 1, {10, 15, 15, 50, 50, 50, 50, 100, 20, 20, 20}},
      {"class 9", 15000, 9, 0, {10, 15, 11, 14, 12, 13, 16, 20, 20, 20, 20}},
      {"class 8 riding", 15000, 8, 1, {10, 15, 11, 14, 12, 13, 16, 20, 20, 20, 20}},
  };
  // All eleven body slots and one item are translucent, so the whole list is deferred and no slot
  // can go untested.
  for (int k = 0; k <= 10; ++k) Wear(30150 + k);
  Hold(40208, 4);
  m_model.m_pOwner = &m_owner;
  for (const PriorityCase& c : cases) {
    m_owner.m_iDefId = c.ownerId;
    m_owner.m_iClass = c.ownerClass;
    m_owner.m_byRiding = c.riding;
    Record();
    m_model.Draw(0, 0, 0);
    std::vector<int> order;
    std::vector<int> seen;
    for (const RecordedMesh& r : Recorded()) {
      if (r.kind == UNIT_MESH_BODY) {
        EXPECT_EQ(r.deferred, 1) << c.name;
        EXPECT_EQ(r.flags, 0xCu) << c.name;
        // The slot is replaced by the priority it should have, so a correct draw gives a rising
        // row. Equal priorities may come in either order.
        order.push_back(c.priority[r.slot]);
        seen.push_back(r.slot);
      } else if (r.kind == UNIT_MESH_EQUIP) {
        EXPECT_EQ(r.deferred, 1) << c.name;
        order.push_back(UNIT_MODEL_EQUIP_PRIORITY);
        // Offset by 100 so that equipment slot 4 is not mistaken for body slot 4.
        seen.push_back(100 + r.slot);
      }
    }
    std::sort(seen.begin(), seen.end());
    // Order alone would not notice a mesh that is missing or drawn twice, so the full set is
    // compared too.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 104})) << c.name;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << c.name;
  }
}

// A table of worn parts: what the model holds, what the owner wears, and
// the meshes that draw.
struct WornCase {
  const char* name;
  // Gets the fixture, the model and the owner. The model and owner are handed over separately
  // because they are protected members of the fixture.
  std::function<void(UnitModelTest&, BCUnitModel&, WornPartsUnit&)> setup;
  std::vector<std::string> drawn;
};

TEST_F(UnitModelTest, WornPartsDecideWhichMeshesDraw) {
  using T = UnitModelTest;
  // Each rule comes with a counterpart that differs in one thing, such as the shown flag, riding
  // or a slot number out of range. When a rule changes, both sides need a look, since the
  // counterpart proves the rule does not reach too far.
  const WornCase cases[] = {
      {"plain",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Hold(40100, 0), t.Hold(40101, 1), t.Wear(30103); },
       {"E0", "E1", "B3"}},
      {"weapon hidden",
       [](T& t, BCUnitModel& m, WornPartsUnit&) { t.Hold(40100, 0), t.Hold(40101, 1), m.m_bWeaponHidden = 1; },
       {"E1"}},
      {"weapon hidden, two-handed",
       [](T& t, BCUnitModel& m, WornPartsUnit&) { t.Hold(40200, 0), t.Hold(40101, 1), m.m_bWeaponHidden = 1; },
       {}},
      {"two-handed with an override",
       [](T& t, BCUnitModel& m, WornPartsUnit&) {
         // Slot 0 holds the two-handed 40200 while its override is the ordinary 40100. The
         // override is what is drawn as E0, but the second hand stays hidden because the
         // two-handed flag comes from the item beneath.
         t.Hold(40200, 0), t.Hold(40101, 1);
         BCUnitModelSlot over{t.Equip(40100), 0, 0, 0};
         m.SetEquipOverride(&over, 0);
       },
       {"E0"}},
      {"riding skips part slot 21 and body slot 8",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         // Riding is a state of the owner. The weapon in slot 0 is there to show that the other
         // slots still draw.
         t.Hold(40121, 21), t.Hold(40100, 0), t.Wear(30200), o.m_byRiding = 1;
       },
       {"E0"}},
      {"not riding", [](T& t, BCUnitModel&, WornPartsUnit&) { t.Hold(40121, 21), t.Wear(30200); }, {"E21", "B2"}},
      {"linked slot 5 worn without the shown flag",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Hold(40201, 2), o.WearEquip(5, 40105); },
       {}},
      {"linked slot 5 worn with the shown flag",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Hold(40201, 2), o.WearEquip(5, 40202); },
       {"E2"}},
      {"linked slot 5 ignored while riding",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Hold(40201, 2), o.WearEquip(5, 40105), o.m_byRiding = 1; },
       {"E2"}},
      {"linked body slot 3 worn",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Hold(40203, 2), o.WearBody(3, 30103); },
       {}},
      {"linked body slot 50 is no slot",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Hold(40204, 2), o.WearBody(3, 30103); },
       {"E2"}},
      {"paired slot filled", [](T& t, BCUnitModel&, WornPartsUnit&) { t.Hold(40205, 2), t.Hold(40100, 0); }, {"E0"}},
      {"paired slot filled with a shown item",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Hold(40205, 2), t.Hold(40209, 0); },
       {"E0", "E2"}},
      {"paired slot 30 is no slot",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Hold(40206, 2), t.Hold(40100, 0); },
       {"E0", "E2"}},
      {"hiding slot filled", [](T& t, BCUnitModel&, WornPartsUnit&) { t.Wear(30201), t.Hold(40100, 0); }, {"E0"}},
      {"hiding slot with a shown item",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Wear(30201), t.Hold(40209, 0); },
       {"E0", "B3"}},
      {"hiding slot -5 is no slot",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Wear(30202), t.Hold(40100, 0); },
       {"E0", "B3"}},
      {"hiding slot 99 is no slot",
       [](T& t, BCUnitModel&, WornPartsUnit&) { t.Wear(30203), t.Hold(40100, 0); },
       {"E0", "B3"}},
      {"body linked slot worn", [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Wear(30204), o.WearBody(4, 30104); }, {}},
      {"body linked slot empty", [](T& t, BCUnitModel&, WornPartsUnit&) { t.Wear(30204); }, {"B3"}},
      {"kind 13000 hides slots 1, 2, 9 under group 30222",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         for (int k : {1, 2, 5, 9}) t.Wear(30100 + k);
         // The worn part sits in the owner's body slot 7 and is not on the model itself. For this
         // kind slots 1, 2 and 9 go and slot 5 stays.
         o.m_iDefId = 13000, o.WearBody(7, 30222);
       },
       {"B5"}},
      {"other owners hide slots 5 and 9 under group 30222",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         for (int k : {1, 2, 5, 9}) t.Wear(30100 + k);
         // The same four parts with a different part of the same group and an ordinary owner: now
         // 5 and 9 go while 1 and 2 stay, the reverse of the case above except for slot 9.
         o.WearBody(7, 34426);
       },
       {"B1", "B2"}},
      {"kind 13000 hides slots 4, 5, 10 under a variant-B part",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         for (int k : {4, 5, 9, 10}) t.Wear(30100 + k);
         // Owner id 13001 follows the same rule as 13000. The part in the owner's body slot 8
         // hides slots 4, 5 and 10, and slot 9 is left.
         o.m_iDefId = 13001, o.WearBody(8, 34431);
       },
       {"B9"}},
      {"slot 10 under group 30222 draws",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Wear(30110), o.WearBody(7, 30222); },
       {"B10"}},
      {"translucent slot 10 under group 30222 goes with body slot 7 in the deferred pass",
       [](T& t, BCUnitModel&, WornPartsUnit& o) { t.Wear(30160), o.WearBody(7, 30222); },
       {}},
      {"translucent slots 4, 9, 10 without worn groups, by priority",
       [](T& t, BCUnitModel&, WornPartsUnit&) {
         // By the default priorities slot 9 has 10, slot 4 has 14 and slot 10 has 16, which gives
         // B9, B4, B10 although they were put on in slot order.
         for (int k : {4, 9, 10}) t.Wear(30150 + k);
       },
       {"B9", "B4", "B10"}},
      {"translucent slots 4, 9, 10 under a 30223 part",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         for (int k : {4, 9, 10}) t.Wear(30150 + k);
         // The same three translucent parts as above, so it is the part worn by the owner that
         // removes them.
         o.WearBody(8, 30223);
       },
       {}},
      {"group tests are off while riding",
       [](T& t, BCUnitModel&, WornPartsUnit& o) {
         for (int k : {4, 10}) t.Wear(30100 + k);
         // Part 30223 would hide slots when on foot; riding switches the group tests off and both
         // parts draw.
         o.WearBody(8, 30223), o.m_byRiding = 1;
       },
       {"B4", "B10"}},
  };
  for (const WornCase& c : cases) {
    // Model and owner are both emptied, or a part from the previous case would hide meshes in this
    // one. Nothing here sets m_byRiding, so the cases that follow a riding one depend on
    // TakeAllOff() to end the ride too.
    m_model.ClearPartSlots();
    m_model.ClearEquipOverrides();
    m_model.m_bWeaponHidden = 0;
    m_owner.TakeAllOff();
    m_owner.m_iDefId = 15000;
    m_model.m_pOwner = &m_owner;
    c.setup(*this, m_model, m_owner);
    Record();
    m_model.Draw(0, 0, 0);
    EXPECT_EQ(Drawn(), c.drawn) << c.name;
  }
}

TEST_F(UnitModelTest, ColourGlowBlendAndSpecularReachTheMesh) {
  m_model.m_pOwner = &m_owner;
  m_owner.m_iDefId = 15000;
  Hold(40207, 0);
  Hold(40101, 1);
  Wear(30205);
  Wear(30104);
  // Body and equipment share one array of values: the body slots come first, so equipment slot n
  // lies at UNIT_MODEL_BODY_SLOTS + n. Writing at plain n would colour a body part.
  m_model.m_awColourValues[UNIT_MODEL_BODY_SLOTS + 0] = 150;
  m_model.m_abyGlowValues[UNIT_MODEL_BODY_SLOTS + 0] = 45;
  m_model.m_abyGlowValues[UNIT_MODEL_BODY_SLOTS + 1] = 45;  // the item allows no glow
  m_model.m_awColourValues[3] = 20;
  m_model.m_abyGlowValues[3] = 90;
  m_model.m_awColourValues[4] = 20;  // the part allows no colour
  // A flag given for the whole model; it must appear in the flags of each mesh next to what the
  // slot adds.
  m_model.m_dwDrawFlags = 0x1000;
  Record();
  m_model.Draw(0, 0, 0);
  const RecordedMesh* e0 = Find(UNIT_MESH_EQUIP, 0);
  ASSERT_NE(e0, nullptr);
  // The model's 0x1000, then 0x200 for the colour and 0x1 for the blend. The glow has no bit here;
  // it arrives as a level of its own, 45 becoming 4.
  EXPECT_EQ(e0->flags, 0x1000u | 0x200u | 0x1u);
  EXPECT_EQ(e0->colourIndex, BCUnitModel::GetColourImageIndex(150));
  EXPECT_EQ(e0->glow, 4);
  EXPECT_EQ(e0->specular, 1);
  const RecordedMesh* e1 = Find(UNIT_MESH_EQUIP, 1);
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(e1->flags, 0x1000u);
  // The value 45 is set for this slot as well, so the zero comes from the item, which does not
  // allow glow.
  EXPECT_EQ(e1->glow, 0);
  EXPECT_EQ(e1->colourIndex, -1);
  const RecordedMesh* b3 = Find(UNIT_MESH_BODY, 3);
  ASSERT_NE(b3, nullptr);
  EXPECT_EQ(b3->flags, 0x1000u | 0x200u | 0x1u);
  // The value 20 lies above the step at 15 and gives image 2. The glow value 90 gives level 6.
  EXPECT_EQ(b3->colourIndex, 2);
  EXPECT_EQ(b3->glow, 6);
  EXPECT_EQ(b3->specular, 1);
  const RecordedMesh* b4 = Find(UNIT_MESH_BODY, 4);
  ASSERT_NE(b4, nullptr);
  EXPECT_EQ(b4->flags, 0x1000u);
  const RecordedMesh* base = Find(UNIT_MESH_BASE, 0);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->specular, 1) << "the animation keys ask for specular light";

  // The colour option clears colour and glow values.
  g_clientOptions.m_iNoGradeGlow = 1;
  Record();
  m_model.Draw(0, 0, 0);
  // The colour bit is gone but the blend bit stays, since blending belongs to the item and not to
  // the option.
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 0)->flags, 0x1000u | 0x1u);
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 0)->glow, 0);
  // The draw writes the zeros into the model's arrays. Switching the option off again does not
  // bring the old values back; they have to be set anew.
  EXPECT_EQ(m_model.m_awColourValues[3], 0);
}

TEST_F(UnitModelTest, TheTextureSetIndexPicksACommonTextureOnlyInsideItsTable) {
  BCVoUnitDef* unit = g_bcVoDefMgr.GetDef(10009)->AsUnitDef();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_iTextureSet, 2);
  Wear(30206);
  m_model.m_abyGlowValues[3] = 60;
  struct Case {
    int set;
    bool textured;
  } cases[] = {{2, true}, {13, false}, {14, false}, {-1, false}, {1000, false}};
  for (const Case& c : cases) {
    // The index is written straight into the definition, so numbers no record should hold can be
    // tried. Index 2 finds the texture; for the others the part must draw untextured without
    // reading outside its table.
    unit->m_iTextureSet = c.set;
    m_model.m_pTextureSetDef = unit;
    Record();
    m_model.Draw(0, 0, 0);
    const RecordedMesh* b3 = Find(UNIT_MESH_BODY, 3);
    ASSERT_NE(b3, nullptr) << c.set;
    EXPECT_EQ(b3->textured, c.textured) << c.set;
    // The glow is dropped whenever a texture set definition is present, even when the index finds
    // no texture.
    EXPECT_EQ(b3->glow, 0) << "a part in the texture set takes no glow";
  }
  m_model.m_pTextureSetDef = nullptr;
  Record();
  m_model.Draw(0, 0, 0);
  // Without a texture set definition the same part takes its own look again, and the glow value 60
  // gives level 6.
  EXPECT_FALSE(Find(UNIT_MESH_BODY, 3)->textured);
  EXPECT_EQ(Find(UNIT_MESH_BODY, 3)->glow, 6);
  g_bcTexMgr.FreeAll();
}

TEST_F(UnitModelTest, AnOverrideDrawsWithItsOwnDefinition) {
  Hold(40103, 3);
  // The item beneath, 40103, is neither blended nor specular, so both marks on the drawn mesh can
  // only come from the override.
  BCUnitModelSlot over{Equip(40207), 0, 0, 0};  // blended, specular
  m_model.SetEquipOverride(&over, 3);
  Record();
  m_model.Draw(0, 0, 0);
  const RecordedMesh* e3 = Find(UNIT_MESH_EQUIP, 3);
  ASSERT_NE(e3, nullptr);
  EXPECT_EQ(e3->flags, 0x1u);
  EXPECT_EQ(e3->specular, 1);
  m_model.ClearEquipOverrides();
  Record();
  m_model.Draw(0, 0, 0);
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 3)->flags, 0u);
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 3)->specular, 0);
}

// Slots filled and emptied between draws: each draw shows the slots as they
// are then, an override alone in its slot included, and the two-handed rule
// follows what the first slot holds at that draw.
TEST_F(UnitModelTest, EachDrawShowsTheSlotsAsTheyAreThen) {
  using T = UnitModelTest;
  // The steps build on each other and none starts from a clean model, so moving or removing one
  // changes what the later ones expect.
  const struct {
    const char* name;
    std::function<void(T&, BCUnitModel&)> change;
    std::vector<std::string> drawn;
  } steps[] = {
      {"two held", [](T& t, BCUnitModel&) { t.Hold(40100, 0), t.Hold(40106, 6); }, {"E0", "E6"}},
      {"the first emptied", [](T&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 0); }, {"E6"}},
      {"an override alone in an empty slot",
       [](T& t, BCUnitModel& m) {
         // Slot 4 has no item of its own. The override must draw all the same, and in slot order
         // before E6.
         BCUnitModelSlot over{t.Equip(40104), 0, 0, 0};
         m.SetEquipOverride(&over, 4);
       },
       {"E4", "E6"}},
      {"the override taken off", [](T&, BCUnitModel& m) { m.SetEquipOverride(nullptr, 4); }, {"E6"}},
      {"a hidden two-handed weapon hides the second hand",
       [](T& t, BCUnitModel& m) { t.Hold(40200, 0), t.Hold(40101, 1), m.m_bWeaponHidden = 1; },
       {"E6"}},
      {"the two-handed weapon emptied shows the second hand",
       [](T&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 0); },
       {"E1", "E6"}},
      {"everything emptied", [](T&, BCUnitModel& m) { m.ClearPartSlots(); }, {}},
  };
  m_model.ClearPartSlots();
  for (const auto& step : steps) {
    step.change(*this, m_model);
    Record();
    m_model.Draw(0, 0, 0);
    EXPECT_EQ(Drawn(), step.drawn) << step.name;
  }
  m_model.m_bWeaponHidden = 0;
}

TEST_F(UnitModelTest, SummonedCreaturesGetTheBaseColourUnlessItIsOff) {
  m_model.m_pOwner = &m_owner;
  // The first four ids are coloured; 14127 lies right beside two of them and is not, so a range
  // test in place of the exact ids would fail here.
  for (int id : {14124, 14126, 14204, 14205, 14127}) {
    m_owner.m_iDefId = id;
    for (int off : {0, 1}) {
      m_model.m_bColourOff = off;
      Record();
      m_model.Draw(0, 0, 0);
      const RecordedMesh* base = Find(UNIT_MESH_BASE, 0);
      ASSERT_NE(base, nullptr);
      const bool coloured = id != 14127 && !off;
      EXPECT_EQ(base->flags, coloured ? 0x200u : 0u) << id << " " << off;
      // The colour value is fixed at 160 and does not come from the per-slot values. -1 stands for
      // no colour image.
      EXPECT_EQ(base->colourIndex, coloured ? BCUnitModel::GetColourImageIndex(160) : -1) << id;
      ASSERT_NE(Find(UNIT_MESH_SKELETON, 0), nullptr);
      // The skeleton mesh keeps flags 0 even when the base beside it is coloured.
      EXPECT_EQ(Find(UNIT_MESH_SKELETON, 0)->flags, 0u);
    }
  }
}

TEST_F(UnitModelTest, SelectDrawSkipsUpperBodySlotsAndColoursByItsArgument) {
  m_model.m_pOwner = &m_owner;
  m_owner.m_iDefId = 15000;
  // In the general draw riding would drop slot 21; here E21 is still expected.
  m_owner.m_byRiding = 1;  // not consulted
  Hold(40112, 12);
  Hold(40121, 21);
  Hold(40201, 2);  // linked slot 5, not consulted
  m_owner.WearEquip(5, 40105);
  Wear(30200);                        // body slot 8: never drawn
  Wear(30205);                        // colour allowed, model slot 3
  Wear(30104);                        // colour not allowed
  m_model.m_awColourValues[3] = 100;  // per-slot values are not used
  Record();
  m_model.DrawForSelect(60);
  // Equipment comes before body parts, each in slot order. Slot 8's part is the one left out, and
  // E2 appears although its linked slot is worn.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"E2", "E12", "E21", "B3", "B4"}));
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 12)->colourIndex, -1) << "part slot 12 takes no colour";
  EXPECT_EQ(Find(UNIT_MESH_EQUIP, 21)->colourIndex, BCUnitModel::GetColourImageIndex(60));
  EXPECT_EQ(Find(UNIT_MESH_BODY, 3)->colourIndex, BCUnitModel::GetColourImageIndex(60));
  EXPECT_EQ(Find(UNIT_MESH_BODY, 4)->colourIndex, -1);

  // Translucent parts follow in list order, not by priority.
  m_model.ClearPartSlots();
  // Put on as 9, 6, 3 and expected as 3, 6, 9. The default riding priorities would give 3, 9, 6
  // instead, so the result tells slot order from priority order as well as from the order of
  // wearing.
  for (int k : {9, 6, 3}) Wear(30150 + k);
  Hold(40208, 4);
  Record();
  m_model.DrawForSelect(0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"E4", "B3", "B6", "B9"}));
}

TEST_F(UnitModelTest, TheSelectDrawMovesSlotSixToTheEndForTextureSet14000) {
  for (int k : {6, 9}) Wear(30150 + k);
  Hold(40208, 4);
  m_model.m_pTextureSetDef = g_bcVoDefMgr.GetDef(10009)->AsUnitDef();
  Record();
  m_model.DrawForSelect(0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"E4", "B6", "B9"}));
  // Both units carry the same record, so the changed order comes from the id 14000 alone.
  m_model.m_pTextureSetDef = g_bcVoDefMgr.GetDef(14000)->AsUnitDef();
  Record();
  m_model.DrawForSelect(0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"E4", "B9", "B6"}));
}

// The plain, shadow and faded draws: every mesh, with fixed flags.
TEST_F(UnitModelTest, PlainShadowAndFadedDrawsGiveEveryMeshItsFlags) {
  Hold(40100, 0);
  Wear(30103);
  m_model.m_dwDrawFlags = 0x1000;
  m_model.m_iFrameCounter = 7;
  // In the general draw this flag would remove slot 0. The expected count of four meshes below
  // shows that these draws ignore it.
  m_model.m_bWeaponHidden = 1;  // these draws take every slot
  struct Case {
    const char* name;
    std::function<void(BCUnitModel&)> draw;
    // The expected flags for each kind of mesh. In the plain draw the model's 0x1000 reaches the
    // base alone, in the shadow draw it reaches none, and in the faded draw it is on every mesh
    // together with 0x40.
    uint32_t base, skeleton, equip, body;
    int shadow;
  } cases[] = {
      {"plain", [](BCUnitModel& m) { m.DrawPlain(); }, 0x1010, 0x10, 0x14, 0x14, 0},
      {"shadow", [](BCUnitModel& m) { m.DrawShadow(nullptr, 0, 0); }, 0, 0, 0x4, 0x4, 1},
      {"faded", [](BCUnitModel& m) { m.DrawFaded(10, 0); }, 0x1040, 0x1040, 0x1040, 0x1040, 0},
  };
  for (const Case& c : cases) {
    Record();
    c.draw(m_model);
    ASSERT_EQ(Recorded().size(), 4u) << c.name;
    EXPECT_EQ(Find(UNIT_MESH_BASE, 0)->flags, c.base) << c.name;
    EXPECT_EQ(Find(UNIT_MESH_SKELETON, 0)->flags, c.skeleton) << c.name;
    EXPECT_EQ(Find(UNIT_MESH_EQUIP, 0)->flags, c.equip) << c.name;
    EXPECT_EQ(Find(UNIT_MESH_BODY, 3)->flags, c.body) << c.name;
  }
  Record();
  // Each fade step takes 3 from an alpha of 255. Step 86 gives -3, and nothing at all is drawn,
  // base and skeleton included; 85 would still give 0.
  m_model.DrawFaded(86, 0);
  EXPECT_TRUE(Recorded().empty()) << "alpha below 0";
}

TEST_F(UnitModelTest, CommandModelsShowDuringCommand1009) {
  Hold(40210, 0);
  m_model.m_pOwner = &m_owner;
  CBTF* normal = m_model.GetEquipMesh(0);
  ASSERT_NE(normal, nullptr);
  // The owner's running command is read at the moment of the lookup, so the same slot answers
  // another mesh with no slot write in between.
  m_owner.m_cmd.m_iCmdCode = 1009;
  CBTF* command = m_model.GetEquipMesh(0);
  ASSERT_NE(command, nullptr);
  EXPECT_NE(command, normal);
  // The command model is "e7", the model of item 40107, and the cache hands out one shared object
  // for one file, so the pointers can be compared.
  EXPECT_EQ(command, Equip(40107)->GetPartModel(0, 0, 0));
  Hold(40100, 0);  // no command models: the usual one
  EXPECT_EQ(m_model.GetEquipMesh(0), normal);
}

TEST_F(UnitModelTest, ThePlayersBaseModelLoadsAtOnceInAZone) {
  BCUnitModelSource queued;
  // The word is left at 0 here, unlike in SetUp(), so that the model may be queued instead of
  // being loaded on the spot.
  queued.pDef = m_pKeys;
  m_model.SetB3RSource(queued);
  m_model.m_pOwner = &m_owner;
  g_bZoneActive = 1;
  EXPECT_EQ(m_model.GetB3RModel(), nullptr) << "another unit's model is queued";
  // The owner becomes the player's own unit and nothing else changes, so the load that now
  // succeeds is due to that. The globals are put back right after the lookup, before the results
  // are checked.
  g_bcMyUnit.Set(&m_owner);
  CBTF* mine = m_model.GetB3RModel();
  g_bcMyUnit.Set(nullptr);
  g_bZoneActive = 0;
  g_bcTexMgr.Shutdown();
  EXPECT_NE(mine, nullptr);
  // The switch that forces loading at once must be off again afterwards, or other units' models
  // would stop being queued.
  EXPECT_EQ(g_bLoadAssetsNow, 0);
}

TEST_F(UnitModelTest, MergedDrawAddsOneBatchItemPerMeshGroupWithItsFlags) {
  // A box with a texture of its own replaces the frames-only base, because a merge needs geometry
  // to put in a group.
  WriteModel("anikey/solid.B3R", MakeBoxModel("Body", 0, 0, 0, 1, "base.tga"));
  g_bcVoDefMgr.Clear();
  AniKeyRecordSpec keys;
  keys.baseModel = "solid";
  keys.specular = 1;
  AddAniKey(20002, keys);
  UnitRecordSpec unit;
  unit.aniKeyId = 20002;
  unit.translucent = 1;
  unit.scrollMode = 2;
  AddUnit(10005, unit);
  ASSERT_EQ(OpenDefs(), 1);
  BCUnitModelSource source;
  source.pDef = dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20002));
  source.iWord = 1;
  m_model.SetB3RSource(source);
  // No skeleton takes part, so the merged model consists of the base and one body part.
  m_model.SetB3BSource(BCUnitModelSource{});
  m_model.SetAnimation(source);
  Wear(30102);
  m_owner.m_pUnitDef = g_bcVoDefMgr.GetDef(10005)->AsUnitDef();
  m_owner.m_iDefId = 10005;
  m_model.m_pOwner = &m_owner;
  BCRenderBatchMgr batch;
  Record();
  ASSERT_EQ(m_model.DrawMerged(&batch, 0), 1);
  EXPECT_TRUE(Recorded().empty()) << "the merged draw draws nothing mesh by mesh";
  ASSERT_NE(m_model.m_pMerged, nullptr);
  int groups = 0;
  m_model.m_pMerged->GetGeometryCounts(nullptr, nullptr, &groups);
  // Groups are formed by texture: "base.tga" and "body.tga" give two, and the batch below gets one
  // item for each.
  EXPECT_EQ(groups, 2) << "base and body textures";
  ASSERT_EQ(batch.Batches().size(), 2u);
  for (const BCRenderBatch* b : batch.Batches()) {
    // The unit is translucent, which accounts for the 0xC, the same bits the translucent body
    // parts carry. When the draw fades, 0x40 takes their place.
    EXPECT_EQ(b->m_uFlags, 0x4000u | 0x2000u | 0xCu);
    EXPECT_EQ(b->m_uValue, 255u);
  }
  batch.Clear();
  ASSERT_EQ(m_model.DrawMerged(&batch, 10), 1);
  for (const BCRenderBatch* b : batch.Batches()) {
    EXPECT_EQ(b->m_uFlags, 0x4000u | 0x2000u | 0x40u);
    // Fade step 10 at 3 per step leaves 255 - 30 = 225.
    EXPECT_EQ(b->m_uValue, 225u);
  }
  batch.Clear();
  // As in the faded draw, step 86 falls below zero: the call answers 0 and adds no item.
  EXPECT_EQ(m_model.DrawMerged(&batch, 86), 0);
  EXPECT_TRUE(batch.Batches().empty());
}

}  // namespace

// A pose that holds its mesh lookups for the draws after it: every change of
// a slot drops the hold, so the next draw shows the new slots exactly as an
// unheld draw does.
TEST_F(UnitModelTest, AHeldPoseGivesWayToEverySlotChange) {
  struct Case {
    const char* name;
    std::function<void(UnitModelTest&, BCUnitModel&)> change;
  };
  const Case cases[] = {
      {"an item put on", [](UnitModelTest& t, BCUnitModel&) { t.Hold(40105, 5); }},
      {"an item taken off", [](UnitModelTest&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 3); }},
      {"a body part worn",
       [](UnitModelTest& t, BCUnitModel& m) {
         m.SetBodySlot(BCUnitModelSlot{t.Body(30104), 0, 0, 0}, 4);
       }},
      {"the part slots cleared", [](UnitModelTest&, BCUnitModel& m) { m.ClearPartSlots(); }},
      {"an override over an empty slot",
       [](UnitModelTest& t, BCUnitModel& m) {
         BCUnitModelSlot over{t.Equip(40107), 0, 0, 0};
         m.SetEquipOverride(&over, 7);
       }},
      {"the base model's source emptied", [](UnitModelTest&, BCUnitModel& m) { m.SetB3RSource(BCUnitModelSource{}); }},
  };
  for (const Case& c : cases) {
    m_model.ClearPartSlots();
    m_model.ClearEquipOverrides();
    BCUnitModelSource source;
    source.pDef = m_pKeys;
    source.iWord = 1;
    m_model.SetB3RSource(source);
    Hold(40103, 3);
    Wear(30100);
    // The second argument asks the pose to hold the meshes it looked up, so that the draws after
    // it need not look them up again.
    m_model.PoseFrame(0, true);
    Record();
    m_model.Draw(0, 0, 0);
    // The state before the change is kept for the last check, where it proves that the case
    // changes something visible.
    const std::vector<std::string> before = Drawn();
    const size_t meshesBefore = Recorded().size();
    c.change(*this, m_model);
    Record();
    m_model.Draw(0, 0, 0);
    const std::vector<std::string> held = Drawn();
    const size_t meshesHeld = Recorded().size();
    // Dropping the hold makes the third draw look the meshes up anew; it is the reference for the
    // draw made after the change.
    m_model.ReleaseMeshes();
    Record();
    m_model.Draw(0, 0, 0);
    EXPECT_EQ(held, Drawn()) << c.name;
    EXPECT_EQ(meshesHeld, Recorded().size()) << c.name;
    // If the change showed nothing, the comparison above would pass even with an outdated hold.
    // The mesh count is needed next to the names because Drawn() leaves out the base model, which
    // one case removes.
    EXPECT_TRUE(held != before || meshesHeld != meshesBefore) << c.name << ": the change shows nothing";
  }
}

// Without a change the held pose draws what the lookups found, and a later
// pose without hold looks the meshes up again.
TEST_F(UnitModelTest, AHeldPoseDrawsWhatAnUnheldOneDraws) {
  Hold(40103, 3);
  Hold(40105, 5);
  Wear(30100);
  // No hold is asked for here, so this draw gives the reference by fresh lookups.
  m_model.PoseFrame(1);
  Record();
  m_model.Draw(0, 0, 0);
  const std::vector<std::string> unheld = Drawn();
  ASSERT_EQ(unheld, (std::vector<std::string>{"E3", "E5", "B0"}));
  m_model.PoseFrame(1, true);
  Record();
  m_model.Draw(0, 0, 0);
  EXPECT_EQ(Drawn(), unheld);
  Record();
  // A second kind of draw from the same held pose: a draw must not use up the hold.
  m_model.DrawPlain();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"E3", "E5", "B0"}));
  m_model.ReleaseMeshes();
}

// Two models showing the same shared meshes: a base with the animated root
// and a hand, a skeleton with the animated spine, a hung weapon and a body
// part, so that each pose overwrites the other's frames.
class UnitModelPoseTest : public UnitModelTest {
 protected:
  void SetUp() override {
    UnitModelTest::SetUp();
    // The base carries the animated root and the hand, the skeleton the animated spine. An
    // animation therefore links into two meshes at once.
    WriteModel("anikey/pbase.B3R", MakeFrames({{"Bip01", 0, 0, 0}, {"r_hand", 10, 0, 0}}));
    WriteModel("anikey/pskel.B3B", MakeFrames({{"Bip01 Spine", 0, 5, 0}}));
    // The two rows have 8 and 4 frames. Frames 2 and 3 exist in both; frame 4 wraps to 0 in the
    // shorter one.
    WriteModel("anikey/prun.B3A", mw::MakeAnimation(8, 8));
    WriteModel("anikey/pstand.B3A", mw::MakeAnimation(4, 4));
    mw::File weapon = MakeFrames({{"b_fire1", 1, 0, 0}});
    weapon.tree->link = "r_hand";
    weapon.tree->linkPresent = 1;
    WriteModel("equipment/pgun.B3D", weapon);
    AniKeyRecordSpec keys;
    keys.skeleton = "pskel";
    keys.baseModel = "pbase";
    keys.rows[0].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "prun"});
    keys.rows[1].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "pstand"});
    AddAniKey(20002, keys);
    // Another base and skeleton for the same animation, weapon and skinned
    // part: what one unit's pose links differs from what the other's does.
    WriteModel("anikey/pbase2.B3R", MakeFrames({{"Bip01", 3, 0, 0}, {"r_hand", 20, 0, 0}}));
    // This skeleton has a "Bip01" of its own and other offsets, so the same names lead to other
    // frames and other matrices than with the first pair.
    WriteModel("anikey/pskel2.B3B", MakeFrames({{"Bip01", 0, 1, 0}, {"Bip01 Spine", 0, 7, 0}}));
    keys.skeleton = "pskel2";
    keys.baseModel = "pbase2";
    // The rows are left as they were, so 20003 plays the same animation files as 20002. Two units
    // then link one shared animation to different meshes.
    AddAniKey(20003, keys);
    WriteModel("bodycompo/pskin.B3D", mw::MakeSkinnedStrip());
    AddBodyCompo(30400, BodyPart(1, "pskin"));
    AddEquipment(40302, Item(0, "pgun"));
    g_bcVoDefMgr.Clear();
    ASSERT_EQ(OpenDefs(), 1);
    BCUnitModelSource source;
    source.pDef = dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20002));
    ASSERT_NE(source.pDef, nullptr);
    source.iWord = 1;
    // Tests below take their sources from here. The key pointer set up by the parent fixture
    // belongs to the definitions that were just cleared.
    m_source = source;
    Dress();
  }
  void Dress() {
    // Both models get the same items, so they share every cached mesh and each pose overwrites the
    // other's.
    for (BCUnitModel* m : {&m_model, &m_other}) {
      m->ClearAllSlots();
      m->ClearEquipOverrides();
      m->SetB3RSource(m_source);
      m->SetB3BSource(m_source);
      m->SetAnimation(m_source);
      BCUnitModelSlot gun{Equip(40302), 0, 0, 0};
      m->SetEquipSlot(&gun, 0);
      Body(30100)->ApplyToModel(m, 0, 0);
    }
    m_model.m_matWorld = MatrixTranslation(0, 0, 50);
    // The turn and the other place make the combined matrices of the two units differ even at the
    // same animation frame.
    m_other.m_matWorld = MatrixMultiply(MatrixRotationY(1.0f), MatrixTranslation(100, 0, -20));
  }
  void TearDown() override {
    // Zero means that no frame is running and no pose is kept. The counter is global, so it must
    // not reach the next test.
    g_uModelPoseFrame = 0;
    UnitModelTest::TearDown();
  }

  // What a pose leaves in the shared meshes for the draws: every frame's
  // combined matrix, the animation's frame, links and keyed local matrices,
  // and the weapon's attach frame.
  static std::vector<float> PoseState(BCUnitModel& m) {
    // Everything goes into one row of floats, so two states can be compared exactly. Putting a
    // pose back must give the same bits, not nearly the same. Read it directly after posing the
    // model, before another model poses.
    std::vector<float> out;
    auto matrix = [&out](const Mat4& x) {
      for (const auto& row : x.m) out.insert(out.end(), row, row + 4);
    };
    std::function<void(BTFFrame*)> tree = [&](BTFFrame* f) {
      matrix(f->m_matCombined);
      for (BTFFrame* c = f->m_pChild; c; c = c->m_pSibling) tree(c);
    };
    for (CBTF* mesh : {m.GetB3RModel(), m.GetB3BModel(), m.GetBodyMesh(0), m.GetEquipMesh(0)}) {
      // A missing mesh leaves a 0 in the row, so its absence is noticed and not only its matrices.
      out.push_back(mesh ? 1.0f : 0.0f);
      if (mesh && mesh->m_pRootFrame) tree(mesh->m_pRootFrame);
    }
    if (CBTF* animation = m.GetAnimation()) {
      out.push_back(animation->m_wAniFrame);
      for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni) {
        out.push_back(f->m_pLinkFrame ? 1.0f : 0.0f);
        // The animation writes its keyed matrix into the frame it is linked to, in the base or the
        // skeleton, so that is where it is read.
        if (f->m_pLinkFrame) matrix(f->m_pLinkFrame->m_matLocal);
      }
    }
    CBTF* gun = m.GetEquipMesh(0);
    // Compares the weapon's link with the hand frame of this model's own base; a link left by
    // another unit with another base gives 0.
    out.push_back(gun && gun->m_pRootFrame && gun->m_pRootFrame->m_pLinkFrame == m.FindFrameNoEquip("r_hand"));
    return out;
  }
  // The state of a pose made from nothing kept.
  static std::vector<float> FreshPose(BCUnitModel& m, int frame) {
    const uint32_t saved = g_uModelPoseFrame;
    // With the frame counter at 0 PoseFrame() can reuse nothing, so the result is a full pose. The
    // counter is put back afterwards, so a running frame goes on. The shared meshes are left in
    // this model's pose.
    g_uModelPoseFrame = 0;
    m.PoseFrame(frame, true);
    g_uModelPoseFrame = saved;
    return PoseState(m);
  }

  BCUnitModelSource m_source;
  BCUnitModel m_other;
};

// The passes of one frame over two units: each later pass puts the unit's
// own pose back, the same as posing it afresh, without posing again.
TEST_F(UnitModelPoseTest, ThePassesOfAFramePutBackThePoseOfItsFirstPass) {
  const std::vector<float> freshA = FreshPose(m_model, 2);
  const std::vector<float> freshB = FreshPose(m_other, 5);
  // Were the poses equal, a pass that put nothing back would go unnoticed.
  ASSERT_NE(freshA, freshB) << "the two poses must differ for the test to show anything";
  BeginModelPoseFrame();
  m_model.PoseFrame(2, true);
  m_other.PoseFrame(5, true);
  // The counts are taken after the first pass, which really poses. In the later passes they must
  // stand still.
  const int posesA = m_model.GetPoseCount(), posesB = m_other.GetPoseCount();
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(m_model.PoseFrame(2, true), 2);
    EXPECT_EQ(PoseState(m_model), freshA) << "pass " << pass;
    Record();
    m_model.Draw(0, 0, 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"E0", "B0"})) << "pass " << pass;
    EXPECT_EQ(m_other.PoseFrame(5, true), 5);
    // Each model is checked straight after its own call, when the other one has just overwritten
    // the meshes.
    EXPECT_EQ(PoseState(m_other), freshB) << "pass " << pass;
  }
  EXPECT_EQ(m_model.GetPoseCount(), posesA);
  EXPECT_EQ(m_other.GetPoseCount(), posesB);
  // Three later passes give three reuses. The full poses and the first pass must not count as
  // reuse, since the total is checked and not a difference.
  EXPECT_EQ(m_model.GetPoseReuseCount(), 3);
  EXPECT_EQ(m_other.GetPoseReuseCount(), 3);
}

// Anything the pose reads poses the unit afresh, and the result is what a
// pose from nothing gives.
TEST_F(UnitModelPoseTest, AnythingThePoseReadsPosesAgain) {
  struct Case {
    const char* name;
    int frame;
    // Runs between two poses of the same frame, so every case is a reason to give up the kept
    // pose. Something new that PoseFrame() reads needs a case here.
    std::function<void(UnitModelPoseTest&, BCUnitModel&)> change;
  };
  const Case cases[] = {
      {"the next frame", 2, [](UnitModelPoseTest&, BCUnitModel&) { BeginModelPoseFrame(); }},
      {"no frame drawn", 2, [](UnitModelPoseTest&, BCUnitModel&) { g_uModelPoseFrame = 0; }},
      {"another animation frame", 3, [](UnitModelPoseTest&, BCUnitModel&) {}},
      {"the unit moved", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.m_matWorld = MatrixTranslation(0, 0, 51); }},
      {"the weapon taken off", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 0); }},
      {"an override over the weapon", 2,
       [](UnitModelPoseTest& t, BCUnitModel& m) {
         BCUnitModelSlot over{t.Equip(40103), 0, 0, 0};
         m.SetEquipOverride(&over, 0);
       }},
      {"another body part", 2,
       [](UnitModelPoseTest& t, BCUnitModel& m) {
         m.SetBodySlot(BCUnitModelSlot{t.Body(30101), 0, 0, 0}, 0);
       }},
      {"another animation row", 2,
       [](UnitModelPoseTest&, BCUnitModel& m) {
         BCUnitModelSource ani = m.m_aniSource;
         ani.iRow = 1;
         m.SetAnimation(ani);
       }},
      {"a model cache changed", 2, [](UnitModelPoseTest&, BCUnitModel&) { NoteAssetChange(); }},
      {"the body slots cleared", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearBodySlots(); }},
      {"the equipment slots cleared", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearEquipSlots(); }},
      {"the part slots cleared", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearPartSlots(); }},
      {"every slot and source cleared", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearAllSlots(); }},
      {"the overrides cleared", 2,
       [](UnitModelPoseTest& t, BCUnitModel& m) {
         BCUnitModelSlot over{t.Equip(40103), 0, 0, 0};
         m.SetEquipOverride(&over, 0);
         // The model is posed with the override on, so that clearing it is the only change since
         // the kept pose.
         m.PoseFrame(2, true);
         m.ClearEquipOverrides();
       }},
      {"the base model's source changed", 2,
       [](UnitModelPoseTest&, BCUnitModel& m) {
         BCUnitModelSource source = m.m_b3rSource;
         source.pDef = nullptr;
         m.SetB3RSource(source);
       }},
      {"the skeleton's source changed", 2,
       [](UnitModelPoseTest&, BCUnitModel& m) {
         BCUnitModelSource source = m.m_b3bSource;
         source.pDef = nullptr;
         m.SetB3BSource(source);
       }},
      {"the model reset", 2, [](UnitModelPoseTest&, BCUnitModel& m) { m.Reset(); }},
  };
  for (const Case& c : cases) {
    Dress();
    BeginModelPoseFrame();
    m_model.PoseFrame(2, true);
    m_other.PoseFrame(5, true);
    c.change(*this, m_model);
    // Read after the change, because one of the changes poses the model itself.
    const int poses = m_model.GetPoseCount(), reuses = m_model.GetPoseReuseCount();
    m_model.PoseFrame(c.frame, true);
    EXPECT_EQ(m_model.GetPoseCount(), poses + 1) << c.name;
    EXPECT_EQ(m_model.GetPoseReuseCount(), reuses) << c.name;
    // Taken before the other unit poses again; that pose then spoils the shared meshes, so
    // FreshPose() cannot pass by finding them still right.
    const std::vector<float> kept = PoseState(m_model);
    m_other.PoseFrame(5, true);
    EXPECT_EQ(kept, FreshPose(m_model, c.frame)) << c.name;
  }
}

namespace {
// What a pose links by name: the animation's frames, the weapon's attach
// frame and the skinned part's bones.
std::vector<const void*> Links(BCUnitModel& m) {
  // Addresses and not matrices are collected: the question is which frames were linked, and equal
  // numbers could hide a link to the wrong mesh.
  std::vector<const void*> out;
  if (CBTF* animation = m.GetAnimation())
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni) out.push_back(f->m_pLinkFrame);
  CBTF* gun = m.GetEquipMesh(0);
  // Without a weapon a null keeps the place, so the row has the same length and the difference is
  // seen.
  out.push_back(gun && gun->m_pRootFrame ? gun->m_pRootFrame->m_pLinkFrame : nullptr);
  std::function<void(BTFFrame*)> bones = [&](BTFFrame* f) {
    for (BTFMeshContainer* c = f->m_pMeshContainer; c; c = c->m_pNext)
      if (c->m_ppBoneMatrices) out.insert(out.end(), c->m_ppBoneMatrices, c->m_ppBoneMatrices + c->m_wBoneCount);
    for (BTFFrame* c = f->m_pChild; c; c = c->m_pSibling) bones(c);
  };
  if (CBTF* skin = m.GetBodyMesh(1); skin && skin->m_pRootFrame) bones(skin->m_pRootFrame);
  return out;
}
}  // namespace

// A unit's first pose of a frame puts back what its last frame's pose
// linked (while nothing it was linked from changed), though another unit's
// pose over the same meshes linked them otherwise meanwhile; any change of
// the unit's meshes or of the caches links afresh.
TEST_F(UnitModelPoseTest, ALaterFramePutsBackTheUnitsOwnLinks) {
  BCUnitModelSource apart = m_source;
  apart.pDef = dynamic_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(20003));
  ASSERT_NE(apart.pDef, nullptr);
  // The two units share the animation, the weapon and the skinned part but not the base and
  // skeleton, so each pose turns the shared links to its own frames.
  auto dressApart = [&] {
    Dress();
    m_other.SetB3RSource(apart);
    m_other.SetB3BSource(apart);
    m_other.SetAnimation(apart);
    for (BCUnitModel* m : {&m_model, &m_other}) m->SetBodySlot(BCUnitModelSlot{Body(30400), 0, 0, 0}, 1);
  };
  auto freshLinks = [](BCUnitModel& m) {
    const uint32_t saved = g_uModelPoseFrame;
    g_uModelPoseFrame = 0;
    m.PoseFrame(3, true);
    g_uModelPoseFrame = saved;
    return Links(m);
  };
  dressApart();
  const std::vector<const void*> own = freshLinks(m_model);
  ASSERT_EQ(own.size(), size_t(2 + 1 + 2)) << "two animated frames, the weapon, two bones";
  ASSERT_NE(own, freshLinks(m_other)) << "the two units must link apart for the test to show anything";

  struct Case {
    const char* name;
    // True when the links from the last frame may be used again. Moving the unit keeps them, as
    // the position changes matrices and not links.
    bool kept;
    std::function<void(UnitModelPoseTest&, BCUnitModel&)> change;
  };
  const Case cases[] = {
      {"nothing changed", true, [](UnitModelPoseTest&, BCUnitModel&) {}},
      {"the unit moved", true, [](UnitModelPoseTest&, BCUnitModel& m) { m.m_matWorld = MatrixTranslation(7, 0, 50); }},
      {"the weapon taken off", false, [](UnitModelPoseTest&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 0); }},
      {"another weapon", false,
       [](UnitModelPoseTest& t, BCUnitModel& m) {
         BCUnitModelSlot e{t.Equip(40100), 0, 0, 0};
         m.SetEquipSlot(&e, 0);
       }},
      {"the skinned part taken off", false,
       [](UnitModelPoseTest&, BCUnitModel& m) { m.SetBodySlot(BCUnitModelSlot{}, 1); }},
      {"the other base and skeleton", false,
       [apart](UnitModelPoseTest&, BCUnitModel& m) {
         m.SetB3RSource(apart);
         m.SetB3BSource(apart);
       }},
      {"another animation row", false,
       [](UnitModelPoseTest&, BCUnitModel& m) {
         BCUnitModelSource ani = m.m_aniSource;
         ani.iRow = 1;
         m.SetAnimation(ani);
       }},
      {"a model cache changed", false, [](UnitModelPoseTest&, BCUnitModel&) { NoteAssetChange(); }},
  };
  for (const Case& c : cases) {
    dressApart();
    BeginModelPoseFrame();
    m_model.PoseFrame(2, true);
    m_other.PoseFrame(5, true);
    c.change(*this, m_model);
    // The first frame left links for both units. In the second the other unit poses first and
    // turns the shared links away, so the model under test has to put its own back.
    BeginModelPoseFrame();
    m_other.PoseFrame(6, true);
    const int reuses = m_model.GetLinkReuseCount(), poses = m_model.GetPoseCount();
    m_model.PoseFrame(3, true);
    // The pose is counted as new in every case, since the animation frame is another one; only the
    // linking by name can be saved.
    EXPECT_EQ(m_model.GetPoseCount(), poses + 1) << c.name;
    EXPECT_EQ(m_model.GetLinkReuseCount(), reuses + (c.kept ? 1 : 0)) << c.name;
    const std::vector<const void*> links = Links(m_model);
    const std::vector<float> state = PoseState(m_model);
    m_other.PoseFrame(6, true);
    // The other unit has posed again in between, so the links of the reference are made afresh and
    // not found in place.
    EXPECT_EQ(links, freshLinks(m_model)) << c.name;
    EXPECT_EQ(state, FreshPose(m_model, 3)) << c.name;
    // A third frame puts back the same again, from what the second kept (a
    // second frame that took in a model kept nothing, and links afresh).
    BeginModelPoseFrame();
    m_other.PoseFrame(7, true);
    m_model.PoseFrame(4, true);
    if (c.kept) {
      // One reuse in the second frame and one in the third: links that were put back are kept for
      // the next frame like links that were made.
      EXPECT_EQ(m_model.GetLinkReuseCount(), reuses + 2) << c.name;
    }
    EXPECT_EQ(Links(m_model), links) << c.name;
    const std::vector<float> third = PoseState(m_model);
    m_other.PoseFrame(7, true);
    EXPECT_EQ(third, FreshPose(m_model, 4)) << c.name;
  }
}

// The meshes a later pass draws are those of the pose it put back, however
// the frame's passes held their meshes: another weapon worn between frames
// is the mesh every pass of the next frame draws, after a first pass that
// held or did not hold.
TEST_F(UnitModelPoseTest, EveryPassDrawsTheMeshesOfThePoseItPutBack) {
  struct Case {
    const char* name;
    // A pass that does not hold must still leave a pose that later passes can put back, with the
    // right meshes.
    bool holds[3];  // the frame's three passes
  };
  const Case cases[] = {
      {"all held", {true, true, true}},
      {"the first not held", {false, true, true}},
      {"the second not held", {true, false, true}},
      {"none held", {false, false, false}},
  };
  // The weapon mesh each of a frame's passes draws.
  auto frame = [&](const bool holds[3]) {
    std::vector<const void*> drawn;
    BeginModelPoseFrame();
    for (int pass = 0; pass < 3; ++pass) {
      m_model.PoseFrame(2, holds[pass]);
      Record();
      m_model.Draw(0, 0, 0);
      const RecordedMesh* weapon = Find(UNIT_MESH_EQUIP, 0);
      drawn.push_back(weapon ? weapon->model : nullptr);
      m_model.ReleaseMeshes();
      // The other unit poses after every pass, so each pass of the model starts from overwritten
      // meshes.
      m_other.PoseFrame(5, true);
    }
    return drawn;
  };
  for (const Case& c : cases) {
    Dress();
    const void* gun = m_model.GetEquipMesh(0);
    ASSERT_NE(gun, nullptr) << c.name;
    EXPECT_EQ(frame(c.holds), std::vector<const void*>(3, gun)) << c.name;
    // The change falls between two frames. A mesh kept from the earlier frame would show up as the
    // old weapon in one of the three passes.
    Hold(40100, 0);
    const void* other = m_model.GetEquipMesh(0);
    ASSERT_NE(other, nullptr) << c.name;
    ASSERT_NE(other, gun) << c.name;
    EXPECT_EQ(frame(c.holds), std::vector<const void*>(3, other)) << c.name << ": another weapon";
    // Back to a weapon already seen: a kept pose must not be taken up again just because the item
    // matches an older one.
    Hold(40302, 0);
    EXPECT_EQ(frame(c.holds), std::vector<const void*>(3, gun)) << c.name << ": the first weapon again";
  }
}

// The last body and equipment slots are put back as the first are: what a
// later pass restores there after another unit posed over the same meshes
// is what a pose from nothing gives.
TEST_F(UnitModelPoseTest, TheLastSlotsArePutBackAsTheFirstAre) {
  // Indexes 21 and 22, the ends of the two arrays; a loop that stops one short would miss exactly
  // these.
  constexpr int kBody = UNIT_MODEL_BODY_SLOTS - 1, kEquip = UNIT_MODEL_EQUIP_SLOTS - 1;
  m_model.ClearPartSlots();
  BCUnitModelSlot gun{Equip(40302), 0, 0, 0};
  m_model.SetEquipSlot(&gun, kEquip);
  m_model.SetBodySlot(BCUnitModelSlot{Body(30100), 0, 0, 0}, kBody);
  // PoseState() reads slot 0, so the last slots need a reader of their own.
  auto state = [&] {
    std::vector<float> out;
    std::function<void(BTFFrame*)> tree = [&](BTFFrame* f) {
      for (const auto& row : f->m_matCombined.m) out.insert(out.end(), row, row + 4);
      for (BTFFrame* c = f->m_pChild; c; c = c->m_pSibling) tree(c);
    };
    for (CBTF* mesh : {m_model.GetBodyMesh(kBody), m_model.GetEquipMesh(kEquip)}) {
      out.push_back(mesh ? 1.0f : 0.0f);
      if (mesh && mesh->m_pRootFrame) tree(mesh->m_pRootFrame);
    }
    CBTF* held = m_model.GetEquipMesh(kEquip);
    out.push_back(held && held->m_pRootFrame && held->m_pRootFrame->m_pLinkFrame ? 1.0f : 0.0f);
    return out;
  };
  g_uModelPoseFrame = 0;
  m_model.PoseFrame(2, true);
  const std::vector<float> fresh = state();
  ASSERT_EQ(fresh.front(), 1.0f) << "the body part must be posed for the test to show anything";
  BeginModelPoseFrame();
  m_model.PoseFrame(2, true);
  for (int pass = 0; pass < 3; ++pass) {
    m_other.PoseFrame(5, true);
    // The other unit wears the same part and weapon in its first slots, and both slots lead to the
    // same cached meshes.
    ASSERT_NE(state(), fresh) << "the other unit's pose must move the shared meshes, pass " << pass;
    const int reuses = m_model.GetPoseReuseCount();
    m_model.PoseFrame(2, true);
    // Checks that the pose was put back; a full new pose would give the same state and hide a
    // missing reuse.
    EXPECT_EQ(m_model.GetPoseReuseCount(), reuses + 1) << "pass " << pass;
    EXPECT_EQ(state(), fresh) << "pass " << pass;
    Record();
    m_model.Draw(0, 0, 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"E" + std::to_string(kEquip), "B" + std::to_string(kBody)}))
        << "pass " << pass;
  }
}

// Every kind of draw shows the slots as they are filled then, through every
// kind of slot write and a model freed from its cache between frames: each
// pass of the next frame draws, in slot order, the meshes looked up slot by
// slot, the pass that puts the kept pose back included.
TEST_F(UnitModelPoseTest, EveryDrawKindShowsTheSlotsFilledThen) {
  constexpr int kLastBody = UNIT_MODEL_BODY_SLOTS - 1, kLastEquip = UNIT_MODEL_EQUIP_SLOTS - 1;
  struct Step {
    const char* name;
    std::function<void(UnitModelPoseTest&, BCUnitModel&)> change;
  };
  auto over = [](UnitModelPoseTest& t, BCUnitModel& m, int id, int slot) {
    BCUnitModelSlot s{t.Equip(id), 0, 0, 0};
    m.SetEquipOverride(&s, slot);
  };
  // The steps add up on one model, so each describes the change from the step before and their
  // order is part of the test.
  const Step steps[] = {
      {"as dressed", [](UnitModelPoseTest&, BCUnitModel&) {}},
      {"a second item", [](UnitModelPoseTest& t, BCUnitModel&) { t.Hold(40105, 5); }},
      {"an override alone in its slot", [&](UnitModelPoseTest& t, BCUnitModel& m) { over(t, m, 40103, 3); }},
      {"an override over an item", [&](UnitModelPoseTest& t, BCUnitModel& m) { over(t, m, 40107, 5); }},
      {"the override taken off", [](UnitModelPoseTest&, BCUnitModel& m) { m.SetEquipOverride(nullptr, 5); }},
      {"the weapon taken off", [](UnitModelPoseTest&, BCUnitModel& m) { m.SetEquipSlot(nullptr, 0); }},
      {"the last body slot",
       [](UnitModelPoseTest& t, BCUnitModel& m) {
         m.SetBodySlot(BCUnitModelSlot{t.Body(30104), 0, 0, 0}, kLastBody);
       }},
      {"the first body slot emptied", [](UnitModelPoseTest&, BCUnitModel& m) { m.SetBodySlot(BCUnitModelSlot{}, 0); }},
      {"the last equipment slot", [](UnitModelPoseTest& t, BCUnitModel&) { t.Hold(40122, kLastEquip); }},
      {"the equipment models freed", [](UnitModelPoseTest&, BCUnitModel&) { g_bcEquipmentBTFMgr.FreeAll(); }},
      {"the overrides cleared", [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearEquipOverrides(); }},
      {"the body slots cleared", [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearBodySlots(); }},
      {"the equipment slots cleared", [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearEquipSlots(); }},
      {"an item after the clear", [](UnitModelPoseTest& t, BCUnitModel&) { t.Hold(40101, 1); }},
      {"a body part after the clear", [](UnitModelPoseTest& t, BCUnitModel&) { t.Wear(30102); }},
      {"the part slots cleared", [](UnitModelPoseTest&, BCUnitModel& m) { m.ClearPartSlots(); }},
  };
  struct Shown {
    int kind, slot;
    // The address of the mesh is compared as well as its slot, so a draw that still uses the mesh
    // of an item taken off fails.
    const void* model;
    bool operator==(const Shown&) const = default;
  };
  // What a draw shows, from the slots read one by one: the base and the
  // skeleton, then the parts (bodyFirst: the body slots before the
  // equipment slots).
  auto expected = [this](bool bodyFirst) {
    std::vector<Shown> base, body, equip;
    if (CBTF* b = m_model.GetB3RModel()) base.push_back(Shown{UNIT_MESH_BASE, 0, b});
    if (CBTF* s = m_model.GetB3BModel()) base.push_back(Shown{UNIT_MESH_SKELETON, 0, s});
    for (int i = 0; i < UNIT_MODEL_BODY_SLOTS; ++i)
      if (CBTF* mesh = m_model.GetBodyMesh(i)) body.push_back(Shown{UNIT_MESH_BODY, i, mesh});
    for (int i = 0; i < UNIT_MODEL_EQUIP_SLOTS; ++i) {
      // An override wins over the item beneath it, and it also counts where the slot itself is
      // empty.
      CBTF* mesh = m_model.GetEquipOverrideMesh(i);
      if (mesh == nullptr) mesh = m_model.GetEquipMesh(i);
      if (mesh) equip.push_back(Shown{UNIT_MESH_EQUIP, i, mesh});
    }
    for (const auto& part : bodyFirst ? std::vector{body, equip} : std::vector{equip, body})
      base.insert(base.end(), part.begin(), part.end());
    return base;
  };
  auto shown = [this] {
    std::vector<Shown> out;
    for (const RecordedMesh& r : Recorded()) out.push_back(Shown{r.kind, r.slot, r.model});
    return out;
  };
  struct Pass {
    const char* name;
    std::function<void(BCUnitModel&)> draw;
    // The faded draw goes through the body slots first; the other three start with the equipment.
    bool bodyFirst;
  };
  const Pass passes[] = {
      {"general", [](BCUnitModel& m) { m.Draw(0, 0, 0); }, false},
      {"plain", [](BCUnitModel& m) { m.DrawPlain(); }, false},
      {"shadow", [](BCUnitModel& m) { m.DrawShadow(nullptr, 0, 0); }, false},
      {"faded", [](BCUnitModel& m) { m.DrawFaded(10, 0); }, true},
  };
  for (const Step& step : steps) {
    // The change comes before the frame begins. The first pass then poses the new slots, and the
    // next three put that pose back after the other unit's.
    step.change(*this, m_model);
    BeginModelPoseFrame();
    std::vector<std::vector<Shown>> drawn;
    for (const Pass& pass : passes) {
      m_model.PoseFrame(2, true);
      Record();
      pass.draw(m_model);
      drawn.push_back(shown());
      m_model.ReleaseMeshes();
      m_other.PoseFrame(5, true);
    }
    // The frame is ended before the expected lists are built, which look the meshes up slot by
    // slot.
    EndModelPoseFrame();
    for (size_t i = 0; i < std::size(passes); ++i)
      EXPECT_EQ(drawn[i], expected(passes[i].bodyFirst)) << step.name << ", " << passes[i].name;
  }
}
