// The ground height of a point on a navigation triangle, for objects that
// are put down on the ground. Start-up installs the zone's query
// (InstallTerrainHooks); tests may install their own ground. 0 while none
// is installed.
#pragma once

using NavTriHeightFn = float (*)(float x, float z, int triangle);
void SetNavTriHeightFunction(NavTriHeightFn fn);
// The height at (x, z) on the triangle.
float GetNavTriHeight(float x, float z, int triangle);
