// Getting on and off a mount, releasing the companion and the special tool,
// ticked on a mesh with four-frame actions: the 4-unit reach of the ride
// point, the kneeling mount serving one rider at a time, the link on both
// ends, the mount's leave effect once, a ride point off the mesh, the tool's
// 64-unit reach, its turning and its work once per pass of the action.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_nav_fixture.h"
#include "Share/unit_updates/unit_pool.h"
#include "Share/unit_updates/world_update_apply.h"
#include "core/state/client_options.h"
#include "net/duel_names.h"
#include "net/world_update_queue.h"
#include "rules/duel_opponent.h"
#include "rules/tables/p2p_trade_offer.h"
#include "support/object_def_writer.h"
#include "ui/world_overlay/name_tags.h"

namespace {
constexpr int kRider = 10000;  // a player kind: it has persistent data
constexpr int kMount = 16001;
constexpr int kSpecial = 19022;  // a target of the special tool
constexpr int kLeaveEffect = 80011;
constexpr int kWorkEffect = 80675;
constexpr int kTool = 40035;  // an item of kind 35
constexpr int kToolSound = 93500;
constexpr int kMountSound = 90996;
constexpr float kPi = 3.14159265f;

using unit_fixture::MakeFrames;

// Definitions and models are collected first, then OpenDefs opens them, and the mesh is loaded
// last, so every unit a test makes through At finds its record, its keys and ground under it. The
// tests then give commands with SetCmd and advance the units they choose by hand, one tick at a
// time. A unit that is not ticked does nothing of its own between two checks.
class UnitRideCmdsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    ASSERT_EQ(InstallUnitRideAndEffectCmds(), 1);
    File(DEF_FILE_SFX).Add(kLeaveEffect, SfxRecordBytes(SfxRecordSpec{}));
    File(DEF_FILE_SFX).Add(kWorkEffect, SfxRecordBytes(SfxRecordSpec{}));
    WriteModel("anikey/four.B3A", model_writer::MakeAnimation(4, 4));
    // The mount's ride point 120 units to its side, its saddle 60 up.
    WriteModel("anikey/mountbase.B3R", MakeFrames({{"uppoint", 240, 0, 0}, {"had", 0, 120, 0}}));
    // The points of the base model are written at twice their distance in the world: 240 to the
    // side and 120 up come out as 120 and 60.
    AniKeyRecordSpec riderKeys;
    for (int row : {0, 2, 5, 6, 10}) riderKeys.rows[row].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "four"});
    // Row 39 is the one action here with a key frame other than 0, which lets a test tell the work
    // on frame 2 from the start of the action.
    riderKeys.rows[39].push_back(AniKeySpec{0, 0, 2, 0, 0, 0, "four"});  // key frame 2
    AddAniKey(20001, riderKeys);
    AniKeyRecordSpec mountKeys = riderKeys;
    mountKeys.baseModel = "mountbase";
    AddAniKey(20002, mountKeys);
    UnitRecordSpec rider;
    rider.kind = 1;
    rider.speed = 1000;  // 10 units a step
    rider.aniKeyId = 20001;
    // The mount's record below is a copy of this one, so both ends of a pair carry the same leave
    // effect. Count(kLeaveEffect) therefore counts the effect whichever of the two units it comes
    // from.
    rider.links20[11] = kLeaveEffect;
    AddUnit(kRider, rider);
    UnitRecordSpec mount = rider;
    mount.aniKeyId = 20002;
    AddUnit(kMount, mount);
    // The special target shares the rider's record values; what sets it apart for the tool
    // commands is its id.
    AddUnit(kSpecial, rider);
    EquipmentRecordSpec tool;
    tool.itemClass = 35;
    tool.soundId1 = kToolSound;
    AddEquipment(kTool, tool);
    ASSERT_EQ(OpenDefs(), 1);
    // The mesh covers 0 to 800 on both axes and has no height function, so its ground lies at
    // height 0.
    LoadMesh(Grid(8, 8, 100));
  }

  // The model sources are attached before the unit is placed, so its ride point and saddle can be
  // read as soon as this returns. Place also gives the unit its triangle on the current mesh;
  // after the mesh is replaced, Place has to be called again.
  BCVoUnit* At(int defId, float x, float z) {
    BCVoUnit* u = MakeUnit(defId);
    u->AttachModelSources();
    Place(u, x, z);
    return u;
  }
  static Vec3 RidePoint(BCVoUnit* mount) {
    Vec3 p;
    mount->GetRidePoint(&p);
    return p;
  }
  static Vec3 Saddle(BCVoUnit* mount) {
    Vec3 p;
    mount->GetSaddlePoint(&p);
    return p;
  }
  // The names cross over between the two ends. The rider holds the mount as its companion, while
  // the mount's GetMount gives the rider and its IsRiding means that it is being ridden. Both ends
  // must also be marked dirty with 0x20, and the rider with 0x100 as well.
  static void ExpectLinked(BCVoUnit* rider, BCVoUnit* mount) {
    EXPECT_EQ(rider->GetCompanion(), mount);
    EXPECT_EQ(rider->HasCompanion(), 1);
    EXPECT_EQ(mount->GetMount(), rider);
    EXPECT_EQ(mount->IsRiding(), 1);
    EXPECT_NE(rider->m_dwDirty2 & 0x20u, 0u);
    EXPECT_NE(mount->m_dwDirty2 & 0x20u, 0u);
    EXPECT_NE(rider->m_dwDirty2 & 0x100u, 0u);
  }
  // A rider linked to its mount as the get-on commands leave them.
  void LinkByHand(BCVoUnit* rider, BCVoUnit* mount) {
    // Sets the four link values and nothing else: the rider is not moved to the saddle, and its
    // radius and placed mark stay as they were.
    mount->SetRiding(1);
    rider->SetCompanion(mount);
    mount->SetMount(rider);
    rider->SetHasCompanion(1);
  }
};
}  // namespace

TEST_F(UnitRideCmdsTest, ARiderWithinFourUnitsTurnsAndMountsWithoutWalking) {
  // The reach includes its limit: at 4.0 the rider stays where it is and begins to turn, at 4.5
  // its first tick moves it.
  struct Case {
    float dx;
    bool walks;
  } cases[] = {{4.0f, false}, {4.5f, true}};
  for (const Case& c : cases) {
    BCVoUnit* mount = At(kMount, 200, 200);
    mount->SetAngle(0.5f);
    const Vec3 ride = RidePoint(mount);
    BCVoUnit* rider = At(kRider, ride.x + c.dx, ride.z);
    // A radius of 1 cannot be mistaken for the 16 checked at the end, so that value must have come
    // from the command.
    rider->m_fRadius = 1.0f;
    rider->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
    ASSERT_EQ(rider->GetCmdCode(), 4003);
    TickUnit(rider);
    EXPECT_EQ(rider->m_vPos.x != ride.x + c.dx, c.walks) << c.dx;
    // For the walking case the first step is all that matters; the rest checks the mounting
    // itself.
    if (c.walks) continue;
    EXPECT_FLOAT_EQ(rider->m_fAngle, 0.2617994f) << "one turn step toward the mount's facing";
    TickWhile(rider, 4003, 20);
    EXPECT_EQ(rider->GetCmdCode(), 1001);
    // The turn takes two steps: from 0 to 0.2618, and then the remaining 0.2382 is less than a
    // full step, so the angle lands exactly on the mount's 0.5.
    EXPECT_FLOAT_EQ(rider->m_fAngle, 0.5f);
    ExpectLinked(rider, mount);
    const Vec3 seat = Saddle(mount);
    EXPECT_FLOAT_EQ(rider->m_vPos.x, seat.x);
    EXPECT_FLOAT_EQ(rider->m_vPos.y, seat.y);
    EXPECT_FLOAT_EQ(rider->m_vPos.z, seat.z);
    EXPECT_FLOAT_EQ(rider->m_fGroundY, seat.y);
    EXPECT_FLOAT_EQ(rider->m_fRadius, 16.0f);
    EXPECT_EQ(rider->m_bPlaced, 1);
  }
}

TEST_F(UnitRideCmdsTest, AMountGoneDuringTheMountRestoresTheRider) {
  BCVoUnit* mount = At(kMount, 200, 200);
  const Vec3 ride = RidePoint(mount);
  // At 10 units a step the 200 units take about 20 ticks, so the rider is still on its way when
  // the mount disappears on the second one.
  BCVoUnit* rider = At(kRider, ride.x, ride.z - 200);
  rider->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
  TickUnit(rider);
  EXPECT_EQ(rider->GetCmdCode(), 4003);
  // Both values are spoilt on purpose before the mount leaves the world, so that finding 16 and 1
  // afterwards proves the early end restored them.
  rider->m_fRadius = 1.0f;
  rider->m_bPlaced = 0;
  mount->m_bInWorld = 0;
  TickUnit(rider);
  EXPECT_EQ(rider->GetCmdCode(), 1001);
  EXPECT_FLOAT_EQ(rider->m_fRadius, 16.0f);
  EXPECT_EQ(rider->m_bPlaced, 1);
  EXPECT_EQ(rider->HasCompanion(), 0);
}

TEST_F(UnitRideCmdsTest, TwoRidersShareAKneelingMountOneAfterTheOther) {
  BCVoUnit* mount = At(kMount, 200, 200);
  const Vec3 ride = RidePoint(mount);
  BCVoUnit* first = At(kRider, ride.x, ride.z);
  BCVoUnit* second = At(kRider, ride.x + 1, ride.z);
  g_bcMyUnit.Set(first);
  for (BCVoUnit* u : {first, second}) u->SetCmd(Cmd(4006, uint32_t(mount->m_iRegIndex)), 0);
  // The order decides who is served: the first rider is ticked first and takes the mount, so the
  // second already finds it busy in the same round.
  TickUnits({first, second});
  EXPECT_EQ(mount->m_bMountBusy, 1);
  EXPECT_EQ(UnitCmdEntryWord(&m_entries[first], 0), 1);
  EXPECT_EQ(Sounds(kMountSound), 1) << "the mount kneels";
  int waited = 0;
  while (first->GetCmdCode() == 4006 && waited < 40) {
    TickUnit(first);
    ++waited;
    // Stops before the second rider gets another tick. With the mount just freed, that tick would
    // claim it again, and the checks below for an idle mount and two sounds would fail.
    if (first->GetCmdCode() != 4006) break;
    TickUnit(second);
    EXPECT_EQ(UnitCmdEntryWord(&m_entries[second], 0), 0) << "the second waits in phase 0";
    // Waiting means standing still: the second rider keeps its own place, one unit beside the ride
    // point.
    EXPECT_EQ(second->m_vPos.x, ride.x + 1);
  }
  ASSERT_EQ(first->GetCmdCode(), 1001);
  EXPECT_GT(waited, 3);
  ExpectLinked(first, mount);
  const Vec3 seat = Saddle(mount);
  EXPECT_FLOAT_EQ(first->m_vPos.x, seat.x);
  EXPECT_FLOAT_EQ(first->m_vPos.y, seat.y);
  EXPECT_FLOAT_EQ(first->m_vPos.z, seat.z);
  EXPECT_FLOAT_EQ(first->m_fRadius, 16.0f);
  EXPECT_EQ(first->m_bPlaced, 1);
  EXPECT_EQ(first->m_byAction, 10) << "seated";
  EXPECT_EQ(mount->m_bMountBusy, 0);
  EXPECT_EQ(Sounds(kMountSound), 2) << "kneel and rise";
  // Now the second takes its turn.
  TickUnit(second);
  EXPECT_EQ(UnitCmdEntryWord(&m_entries[second], 0), 1);
  EXPECT_EQ(mount->m_bMountBusy, 1);
  TickWhile(second, 4006, 40);
  EXPECT_EQ(second->GetCmdCode(), 1001);
  EXPECT_EQ(mount->m_bMountBusy, 0);
}

TEST_F(UnitRideCmdsTest, ARidePointOffTheMeshLogsOncePerCommand) {
  BCVoUnit* mount = At(kMount, 250, 250);
  // The ride point is read on the full mesh, because the cell to leave out is worked out from it.
  const Vec3 ride = RidePoint(mount);
  g_bcTerrain.FreeNavMesh();
  const int holeC = int(ride.x / 100), holeR = int(ride.z / 100);
  // The function answers which cells exist, so this keeps all but the one under the ride point.
  // That point is 120 units from the mount, while the mount stands in the middle of a cell 100
  // wide, so the missing cell is never the mount's own.
  LoadMesh(Grid(8, 8, 100, [&](int c, int r) { return c != holeC || r != holeR; }));
  // The mount's triangle index belonged to the mesh just freed, so it is placed again to get one
  // from the new mesh.
  Place(mount, 250, 250);
  BCVoUnit* rider = At(kRider, 50, 650);
  rider->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
  for (int i = 0; i < 6; ++i) TickUnit(rider);
  EXPECT_EQ(rider->GetCmdCode(), 4003);
  EXPECT_EQ(rider->m_vPos.x, 50.0f) << "nothing to walk on";
  const char* kLine = "can't get riding position -- BCVoUnit::ProcessCmdUpHorseAnim";
  EXPECT_EQ(CountLogged(kLine), 1);
  // Passing through 1001 ends the first command, so the next 4003 starts afresh with its own right
  // to one line in the log.
  rider->SetCmd(Cmd(1001), 0);
  rider->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
  for (int i = 0; i < 3; ++i) TickUnit(rider);
  EXPECT_EQ(CountLogged(kLine), 2) << "a new command logs again";
}

TEST_F(UnitRideCmdsTest, DismountingKeepingAGoneMountSpawnsItsLeaveEffectOnce) {
  BCVoUnit* mount = At(kMount, 200, 200);
  BCVoUnit* rider = At(kRider, 200, 200);
  LinkByHand(rider, mount);
  mount->m_byState = VO_STATE_GONE;
  // The first parameter of 5063 and 5060 chooses what becomes of the mount: 1 keeps it as the
  // companion, 0 releases it.
  rider->SetCmd(Cmd(5063, 1), 0);
  ASSERT_EQ(rider->GetCmdCode(), 5063);
  TickUnit(rider);
  EXPECT_EQ(Count(kLeaveEffect), 1);
  // The mark is used up by the first tick. The command looks at it again later, and the count of 1
  // after the end shows that a cleared mark gives no second effect.
  EXPECT_EQ(mount->m_bLeaveSfxPending, 0);
  EXPECT_EQ(rider->m_byAction, 6);
  TickWhile(rider, 5063, 20);
  EXPECT_EQ(rider->GetCmdCode(), 1001);
  EXPECT_EQ(Count(kLeaveEffect), 1) << "the second test finds the mark";
  EXPECT_EQ(rider->HasCompanion(), 0);
  EXPECT_EQ(rider->GetCompanion(), mount) << "kept as the companion";
  EXPECT_TRUE(rider->HasCompanion2());
  EXPECT_TRUE(mount->HasCompanion4());
  EXPECT_EQ(mount->IsRiding(), 0);
  EXPECT_EQ(rider->m_bPlaced, 1);
}

TEST_F(UnitRideCmdsTest, ReleasingAGoneMountEndsAtOnceWithoutAnimation) {
  BCVoUnit* mount = At(kMount, 200, 200);
  for (uint32_t code : {5063u, 5060u}) {
    BCVoUnit* rider = At(kRider, 200, 200);
    LinkByHand(rider, mount);
    // Set again on each pass, after linking, since both codes use the same mount with a new rider.
    mount->m_byState = VO_STATE_GONE;
    // The rider starts in action 2 because 6 is the action of getting off; had that been played,
    // the check below would find it.
    rider->SetAction(2, 1, 0, 0, -1, 0);
    rider->SetCmd(Cmd(code, 0), 0);
    TickUnit(rider);
    EXPECT_EQ(rider->GetCmdCode(), 1001) << code;
    EXPECT_NE(rider->m_byAction, 6) << code;
    EXPECT_EQ(rider->m_bPlaced, 1) << code;
    // Releasing a gone mount leaves no effect, unlike keeping one, which spawns it on the first
    // tick.
    EXPECT_EQ(Count(kLeaveEffect), 0) << code;
  }
}

TEST_F(UnitRideCmdsTest, GettingOffPutsTheRiderAtTheRidePointOrAtTheMount) {
  // The intact mesh has to come first, since the second pass replaces it for the rest of the test.
  for (bool hole : {false, true}) {
    BCVoUnit* mount = At(kMount, 250, 250);
    const Vec3 ride = RidePoint(mount);
    if (hole) {
      g_bcTerrain.FreeNavMesh();
      const int holeC = int(ride.x / 100), holeR = int(ride.z / 100);
      LoadMesh(Grid(8, 8, 100, [&](int c, int r) { return c != holeC || r != holeR; }));
      Place(mount, 250, 250);
    }
    BCVoUnit* rider = At(kRider, 250, 250);
    LinkByHand(rider, mount);
    rider->SetCmd(Cmd(5063, 0), 0);
    TickWhile(rider, 5063, 20);
    ASSERT_EQ(rider->GetCmdCode(), 1001) << hole;
    // With the ride point on the mesh the rider lands there; with its cell missing it falls back
    // to the mount's own place at (250, 250).
    EXPECT_FLOAT_EQ(rider->m_vPos.x, hole ? 250.0f : ride.x) << hole;
    EXPECT_FLOAT_EQ(rider->m_vPos.z, hole ? 250.0f : ride.z) << hole;
    // The triangle must be that of the new place, or the rider's next walk would start from the
    // wrong one.
    EXPECT_EQ(rider->m_iNavTriangle, TriangleAt(rider->m_vPos.x, rider->m_vPos.z)) << hole;
    EXPECT_EQ(rider->GetCompanion(), nullptr) << "released";
    EXPECT_EQ(rider->HasCompanion(), 0);
    EXPECT_EQ(Count(kLeaveEffect), 0) << "a mount still there has no leave effect";
  }
}

TEST_F(UnitRideCmdsTest, GettingOffAKneelingMountWaitsForTheKneel) {
  BCVoUnit* mount = At(kMount, 200, 200);
  const Vec3 ride = RidePoint(mount);
  BCVoUnit* rider = At(kRider, 200, 200);
  g_bcMyUnit.Set(rider);
  LinkByHand(rider, mount);
  rider->SetCmd(Cmd(5060, 1), 0);
  TickUnit(rider);
  EXPECT_EQ(mount->m_bMountBusy, 1);
  EXPECT_EQ(mount->m_byAction, 6) << "it kneels";
  // While the mount kneels the rider stays in the seated action and does not begin to get off.
  EXPECT_EQ(rider->m_byAction, 10);
  TickWhile(rider, 5060, 40);
  ASSERT_EQ(rider->GetCmdCode(), 1001);
  EXPECT_EQ(mount->m_bMountBusy, 0);
  EXPECT_FLOAT_EQ(rider->m_vPos.x, ride.x);
  EXPECT_EQ(rider->HasCompanion(), 0);
  EXPECT_EQ(rider->GetCompanion(), mount);
  EXPECT_TRUE(mount->HasCompanion4());
  EXPECT_EQ(Sounds(kMountSound), 2);
}

TEST_F(UnitRideCmdsTest, TheToolReachesSixtyFourUnits) {
  // The limit itself counts as within reach. One hundredth beyond it the command goes on too, but
  // the unit is not yet in the work action.
  struct Case {
    float dx;
    bool works;
  } cases[] = {{64.0f, true}, {64.01f, false}};
  for (const Case& c : cases) {
    BCVoUnit* target = At(kSpecial, 300, 300);
    BCVoUnit* u = At(kRider, 300 - c.dx, 300);
    u->SetCmd(Cmd(9015, uint32_t(target->m_iRegIndex)), 0);
    TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), 9015) << c.dx;
    EXPECT_EQ(u->m_byAction == 39, c.works) << c.dx;
  }
  // A target that is not a special unit ends the command.
  BCVoUnit* other = At(kMount, 300, 300);
  // At 20 units the unit is well within reach, so the kind of target is the one thing that can end
  // the command here.
  BCVoUnit* u = At(kRider, 280, 300);
  u->SetCmd(Cmd(9014, uint32_t(other->m_iRegIndex)), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitRideCmdsTest, TurningTowardTheToolTarget) {
  const float step = 0.2617994f;
  // A difference of 0.0005 is too small to be corrected and stays. One of 0.1 is below a turn step
  // and closes to exactly 0, and one of 1.0 shrinks by a single step, from either side. The target
  // is 50 units away, within reach, so no walking mixes into the result.
  struct Case {
    float angle, after;
  } cases[] = {{0.0005f, 0.0005f}, {0.1f, 0.0f}, {1.0f, 1.0f - step}, {-1.0f, -1.0f + step}};
  for (const Case& c : cases) {
    BCVoUnit* target = At(kSpecial, 350, 300);  // straight along +x: heading 0
    BCVoUnit* u = At(kRider, 300, 300);
    u->SetAngle(c.angle);
    u->SetCmd(Cmd(9015, uint32_t(target->m_iRegIndex)), 0);
    TickUnit(u);
    EXPECT_NEAR(u->m_fAngle, c.after, 1e-6) << c.angle;
  }
}

TEST_F(UnitRideCmdsTest, TheWorkHappensOncePerPassOfTheAction) {
  BCVoUnit* target = At(kSpecial, 350, 300);
  BCVoUnit* u = At(kRider, 300, 300);
  g_bcMyUnit.Set(u);
  Wear(u, 0, kTool);
  u->SetCmd(Cmd(9014, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(u);  // the action starts
  EXPECT_EQ(u->m_byAction, 39);
  EXPECT_EQ(Count(kWorkEffect), 0);
  // Frames 1 2 3 0 1 2 3 0 1 2 3: the key frame 2 comes three times.
  for (int i = 0; i < 11; ++i) TickUnit(u);
  EXPECT_EQ(Count(kWorkEffect), 3);
  EXPECT_EQ(Sounds(kToolSound), 3);
  EXPECT_EQ(u->GetCmdCode(), 9014) << "the server ends the work";
  // Without a player unit the tool is silent, the effect still comes.
  g_bcMyUnit.Reset();
  // Four ticks are one whole pass, frames 0 1 2 3, and so bring one more effect.
  for (int i = 0; i < 4; ++i) TickUnit(u);
  EXPECT_EQ(Count(kWorkEffect), 4);
  EXPECT_EQ(Sounds(kToolSound), 3);
}

TEST_F(UnitRideCmdsTest, UsingTheToolWalksUpFirst) {
  BCVoUnit* target = At(kSpecial, 600, 300);
  BCVoUnit* u = At(kRider, 300, 300);
  u->SetCmd(Cmd(9014, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(u);
  EXPECT_FLOAT_EQ(u->m_vPos.x, 310.0f);
  // The unit heads for the target's own position rather than for a point at the edge of the reach;
  // being near enough is what stops it.
  EXPECT_FLOAT_EQ(u->m_vMoveDest.x, 600.0f);
  // From 300 it takes 24 steps to reach 540, which is 60 from the target, so 40 ticks leave time
  // for the work to begin. The command does not end by itself, so the full number is used.
  TickWhile(u, 9014, 40);
  EXPECT_EQ(u->GetCmdCode(), 9014);
  EXPECT_EQ(u->m_byAction, 39) << "arrived within reach and working";
  // Out of the world: the command ends.
  u->m_bInWorld = 0;
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitRideCmdsTest, WorkingFromAMountEndsWhileTheCompanionWalks) {
  BCVoUnit* mount = At(kMount, 300, 300);
  BCVoUnit* u = At(kRider, 300, 300);
  LinkByHand(u, mount);
  mount->SetCmd(MoveCmd(500, 300), 0);
  ASSERT_EQ(mount->GetCmdCode(), 3006);
  u->SetCmd(Cmd(9015, 12345), 0);  // no such target: not looked up
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_EQ(mount->GetCmdCode(), 3006) << "the companion walks on";
  // The companion standing, a missing target ends both.
  mount->m_cmd.m_iCmdCode = 5043;
  // The same command with the same missing target as before. What differs is the companion's code:
  // 3006 was left alone, 5043 is ended together with the rider's command.
  u->SetCmd(Cmd(9015, 12345), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_EQ(mount->GetCmdCode(), 1001);
}

TEST_F(UnitRideCmdsTest, TheMountApproachesTheToolTarget) {
  BCVoUnit* target = At(kSpecial, 600, 300);
  BCVoUnit* mount = At(kMount, 300, 300);
  BCVoUnit* rider = At(kRider, 300, 300);
  // The command goes to the mount itself, but it needs a rider linked to it, so the same order
  // fails here and works after LinkByHand.
  mount->SetCmd(Cmd(9016, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(mount);
  EXPECT_EQ(mount->GetCmdCode(), 1001) << "no rider behind the mount handle";
  LinkByHand(rider, mount);
  mount->SetCmd(Cmd(9016, uint32_t(target->m_iRegIndex)), 0);
  TickWhile(mount, 9016, 40);
  EXPECT_EQ(mount->GetCmdCode(), 9016);
  EXPECT_LE(std::fabs(mount->m_vPos.x - 600.0f), 64.0f);
  EXPECT_EQ(mount->m_byAction, 2) << "stands within reach";
}

TEST_F(UnitRideCmdsTest, ReleasingTheCompanion) {
  const float meshY = 0.0f;
  // Without a companion the unit still lands and ends.
  BCVoUnit* alone = At(kRider, 300, 300);
  // Lifted 77 above the ground, so that a height of 0 afterwards shows the command put the unit
  // down.
  alone->SetPosF(300, 77, 300);
  alone->m_dwCompanionFlags = 0x1;
  alone->SetCmd(Cmd(1011), 0);
  TickUnit(alone);
  EXPECT_EQ(alone->GetCmdCode(), 1001);
  EXPECT_EQ(alone->HasCompanion(), 0);
  EXPECT_EQ(alone->GetCompanion(), nullptr);
  EXPECT_FLOAT_EQ(alone->m_vPos.y, meshY);
  EXPECT_FLOAT_EQ(alone->m_fGroundY, meshY);
  EXPECT_EQ(alone->m_byAction, 2);
  EXPECT_EQ(Count(kLeaveEffect), 1);
  // With one, the link is undone on both ends.
  BCVoUnit* mount = At(kMount, 400, 300);
  BCVoUnit* rider = At(kRider, 400, 300);
  LinkByHand(rider, mount);
  // For a pair the bit is set on the mount, for the lone unit above on itself. Each release adds
  // one leave effect, and the mount's bit must be cleared again.
  mount->m_dwCompanionFlags = 0x1;
  rider->SetCmd(Cmd(1011), 0);
  TickUnit(rider);
  EXPECT_EQ(rider->GetCmdCode(), 1001);
  EXPECT_EQ(rider->GetCompanion(), nullptr);
  EXPECT_EQ(rider->HasCompanion(), 0);
  EXPECT_EQ(mount->IsRiding(), 0);
  EXPECT_EQ(mount->m_dwCompanionFlags & 0x1u, 0u);
  EXPECT_EQ(mount->m_bInWorld, 0) << "the companion leaves the spatial index";
  EXPECT_EQ(rider->m_bInWorld, 1);
  EXPECT_EQ(Count(kLeaveEffect), 2);
}

TEST_F(UnitRideCmdsTest, TheRideCommandsEndEarlyOnTheirChecks) {
  BCVoUnit* mount = At(kMount, 250, 250);
  // A held rider ends the get-on without restoring anything.
  BCVoUnit* held = At(kRider, 250, 250);
  held->m_fRadius = 1.0f;
  held->m_uFlags |= 0x20;
  held->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
  TickUnit(held);
  EXPECT_EQ(held->GetCmdCode(), 1001);
  // Compare the mount that disappears, where the radius returns to 16: a held rider keeps the 1 it
  // had.
  EXPECT_FLOAT_EQ(held->m_fRadius, 1.0f);
  EXPECT_EQ(mount->IsRiding(), 0);
  // An open trade offer, or no linked mount, ends the get-off at once.
  for (bool linked : {true, false}) {
    BCVoUnit* rider = At(kRider, 250, 250);
    ASSERT_NE(rider->m_pTradeOffer, nullptr);
    if (linked) LinkByHand(rider, mount);
    for (uint32_t code : {5063u, 5060u}) {
      // Closed before each command, because the pass for 5063 leaves the offer open and 5060 has
      // to be accepted first.
      rider->m_pTradeOffer->m_byFlag = 0;
      rider->SetCmd(Cmd(code, 0), 0);
      ASSERT_EQ(rider->GetCmdCode(), int(code));
      // The offer opens after the command was taken.
      rider->m_pTradeOffer->m_byFlag = linked ? 1 : 0;
      rider->m_bPlaced = 0;
      TickUnit(rider);
      EXPECT_EQ(rider->GetCmdCode(), 1001) << code << " " << linked;
      EXPECT_EQ(rider->m_bPlaced, 1) << code << " " << linked;
      // The open offer ends the command but not the ride: the rider keeps its mount, which is also
      // why the second code still finds a linked pair.
      EXPECT_EQ(rider->HasCompanion(), linked ? 1 : 0) << code;
      EXPECT_EQ(mount->m_bMountBusy, 0) << code;
    }
  }
}

namespace {
// The riding pair as the world update and the ride commands leave it, and
// the rules that read it: one convention for both roads.
class RidingLinksTest : public UnitRideCmdsTest {
 protected:
  static constexpr int kRiderId = 501;
  static constexpr int kMountId = 502;
  void SetUp() override {
    // The base goes first, as the units the updates create need its definitions and mesh.
    UnitRideCmdsTest::SetUp();
    ASSERT_EQ(InitUnitPool(8, 8), 1);
    InstallWorldUpdateApplyHooks();
    g_iCurrentZone = 4;
  }
  // The duel names, the option, the hooks and the queue are global and would carry over into the
  // next test, so they are reset here. The unit pool goes last, so that it outlasts the base's own
  // teardown.
  void TearDown() override {
    ClearDuelNames();
    g_clientOptions.m_iHideOtherPlayers = 0;
    g_worldUpdateApplyHooks = {};
    g_bcWorldUpdateQueue.Release();
    UnitRideCmdsTest::TearDown();
    FreeUnitPool();
  }
  // Builds the record of a unit that stands idle in 1001. No link is set; a test fills in the
  // rider or mount id itself before applying it.
  static BSUnitUpdate Appear(int serverId, int defId, float x, float z) {
    BSUnitUpdate r;
    r.m_iServerId = serverId;
    r.m_iDefId = defId;
    r.m_cmd.m_iCmdCode = 1001;
    r.m_cmd.m_iActorId = uint32_t(serverId);
    r.m_vServerPos = Vec3{x, 0, z};
    return r;
  }
  static void Apply(const BSUnitUpdate& r) {
    BSWorldUpdate u;
    u.records = {r};
    ApplyWorldUpdate(u);
  }
  // Gives null for a server id that no object has, as well as for an object that is not a unit.
  static BCVoUnit* UnitOf(int serverId) {
    BCVoObject* o = g_bcInstMgr.FindByServerId(serverId);
    return o ? o->AsUnit() : nullptr;
  }
  static void SetDuelist(const char* name) {
    // The block holds two names at fixed places, the second at DUEL_NAME_SIZE. The zero fill ends
    // each of them, so the name given must be shorter than DUEL_NAME_SIZE, or the second copy
    // would overwrite its tail.
    uint8_t bytes[sizeof(BSDuelNames)] = {};
    std::memcpy(bytes, name, std::strlen(name));
    std::memcpy(bytes + DUEL_NAME_SIZE, "Other", 5);
    SetDuelNames(bytes);
  }
};
}  // namespace

TEST_F(RidingLinksTest, TheWorldUpdateAndTheRideCommandLinkOneWayAndTheRulesReadIt) {
  enum How { kRiderLink, kMountLink, kRideCommand };
  struct Case {
    const char* what;
    How how;
    bool riderIsMe;
  } cases[] = {
      {"the rider's record names its mount", kRiderLink, false},
      {"the mount's record names its rider", kMountLink, false},
      {"the rider got on by the ride command", kRideCommand, false},
      {"the player's record names its mount", kRiderLink, true},
      {"the player got on by the ride command", kRideCommand, true},
  };
  // Stands in as the player when the rider is someone else, since the rules below compare units
  // with the player's.
  BCVoUnit* bystander = At(kRider, 600, 600);
  int next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Units of earlier cases stay in the world, so each case gets its own ids: 501 and 502, then
    // 511 and 512, up to 541 and 542. UnitOf then cannot return a unit of an earlier case.
    const int riderId = kRiderId + 10 * next, mountId = kMountId + 10 * next;
    ++next;
    BCVoUnit* rider = nullptr;
    BCVoUnit* mount = nullptr;
    switch (c.how) {
      case kRiderLink: {
        Apply(Appear(mountId, kMount, 300, 300));
        mount = UnitOf(mountId);
        ASSERT_NE(mount, nullptr);
        // Done before the rider's record is applied, so the link is made with the mount's model
        // sources in place.
        mount->AttachModelSources();
        BSUnitUpdate r = Appear(riderId, kRider, 100, 100);
        // The field in the rider's record carries the mount's id, and in the case below the
        // mount's record carries the rider's. The rider appears at (100, 100), far from the mount,
        // so finding it on the saddle proves that the link moved it.
        r.m_iRiderId = mountId;
        Apply(r);
        rider = UnitOf(riderId);
        break;
      }
      case kMountLink: {
        Apply(Appear(riderId, kRider, 100, 100));
        BSUnitUpdate r = Appear(mountId, kMount, 300, 300);
        r.m_iMountId = riderId;
        Apply(r);
        rider = UnitOf(riderId);
        mount = UnitOf(mountId);
        break;
      }
      case kRideCommand: {
        mount = At(kMount, 300, 300);
        const Vec3 ride = RidePoint(mount);
        rider = At(kRider, ride.x, ride.z);
        rider->SetCmd(Cmd(4003, uint32_t(mount->m_iRegIndex)), 0);
        TickWhile(rider, 4003, 20);
        break;
      }
    }
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(mount, nullptr);
    rider->SetNickName("Duelist");
    g_bcMyUnit.Set(c.riderIsMe ? rider : bystander);

    // The rider rides (the riding bit, the mount its companion); the mount
    // is ridden and links back to its rider; the rider sits on the saddle.
    EXPECT_EQ(rider->HasCompanion(), 1);
    EXPECT_EQ(rider->GetCompanionUnit(), mount);
    EXPECT_EQ(rider->IsRiding(), 0);
    EXPECT_EQ(mount->IsRiding(), 1);
    EXPECT_EQ(mount->GetMount(), rider);
    EXPECT_EQ(mount->HasCompanion(), 0);
    const Vec3 seat = Saddle(mount);
    EXPECT_FLOAT_EQ(rider->m_vPos.x, seat.x);
    EXPECT_FLOAT_EQ(rider->m_vPos.y, seat.y);
    EXPECT_FLOAT_EQ(rider->m_vPos.z, seat.z);
    EXPECT_FLOAT_EQ(rider->m_fGroundY, seat.y);

    // The duel rule looks through the mount at its rider; the player's own
    // mount is never the opponent.
    SetDuelist("duelist");
    EXPECT_EQ(IsDuelOpponent(mount), !c.riderIsMe);
    EXPECT_EQ(IsDuelOpponent(rider), !c.riderIsMe);
    // With a name that fits nobody the mount stops being an opponent, so the earlier answer came
    // from its rider's name and not merely from its being ridden.
    SetDuelist("Nobody");
    EXPECT_FALSE(IsDuelOpponent(mount));
    // Hiding other players hides a mount that carries one, not the player's.
    g_clientOptions.m_iHideOtherPlayers = 1;
    EXPECT_EQ(IsHiddenOtherCharacter(mount), c.riderIsMe ? 0 : 1);
    g_clientOptions.m_iHideOtherPlayers = 0;
    g_bcMyUnit.Set(nullptr);
  }
}

TEST_F(RidingLinksTest, AMountWhoseRecordClearsItsMountIsNoLongerRidden) {
  Apply(Appear(kRiderId, kRider, 100, 100));
  BSUnitUpdate r = Appear(kMountId, kMount, 300, 300);
  r.m_iMountId = kRiderId;
  Apply(r);
  BCVoUnit* mount = UnitOf(kMountId);
  ASSERT_NE(mount, nullptr);
  UnitOf(kRiderId)->SetNickName("Duelist");
  SetDuelist("Duelist");
  // Must hold first, or the same question answered with no at the end would prove nothing about
  // the cleared link.
  ASSERT_TRUE(IsDuelOpponent(mount));
  // Carries just the server id and the flag; the flag alone has to undo the link.
  BSUnitUpdate cleared;
  cleared.m_iServerId = kMountId;
  cleared.m_dwFlags = UPD_F_NO_MOUNT;
  Apply(cleared);
  EXPECT_EQ(mount->IsRiding(), 0);
  EXPECT_EQ(mount->GetMount(), nullptr);
  EXPECT_FALSE(IsDuelOpponent(mount));
}
