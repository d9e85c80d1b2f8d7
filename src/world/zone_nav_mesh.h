// The size of the zone's navigation mesh, which objects check a triangle
// index against before they store it.
//
// PLACEHOLDER until the navigation mesh lands: it keeps only the triangle
// count that the mesh load gives it (0 while no mesh is loaded), where the
// mesh held by g_bcTerrain will answer it.
#pragma once

// The triangle count of the current zone's navigation mesh; 0 without one.
int GetZoneNavTriangleCount();
void SetZoneNavTriangleCount(int count);
