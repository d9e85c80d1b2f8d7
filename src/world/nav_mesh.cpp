/*
 * Keeps the walkable triangles in two owned arrays, corner points and records, which Allocate
 * sizes together and Build, CopyTo and ParseNavMesh then fill. A triangle is taken out by writing
 * -1234 into aiVertex[0], so the other indices stay valid; the per-triangle queries don't look for
 * that mark and need a live triangle. ParseNavMesh resets its outputs, reads the sections in file
 * order with each count checked before use, and leaves through Fail on damage.
 */
#include "world/nav_mesh.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/util/mem_reader.h"
#include "engine/geometry/ground_tests.h"
#include "engine/geometry/segment_tests.h"

// Zero is a real triangle index, so the neighbours must be set to -1 after the clear or each new
// record would link to triangle 0.
NavMesh NewNavMeshRecord() {
  NavMesh t;
  std::memset(&t, 0, sizeof t);
  for (int16_t& n : t.asNeighbour) n = NAV_NO_NEIGHBOUR;
  return t;
}

// The markers are tested on the signed value before the unsigned reading. With a large enough
// count, a stored -25536 names triangle 40000.
int NavNeighbourIndex(int16_t neighbour, int count) {
  if (neighbour == NAV_NO_NEIGHBOUR || neighbour == int16_t(NAV_REMOVED)) return -1;
  const int t = uint16_t(neighbour);
  return t < count ? t : -1;
}

void ClearDoorBlocks(NavDoorBlocks* blocks) { std::memset(blocks, 0, sizeof *blocks); }

void BCNavMesh::Free() {
  delete[] m_pVertices;
  delete[] m_pNavMesh;
  m_pVertices = nullptr;
  m_pNavMesh = nullptr;
  m_iVertexCount = m_iNavMeshCount = 0;
}

// The old mesh is freed before the arguments are checked, so a refused call also leaves the mesh
// empty. The counts are set last, once both arrays exist.
int BCNavMesh::Allocate(int vertexCount, int triangleCount) {
  Free();
  if (vertexCount < 0 || triangleCount < 0) return 0;
  m_pVertices = new (std::nothrow) Vec3[size_t(vertexCount)];
  m_pNavMesh = new (std::nothrow) NavMesh[size_t(triangleCount)];
  if (m_pVertices == nullptr || m_pNavMesh == nullptr) {
    Free();
    return 0;
  }
  for (int i = 0; i < triangleCount; ++i) m_pNavMesh[i] = NewNavMeshRecord();
  m_iVertexCount = vertexCount;
  m_iNavMeshCount = triangleCount;
  return 1;
}

void BCNavMesh::GetCentroid(int tri, float* outX, float* outZ) const {
  GetTriangleCentreXZ(m_pNavMesh[tri].aiVertex, m_pVertices, outX, outZ);
}

int BCNavMesh::HoldsPoint(int tri, float x, float z) const {
  const int32_t* v = m_pNavMesh[tri].aiVertex;
  return PointInTriangleXZ(x, z, m_pVertices[v[0]], m_pVertices[v[1]], m_pVertices[v[2]], 1);
}

// Half the sum of the edge cross products. Corners (0,0), (0,1), (1,0) as (x, z) give -0.5, the
// winding the mesh uses; the reverse order gives +0.5.
float BCNavMesh::SignedAreaXZ(int tri) const {
  const int32_t* v = m_pNavMesh[tri].aiVertex;
  float sum = 0;
  for (int k = 0; k < 3; ++k) {
    const Vec3& a = m_pVertices[v[k]];
    const Vec3& b = m_pVertices[v[(k + 1) % 3]];
    sum += a.x * b.z - b.x * a.z;
  }
  return 0.5f * sum;
}

// Follows the segment from triangle to triangle through the edges it crosses, without testing that
// the end points lie in their triangles. It succeeds as soon as a crossed edge leads to toTri.
// Since steps starts at 0 and the loop runs while steps <= maxSteps, a limit of 0 still examines
// the first triangle and can accept a direct neighbour.
int BCNavMesh::IsLineWalkable(int fromTri, float fromX, float fromZ, int toTri, float toX, float toZ,
                              int maxSteps) const {
  if (fromTri == toTri) return 1;
  if (maxSteps < 0) return 0;
  if (fromTri < 0 || fromTri >= m_iNavMeshCount) return 0;
  const Vec3 p{fromX, 0, fromZ};
  const Vec3 d{toX - fromX, 0, toZ - fromZ};
  int current = fromTri, previous = -1, steps = 0;
  while (steps <= maxSteps) {
    const NavMesh& t = m_pNavMesh[current];
    // -2 means that no usable crossing was found; it can't be confused with the markers -1 and
    // -1234 or with an unsigned index.
    int next = -2;
    for (int k = 0; k < 3; ++k) {
      const Vec3& a = m_pVertices[t.aiVertex[k]];
      const Vec3& b = m_pVertices[t.aiVertex[(k + 1) % 3]];
      const Vec3 e{b.x - a.x, 0, b.z - a.z};
      if (SegmentsCrossXZ(p, d, a, e, 1) != SEG_CROSSING) continue;
      const int16_t n = t.asNeighbour[k];
      const bool marker = n == NAV_NO_NEIGHBOUR || n == int16_t(NAV_REMOVED);
      const int across = marker ? int(n) : int(uint16_t(n));
      // The edge just entered through is crossed too, so it is skipped to keep the walk from
      // turning back. On the first triangle previous is -1, which skips border edges as well; if
      // no other edge is crossed the answer is still 0.
      if (across == previous) continue;
      if (across == toTri) return 1;
      if (marker || across >= m_iNavMeshCount) return 0;
      next = across;
      break;
    }
    if (next == -2) return 0;
    previous = current;
    current = next;
    ++steps;
  }
  return 0;
}

// Removes triangles that are flat or wound the wrong way. The mark is tested before the area
// because SignedAreaXZ would use -1234 as a vertex index. Neighbour fields that point at a marked
// triangle are left alone.
void BCNavMesh::MarkBadTriangles() {
  for (int i = 0; i < m_iNavMeshCount; ++i)
    if (m_pNavMesh[i].aiVertex[0] != NAV_REMOVED && SignedAreaXZ(i) >= -0.0001f)
      m_pNavMesh[i].aiVertex[0] = NAV_REMOVED;
}

// Redirects each listed corner to list[0]; with the list {4, 7, 9}, a corner 9 becomes 4. The
// vertex array keeps its size, and a triangle with two listed corners becomes flat, which
// MarkBadTriangles can then remove.
void BCNavMesh::MergeVertices(int count, const int* list) {
  if (count <= 0 || list == nullptr) return;
  for (int i = 0; i < m_iNavMeshCount; ++i) {
    NavMesh& t = m_pNavMesh[i];
    if (t.aiVertex[0] == NAV_REMOVED) continue;
    for (int32_t& v : t.aiVertex)
      for (int k = 0; k < count; ++k)
        if (v == list[k]) {
          v = list[0];
          break;
        }
  }
}

int BCNavMesh::CopyTo(BCNavMesh* target) const {
  // Allocate frees the target first, so copying a mesh onto itself would destroy the source.
  if (target == this) return 1;
  if (!target->Allocate(m_iVertexCount, m_iNavMeshCount)) return 0;
  if (m_iVertexCount) std::memcpy(target->m_pVertices, m_pVertices, sizeof(Vec3) * size_t(m_iVertexCount));
  if (m_iNavMeshCount) std::memcpy(target->m_pNavMesh, m_pNavMesh, sizeof(NavMesh) * size_t(m_iNavMeshCount));
  return 1;
}

int BCNavMesh::CountLiveTriangles() const {
  int live = 0;
  for (int i = 0; i < m_iNavMeshCount; ++i) live += m_pNavMesh[i].aiVertex[0] != NAV_REMOVED;
  return live;
}

namespace {
// Grows an array by one element; the new one is value.
template <typename T>
int GrowByOne(T*& array, int32_t& count, const T& value) {
  T* grown = new (std::nothrow) T[size_t(count) + 1];
  if (grown == nullptr) return -1;
  if (count) std::memcpy(grown, array, sizeof(T) * size_t(count));
  // Stored before the old array is deleted, because value may refer to an element of that array.
  // The result is the new element's index, or -1 with the array unchanged.
  grown[count] = value;
  delete[] array;
  array = grown;
  return count++;
}
}  // namespace

int BCNavMesh::AddVertex(const Vec3& v) { return GrowByOne(m_pVertices, m_iVertexCount, v); }

int BCNavMesh::AddTriangle(const NavMesh& t) { return GrowByOne(m_pNavMesh, m_iNavMeshCount, t); }

int BCNavMesh::Build(int vertexCount, const Vec3* vertices, int triangleCount, const int32_t* indices) {
  if (!Allocate(vertexCount, triangleCount)) return 0;
  if (vertexCount) std::memcpy(m_pVertices, vertices, sizeof(Vec3) * size_t(vertexCount));
  for (int i = 0; i < triangleCount; ++i)
    for (int k = 0; k < 3; ++k) m_pNavMesh[i].aiVertex[k] = indices[3 * i + k];
  return 1;
}

namespace {
// Reads the count in front of a run of records and checks that the image
// still holds them.
int ReadCount(CMemReader* r, int recordSize, int32_t* count) {
  uint32_t n = 0;
  if (!r->ReadU32(&n) || n > uint32_t(INT32_MAX)) return 0;
  // Multiplied in 64 bits: 200,000,000 records of 24 bytes are 4,800,000,000 bytes, which would
  // wrap in 32 bits and could pass the check.
  if (uint64_t(n) * uint64_t(recordSize) > uint64_t(r->Left())) return 0;
  *count = int32_t(n);
  return 1;
}

// Reads 12 + 6 + 1 + 2 + 3 = 24 bytes. Read results are not tested here: ReadCount has already
// proved that the mesh records fit, and door records rely on the error flag tested at the end of
// ParseNavMesh.
void ReadRecord(CMemReader* r, NavMesh* t) {
  for (int32_t& v : t->aiVertex) r->ReadU32(&v);
  for (int16_t& n : t->asNeighbour) r->ReadU16(&n);
  r->ReadU8(&t->byFlag);
  r->ReadBytes(t->abyFlag2, 2);
  r->ReadBytes(t->abyPad, 3);
}

bool ValidNeighbour(int16_t n, int count) {
  return n == NAV_NO_NEIGHBOUR || n == int16_t(NAV_REMOVED) || int(uint16_t(n)) < count;
}

// A negative corner is refused, so a loaded record can't carry the removed mark in aiVertex[0];
// only neighbour fields may hold -1234.
bool ValidRecord(const NavMesh& t, int vertexCount, int triCount) {
  for (int32_t v : t.aiVertex)
    if (v < 0 || v >= vertexCount) return false;
  for (int16_t n : t.asNeighbour)
    if (!ValidNeighbour(n, triCount)) return false;
  return true;
}

int Fail(NavMeshFile* out) {
  out->pMesh->Free();
  delete[] out->pList;
  out->pList = nullptr;
  out->iListCount = 0;
  if (out->pDoors) ClearDoorBlocks(out->pDoors);
  return 0;
}
}  // namespace

// The two block arrays must have room for blockCountX * blockCountZ entries. pList is overwritten
// without being deleted, so the caller must release a list from an earlier parse first.
int ParseNavMesh(const uint8_t* image, uint32_t size, int blockCountX, int blockCountZ, int readDoors,
                 NavMeshFile* out) {
  out->pMesh->Free();
  out->pList = nullptr;
  out->iListCount = 0;
  if (out->pDoors) ClearDoorBlocks(out->pDoors);
  const int blocks = blockCountX * blockCountZ;
  for (int i = 0; i < blocks; ++i) out->pBlockTriCount[i] = out->pBlockStart[i] = 0;
  if (image == nullptr || size > uint32_t(INT32_MAX)) return 0;
  CMemReader r;
  r.Init(image, int(size));

  int32_t vertexCount = 0, triCount = 0, listCount = 0;
  if (!ReadCount(&r, 12, &vertexCount)) return Fail(out);
  const int vertexStart = r.m_iPosition;
  // Allocate needs both counts, but the triangle count comes after the vertices. They are skipped
  // here and read once the arrays exist.
  r.Skip(vertexCount * 12);
  if (!ReadCount(&r, NAV_RECORD_SIZE, &triCount)) return Fail(out);
  if (!out->pMesh->Allocate(vertexCount, triCount)) return Fail(out);
  BCNavMesh& mesh = *out->pMesh;
  const int triStart = r.m_iPosition;
  r.Seek(vertexStart);
  for (int i = 0; i < vertexCount; ++i) {
    Vec3& p = mesh.m_pVertices[i];
    r.ReadU32(&p.x);
    r.ReadU32(&p.y);
    r.ReadU32(&p.z);
    // A unit never walks on a point that is not one.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Fail(out);
  }
  r.Seek(triStart);
  for (int i = 0; i < triCount; ++i) {
    ReadRecord(&r, &mesh.m_pNavMesh[i]);
    if (!ValidRecord(mesh.m_pNavMesh[i], vertexCount, triCount)) return Fail(out);
  }

  if (!ReadCount(&r, 2, &listCount)) return Fail(out);
  out->pList = new (std::nothrow) uint16_t[size_t(listCount) + 1];
  if (out->pList == nullptr) return Fail(out);
  out->iListCount = listCount;
  for (int i = 0; i < listCount; ++i) {
    r.ReadU16(&out->pList[i]);
    // The entry is unsigned, so only the upper bound needs a test.
    if (out->pList[i] >= triCount) return Fail(out);
  }

  if (uint64_t(blocks) * 4 > uint64_t(r.Left())) return Fail(out);
  for (int bx = 0; bx < blockCountX; ++bx)
    for (int bz = 0; bz < blockCountZ; ++bz) {
      const int cell = bx * blockCountZ + bz;
      r.ReadU16(&out->pBlockTriCount[cell]);
      r.ReadU16(&out->pBlockStart[cell]);
      // Added as int, since two 16-bit values can pass 65535. A start of 10 with a count of 5
      // needs a list of at least 15 entries.
      if (int(out->pBlockStart[cell]) + int(out->pBlockTriCount[cell]) > listCount) return Fail(out);
    }

  if (readDoors && out->pDoors) {
    NavDoorBlocks& d = *out->pDoors;
    uint32_t count = 0;
    // More blocks or triangles than the members hold mean a damaged file.
    if (!r.ReadU32(&count) || count > uint32_t(NAV_DOOR_BLOCK_MAX)) return Fail(out);
    d.iCount = int32_t(count);
    for (int k = 0; k < d.iCount; ++k) {
      uint32_t tris = 0;
      r.ReadU32(&d.aiDoorId[k]);
      // Checked before the loop below writes into arrays of fixed size.
      if (!r.ReadU32(&tris) || tris > uint32_t(NAV_DOOR_TRIANGLE_MAX)) return Fail(out);
      d.aiTriCount[k] = int32_t(tris);
      for (int i = 0; i < d.aiTriCount[k]; ++i) {
        r.ReadU32(&d.aiTri[k][i]);
        ReadRecord(&r, &d.aStored[k][i]);
        if (d.aiTri[k][i] < 0 || d.aiTri[k][i] >= triCount) return Fail(out);
        if (!ValidRecord(d.aStored[k][i], vertexCount, triCount)) return Fail(out);
      }
    }
  }
  // Catches short reads whose results were ignored above, such as those in the door records.
  if (r.m_bError) return Fail(out);
  return 1;
}
