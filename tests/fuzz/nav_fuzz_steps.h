// The navigation files' part of the map fuzz target: the bytes after the
// map's chunks are u16 length L, L bytes of ".NAM", the rest ".PTH". The
// mesh is parsed on its own (with and without door blocks) and searched,
// loaded into the fuzzed terrain under its own name and the siege map's
// and queried, and the grid is loaded and searched.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/file/file_system.h"
#include "world/a_star.h"
#include "world/nav_a_star.h"
#include "world/nav_mesh.h"
#include "world/path_grid.h"
#include "world/terrain.h"

// The files stay from one input to the next: each input that reads them
// writes them first.
inline void FuzzNavWrite(const std::filesystem::path& dir, const char* name, const std::string& bytes) {
  fuzz::WriteKeptFile(dir / "MAP" / name, bytes);
}

// A search and a straight walk between triangles the seed picks; the graph
// is built.
inline void FuzzNavSearch(const BCNavMesh* mesh, BCNavAStar* astar, uint32_t seed) {
  const int n = mesh->m_iNavMeshCount;
  if (n <= 0) return;
  const int from = int(seed % uint32_t(n)), to = int((seed >> 16) % uint32_t(n));
  float fx, fz, tx, tz;
  mesh->GetCentroid(from, &fx, &fz);
  mesh->GetCentroid(to, &tx, &tz);
  mesh->IsLineWalkable(from, fx, fz, to, tx, tz, 500);
  int count = 0;
  NavWaypoint w[8];
  astar->FindPath(from, to, fx, fz, tx, tz, mesh, &count, w, 8);
  if (count < 0 || count > 8) std::abort();
}

inline void FuzzNavMeshQueries(BCTerrain* t, uint32_t seed) {
  const float x = float(seed % 2600) - 300.0f, z = float((seed >> 12) % 2600) - 300.0f;
  float ox = 0, oz = 0;
  const int tri = t->GetNavIndex(x, z);
  t->GetNearNavigationIndex(x, z, &ox, &oz);
  t->FindNavIndexFrom(x, z, int(seed % 64) - 1);
  Vec3 centre{x, 0, z}, around[5];
  t->GetNavPointsAround(&centre, 0, around, 4);
  t->GetNavIndexOrRandom(x, z, &ox, &oz);
  t->GetNavPairValue(int(seed % 5) - 1, int(seed % 3));
  t->IsInAnyDoorBlock(tri);
  if (t->m_navDoors.iCount > 0) {
    const int door = t->m_navDoors.aiDoorId[seed % uint32_t(t->m_navDoors.iCount)];
    t->CloseDoorNavBlock(door);
    t->OpenDoorNavBlock(door);
  }
  if (t->m_pNavMesh && t->m_pNavMesh->m_iNavMeshCount > 0) {
    _G_InitAStarNav(t);
    FuzzNavSearch(t->m_pNavMesh, GetNavAStar(), seed);
    FreeNavPathFinder();
  }
}

inline void FuzzNavFiles(const uint8_t* rest, size_t size, const std::filesystem::path& dir, BCTerrain* terrain,
                         int loaded) {
  if (size < 6) return;
  uint16_t namLength;
  std::memcpy(&namLength, rest, 2);
  uint32_t seed;
  std::memcpy(&seed, rest + 2, 4);
  rest += 6;
  size -= 6;
  const size_t n = namLength < size ? namLength : size;
  const std::string nam(reinterpret_cast<const char*>(rest), n);
  const std::string pth(reinterpret_cast<const char*>(rest + n), size - n);

  // The parser alone over a 2 x 2 block grid.
  for (int doors = 0; doors < 2; ++doors) {
    BCNavMesh mesh;
    uint16_t counts[4], starts[4];
    NavDoorBlocks blocks;
    NavMeshFile file{&mesh, 0, nullptr, counts, starts, &blocks};
    if (ParseNavMesh(reinterpret_cast<const uint8_t*>(nam.data()), uint32_t(nam.size()), 2, 2, doors, &file)) {
      for (int b = 0; b < 4; ++b)
        if (counts[b] + starts[b] > file.iListCount) std::abort();
      if (blocks.iCount > NAV_DOOR_BLOCK_MAX) std::abort();
      static BCNavAStar* astar = new BCNavAStar;
      if (astar->GetGraph().Init(&mesh) && astar->Init(mesh.m_iNavMeshCount)) FuzzNavSearch(&mesh, astar, seed);
      astar->Free();
    } else if (mesh.m_pNavMesh || file.pList) {
      std::abort();
    }
    delete[] file.pList;
  }

  // Through the terrain, under the fuzzed map's name and the siege map's.
  FuzzNavWrite(dir, "fz.NAM", nam);
  FuzzNavWrite(dir, "siege_land.NAM", nam);
  if (loaded) {
    for (const char* name : {"fz", "siege_land"}) {
      if (!terrain->LoadNavMesh(name) && terrain->m_pNavMesh) std::abort();
      FuzzNavMeshQueries(terrain, seed);
    }
    terrain->FreeNavMesh();
  }

  // The passability grid of the map's size.
  SetupPathGridFinder(terrain->GetExtentX() ? terrain->GetExtentX() : 2048, 2048);
  g_pathGrid.LoadBits(reinterpret_cast<const uint8_t*>(pth.data()), uint32_t(pth.size()));
  g_pathGrid.IsAreaFree(int(seed % 70) - 3, 0, 40, int(seed % 90) - 10);
  g_bcAStar.FindPath(0, 0, g_pathGrid.m_iCellsX - 1, g_pathGrid.m_iCellsZ - 1, int(seed % 3));
  int spots[8];
  g_pathGrid.FindFreeSpots(2, 2, 4, 4, 4, spots);
  FreePathGridFinder2();
}
