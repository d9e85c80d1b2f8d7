// A unit entering and leaving a zone: its triangle and ground height, the
// NPC placement height, its side, the default set and attached effects, and
// the release of everything it owns on leaving.
#include <gtest/gtest.h>

#include "Share/unit/unit_globals.h"
#include "Share/unit_zone_fixture.h"
#include "core/defs/def_files.h"
#include "objects/body_compo.h"
#include "objects/sfx.h"
#include "support/object_def_writer.h"
#include "world/map_info.h"

namespace {

using unit_fixture::BodyPart;
using unit_fixture::Item;
using unit_fixture::MakeFrames;

// Puts units made from written definitions into a generated zone and checks the fields, handles
// and effects that entering, placing, changing definition and leaving produce. SetUp writes the
// model, parts, items, effects and unit records and opens the definitions last; each test then
// loads its own zone before a unit enters. The fixture works on global state such as the terrain,
// the side counter, the spawn groups and the delayed-call list, so counters are reset and groups
// cleared around each test. Leaving empties the handles at once, while the object count is
// compared after the delayed calls have run.
constexpr float kGround = 10.0f;
// Differs from kGround, so a unit found at 50 can only have taken the height of the mesh and not
// the 10 of the ground.
constexpr float kMeshY = 50.0f;
constexpr int kNpc = 18001;
constexpr int kMonster = 16001;
constexpr int kPlayer = 10000;
constexpr int kCreature = 15001;
constexpr int kFace = 30001;     // body slot 1
constexpr int kBadPart = 30002;  // body slot 14
constexpr int kSword = 40001;    // equipment slot 3
constexpr int kBadItem = 40002;  // equipment slot 30
constexpr int kSfxA = 80001, kSfxB = 80002;

class UnitEnterWorldTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    WriteModel("anikey/base.B3R", MakeFrames({{"sfx1", 0, 10, 0}, {"sfx2", 5, 20, 0}}));
    AniKeyRecordSpec keys;
    keys.baseModel = "base";
    AddAniKey(20001, keys);
    AddBodyCompo(kFace, BodyPart(1, "NULL"));
    AddBodyCompo(kBadPart, BodyPart(14, "NULL"));
    EquipmentRecordSpec sword = Item(3, "NULL");
    sword.inventory = 1;
    AddEquipment(kSword, sword);
    AddEquipment(kBadItem, Item(30, "NULL"));
    File(DEF_FILE_SFX).Add(kSfxA, SfxRecordBytes(SfxRecordSpec{}));
    File(DEF_FILE_SFX).Add(kSfxB, SfxRecordBytes(SfxRecordSpec{}));

    UnitRecordSpec dressed;
    dressed.kind = 1;
    dressed.aniKeyId = 20001;
    dressed.listB = {kFace, kBadPart, 40001};
    dressed.links3[0] = kSword;
    dressed.links3[1] = kBadItem;
    dressed.links20[0] = kSfxA;
    dressed.links20[1] = kSfxB;
    AddUnit(kMonster, dressed);
    // A copy of the monster's record with another kind: where the NPC and the monster behave
    // differently in these tests, the kind alone decides it.
    UnitRecordSpec npc = dressed;
    npc.kind = 7;
    AddUnit(kNpc, npc);
    AddUnit(kPlayer, UnitRecordSpec{});
    UnitRecordSpec creature;
    creature.kind = 5;
    AddUnit(kCreature, creature);
    ASSERT_EQ(OpenDefs(), 1);
    // The counter is global and hands out the players' sides. From 0 the first player gets 1 and
    // the second 2, which the side test relies on.
    g_iUnitSideCounter = 0;
  }
  void TearDown() override {
    // The list is global too; a group added by the spawn test would otherwise still be there for
    // the next test.
    g_spawnAreaList.Clear();
    UnitZoneTest::TearDown();
  }
  // Ticks the update list until the queued item removals have run.
  void RunRemovals() {
    for (int i = 0; i < 3; ++i) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    }
  }
};

}  // namespace

TEST_F(UnitEnterWorldTest, OutsideEveryTriangleTheOldTriangleAndItsHeightStay) {
  // Cell (5, 5) is a hole in the mesh.
  LoadZone({}, kGround, kMeshY, [](int c, int r) { return !(c == 5 && r == 5); });
  BCVoUnit* unit = MakeUnit(kMonster);
  const int before = g_bcTerrain.GetNavIndex(200, 200);
  ASSERT_GE(before, 0);
  // The fourth argument is the triangle. With -1 the unit still ends on the one that GetNavIndex
  // finds at (200, 200).
  ASSERT_EQ(unit->EnterWorld(200, 0, 200, -1, 0, 0), 1);
  EXPECT_EQ(unit->m_iNavTriangle, before);
  EXPECT_FLOAT_EQ(unit->m_vPos.y, kMeshY);

  ASSERT_EQ(g_bcTerrain.GetNavIndex(700, 700), -1);
  // The same unit goes out and comes back, because only a unit that already stood on a triangle
  // has an old one to keep.
  unit->LeaveWorld();
  ASSERT_EQ(unit->EnterWorld(700, 0, 700, -1, 0, 0), 1);
  EXPECT_EQ(unit->m_iNavTriangle, before);
  // Two fields tell the cases apart: this one records that the lookup at the entry point found
  // nothing, while m_iNavTriangle keeps the last valid triangle.
  EXPECT_EQ(unit->m_iEnterNavIndex, -1);
  EXPECT_FLOAT_EQ(unit->m_vPos.x, 700);
  EXPECT_FLOAT_EQ(unit->m_fGroundY, kMeshY);  // on the kept triangle's plane, not 0
}

TEST_F(UnitEnterWorldTest, AnNpcStandsAtItsPlacementHeight) {
  LoadZone({map_writer::Npc{kNpc, 300.5f, 123.0f, 400.25f, 0}}, kGround, kMeshY);
  BCVoUnit* npc = MakeUnit(kNpc);
  ASSERT_EQ(npc->GetUnitCategory(), UNIT_CATEGORY_CLASS7);
  // The point is 0.5 off the placement in x and 0.75 in z, so the match allows for a small
  // distance and needs no equal coordinates.
  npc->EnterWorld(301.0f, 0, 399.5f, -1, 0, 0);
  EXPECT_FLOAT_EQ(npc->m_fGroundY, 123.0f);
  EXPECT_FLOAT_EQ(npc->m_vPos.y, 123.0f);
  // Beyond 1 in x the placement does not match: the triangle's height.
  BCVoUnit* away = MakeUnit(kNpc);
  away->EnterWorld(302.0f, 0, 400.25f, -1, 0, 0);
  EXPECT_FLOAT_EQ(away->m_fGroundY, kMeshY);
  // A monster at the very point is no NPC.
  BCVoUnit* monster = MakeUnit(kMonster);
  monster->EnterWorld(300.5f, 0, 400.25f, -1, 0, 0);
  EXPECT_FLOAT_EQ(monster->m_fGroundY, kMeshY);
}

TEST_F(UnitEnterWorldTest, DefaultPartsLandInTheTemporarySetAndEffectsAtTheirFrames) {
  LoadZone({}, kGround, kMeshY);
  BCVoUnit* unit = MakeUnit(kMonster);
  unit->EnterWorld(600, 0, 600, -1, 3, 9);
  EXPECT_EQ(unit->m_iEnterArg, 3);
  EXPECT_EQ(unit->m_bPlaced, 1);
  EXPECT_EQ(unit->m_bInWorld, 1);
  EXPECT_NE(unit->m_pQuadNode, nullptr);

  BCBodyCompo* face = unit->m_hDriverTemp[1].GetBodyCompo();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->m_iDefId, kFace);
  EXPECT_EQ(face->m_bDefaultSet, 1);
  // The temporary set holds the body slots first and the equipment slots behind them, so equipment
  // slot 3 is found at UNIT_BODY_SLOTS + 3.
  BCEquipment* sword = unit->m_hDriverTemp[UNIT_BODY_SLOTS + 3].GetEquipment();
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->m_iDefId, kSword);
  EXPECT_EQ(sword->m_bDefaultSet, 1);
  // The part of body slot 14, the item of slot 30 and the item id in the
  // body-part list stay out; nothing else of the set is filled.
  int held = 0;
  for (const BCObjHandle& h : unit->m_hDriverTemp) held += h.Get() != nullptr;
  EXPECT_EQ(held, 2);
  // A monster wears none of its set.
  for (const BCWornHandle& h : unit->m_hEquip) EXPECT_EQ(h.Get(), nullptr);

  for (int i = 0; i < 2; ++i) {
    BCSfx* sfx = unit->GetDefSfx(i);
    ASSERT_NE(sfx, nullptr) << i;
    EXPECT_EQ(sfx->m_iDefId, i == 0 ? kSfxA : kSfxB);
    Vec3 at;
    unit->GetEffectAttachPoint(i, &at);
    EXPECT_FLOAT_EQ(sfx->m_vPos.x, at.x) << i;
    EXPECT_FLOAT_EQ(sfx->m_vPos.y, at.y) << i;
    EXPECT_EQ(sfx->m_bPlainDraw, 0);
    EXPECT_NE(sfx->GetUpdateEntry(), nullptr);
  }
  // The frames sfx1 and sfx2 lie at heights 10 and 20. Different heights show that each effect
  // took its own frame and not one point common to both.
  EXPECT_NE(unit->GetDefSfx(0)->m_vPos.y, unit->GetDefSfx(1)->m_vPos.y);
  for (int i = 2; i < UNIT_DEF_SFX_COUNT; ++i) EXPECT_EQ(unit->GetDefSfx(i), nullptr);
  // One bit per filled effect slot: slots 0 and 1 give 1 + 2 = 3.
  EXPECT_EQ(unit->m_uDefSfxMask, 3u);
}

TEST_F(UnitEnterWorldTest, AnNpcWearsItsDefaultItems) {
  LoadZone({}, kGround, kMeshY);
  BCVoUnit* npc = MakeUnit(kNpc);
  npc->EnterWorld(600, 0, 600, -1, 0, 0);
  // Both handles lead to one object: wearing a default item makes no second copy of it.
  EXPECT_EQ(npc->m_hEquip[3].Get(), npc->m_hDriverTemp[UNIT_BODY_SLOTS + 3].Get());
  EXPECT_NE(npc->m_hEquip[3].Get(), nullptr);
}

TEST_F(UnitEnterWorldTest, SidesOfMonstersPlayersAndCreatures) {
  LoadZone({}, kGround, kMeshY);
  BCVoUnit* monster = MakeUnit(kMonster);
  monster->EnterWorld(600, 0, 600, -1, 0, 44);
  EXPECT_EQ(monster->m_iSide, 44);
  BCVoUnit* player = MakeUnit(kPlayer);
  player->EnterWorld(600, 0, 600, -1, 0, 44);
  // The 44 passed in is ignored for a player, whose side comes from the counter: 0 is raised to 1.
  // The monster above took the 44 as given.
  EXPECT_EQ(player->m_iSide, 1);
  BCVoUnit* second = MakeUnit(kPlayer);
  second->EnterWorld(600, 0, 600, -1, 0, 44);
  EXPECT_EQ(second->m_iSide, 2);

  BCVoUnit* creature = MakeUnit(kCreature);
  creature->m_iSide = 7;
  creature->SetMaster(player);
  creature->EnterWorld(600, 0, 600, -1, 0, 44);
  // The master's side wins over both the creature's own 7 and the 44 of the call.
  EXPECT_EQ(creature->m_iSide, 1);
  // Its master away, the creature keeps the side it had.
  player->m_iSide = 5;
  creature->SetMaster(nullptr);
  creature->EnterWorld(600, 0, 600, -1, 0, 44);
  EXPECT_EQ(creature->m_iSide, 1);
  // Two players entered, so the counter stands at 2; the monster and the creature's two entries
  // drew nothing from it.
  EXPECT_EQ(g_iUnitSideCounter, 2);
}

TEST_F(UnitEnterWorldTest, LeavingReleasesAWornDefaultItemOnceAndTheRegistryEmpties) {
  LoadZone({}, kGround, kMeshY);
  // Taken before the unit is made, so the comparison at the end covers the unit, its items and its
  // effects alike.
  const int objectsBefore = g_bcInstMgr.GetObjectCount();
  BCVoUnit* npc = MakeUnit(kNpc);
  npc->EnterWorld(600, 0, 600, -1, 0, 0);
  BCVoObject* worn = npc->m_hEquip[3].Get();
  ASSERT_NE(worn, nullptr);
  ASSERT_EQ(worn, npc->m_hDriverTemp[UNIT_BODY_SLOTS + 3].Get());
  // One more worn item, not of the set.
  ASSERT_EQ(npc->SetEquip(5, kSword, -1, 0, 0, 0, nullptr, 0), 1);
  ASSERT_GT(g_bcInstMgr.GetObjectCount(), objectsBefore);

  npc->LeaveWorld();
  EXPECT_EQ(npc->m_byState, VO_STATE_GONE);
  EXPECT_EQ(npc->m_bLeftWorld, 1);
  EXPECT_EQ(npc->m_bInWorld, 0);
  EXPECT_EQ(npc->m_pQuadNode, nullptr);
  for (const BCWornHandle& h : npc->m_hEquip) EXPECT_EQ(h.Get(), nullptr);
  for (const BCObjHandle& h : npc->m_hDriverTemp) EXPECT_EQ(h.Get(), nullptr);
  for (int i = 0; i < UNIT_DEF_SFX_COUNT; ++i) EXPECT_EQ(npc->GetDefSfx(i), nullptr);
  EXPECT_EQ(npc->m_uDefSfxMask, 0u);
  // Leaving only queues the removal of the items. Without these runs the registry would still
  // count them.
  RunRemovals();
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objectsBefore);
}

TEST_F(UnitEnterWorldTest, LeavingLowersTheSpawnGroupOnlyInsideTheTable) {
  LoadZone({}, kGround, kMeshY);
  MapArea* group = g_spawnAreaList.Add(0, 0, 127, 127);
  ASSERT_NE(group, nullptr);
  group->m_iCapacity = -1;
  group->m_iLiveCount = 3;
  for (int index : {0, 1, 5000, -7}) {
    BCVoUnit* unit = MakeUnit(kMonster);
    unit->EnterWorld(600, 0, 600, -1, 0, 0);
    unit->m_iSpawnGroup = index;
    unit->LeaveWorld();
    EXPECT_EQ(unit->m_iSpawnGroup, -1) << index;
  }
  // The loop tries four indexes but the list has a single group, so exactly one departure counts:
  // 3 becomes 2. The other indexes must leave the count alone, yet each unit's own index is set to
  // -1.
  EXPECT_EQ(group->m_iLiveCount, 2);
}

TEST_F(UnitEnterWorldTest, PlacingAnExistingUnitMovesItAloneWithoutACompanion) {
  LoadZone({}, kGround, kMeshY);
  BCVoUnit* unit = MakeUnit(kMonster);
  unit->EnterWorld(600, 0, 600, -1, 0, 0);
  const int tri = g_bcTerrain.GetNavIndex(900, 1000);
  // The unit is already in the world here, and the triangle is handed over instead of -1. The call
  // moves it to the new point and leaves it active with command 3002.
  ASSERT_EQ(unit->PlaceInWorld(900, 0, 1000, tri, 0), 1);
  EXPECT_FLOAT_EQ(unit->m_vPos.x, 900);
  EXPECT_FLOAT_EQ(unit->m_vPos.z, 1000);
  EXPECT_FLOAT_EQ(unit->m_fGroundY, kMeshY);
  EXPECT_EQ(unit->m_iNavTriangle, tri);
  EXPECT_EQ(unit->GetCmdCode(), 3002);
  EXPECT_EQ(unit->m_byState, VO_STATE_ACTIVE);
}

TEST_F(UnitEnterWorldTest, ChangingToAMissingDefinitionChangesNothing) {
  LoadZone({}, kGround, kMeshY);
  BCVoUnit* unit = MakeUnit(kMonster);
  unit->EnterWorld(600, 0, 600, -1, 0, 0);
  // Cleared so that a 1 seen later can only come from ChangeDefinition.
  unit->m_bModelDirty = 0;
  // No record was written for 16999. The id, the definition pointer and the dirty flag must all
  // stay, so that the unit is never left between two definitions.
  unit->ChangeDefinition(16999);
  EXPECT_EQ(unit->m_iDefId, kMonster);
  EXPECT_EQ(unit->m_pUnitDef, UnitDef(kMonster));
  EXPECT_EQ(unit->m_bModelDirty, 0);
  unit->ChangeDefinition(kNpc);
  EXPECT_EQ(unit->m_iDefId, kNpc);
  EXPECT_EQ(unit->m_pUnitDef, UnitDef(kNpc));
  EXPECT_EQ(unit->m_bModelDirty, 1);
}
