#include "world/terrain_hooks.h"

#include "engine/scene/camera.h"
#include "world/terrain.h"

float GetCameraGroundHeight(float x, float z) { return g_bcTerrain.GetHeight(x, z); }

void InstallTerrainHooks() { SetCameraTerrainHeightFn(GetCameraGroundHeight); }
