#include "objects/inst_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/util/obj_handle.h"
#include "engine/geometry/frustum.h"
#include "objects/box_outside_frustum.h"
#include "registry_fixture.h"

namespace {
using InstMgrTest = RegistryTest;

// A plain object of table B.
class Thing : public BCVoObject {};

// Counts the end-of-update step and stands in for any object kind.
class RefreshProbe : public BCVoObject {
 public:
  int ApplyServerBlockE() override { return ++m_iRefreshes, 1; }
  int m_iRefreshes = 0;
};

// Logs the order the changed refresh reaches it and marks others then.
std::vector<int> g_refreshOrder;
class OrderProbe : public BCVoObject {
 public:
  int ApplyServerBlockE() override {
    g_refreshOrder.push_back(m_iRegIndex);
    for (int index : m_marks) g_bcInstMgr.MarkForRefresh(index);
    m_marks.clear();
    return 1;
  }
  std::vector<int> m_marks;
};

// A unit that logs its changed refresh and registers what it is given then.
class UnitOrderProbe : public BCVoUnit {
 public:
  int ApplyServerBlockE() override {
    g_refreshOrder.push_back(m_iRegIndex);
    for (BCVoObject* object : m_adds) g_bcInstMgr.Add(object);
    m_adds.clear();
    return 1;
  }
  std::vector<BCVoObject*> m_adds;
};
}  // namespace

TEST_F(InstMgrTest, FirstUnitAndFirstObjectIndicesAndSerials) {
  BCVoUnit* unit = AddUnit(10001);
  EXPECT_EQ(unit->m_iRegIndex, 1);
  EXPECT_EQ(unit->m_uSerial, 2u);
  EXPECT_TRUE(unit->m_uFlags & VO_FLAG_REGISTERED);
  Thing* thing = new Thing;
  EXPECT_EQ(g_bcInstMgr.Add(thing), 20001);
  EXPECT_EQ(thing->m_uSerial, 3u);
  BCVoUnit* second = AddUnit(10001);
  EXPECT_EQ(second->m_iRegIndex, 2);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 1);
  EXPECT_EQ(g_bcInstMgr.Get(1), unit);
  EXPECT_EQ(g_bcInstMgr.Get(20001), thing);
}

TEST_F(InstMgrTest, UnitTableHolds19998AndRefusesTheNextWithItsCode) {
  for (int i = 1; i <= 19998; ++i) {
    BCVoUnit* unit = new BCVoUnit;
    ASSERT_EQ(g_bcInstMgr.Add(unit), i);
  }
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));
  BCVoUnit* refused = new BCVoUnit;
  EXPECT_EQ(g_bcInstMgr.Add(refused), 0);
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "ERROR CODE[125345]");
  EXPECT_EQ(refused->m_iRegIndex, 0);
  EXPECT_FALSE(refused->m_uFlags & VO_FLAG_REGISTERED);
  BCVoUnit* refusedWithId = new BCVoUnit;
  EXPECT_EQ(g_bcInstMgr.AddWithServerId(refusedWithId, 77), 0);
  EXPECT_EQ(ReadFile("ORUN_ERR001.TXT"), "ERROR CODE[125346]");
  EXPECT_EQ(refusedWithId->m_iServerId, 0);
  delete refused;
  delete refusedWithId;
}

TEST_F(InstMgrTest, ObjectTableHolds16382AndLogsTheNext) {
  for (int i = 1; i <= 16382; ++i) ASSERT_EQ(g_bcInstMgr.Add(new Thing), 20000 + i);
  Thing refused;
  refused.m_iDefId = 45678;
  EXPECT_EQ(g_bcInstMgr.Add(&refused), 0);
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "BCInstMgr::Add Error[45678]0");
  EXPECT_EQ(g_bcInstMgr.AddWithServerId(&refused, 130000), 0);
  EXPECT_EQ(ReadFile("ORUN_ERR001.TXT"), "BCInstMgr::Add Error[45678,130000]1");
}

TEST_F(InstMgrTest, RemovedIndexIsReusedAndOldHandlesGoStale) {
  std::vector<BCVoUnit*> units;
  for (int i = 0; i < 6; ++i) units.push_back(AddUnit(10001));
  BCObjHandle old;
  old.Set(units[4]);
  ASSERT_EQ(old.m_iIndex, 5);
  EXPECT_EQ(old.Get(), units[4]);
  g_bcInstMgr.Remove(5);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(g_bcInstMgr.Get(5), nullptr);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 5);
  BCVoUnit* next = AddUnit(10002);
  EXPECT_EQ(next->m_iRegIndex, 5);
  EXPECT_NE(next->m_uSerial, old.m_uSerial);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(old.GetUnit(), nullptr);
  BCObjHandle fresh;
  fresh.Set(next);
  EXPECT_EQ(fresh.GetUnit(), next);
}

TEST_F(InstMgrTest, LookupsOutsideTheTablesAnswerNull) {
  AddUnit(10001);
  for (int i = 1; i <= 3; ++i) g_bcInstMgr.Add(new Thing);
  for (int index : {-1, 0, 20000, 36383, 36384, 1 << 30, -20001}) EXPECT_EQ(g_bcInstMgr.Get(index), nullptr) << index;
  EXPECT_EQ(g_bcInstMgr.GetWithSerial(1, 2), g_bcInstMgr.Get(1));
  EXPECT_EQ(g_bcInstMgr.GetWithSerial(1, 3), nullptr);
  // Remove of an index outside the tables, or of an empty slot, does nothing.
  for (int index : {-5, 0, 20000, 36383, 36384, 99999, 7}) g_bcInstMgr.Remove(index);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 3);
}

TEST_F(InstMgrTest, DeadObjectIsRefusedAndRenewedSerialStalesHandles) {
  BCVoUnit* unit = AddUnit(10001);
  BCObjHandle h;
  h.Set(unit);
  g_bcInstMgr.RenewSerial(unit);
  EXPECT_EQ(h.Get(), nullptr);
  h.Set(unit);
  EXPECT_EQ(h.Get(), unit);
  unit->m_uMarker = VO_DEAD_MARKER;
  EXPECT_EQ(g_bcInstMgr.Get(unit->m_iRegIndex), nullptr);
  EXPECT_EQ(h.Get(), nullptr);
  unit->m_uMarker = VO_LIVE_MARKER;
}

TEST_F(InstMgrTest, HandleStates) {
  BCObjHandle none;
  none.Set(nullptr);
  EXPECT_EQ(none.m_iIndex, 0);
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_FALSE(none.IsActive());
  BCVoUnit* unit = AddUnit(10001);
  BCObjHandle h;
  h.Set(unit);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsActiveState1());
  unit->m_byState = VO_STATE_DEAD;
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsActiveState1());
  unit->m_byState = VO_STATE_GONE;
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(h.GetEquipment(), nullptr);
  BCEquipment* item = AddItem(40001);
  h.Set(item);
  EXPECT_EQ(h.GetEquipment(), item);
  EXPECT_EQ(h.GetUnit(), nullptr);
  EXPECT_EQ(h.GetBodyCompo(), nullptr);
}

TEST(InstMgrLifetime, CallsBeforeInitAndAfterReleaseAnswerNothing) {
  InstallObjHandleHooks();
  BCInstMgr mgr;
  Thing thing;
  BCVoUnit unit;
  auto expectEmpty = [&] {
    EXPECT_EQ(mgr.Add(&thing), 0);
    EXPECT_EQ(mgr.AddWithServerId(&unit, 5), 0);
    mgr.AddLocked(&thing);
    EXPECT_EQ(mgr.Get(1), nullptr);
    EXPECT_EQ(mgr.GetWithSerial(1, 2), nullptr);
    EXPECT_EQ(mgr.FindByServerId(5), nullptr);
    EXPECT_EQ(mgr.FindByName("x"), nullptr);
    EXPECT_EQ(mgr.CreateInstance(10001), nullptr);
    EXPECT_EQ(mgr.CreateFromDef(nullptr), nullptr);
    EXPECT_EQ(mgr.PickObject(Vec3{}, Vec3{0, -1, 0}), nullptr);
    EXPECT_EQ(mgr.PickUnit(Vec3{}, Vec3{0, -1, 0}, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(mgr.FindPickupTarget(&thing), nullptr);
    mgr.Remove(1);
    mgr.RenewSerial(&thing);
    mgr.RefreshAll();
    mgr.ClearAll();
    EXPECT_EQ(thing.m_iRegIndex, 0);
    EXPECT_EQ(unit.m_iServerId, 0);
  };
  expectEmpty();
  ASSERT_EQ(mgr.Init(), 1);
  mgr.Release();
  expectEmpty();
}

TEST_F(InstMgrTest, FindByServerIdSearchesTheTableOfTheId) {
  BCVoUnit* unit = AddUnit(10001);
  unit->m_iServerId = 128000;  // a unit carrying an object-range id
  Thing* thing = new Thing;
  g_bcInstMgr.AddWithServerId(thing, 128000);
  EXPECT_EQ(thing->m_iServerId, 128000);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(128000), thing);
  Thing* low = new Thing;
  g_bcInstMgr.AddWithServerId(low, 127999);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(127999), nullptr);  // table A only
  BCVoUnit* u2 = new BCVoUnit;
  g_bcInstMgr.AddWithServerId(u2, 127999);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(127999), u2);
  g_bcInstMgr.Remove(thing->m_iRegIndex);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(128000), nullptr);
}

// A lookup remembers an id with one holder; a second holder in a lower
// slot, an id sharing the remembered entry's place and a removed holder
// are still answered as the index answers them.
TEST_F(InstMgrTest, ARememberedServerIdGivesWayToALowerHolder) {
  BCVoUnit* first = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(first), 0);
  BCVoUnit* high = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.AddWithServerId(high, 9), 0);
  ASSERT_LT(first->m_iRegIndex, high->m_iRegIndex);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9), high);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9), high);  // the remembered answer
  // The freed lower slot is taken again by another unit with the same id.
  BCVoUnit* other = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.AddWithServerId(other, 9 + 4096), 0);  // the same place in the memo
  g_bcInstMgr.Remove(first->m_iRegIndex);
  BCVoUnit* low = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.AddWithServerId(low, 9), 0);
  ASSERT_LT(low->m_iRegIndex, high->m_iRegIndex);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(g_bcInstMgr.FindByServerId(9), low);
    EXPECT_EQ(g_bcInstMgr.FindByServerId(9 + 4096), other);
  }
  g_bcInstMgr.Remove(low->m_iRegIndex);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9), high);
  g_bcInstMgr.Remove(high->m_iRegIndex);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9), nullptr);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9 + 4096), other);
}

TEST_F(InstMgrTest, FindByServerIdAnswersAsTheScanDoes) {
  // A reference scan of the id's table in slot order: the first match, and
  // null when that one is dead.
  auto scan = [](int id) -> BCVoObject* {
    const bool objects = id > INST_UNIT_SERVER_ID_MAX;
    const int first = objects ? 20001 : 1, last = objects ? 36382 : 19998;
    for (int index = first; index <= last; ++index) {
      BCVoObject* o = g_bcInstMgr.Get(index);
      if (o && o->m_iServerId == id) return o;
    }
    return nullptr;
  };
  auto held = [&](const std::vector<BCVoObject*>& objects, int id) {
    for (BCVoObject* o : objects)
      if (o->m_iServerId == id) return true;
    return false;
  };
  std::mt19937 rng(1234);
  std::vector<BCVoObject*> live;
  const int ids[] = {5, 6, 7, 127999, 128000, 128001, 200000};
  for (int step = 0; step < 4000; ++step) {
    const int id = ids[rng() % 7];
    switch (rng() % 6) {
      case 0:
      case 1: {  // register a unit or an object with the id
        BCVoObject* o = (rng() % 2) ? static_cast<BCVoObject*>(new BCVoUnit) : new Thing;
        if (g_bcInstMgr.AddWithServerId(o, id))
          live.push_back(o);
        else
          delete o;
        break;
      }
      case 2:  // leave: the id goes to 0
        if (!live.empty()) live[rng() % live.size()]->m_iServerId = 0;
        break;
      case 3: {  // an id no one holds, written in after registration
        BCVoObject* o = live.empty() ? nullptr : live[rng() % live.size()];
        if (o && o->m_iServerId == 0 && !held(live, id)) o->m_iServerId = id;
        break;
      }
      case 4:  // removal
        if (!live.empty()) {
          const size_t k = rng() % live.size();
          g_bcInstMgr.Remove(live[k]->m_iRegIndex);
          live.erase(live.begin() + long(k));
        }
        break;
      default: break;
    }
    for (int q : ids) ASSERT_EQ(g_bcInstMgr.FindByServerId(q), scan(q)) << "step " << step << " id " << q;
    // The same lookups under a Hold (which they do not lock again), and the
    // peek names a registered unit or nothing.
    BCInstMgr::Hold hold(g_bcInstMgr);
    for (int q : ids) {
      ASSERT_EQ(g_bcInstMgr.FindByServerId(q), scan(q)) << "held, step " << step << " id " << q;
      if (const BCVoUnit* peek = g_bcInstMgr.PeekUnitByServerId(q)) {
        ASSERT_NE(std::find(live.begin(), live.end(), peek), live.end()) << "step " << step << " id " << q;
        ASSERT_LE(q, INST_UNIT_SERVER_ID_MAX);
      }
    }
  }
}

TEST_F(InstMgrTest, FindByNameSkipsLeftUnitsAndIgnoresCase) {
  BCVoUnit* gone = AddUnit(10001);
  std::strcpy(gone->m_szNickName, "Hero");
  gone->m_byState = VO_STATE_GONE;
  BCVoUnit* hero = AddUnit(10001);
  std::strcpy(hero->m_szNickName, "HeRo");
  EXPECT_EQ(g_bcInstMgr.FindByName("hero"), hero);
  EXPECT_EQ(g_bcInstMgr.FindByName("her"), nullptr);
  g_bcInstMgr.SetUnitBalloon("hello", "HERO");
  EXPECT_STREQ(hero->GetBalloonLine(0), "HeRo: hello");
  EXPECT_EQ(hero->m_bBalloonChanged, 1);
  EXPECT_EQ(gone->m_bBalloonChanged, 0);
}

TEST_F(InstMgrTest, RefreshAllReachesEveryRegisteredObject) {
  RefreshProbe* a = new RefreshProbe;
  RefreshProbe* b = new RefreshProbe;
  g_bcInstMgr.Add(a);
  g_bcInstMgr.Add(b);
  g_bcInstMgr.Remove(a->m_iRegIndex);
  g_bcInstMgr.RefreshAll();
  g_bcInstMgr.RefreshAll();
  EXPECT_EQ(b->m_iRefreshes, 2);
}

// The changed refresh takes the marked objects once each, in registry
// order across the mark words; a mark made in the pass for an object
// further on is taken in it, one behind waits for the next pass.
TEST_F(InstMgrTest, RefreshChangedTakesTheMarkedInRegistryOrder) {
  std::vector<OrderProbe*> probes;
  std::vector<int> all;
  for (int i = 0; i < 70; ++i) {
    probes.push_back(new OrderProbe);
    all.push_back(g_bcInstMgr.Add(probes.back()));
  }
  g_bcInstMgr.RefreshChanged();
  EXPECT_EQ(g_refreshOrder, all);  // registering marks
  g_refreshOrder.clear();
  g_bcInstMgr.RefreshChanged();
  EXPECT_TRUE(g_refreshOrder.empty());

  g_bcInstMgr.MarkForRefresh(all[69]);
  g_bcInstMgr.MarkForRefresh(all[2]);
  g_bcInstMgr.MarkForRefresh(all[2]);
  probes[2]->m_marks = {all[65], all[1], all[3]};
  g_bcInstMgr.Remove(all[40]);
  g_bcInstMgr.MarkForRefresh(all[40]);  // its slot is empty now
  g_bcInstMgr.RefreshChanged();
  EXPECT_EQ(g_refreshOrder, (std::vector<int>{all[2], all[3], all[65], all[69]}));
  g_refreshOrder.clear();
  g_bcInstMgr.RefreshChanged();
  EXPECT_EQ(g_refreshOrder, (std::vector<int>{all[1]}));
  g_refreshOrder.clear();
  g_bcInstMgr.MarkForRefresh(-1);
  g_bcInstMgr.MarkForRefresh(INST_LAST_INDEX + 1);
  g_bcInstMgr.RefreshChanged();
  EXPECT_TRUE(g_refreshOrder.empty());
}

// The pass skips the slots no object ever held, in both tables: an
// object registered in the pass, past every slot used when it began, is
// still taken in it; one registered behind the object being refreshed
// waits. Each row fills the unit table up to a word's edge or not.
TEST_F(InstMgrTest, RefreshChangedTakesObjectsRegisteredPastTheUsedSlots) {
  for (int units : {1, 63, 64, 65, 130}) {
    SCOPED_TRACE(units);
    g_bcInstMgr.Reset();
    std::vector<UnitOrderProbe*> probes;
    for (int i = 0; i < units; ++i) {
      probes.push_back(new UnitOrderProbe);
      ASSERT_EQ(g_bcInstMgr.Add(probes.back()), i + 1);
    }
    OrderProbe* object = new OrderProbe;
    const int objectIndex = g_bcInstMgr.Add(object);
    ASSERT_EQ(objectIndex, INST_OBJECT_INDEX_BASE + 1);
    g_refreshOrder.clear();
    g_bcInstMgr.RefreshChanged();
    ASSERT_EQ(g_refreshOrder.size(), size_t(units + 1));
    g_refreshOrder.clear();

    // The last unit registers a unit and an object past the used slots;
    // the object registers one more behind it and one ahead (a freed
    // slot is handed out first, so none is freed here).
    UnitOrderProbe* newUnit = new UnitOrderProbe;
    OrderProbe* newObject = new OrderProbe;
    probes.back()->m_adds = {newUnit, newObject};
    g_bcInstMgr.MarkForRefresh(probes.back()->m_iRegIndex);
    g_bcInstMgr.MarkForRefresh(objectIndex);
    object->m_marks = {probes[0]->m_iRegIndex};
    g_bcInstMgr.RefreshChanged();
    EXPECT_EQ(newUnit->m_iRegIndex, units + 1);
    EXPECT_EQ(newObject->m_iRegIndex, INST_OBJECT_INDEX_BASE + 2);
    EXPECT_EQ(g_refreshOrder,
              (std::vector<int>{probes.back()->m_iRegIndex, units + 1, objectIndex, INST_OBJECT_INDEX_BASE + 2}));
    g_refreshOrder.clear();
    // The mark behind waited for this pass.
    g_bcInstMgr.RefreshChanged();
    EXPECT_EQ(g_refreshOrder, (std::vector<int>{probes[0]->m_iRegIndex}));
    g_refreshOrder.clear();
    // A mark on a slot never handed out takes nothing.
    g_bcInstMgr.MarkForRefresh(units + 5);
    g_bcInstMgr.MarkForRefresh(INST_OBJECT_INDEX_BASE + 9);
    g_bcInstMgr.RefreshChanged();
    EXPECT_TRUE(g_refreshOrder.empty());
  }
}

TEST_F(InstMgrTest, RemoveLaterRemovesAfterItsDelayThroughAHandle) {
  BCVoUnit* unit = AddUnit(10001);
  BCEquipment* item = AddItem(40001);
  const int unitIndex = unit->m_iRegIndex, itemIndex = item->m_iRegIndex;
  ASSERT_NE(g_bcInstMgr.RemoveLater(unit), nullptr);
  ASSERT_NE(g_bcInstMgr.RemoveLater(item), nullptr);
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.Get(itemIndex), nullptr);
  RunTicks(1798);
  EXPECT_EQ(g_bcInstMgr.Get(unitIndex), unit);
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.Get(unitIndex), nullptr);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(InstMgrTest, LeavingTwiceOrAReusedSlotNeverRemovesANewerObject) {
  BCEquipment* item = AddItem(40001);
  const int index = item->m_iRegIndex;
  g_bcInstMgr.RemoveLater(item);
  g_bcInstMgr.RemoveLater(item);  // made to leave twice
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.Get(index), nullptr);
  BCEquipment* newer = AddItem(40002);
  EXPECT_EQ(newer->m_iRegIndex, index);
  RunTicks(3);
  EXPECT_EQ(g_bcInstMgr.Get(index), newer);

  // A unit queued to leave whose slot is taken over meanwhile.
  BCVoUnit* unit = AddUnit(10001);
  const int unitIndex = unit->m_iRegIndex;
  g_bcInstMgr.RemoveLater(unit);
  g_bcInstMgr.Remove(unitIndex);
  BCVoUnit* next = AddUnit(10002);
  ASSERT_EQ(next->m_iRegIndex, unitIndex);
  RunTicks(1800);
  EXPECT_EQ(g_bcInstMgr.Get(unitIndex), next);
}

TEST_F(InstMgrTest, RemovingThePlayersUnitClearsTheHolderAndSelection) {
  BCVoUnit* mine = AddUnit(10001);
  BCVoUnit* creature = AddUnit(10002);
  g_bcMyUnit.SetUnit(mine);
  BCVoUnit* both[] = {mine, creature};
  g_bcControlUnitSel.SelectMany(both, 2);
  g_bcInstMgr.Remove(creature->m_iRegIndex);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_FALSE(g_bcControlUnitSel.Contains(creature));
  g_bcInstMgr.Remove(mine->m_iRegIndex);
  EXPECT_EQ(g_bcMyUnit.GetUnit(), nullptr);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
  EXPECT_EQ(g_bcControlUnitSel.GetFirstEntryUnit(), nullptr);
}

TEST_F(InstMgrTest, ClearAllFreesEverythingAndForgetsThePlayer) {
  BCVoUnit* mine = AddUnit(10001);
  g_bcMyUnit.SetUnit(mine);
  for (int i = 0; i < 10; ++i) {
    AddUnit(10002);
    AddItem(40001);
  }
  g_bcInstMgr.ClearAll();
  EXPECT_EQ(g_bcMyUnit.GetUnit(), nullptr);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
  for (int index = 1; index <= 20010; ++index) ASSERT_EQ(g_bcInstMgr.Get(index), nullptr);
  g_bcInstMgr.Release();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  EXPECT_EQ(AddUnit(10001)->m_uSerial, 2u);  // serials restart
}

TEST(BoxOutsideFrustum, OuterSideOfAnyPlaneAtItsLeastCorner) {
  // The box x in [0, 10]; planes x - 20 > 0 outside, -x - 5 > 0 outside.
  Plane planes[FRUSTUM_PLANE_COUNT] = {};
  const Vec3 lo{0, 0, 0}, hi{10, 10, 10};
  int which = -1;
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 0);
  planes[3] = Plane{1, 0, 0, -20};  // box wholly below x = 20: inside
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 0);
  planes[3] = Plane{1, 0, 0, 5};  // x + 5 > 0 even at the least corner
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 1);
  EXPECT_EQ(which, 3);
  planes[3] = Plane{1, 0, 0, -5};  // straddles x = 5: not wholly outside
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, nullptr), 0);
  planes[4] = Plane{0, -1, 0, -11};  // -y - 11 > 0 needs y < -11: no
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 0);
  planes[4] = Plane{0, -1, 0, 11};  // least corner y = 10 gives 1 > 0
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 1);
  EXPECT_EQ(which, 4);
  planes[4] = Plane{0, -1, 0, 10};  // touching: value 0 is not outside
  EXPECT_EQ(BoxOutsideFrustum(lo, hi, planes, &which), 0);
}

namespace {
// Counts its instances, so a test sees which objects a reset freed.
int g_liveCounted = 0;
class CountedThing : public RefreshProbe {
 public:
  CountedThing() { ++g_liveCounted; }
  ~CountedThing() override { --g_liveCounted; }
};
class CountedUnit : public BCVoUnit {
 public:
  CountedUnit() { ++g_liveCounted; }
  ~CountedUnit() override { --g_liveCounted; }
};

// What a registry does from now on: the indices and serials it hands out,
// its lookups, its marks and how many units it takes before its table is
// full. A reset registry must answer it as a fresh one does.
std::vector<long long> Observe() {
  std::vector<long long> seen;
  std::vector<BCVoObject*> made;
  for (int i = 0; i < 4; ++i) {
    BCVoUnit* unit = new CountedUnit;
    seen.push_back(g_bcInstMgr.AddWithServerId(unit, 500 + i));
    seen.push_back(unit->m_uSerial);
    made.push_back(unit);
    CountedThing* thing = new CountedThing;
    seen.push_back(g_bcInstMgr.AddWithServerId(thing, 200000 + i));
    seen.push_back(thing->m_uSerial);
    made.push_back(thing);
  }
  g_bcInstMgr.Remove(made[2]->m_iRegIndex);
  g_bcInstMgr.Remove(made[3]->m_iRegIndex);
  BCVoUnit* again = new CountedUnit;
  seen.push_back(g_bcInstMgr.Add(again));
  seen.push_back(g_bcInstMgr.Add(new CountedThing));
  for (int id : {500, 501, 502, 503, 200000, 200001, 200002, 77, 128500})
    seen.push_back(g_bcInstMgr.FindByServerId(id) ? g_bcInstMgr.FindByServerId(id)->m_iRegIndex : 0);
  // Only the objects registered since are marked.
  g_bcInstMgr.RefreshChanged();
  seen.push_back(static_cast<RefreshProbe*>(made[1])->m_iRefreshes);
  g_bcInstMgr.RefreshChanged();
  seen.push_back(static_cast<RefreshProbe*>(made[1])->m_iRefreshes);
  seen.push_back(g_bcInstMgr.GetUnitCount());
  seen.push_back(g_bcInstMgr.GetObjectCount());
  seen.push_back(g_bcInstMgr.GetSerialCounter());
  int taken = 0;
  while (taken < INST_UNIT_TABLE_SIZE) {
    BCVoUnit* unit = new CountedUnit;
    if (g_bcInstMgr.Add(unit) == 0) {
      delete unit;
      break;
    }
    ++taken;
  }
  seen.push_back(taken);
  return seen;
}
}  // namespace

// After any history, a reset frees what was registered and leaves a
// registry that answers as a fresh one: an object registered after it is
// found, one registered before is not.
TEST_F(InstMgrTest, ResetLeavesTheRegistryAsAFreshOne) {
  g_liveCounted = 0;
  const std::vector<long long> fresh = Observe();
  g_bcInstMgr.ClearAll();
  ASSERT_EQ(g_liveCounted, 0);
  struct History {
    const char* name;
    int units, objects;  // registered in turn, with server ids from 900
    int removeEvery;     // 0: none removed, else every n-th made
    bool markAll;
  };
  const History histories[] = {
      {"nothing", 0, 0, 0, false},
      {"a few", 3, 2, 0, true},
      {"churn", 300, 200, 3, true},
      {"unit table full", INST_UNIT_TABLE_SIZE, 10, 7, false},
      {"object table full", 5, INST_OBJECT_TABLE_SIZE, 5, true},
  };
  for (const History& h : histories) {
    SCOPED_TRACE(h.name);
    g_bcInstMgr.Release();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    std::mt19937 rng(7);
    std::vector<int> indices;
    int made = 0;
    for (int i = 0; i < std::max(h.units, h.objects); ++i) {
      for (int kind = 0; kind < 2; ++kind) {
        if (i >= (kind == 0 ? h.units : h.objects)) continue;
        BCVoObject* object = kind == 0 ? static_cast<BCVoObject*>(new CountedUnit) : new CountedThing;
        const int index = g_bcInstMgr.AddWithServerId(object, kind == 0 ? 900 + i : 300000 + i);
        if (index == 0) {
          delete object;
          continue;
        }
        indices.push_back(index);
        if (h.removeEvery && ++made % h.removeEvery == 0) {
          const size_t pick = rng() % indices.size();
          g_bcInstMgr.Remove(indices[pick]);
          indices.erase(indices.begin() + long(pick));
        }
      }
    }
    if (h.markAll)
      for (int index : indices) g_bcInstMgr.MarkForRefresh(index);
    const int oldUnit = h.units > 0 ? 900 : 0;
    g_bcInstMgr.Reset();
    EXPECT_EQ(g_liveCounted, 0);
    EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 0);
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
    if (oldUnit) {
      EXPECT_EQ(g_bcInstMgr.FindByServerId(oldUnit), nullptr);
    }
    EXPECT_EQ(g_bcInstMgr.FindByServerId(300000), nullptr);
    for (int index : indices) ASSERT_EQ(g_bcInstMgr.Get(index), nullptr) << index;
    EXPECT_EQ(Observe(), fresh);
    g_bcInstMgr.ClearAll();
    EXPECT_EQ(g_liveCounted, 0);
  }
}

TEST(InstMgrLifetime, ResetBeforeInitDoesNothing) {
  g_bcInstMgr.Reset();
  BCVoUnit unit;
  EXPECT_EQ(g_bcInstMgr.Add(&unit), 0);
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 0);
}
