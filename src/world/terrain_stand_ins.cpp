// PLACEHOLDER: the terrain steps that the tile atlas and the solid props
// build. They do nothing yet, so the loops keep their
// order of loading and freeing; each goes when its own part lands.
#include "engine/device/render_path.h"
#include "world/terrain.h"

int BCTerrain::PrepareTileAtlas() { return (g_renderPathFlags & RENDER_PATH_BATCHED_TERRAIN) ? 1 : 0; }
// No solid prop is listed yet, so no prop top is ever under a point.
int BCTerrain::GetDoodadTopHeight(float, float, int, float*) { return 0; }
