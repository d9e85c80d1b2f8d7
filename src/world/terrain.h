// The terrain and map data of one map: heights, tiles, props, the
// navigation mesh and the quadtrees the world draws and picks through.
//
// PLACEHOLDER until the world lands: the operations the login and zone loops
// call only remember which map is loaded and which parts are held, so the
// loops' order of loading and freeing can be followed.
#pragma once

#include <string>

class BCTerrain {
 public:
  BCTerrain() = default;
  virtual ~BCTerrain() = default;

  // The login and character scenes (fewer parts than a zone).
  void LoadForInterface(const char* mapName);
  // A zone map: header, heights, tiles, props, NPC and monster placements.
  void Load(const char* mapName);
  void LoadNavMesh(const char* mapName);
  int InitQuadTrees();
  void AddDoodadsToQuadTrees();
  void FreeQuadTrees();
  void FreeNavMesh();
  void FreeMap();
  // Acts only on the batched terrain path; 0 at once otherwise.
  int PrepareTileAtlas();
  // The map's two extents in world units.
  int GetExtentX() const { return m_iExtentX; }
  int GetExtentZ() const { return m_iExtentZ; }

  std::string m_strMapName;
  int m_bMapLoaded = 0;
  int m_bNavMeshLoaded = 0;
  int m_bQuadTrees = 0;
  int m_iExtentX = 0;
  int m_iExtentZ = 0;
};

// The terrain of the zone being played (also of the login scene) and the
// character-select scene's second terrain, which lives only during the
// front end.
extern BCTerrain g_bcTerrain;
extern BCTerrain* g_pLoginTerrain;
