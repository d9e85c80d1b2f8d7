#include "objects/vo_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

#include "Share/unit_updates/unit_pool.h"
#include "core/pool/free_list_mgr.h"
#include "objects/vo_object_def.h"
#include "registry_fixture.h"
#include "world/cell_grid.h"
#include "world/zone_nav_mesh.h"

namespace {
// An object that counts its ticks and answers what the test tells it.
class TickProbe : public BCVoObject {
 public:
  int Tick(BCDelayedCall*) override { return ++m_iTicks, m_iAnswer; }
  uint32_t GetChangeFlags() override { return m_uChange; }
  int m_iTicks = 0;
  int m_iAnswer = 1;
  uint32_t m_uChange = 0;
};

// A pooled object class: its Tick counts into a shared counter so that a
// call after it was given back shows.
int g_iPooledTicks = 0;
class PooledProbe : public BCVoObject {
 public:
  int Tick(BCDelayedCall*) override { return ++g_iPooledTicks, 1; }
};

using VoObjectTest = RegistryTest;
// The update list as before the first zone: never set up. A list once set
// up and released still grows its pool on demand, so the process's list is
// made anew; its generation only moves on, so no holder of an entry from an
// earlier test can take a new entry for its own.
class VoObjectNoListTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    const uint32_t generation = g_bcDelayedCallList.GetGeneration();
    std::destroy_at(&g_bcDelayedCallList);
    std::construct_at(&g_bcDelayedCallList);
    while (g_bcDelayedCallList.GetGeneration() <= generation) g_bcDelayedCallList.Clear();
  }
};
}  // namespace

TEST(VoObject, InitMakesALiveEmptyObject) {
  BCVoObjectDef def(nullptr, 41234);
  TickProbe o;
  o.m_iRegIndex = 7;
  o.m_uSerial = 9;
  o.m_uFlags = 0xFF;
  o.m_byState = 0;
  o.m_iServerId = 5;
  o.m_iNavTriangle = 3;
  o.SetPosF(1, 2, 3);
  o.SetAngle(1.5f);
  o.Invalidate();
  EXPECT_EQ(o.m_uMarker, VO_DEAD_MARKER);
  ASSERT_EQ(o.Init(&def), 1);
  EXPECT_EQ(o.m_uMarker, VO_LIVE_MARKER);
  EXPECT_EQ(o.m_iDefId, 41234);
  EXPECT_EQ(o.m_iRegIndex, 0);
  EXPECT_EQ(o.m_uSerial, 0u);
  EXPECT_EQ(o.m_uFlags, 0u);
  EXPECT_EQ(o.m_byState, 1);
  EXPECT_EQ(o.m_iServerId, 0);
  EXPECT_EQ(o.m_iNavTriangle, -1);
  EXPECT_EQ(o.m_vPos.x, 0.0f);
  EXPECT_EQ(o.m_fAngle, 0.0f);
  o.Init(nullptr);
  EXPECT_EQ(o.m_iDefId, 0);
}

TEST(VoObject, BaseAnswersTheNeutralDefaultsAndFixedValues) {
  BCVoObject o;
  EXPECT_EQ(o.AsUnit(), nullptr);
  EXPECT_EQ(o.AsEquipment(), nullptr);
  EXPECT_EQ(o.AsBodyCompo(), nullptr);
  EXPECT_EQ(o.AsDoodad(), nullptr);
  EXPECT_EQ(o.AsSfx(), nullptr);
  EXPECT_EQ(o.GetDefDrivenMode(), 2);
  EXPECT_EQ(o.GetKindMask(), 15);
  EXPECT_EQ(o.GetGroupId(), -1);
  EXPECT_EQ(o.Spare8(), -1);
  EXPECT_EQ(o.GetItemListA(3), 1);
  EXPECT_EQ(o.GetItemValueM(), 1);
  EXPECT_EQ(o.NeedsRepair(), 1);
  EXPECT_EQ(o.GetScale(), 1.0f);
  EXPECT_EQ(o.Tick(nullptr), 1);
  EXPECT_EQ(o.ReleaseToPool(), 0);
  EXPECT_EQ(o.EnterWorld(1, 2, 3, -1, 0, 0), 0);
  Vec3 a, b;
  EXPECT_EQ(o.GetBoundingBox(&a, &b), 0);
  VoIntPair p{5, 6};
  o.GetOffsetA(&p);
  EXPECT_EQ(p.x + p.z, 0);
  p = {5, 6};
  o.GetPairB(&p);
  EXPECT_EQ(p.x + p.z, 0);
  int x = 3, y = 4;
  o.GetScreenAnchor(&x, &y);
  EXPECT_EQ(x + y, 0);
  EXPECT_EQ(AuditFieldA(), 0);
  EXPECT_EQ(AuditFieldB(), -1);
  EXPECT_EQ(AuditFieldC(), 0);
}

TEST(VoObject, UnitFixedAnswersAndAsUnit) {
  BCVoUnit u;
  BCVoObject& o = u;
  EXPECT_EQ(o.AsUnit(), &u);
  EXPECT_EQ(o.QueryA(), 0);
  EXPECT_EQ(o.QueryC(), 1);
  EXPECT_EQ(o.QueryF(nullptr, 0), 1);
  EXPECT_EQ(o.QueryG(), 1);
  EXPECT_EQ(o.ApplyServerBlockD(nullptr), 1);
  EXPECT_EQ(o.GetDefDrivenMode(), 1);  // a unit without definition is of category 1
}

TEST(VoObject, SetPositionStoresOnlyTrianglesInsideTheMesh) {
  SetZoneNavTriangleCount(10);
  struct Case {
    int triangle;
    int stored;
    bool raised;
  } cases[] = {{4, 4, true}, {4, 4, false}, {-1, 4, false}, {10, 4, false}, {9, 9, true}, {0, 0, true}};
  BCVoObject o;
  for (const Case& c : cases) {
    o.m_uFlags = 0;
    const Vec3 pos{float(c.triangle), 1, 2};
    EXPECT_EQ(o.SetPosition(pos, c.triangle, 77), 1);
    EXPECT_EQ(o.m_vPos.x, pos.x) << c.triangle;
    EXPECT_EQ(o.m_iNavTriangle, c.stored) << c.triangle;
    EXPECT_EQ((o.m_uFlags & VO_FLAG_NAV_CHANGED) != 0, c.raised) << c.triangle;
  }
  SetZoneNavTriangleCount(0);
  o.SetPosition(Vec3{}, 1, 0);
  EXPECT_EQ(o.m_iNavTriangle, 0);  // no mesh: nothing is inside it
}

TEST(VoObject, CellRectIsTheSquareInTheFlippedGridFrame) {
  g_cellGrid.Init(4096, 2048);  // 64 cells along z
  BCVoObject o;
  o.SetPosF(100.9f, 0, 300.7f);
  VoIntPair lo, hi;
  ASSERT_EQ(o.GetCellRect(&lo, &hi), 1);
  EXPECT_EQ(lo.x, 84);
  EXPECT_EQ(hi.x, 116);
  EXPECT_EQ(lo.z, 64 - 300 - 17);
  EXPECT_EQ(hi.z, 64 - 300 + 15);
  g_cellGrid.Free();
}

TEST(VoObject, ChangePendingLooksAtItsFiveBits) {
  TickProbe o;
  for (uint32_t bit : {0x10u, 0x100u, 0x200u, 0x400u, 0x800u}) {
    o.m_uChange = bit;
    EXPECT_EQ(IsChangePending(&o), 1) << bit;
  }
  for (uint32_t bits : {0u, 0x1u, 0x20u, 0x80u, 0x1000u, 0xFFFFF0EFu}) {
    o.m_uChange = bits;
    EXPECT_EQ(IsChangePending(&o), 0) << bits;
  }
}

TEST_F(VoObjectTest, RegisterUpdateTwiceMakesOneEntry) {
  TickProbe o;
  EXPECT_EQ(o.RegisterUpdate(), 1);
  BCDelayedCall* entry = o.m_pUpdateEntry;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(o.RegisterUpdate(), 1);
  EXPECT_EQ(o.m_pUpdateEntry, entry);
  EXPECT_EQ(ListEntries(), 1);
  EXPECT_EQ(o.GetUpdateSerial(), entry->m_iSerial);
  RunTicks(3);
  EXPECT_EQ(o.m_iTicks, 3);
}

TEST_F(VoObjectTest, TickingStopsOnAnswerZeroOrStateZero) {
  TickProbe a, b;
  a.RegisterUpdate();
  b.RegisterUpdate();
  RunTicks(2);
  a.m_iAnswer = 0;
  b.m_byState = VO_STATE_GONE;
  RunTicks(3);
  EXPECT_EQ(a.m_iTicks, 3);  // two, then the one that answered 0
  EXPECT_EQ(b.m_iTicks, 2);  // not called once its state is 0
  EXPECT_EQ(a.m_pUpdateEntry, nullptr);
  EXPECT_EQ(b.m_pUpdateEntry, nullptr);
  EXPECT_EQ(a.GetUpdateSerial(), 0);
  EXPECT_EQ(ListEntries(), 0);
  // A finished object may register again.
  a.m_iAnswer = 1;
  a.RegisterUpdate();
  RunTicks(1);
  EXPECT_EQ(a.m_iTicks, 4);
}

TEST_F(VoObjectTest, RegisteredObjectRemovedWhileQueuedIsNotTickedAgain) {
  TickProbe* o = new TickProbe;
  const int index = g_bcInstMgr.Add(o);
  ASSERT_GT(index, INST_OBJECT_INDEX_BASE);
  o->RegisterUpdate();
  BCDelayedCall* entry = o->m_pUpdateEntry;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_pfnCallback, &VoObjectUpdateRegistered);
  RunTicks(1);
  EXPECT_EQ(o->m_iTicks, 1);
  // A newcomer in the same slot is a different object with another serial.
  g_bcInstMgr.Remove(index);
  TickProbe* newcomer = new TickProbe;
  ASSERT_EQ(g_bcInstMgr.Add(newcomer), index);
  RunTicks(3);
  EXPECT_EQ(newcomer->m_iTicks, 0);
  EXPECT_EQ(ListEntries(), 0);
}

TEST_F(VoObjectTest, DeletedObjectTakesItsDirectEntryWithIt) {
  TickProbe* o = new TickProbe;
  o->RegisterUpdate();
  ASSERT_EQ(o->m_pUpdateEntry->m_pfnCallback, &VoObjectUpdateDirect);
  RunTicks(1);
  delete o;  // under ASan a later call through the raw pointer would show
  RunTicks(3);
  EXPECT_EQ(ListEntries(), 0);
}

TEST_F(VoObjectTest, PooledUnitGivenBackIsNeverCalled) {
  InitUnitPool(4, 4);
  BCVoUnit* unit = NewUnitFromPool();
  ASSERT_NE(unit, nullptr);
  unit->InitFromDef(nullptr);
  unit->RegisterUpdate();
  RunTicks(1);
  EXPECT_EQ(unit->ReleaseToPool(), 1);
  EXPECT_FALSE(unit->IsLive());
  EXPECT_EQ(ListEntries(), 0);
  RunTicks(2);
  FreeUnitPool();
}

TEST_F(VoObjectTest, PooledObjectGivenBackIsNeverCalledAgain) {
  BCFreeListMgr<PooledProbe> pool;
  pool.Init(2, 2, 0);
  PooledProbe* o = pool.NewInstance();
  o->Init(nullptr);
  o->RegisterUpdate();
  RunTicks(2);
  EXPECT_EQ(g_iPooledTicks, 2);
  o->Invalidate();
  pool.FreeInstance(o);
  RunTicks(1);
  EXPECT_EQ(g_iPooledTicks, 2);
  // The same memory handed out again is a new object without an entry.
  PooledProbe* again = pool.NewInstance();
  ASSERT_EQ(again, o);
  again->Init(nullptr);
  RunTicks(3);
  EXPECT_EQ(g_iPooledTicks, 2);
}

TEST_F(VoObjectTest, ObjectOutlivingAClearedListDoesNotTouchIt) {
  TickProbe* o = new TickProbe;
  o->RegisterUpdate();
  g_bcDelayedCallList.Clear();  // the zone exit frees every entry first
  EXPECT_EQ(o->GetUpdateSerial(), 0);
  delete o;  // must not write into the freed entry
  g_bcDelayedCallList.Init();
  TickProbe again;
  again.RegisterUpdate();
  RunTicks(1);
  EXPECT_EQ(again.m_iTicks, 1);
}

TEST_F(VoObjectNoListTest, RegisterUpdateWithoutRoomLeavesNoEntry) {
  // The list was never set up, so its pool cannot give an entry.
  TickProbe o;
  EXPECT_EQ(o.RegisterUpdate(), 1);
  EXPECT_EQ(o.m_pUpdateEntry, nullptr);
  EXPECT_EQ(o.GetUpdateSerial(), 0);
  EXPECT_TRUE(Exists("ORUN_ERR000.TXT"));
}
