// What the world installs at start-up: the camera keeps its eye above the
// zone's ground, and objects put down on the ground (items, body parts,
// effects) take the height of the zone's navigation mesh.
#pragma once

// The ground height of the zone's terrain, as the camera asks it.
float GetCameraGroundHeight(float x, float z);
// The height of the zone's navigation mesh, as GetNavTriHeight asks it.
float GetZoneNavTriHeight(float x, float z, int triangle);
void InstallTerrainHooks();
