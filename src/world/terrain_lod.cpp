/*
 * Turns the square tile grid into per-frame vertices and indices through a quadtree of blocks
 * whose leaves are 2 x 2 tiles. Init measures errors and height ranges and stores each block's
 * values at its centre tile. A textured frame needs ResetTerrainFrameLists and Update before
 * EmitTexturedFans: Update marks leaves against three frustums, and the emitter follows those
 * marks, writing nine vertices a leaf, the shared index lists and the record chains by tile
 * texture. EmitBatchedBlocks is a second path that walks the blocks by itself and fills the
 * texture set with quads.
 */
#include "world/terrain_lod.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/files/error_log.h"
#include "engine/scene/camera.h"
#include "objects/box_outside_frustum.h"
#include "platform/math/float_min_max.h"
#include "world/terrain.h"
#include "world/terrain_tex_set.h"
#include "world/view_frustums.h"

uint16_t g_awTerrainIndices[TERRAIN_INDEX_LIST_SIZE];
int g_iTerrainIndexCount = 0;
uint16_t g_awTerrainMidIndices[TERRAIN_MID_INDEX_LIST_SIZE];
int g_iTerrainMidIndexCount = 0;
int g_iTerrainVertexCount = 0;
// The number the next leaf's first vertex takes; it moves on by nine per completed leaf.
int g_iTerrainVertexBase = 0;

namespace {

constexpr float kTileUnits = 128.0f;
// Record 0 is never handed out, because 0 marks the end of a chain.
constexpr int kMaxTileRecords = TERRAIN_TILE_RECORD_COUNT - 1;

// Vertex numbers of the leaf's eight triangles, tile by tile in the order
// (0, 0), (1, 0), (0, 1), (1, 1); the centre comes first in each.
constexpr uint16_t kLeafTriangles[TERRAIN_LEAF_INDICES] = {0, 8, 1, 0, 7, 8, 0, 6, 7, 0, 5, 6,
                                                           0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 3, 4};
// Vertex offsets (dx, dz) from the leaf's corner in numbering order.
constexpr int kLeafVertex[TERRAIN_LEAF_VERTICES][2] = {{1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2},
                                                       {2, 1}, {2, 0}, {1, 0}, {0, 0}};
constexpr int kTileOffset[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

int IsPowerOfTwo(int n) { return n >= 2 && (n & (n - 1)) == 0; }

}  // namespace

void TerrainTileLists::Reset() {
  iRecordsUsed = 0;
  iHeadsUsed = 0;
  // Only the heads need clearing: records are reached through a head and are rewritten as they are
  // taken.
  std::memset(aHeads, 0, sizeof(aHeads));
}

// EmitTexturedFans restarts the vertex count but not the vertex base, so without this call first
// the new indices would point past the vertices they belong to.
void ResetTerrainFrameLists(BCTerrain* terrain) {
  g_iTerrainIndexCount = 0;
  g_iTerrainMidIndexCount = 0;
  g_iTerrainVertexCount = 0;
  g_iTerrainVertexBase = 0;
  if (terrain) terrain->m_tileLists.Reset();
}

float BCTerrainLod::Height(int i, int j) const { return m_pTerrain->GetVertexHeight(i, j); }

// A null terrain, or a tilesX that is not a power of two of at least 2, leaves the object freed
// and without a root; the emitters then write nothing.
void BCTerrainLod::Init(int tilesX, int tilesZ, BCTerrain* terrain) {
  Free();
  m_bOverflowLogged = 0;
  if (terrain == nullptr || !IsPowerOfTwo(tilesX)) {
    return;
  }
  m_iTilesX = tilesX;
  m_iTilesZ = tilesZ;
  m_pTerrain = terrain;
  m_iGridSize = tilesX;
  const size_t tableSize = size_t(tilesX) * size_t(tilesX) + 1;
  m_pErrors.reset(new float[tableSize]());
  m_pMaxHeights.reset(new float[tableSize]());
  m_pMinHeights.reset(new float[tableSize]());
  // Not cleared: each node is written when the tree takes it (BuildNode),
  // and nodes past those taken are never read.
  m_pPool = std::make_unique_for_overwrite<BCTerrainLodNode[]>(TERRAIN_LOD_POOL_NODES);
  m_pRoot = new BCTerrainLodNode();
  if (!terrain->m_tileLists.pRecords)
    terrain->m_tileLists.pRecords.reset(new TerrainTileRecord[TERRAIN_TILE_RECORD_COUNT]());
  terrain->m_tileLists.Reset();
  // Both passes need the terrain, the grid sizes and the tables set above. Heights changed later
  // do not reach the tables until Init runs again.
  ComputeErrors();
  float lo, hi;
  ComputeBounds(0, 0, tilesX, &lo, &hi);
}

void BCTerrainLod::Free() {
  delete m_pRoot;
  m_pRoot = nullptr;
  m_pErrors.reset();
  m_pMaxHeights.reset();
  m_pMinHeights.reset();
  m_pPool.reset();
  m_iPoolUsed = 0;
  m_iTilesX = m_iTilesZ = m_iGridSize = 0;
  m_pTerrain = nullptr;
}

void BCTerrainLod::ComputeErrors() {
  const int n = m_iTilesX;
  const long long last = (long long)n * n;
  std::memset(m_pErrors.get(), 0, sizeof(float) * size_t(last + 1));
  // Smallest blocks first, because each larger one reads the errors of those half its size.
  for (int c = 2; c <= n; c *= 2) {
    const int f = c / 2;
    for (int z = 0; z < n; z += c)
      for (int x = 0; x < n; x += c) {
        const float h00 = Height(x, z), h10 = Height(x + c, z), h01 = Height(x, z + c), h11 = Height(x + c, z + c);
        const float t = Height(x + f, z + f);
        const float bottom = Height(x + f, z), top = Height(x + f, z + c);
        const float right = Height(x + c, z + f), left = Height(x, z + f);
        // Each term is the gap between a real height and the middle of the straight line between
        // two corners: corners at 100 and 200 with a real height of 170 give |170 - 150| = 20.
        float e = std::fabs(bottom - (h00 + h10) * 0.5f);
        e = FloatMax(e, std::fabs(top - (h11 + h01) * 0.5f));
        e = FloatMax(e, std::fabs(right - (h10 + h11) * 0.5f));
        e = FloatMax(e, std::fabs(left - (h00 + h01) * 0.5f));
        e = FloatMax(e, std::fabs(t - (h10 + h11) * 0.5f));
        e = FloatMax(e, std::fabs(t - (h00 + h01) * 0.5f));
        if (c > 2) {
          float k = 0.0f;
          for (int j = -2; j <= 4; ++j)
            for (int i = -2; i <= 4; ++i) {
              // These are centres of blocks half the size: i and j of 0 and 1 are the block's own
              // children, the other values its surroundings.
              const long long index = (long long)(x + f / 2 + i * f) + (long long)(z + f / 2 + j * f) * n;
              if (index >= 0 && index <= last) k = FloatMax(k, m_pErrors[index]);
            }
          e = FloatMax(e, k * 0.909091f);
        }
        // Centres never collide between sizes, so one table serves all levels: with n = 8, the
        // 8-tile block keeps index 4 + 4 * 8 = 36 and the 4-tile block at (4, 0) index 6 + 2 * 8 =
        // 22.
        m_pErrors[size_t(x + f) + size_t(z + f) * n] = e;
      }
  }
}

void BCTerrainLod::ComputeBounds(int x, int z, int size, float* outMin, float* outMax) {
  float lo = FLT_MAX, hi = FLT_MIN;
  if (size <= 2) {
    for (int j = 0; j <= size; ++j)
      for (int i = 0; i <= size; ++i) {
        const float h = Height(x + i, z + j);
        lo = FloatMin(lo, h);
        hi = FloatMax(hi, h);
      }
  } else {
    const int half = size / 2;
    for (const auto& o : kTileOffset) {
      float cl, ch;
      ComputeBounds(x + o[0] * half, z + o[1] * half, half, &cl, &ch);
      lo = FloatMin(lo, cl);
      hi = FloatMax(hi, ch);
    }
  }
  const size_t centre = size_t(x + size / 2) + size_t(z + size / 2) * m_iGridSize;
  m_pMinHeights[centre] = lo;
  m_pMaxHeights[centre] = hi;
  *outMin = lo;
  *outMax = hi;
}

int BCTerrainLod::ShouldSplit(int x, int z, int size) const {
  if (size <= 2 || !m_pRoot) return 0;
  const int cx = x + size / 2, cz = z + size / 2;
  const Vec3& eye = g_bcCamera.m_vEye;
  float l = std::fabs(Height(cx, cz) - eye.y);
  l = FloatMax(l, std::fabs(cz * kTileUnits - eye.z));
  l = FloatMax(l, std::fabs(cx * kTileUnits - eye.x));
  const float error = m_pErrors[size_t(cx) + size_t(cz) * m_iGridSize];
  // An error of 60 gives a factor of 3, so a 4-tile block answers 1 while the largest axis
  // distance is under 3 * 4 * 128 = 1536. Flat ground keeps the floor of 2.1, or about 1075.
  return l / (FloatMax(error * 0.05f, 2.1f) * size * kTileUnits) < 1.0f ? 1 : 0;
}

void BCTerrainLod::Update(int markSecond) {
  // Rewinding the pool recycles the last tree's nodes; BuildNode rewrites the root before anything
  // follows its old children.
  m_iPoolUsed = 0;
  if (!m_pRoot) return;
  BuildNode(m_pRoot, 0, 0, m_iTilesX, markSecond, 1);
}

void BCTerrainLod::BuildNode(BCTerrainLodNode* node, int x, int z, int size, int markSecond, int markThird) {
  // Pool nodes hold leftovers, so both fields are cleared before any early return. A culled block
  // keeps neither flags nor children, and EmitNode passes over it.
  node->pChildren = nullptr;
  node->byFlags = 0;
  if (size <= 2) {
    node->byFlags = TERRAIN_NODE_LEAF | (markSecond ? TERRAIN_NODE_MID : 0) | (markThird ? TERRAIN_NODE_FAR : 0);
    return;
  }
  const size_t centre = size_t(x + size / 2) + size_t(z + size / 2) * m_iGridSize;
  const Vec3 boxMin{x * kTileUnits, m_pMinHeights[centre], z * kTileUnits};
  const Vec3 boxMax{(x + size) * kTileUnits, m_pMaxHeights[centre], (z + size) * kTileUnits};
  if (BoxOutsideFrustum(boxMin, boxMax, g_frustumView, nullptr)) return;
  // A mark dropped here stays dropped for the whole subtree, since it is passed down by value.
  // Leaves take their marks from above and are not tested themselves.
  if (markSecond && BoxOutsideFrustum(boxMin, boxMax, g_frustumMid, nullptr)) markSecond = 0;
  if (markThird && BoxOutsideFrustum(boxMin, boxMax, g_frustumFar, nullptr)) markThird = 0;
  // Four children or none: a pool without room leaves the block out rather than half split.
  if (m_iPoolUsed + 4 > TERRAIN_LOD_POOL_NODES) return;
  node->pChildren = &m_pPool[m_iPoolUsed];
  m_iPoolUsed += 4;
  const int half = size / 2;
  for (int k = 0; k < 4; ++k)
    BuildNode(&node->pChildren[k], x + kTileOffset[k][0] * half, z + kTileOffset[k][1] * half, half, markSecond,
              markThird);
}

void BCTerrainLod::LogOverflow() {
  if (m_bOverflowLogged) return;
  m_bOverflowLogged = 1;
  WriteErrorLog("Err,,,,, Tile");
}

void BCTerrainLod::EmitTexturedFans(TerrainVertex* out, int maxVertices) {
  g_iTerrainVertexCount = 0;
  if (!m_pRoot || out == nullptr) return;
  EmitNode(m_pRoot, 0, 0, m_iTilesX, out, maxVertices);
}

void BCTerrainLod::EmitNode(const BCTerrainLodNode* node, int x, int z, int size, TerrainVertex* out, int maxVertices) {
  if (node->byFlags) {
    EmitLeaf(node, x, z, out, maxVertices);
    return;
  }
  if (!node->pChildren) return;
  // Nodes store no position, so this must retrace BuildNode's offsets and halving exactly.
  const int half = size / 2;
  for (int k = 0; k < 4; ++k)
    EmitNode(&node->pChildren[k], x + kTileOffset[k][0] * half, z + kTileOffset[k][1] * half, half, out, maxVertices);
}

void BCTerrainLod::EmitLeaf(const BCTerrainLodNode* node, int x, int z, TerrainVertex* out, int maxVertices) {
  if (g_iTerrainVertexCount >= maxVertices) {
    LogOverflow();
    return;
  }
  // 16-bit indices: a leaf whose last vertex number would pass 65,535 is
  // left out, as is every leaf after it this frame.
  const int base = g_iTerrainVertexBase;
  // Bases grow by nine, so base 65,520 ends at 65,528 and still fits, while the next, 65,529, does
  // not: at most 7,281 leaves a frame.
  if (base + TERRAIN_LEAF_VERTICES - 1 > TERRAIN_MAX_INDEX) {
    LogOverflow();
    return;
  }
  const int n = m_iGridSize;
  const int fx = x + 1, fz = z + 1;
  // The span is taken from the leaf's middle vertex so that the last column gets 1 and does not
  // wrap to 0: with n = 64 and x = 62, column 64 gives u = 64 / 64 = 1.
  const int spanX = n * (fx / n), spanZ = n * (fz / n);
  for (int k = 0; k < TERRAIN_LEAF_VERTICES; ++k) {
    const int column = x + kLeafVertex[k][0], row = z + kLeafVertex[k][1];
    TerrainVertex& v = out[g_iTerrainVertexCount];
    v.x = column * kTileUnits;
    v.y = Height(column, row);
    v.z = row * kTileUnits;
    v.u = float(column - spanX) / float(n);
    v.v = 1.0f - float(row - spanZ) / float(n);
    ++g_iTerrainVertexCount;
    // Stopping here also skips the indices below, so no list refers to a leaf cut short.
    if (g_iTerrainVertexCount >= maxVertices) {
      if (k >= 2) LogOverflow();
      return;
    }
  }

  if (node->byFlags & TERRAIN_NODE_FAR) {
    TerrainTileLists& lists = m_pTerrain->m_tileLists;
    for (int tile = 0; tile < 4; ++tile) {
      const MapTileCell* cell = m_pTerrain->GetTileCell(x + kTileOffset[tile][0], z + kTileOffset[tile][1]);
      if (cell == nullptr) continue;
      const int layers = cell->byLayerCount < TILE_MAX_LAYERS ? cell->byLayerCount : TILE_MAX_LAYERS;
      for (int p = 0; p < layers && lists.iRecordsUsed < kMaxTileRecords; ++p) {
        const int id = cell->aTexId[p];
        if (id < 0 || id >= TILE_TEXTURE_COUNT) continue;  // ids come from the map file
        TerrainTileHead& head = lists.aHeads[id];
        if (head.wCount == 0) {
          ++lists.iHeadsUsed;
          head.wNewest = 0;
        }
        ++head.wCount;
        const int number = ++lists.iRecordsUsed;
        TerrainTileRecord& record = lists.pRecords[number];
        // The new record goes in front: records 5 and then 9 of one texture read 9, 5, 0 from the
        // head.
        record.wPrevious = head.wNewest;
        head.wNewest = uint16_t(number);
        record.wIndexCount = 6;
        // Tile 2 on base 9 takes entries 12 .. 17, giving 9, 10, 11, 9, 11, 12.
        for (int i = 0; i < 6; ++i) record.awIndex[i] = uint16_t(kLeafTriangles[tile * 6 + i] + base);
      }
    }
  }

  if (g_iTerrainIndexCount < TERRAIN_INDEX_LIST_SIZE - TERRAIN_LEAF_INDICES) {
    for (int i = 0; i < TERRAIN_LEAF_INDICES; ++i)
      g_awTerrainIndices[g_iTerrainIndexCount++] = uint16_t(kLeafTriangles[i] + base);
  }
  if ((node->byFlags & TERRAIN_NODE_MID) &&
      g_iTerrainMidIndexCount < TERRAIN_MID_INDEX_LIST_SIZE - TERRAIN_LEAF_INDICES) {
    for (int i = 0; i < TERRAIN_LEAF_INDICES; ++i)
      g_awTerrainMidIndices[g_iTerrainMidIndexCount++] = uint16_t(kLeafTriangles[i] + base);
  }
  // The base moves on even when an index list was full, to stay in step with the nine vertices
  // already written.
  g_iTerrainVertexBase = base + TERRAIN_LEAF_VERTICES;
}

// Call it once the header and heights are loaded, since Init reads the heights at once.
void BCTerrain::InitLevelOfDetail() { m_lod.Init(m_sceneHeader.iTilesX, m_sceneHeader.iTilesZ, this); }

namespace {
// The corners of each tile of a 2 x 2 block as leaf vertex numbers, in the
// order that takes the atlas rectangle's (u min, v min), (u max, v min),
// (u max, v max), (u min, v max), and the two triangles of each tile, cut
// through the block's centre as the textured emitter cuts them.
constexpr int kBatchCorners[4][4] = {{1, 0, 7, 8}, {0, 5, 6, 7}, {2, 3, 0, 1}, {3, 4, 5, 0}};
// A cuts from corner 1 to corner 3, B from 0 to 2. The centre vertex is corner 1 in tile 0 and
// corner 0 in tile 1, so those tiles need different cuts to pass through it.
constexpr uint16_t kBatchQuadA[TEXSET_QUAD_INDICES] = {0, 1, 3, 1, 2, 3};
constexpr uint16_t kBatchQuadB[TEXSET_QUAD_INDICES] = {0, 1, 2, 0, 2, 3};
}  // namespace

int BCTerrainLod::EmitBatchedBlocks(TerrainVertex* out, int maxVertices, int* outVertexCount, int* outSecondCount) {
  if (outVertexCount) *outVertexCount = 0;
  if (outSecondCount) *outSecondCount = 0;
  if (m_pTexSet) m_pTexSet->Clear();
  if (!m_pRoot || !m_pTexSet || out == nullptr) return 0;
  int count = 0;
  const int visible = EmitBatchedBlock(0, 0, m_iTilesX, out, maxVertices, &count);
  if (outVertexCount) *outVertexCount = count;
  return visible;
}

int BCTerrainLod::EmitBatchedBlock(int x, int z, int size, TerrainVertex* out, int maxVertices, int* vertexCount) {
  if (size <= 2) {
    EmitBatchedLeaf(x, z, out, maxVertices, vertexCount);
    return 1;
  }
  const size_t centre = size_t(x + size / 2) + size_t(z + size / 2) * m_iGridSize;
  const Vec3 boxMin{x * kTileUnits, m_pMinHeights[centre], z * kTileUnits};
  const Vec3 boxMax{(x + size) * kTileUnits, m_pMaxHeights[centre], (z + size) * kTileUnits};
  // This walk tests the view frustum itself and so needs no Update. Leaves are taken untested, and
  // the answer speaks only for this block, not its children.
  if (BoxOutsideFrustum(boxMin, boxMax, g_frustumView, nullptr)) return 0;
  const int half = size / 2;
  for (const auto& o : kTileOffset)
    EmitBatchedBlock(x + o[0] * half, z + o[1] * half, half, out, maxVertices, vertexCount);
  return 1;
}

void BCTerrainLod::EmitBatchedLeaf(int x, int z, TerrainVertex* out, int maxVertices, int* vertexCount) {
  BCTerrainTexSet& set = *m_pTexSet;
  Vec3 corner[TERRAIN_LEAF_VERTICES];
  for (int k = 0; k < TERRAIN_LEAF_VERTICES; ++k) {
    const int column = x + kLeafVertex[k][0], row = z + kLeafVertex[k][1];
    corner[k] = Vec3{column * kTileUnits, Height(column, row), row * kTileUnits};
  }
  for (int tile = 0; tile < 4; ++tile) {
    const MapTileCell* cell = m_pTerrain->GetTileCell(x + kTileOffset[tile][0], z + kTileOffset[tile][1]);
    if (cell == nullptr) continue;
    const int layers = cell->byLayerCount < TILE_MAX_LAYERS ? cell->byLayerCount : TILE_MAX_LAYERS;
    for (int p = 0; p < layers; ++p) {
      const int id = cell->aTexId[p];
      if (id < 0 || id >= TILE_TEXTURE_COUNT) continue;  // ids come from the map file
      // The texture's own alpha layer goes with the quad beside p, its position in the cell; the
      // two can differ.
      const int layer = m_pTerrain->m_tileTex[id].byAlphaLayer;
      const int base = *vertexCount;
      // The quad is dropped, never cut, when a limit would be passed: the
      // vertex maximum, the 16-bit indices or its lists. The vertex count
      // only grows, so once the indices are spent the frame's later quads
      // are dropped too.
      if (base + 4 > maxVertices || base + 3 > TERRAIN_MAX_INDEX || !set.HasRoom(layer, p == 0)) {
        LogOverflow();
        continue;
      }
      const float u[4] = {set.m_afUMin[id], set.m_afUMax[id], set.m_afUMax[id], set.m_afUMin[id]};
      const float v[4] = {set.m_afVMin[id], set.m_afVMin[id], set.m_afVMax[id], set.m_afVMax[id]};
      for (int k = 0; k < 4; ++k) {
        const Vec3& c = corner[kBatchCorners[tile][k]];
        out[base + k] = TerrainVertex{c.x, c.y, c.z, u[k], v[k]};
      }
      const uint16_t* quad = (tile == 0 || tile == 3) ? kBatchQuadA : kBatchQuadB;
      set.AppendQuad(quad, base, id, layer, p);
      *vertexCount = base + 4;
    }
  }
}
