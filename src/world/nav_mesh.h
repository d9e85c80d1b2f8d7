// The navigation mesh of a map: triangles over the walkable ground, their
// corner points in world units and, per edge, the triangle on the other
// side. The terrain owns one (BCTerrain::m_pNavMesh) and answers the point
// queries through its block index; the path finder walks the triangles.
//
// The ".NAM" file (little-endian, no header):
//   u32 vertex count v, v x {f32 x, y, z}
//   u32 triangle count n, n x 24-byte NavMesh records (as in memory)
//   u32 block list length m, m x u16 triangle index
//   per block, bx outer and bz inner: u16 count, u16 start
//   siege map only: u32 door block count, per block u32 door id,
//   u32 triangle count c, c x {u32 triangle index, 24-byte NavMesh}
//
// Triangles are wound with a negative signed XZ area. A neighbour is -1 at
// a border, -1234 where a removed link ends a straight walk, else a
// triangle: the 16-bit field names triangles 0 .. 65534 read unsigned, so a
// mesh as large as the path graph takes stays linked.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

inline constexpr const char* MAP_EXT_NAV_MESH = "NAM";
inline constexpr int32_t NAV_REMOVED = -1234;
inline constexpr int16_t NAV_NO_NEIGHBOUR = -1;
inline constexpr int NAV_RECORD_SIZE = 24;
inline constexpr int NAV_BLOCK_SIZE = 2048;  // world units per block edge
inline constexpr int NAV_DOOR_BLOCK_MAX = 10;
inline constexpr int NAV_DOOR_TRIANGLE_MAX = 50;
inline constexpr float NAV_EDGE_MATCH = 0.0001f;
inline constexpr const char* NAV_DOOR_MAP = "siege_land";

// One triangle, the same 24 bytes in memory and in the file.
struct NavMesh {
  int32_t aiVertex[3];
  int16_t asNeighbour[3];
  uint8_t byFlag;  // read by the height query and the ground pick
  uint8_t abyFlag2[2];
  uint8_t abyPad[3];
};
static_assert(sizeof(NavMesh) == NAV_RECORD_SIZE, "a navigation triangle is 24 bytes");

// A new record: no neighbours, flags 0.
NavMesh NewNavMeshRecord();
// The triangle a neighbour field names, or -1 for a border, a removed
// link or a value outside 0 .. count - 1.
int NavNeighbourIndex(int16_t neighbour, int count);

// The door blocks of the siege map: triangles under the castle doors that
// are cut out of the mesh while a door stands.
struct NavDoorBlocks {
  int32_t iCount;
  int32_t aiDoorId[NAV_DOOR_BLOCK_MAX];
  int32_t aiTriCount[NAV_DOOR_BLOCK_MAX];
  int32_t aiTri[NAV_DOOR_BLOCK_MAX][NAV_DOOR_TRIANGLE_MAX];
  NavMesh aStored[NAV_DOOR_BLOCK_MAX][NAV_DOOR_TRIANGLE_MAX];
};
void ClearDoorBlocks(NavDoorBlocks* blocks);

class BCNavMesh {
 public:
  BCNavMesh() = default;
  ~BCNavMesh() { Free(); }
  BCNavMesh(const BCNavMesh&) = delete;
  BCNavMesh& operator=(const BCNavMesh&) = delete;

  void Free();
  // Allocates v vertices (zero) and n new triangle records; 0 when out of
  // memory (the mesh is then empty).
  int Allocate(int vertexCount, int triangleCount);

  // Whether the straight line from one point to another stays on the mesh,
  // walking across at most maxSteps edges from the first triangle to the
  // second. Both triangles must lie in the mesh.
  int IsLineWalkable(int fromTri, float fromX, float fromZ, int toTri, float toX, float toZ, int maxSteps) const;

  // Centroid of a triangle in XZ.
  void GetCentroid(int tri, float* outX, float* outZ) const;
  // The tolerant point-in-triangle test of triangle tri.
  int HoldsPoint(int tri, float x, float z) const;
  float SignedAreaXZ(int tri) const;

  // Mesh tools.
  void MarkBadTriangles();
  void MergeVertices(int count, const int* list);
  // A deep copy into target (which is freed first); 0 when out of memory.
  int CopyTo(BCNavMesh* target) const;
  int CountLiveTriangles() const;
  int AddVertex(const Vec3& v);
  int AddTriangle(const NavMesh& t);
  // Copies v vertices and n x 3 vertex indices into fresh records.
  int Build(int vertexCount, const Vec3* vertices, int triangleCount, const int32_t* indices);

  int32_t m_iVertexCount = 0;
  Vec3* m_pVertices = nullptr;
  int32_t m_iNavMeshCount = 0;
  NavMesh* m_pNavMesh = nullptr;
};

// What a ".NAM" image holds, read and checked: counts against the image
// before anything is allocated, vertex indices, neighbours, block-list
// entries, block starts and counts and door-block triangles against the
// mesh. blockCountX x blockCountZ entries of blockTriCount and blockStart
// are filled; doors (may be null) is read only when readDoors is set.
// Answers 1, or 0 for a damaged image (the outputs are then empty).
struct NavMeshFile {
  BCNavMesh* pMesh;
  int32_t iListCount;
  uint16_t* pList;  // new[]; the caller owns it
  uint16_t* pBlockTriCount;
  uint16_t* pBlockStart;
  NavDoorBlocks* pDoors;
};
int ParseNavMesh(const uint8_t* image, uint32_t size, int blockCountX, int blockCountZ, int readDoors,
                 NavMeshFile* out);
