// A zone's object world for the registry tests: the update list and the
// registry made afresh, units and ground items made on the heap and
// registered, and ticks run the way the frame loop runs them.
#pragma once

#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "support/temp_dir.h"

class RegistryTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    InstallObjHandleHooks();
    g_iClientTick = 0;
    g_bcDelayedCallList.Init();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    TempDirTest::TearDown();
  }

  // A unit without definition whose class and picking box the test
  // chooses (the box given as offsets from the position).
  class TestUnit : public BCVoUnit {
   public:
    int GetClass() override { return m_iClass; }
    int GetBoundingBox(Vec3* outMin, Vec3* outMax) override {
      *outMin = Vec3{m_vPos.x + m_vBoxMin.x, m_vPos.y + m_vBoxMin.y, m_vPos.z + m_vBoxMin.z};
      *outMax = Vec3{m_vPos.x + m_vBoxMax.x, m_vPos.y + m_vBoxMax.y, m_vPos.z + m_vBoxMax.z};
      return 1;
    }
    int m_iClass = 0;
    Vec3 m_vBoxMin{-10, 0, -10};
    Vec3 m_vBoxMax{10, 20, 10};
  };

  // A registered unit at (x, 0, z) with a 20-unit box around it; its
  // destination is its position.
  static TestUnit* AddUnit(int defId, float x = 0, float z = 0) {
    TestUnit* unit = new TestUnit;
    unit->m_iDefId = defId;
    unit->SetPosF(x, 0, z);
    unit->m_updCur.m_vServerPos = Vec3{x, 0, z};
    EXPECT_NE(g_bcInstMgr.Add(unit), 0);
    return unit;
  }
  // A registered item lying on the ground at (x, 0, z).
  static BCEquipment* AddItem(int defId, float x = 0, float z = 0) {
    BCEquipment* item = new BCEquipment;
    item->m_iDefId = defId;
    item->SetPosF(x, 0, z);
    item->m_bPlaced = 1;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    return item;
  }
  // Advances the client tick and runs the update list, n times.
  static void RunTicks(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    }
  }
  // The number of entries in the update list besides its anchor.
  static int ListEntries() {
    int n = -1;
    for (const BCDelayedCall* e = g_bcDelayedCallList.GetFirst(); e; e = e->m_pNext)
      if (e->m_iState == DELAYED_CALL_ACTIVE) ++n;
    return n;
  }
};
