#include "world/world_resources.h"

int CreateNavMeshBuffers() { return 1; }
int LoadClickMarker() { return 1; }
