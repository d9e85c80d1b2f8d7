// The unit fuzz targets' walking ground: a mesh of 8 x 8 cells of 100
// units, every triangle walkable and linked to its neighbours, written to
// MAP/<name>.NAM in the work folder and loaded into the terrain.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/nav_mesh_writer.h"
#include "world/terrain.h"

// keep(column, row) says which cells the mesh has; the target ends when
// the terrain does not take the mesh.
inline void LoadFuzzGridNav(const char* name, const std::function<bool(int c, int r)>& keep) {
  nav_writer::NavFile mesh = nav_writer::GridMesh(8, 8, 100, 0, 0, keep);
  for (nav_writer::Triangle& t : mesh.triangles) t.flag = 1;
  nav_writer::LinkNeighbours(mesh);
  const std::string bytes = nav_writer::NavBytes(mesh);
  std::filesystem::create_directories("MAP");
  const std::string path = "MAP/" + std::string(name) + ".NAM";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  if (!g_bcTerrain.LoadNavMesh(name)) std::abort();
}
