// The walking and approach commands ticked on a mesh: following without
// end, items at 64 units, the portal indexes, a rider's pick-up ending its
// mount's command, and the mount carrying an attacking rider.
#include <gtest/gtest.h>

#include <cmath>

#include "Share/unit_nav_fixture.h"

namespace {
class UnitWalkCmdsTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    UnitRecordSpec walker;
    walker.kind = 1;
    walker.speed = 1000;  // 10 units a step
    AddUnit(16001, walker);
    AddUnit(10000, walker);  // a player kind: it has a bag
    AddUnit(19012, walker);  // a siege warp unit
    ASSERT_EQ(OpenDefs(), 1);
    LoadMesh(Grid(8, 8, 100));
  }
  // A registered item lying in the world at (x, z).
  BCEquipment* Drop(float x, float z) {
    BCEquipment* item = new BCEquipment;
    item->m_iDefId = 40001;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    item->m_bPlaced = 1;
    item->SetPosition(Vec3{x, 0, z}, TriangleAt(x, z), 0);
    return item;
  }
  BCVoUnit* Walker(int defId, float x, float z) {
    BCVoUnit* u = MakeUnit(defId);
    Place(u, x, z);
    return u;
  }
};
}  // namespace

TEST_F(UnitWalkCmdsTest, FollowingNeverEndsOnArrival) {
  BCVoUnit* target = Walker(16001, 300, 50);
  BCVoUnit* u = Walker(16001, 50, 50);
  u->SetCmd(Cmd(4001, uint32_t(target->m_iRegIndex)), 0);
  ASSERT_EQ(u->GetCmdCode(), 4001);
  for (int i = 0; i < 60; ++i) TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 4001) << "arrived, and still following";
  EXPECT_EQ(u->m_vPos.x, 300.0f);
  EXPECT_EQ(u->m_vPos.z, 50.0f);
  // The target moves: the unit follows it there.
  target->SetPosition(Vec3{300, 0, 250}, TriangleAt(300, 250), 0);
  for (int i = 0; i < 30; ++i) TickUnit(u);
  EXPECT_EQ(u->m_vPos.z, 250.0f);
  EXPECT_EQ(u->m_vMoveDest.z, 250.0f);
  // The target leaves the world: the next tick ends the command.
  target->m_bInWorld = 0;
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, FollowingARiderCarrierIsRefused) {
  BCVoUnit* carrier = Walker(16001, 300, 50);
  carrier->SetRiding(1);
  BCVoUnit* u = Walker(16001, 50, 50);
  u->SetCmd(Cmd(4001, uint32_t(carrier->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, AnItemExactly64UnitsAwayEndsWithoutAStep) {
  struct Case {
    uint32_t code;
    float dx;
    bool ends;
  } cases[] = {
      {4008, 64.0f, true},
      {4008, 65.0f, false},
      {6001, 64.0f, true},
      {6001, 65.0f, false},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = Walker(10000, 100, 150);
    BCEquipment* item = Drop(100 + c.dx, 150);
    u->SetCmd(Cmd(c.code, uint32_t(item->m_iRegIndex)), 0);
    ASSERT_EQ(u->GetCmdCode(), int(c.code));
    TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), c.ends ? 1001 : int(c.code)) << c.code << " " << c.dx;
    EXPECT_EQ(u->m_vPos.x, c.ends ? 100.0f : 110.0f) << c.code << " " << c.dx;
  }
}

TEST_F(UnitWalkCmdsTest, PickingUpWaitsWithoutABagAndEndsWhenTheItemGoes) {
  BCVoUnit* monster = Walker(16001, 100, 150);
  BCEquipment* item = Drop(400, 150);
  monster->SetCmd(Cmd(6001, uint32_t(item->m_iRegIndex)), 0);
  for (int i = 0; i < 5; ++i) TickUnit(monster);
  EXPECT_EQ(monster->GetCmdCode(), 6001) << "no bag: it waits";
  EXPECT_EQ(monster->m_vPos.x, 100.0f);
  // A player walks to it, and ends when it is picked up by someone else.
  BCVoUnit* u = Walker(10000, 100, 250);
  u->SetCmd(Cmd(4008, uint32_t(item->m_iRegIndex)), 0);
  TickUnit(u);
  EXPECT_GT(u->m_vPos.x, 100.0f);
  item->m_bPlaced = 0;
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, PortalIndexesOutsideTheListEndAtOnce) {
  for (int i = 0; i < 10; ++i) AddPortal(100.0f + 50.0f * float(i), 700);
  struct Case {
    uint32_t code, index;
    int afterTick;  // the code after one tick
  } cases[] = {
      {5013, 10, 1001},           {5014, 10, 1001}, {7036, 10, 1001}, {5014, 9, 5014},  // far from portal 9: it waits
      {5013, uint32_t(-1), 1001},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = Walker(16001, 50, 50);
    u->SetCmd(Cmd(c.code, c.index), 0);
    TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), c.afterTick) << c.code << " " << c.index;
  }
  // With two portals, index 2 is beyond the count.
  g_bcTerrain.m_pPortalDoodads.iCount = 2;
  BCVoUnit* u = Walker(16001, 50, 50);
  u->SetCmd(Cmd(5014, 2), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, WaitingNearAPortalEndsWithin96) {
  AddPortal(196, 50);
  BCVoUnit* u = Walker(16001, 50, 50);
  u->SetCmd(Cmd(5014, 0), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 5014) << "146 away";
  u->SetPosition(Vec3{100, 0, 50}, TriangleAt(100, 50), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001) << "exactly 96 away";
}

TEST_F(UnitWalkCmdsTest, ARiderReachingTheItemEndsItsMountsCommandToo) {
  BCVoUnit* rider = Walker(10000, 100, 150);
  BCVoUnit* mount = Walker(16001, 100, 150);
  rider->m_dwCompanionFlags = 1;
  rider->SetCompanion(mount);
  ASSERT_EQ(rider->GetCompanionUnit(), mount);
  BCEquipment* item = Drop(400, 150);
  mount->SetCmd(Cmd(6003, uint32_t(item->m_iRegIndex)), 0);
  rider->SetCmd(Cmd(6002, uint32_t(item->m_iRegIndex)), 0);
  ASSERT_EQ(mount->GetCmdCode(), 6003);
  ASSERT_EQ(rider->GetCmdCode(), 6002);
  for (int i = 0; i < 10; ++i) {
    TickUnit(mount);
    TickUnit(rider);
  }
  EXPECT_EQ(rider->GetCmdCode(), 6002) << "the mount still walks";
  EXPECT_EQ(rider->m_byAction, 0) << "the rider runs with it";
  for (int i = 0; i < 30 && rider->GetCmdCode() == 6002; ++i) {
    TickUnit(mount);
    TickUnit(rider);
  }
  EXPECT_EQ(rider->GetCmdCode(), 1001);
  EXPECT_EQ(mount->GetCmdCode(), 1001) << "ended by the rider";
  EXPECT_LE(std::fabs(mount->m_vPos.x - 400.0f), 64.0f);
  // Without a companion the rider's command ends at once.
  rider->SetCompanion(nullptr);
  rider->SetCmd(Cmd(6002, uint32_t(item->m_iRegIndex)), 0);
  TickUnit(rider);
  EXPECT_EQ(rider->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, AMountCarriesItsRiderUntilTheRiderHolds) {
  BCVoUnit* target = Walker(16001, 600, 150);
  struct Case {
    uint32_t riderCode;
    uint8_t riderState;
    int code;  // the mount's code after a tick
  } cases[] = {
      {1001, VO_STATE_ACTIVE, 9004},
      {5043, VO_STATE_ACTIVE, 1001},  // the rider holds: the carry ends
      {1001, VO_STATE_DEAD, 1001},
  };
  for (const Case& c : cases) {
    BCVoUnit* mount = Walker(16001, 100, 150);
    BCVoUnit* rider = Walker(10000, 100, 150);
    mount->SetRiding(1);
    mount->SetMount(rider);
    mount->SetCmd(Cmd(9004, uint32_t(target->m_iRegIndex)), 0);
    ASSERT_EQ(mount->GetCmdCode(), 9004);
    rider->m_cmd.m_iCmdCode = c.riderCode;
    rider->m_byState = c.riderState;
    TickUnit(mount);
    EXPECT_EQ(mount->GetCmdCode(), c.code) << c.riderCode;
    if (c.code == 9004) {
      EXPECT_GT(mount->m_vPos.x, 100.0f) << "out of the rider's reach: it walks";
      EXPECT_EQ(rider->m_vPos.x, mount->m_vPos.x) << "carrying its rider";
    }
  }
  // Without a rider the carry ends.
  BCVoUnit* lone = Walker(16001, 100, 150);
  lone->SetCmd(Cmd(9011, uint32_t(target->m_iRegIndex)), 0);
  TickUnit(lone);
  EXPECT_EQ(lone->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, WalkingToAMountFromAfar) {
  BCVoUnit* mount = Walker(16001, 300, 150);
  BCVoUnit* u = Walker(10000, 100, 150);
  u->m_bPlaced = 1;
  u->SetCmd(Cmd(4002, uint32_t(mount->m_iRegIndex)), 0);
  ASSERT_EQ(u->GetCmdCode(), 4002);
  TickUnit(u);
  EXPECT_EQ(u->m_fRadius, 1.0f) << "walking up to the mount";
  EXPECT_EQ(u->m_bPlaced, 0);
  EXPECT_GT(u->m_vPos.x, 100.0f);
  // The mount vanishes: the unit takes commands again.
  mount->m_byState = VO_STATE_GONE;
  TickUnit(u);
  EXPECT_EQ(u->m_bPlaced, 1);
  EXPECT_EQ(u->m_fRadius, 16.0f);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}

TEST_F(UnitWalkCmdsTest, WalkingToAPortalGoesToTheNearestPointOnTheMesh) {
  LoadMapWithMesh(16, Grid(8, 8, 100));
  AddPortal(650, 640);
  AddPortal(2000, 640);  // off the mesh: the nearest centroid of its block
  BCVoUnit* u = Walker(16001, 50, 40);
  u->SetCmd(Cmd(5013, 0), 0);
  ASSERT_EQ(u->GetCmdCode(), 5013);
  EXPECT_EQ(TickWhile(u, 5013, 200) < 200, true);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  EXPECT_EQ(u->m_vPos.x, 650.0f);
  EXPECT_EQ(u->m_vPos.z, 640.0f);
  EXPECT_EQ(m_entries[u].m_iWord0, TriangleAt(650, 640));
  // 7036 ends as soon as the unit is within 96 of the portal.
  u->SetCmd(Cmd(7036, 0), 0);
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  BCVoUnit* w = Walker(16001, 50, 40);
  w->SetCmd(Cmd(5013, 1), 0);
  TickUnit(w);
  EXPECT_EQ(w->GetCmdCode(), 5013);
  EXPECT_LT(w->m_vMoveDest.x, 800.0f) << "a point on the mesh, not the portal";
  EXPECT_EQ(TriangleAt(w->m_vMoveDest.x, w->m_vMoveDest.z), m_entries[w].m_iWord0);
}

TEST_F(UnitWalkCmdsTest, WalkingToASiegeWarpUnitStaysUntilTheServerMovesIt) {
  BCVoUnit* warp = Walker(19012, 400, 150);
  struct Case {
    float x;
    int companion;
    uint8_t linkedState;  // 0xFF: no linked unit
    int code;             // after a tick
    bool moved;
  } cases[] = {
      {100, 0, 0xFF, 4009, true},           {310, 0, 0xFF, 4009, false},  // within 96: it waits
      {100, 1, 0xFF, 4009, false},                                        // riding a companion: it waits
      {100, 0, VO_STATE_DEAD, 1001, false}, {100, 0, VO_STATE_ACTIVE, 4009, true},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = Walker(10000, c.x, 150);
    u->SetCmd(Cmd(4009, uint32_t(warp->m_iRegIndex)), 0);
    ASSERT_EQ(u->GetCmdCode(), 4009);
    u->m_dwCompanionFlags = uint32_t(c.companion);
    if (c.linkedState != 0xFF) {
      BCVoUnit* linked = Walker(16001, 50, 50);
      linked->m_byState = c.linkedState;
      u->SetMount(linked);
    }
    TickUnit(u);
    EXPECT_EQ(u->GetCmdCode(), c.code) << c.x << " " << c.companion << " " << int(c.linkedState);
    EXPECT_EQ(u->m_vPos.x != c.x, c.moved) << c.x << " " << c.companion << " " << int(c.linkedState);
  }
  // The step reports it finished (the warp unit stands off the mesh): the
  // command still stays.
  BCVoUnit* u = Walker(10000, 100, 150);
  u->SetCmd(Cmd(4009, uint32_t(warp->m_iRegIndex)), 0);
  warp->m_iNavTriangle = -1;
  TickUnit(u);
  EXPECT_EQ(u->GetCmdCode(), 4009);
  EXPECT_EQ(u->m_vPos.x, 100.0f);
  // A target that is no warp unit is refused at the start.
  BCVoUnit* plain = Walker(16001, 400, 250);
  u->SetCmd(Cmd(4009, uint32_t(plain->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
}
