// The terrain's height grid as a quadtree without nodes: a node is a
// rectangle of whole tiles, split in halves (an odd side splits at a tile
// boundary, the longer part on the low-x side along x and on the high-z side
// along z) down to single tiles. The pick bounds and the water flags of an
// inner node live in the per-tile arrays at the node's centre tile, so the
// tree needs no storage of its own.
//
// Also the process-wide pick state that the ground and prop picks share:
// the ray of the current pick, the last accepted prop-triangle hit, and the
// height range of the whole terrain that the quadtree visibility tests use.
#pragma once

#include "platform/math/math_types.h"

class BCTerrain;

// A node: the rectangle minX .. minX + width by minZ .. minZ + depth, in
// world units (whole tiles). Its corners, in the order the picks use them,
// are (min x, max z), (max x, max z), (min x, min z), (max x, min z).
struct TerrainNode {
  int iMinX = 0;
  int iMinZ = 0;
  int iWidth = 0;
  int iDepth = 0;
};

// The children of a node in corner order (low x/high z, high x/high z,
// low x/low z, high x/low z), children of zero width or depth left out.
// Answers how many were written (0 for a leaf, a single tile).
int SplitTerrainNode(const TerrainNode& node, TerrainNode* outChildren);

// The height range of the loaded terrain, set by BCTerrain::InitWorldBounds;
// before the first map they hold the largest float and the smallest
// positive float.
extern float g_fTerrainMinHeight;
extern float g_fTerrainMaxHeight;

// The ray of the pick in progress (ground and prop picks store it before
// they test), and the prop-triangle callback's answer: the last accepted
// hit point and whether any was accepted.
extern Vec3 g_vPickRayOrigin;
extern Vec3 g_vPickRayDir;
extern Vec3 g_vPickHitPoint;
extern int g_bPickHit;

// Error code of a water flag whose centre tile lies outside the grid.
inline constexpr int WATER_FLAG_INDEX_ERROR = 666123;
// The nearest point a ground pick starts from: farther than any map.
inline constexpr float PICK_FAR_AWAY = 1000000.0f;

// The map editor's fresh texture set: 50 empty alpha layers of 2TX x 2TZ,
// a cleared base texture of 4TX x 4TZ and cleared tile cells. 1, or 0 on
// an empty terrain or without memory.
int GenerateTileAlphaMap(BCTerrain* terrain);
