#include "world/terrain.h"

#include "engine/device/render_path.h"

BCTerrain g_bcTerrain;
BCTerrain* g_pLoginTerrain = nullptr;

void BCTerrain::LoadForInterface(const char* mapName) {
  m_strMapName = mapName ? mapName : "";
  m_bMapLoaded = 1;
}

void BCTerrain::Load(const char* mapName) {
  m_strMapName = mapName ? mapName : "";
  m_bMapLoaded = 1;
}

void BCTerrain::LoadNavMesh(const char*) { m_bNavMeshLoaded = 1; }

int BCTerrain::InitQuadTrees() {
  m_bQuadTrees = 1;
  return 1;
}

void BCTerrain::AddDoodadsToQuadTrees() {}

void BCTerrain::FreeQuadTrees() { m_bQuadTrees = 0; }

void BCTerrain::FreeNavMesh() { m_bNavMeshLoaded = 0; }

void BCTerrain::FreeMap() {
  m_bMapLoaded = 0;
  m_strMapName.clear();
}

int BCTerrain::PrepareTileAtlas() { return (g_renderPathFlags & 1u) ? 1 : 0; }
