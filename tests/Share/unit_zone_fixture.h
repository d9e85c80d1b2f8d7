// The units' test world with a zone: a flat 16-tile map written by the map
// writer (with the NPC records a test gives) loaded into g_bcTerrain, a
// navigation mesh of 128-unit cells written by the mesh writer, and the
// quadtrees. Cells a test leaves out are holes in the mesh.
#pragma once

#include <functional>
#include <vector>

#include "Share/unit_fixture.h"
#include "engine/device/graphics_device.h"
#include "objects/body_compo_pool.h"
#include "objects/object_resources.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/map_writer.h"
#include "support/model_writer.h"
#include "support/nav_mesh_writer.h"
#include "world/map_load_flags.h"
#include "world/terrain.h"
#include "world/zone_nav_mesh.h"

class UnitZoneTest : public UnitWorldTest {
 protected:
  static constexpr int kTiles = 16;
  static constexpr float kCell = 128.0f;

  void SetUp() override {
    UnitWorldTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    InitBodyCompoPool(2, 1);
    InitEquipmentPool(10, 10);
  }
  void TearDown() override {
    // Pooled items go back before their pools are freed.
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    FreeEquipmentPool();
    FreeBodyCompoPool();
    SetZoneNavTriangleCount(0);
    g_bcTerrain.FreeMap();
    g_bcTerrain.FreeNavMesh();
    g_bcTerrain.FreeQuadTrees();
    g_bNoNpcPlacements = 1;
    g_pD3DDevice = nullptr;
    m_device->Release();
    UnitWorldTest::TearDown();
  }
  // The zone "zone": ground at `ground` (the mesh's vertices at meshY),
  // cells (c, r) of the mesh kept where keep says.
  void LoadZone(const std::vector<map_writer::Npc>& npcs, float ground, float meshY,
                const std::function<bool(int, int)>& keep = nullptr) {
    map_writer::MapSpec spec;
    spec.tiles = kTiles;
    spec.height = [ground](int, int) { return ground; };
    spec.npcs = npcs;
    ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "zone", map_writer::MakeMap(spec)), 1);
    const std::string box = model_writer::Write(model_writer::MakeBox());
    for (const char* part : {"outersky", "innersky1", "innersky2", "sun", "moon", "star"})
      WriteFile(std::string("img/skydome/zone_") + part + ".b3d", box);
    ASSERT_EQ(g_bcTerrain.Load("zone"), 1);
    nav_writer::NavFile mesh =
        nav_writer::GridMesh(kTiles, kTiles, kCell, 0, 0, keep, [meshY](float, float) { return meshY; });
    // Flagged triangles lift the ground to their plane: a height on the mesh
    // tells itself from the grid's.
    for (nav_writer::Triangle& t : mesh.triangles) t.flag = 1;
    nav_writer::LinkNeighbours(mesh);
    nav_writer::IndexBlocks(mesh, kTiles);
    WriteFile("MAP/zone.NAM", nav_writer::NavBytes(mesh));
    ASSERT_EQ(g_bcTerrain.LoadNavMesh("zone"), 1);
    SetZoneNavTriangleCount(int(mesh.triangles.size()));
    ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
  }

  GfxNullDevice* m_device = nullptr;
};
