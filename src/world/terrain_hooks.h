// What the world installs at start-up in the hook tables of the layers
// below it: the camera keeps its eye above the zone's ground.
#pragma once

// The ground height of the zone's terrain, as the camera asks it.
float GetCameraGroundHeight(float x, float z);
void InstallTerrainHooks();
