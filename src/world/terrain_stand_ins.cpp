// PLACEHOLDER: the terrain step that the solid props build. It does nothing
// yet; it goes when its own part lands.
#include "world/terrain.h"

// No solid prop is listed yet, so no prop top is ever under a point.
int BCTerrain::GetDoodadTopHeight(float, float, int, float*) { return 0; }
