// Terrains whose height grid is made in memory (any tile counts, also the
// ones the map loader refuses), and reference answers for the height grid
// computed straight from the corner heights: the height of the tile's
// triangle by linear interpolation, and the ray pick by testing both pick
// triangles of every tile.
#pragma once

#include <functional>
#include <memory>

#include "platform/math/math_types.h"
#include "world/terrain.h"

// Height of corner (i, j) at x = 128 i, z = 128 j.
using CornerHeightFn = std::function<float(int i, int j)>;

// tilesX x tilesZ tiles, W = tilesX + 1, H = tilesZ + 1, with the pick
// bound arrays (and a water mask when water is set); nothing else loaded.
std::unique_ptr<BCTerrain> MakeGridTerrain(int tilesX, int tilesZ, const CornerHeightFn& height, int water = 0,
                                           float waterLevel = 0.0f);
// The same into an existing (empty) terrain, such as g_bcTerrain.
void FillGridTerrain(BCTerrain& t, int tilesX, int tilesZ, const CornerHeightFn& height, int water = 0,
                     float waterLevel = 0.0f);

// The height under (x, z) for whole-unit x and z inside the map: the tile's
// triangle by the parity rule, interpolated.
double ReferenceGridHeight(int tilesX, int tilesZ, const CornerHeightFn& height, int x, int z);

// The nearest accepted hit of the ray over every tile (triangles P0 P1 P3,
// then P0 P3 P2), hits outside the planes (when given) refused. 1 with the
// point, 0 when no tile is hit.
int ReferencePick(int tilesX, int tilesZ, const CornerHeightFn& height, const Vec3& origin, const Vec3& dir,
                  const Plane* frustum, Vec3* out);
