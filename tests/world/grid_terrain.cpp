/*
 * Fills a terrain's header, world size and height grid from a corner-height function, and computes
 * reference heights and ray picks from the same function without reading the terrain. Stored rows
 * run from the far edge while the function counts j from z = 0, so the fill and the height
 * reference flip the row; the pick works in world coordinates.
 */
#include "grid_terrain.h"

#include "engine/geometry/frustum.h"
#include "platform/math/intersect.h"

std::unique_ptr<BCTerrain> MakeGridTerrain(int tilesX, int tilesZ, const CornerHeightFn& height, int water,
                                           float waterLevel) {
  auto t = std::make_unique<BCTerrain>();
  FillGridTerrain(*t, tilesX, tilesZ, height, water, waterLevel);
  return t;
}

void FillGridTerrain(BCTerrain& terrain, int tilesX, int tilesZ, const CornerHeightFn& height, int water,
                     float waterLevel) {
  BCTerrain* t = &terrain;
  MapSceneHeader& h = t->m_sceneHeader;
  h.iTilesX = tilesX;
  h.iTilesZ = tilesZ;
  h.iWidth = tilesX + 1;
  h.iHeight = tilesZ + 1;
  h.bWater = water;
  h.fWaterLevel = waterLevel;
  t->m_iWorldSizeX = 128 * tilesX;
  t->m_iWorldSizeZ = 128 * tilesZ;
  const int n = h.iWidth * h.iHeight;
  // Arrays already held are not released here, so the terrain must come in empty.
  t->m_pHeightMap = new float[n];
  // File order: the first row is the far edge z = 128 tilesZ.
  for (int row = 0; row < h.iHeight; ++row)
    for (int i = 0; i < h.iWidth; ++i) t->m_pHeightMap[row * h.iWidth + i] = height(i, tilesZ - row);
  // The bounds start at zero; the pick tests call InitWorldBounds before they pick.
  t->m_pHeightMin = new float[n]();
  t->m_pHeightMax = new float[n]();
  if (water) t->m_pWaterMask = new uint8_t[n]();
}

double ReferenceGridHeight(int tilesX, int tilesZ, const CornerHeightFn& height, int x, int z) {
  const int sizeZ = 128 * tilesZ;
  // The - 1 gives a z on a tile border to the tile on its far side: with 4 tiles, z = 128 gives
  // 383 / 128 = 2, and v = 1 below.
  int c = x / 128, r = (sizeZ - z - 1) / 128;
  if (c > tilesX - 1) c = tilesX - 1;
  if (r < 0) r = 0;
  if (r > tilesZ - 1) r = tilesZ - 1;
  // Corners in the flipped frame: A upper left, B upper right, C lower
  // left, D lower right; the tile's row r counts from the far edge.
  const double a = height(c, tilesZ - r), b = height(c + 1, tilesZ - r);
  const double cc = height(c, tilesZ - r - 1), d = height(c + 1, tilesZ - r - 1);
  const double u = (x - 128.0 * c) / 128.0, v = ((sizeZ - z) - 128.0 * r) / 128.0;
  // Equal parity splits the tile along A-D, otherwise along B-C.
  if ((r & 1) == (c & 1)) {
    if (u >= v) return a + (b - a) * u + (d - b) * v;  // A B D
    return a + (d - cc) * u + (cc - a) * v;            // A D C
  }
  if (1.0 - u < v) return cc + (d - cc) * u + (b - d) * (1.0 - v);  // B D C
  return a + (b - a) * u + (cc - a) * v;                            // A B C
}

int ReferencePick(int tilesX, int tilesZ, const CornerHeightFn& height, const Vec3& origin, const Vec3& dir,
                  const Plane* frustum, Vec3* out) {
  int found = 0;
  double best = 0;
  for (int c = 0; c < tilesX; ++c)
    for (int j = 0; j < tilesZ; ++j) {
      const float x0 = 128.0f * c, x1 = x0 + 128, z0 = 128.0f * j, z1 = z0 + 128;
      const Vec3 p[4] = {{x0, height(c, j + 1), z1},
                         {x1, height(c + 1, j + 1), z1},
                         {x0, height(c, j), z0},
                         {x1, height(c + 1, j), z0}};
      // Both triangles share the P0-P3 diagonal in every tile, with no parity rule, so on uneven
      // tiles a hit can differ from ReferenceGridHeight.
      const int tri[2][3] = {{0, 1, 3}, {0, 3, 2}};
      for (const auto& k : tri) {
        float u, v;
        if (!IntersectRayTriangle(p[k[0]], p[k[1]], p[k[2]], origin, dir, &u, &v, nullptr)) continue;
        const Vec3& a = p[k[0]];
        const Vec3 hit{a.x + u * (p[k[1]].x - a.x) + v * (p[k[2]].x - a.x),
                       a.y + u * (p[k[1]].y - a.y) + v * (p[k[2]].y - a.y),
                       a.z + u * (p[k[1]].z - a.z) + v * (p[k[2]].z - a.z)};
        // A refused hit still lets the tile's second triangle be tried.
        if (frustum && IsPointOutsideFrustum(hit.x, hit.y, hit.z, frustum)) continue;
        const double dx = hit.x - origin.x, dy = hit.y - origin.y, dz = hit.z - origin.z;
        const double d2 = dx * dx + dy * dy + dz * dz;
        // On equal distances the earlier tile stays; without a hit, out is untouched.
        if (!found || d2 < best) {
          found = 1;
          best = d2;
          *out = hit;
        }
        break;
      }
    }
  return found;
}
