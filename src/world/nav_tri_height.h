// The ground height of a point on a navigation triangle, for objects that
// are put down on the ground.
//
// PLACEHOLDER until the navigation mesh's height query lands: the answer
// comes from a function the caller installs, and is 0 while none is.
#pragma once

using NavTriHeightFn = float (*)(float x, float z, int triangle);
void SetNavTriHeightFunction(NavTriHeightFn fn);
// The height at (x, z) on the triangle.
float GetNavTriHeight(float x, float z, int triangle);
