// BCTerrainLod: the terrain's blocks of 2 x 2 tiles, found each frame
// through a quadtree of square blocks that lie in the view. At map load it
// keeps an error value and the height bounds of every block (indexed by the
// block's centre); every frame it rebuilds a small tree from a fixed pool
// of nodes and writes each visible leaf as nine vertices and eight
// triangles around the leaf's centre. All leaves have one size, so
// neighbours meet vertex for vertex.
//
// The frame's index lists are process-wide; the textured emitter appends
// to them and to the terrain's tile-texture record chains. Indices are
// 16-bit: a leaf whose indices would pass 65,535 is left out of the frame.
// The overflow line "Err,,,,, Tile" is written once per map load. The
// batched emitter of the shader path fills the texture set instead.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "world/map_format.h"

class BCTerrain;
class BCTerrainTexSet;

inline constexpr int TERRAIN_LOD_POOL_NODES = 40000;
inline constexpr int TERRAIN_MAX_VERTICES = 160000;
inline constexpr int TERRAIN_INDEX_LIST_SIZE = 160000;
inline constexpr int TERRAIN_MID_INDEX_LIST_SIZE = 3000;
inline constexpr int TERRAIN_TILE_RECORD_COUNT = 45000;  // record 0 ends every chain
inline constexpr int TERRAIN_LEAF_VERTICES = 9;
inline constexpr int TERRAIN_LEAF_INDICES = 24;
inline constexpr int TERRAIN_MAX_INDEX = 0xFFFF;

enum : uint8_t {
  TERRAIN_NODE_LEAF = 1,
  TERRAIN_NODE_MID = 2,  // inside the second frustum
  TERRAIN_NODE_FAR = 4,  // inside the third frustum
};

// Position and one texture coordinate (XYZ | TEX1), 20 bytes.
struct TerrainVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(TerrainVertex) == 20, "terrain vertex");

// Children: (x, z), (x + half, z), (x, z + half), (x + half, z + half).
struct BCTerrainLodNode {
  BCTerrainLodNode* pChildren;  // four nodes; null for a leaf or an empty block
  uint8_t byFlags;
};

// Two triangles of one tile for one tile texture, chained by texture id.
struct TerrainTileRecord {
  uint16_t awIndex[6];
  uint16_t wIndexCount;
  uint16_t wPrevious;
};
static_assert(sizeof(TerrainTileRecord) == 16, "tile record");

struct TerrainTileHead {
  uint16_t wCount;
  uint16_t wNewest;
};

// The per-frame tile records and their heads, one head per tile texture id.
struct TerrainTileLists {
  std::unique_ptr<TerrainTileRecord[]> pRecords;  // TERRAIN_TILE_RECORD_COUNT
  int iRecordsUsed = 0;
  TerrainTileHead aHeads[TILE_TEXTURE_COUNT] = {};
  int iHeadsUsed = 0;
  void Reset();
};

// The frame's index lists and vertex counts.
extern uint16_t g_awTerrainIndices[TERRAIN_INDEX_LIST_SIZE];
extern int g_iTerrainIndexCount;
extern uint16_t g_awTerrainMidIndices[TERRAIN_MID_INDEX_LIST_SIZE];
extern int g_iTerrainMidIndexCount;
extern int g_iTerrainVertexCount;
extern int g_iTerrainVertexBase;  // number of the next leaf's first vertex

// Clears the counts above and the terrain's tile lists before a frame's build.
void ResetTerrainFrameLists(BCTerrain* terrain);

class BCTerrainLod {
 public:
  BCTerrainLod() = default;
  ~BCTerrainLod() { Free(); }
  BCTerrainLod(const BCTerrainLod&) = delete;
  BCTerrainLod& operator=(const BCTerrainLod&) = delete;

  // Computes the tables for a map of tilesX x tilesZ tiles; the tree covers
  // tilesX x tilesX, which must be a power of two of at least 2 (else no
  // tree and nothing is drawn).
  void Init(int tilesX, int tilesZ, BCTerrain* terrain);
  void Free();
  // Rebuilds the frame's tree against g_frustumView, g_frustumMid and
  // g_frustumFar.
  void Update(int markSecond);
  // Writes the visible leaves into out (at most maxVertices vertices).
  void EmitTexturedFans(TerrainVertex* out, int maxVertices);
  // The shader path: walks the block grid against g_frustumView and writes
  // four vertices per tile and tile texture of every visible 2 x 2 block,
  // with the texture's atlas rectangle, appending each quad to the texture
  // set's lists. A quad that would not fit maxVertices, the 16-bit indices
  // or its lists is dropped for the frame. 0 without a tree or texture set
  // or when the whole grid lies outside the view, else 1.
  int EmitBatchedBlocks(TerrainVertex* out, int maxVertices, int* outVertexCount, int* outSecondCount);

  // Whether to split a block by its distance from the camera eye (unused).
  int ShouldSplit(int x, int z, int size) const;

  const BCTerrainLodNode* GetRoot() const { return m_pRoot; }
  int GetPoolUsed() const { return m_iPoolUsed; }
  float GetError(int index) const { return m_pErrors[index]; }
  float GetMaxHeight(int index) const { return m_pMaxHeights[index]; }
  float GetMinHeight(int index) const { return m_pMinHeights[index]; }
  int GetGridSize() const { return m_iGridSize; }

  BCTerrainTexSet* m_pTexSet = nullptr;

 private:
  void ComputeErrors();
  void ComputeBounds(int x, int z, int size, float* outMin, float* outMax);
  void BuildNode(BCTerrainLodNode* node, int x, int z, int size, int markSecond, int markThird);
  void EmitNode(const BCTerrainLodNode* node, int x, int z, int size, TerrainVertex* out, int maxVertices);
  void EmitLeaf(const BCTerrainLodNode* node, int x, int z, TerrainVertex* out, int maxVertices);
  int EmitBatchedBlock(int x, int z, int size, TerrainVertex* out, int maxVertices, int* vertexCount);
  void EmitBatchedLeaf(int x, int z, TerrainVertex* out, int maxVertices, int* vertexCount);
  void LogOverflow();
  float Height(int i, int j) const;

  BCTerrainLodNode* m_pRoot = nullptr;
  int m_iTilesX = 0;
  int m_iTilesZ = 0;
  BCTerrain* m_pTerrain = nullptr;
  std::unique_ptr<float[]> m_pErrors;
  std::unique_ptr<float[]> m_pMaxHeights;
  std::unique_ptr<float[]> m_pMinHeights;
  std::unique_ptr<BCTerrainLodNode[]> m_pPool;
  int m_iPoolUsed = 0;
  int m_iGridSize = 0;
  int m_bOverflowLogged = 0;
};
