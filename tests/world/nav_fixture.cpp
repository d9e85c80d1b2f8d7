/*
 * Gives the navigation tests a terrain to query: it writes a flat map, loads it into a new
 * BCTerrain, then writes a mesh beside it and has LoadNavMesh read it.
 */
#include "nav_fixture.h"

#include <gtest/gtest.h>

void NavTest::SetUp() {
  MapTest::SetUp();
  m_terrain = std::make_unique<BCTerrain>();
}

void NavTest::TearDown() {
  m_terrain.reset();
  MapTest::TearDown();
}

void NavTest::LoadMap(const std::string& name, int tiles) {
  map_writer::MapSpec spec;
  spec.tiles = tiles;
  WriteMap(name, map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->LoadForInterface(name.c_str()), 1);
}

void NavTest::WriteNav(const std::string& name, const std::string& bytes) { WriteFile("MAP/" + name + ".NAM", bytes); }

int NavTest::LoadWithMesh(const std::string& name, int tiles, const nav_writer::NavFile& file) {
  // A failed assertion in LoadMap returns from LoadMap alone, so the mesh is still written and
  // loaded after it.
  LoadMap(name, tiles);
  WriteNav(name, nav_writer::NavBytes(file));
  return m_terrain->LoadNavMesh(name.c_str());
}

nav_writer::NavFile LinkedGrid(int cells, float cell, int tiles, const std::function<bool(int c, int r)>& keep) {
  nav_writer::NavFile f = nav_writer::GridMesh(cells, cells, cell, 0, 0, keep);
  nav_writer::LinkNeighbours(f);
  nav_writer::IndexBlocks(f, tiles);
  return f;
}
