// The terrain's navigation mesh: loading it with its block index, the
// point queries over the blocks, and the siege map's door blocks.
#include <strings.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/util/sin_cos_tables.h"
#include "world/map_files.h"
#include "world/terrain.h"
#include "world/zone_nav_mesh.h"

namespace {
constexpr int kScanFlagCount = 71680;  // triangles the walk can mark visited
// The start triangle is depth 0 and the walk turns back at depth 30, so a triangle can be found at
// most 29 neighbour steps away.
constexpr int kScanDepth = 30;
constexpr int kAroundRings = 19;

// The walk's visited flags, kept between calls so a walk allocates nothing.
uint8_t g_abyNavVisited[kScanFlagCount];

// The point's block and its eight neighbours, in the order they are tried.
const int kNearOrder[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The tolerance applies to x and z separately and height is ignored, so two corners at the same
// spot on the ground match even when their y differs.
bool Near(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) <= NAV_EDGE_MATCH && std::fabs(a.z - b.z) <= NAV_EDGE_MATCH;
}
}  // namespace

// LoadNavMesh runs this before a load and again after a failed parse, so it must cope with members
// that are already null or partly filled. The two block arrays are zeroed and kept, because the
// next load fills them again; with zero counts the queries see empty blocks.
void BCTerrain::FreeNavMesh() {
  delete m_pNavMesh;
  m_pNavMesh = nullptr;
  delete[] m_pNavBlockList;
  m_pNavBlockList = nullptr;
  m_iMeshListCountInBlock = 0;
  delete[] m_pNavPairTable;
  m_pNavPairTable = nullptr;
  ClearDoorBlocks(&m_navDoors);
  m_groundPickIndex.Free();
  // The grid is matched to its mesh and list by pointer, and a later allocation may get the same
  // addresses, so it has to go together with them.
  m_navBlockGrid.Free();
  const int blocks = m_iNavBlockCountX * m_iNavBlockCountZ;
  if (m_pNavBlockTriCount && m_pNavBlockStart)
    for (int i = 0; i < blocks; ++i) m_pNavBlockTriCount[i] = m_pNavBlockStart[i] = 0;
  PublishZoneNavCount();
}

// The zone's mesh is the one the world terrain holds: objects check the
// triangles they store against its count.
void BCTerrain::PublishZoneNavCount() const {
  // Another BCTerrain instance leaves the published count alone. Without a mesh the count is 0.
  if (this == &g_bcTerrain) SetZoneNavTriangleCount(m_pNavMesh ? m_pNavMesh->m_iNavMeshCount : 0);
}

// Stands in when a map's mesh can't be read: two triangles at height 0 split the world rectangle
// along the diagonal from (xs, zs) to (0, 0), and each block lists both, so the point queries work
// as they do on a loaded mesh.
void BCTerrain::BuildFallbackNavMesh() {
  m_pNavMesh = new (std::nothrow) BCNavMesh;
  if (m_pNavMesh == nullptr || !m_pNavMesh->Allocate(4, 2)) return;
  const float xs = float(m_iWorldSizeX), zs = float(m_iWorldSizeZ);
  Vec3* v = m_pNavMesh->m_pVertices;
  v[0] = {0, 0, zs};
  v[1] = {xs, 0, zs};
  v[2] = {xs, 0, 0};
  v[3] = {0, 0, 0};
  NavMesh* t = m_pNavMesh->m_pNavMesh;
  t[0].aiVertex[0] = 0, t[0].aiVertex[1] = 1, t[0].aiVertex[2] = 3;
  // Edge k runs from corner k to corner (k + 1) % 3. The diagonal between vertices 1 and 3 is
  // therefore edge 1 of triangle 0 and edge 2 of triangle 1, and these two links must name each
  // other.
  t[0].asNeighbour[1] = 1;
  t[1].aiVertex[0] = 1, t[1].aiVertex[1] = 2, t[1].aiVertex[2] = 3;
  t[1].asNeighbour[2] = 0;
  const int n = 2;
  // Two triangles make four pairs of two bits, which fit the first byte. Zeroed, they make
  // GetNavPairValue return 0 for each pair.
  m_pNavPairTable = new (std::nothrow) uint8_t[n * n / 4 + 1]();
  m_pNavBlockList = new (std::nothrow) uint16_t[2]{0, 1};
  if (m_pNavBlockList == nullptr) return;
  m_iMeshListCountInBlock = 2;
  const int blocks = m_iNavBlockCountX * m_iNavBlockCountZ;
  if (m_pNavBlockTriCount && m_pNavBlockStart)
    for (int i = 0; i < blocks; ++i) {
      // Blocks are just ranges of the shared list, so they can all start at entry 0 and use the
      // same two entries.
      m_pNavBlockTriCount[i] = 2;
      m_pNavBlockStart[i] = 0;
    }
  BuildNavBlockGrid();
}

// Frees the old grid before the checks, so an early return leaves the list scan in use and no grid
// of an earlier mesh. The mesh, the block list and both block arrays must be set before the call.
void BCTerrain::BuildNavBlockGrid() {
  m_navBlockGrid.Free();
  if (m_pNavMesh == nullptr || m_pNavBlockList == nullptr || m_pNavBlockTriCount == nullptr ||
      m_pNavBlockStart == nullptr)
    return;
  // Without memory for the grid the queries scan the block lists, with the
  // same answers.
  m_navBlockGrid.Build(m_pNavMesh, m_pNavBlockList, m_iMeshListCountInBlock, m_pNavBlockTriCount, m_pNavBlockStart,
                       m_iNavBlockCountX, m_iNavBlockCountZ);
}

// Returns 1 for a loaded mesh and also for the fallback, which covers a null name or an unreadable
// file. A file that is read but doesn't parse gives 0 and leaves the terrain without a mesh; the
// fallback isn't used then.
int BCTerrain::LoadNavMesh(const char* mapName) {
  FreeNavMesh();
  MapFileImage image;
  if (mapName == nullptr || !ReadMapFile(mapName, MAP_EXT_NAV_MESH, &image)) {
    BuildFallbackNavMesh();
    PublishZoneNavCount();
    return 1;
  }
  m_pNavMesh = new (std::nothrow) BCNavMesh;
  if (m_pNavMesh == nullptr) return 0;
  const bool haveBlocks = m_pNavBlockTriCount && m_pNavBlockStart;
  NavMeshFile file{m_pNavMesh, 0, nullptr, m_pNavBlockTriCount, m_pNavBlockStart, &m_navDoors};
  // Without both block arrays the parser is told 0 x 0 blocks. The door map's name is compared
  // without regard to case.
  if (!ParseNavMesh(image.Bytes(), image.Size(), haveBlocks ? m_iNavBlockCountX : 0, haveBlocks ? m_iNavBlockCountZ : 0,
                    strcasecmp(mapName, NAV_DOOR_MAP) == 0, &file)) {
    // The path is built just for the log line; if that fails, the extension alone is logged.
    char path[MAX_FILE_NAME_LEN];
    if (!MakeMapFilePath(mapName, MAP_EXT_NAV_MESH, path, sizeof path))
      std::snprintf(path, sizeof path, "%s", MAP_EXT_NAV_MESH);
    WriteErrorLog("BCTerrain::LoadNavMesh Error[%s]", path);
    FreeNavMesh();
    return 0;
  }
  // The terrain owns the list from here on, and FreeNavMesh deletes it. This has to come before
  // BuildNavBlockGrid, which does nothing while the list is null.
  m_pNavBlockList = file.pList;
  m_iMeshListCountInBlock = file.iListCount;
  std::printf("Nam Info m_iVertexCount[%d]\n", m_pNavMesh->m_iVertexCount);
  std::printf("Nam Info m_iNavMeshCount[%d] sizeof NavMesh(%d)\n", m_pNavMesh->m_iNavMeshCount, int(sizeof(NavMesh)));
  std::printf("Nam Info m_iMeshListCountInBlock[%d]\n", m_iMeshListCountInBlock);
  std::fflush(nullptr);
  BuildGroundPickIndex();
  BuildNavBlockGrid();
  PublishZoneNavCount();
  return 1;
}

// Cells run along z first: with 4 blocks in z, block (2, 1) is cell 2 * 4 + 1 = 9. The range test
// is written as a negation so that NaN, which fails each comparison, also gives -1.
int BCTerrain::NavBlockCell(float x, float z) const {
  const float block = float(NAV_BLOCK_SIZE);
  // Truncation toward zero puts -2048 < x < 0 into block 0; the range test
  // comes first so no float outside int reaches the conversion.
  if (!(x > -block && z > -block && x < block * float(m_iNavBlockCountX) && z < block * float(m_iNavBlockCountZ)))
    return -1;
  const int bx = int(x / block), bz = int(z / block);
  if (bx < 0 || bz < 0 || bx >= m_iNavBlockCountX || bz >= m_iNavBlockCountZ) return -1;
  // A result of 0 or more thus also promises that both block arrays exist; callers index them
  // without a check of their own.
  if (m_pNavBlockTriCount == nullptr || m_pNavBlockStart == nullptr) return -1;
  return bx * m_iNavBlockCountZ + bz;
}

// Expects a cell from NavBlockCell. Where triangles share an edge or overlap, the scan returns the
// first one in list order.
int BCTerrain::FindInBlock(int cell, float x, float z) const {
  if (m_pNavMesh == nullptr || m_pNavBlockList == nullptr) return -1;
  if (m_navBlockGrid.IsFor(m_pNavMesh, m_pNavBlockList)) return m_navBlockGrid.Find(cell, x, z);
  const int start = m_pNavBlockStart[cell], count = m_pNavBlockTriCount[cell];
  for (int i = 0; i < count; ++i) {
    const int t = m_pNavBlockList[start + i];
    if (m_pNavMesh->HoldsPoint(t, x, z)) return t;
  }
  return -1;
}

int BCTerrain::GetNavIndex(float x, float z) const {
  const int cell = NavBlockCell(x, z);
  return cell < 0 ? -1 : FindInBlock(cell, x, z);
}

// Depth-first search over the neighbour links, trying edges 0, 1 and 2 in turn. The flags are
// shared by the whole walk, so a triangle is tested once and loops in the mesh end. tri must be a
// valid index, since it is used before any range test.
int BCTerrain::FindNavIndexFromStep(float x, float z, int cameFrom, int tri, int depth, uint8_t* visited) const {
  if (depth >= kScanDepth || visited[tri]) return -1;
  visited[tri] = 1;
  if (m_pNavMesh->HoldsPoint(tri, x, z)) return tri;
  for (int k = 0; k < 3; ++k) {
    const int n = NavNeighbourIndex(m_pNavMesh->m_pNavMesh[tri].asNeighbour[k], m_pNavMesh->m_iNavMeshCount);
    if (n < 0 || n == cameFrom) continue;
    const int found = FindNavIndexFromStep(x, z, tri, n, depth + 1, visited);
    if (found != -1) return found;
  }
  return -1;
}

// Searches outward from a known triangle instead of through the blocks. A result of -1 means that
// the walk didn't reach a holding triangle, not that the mesh has none.
int BCTerrain::FindNavIndexFrom(float x, float z, int start) {
  if (m_pNavMesh == nullptr) return -1;
  const int count = m_pNavMesh->m_iNavMeshCount;
  // A larger mesh would index past the end of the flag array.
  if (count > kScanFlagCount) {
    WriteErrorLog("INVALID SCAN FLAG COUNT");
    return -1;
  }
  if (start < 0 || start >= count) return -1;
  std::memset(g_abyNavVisited, 0, size_t(count));
  return FindNavIndexFromStep(x, z, -1, start, 0, g_abyNavVisited);
}

// The first block with a usable triangle decides: one that holds the point, else the one with the
// nearest centroid. A neighbouring block is not consulted after that, even if it has a closer
// centroid. On -1 the outputs stay unwritten.
int BCTerrain::GetNearNavigationIndex(float x, float z, float* outX, float* outZ) const {
  const int cell = NavBlockCell(x, z);
  if (cell < 0 || m_pNavMesh == nullptr || m_pNavBlockList == nullptr) return -1;
  // Undoes NavBlockCell's numbering: with 4 blocks in z, cell 9 gives block (2, 1).
  const int bx = cell / m_iNavBlockCountZ, bz = cell % m_iNavBlockCountZ;
  for (const int* d : kNearOrder) {
    const int nx = bx + d[0], nz = bz + d[1];
    if (nx < 0 || nz < 0 || nx >= m_iNavBlockCountX || nz >= m_iNavBlockCountZ) continue;
    const int c = nx * m_iNavBlockCountZ + nz;
    const int start = m_pNavBlockStart[c], count = m_pNavBlockTriCount[c];
    if (count == 0) continue;
    float best = FLT_MAX, bestX = x, bestZ = z;
    int bestTri = -1;
    for (int i = 0; i < count; ++i) {
      const int t = m_pNavBlockList[start + i];
      if (m_pNavMesh->HoldsPoint(t, x, z)) {
        *outX = x;
        *outZ = z;
        return t;
      }
      float cx, cz;
      m_pNavMesh->GetCentroid(t, &cx, &cz);
      const float dd = (cx - x) * (cx - x) + (cz - z) * (cz - z);
      // Squared distances order the same as distances, so no root is taken. On a tie the earlier
      // triangle in the list stays.
      if (dd < best) {
        best = dd;
        bestTri = t;
        bestX = cx;
        bestZ = cz;
      }
    }
    if (bestTri < 0) continue;  // every centroid at infinity: try on
    *outX = bestX;
    *outZ = bestZ;
    return bestTri;
  }
  // The line of the developer console, which the client never opens, is
  // not kept.
  return -1;
}

// The centre goes into slot 0 untested and isn't counted, so out needs room for count + 1 points.
// For a positive count the result is 1 even if the rings run out first.
int BCTerrain::GetNavPointsAround(const Vec3* centre, int, Vec3* out, int count) const {
  if (count <= 0) return 0;
  out[0] = *centre;
  int written = 0;
  auto take = [&](float px, float pz) {
    // Points off the mesh are skipped. Accepted ones take the centre's height, not that of the
    // ground below them.
    if (GetNavIndex(px, pz) < 0) return false;
    ++written;
    out[written] = Vec3{px, centre->y, pz};
    return written >= count;
  };
  const float x = centre->x, z = centre->z;
  for (int r = 1; r <= kAroundRings; ++r) {
    // The half side grows from 16 in ring 1 to 160 in ring 19.
    const float h = float(16 + 8 * (r - 1));
    // Ring 1 around (100, 100) tries (84, 84), (100, 84), (116, 84), (116, 100), (116, 116), (100,
    // 116), (84, 116) and (84, 100).
    const int m = 2 * r;
    for (int i = 0; i < m; ++i)
      if (take(x - h + 16.0f * float(i), z - h)) return 1;
    for (int i = 0; i < m; ++i)
      if (take(x + h, z - h + 16.0f * float(i))) return 1;
    for (int i = 0; i < m; ++i)
      if (take(x + h - 16.0f * float(i), z + h)) return 1;
    for (int i = 0; i < m; ++i)
      if (take(x - h, z + h - 16.0f * float(i))) return 1;
  }
  return 1;
}

// Off the grid it returns -1 and leaves the outputs alone. In a block without triangles it also
// returns -1, but the outputs receive the point itself.
int BCTerrain::GetNavIndexOrRandom(float x, float z, float* outX, float* outZ) const {
  const int cell = NavBlockCell(x, z);
  if (cell < 0) return -1;
  const int held = FindInBlock(cell, x, z);
  const int count = m_pNavBlockList ? m_pNavBlockTriCount[cell] : 0;
  if (held >= 0 || count == 0) {
    *outX = x;
    *outZ = z;
    return held;
  }
  // count is above 0 here, so the remainder is defined and picks an entry of this block's own
  // range.
  const int t = m_pNavBlockList[m_pNavBlockStart[cell] + std::rand() % count];
  m_pNavMesh->GetCentroid(t, outX, outZ);
  return t;
}

// Without a triangle the outputs keep their values, so the caller must set them beforehand.
void BCTerrain::GetFirstNavCentre(float* outX, float* outZ) const {
  if (m_pNavMesh && m_pNavMesh->m_iNavMeshCount > 0) m_pNavMesh->GetCentroid(0, outX, outZ);
}

int BCTerrain::GetNavPointsOnCircles(const Vec3* centre, Vec3* outPoints, int* outTris, int count,
                                     int useCentre) const {
  if (count <= 0) return 0;
  int found = 0;
  if (useCentre) {
    const int t = GetNavIndex(centre->x, centre->z);
    if (t >= 0) {
      outPoints[0] = *centre;
      outTris[0] = t;
      if (++found >= count) return 1;
    }
  }
  const float radius[4] = {32, 64, 96, 128};
  // Smaller strides on wider circles give 8, 16, 32 and 64 candidates, 120 in all, tried from the
  // inside out.
  const int stride[4] = {8, 4, 2, 1};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < 64; i += stride[c]) {
      const float px = centre->x + radius[c] * g_fCosTable64[i];
      const float pz = centre->z + radius[c] * g_fSinTable64[i];
      const int t = GetNavIndex(px, pz);
      if (t < 0) continue;
      outPoints[found] = Vec3{px, centre->y, pz};
      outTris[found] = t;
      if (++found >= count) return 1;
    }
  // Nothing to repeat, and the remainders below would divide by zero.
  if (found == 0) return 0;
  // Fills the remaining slots by cycling through the points found: with 3 found and a count of 8,
  // slots 3 to 7 copy slots 0, 1, 2, 0 and 1.
  for (int k = found; k < count; ++k) {
    outPoints[k] = outPoints[k % found];
    outTris[k] = outTris[k % found];
  }
  return 1;
}

// The table holds two bits per ordered pair, row a and column b, with the first pair in a byte's
// top bits. With 10 triangles, pair (2, 5) is entry 25: byte 6, shifted right by 4. A stored 3 is
// reported as -1.
int BCTerrain::GetNavPairValue(int a, int b) const {
  if (m_pNavPairTable == nullptr || m_pNavMesh == nullptr) return -1;
  const int n = m_pNavMesh->m_iNavMeshCount;
  if (a < 0 || b < 0 || a >= n || b >= n) return -1;
  // 64 bits because the product passes the int range once a mesh has more than 46,341 triangles.
  const int64_t entry = int64_t(a) * n + b;
  const int value = (m_pNavPairTable[entry / 4] >> (6 - 2 * int(entry % 4))) & 3;
  return value == 3 ? -1 : value;
}

int BCTerrain::IsNavTriangleAt(int tri, int, int, int x, int z) const {
  if (m_pNavMesh == nullptr || tri < 0 || tri >= m_pNavMesh->m_iNavMeshCount) return 0;
  return m_pNavMesh->HoldsPoint(tri, float(x), float(z));
}

int BCTerrain::IsInDoorBlock(int block, int tri) const {
  if (block < 0 || block >= NAV_DOOR_BLOCK_MAX) return 0;
  for (int i = 0; i < m_navDoors.aiTriCount[block]; ++i)
    if (m_navDoors.aiTri[block][i] == tri) return 1;
  return 0;
}

// Goes through every slot up to the maximum, not just the doors in use, so an unused slot must
// have a triangle count of 0.
int BCTerrain::IsInAnyDoorBlock(int tri) const {
  for (int k = 0; k < NAV_DOOR_BLOCK_MAX; ++k)
    if (IsInDoorBlock(k, tri)) return 1;
  return 0;
}

// Compares corner positions, not vertex numbers, so it also finds an edge whose ends are separate
// vertices at the same place. Both directions are tried because neighbours can run along a shared
// edge in opposite ways, as the fallback's diagonal does: 1 to 3 in one triangle, 3 to 1 in the
// other.
int BCTerrain::FindMatchingEdge(int tri, const NavMesh& stored, int edge) const {
  const Vec3* v = m_pNavMesh->m_pVertices;
  const Vec3& a = v[stored.aiVertex[edge]];
  const Vec3& b = v[stored.aiVertex[(edge + 1) % 3]];
  const NavMesh& live = m_pNavMesh->m_pNavMesh[tri];
  for (int j = 0; j < 3; ++j) {
    const Vec3& c = v[live.aiVertex[j]];
    const Vec3& d = v[live.aiVertex[(j + 1) % 3]];
    if ((Near(a, c) && Near(b, d)) || (Near(a, d) && Near(b, c))) return j;
  }
  return -1;
}

// Cuts the links between the door's triangles and those around them, in both directions, so a walk
// along neighbours can't cross. Returns the door's slot, or the door count if the id is unknown.
int BCTerrain::CloseDoorNavBlock(int doorId) {
  int k = 0;
  while (k < m_navDoors.iCount && m_navDoors.aiDoorId[k] != doorId) ++k;
  if (k == m_navDoors.iCount || m_pNavMesh == nullptr) return k;
  const int count = m_pNavMesh->m_iNavMeshCount;
  NavMesh* live = m_pNavMesh->m_pNavMesh;
  for (int i = 0; i < m_navDoors.aiTriCount[k]; ++i) {
    const int self = m_navDoors.aiTri[k][i];
    const NavMesh& stored = m_navDoors.aStored[k][i];
    for (int e = 0; e < 3; ++e) {
      // Reads the stored links, not the live ones, which an earlier close has already cut; closing
      // twice gives the same result.
      const int t = NavNeighbourIndex(stored.asNeighbour[e], count);
      // Links between two triangles of the same door stay as they are.
      if (t < 0 || IsInDoorBlock(k, t)) continue;
      const int j = FindMatchingEdge(t, stored, e);
      if (j >= 0) live[t].asNeighbour[j] = NAV_NO_NEIGHBOUR;
      live[self].asNeighbour[e] = NAV_NO_NEIGHBOUR;
    }
  }
  return k;
}

// Reverses CloseDoorNavBlock: the door's own triangles are copied back whole, then the triangles
// around them get their links to the door again. An unknown id changes nothing.
void BCTerrain::OpenDoorNavBlock(int doorId) {
  int k = 0;
  while (k < m_navDoors.iCount && m_navDoors.aiDoorId[k] != doorId) ++k;
  if (k == m_navDoors.iCount || m_pNavMesh == nullptr) return;
  const int count = m_pNavMesh->m_iNavMeshCount;
  NavMesh* live = m_pNavMesh->m_pNavMesh;
  bool moved = false;
  for (int i = 0; i < m_navDoors.aiTriCount[k]; ++i) {
    NavMesh& t = live[m_navDoors.aiTri[k][i]];
    const NavMesh& stored = m_navDoors.aStored[k][i];
    // Must be compared before the copy below, which makes the corners equal.
    moved = moved || std::memcmp(t.aiVertex, stored.aiVertex, sizeof t.aiVertex) != 0;
    t = stored;
  }
  // A stored triangle with other corners moves the cells it is listed in.
  if (moved && m_navBlockGrid.IsFor(m_pNavMesh, m_pNavBlockList)) BuildNavBlockGrid();
  for (int i = 0; i < m_navDoors.aiTriCount[k]; ++i) {
    const NavMesh& stored = m_navDoors.aStored[k][i];
    for (int e = 0; e < 3; ++e) {
      const int t = NavNeighbourIndex(stored.asNeighbour[e], count);
      if (t < 0 || IsInDoorBlock(k, t)) continue;
      // Without a matching edge the outside triangle is left unchanged. Index 40,000 is stored as
      // -25,536 and reads back as 40,000.
      const int j = FindMatchingEdge(t, stored, e);
      // The field keeps the index's 16 bits, read back unsigned.
      if (j >= 0) live[t].asNeighbour[j] = int16_t(uint16_t(m_navDoors.aiTri[k][i]));
    }
  }
}
