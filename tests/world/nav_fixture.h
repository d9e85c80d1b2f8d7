// A flat map of a given size in a temporary program folder, loaded as a
// front-end scene, with a navigation mesh written by the mesh writer.
#pragma once

#include <memory>
#include <string>

#include "map_fixture.h"
#include "support/nav_mesh_writer.h"
#include "world/terrain.h"

class NavTest : public MapTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a flat tiles x tiles map called name and loads its files into
  // m_terrain (the ".NAM", if any, is written separately).
  void LoadMap(const std::string& name, int tiles);
  void WriteNav(const std::string& name, const std::string& bytes);
  // LoadMap, the mesh, then LoadNavMesh; its result.
  int LoadWithMesh(const std::string& name, int tiles, const nav_writer::NavFile& file);

  std::unique_ptr<BCTerrain> m_terrain;
};

// An all-kept grid of cells x cells over the map from (0, 0), linked and
// indexed for a map of tiles.
nav_writer::NavFile LinkedGrid(int cells, float cell, int tiles,
                               const std::function<bool(int c, int r)>& keep = nullptr);
