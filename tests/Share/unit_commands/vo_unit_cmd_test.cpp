// Command dispatch as command sequences: acceptance, start routines, the
// per-tick dispatch, the stand-up wait and the special-structure rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Share/unit_fixture.h"
#include "objects/castle_door_info.h"
#include "objects/castle_structure_block.h"
#include "objects/special_object_list.h"

namespace {
// The counters are globals because the handlers are plain functions without a place for test
// state; SetUp clears them for each test.
int g_iHandled = 0;
int g_iDieStarts = 0;
void CountHandler(BCVoUnit*, BCDelayedCall*) { ++g_iHandled; }
void CountDieStart(BCVoUnit*) { ++g_iDieStarts; }
// The answer that the listing hook gives for every id, switched by the test of the delisted
// structures.
int g_iListed = 1;
int Listed(int) { return g_iListed; }

class UnitCmdTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    g_iHandled = g_iDieStarts = 0;
    g_iListed = 1;
  }
  // A unit of no definition, registered.
  BCVoUnit* Plain() { return MakeUnit(0, 100, 100); }
};
}  // namespace

TEST(UnitCmdTable, RowsAreSortedAndKnowTheirKinds) {
  // A command code has a start kind, used when SetCmd takes it, and a tick kind, used by each
  // Tick. These rows sample both columns.
  ASSERT_EQ(FindUnitCmdRow(1004)->tick, UNIT_TICK_FALL_BACK);
  EXPECT_EQ(FindUnitCmdRow(5043)->tick, UNIT_TICK_NOTHING);
  EXPECT_EQ(FindUnitCmdRow(3006)->start, UNIT_START_MOVE);
  EXPECT_EQ(FindUnitCmdRow(11008)->start, UNIT_START_UNTHROTTLE);
  EXPECT_EQ(FindUnitCmdRow(9001), nullptr) << "a request code without handler";
  EXPECT_EQ(FindUnitCmdRow(10001), nullptr);
  EXPECT_EQ(FindUnitCmdRow(12004)->tick, UNIT_TICK_PLUGGED);
  // Every code of the table is found (the search needs the order).
  int rows = 0;
  // The scan covers 1000 to 12999 and counts the hits, so adding or removing a row means changing
  // the 93 below. A row out of order can be missed by the search and then lowers the count.
  for (uint32_t code = 1000; code < 13000; ++code) {
    if (const UnitCmdRow* row = FindUnitCmdRow(code)) {
      EXPECT_EQ(row->code, code);
      ++rows;
    }
  }
  EXPECT_EQ(rows, 93);
  // Registration returns 0 when the row's kind leaves no room for a plugged-in function, and 1
  // when it takes it.
  EXPECT_EQ(RegisterUnitCmdHandler(1004, CountHandler), 0) << "a fall-back code takes no handler";
  EXPECT_EQ(RegisterUnitCmdStart(3006, CountDieStart), 0) << "the unit's own start routine";
  EXPECT_EQ(RegisterUnitCmdStart(1002, CountDieStart), 1);
  // This test has no fixture, so it takes its own registration of 1002 out again before other
  // tests run.
  ClearUnitCmdPlugins();
}

TEST_F(UnitCmdTest, LeaveZoneIsStickyAndUnthrottlesTheTicks) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  u->SetCmd(Cmd(5012), 0);
  EXPECT_EQ(u->GetCmdCode(), 5012);
  EXPECT_EQ(g_bTickUnbounded, 1);
  u->m_bIdleMotion = 1;
  // EnterIdle returns 1 even though 5012 stays in force, so its result does not tell whether the
  // command ended.
  EXPECT_EQ(u->EnterIdle(1), 1);
  EXPECT_EQ(u->GetCmdCode(), 5012) << "a handler cannot end 5012 itself";
  EXPECT_EQ(u->m_bIdleMotion, 1) << "refused before anything changes";
  u->SetCmd(Cmd(1002), 0);
  EXPECT_EQ(u->GetCmdCode(), 5012);
}

TEST_F(UnitCmdTest, ARestrictedUnitTakesOnlyItsSet) {
  ASSERT_EQ(OpenDefs(), 1);
  // The current code matters as well as the new one: 1004 is refused from 1001 but taken from
  // 5043.
  struct Case {
    uint32_t current, code;
    bool taken;
  } cases[] = {
      {1001, 3006, false}, {1001, 1002, true},  {1001, 4003, true}, {1001, 11021, true},
      {1001, 9002, false}, {1001, 1004, false}, {5043, 1004, true}, {1001, 8020, true},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = Plain();
    // The current code is written straight into the command, so no start routine runs and no
    // acceptance rule gets in the way of the setup.
    u->m_cmd.m_iCmdCode = c.current;
    // Not being placed is what restricts the unit here; it has no holding status.
    u->m_bPlaced = 0;
    u->m_bIdleMotion = 1;
    u->SetCmd(Cmd(c.code, 5), 0);
    EXPECT_EQ(u->GetCmdCode(), int(c.taken ? c.code : c.current)) << c.current << " " << c.code;
    EXPECT_EQ(u->m_bIdleMotion, 0) << "cleared for a refused command too";
    EXPECT_EQ(u->m_bCmdChanged, c.taken ? 1 : 0);
  }
}

TEST_F(UnitCmdTest, AHoldingStatusRestrictsOnlyPlayersAndCreatures) {
  UnitRecordSpec player, monster;
  monster.kind = 1;
  AddUnit(10000, player);
  AddUnit(16001, monster);
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* p = MakeUnit(10000);
  BCVoUnit* m = MakeUnit(16001);
  // Both units get the same status and the same move command, so the different outcome comes from
  // the kind of unit alone.
  for (BCVoUnit* u : {p, m}) {
    u->m_dwStatus1 = UNIT_STATUS1_HELD;
    u->SetCmd(Cmd(3006), 0);
  }
  EXPECT_EQ(p->GetCmdCode(), 0) << "a held player keeps its command";
  EXPECT_EQ(m->GetCmdCode(), 3006);
}

TEST_F(UnitCmdTest, SmallRefusals) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  // 1008 turns down 7066 but gives way to 7065, so the refusal depends on the pair of codes.
  u->m_cmd.m_iCmdCode = 1008;
  u->SetCmd(Cmd(7066), 0);
  EXPECT_EQ(u->GetCmdCode(), 1008);
  u->SetCmd(Cmd(7065), 0);
  EXPECT_EQ(u->GetCmdCode(), 7065);
  EXPECT_EQ(u->EnterIdle(0), 0);
  EXPECT_EQ(u->GetCmdCode(), 7065) << "only flag 1 ends a command";
}

TEST_F(UnitCmdTest, FallBackCodesBecomeIdleInPlace) {
  ASSERT_EQ(OpenDefs(), 1);
  // A handler on 1001 makes visible in which tick idle starts to run: the first tick swaps the
  // code, the second calls the handler.
  RegisterUnitCmdHandler(1001, CountHandler);
  for (uint32_t code : {1004u, 3001u, 3002u, 3005u, 3020u}) {
    BCVoUnit* u = Plain();
    u->SetCmd(Cmd(7065, 1), 0);
    BSUnitCmd fallBack = Cmd(code, 7, 8, 9);
    fallBack.m_fX = 12.5f;
    u->SetCmd(fallBack, 0);
    // A step other than 0 shows that the swap does not restart the command. Parameters, position
    // and previous command stay too, which would not be so if the fall-back went through SetCmd.
    u->m_iCmdStep = 4;
    g_iHandled = 0;
    u->Tick(nullptr);
    EXPECT_EQ(u->GetCmdCode(), 1001) << code;
    EXPECT_EQ(+u->m_cmd.m_iParam1, 7u);
    EXPECT_EQ(+u->m_cmd.m_fX, 12.5f);
    EXPECT_EQ(+u->m_cmdPrev.m_iCmdCode, 7065u) << "the command before the fall-back";
    EXPECT_EQ(u->m_iCmdStep, 4u);
    EXPECT_EQ(g_iHandled, 0) << "the idle handler runs from the next tick";
    u->Tick(nullptr);
    EXPECT_EQ(g_iHandled, 1);
  }
}

TEST_F(UnitCmdTest, EndCmdGivesIdleThroughSetCmd) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  // The idle command is stamped with the client tick, so a known value is set before it is built.
  g_iClientTick = 77;
  u->SetCmd(Cmd(7065, 3), 0);
  // With the flags cleared after the first SetCmd, the 0x2 checked below must come from EnterIdle.
  u->m_dwUnitFlags = 0;
  EXPECT_EQ(u->EnterIdle(1), 1);
  // Unlike the fall-back swap, this is a new command: parameter 1 goes from 3 to 0, the actor is
  // the unit itself, and 7065 moves to the previous command.
  EXPECT_EQ(+u->m_cmd.m_iCmdCode, 1001u);
  EXPECT_EQ(+u->m_cmd.m_iServerTick, 77u);
  EXPECT_EQ(+u->m_cmd.m_iActorId, uint32_t(u->m_iRegIndex));
  EXPECT_EQ(+u->m_cmd.m_iParam1, 0u);
  EXPECT_EQ(+u->m_cmdPrev.m_iCmdCode, 7065u);
  EXPECT_EQ(u->m_dwUnitFlags & 0x2u, 0x2u);
  // A code without handler does nothing, tick after tick.
  u->SetCmd(Cmd(9001), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(u->Tick(nullptr), 1);
  EXPECT_EQ(u->GetCmdCode(), 9001);
}

namespace {
// A unit whose animation keys carry a 3-frame stand-up (row 13).
class StandUpTest : public UnitCmdTest {
 protected:
  void SetUp() override {
    UnitCmdTest::SetUp();
    WriteModel("anikey/up.B3A", model_writer::MakeAnimation(3, 3));
    AniKeyRecordSpec keys;
    // The row index is the action number, so these keys belong to action 13, which the tests below
    // expect as the stand-up.
    keys.rows[13].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "up"});
    AddAniKey(20001, keys);
    UnitRecordSpec s;
    s.kind = 1;
    s.aniKeyId = 20001;
    AddUnit(16001, s);
    // This unit has no animation key id and stands for the case of an action without frames.
    AddUnit(16002, UnitRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    RegisterUnitCmdHandler(3006, CountHandler);
  }
};
}  // namespace

TEST_F(StandUpTest, LeavingRestPlaysTheStandUpToItsEndFirst) {
  BCVoUnit* u = MakeUnit(16001);
  // 1009 is the rest command; the stand-up is due because the move 3006 is given out of it.
  u->SetCmd(Cmd(1009), 0);
  u->SetCmd(Cmd(3006), 0);
  EXPECT_EQ(u->m_byAction, 13);
  EXPECT_EQ(u->m_bStandUpPending, 1);
  u->Tick(nullptr);  // frame 1
  u->Tick(nullptr);  // frame 2
  EXPECT_EQ(g_iHandled, 0);
  // The wait ends when the frame counter wraps, and the move handler runs in that same tick, so no
  // tick is lost between the two.
  u->Tick(nullptr);  // wraps to 0: the move handler runs
  EXPECT_EQ(u->m_bStandUpPending, 0);
  EXPECT_EQ(g_iHandled, 1);
}

TEST_F(StandUpTest, ARidingUnitMovesAtOnce) {
  BCVoUnit* u = MakeUnit(16001);
  u->SetCmd(Cmd(1009), 0);
  // Riding is set after the rest command and before the move, because the move's start is where
  // the stand-up is decided on.
  u->SetRiding(1);
  u->SetCmd(Cmd(3006), 0);
  EXPECT_EQ(u->m_bStandUpPending, 0);
  u->Tick(nullptr);
  EXPECT_EQ(g_iHandled, 1);
}

TEST_F(StandUpTest, AStandUpWithoutFramesDoesNotHoldTheUnitForEver) {
  BCVoUnit* u = MakeUnit(16002);  // no animation keys: the action has no frames
  u->SetCmd(Cmd(1009), 0);
  u->SetCmd(Cmd(3006), 0);
  // The wait is started even without frames. A counter with no frames has no wrap to reach, so the
  // first tick must drop the wait and go on to the handler.
  ASSERT_EQ(u->m_bStandUpPending, 1);
  u->Tick(nullptr);
  EXPECT_EQ(u->m_bStandUpPending, 0);
  EXPECT_EQ(g_iHandled, 1);
}

TEST_F(UnitCmdTest, ADelistedStructureDiesOnce) {
  ASSERT_EQ(OpenDefs(), 1);
  RegisterUnitCmdStart(1002, CountDieStart);
  g_listedStructureHooks.pfnCountedIdListed = Listed;
  // Castle structures are listed by definition in the castle list in force,
  // 19032 by server id in the six-entry list, 19089 to 19092 by the hook.
  auto setListed = [](BCVoUnit* u, int on) {
    // Each call starts from empty lists, so a structure is listed by the entry made here and by
    // nothing left from the previous id.
    ClearStructureLists();
    g_iListed = on;
    if (!on) return;
    if (u->m_iDefId == 19032) {
      g_specialObjectList.AddSpecialObject(u->m_iServerId, 100, 0);
    } else {
      // The server id 55 differs from the unit's 700, so the match must come from the definition
      // id; it is there to mark the entry as used. The entry sits at index 3 while the count is 1,
      // so a search that stopped at the count would miss it.
      g_castleDoorsCurrent.m_aiServerIds[3] = 55;
      g_castleDoorsCurrent.m_aiDefIds[3] = u->m_iDefId;
      g_castleDoorsCurrent.m_iCount = 1;
    }
  };
  for (int id : {19020, 19027, 19032, 19089, 19092}) {
    g_iDieStarts = 0;
    BCVoUnit* u = MakeUnit(id);
    u->m_iServerId = 700;
    setListed(u, 1);
    u->SetCmd(Cmd(1001), 0);
    u->Tick(nullptr);
    EXPECT_EQ(u->GetCmdCode(), 1001) << id << " still listed";
    setListed(u, 0);
    // Several ticks follow the delisting because the check could fire in each of them; the start
    // routine of 1002 must still run just once.
    for (int i = 0; i < 4; ++i) u->Tick(nullptr);
    EXPECT_EQ(u->GetCmdCode(), 1002) << id;
    EXPECT_EQ(+u->m_cmdPrev.m_iCmdCode, 1001u);
    EXPECT_EQ(g_iDieStarts, 1) << id << ": dies once";
  }
  // A free entry of the castle list holding the definition lists nothing.
  g_iDieStarts = 0;
  BCVoUnit* gate = MakeUnit(19021);
  ClearStructureLists();
  // The server id of this entry stays unset, which makes it free in spite of its definition id.
  g_castleDoorsCurrent.m_aiDefIds[0] = 19021;
  gate->SetCmd(Cmd(1001), 0);
  gate->Tick(nullptr);
  EXPECT_EQ(gate->GetCmdCode(), 1002);
  // Other units are never asked.
  g_iDieStarts = 0;
  BCVoUnit* other = MakeUnit(19033);
  // The lists are without an entry for 19033 and the hook answers 0, so a unit subject to the rule
  // would die in this tick.
  other->Tick(nullptr);
  EXPECT_EQ(other->GetCmdCode(), 0);
  EXPECT_EQ(g_iDieStarts, 0);
}

TEST_F(UnitCmdTest, WalkStartsFollowTheirTargetOrEnd) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  BCVoUnit* target = MakeUnit(0, 400, 100);
  // Parameter 1 carries the target's registry index. The target lies 300 along x from the unit,
  // hence the direction of 1 on that axis.
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 9002);
  EXPECT_EQ(u->m_hTarget.Get(), target);
  EXPECT_FLOAT_EQ(u->m_vMoveDest.x, 400.0f);
  EXPECT_FLOAT_EQ(u->m_fDirX, 1.0f);
  // A target out of the world ends the command at once.
  target->m_bInWorld = 0;
  // No Tick is needed: the start routine itself ends the command. 9007 as the previous command
  // shows that it was taken first.
  u->SetCmd(Cmd(9007, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_EQ(+u->m_cmdPrev.m_iCmdCode, 9007u);
  // The siege warp walk needs a warp unit.
  target->m_bInWorld = 1;
  u->SetCmd(Cmd(4009, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  BCVoUnit* warp = MakeUnit(19013, 0, 500);
  u->SetCmd(Cmd(4009, uint32_t(warp->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 4009);
  EXPECT_EQ(u->m_hTarget.Get(), warp);
  // An item lying in the world.
  BCEquipment* item = new BCEquipment;
  item->m_iDefId = 40001;
  item->SetPosF(250, 0, 100);
  // The item needs its registry index before a command can name it, so it is added to the manager
  // first.
  ASSERT_NE(g_bcInstMgr.Add(item), 0);
  u->SetCmd(Cmd(4008, uint32_t(item->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001) << "not placed in the world";
  item->m_bPlaced = 1;
  u->SetCmd(Cmd(6001, uint32_t(item->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 6001);
  EXPECT_FLOAT_EQ(u->m_vMoveDest.x, 250.0f);
}

TEST_F(UnitCmdTest, StartRoutinesOfTheUnitItself) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  u->m_bAttacking = 1;
  // Parameter 1 keeps its upper half, so 0x12345678 becomes 0x12340000, while parameters 2 and 3
  // are cleared whole.
  u->SetCmd(Cmd(3011, 0x12345678u, 5, 6), 0);
  EXPECT_EQ(+u->m_cmd.m_iParam1, 0x12340000u) << "bytes 0 and 1 cleared";
  EXPECT_EQ(+u->m_cmd.m_iParam2, 0u);
  EXPECT_EQ(+u->m_cmd.m_iParam3, 0u);
  EXPECT_EQ(u->m_bAttacking, 0);
  u->SetCmd(Cmd(3012, 1, 2, 3), 0);
  EXPECT_EQ(+u->m_cmd.m_iParam1, 0u);
  // The portal walk.
  u->SetCmd(Cmd(7036, 1), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001) << "no portals without the map's list";
  AddPortal(1000.0f, 0);
  AddPortal(1001.0f, 0);
  // Parameter 1 counts portals from 0: with two in the list, 1 is the second, at x 1001, and 2 is
  // already out of range.
  u->SetCmd(Cmd(7036, 1), 0);
  EXPECT_EQ(u->GetCmdCode(), 7036);
  EXPECT_FLOAT_EQ(u->m_vMoveDest.x, 1001.0f);
  u->SetCmd(Cmd(7036, 2), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001) << "beyond the count";
  // The stance-off start ends at once outside stance.
  u->SetCmd(Cmd(1014), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  u->m_bStance = 1;
  u->SetCmd(Cmd(1014), 0);
  EXPECT_EQ(u->GetCmdCode(), 1014);
  // Moving to a point, and stopping keeps no step.
  BSUnitCmd move = Cmd(3006);
  move.m_fX = 100;
  move.m_fZ = 300;
  u->SetCmd(move, 0);
  // The unit stands at (100, 100) and goes to (100, 300), straight along z, which is a quarter
  // turn from the x axis.
  EXPECT_FLOAT_EQ(u->m_fMoveHeading, 1.5707964f);
  u->SetCmd(Cmd(1001), 0);
  EXPECT_EQ(u->m_fVelX, 0.0f);
  EXPECT_EQ(u->m_fVelZ, 0.0f);
  EXPECT_EQ(u->m_vMoveDest.z, 0.0f);
}

TEST_F(UnitCmdTest, ToggleRestSwitchesBetweenRestAndIdle) {
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* u = Plain();
  BSUnitCmd cmd = Cmd(0);
  u->ToggleRestCmd(cmd);
  EXPECT_EQ(u->GetCmdCode(), 1009);
  u->ToggleRestCmd(cmd);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  // The last toggle left the unit idle, so a further one would bring rest; death has to block it.
  u->m_byState = VO_STATE_DEAD;
  u->ToggleRestCmd(cmd);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST(UnitTurn, OneStepTowardTheWantedAngle) {
  // One step is pi / 12, or 15 degrees. From 3.0 to -3.0 the short way is about 0.283, longer than
  // a step, so the result is 3.0 + t and is not wrapped back below pi.
  const float t = 0.2617994f;
  struct Case {
    float angle, wanted, want;
  } cases[] = {
      {0.0f, 0.1f, 0.1f},                              // nearer than a step: faces it
      {0.0f, -0.1f, -0.1f},    {0.0f, 1.0f, t},        // one step
      {0.0f, -1.0f, -t},       {0.0f, 0.0005f, 0.0f},  // near enough: unchanged
      {3.0f, -3.0f, 3.0f + t},                         // through pi, the short way
  };
  for (const Case& c : cases) {
    BCVoUnit u;
    u.m_fAngle = c.angle;
    EXPECT_NEAR(u.TurnStepToward(c.wanted), c.want, 1e-5f) << c.angle << " -> " << c.wanted;
  }
}
