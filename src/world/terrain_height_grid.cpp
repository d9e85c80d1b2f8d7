#include "world/terrain_height_grid.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "engine/geometry/frustum.h"
#include "objects/box_outside_frustum.h"
#include "platform/math/float_min_max.h"
#include "platform/math/intersect.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"
#include "world/terrain.h"
#include "world/view_frustums.h"

float g_fTerrainMinHeight = FLT_MAX;
float g_fTerrainMaxHeight = FLT_MIN;
Vec3 g_vPickRayOrigin;
Vec3 g_vPickRayDir;
Vec3 g_vPickHitPoint;
int g_bPickHit = 0;

namespace {
constexpr int kTile = MAP_TILE_SIZE;

// Splits a side of n tiles at a tile boundary: halves when n is even, the
// longer part (n + 1) / 2 first when odd, and a single tile not at all.
void SplitSide(int length, int* first, int* second) {
  const int tiles = length / kTile;
  if (tiles <= 1) {
    *first = length;
    *second = 0;
  } else {
    *first = (tiles + 1) / 2 * kTile;
    *second = length - *first;
  }
}

bool IsLeaf(const TerrainNode& n) { return n.iWidth <= kTile && n.iDepth <= kTile; }

float Min4(const float* h) { return FloatMin(FloatMin(h[0], h[1]), FloatMin(h[2], h[3])); }
float Max4(const float* h) { return FloatMax(FloatMax(h[0], h[1]), FloatMax(h[2], h[3])); }
}  // namespace

int SplitTerrainNode(const TerrainNode& node, TerrainNode* out) {
  if (IsLeaf(node)) return 0;
  int lowX, highX, highZ, lowZ;
  SplitSide(node.iWidth, &lowX, &highX);
  SplitSide(node.iDepth, &highZ, &lowZ);
  // Corner order: low x/high z, high x/high z, low x/low z, high x/low z.
  const TerrainNode parts[4] = {{node.iMinX, node.iMinZ + lowZ, lowX, highZ},
                                {node.iMinX + lowX, node.iMinZ + lowZ, highX, highZ},
                                {node.iMinX, node.iMinZ, lowX, lowZ},
                                {node.iMinX + lowX, node.iMinZ, highX, lowZ}};
  int count = 0;
  for (const TerrainNode& p : parts)
    if (p.iWidth > 0 && p.iDepth > 0) out[count++] = p;
  return count;
}

// The grid is usable when it exists and its header agrees with the tile
// counts; every query of an empty terrain answers without reading.
static bool HasGrid(const BCTerrain& t) {
  const MapSceneHeader& h = t.m_sceneHeader;
  return t.m_pHeightMap != nullptr && h.iTilesX > 0 && h.iTilesZ > 0 && h.iWidth == h.iTilesX + 1 &&
         h.iHeight == h.iTilesZ + 1 && t.m_iWorldSizeX == kTile * h.iTilesX && t.m_iWorldSizeZ == kTile * h.iTilesZ;
}

// The height under (x, z) from the tile triangles of one layer, the tile
// (c, r) being given (rows from the far edge).
static float SampleTile(const float* heights, int w, int sizeZ, int x, int z, int c, int r) {
  const int u = x - kTile * c;
  const int v = (sizeZ - z) - kTile * r;
  const float x0 = float(kTile * c), z0 = float(kTile * r), x1 = x0 + kTile, z1 = z0 + kTile;
  // In the plane (x, z' = Zs - z), where the rows run with z'.
  const Vec3 a{x0, heights[r * w + c], z0};
  const Vec3 b{x1, heights[r * w + c + 1], z0};
  const Vec3 cc{x0, heights[(r + 1) * w + c], z1};
  const Vec3 d{x1, heights[(r + 1) * w + c + 1], z1};
  Plane p;
  if ((r & 1) == (c & 1))
    p = u >= v ? PlaneFromPoints(a, b, d) : PlaneFromPoints(a, d, cc);
  else
    p = kTile - u < v ? PlaneFromPoints(b, d, cc) : PlaneFromPoints(a, b, cc);
  return (-p.a * float(x) - p.c * float(sizeZ - z) - p.d) / p.b;
}

static float SampleClamped(const BCTerrain& t, const float* heights, int x, int z) {
  const int sx = t.m_iWorldSizeX, sz = t.m_iWorldSizeZ;
  const int tx = t.m_sceneHeader.iTilesX, tz = t.m_sceneHeader.iTilesZ;
  x = x < 0 ? 0 : (x > sx ? sx : x);
  z = z < 0 ? 0 : (z > sz ? sz : z);
  int c = x / kTile, r = (sz - z - 1) / kTile;
  c = c < 0 ? 0 : (c > tx - 1 ? tx - 1 : c);
  r = r < 0 ? 0 : (r > tz - 1 ? tz - 1 : r);
  return SampleTile(heights, t.m_sceneHeader.iWidth, sz, x, z, c, r);
}

// Float to int toward zero without overflow: far outside the map is as
// good as the border.
static int TruncateCoordinate(float v) {
  if (!(v > -1.0e9f)) return -1000000000;
  if (v > 1.0e9f) return 1000000000;
  return int(v);
}

int BCTerrain::GetGridHeight(int x, int z) const {
  if (!HasGrid(*this)) return 0;
  return int(SampleClamped(*this, m_pHeightMap, x, z));
}

float BCTerrain::GetGridHeightF(float x, float z) const {
  if (!HasGrid(*this)) return 0.0f;
  return SampleClamped(*this, m_pHeightMap, TruncateCoordinate(x), TruncateCoordinate(z));
}

float BCTerrain::GetGridHeight2(int x, int z) const {
  if (!HasGrid(*this) || m_pHeightMap2 == nullptr) return 0.0f;
  // The second layer is sampled without clamping; a point off the map has
  // no tile to read, so it answers 0.
  if (x < 0 || z < 0 || x >= m_iWorldSizeX || z > m_iWorldSizeZ) return 0.0f;
  const int c = x / kTile, r = (m_iWorldSizeZ - z - 1) / kTile;
  return SampleTile(m_pHeightMap2, m_sceneHeader.iWidth, m_iWorldSizeZ, x, z, c, r);
}

// Vertex access: (i, j) at x = 128 i, z = 128 j, stored at i + (H - 1 - j) W.
static bool VertexInGrid(const BCTerrain& t, int i, int j) {
  return HasGrid(t) && i >= 0 && j >= 0 && i < t.m_sceneHeader.iWidth && j < t.m_sceneHeader.iHeight;
}
static int VertexIndex(const BCTerrain& t, int i, int j) {
  return i + (t.m_sceneHeader.iHeight - 1 - j) * t.m_sceneHeader.iWidth;
}

float BCTerrain::GetVertexHeight(int i, int j) const {
  return VertexInGrid(*this, i, j) ? m_pHeightMap[VertexIndex(*this, i, j)] : 0.0f;
}

float BCTerrain::GetVertexHeight2(int i, int j) const {
  return m_pHeightMap2 && VertexInGrid(*this, i, j) ? m_pHeightMap2[VertexIndex(*this, i, j)] : 0.0f;
}

void BCTerrain::SetVertexHeight(int i, int j, float height) {
  if (VertexInGrid(*this, i, j)) m_pHeightMap[VertexIndex(*this, i, j)] = height;
}

void BCTerrain::SetVertexHeight2(int i, int j, float height) {
  if (m_pHeightMap2 && VertexInGrid(*this, i, j)) m_pHeightMap2[VertexIndex(*this, i, j)] = height;
}

void BCTerrain::AddVertexHeight(int i, int j, float delta) {
  if (VertexInGrid(*this, i, j)) m_pHeightMap[VertexIndex(*this, i, j)] += delta;
}

void BCTerrain::ScaleHeights(float scale) {
  if (!HasGrid(*this)) return;
  const int n = m_sceneHeader.iWidth * m_sceneHeader.iHeight;
  for (int k = 0; k < n; ++k) m_pHeightMap[k] *= scale;
}

static float ClampedVertex(const BCTerrain& t, const float* heights, int i, int j) {
  const int tx = t.m_sceneHeader.iTilesX, tz = t.m_sceneHeader.iTilesZ;
  i = i < 0 ? 0 : (i > tx ? tx : i);
  j = j < 0 ? 0 : (j > tz ? tz : j);
  return heights[i + (tz - j) * t.m_sceneHeader.iWidth];
}

float BCTerrain::GetVertexHeightClamped(int i, int j) const {
  return HasGrid(*this) ? ClampedVertex(*this, m_pHeightMap, i, j) : 0.0f;
}

float BCTerrain::GetVertexHeightClamped2(int i, int j) const { return GetVertexHeightClamped(i, j); }

// The four corners of tile (column, row), rows from the far edge: the upper
// edge first, then the edge 128 units lower; 0 outside the map.
static int TileCorners(const BCTerrain& t, int column, int row, float* out) {
  if (!HasGrid(t) || column < 0 || row < 0 || column >= t.m_sceneHeader.iTilesX || row >= t.m_sceneHeader.iTilesZ)
    return 0;
  const int w = t.m_sceneHeader.iWidth;
  const float* h = t.m_pHeightMap;
  out[0] = h[row * w + column];
  out[1] = h[row * w + column + 1];
  out[2] = h[(row + 1) * w + column];
  out[3] = h[(row + 1) * w + column + 1];
  return 1;
}

int BCTerrain::GetTileMeanHeight(int column, int row) const {
  float k[4];
  if (!TileCorners(*this, column, row, k)) return 0;
  return int(std::lround((k[0] + k[1] + k[2] + k[3]) / 4.0f));
}

int BCTerrain::ClassifyTileWater(int column, int row) const {
  float k[4];
  if (!TileCorners(*this, column, row, k)) return 0;
  const float level = m_sceneHeader.fWaterLevel;
  if (level < Min4(k)) return 0;
  if (level > Max4(k)) return 1;
  return 2;
}

TerrainNode BCTerrain::GetRootNode() const { return TerrainNode{0, 0, m_iWorldSizeX, m_iWorldSizeZ}; }

// The leaf's corners in pick order: (min x, max z), (max x, max z),
// (min x, min z), (max x, min z), read clamped into the grid so that a node
// handed in from beyond the map reads only the border.
static void LeafCorners(const BCTerrain& t, const TerrainNode& n, Vec3* p) {
  const int i0 = n.iMinX / kTile, j0 = n.iMinZ / kTile;
  const float x0 = float(n.iMinX), x1 = float(n.iMinX + n.iWidth);
  const float z0 = float(n.iMinZ), z1 = float(n.iMinZ + n.iDepth);
  p[0] = Vec3{x0, ClampedVertex(t, t.m_pHeightMap, i0, j0 + 1), z1};
  p[1] = Vec3{x1, ClampedVertex(t, t.m_pHeightMap, i0 + 1, j0 + 1), z1};
  p[2] = Vec3{x0, ClampedVertex(t, t.m_pHeightMap, i0, j0), z0};
  p[3] = Vec3{x1, ClampedVertex(t, t.m_pHeightMap, i0 + 1, j0), z0};
}

// The node's centre tile: the tile whose corner of least x and largest z is
// the node's centre. Its index with the given row stride, or -1 when it lies
// outside the grid's W x H entries (the per-tile arrays hold that many).
static int CentreIndex(const BCTerrain& t, const TerrainNode& n, int stride) {
  const int column = (n.iMinX + n.iMinX + n.iWidth) / 2 / kTile;
  const int row = (t.m_iWorldSizeZ - (n.iMinZ + n.iMinZ + n.iDepth) / 2) / kTile;
  const int64_t index = int64_t(row) * stride + column;
  const int64_t size = int64_t(t.m_sceneHeader.iWidth) * t.m_sceneHeader.iHeight;
  return index >= 0 && index < size ? int(index) : -1;
}

namespace {
// What the pick bounds pass reads and writes, taken once for the whole tree
// of a grid HasGrid accepts.
struct PickBoundsGrid {
  const float* heights;
  int width, tilesX, tilesZ, sizeZ;
  int64_t cells;  // entries of the per-tile arrays
  float* mins;
  float* maxs;
};

// As ClampedVertex, from the pass's copy of the grid.
float GridVertex(const PickBoundsGrid& g, int i, int j) {
  i = i < 0 ? 0 : (i > g.tilesX ? g.tilesX : i);
  j = j < 0 ? 0 : (j > g.tilesZ ? g.tilesZ : j);
  return g.heights[i + (g.tilesZ - j) * g.width];
}

// The node's bounds: a leaf's from its corners (LeafCorners' order), an
// inner node's from its children's in split order, kept at its centre tile
// (CentreIndex with the tiles-x stride).
void NodePickBounds(const PickBoundsGrid& g, const TerrainNode& node, float* outMin, float* outMax) {
  if (IsLeaf(node)) {
    const int i0 = node.iMinX / kTile, j0 = node.iMinZ / kTile;
    const float h[4] = {GridVertex(g, i0, j0 + 1), GridVertex(g, i0 + 1, j0 + 1), GridVertex(g, i0, j0),
                        GridVertex(g, i0 + 1, j0)};
    *outMin = Min4(h);
    *outMax = Max4(h);
    return;
  }
  TerrainNode children[4];
  const int count = SplitTerrainNode(node, children);
  float lo = FLT_MAX, hi = FLT_MIN;
  for (int k = 0; k < count; ++k) {
    float cmin, cmax;
    NodePickBounds(g, children[k], &cmin, &cmax);
    lo = FloatMin(lo, cmin);
    hi = FloatMax(hi, cmax);
  }
  const int column = (node.iMinX + node.iMinX + node.iWidth) / 2 / kTile;
  const int row = (g.sizeZ - (node.iMinZ + node.iMinZ + node.iDepth) / 2) / kTile;
  const int64_t index = int64_t(row) * g.tilesX + column;
  if (index >= 0 && index < g.cells) {
    g.mins[index] = lo;
    g.maxs[index] = hi;
  }
  *outMin = lo;
  *outMax = hi;
}
}  // namespace

int BCTerrain::BuildPickBounds(const TerrainNode& node, float* outMin, float* outMax) {
  if (!HasGrid(*this) || m_pHeightMin == nullptr || m_pHeightMax == nullptr) return 0;
  // The grid is checked once here: the pass below reads it as it stands.
  const PickBoundsGrid grid{m_pHeightMap,          m_sceneHeader.iWidth,
                            m_sceneHeader.iTilesX, m_sceneHeader.iTilesZ,
                            m_iWorldSizeZ,         int64_t(m_sceneHeader.iWidth) * m_sceneHeader.iHeight,
                            m_pHeightMin,          m_pHeightMax};
  NodePickBounds(grid, node, outMin, outMax);
  return 1;
}

int BCTerrain::InitWorldBounds() {
  if (!HasGrid(*this)) return 1;
  float lo, hi;
  if (BuildPickBounds(GetRootNode(), &lo, &hi)) {
    g_fTerrainMinHeight = lo;
    g_fTerrainMaxHeight = hi;
  }
  return 1;
}

int BCTerrain::BuildWaterFlags(const TerrainNode& node) {
  if (!HasGrid(*this)) return 0;
  const float level = m_sceneHeader.fWaterLevel;
  if (IsLeaf(node)) {
    Vec3 p[4];
    LeafCorners(*this, node, p);
    return level >= p[0].y || level >= p[1].y || level >= p[2].y || level >= p[3].y ? 1 : 0;
  }
  TerrainNode children[4];
  const int count = SplitTerrainNode(node, children);
  int sum = 0;
  for (int k = 0; k < count; ++k) sum += BuildWaterFlags(children[k]);
  const int index = CentreIndex(*this, node, m_sceneHeader.iWidth);
  if (index < 0)
    WriteErrorCode(WATER_FLAG_INDEX_ERROR);
  else if (m_pWaterMask)
    m_pWaterMask[index] = sum != 0 ? 1 : 0;
  return sum;
}

void BCTerrain::MarkWaterCells() {
  if (m_pWaterMask == nullptr || !HasGrid(*this)) return;
  BuildWaterFlags(GetRootNode());
}

// A hit on the leaf triangle p0, p1, p2 at barycentrics (u, v) that lies in
// the view frustum.
static bool AcceptedHit(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin, const Vec3& dir,
                        Vec3* hit) {
  float u, v;
  if (!IntersectRayTriangle(p0, p1, p2, origin, dir, &u, &v, nullptr)) return false;
  *hit = Vec3Add(p0, Vec3Add(Vec3Scale(Vec3Subtract(p1, p0), u), Vec3Scale(Vec3Subtract(p2, p0), v)));
  return !IsPointOutsideFrustum(hit->x, hit->y, hit->z, g_frustumView);
}

int BCTerrain::PickTerrainNode(const TerrainNode& node, const Vec3& origin, const Vec3& dir, Vec3* nearest) const {
  if (!HasGrid(*this) || m_pHeightMin == nullptr || m_pHeightMax == nullptr || nearest == nullptr) return 0;
  if (!IsLeaf(node)) {
    const int index = CentreIndex(*this, node, m_sceneHeader.iTilesX);
    if (index < 0) return 0;
    const Vec3 boxMin{float(node.iMinX), m_pHeightMin[index], float(node.iMinZ)};
    const Vec3 boxMax{float(node.iMinX + node.iWidth), m_pHeightMax[index], float(node.iMinZ + node.iDepth)};
    if (!RayHitsBox(boxMin, boxMax, origin, dir)) return 0;
    if (BoxOutsideFrustum(boxMin, boxMax, g_frustumView, nullptr)) return 0;
    TerrainNode children[4];
    const int count = SplitTerrainNode(node, children);
    int hits = 0;
    for (int k = 0; k < count; ++k) hits += PickTerrainNode(children[k], origin, dir, nearest);
    return hits;
  }
  // The pick's tiles are always cut along P0-P3.
  Vec3 p[4], hit;
  LeafCorners(*this, node, p);
  if (!AcceptedHit(p[0], p[1], p[3], origin, dir, &hit) && !AcceptedHit(p[0], p[3], p[2], origin, dir, &hit)) return 0;
  if (Vec3LengthSq(Vec3Subtract(hit, origin)) < Vec3LengthSq(Vec3Subtract(*nearest, origin))) *nearest = hit;
  return 1;
}

int BCTerrain::PickTriangleCallback(const Vec3& a, const Vec3& b, const Vec3& c, void* /*context*/) {
  float u, v;
  if (!IntersectRayTriangle(a, b, c, g_vPickRayOrigin, g_vPickRayDir, &u, &v, nullptr)) return 0;
  g_vPickHitPoint = Vec3Add(a, Vec3Add(Vec3Scale(Vec3Subtract(b, a), u), Vec3Scale(Vec3Subtract(c, a), v)));
  if (IsPointOutsideFrustum(g_vPickHitPoint.x, g_vPickHitPoint.y, g_vPickHitPoint.z, g_frustumView)) return 0;
  g_bPickHit = 1;
  return 1;
}

int GenerateTileAlphaMap(BCTerrain* terrain) {
  if (terrain == nullptr || !HasGrid(*terrain)) return 0;
  const int tx = terrain->m_sceneHeader.iTilesX, tz = terrain->m_sceneHeader.iTilesZ;
  const int aw = ALPHA_TEXELS_PER_TILE * tx, ah = ALPHA_TEXELS_PER_TILE * tz;
  const int bw = BASE_TEXELS_PER_TILE * tx, bh = BASE_TEXELS_PER_TILE * tz;
  uint8_t* alphas = new (std::nothrow) uint8_t[size_t(aw) * ah]();
  uint32_t* colours = new (std::nothrow) uint32_t[size_t(bw) * bh]();
  int ok = alphas && colours;
  if (ok) {
    if (terrain->m_pTiles) std::memset(terrain->m_pTiles, 0, sizeof(MapTileCell) * size_t(tx) * size_t(tz));
    for (int layer = 0; layer < ALPHA_LAYER_COUNT; ++layer) terrain->CreateAlphaLayer(layer, aw, ah, alphas);
    terrain->CreateBaseTexture(reinterpret_cast<const uint8_t*>(colours), bw, bh);
  }
  delete[] alphas;
  delete[] colours;
  return ok;
}
