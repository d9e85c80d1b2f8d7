/*
 * Two plain functions forward to g_bcTerrain, and InstallTerrainHooks registers them as the height
 * callbacks of the camera and the navigation-height code.
 */
#include "world/terrain_hooks.h"

#include "engine/scene/camera.h"
#include "world/nav_tri_height.h"
#include "world/terrain.h"

float GetCameraGroundHeight(float x, float z) { return g_bcTerrain.GetHeight(x, z); }

float GetZoneNavTriHeight(float x, float z, int triangle) { return g_bcTerrain.GetNavTriHeight(x, z, triangle); }

void InstallTerrainHooks() {
  SetCameraTerrainHeightFn(GetCameraGroundHeight);
  SetNavTriHeightFunction(GetZoneNavTriHeight);
}
