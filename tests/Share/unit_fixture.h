// The units' test world: the definition files and model caches of the unit
// model fixture, the registry and the update list made afresh, units made
// from definitions written by the test and registered, and worn items.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "objects/vo_unit_def.h"
#include "support/unit_model_fixture.h"
#include "world/terrain.h"

class UnitWorldTest : public UnitModelFilesTest {
 protected:
  void SetUp() override {
    UnitModelFilesTest::SetUp();
    InstallObjHandleHooks();
    g_iClientTick = 0;
    g_iCurrentZone = 1;
    g_fUnitDrawScale = 0.5f;
    g_bTickUnbounded = 0;
    g_bcDelayedCallList.Init();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    ClearUnitCmdPlugins();
    g_listedStructureHooks = ListedStructureHooks{};
    g_bcTerrain.m_pPortalDoodads.Clear();
    for (BCVoDoodad* portal : m_portals) delete portal;
    m_portals.clear();
    g_iCurrentZone = 0;
    UnitModelFilesTest::TearDown();
  }

  // The unit definition of an id, after OpenDefs.
  static BCVoUnitDef* UnitDef(int id) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    return def ? def->AsUnitDef() : nullptr;
  }
  // A registered unit of the definition (none for id 0) at (x, 0, z); the
  // registry frees it.
  BCVoUnit* MakeUnit(int defId, float x = 0, float z = 0) {
    BCVoUnit* unit = new BCVoUnit;
    unit->InitFromDef(defId ? UnitDef(defId) : nullptr);
    unit->m_iDefId = defId;
    unit->SetPosF(x, 0, z);
    unit->m_bInWorld = 1;
    EXPECT_NE(g_bcInstMgr.Add(unit), 0);
    return unit;
  }
  // A registered item of the definition worn in the equipment slot.
  BCEquipment* Wear(BCVoUnit* unit, int slot, int itemId, int count = 1) {
    BCEquipment* item = new BCEquipment;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    item->m_pDef = def ? def->AsEquipmentDef() : nullptr;
    item->m_iDefId = itemId;
    item->m_iStackCount = count;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    unit->m_hEquip[slot].Set(item);
    return item;
  }
  // A portal prop of the map at (x, 0, z), next in the terrain's list.
  BCVoDoodad* AddPortal(float x, float z) {
    BCVoDoodad* portal = new BCVoNormalDoodad(nullptr);
    portal->m_vPos = Vec3{x, 0, z};
    m_portals.push_back(portal);
    g_bcTerrain.m_pPortalDoodads.Add(portal);
    return portal;
  }
  std::vector<BCVoDoodad*> m_portals;

  static BSUnitCmd Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    BSUnitCmd cmd;
    cmd.m_iCmdCode = code;
    cmd.m_iParam1 = p1;
    cmd.m_iParam2 = p2;
    cmd.m_iParam3 = p3;
    return cmd;
  }
};
