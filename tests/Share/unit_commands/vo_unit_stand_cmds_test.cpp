// Standing, resting and dying on a fixture animation set: the stop after a
// run, the weapon-change poses, a dead monster sinking and leaving while a
// dead player stays, random frames of actions without frames, and the
// server-position test.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit_nav_fixture.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/scene/camera.h"
#include "support/rule_random_script.h"

namespace {
// Counts its leaving instead of leaving.
class LeavingUnit : public BCVoUnit {
 public:
  // The unit stays where it is, so a test can still read its height and fade afterwards and would
  // notice a second call.
  void LeaveWorld() override { ++m_iLeft; }
  int m_iLeft = 0;
};

// Sets up units that differ in kind, sound or animation set, plus one weapon, on a flat test mesh.
// Actions ticks a unit and records what it plays; MakeLeaving makes a unit whose leaving can be
// counted.
class UnitStandCmdsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    WriteModel("anikey/four.B3A", model_writer::MakeAnimation(4, 4));
    AniKeyRecordSpec keys;
    // Each listed action gets the same four frames, so a pose lasts four ticks and frame numbers
    // run from 0 to 3.
    for (int row : {0, 1, 2, 4, 12, 14, 16, 17, 19}) keys.rows[row].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "four"});
    AddAniKey(20001, keys);
    UnitRecordSpec monster;
    monster.kind = 1;
    monster.speed = 1000;
    monster.aniKeyId = 20001;
    monster.soundId = 93001;
    AddUnit(16001, monster);
    // The same record with another kind: 16006 differs from 16001 in nothing else, which the death
    // sound test builds on.
    monster.kind = 6;
    AddUnit(16006, monster);
    UnitRecordSpec player = monster;
    // The copy was taken after the kind became 6, so it has to be set back to 1.
    player.kind = 1;
    AddUnit(10000, player);
    UnitRecordSpec bare;
    bare.kind = 1;
    AddUnit(16002, bare);  // no animation set
    WriteModel("equipment/e0.B3D", unit_fixture::MakeBoxModel("E", 0, 0, 0, 1, "item.tga"));
    AddEquipment(40007, unit_fixture::Item(0, "e0"));
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(4, 4, 100));
  }
  // The actions of n ticks, one per tick.
  std::vector<int> Actions(BCVoUnit* u, int n) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      // The action is read after the tick, so the first entry already shows what the command
      // started.
      TickUnit(u);
      seen.push_back(u->m_byAction);
    }
    return seen;
  }
  static bool Has(const std::vector<int>& v, int action) {
    for (int a : v)
      if (a == action) return true;
    return false;
  }
  // Repeats by hand the steps for a unit in the world, because the object must be a LeavingUnit:
  // definition, id, world flag, registry entry, then a place on the mesh.
  LeavingUnit* MakeLeaving(int defId) {
    LeavingUnit* u = new LeavingUnit;
    u->InitFromDef(UnitDef(defId));
    u->m_iDefId = defId;
    u->m_bInWorld = 1;
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    Place(u, 50, 50);
    return u;
  }
};
}  // namespace

TEST_F(UnitStandCmdsTest, ARunEndsThroughTheStopIntoTheStand) {
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 50);
  // Action 0 is the run. The stop pose 14 is played on the way from it to the stand, 2.
  u->SetAction(0, 1, 0, 1, -1, 0);
  u->SetCmd(Cmd(1001), 0);
  const std::vector<int> seen = Actions(u, 10);
  // 14 once, through its four frames, then the stand.
  EXPECT_EQ(seen, (std::vector<int>{14, 14, 14, 14, 2, 2, 2, 2, 2, 2}));
}

TEST_F(UnitStandCmdsTest, AWeaponChangePlaysOnlyItsOwnPose) {
  struct Case {
    int oldId, newId;
    int plays, never;
  } cases[] = {
      {0, 40007, 17, 16},  // drawing a weapon from nothing
      {40007, 0, 16, 17},  // putting it away
  };
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(16001);
    Place(u, 50, 50);
    u->SetCmd(Cmd(1001), 0);
    TickUnit(u);  // the first tick clears any old change
    ASSERT_EQ(u->m_byAction, 2);
    // A pending change is set by hand as state 1 with the old and new item ids, where 0 means no
    // weapon. The next tick picks the pose from the two.
    u->m_iWeaponSwapState = 1;
    u->m_iWeaponSwapOld = c.oldId;
    u->m_iWeaponSwapNew = c.newId;
    TickUnit(u);
    EXPECT_EQ(u->m_byAction, c.plays) << c.oldId;
    if (c.plays == 16) {
      BCVoObjectDef* old = g_bcVoDefMgr.GetDef(40007);
      EXPECT_EQ(u->m_model.m_aEquipOverrides[0].pDef, old) << "the old weapon stays drawn";
    }
    // Ten ticks outlast the four-frame pose, so the end of the list shows the stand and the swap
    // state and model override are cleared again.
    const std::vector<int> seen = Actions(u, 10);
    EXPECT_FALSE(Has(seen, c.never)) << c.oldId;
    EXPECT_EQ(seen.back(), 2);
    EXPECT_EQ(u->m_iWeaponSwapState, 0);
    EXPECT_EQ(u->m_model.m_aEquipOverrides[0].pDef, nullptr);
    EXPECT_EQ(u->m_bIdleMotion, 0);
  }
}

TEST_F(UnitStandCmdsTest, ADeadMonsterSinksAndLeavesWhileADeadPlayerStays) {
  g_bcMyUnit.Set(MakeUnit(10000));
  LeavingUnit* monster = MakeLeaving(16001);
  LeavingUnit* player = MakeLeaving(10000);
  for (LeavingUnit* u : {monster, player}) {
    // Position and ground start at the same height, so the different speeds at which they sink can
    // be read off at the end.
    u->m_vPos.y = 20.0f;
    u->m_fGroundY = 20.0f;
    u->SetCmd(Cmd(1002), 0);
  }
  // The death action: started, three frames on, the wrap onto the last frame.
  for (int i = 0; i < 5; ++i) TickUnits({monster, player});
  for (LeavingUnit* u : {monster, player}) {
    EXPECT_EQ(u->m_byAction, 4);
    EXPECT_EQ(u->m_byFrame, 3);
    EXPECT_EQ(u->m_byState, VO_STATE_DEAD);
    EXPECT_EQ(u->m_bPlaced, 0);
  }
  // With the one tick after the check these make 150, the time a dead monster lies before it
  // leaves.
  for (int i = 0; i < 149; ++i) TickUnits({monster, player});
  EXPECT_EQ(monster->m_iLeft, 0) << "one tick before the deadline";
  TickUnits({monster, player});
  EXPECT_EQ(monster->m_iLeft, 1);
  // The body sinks 1 a tick, from 20 to -130, and the fade grows by 1 a tick to 150. The ground
  // height falls half as fast, to -55.
  EXPECT_FLOAT_EQ(monster->m_vPos.y, 20.0f - 150.0f);
  EXPECT_EQ(monster->m_byFadeOut, 150);
  EXPECT_FLOAT_EQ(monster->m_fGroundY, 20.0f - 75.0f);
  // Ticked on past the deadline: the unit is still there, so a repeated leave would raise the
  // count.
  for (int i = 0; i < 20; ++i) TickUnit(monster);
  EXPECT_EQ(monster->m_iLeft, 1) << "it leaves once";
  EXPECT_EQ(player->m_iLeft, 0);
  EXPECT_EQ(player->m_vPos.y, 20.0f);
  EXPECT_EQ(player->m_byFadeOut, 0);
  EXPECT_EQ(player->m_byFrame, 3) << "lying on its last frame";
}

TEST_F(UnitStandCmdsTest, TheDeathSoundByClassAndOption) {
  struct Case {
    int defId;
    int muteOption;
    bool plays;
  } cases[] = {{16001, 0, true}, {16001, 1, true}, {16006, 0, true}, {16006, 1, false}};
  // Both units die with the option off and on. The option silences 16006, of kind 6, but not
  // 16001, of kind 1.
  for (const Case& c : cases) {
    PlayedSounds().clear();
    g_clientOptions.m_iMuteOtherUnitSounds = c.muteOption;
    BCVoUnit* me = MakeUnit(10000);
    Place(me, 300, 300);
    g_bcMyUnit.Set(me);
    BCVoUnit* u = MakeUnit(c.defId);
    Place(u, 50, 60);
    u->SetCmd(Cmd(1002), 0);
    TickUnit(u);
    ASSERT_EQ(PlayedSounds().size(), c.plays ? 1u : 0u) << c.defId << " " << c.muteOption;
    if (c.plays) {
      EXPECT_EQ(PlayedSounds()[0].id, 93001);
      // The sound is placed where the dying unit stands, at 50 and 60, not at the player's 300.
      EXPECT_EQ(PlayedSounds()[0].x, 50);
      EXPECT_EQ(PlayedSounds()[0].z, 60);
    }
  }
  g_clientOptions.m_iMuteOtherUnitSounds = 0;
  // No player unit: no sound.
  PlayedSounds().clear();
  g_bcMyUnit.Set(nullptr);
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 60);
  u->SetCmd(Cmd(1002), 0);
  TickUnit(u);
  EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(UnitStandCmdsTest, DyingInTheKelEditionLeavesTheStance) {
  for (int nation : {0, 3}) {
    g_iNationCode = nation;
    BCVoUnit* u = MakeUnit(16001);
    u->m_bStance = 1;
    // Two bits are set to show that one is removed: in nation 3 bit 0x4 goes and 0x1 stays, so 5
    // becomes 1. This happens in SetCmd, before any tick.
    u->m_dwStatus1 = 0x4 | 0x1;
    u->SetCmd(Cmd(1002), 0);
    EXPECT_EQ(u->m_bStance, nation == 3 ? 0 : 1);
    EXPECT_EQ(u->m_dwStatus1, nation == 3 ? 0x1u : 0x5u);
    EXPECT_EQ(u->m_bStatusChanged1, nation == 3 ? 1 : 0);
  }
  g_iNationCode = 0;
}

TEST_F(UnitStandCmdsTest, RandomFramesOfAnActionWithoutFramesSetNothing) {
  RuleRandomScript script({3, 3, 3});
  BCVoUnit* bare = MakeUnit(16002);
  Place(bare, 50, 50);
  bare->m_bRandomIdleFrame = 1;
  bare->SetCmd(Cmd(1001), 0);
  TickUnit(bare);
  // The request is used up even though no frame could be drawn.
  EXPECT_EQ(bare->m_bRandomIdleFrame, 0);
  EXPECT_EQ(bare->m_byFrame, 0);
  EXPECT_EQ(script.Draws(), 0) << "no modulo of a count of 0";
  // With frames the draw picks the frame, before the advance.
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 50);
  // Already standing, so the tick has frames to draw from and need not start the action first.
  u->SetAction(2, 1, 0, 1, -1, 0);
  u->m_bRandomIdleFrame = 1;
  u->SetCmd(Cmd(1001), 0);
  TickUnit(u);
  EXPECT_EQ(script.Draws(), 1);
  // With four frames a draw of 3 gives frame 3, the last, and the advance wraps it to 0.
  EXPECT_EQ(u->m_byFrame, 0) << "frame 3 drawn, then advanced and wrapped";
}

TEST_F(UnitStandCmdsTest, ASeatedUnitFarFromTheCameraTakesRandomFrames) {
  RuleRandomScript script({2, 2, 2, 2, 2, 2, 2, 2});
  g_bcCamera.m_vEye = Vec3{50, 0, 50};
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 50);
  u->SetCmd(Cmd(1009), 0);
  // Sitting down: action 12 through its frames, then seated.
  for (int i = 0; i < 4; ++i) TickUnit(u);
  ASSERT_EQ(u->m_byAction, 1);
  // Kept as a base, so the checks below count just the draws made while seated.
  const int drawsNear = script.Draws();
  TickUnit(u);
  TickUnit(u);
  EXPECT_EQ(script.Draws(), drawsNear) << "near the camera: frame by frame";
  // The eye is now 2001 away along x; one tick there makes one draw.
  g_bcCamera.m_vEye = Vec3{50 + 2001, 0, 50};
  TickUnit(u);
  EXPECT_EQ(script.Draws(), drawsNear + 1);
  EXPECT_EQ(u->m_byFrame, 3) << "frame 2 drawn, then one advance";
  g_bcCamera.m_vEye = Vec3{};
}

TEST_F(UnitStandCmdsTest, FarFromTheServerPosition) {
  BCVoUnit* me = MakeUnit(10000);  // 10 units a step: limit 225 for a player
  g_bcMyUnit.Set(me);
  BCVoUnit* other = MakeUnit(16001);  // category 1: limit 180 beyond its cell
  // For the monster both conditions must hold. From 10 to 470 is 460 but stays in cell 0; from 470
  // to 490 crosses into cell 1 but is 20, under the limit of 180.
  struct Case {
    BCVoUnit* unit;
    float x, sx;
    int far;
  } cases[] = {
      {me, 10, 235, 0},      // 225 away
      {me, 10, 236, 1},      // 226
      {other, 10, 470, 0},   // far, but in the same 480-unit cell
      {other, 10, 490, 1},   // another cell, 480 away
      {other, 470, 490, 0},  // another cell, 20 away
  };
  for (const Case& c : cases) {
    c.unit->SetPosF(c.x, 0, 10);
    c.unit->m_updCur.m_vServerPos = Vec3{c.sx, 0, 10};
    EXPECT_EQ(c.unit->IsFarFromServerPos(), c.far) << c.x << " " << c.sx;
  }
  // Another player's character is never snapped.
  BCVoUnit* stranger = MakeUnit(10000);
  // Thousands of units off on both axes, so distance cannot be the reason for the 0 below.
  stranger->m_updCur.m_vServerPos = Vec3{5000, 0, 5000};
  EXPECT_EQ(stranger->IsFarFromServerPos(), 0);
}
