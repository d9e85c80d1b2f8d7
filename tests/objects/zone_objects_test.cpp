// A zone's objects from start to end: units made from their definition out
// of the unit pool, items beside them, all entered, ticked, left and
// removed, then the zone left the way the zone loop leaves it. Run under
// ASan this shows no leak and no access to a freed object or entry.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/def_files_fixture.h"
#include "support/error_logs.h"
#include "world/zone_nav_mesh.h"

namespace {
constexpr int kUnitDef = 10001;
constexpr int kUnits = 10000;
constexpr int kItems = 10000;

class ZoneObjectsTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    InstallObjHandleHooks();
    File(DEF_FILE_UNIT).Add(kUnitDef, UnitRecordBytes(UnitRecordSpec{}));
    ASSERT_EQ(WriteAndOpen(), 1);
    InitUnitPool(2000, 100);
    StartZone();
  }
  void TearDown() override {
    LeaveZone();
    DefFilesTest::TearDown();
  }
  static void StartZone() {
    g_iClientTick = 0;
    g_bcDelayedCallList.Init();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    SetZoneNavTriangleCount(100);
  }
  // The zone loop's teardown order: the update list first, then the
  // registry, then the pools.
  static void LeaveZone() {
    g_bcMyUnit.Reset();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    FreeUnitPool();
  }
  static void RunTicks(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    }
  }
  // Units from the definition and items, all entered, every tenth ticking
  // (the update list's pool holds about 20,900 entries, and every leaving
  // object takes one for its removal).
  static void Populate(int units, int items, int serverIdBase, std::vector<BCVoObject*>* out) {
    for (int i = 0; i < units; ++i) {
      BCVoObject* unit = g_bcInstMgr.CreateInstanceWithServerId(kUnitDef, serverIdBase + i);
      ASSERT_NE(unit, nullptr);
      ASSERT_NE(unit->AsUnit(), nullptr);
      unit->SetPosition(Vec3{float(i % 100) * 30, 0, float(i / 100) * 30}, i % 100, 0);
      if (i % 10 == 0) unit->RegisterUpdate();
      out->push_back(unit);
    }
    for (int i = 0; i < items; ++i) {
      BCEquipment* item = new BCEquipment;
      ASSERT_NE(g_bcInstMgr.AddWithServerId(item, 128000 + serverIdBase + i), 0);
      item->SetPosition(Vec3{float(i % 100) * 30, 0, float(i / 100) * 30}, -1, 0);
      item->m_bPlaced = 1;
      if (i % 10 == 0) item->RegisterUpdate();
      out->push_back(item);
    }
  }
};
}  // namespace

TEST_F(ZoneObjectsTest, TwentyThousandObjectsEnterLeaveAndTheZoneEnds) {
  std::vector<BCVoObject*> objects;
  Populate(kUnits, kItems, 1, &objects);
  ASSERT_EQ(g_bcInstMgr.GetUnitCount(), kUnits);
  ASSERT_EQ(g_bcInstMgr.GetObjectCount(), kItems);
  BCVoUnit* mine = objects[0]->AsUnit();
  g_bcMyUnit.SetUnit(mine);
  EXPECT_EQ(mine->m_pUnitDef, g_bcVoDefMgr.FindDef(kUnitDef));
  EXPECT_EQ(g_bcInstMgr.FindByServerId(5000), objects[4999]);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(128000 + 5000), objects[kUnits + 4999]);
  RunTicks(3);

  // Everything leaves: items go on the next tick, units after 1800. The
  // player's unit stays selected until it is removed.
  for (int i = kUnits; i < kUnits + kItems; ++i) objects[size_t(i)]->LeaveWorld();
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
  RunTicks(1);  // the finished entries go back to the list's pool
  for (int i = 0; i < kUnits; ++i) objects[size_t(i)]->LeaveWorld();
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], mine);
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), kUnits);
  RunTicks(1800);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 0);
  EXPECT_EQ(g_bcMyUnit.GetUnit(), nullptr);  // the player's unit went with them
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));
  EXPECT_EQ(g_bcInstMgr.FindByServerId(5000), nullptr);
  objects.clear();

  // A second wave reuses the slots and the pool, and part of it is still in
  // the world, ticking and queued to leave, when the zone is left.
  Populate(kUnits, kItems, 50000, &objects);
  EXPECT_EQ(objects[0]->m_iRegIndex, 1);
  g_bcMyUnit.SetUnit(objects[0]->AsUnit());
  for (int i = 0; i < kUnits; i += 2) objects[size_t(i)]->LeaveWorld();
  RunTicks(2);
  LeaveZone();
  EXPECT_EQ(g_bcInstMgr.Get(1), nullptr);

  // The next zone starts from scratch.
  StartZone();
  objects.clear();
  Populate(10, 10, 1, &objects);
  EXPECT_EQ(objects[0]->m_iRegIndex, 1);
  EXPECT_EQ(objects[0]->m_uSerial, 2u);
  RunTicks(2);
  LeaveZone();
}

TEST_F(ZoneObjectsTest, UnitDefinitionMakesPooledUnits) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(kUnitDef);
  ASSERT_NE(def, nullptr);
  BCVoObject* unit = def->NewInstance();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->AsUnit()->m_pUnitDef, def->AsUnitDef());
  EXPECT_EQ(unit->m_iDefId, kUnitDef);
  EXPECT_TRUE(unit->IsLive());
  EXPECT_EQ(IsPooledUnit(unit->AsUnit()), 1);
  ASSERT_NE(g_bcInstMgr.Add(unit), 0);
  g_bcInstMgr.Remove(unit->m_iRegIndex);
  EXPECT_FALSE(unit->IsLive());  // given back, not deleted
  BCVoObject* again = def->NewInstance();
  EXPECT_EQ(again, unit);
  EXPECT_TRUE(again->IsLive());
  EXPECT_EQ(again->ReleaseToPool(), 1);
  LeaveZone();
}

TEST_F(ZoneObjectsTest, CreateInstanceErrors) {
  EXPECT_EQ(g_bcInstMgr.CreateInstance(10999), nullptr);
  EXPECT_TRUE(ErrorLogged(" CreateInstance ERROR[10999]1"));
  EXPECT_EQ(g_bcInstMgr.CreateInstanceWithServerId(10998, 5), nullptr);
  EXPECT_TRUE(ErrorLogged(" CreateInstance ERROR[10998]3"));
  // A definition that makes no object (the base class makes none).
  BCVoObjectDef bare(&g_bcVoDefMgr, 77777);
  EXPECT_EQ(g_bcInstMgr.CreateFromDef(&bare), nullptr);
  EXPECT_TRUE(ErrorLogged("ERROR CODE[5612421]"));
  BCVoObject* unit = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(kUnitDef));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_iRegIndex, 1);
  BCVoObject* withId = g_bcInstMgr.CreateInstanceWithServerId(kUnitDef, 4242);
  ASSERT_NE(withId, nullptr);
  EXPECT_EQ(withId->m_iServerId, 4242);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(4242), withId);
  LeaveZone();
}

TEST_F(ZoneObjectsTest, ExhaustedUnitPoolAnswersNull) {
  LeaveZone();
  InitUnitPool(1, 0);  // one unit and no room to grow
  StartZone();
  EXPECT_NE(g_bcInstMgr.CreateInstance(kUnitDef), nullptr);
  EXPECT_EQ(g_bcInstMgr.CreateInstance(kUnitDef), nullptr);
  EXPECT_TRUE(ErrorLogged(" CreateInstance ERROR[10001]2"));
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 1);
}

// With the unit table full the makers answer null and give the refused unit
// back to its pool: the pool here holds one unit and cannot grow, so the
// unit is made again as soon as the table has room.
TEST_F(ZoneObjectsTest, RefusedByAFullTableAnswersNullAndGivesTheUnitBack) {
  LeaveZone();
  InitUnitPool(1, 0);
  StartZone();
  std::vector<BCVoUnit*> filler;
  for (int i = 0; i < 19998; ++i) {
    filler.push_back(new BCVoUnit);
    ASSERT_NE(g_bcInstMgr.Add(filler.back()), 0);
  }
  struct {
    const char* maker;
    BCVoObject* (*make)();
  } makers[] = {
      {"CreateInstanceWithServerId", [] { return g_bcInstMgr.CreateInstanceWithServerId(kUnitDef, 4242); }},
      {"CreateInstance", [] { return g_bcInstMgr.CreateInstance(kUnitDef); }},
      {"CreateFromDef", [] { return g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(kUnitDef)); }},
  };
  for (const auto& m : makers) {
    SCOPED_TRACE(m.maker);
    EXPECT_EQ(m.make(), nullptr);
    EXPECT_EQ(g_bcInstMgr.FindByServerId(4242), nullptr);
    EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 19998);
  }
  EXPECT_TRUE(ErrorLogged("ERROR CODE[125346]"));
  g_bcInstMgr.Remove(filler.back()->m_iRegIndex);
  BCVoObject* made = g_bcInstMgr.CreateInstanceWithServerId(kUnitDef, 4242);
  ASSERT_NE(made, nullptr) << "the refused units went back to the pool";
  EXPECT_EQ(g_bcInstMgr.FindByServerId(4242), made);
}
