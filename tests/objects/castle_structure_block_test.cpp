// The structure blocks of the player's update, written from their wire
// table and applied against a small siege map: map markers for the castle
// props, the six special markers, and a strip of navigation triangles with
// one door block under each castle prop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/util/mem_reader.h"
#include "objects/castle_door_info.h"
#include "objects/castle_structure_block.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/special_object_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/error_logs.h"
#include "support/structure_block_writer.h"
#include "world/map_marker_list.h"
#include "world/nav_mesh.h"
#include "world/terrain.h"

namespace {
using structure_block::CastleEntry;
using structure_block::SpecialEntry;

// The castle props, in the order of their door blocks, and their units.
const int kDoorProps[5] = {50345, 50346, 50364, 50366, 50365};
const int kDoorUnits[5] = {19020, 19021, 19025, 19026, 19027};

struct EnterCall {
  float x, y, z;
  int nav, a, b;
};

// A unit that records where it was put into the world and whether it was
// put on the update list.
class RecordingUnit : public BCVoUnit {
 public:
  using BCVoObject::EnterWorld;
  int EnterWorld(float x, float y, float z, int nav, int a, int b) override {
    m_enter.push_back({x, y, z, nav, a, b});
    m_vPos = Vec3{x, y, z};
    return s_iEnterAnswer;
  }
  int RegisterUpdate() override {
    ++m_iRegistered;
    return BCVoObject::RegisterUpdate();
  }
  std::vector<EnterCall> m_enter;
  int m_iRegistered = 0;
  static int s_iEnterAnswer;
};
int RecordingUnit::s_iEnterAnswer = 1;

std::vector<RecordingUnit*> g_made;

class RecordingUnitDef : public BCVoObjectDef {
 public:
  explicit RecordingUnitDef(int id) : BCVoObjectDef(&g_bcVoDefMgr, id) {}
  BCVoObject* NewInstance() override {
    RecordingUnit* unit = new RecordingUnit;
    unit->m_iDefId = m_iDefId;
    g_made.push_back(unit);
    return unit;
  }
};

class StructureBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveErrorLogs();
    InstallObjHandleHooks();
    g_made.clear();
    RecordingUnit::s_iEnterAnswer = 1;
    ASSERT_EQ(g_bcDelayedCallList.Init(), 1);
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    for (int id : {19020, 19021, 19025, 19027, 19032}) g_bcVoDefMgr.AddDef(new RecordingUnitDef(id), uint32_t(id));
    ClearStructureLists();
    BuildDoorStrip();
    g_mapMarkerList.Clear();
    for (int k = 0; k < 5; ++k) g_mapMarkerList.Add(1000.0f + 100 * k, 20.0f + k, 3000.0f, kDoorProps[k]);
    for (int m = 0; m < SPECIAL_MARKER_COUNT; ++m) {
      g_bcTerrain.m_vSpecialMarkers[m][0] = 500.0f + m;
      g_bcTerrain.m_vSpecialMarkers[m][1] = 7.0f;
      g_bcTerrain.m_vSpecialMarkers[m][2] = 800.0f - m;
    }
  }
  void TearDown() override {
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcDelayedCallList.Clear();
    g_bcVoDefMgr.Clear();
    g_bcTerrain.FreeNavMesh();
    g_mapMarkerList.Clear();
    ClearStructureLists();
    RemoveErrorLogs();
  }

  // Twelve triangles in a strip along x; door block k holds triangle
  // 2k + 1, stored as linked.
  static void BuildDoorStrip() {
    BCNavMesh* mesh = new BCNavMesh;
    ASSERT_EQ(mesh->Allocate(14, 12), 1);
    for (int i = 0; i < 7; ++i) {
      mesh->m_pVertices[2 * i] = Vec3{100.0f * i, 0.0f, 0.0f};
      mesh->m_pVertices[2 * i + 1] = Vec3{100.0f * i, 0.0f, 100.0f};
    }
    for (int q = 0; q < 6; ++q) {
      const int v = 2 * q;
      mesh->m_pNavMesh[2 * q] = NewNavMeshRecord();
      mesh->m_pNavMesh[2 * q + 1] = NewNavMeshRecord();
      const int a[3] = {v, v + 1, v + 2}, b[3] = {v + 1, v + 3, v + 2};
      for (int c = 0; c < 3; ++c) {
        mesh->m_pNavMesh[2 * q].aiVertex[c] = a[c];
        mesh->m_pNavMesh[2 * q + 1].aiVertex[c] = b[c];
      }
    }
    // An edge's neighbour is the other triangle with both its corners.
    for (int t = 0; t < 12; ++t)
      for (int e = 0; e < 3; ++e) {
        const int p = mesh->m_pNavMesh[t].aiVertex[e], q = mesh->m_pNavMesh[t].aiVertex[(e + 1) % 3];
        for (int u = 0; u < 12; ++u) {
          if (u == t) continue;
          int shared = 0;
          for (int c = 0; c < 3; ++c)
            shared += mesh->m_pNavMesh[u].aiVertex[c] == p || mesh->m_pNavMesh[u].aiVertex[c] == q;
          if (shared == 2) mesh->m_pNavMesh[t].asNeighbour[e] = int16_t(u);
        }
      }
    g_bcTerrain.FreeNavMesh();
    g_bcTerrain.m_pNavMesh = mesh;
    ClearDoorBlocks(&g_bcTerrain.m_navDoors);
    g_bcTerrain.m_navDoors.iCount = 5;
    for (int k = 0; k < 5; ++k) {
      g_bcTerrain.m_navDoors.aiDoorId[k] = kDoorProps[k];
      g_bcTerrain.m_navDoors.aiTriCount[k] = 1;
      g_bcTerrain.m_navDoors.aiTri[k][0] = 2 * k + 1;
      g_bcTerrain.m_navDoors.aStored[k][0] = mesh->m_pNavMesh[2 * k + 1];
    }
  }
  // 1 while door k's triangle is cut off from the strip.
  static int DoorClosed(int k) {
    const NavMesh& t = g_bcTerrain.m_pNavMesh->m_pNavMesh[2 * k + 1];
    return t.asNeighbour[0] == NAV_NO_NEIGHBOUR && t.asNeighbour[1] == NAV_NO_NEIGHBOUR &&
           t.asNeighbour[2] == NAV_NO_NEIGHBOUR;
  }
  static std::vector<int> ClosedDoors() {
    std::vector<int> closed;
    for (int k = 0; k < 5; ++k)
      if (DoorClosed(k)) closed.push_back(k);
    return closed;
  }

  // Reads a castle block followed by a marker byte; the reader must stop
  // exactly before the marker.
  static int ReadCastle(const std::string& block) { return ReadWithTail(block, ReadCastleStructureBlock); }
  static int ReadSpecial(const std::string& block) { return ReadWithTail(block, ReadSpecialObjectBlock); }
  static int ReadWithTail(const std::string& block, int (*read)(CMemReader*)) {
    const std::string bytes = block + "\x5A";
    CMemReader reader;
    reader.Init(bytes.data(), int(bytes.size()));
    const int answer = read(&reader);
    uint8_t tail = 0;
    EXPECT_EQ(reader.ReadU8(&tail), 1);
    EXPECT_EQ(tail, 0x5A) << "the block's bytes were not consumed exactly";
    return answer;
  }
  static RecordingUnit* Made(int serverId) {
    BCVoObject* object = g_bcInstMgr.FindByServerId(serverId);
    return object ? static_cast<RecordingUnit*>(object->AsUnit()) : nullptr;
  }
  static int MadeWithServerId(int serverId) {
    int n = 0;
    for (RecordingUnit* u : g_made) n += u->m_iServerId == serverId;
    return n;
  }
};

TEST_F(StructureBlockTest, NewStructuresStandAtTheirMarkersAndCloseTheirDoors) {
  ASSERT_EQ(ReadCastle(structure_block::Castle(
                0x11223344, {{301, 19020, 11}, {302, 19021, -12, true}, {303, 19026, 13}, {304, 5000, 14}})),
            1);
  EXPECT_EQ(g_iCastleStructureBlockWord, 0x11223344);
  // 19026 has a marker but no definition: no unit, yet its door closes;
  // 5000 is no castle structure and has no prop.
  ASSERT_EQ(g_made.size(), 2u);
  RecordingUnit* gate = Made(301);
  RecordingUnit* tower = Made(302);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(gate->m_iDefId, 19020);
  EXPECT_EQ(tower->m_iDefId, 19021);
  ASSERT_EQ(gate->m_enter.size(), 1u);
  const EnterCall& e = gate->m_enter[0];
  EXPECT_EQ(e.x, 1000.0f);
  EXPECT_EQ(e.y, 20.0f);
  EXPECT_EQ(e.z, 3000.0f);
  EXPECT_EQ(e.nav, -1);
  EXPECT_EQ(e.a, 0);
  EXPECT_EQ(e.b, 0);
  EXPECT_EQ(tower->m_enter[0].x, 1100.0f);
  EXPECT_EQ(gate->m_iRegistered, 1);
  EXPECT_NE(gate->GetUpdateEntry(), nullptr);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{0, 1, 3}));
  // The strip's triangles no longer lead into a closed door.
  EXPECT_EQ(g_bcTerrain.m_pNavMesh->m_pNavMesh[0].asNeighbour[1], NAV_NO_NEIGHBOUR);

  // The list in force: count, ids and definitions; its values stay.
  EXPECT_EQ(g_castleDoorsCurrent.m_iCount, 4);
  EXPECT_EQ(g_castleDoorsCurrent.m_aiServerIds[1], 302);
  EXPECT_EQ(g_castleDoorsCurrent.m_aiDefIds[2], 19026);
  EXPECT_EQ(g_castleDoorsCurrent.m_aiValues[1], 0);
  EXPECT_EQ(g_castleDoorsIncoming.m_aiValues[1], -12);
  EXPECT_EQ(g_castleDoorsIncoming.m_aiServerIds[4], -1);
}

TEST_F(StructureBlockTest, AStructureThatLeftStandsUntilItsTickWhileItsDoorOpensAtOnce) {
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{301, 19020, 1}, {302, 19021, 2}})), 1);
  RecordingUnit* gate = Made(301);
  ASSERT_NE(gate, nullptr);
  gate->SetCmd(BSUnitCmd{}, 0);
  gate->EnterIdle(1);
  ASSERT_EQ(ClosedDoors(), (std::vector<int>{0, 1}));

  // The same structures again (under new server ids) make nothing new.
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{401, 19021, 2}, {402, 19020, 1}})), 1);
  EXPECT_EQ(g_made.size(), 2u);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{0, 1}));

  // The gate leaves the list: its door opens as the block is applied, to
  // the links the map gave it; the unit is still there, idle.
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{401, 19021, 2}})), 1);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{1}));
  const NavMesh& opened = g_bcTerrain.m_pNavMesh->m_pNavMesh[1];
  EXPECT_EQ(opened.asNeighbour[0], g_bcTerrain.m_navDoors.aStored[0][0].asNeighbour[0]);
  EXPECT_EQ(g_bcTerrain.m_pNavMesh->m_pNavMesh[0].asNeighbour[1], 1);
  EXPECT_EQ(Made(301), gate);
  EXPECT_EQ(gate->GetCmdCode(), 1001);
  EXPECT_EQ(g_castleDoorsCurrent.FindByDefId(19020, nullptr), 0);
  // Its next tick gives it the die command.
  gate->Tick(nullptr);
  EXPECT_EQ(gate->GetCmdCode(), 1002);
  // The tower, still listed, lives on.
  RecordingUnit* tower = Made(302);
  ASSERT_NE(tower, nullptr);
  tower->EnterIdle(1);
  tower->Tick(nullptr);
  EXPECT_EQ(tower->GetCmdCode(), 1001);
}

TEST_F(StructureBlockTest, AUnitThatDoesNotEnterTheWorldIsNotUpdated) {
  RecordingUnit::s_iEnterAnswer = 0;
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{301, 19020, 1}})), 1);
  ASSERT_NE(Made(301), nullptr);
  EXPECT_EQ(Made(301)->m_iRegistered, 0);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{0}));
}

TEST_F(StructureBlockTest, AStructureWithoutItsMarkerIsSkippedWhole) {
  g_mapMarkerList.Clear();
  g_mapMarkerList.Add(1.0f, 2.0f, 3.0f, 50346);
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{301, 19020, 1}, {302, 19021, 2}})), 1);
  EXPECT_EQ(Made(301), nullptr);
  EXPECT_NE(Made(302), nullptr);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{1}));
  // It is listed all the same.
  EXPECT_EQ(g_castleDoorsCurrent.FindByDefId(19020, nullptr), 1);
}

TEST_F(StructureBlockTest, ABlockOfMoreThanTenKeepsTenAndConsumesEveryEntry) {
  std::vector<CastleEntry> entries;
  for (int i = 0; i < 12; ++i) entries.push_back({uint16_t(600 + i), 19025, i, i % 3 == 0});
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, entries)), 1);
  EXPECT_TRUE(ErrorLogged("ReadCastleStructureBlock Too Many[12]"));
  EXPECT_EQ(g_castleDoorsIncoming.m_iCount, 10);
  EXPECT_EQ(g_castleDoorsIncoming.m_aiServerIds[9], 609);
  EXPECT_EQ(g_castleDoorsIncoming.m_aiValues[9], 9);
  EXPECT_EQ(g_castleDoorsCurrent.m_iCount, 10);
  for (int id : {610, 611}) EXPECT_EQ(MadeWithServerId(id), 0) << id;
}

TEST_F(StructureBlockTest, ABlockCutShortChangesNothing) {
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{301, 19020, 1}})), 1);
  const std::string full = structure_block::Castle(0, {{401, 19021, 2, true}, {402, 19025, 3}});
  for (size_t cut = 0; cut < full.size(); ++cut) {
    CMemReader reader;
    const std::string part = full.substr(0, cut);
    reader.Init(part.data(), int(part.size()));
    EXPECT_EQ(ReadCastleStructureBlock(&reader), 0) << cut;
  }
  EXPECT_TRUE(ErrorLogged("ReadCastleStructureBlock Error[2]"));
  EXPECT_EQ(g_castleDoorsCurrent.m_iCount, 1);
  EXPECT_EQ(g_castleDoorsCurrent.m_aiServerIds[0], 301);
  EXPECT_EQ(g_made.size(), 1u);
  EXPECT_EQ(ClosedDoors(), (std::vector<int>{0}));

  const std::string special = structure_block::Special({{801, 5, 1, true}}, 3);
  for (size_t cut = 0; cut < special.size(); ++cut) {
    CMemReader reader;
    const std::string part = special.substr(0, cut);
    reader.Init(part.data(), int(part.size()));
    EXPECT_EQ(ReadSpecialObjectBlock(&reader), 0) << cut;
  }
  EXPECT_EQ(g_specialObjectList.m_iCount, 0);
  EXPECT_EQ(MadeWithServerId(801), 0);
}

TEST_F(StructureBlockTest, SpecialObjectsStandAtTheirMarkersOnceAndTakeTheirHitPoints) {
  ASSERT_EQ(ReadSpecial(structure_block::Special({{801, 500, 2}, {802, 600, 5, true}}, 0x44)), 1);
  EXPECT_EQ(g_bySpecialObjectBlockByte, 0x44);
  RecordingUnit* a = Made(801);
  RecordingUnit* b = Made(802);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->m_iDefId, 19032);
  ASSERT_EQ(a->m_enter.size(), 1u);
  EXPECT_EQ(a->m_enter[0].x, 502.0f);
  EXPECT_EQ(a->m_enter[0].y, 7.0f);
  EXPECT_EQ(a->m_enter[0].z, 798.0f);
  EXPECT_EQ(a->m_enter[0].nav, -1);
  EXPECT_EQ(b->m_enter[0].x, 505.0f);
  EXPECT_EQ(a->m_iRegistered, 1);
  EXPECT_EQ(a->m_byAction, 2);
  EXPECT_EQ(a->GetCmdCode(), 1001);
  EXPECT_EQ(a->GetHP(), 500);
  EXPECT_EQ(b->GetHP(), 600);

  // 801 again, with new hit points, and 803 at a marker the zone does not
  // have: no second 801, and nothing for 803.
  ASSERT_EQ(ReadSpecial(structure_block::Special({{801, 450, 2}, {803, 700, 9}})), 1);
  EXPECT_EQ(MadeWithServerId(801), 1);
  EXPECT_EQ(Made(801), a);
  EXPECT_EQ(a->m_enter.size(), 1u);
  EXPECT_EQ(a->GetHP(), 450);
  EXPECT_EQ(MadeWithServerId(803), 0);
  // The list in force is the block as received.
  EXPECT_EQ(g_specialObjectList.m_iCount, 2);
  EXPECT_EQ(g_specialObjectList.HasSpecialObject(803), 1);
  EXPECT_EQ(g_specialObjectList.m_aiValuesB[1], 9);
  EXPECT_EQ(g_specialObjectList.HasSpecialObject(802), 0);
  // 802 left the list and dies at its tick; 801 does not.
  b->Tick(nullptr);
  EXPECT_EQ(b->GetCmdCode(), 1002);
  a->Tick(nullptr);
  EXPECT_EQ(a->GetCmdCode(), 1001);
}

TEST_F(StructureBlockTest, AnIdSentTwiceInOneBlockStandsUpOnce) {
  ASSERT_EQ(ReadSpecial(structure_block::Special({{801, 500, 2}, {801, 400, 3}})), 1);
  EXPECT_EQ(MadeWithServerId(801), 1);
  // The hit points of the later entry are the last set.
  EXPECT_EQ(Made(801)->GetHP(), 400);
}

TEST_F(StructureBlockTest, MoreThanSixEntriesKeepSixAndConsumeEveryEntry) {
  std::vector<SpecialEntry> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({uint16_t(900 + i), uint16_t(10 + i), uint8_t(i % 6), i == 7});
  ASSERT_EQ(ReadSpecial(structure_block::Special(entries, 1)), 1);
  EXPECT_EQ(g_specialObjectList.m_iCount, 6);
  EXPECT_EQ(g_made.size(), 6u);
  EXPECT_EQ(MadeWithServerId(906), 0);
  EXPECT_EQ(MadeWithServerId(907), 0);
}

TEST_F(StructureBlockTest, ZoneStartEmptiesTheFourLists) {
  ASSERT_EQ(ReadCastle(structure_block::Castle(0, {{301, 19020, 1}})), 1);
  ASSERT_EQ(ReadSpecial(structure_block::Special({{801, 500, 2}})), 1);
  ClearStructureLists();
  for (const BSCastleDoorInfo* list : {&g_castleDoorsCurrent, &g_castleDoorsIncoming}) {
    EXPECT_EQ(list->m_iCount, 0);
    EXPECT_EQ(list->m_aiServerIds[0], -1);
  }
  for (const BSSpecialObjectList* list : {&g_specialObjectList, &g_specialObjectListIncoming}) {
    EXPECT_EQ(list->m_iCount, 0);
    EXPECT_EQ(list->m_aiServerIds[0], -1);
  }
  EXPECT_EQ(IsCastleStructureListed(19020), 0);
  EXPECT_EQ(IsSpecialObjectListed(801), 0);
}

}  // namespace
