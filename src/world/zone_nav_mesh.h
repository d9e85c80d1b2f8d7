// The size of the zone's navigation mesh, which objects check a triangle
// index against before they store it: the world terrain's mesh load and
// free give it (0 while no mesh is loaded).
#pragma once

// The triangle count of the current zone's navigation mesh; 0 without one.
int GetZoneNavTriangleCount();
void SetZoneNavTriangleCount(int count);
