// The movement step on meshes written by the mesh writer: arriving exactly,
// refusals that change nothing, turning, wall slides and their end, a unit
// boxed in, and the hop limit logged once per command.
#include <gtest/gtest.h>

#include <cmath>

#include "Share/unit_nav_fixture.h"
#include "engine/device/engine_math.h"
#include "world/zone_nav_mesh.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTurn = kPi / 12.0f;

float Slope(float x, float z) { return 0.5f * x + 0.25f * z + 10.0f; }

class UnitNavMoveTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    UnitRecordSpec walker;
    walker.kind = 1;
    walker.speed = 1000;  // 10 units a step
    AddUnit(16001, walker);
    UnitRecordSpec fast = walker;
    fast.speed = 2000;
    AddUnit(16002, fast);
    fast.speed = 3000;
    AddUnit(16003, fast);
    ASSERT_EQ(OpenDefs(), 1);
  }
  struct Snapshot {
    Vec3 pos;
    float angle;
    int action, tri, sliding;
  };
  static Snapshot Take(const BCVoUnit* u) {
    return Snapshot{u->m_vPos, u->m_fAngle, u->m_byAction, u->m_iNavTriangle, u->m_bSliding};
  }
  static void ExpectSame(const Snapshot& a, const BCVoUnit* u) {
    EXPECT_EQ(a.pos.x, u->m_vPos.x);
    EXPECT_EQ(a.pos.y, u->m_vPos.y);
    EXPECT_EQ(a.pos.z, u->m_vPos.z);
    EXPECT_EQ(a.angle, u->m_fAngle);
    EXPECT_EQ(a.action, u->m_byAction);
    EXPECT_EQ(a.tri, u->m_iNavTriangle);
    EXPECT_EQ(a.sliding, u->m_bSliding);
  }
};
}  // namespace

TEST_F(UnitNavMoveTest, AMoveAcrossSeveralTrianglesEndsExactlyOnThePoint) {
  LoadMesh(Grid(8, 8, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 30);
  const BSUnitCmd move = MoveCmd(705, 640);
  const int start = u->m_iNavTriangle;
  u->SetCmd(move, 0);
  ASSERT_EQ(u->GetCmdCode(), 3006);
  const int ticks = TickWhile(u, 3006, 500);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_GT(ticks, 80) << "about 900 units at 10 a step";
  EXPECT_LT(ticks, 100);
  EXPECT_EQ(u->m_vPos.x, 705.0f);
  EXPECT_EQ(u->m_vPos.z, 640.0f);
  EXPECT_NEAR(u->m_vPos.y, Slope(705, 640), 1e-3);
  EXPECT_EQ(u->m_fGroundY, u->m_vPos.y);
  EXPECT_EQ(u->m_iNavTriangle, int(move.m_iParam1));
  EXPECT_NE(u->m_iNavTriangle, start);
  EXPECT_EQ(u->m_byAction, 0) << "the running loop";
}

TEST_F(UnitNavMoveTest, APointWithinOneStepIsReachedAtOnce) {
  LoadMesh(Grid(4, 4, 100, nullptr, Slope));
  struct Case {
    float x, z;  // destination from (50, 30)
    int result;
  } cases[] = {
      {55, 35, 1},     // d^2 = 50 <= 100, the unit's own triangle
      {50, 40, 1},     // exactly one step
      {50, 40.5f, 2},  // a little more: one step toward it
  };
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(16001);
    Place(u, 50, 30);
    const int tri = TriangleAt(c.x, c.z);
    EXPECT_EQ(u->DoMoveNavMesh(nullptr, c.x, 0, c.z, tri), c.result) << c.x << "," << c.z;
    if (c.result == 1) {
      EXPECT_EQ(u->m_vPos.x, c.x);
      EXPECT_EQ(u->m_vPos.z, c.z);
      EXPECT_NEAR(u->m_vPos.y, Slope(c.x, c.z), 1e-3);
    } else {
      EXPECT_NEAR(u->m_vPos.z, 40.0f, 1e-4);
    }
  }
}

TEST_F(UnitNavMoveTest, AnUnusableDestinationOrANearPointChangesNothing) {
  LoadMesh(Grid(4, 4, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 30);
  u->m_fAngle = 2.0f;
  u->m_byAction = 2;
  const Snapshot before = Take(u);
  const int count = TriangleCount();
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 300, 0, 300, -1), 1);
  ExpectSame(before, u);
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 300, 0, 300, count), 1);
  ExpectSame(before, u);
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 50.5f, 0, 30.5f, TriangleAt(50, 30)), 1) << "d^2 = 0.5";
  ExpectSame(before, u);
  // And a 3006 to such a point ends on its first tick.
  u->SetCmd(MoveCmd(50.5f, 30.5f), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitNavMoveTest, AUnitFacingAwayTurnsOneTwelfthOfHalfATurnAStep) {
  LoadMesh(Grid(8, 1, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 750, 40);
  u->m_fAngle = 0.0f;  // facing +x, the destination lies toward -x
  const int tri = TriangleAt(50, 40);
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 50, 0, 40, tri), 2);
  EXPECT_NEAR(u->m_fAngle, kTurn, 1e-6);
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 50, 0, 40, tri), 2);
  EXPECT_NEAR(u->m_fAngle, 2 * kTurn, 1e-6);
  EXPECT_NEAR(u->m_vPos.x, 730.0f, 1e-3) << "the walk does not wait for the turn";
  // A difference below the turn step is closed in one step.
  u->m_fAngle = WrapAngle(kPi - 0.1f);
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 50, 0, 40, tri), 2);
  EXPECT_NEAR(u->m_fAngle, std::atan2(0.0f, -1.0f), 1e-6);
}

TEST_F(UnitNavMoveTest, HeadOnIntoAWallSlidesTowardTheNearerEnd) {
  // One row of cells: the top edge z = 100 is a wall.
  struct Case {
    float x, z;
    float slideX;
  } cases[] = {
      {130, 90, -1.0f},  // the edge's first vertex (100, 100) is nearer
      {190, 99, 1.0f},   // its second vertex (200, 100) is nearer
      {150, 90, -1.0f},  // equally far: toward the first vertex
  };
  LoadMesh(Grid(4, 1, 100, nullptr, Slope));
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(16002);  // 20 a step
    Place(u, c.x, c.z);
    const int t0 = u->m_iNavTriangle;
    EXPECT_EQ(u->DoMoveNavMesh(nullptr, c.x, 0, 300, TriangleAt(350, 50)), 2);
    EXPECT_EQ(u->m_bSliding, 1);
    EXPECT_FLOAT_EQ(u->m_fSlideDirX, c.slideX) << c.x;
    EXPECT_NEAR(u->m_fSlideDirZ, 0.0f, 1e-6);
    EXPECT_NEAR(u->m_vPos.x, c.x, 1e-4) << "stopped at the wall";
    EXPECT_NEAR(u->m_vPos.z, 99.999f, 1e-4);
    EXPECT_EQ(u->m_iNavTriangle, t0);
    EXPECT_FLOAT_EQ(u->m_vSlideFromDir.z, 1.0f);
  }
}

TEST_F(UnitNavMoveTest, ASlideEndsOnlyOnEnteringAnotherTriangle) {
  // A wall along z = 100 except over cell (0, 0), which has a cell above.
  LoadMesh(Grid(
      4, 2, 100, [](int c, int r) { return r == 0 || c == 0; }, Slope));
  BCVoUnit* u = MakeUnit(16002);
  Place(u, 130, 90);
  const int t0 = u->m_iNavTriangle;
  const int dest = TriangleAt(50, 150);
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 130, 0, 300, dest), 2);
  ASSERT_EQ(u->m_bSliding, 1);
  ASSERT_FLOAT_EQ(u->m_fSlideDirX, -1.0f);
  // Along the wall inside the same triangle: still sliding.
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 130, 0, 300, dest), 2);
  EXPECT_NEAR(u->m_vPos.x, 110.0f, 1e-3);
  EXPECT_EQ(u->m_iNavTriangle, t0);
  EXPECT_EQ(u->m_bSliding, 1);
  // Into cell (0, 0), whose top edge leads on: the slide ends there.
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 130, 0, 300, dest), 2);
  EXPECT_NEAR(u->m_vPos.x, 90.0f, 1e-3);
  EXPECT_EQ(u->m_iNavTriangle, TriangleAt(90, 99.99f));
  EXPECT_EQ(u->m_bSliding, 0);
  // The height of that step came from the triangle the step began on.
  EXPECT_NEAR(u->m_fGroundY, Slope(90, u->m_vPos.z), 1e-3);
}

TEST_F(UnitNavMoveTest, ABoxedInUnitAnswersOneWithoutMoving) {
  // The unit's triangle lies far from where it stands: no edge of it is
  // crossed, none of its neighbours holds the unit, no edge is near, and
  // no wall lies ahead.
  LoadMesh(Grid(1, 1, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  u->SetPosition(Vec3{500, 0, 500}, 0, 0);
  ASSERT_EQ(u->m_iNavTriangle, 0);
  const Snapshot before = Take(u);
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 900, 0, 500, 1), 1);
  EXPECT_EQ(u->m_vPos.x, before.pos.x);
  EXPECT_EQ(u->m_vPos.z, before.pos.z);
  EXPECT_EQ(u->m_iNavTriangle, 0);
  EXPECT_EQ(u->m_bSliding, 0);
}

TEST_F(UnitNavMoveTest, AUnitOffTheMeshCannotWalk) {
  LoadMesh(Grid(2, 2, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  u->SetPosF(50, 0, 50);
  u->m_iNavTriangle = -1;  // entered without a triangle
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 150, 0, 150, TriangleAt(150, 150)), 1);
  EXPECT_EQ(u->m_vPos.x, 50.0f);
  EXPECT_EQ(u->m_vPos.z, 50.0f);
}

TEST_F(UnitNavMoveTest, TheHopLimitIsLoggedOncePerCommand) {
  // 1200 cells of 0.05 units: a step of 30 crosses more than 999 triangles.
  LoadMesh(Grid(1200, 1, 0.05f));
  BCVoUnit* u = MakeUnit(16003);
  Place(u, 0.02f, 0.03f);
  BSUnitCmd follow = MoveCmd(59.0f, 0.03f);
  u->SetCmd(follow, 0);
  const Snapshot before = Take(u);
  EXPECT_EQ(u->DoMoveNavMesh(nullptr, 59.0f, 0, 0.03f, int(follow.m_iParam1)), 1);
  EXPECT_EQ(u->m_vPos.x, before.pos.x) << "the unit stays where it was";
  EXPECT_EQ(u->m_iNavTriangle, before.tri);
  EXPECT_EQ(CountLogged("Maybe Infinite loop[16003]"), 1);
  EXPECT_EQ(CountLogged("DoMoveNavMesh["), 1);
  // The same command retrying logs nothing more.
  for (int i = 0; i < 5; ++i) u->DoMoveNavMesh(nullptr, 59.0f, 0, 0.03f, int(follow.m_iParam1));
  EXPECT_EQ(CountLogged("Maybe Infinite loop"), 1);
  // A new command may log it once again.
  u->SetCmd(follow, 0);
  u->DoMoveNavMesh(nullptr, 59.0f, 0, 0.03f, int(follow.m_iParam1));
  u->DoMoveNavMesh(nullptr, 59.0f, 0, 0.03f, int(follow.m_iParam1));
  EXPECT_EQ(CountLogged("Maybe Infinite loop"), 2);
}

TEST_F(UnitNavMoveTest, TheRunningActionByTheCurrentAction) {
  LoadMesh(Grid(4, 4, 100, nullptr, Slope));
  BCVoUnit* u = MakeUnit(16001);
  Place(u, 50, 30);
  // Without an animation set the start-up actions are never chosen.
  struct Case {
    int before, after;
  } cases[] = {{2, 0}, {21, 22}, {15, 15}, {27, 27}, {3, 0}, {0, 0}};
  for (const Case& c : cases) {
    u->m_byAction = uint8_t(c.before);
    u->DoMoveNavMesh(nullptr, 350, 0, 350, TriangleAt(350, 350));
    EXPECT_EQ(u->m_byAction, c.after) << c.before;
  }
}

TEST_F(UnitNavMoveTest, TheZoneMeshGivesObjectsItsTriangleCount) {
  LoadMesh(Grid(3, 2, 100));
  EXPECT_EQ(GetZoneNavTriangleCount(), 12);
  BCVoUnit* u = MakeUnit(16001);
  u->SetPosition(Vec3{10, 0, 10}, 11, 0);
  EXPECT_EQ(u->m_iNavTriangle, 11);
  u->SetPosition(Vec3{10, 0, 10}, 12, 0);
  EXPECT_EQ(u->m_iNavTriangle, 11) << "beyond the mesh: not stored";
  g_bcTerrain.FreeNavMesh();
  EXPECT_EQ(GetZoneNavTriangleCount(), 0);
  // A terrain other than the world's leaves the zone's count alone.
  BCTerrain other;
  ASSERT_EQ(other.LoadNavMesh("unitnav"), 1);
  EXPECT_EQ(GetZoneNavTriangleCount(), 0);
}

TEST_F(UnitNavMoveTest, AStepIntoANewTriangleTakesTheHeightOfTheOldOne) {
  // Heights x^2 / 100: the plane of cell 0's lower triangle rises 1 a unit,
  // that of cell 1's upper triangle 3.
  LoadMesh(Grid(2, 1, 100, nullptr, [](float x, float) { return x * x / 100.0f; }));
  BCVoUnit* u = MakeUnit(16002);  // 20 a step
  Place(u, 90, 50);
  const int t0 = u->m_iNavTriangle;
  ASSERT_EQ(u->DoMoveNavMesh(nullptr, 190, 0, 50, TriangleAt(190, 50)), 2);
  EXPECT_NEAR(u->m_vPos.x, 110.0f, 1e-4);
  EXPECT_NE(u->m_iNavTriangle, t0);
  EXPECT_EQ(u->m_iNavTriangle, TriangleAt(110, 50));
  EXPECT_NEAR(u->m_fGroundY, 110.0f, 1e-3) << "the plane of the triangle the step began on";
  EXPECT_NEAR(g_bcTerrain.GetNavTriHeight(110, 50, u->m_iNavTriangle), 130.0f, 1e-3);
}
