// PLACEHOLDER: the terrain steps that the quadtrees,
// the height bounds, the water test, the level of detail and the tile
// atlas build. They do nothing yet, so the loops keep their order of
// loading and freeing; each goes when its own part lands.
#include "engine/device/render_path.h"
#include "world/terrain.h"

int BCTerrain::InitQuadTrees() { return 1; }
void BCTerrain::AddDoodadsToQuadTrees() {}
void BCTerrain::FreeQuadTrees() {}
int BCTerrain::PrepareTileAtlas() { return (g_renderPathFlags & RENDER_PATH_BATCHED_TERRAIN) ? 1 : 0; }
void BCTerrain::InitWorldBounds() {}
void BCTerrain::InitLevelOfDetail() {}
void BCTerrain::MarkWaterCells() {}
