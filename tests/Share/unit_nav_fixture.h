// Units on a navigation mesh written by the mesh writer into the test's
// folder and loaded as the zone's mesh, with the walking, standing and
// stance handlers plugged in, and the sounds the handlers play recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "Share/unit_fixture.h"
#include "engine/scene/sky_draw_calls.h"
#include "support/error_logs.h"
#include "support/map_writer.h"
#include "support/nav_mesh_writer.h"
#include "world/nav_mesh.h"

struct PlayedSound {
  char kind;  // 'p' positional, 'u' interface, 'l' loop
  int id;
  int x, z, listenerX, listenerZ;
};

inline std::vector<PlayedSound>& PlayedSounds() {
  static std::vector<PlayedSound> s_sounds;
  return s_sounds;
}

class UnitNavTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    ASSERT_EQ(InstallUnitMoveCmds(), 1);
    PlayedSounds().clear();
    g_unitSoundHooks.pfnPlayAt = [](int id, int x, int z, int lx, int lz) {
      PlayedSounds().push_back({'p', id, x, z, lx, lz});
    };
    g_unitSoundHooks.pfnPlayUI = [](int id) { PlayedSounds().push_back({'u', id, 0, 0, 0, 0}); };
    g_unitSoundHooks.pfnPlayLoop = [](int id) { PlayedSounds().push_back({'l', id, 0, 0, 0, 0}); };
  }
  void TearDown() override {
    g_unitSoundHooks = UnitSoundHooks{};
    g_bcTerrain.FreeNavMesh();
    if (m_bMapLoaded) g_bcTerrain.FreeMap();
    SetSkyPictureHooks(nullptr, nullptr, nullptr);
    UnitWorldTest::TearDown();
  }

  // How many registered objects are of the definition.
  static int Count(int defId) {
    int n = 0;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i); o && o->m_iDefId == defId) ++n;
    return n;
  }
  // How many sounds of the id were played.
  static int Sounds(int id) {
    int n = 0;
    for (const PlayedSound& s : PlayedSounds()) n += s.id == id;
    return n;
  }

  // Writes the mesh as the map "unitnav" and loads it into the terrain.
  void LoadMesh(const nav_writer::NavFile& file) {
    WriteFile("MAP/unitnav.NAM", nav_writer::NavBytes(file));
    ASSERT_EQ(g_bcTerrain.LoadNavMesh("unitnav"), 1);
  }
  // A flat map of tiles x tiles (a block of the mesh index per 16 tiles)
  // loaded as a front-end scene, then the mesh indexed by its blocks: the
  // point queries of the terrain answer on it.
  void LoadMapWithMesh(int tiles, nav_writer::NavFile file) {
    SetSkyPictureHooks([](const char*) { return reinterpret_cast<BCImage*>(&s_lensStore); }, nullptr, [](BCImage*) {});
    map_writer::MapSpec spec;
    spec.tiles = tiles;
    ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "unitnav", map_writer::MakeMap(spec)), 1);
    ASSERT_EQ(g_bcTerrain.LoadForInterface("unitnav"), 1);
    m_bMapLoaded = true;
    nav_writer::IndexBlocks(file, tiles);
    LoadMesh(file);
  }
  bool m_bMapLoaded = false;
  static inline char s_lensStore = 0;

  // cellsX x cellsZ linked cells of side cell from (0, 0); kept cells only.
  // Every triangle is flagged, so heights come from its plane.
  static nav_writer::NavFile Grid(int cellsX, int cellsZ, float cell,
                                  const std::function<bool(int c, int r)>& keep = nullptr,
                                  const std::function<float(float x, float z)>& height = nullptr) {
    nav_writer::NavFile f = nav_writer::GridMesh(cellsX, cellsZ, cell, 0, 0, keep, height);
    for (nav_writer::Triangle& t : f.triangles) t.flag = 1;
    nav_writer::LinkNeighbours(f);
    return f;
  }
  // The first triangle of the loaded mesh holding (x, z), -1 for none.
  static int TriangleAt(float x, float z) {
    const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
    for (int t = 0; mesh && t < mesh->m_iNavMeshCount; ++t)
      if (mesh->HoldsPoint(t, x, z)) return t;
    return -1;
  }
  static int TriangleCount() { return g_bcTerrain.m_pNavMesh ? g_bcTerrain.m_pNavMesh->m_iNavMeshCount : 0; }
  // Places the unit at (x, z) on the triangle holding it.
  static void Place(BCVoUnit* unit, float x, float z) {
    unit->SetPosition(Vec3{x, 0, z}, TriangleAt(x, z), 0);
    ASSERT_EQ(unit->m_iNavTriangle, TriangleAt(x, z)) << x << "," << z;
  }
  static BSUnitCmd MoveCmd(float x, float z) {
    BSUnitCmd cmd = Cmd(3006, uint32_t(TriangleAt(x, z)));
    cmd.m_fX = x;
    cmd.m_fZ = z;
    return cmd;
  }
  // Ticks the unit until its command is no longer code, at most n ticks;
  // the ticks taken.
  int TickWhile(BCVoUnit* unit, uint32_t code, int n) {
    int i = 0;
    for (; i < n && unit->m_cmd.m_iCmdCode == code; ++i) TickUnit(unit);
    return i;
  }
  // One client tick of the unit with an update entry of its own.
  void TickUnit(BCVoUnit* unit) {
    ++g_iClientTick;
    unit->Tick(&m_entries[unit]);
  }
  // One client tick of several units.
  void TickUnits(std::initializer_list<BCVoUnit*> units) {
    ++g_iClientTick;
    for (BCVoUnit* unit : units) unit->Tick(&m_entries[unit]);
  }
  std::map<BCVoUnit*, BCDelayedCall> m_entries;
  int CountLogged(const std::string& text) const {
    int n = 0;
    for (const std::string& line : ReadErrorLogs(m_dir)) n += line.find(text) != std::string::npos;
    return n;
  }
};
