/*
 * Speeds up finding the triangle under a point by cutting each block of the navigation mesh into
 * square cells, each with its own short triangle list. Build counts the entries per cell, turns
 * the counts into offsets and fills one shared array; Find then tests just the cell the point
 * falls in. A triangle is listed in each cell its widened box touches, and cells keep the order of
 * the source list, so the first hit matches a scan of the whole block. The mesh is borrowed and
 * must outlive the grid's use.
 */
#include "world/nav_block_grid.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "world/nav_mesh.h"

namespace {
constexpr int kMaxCellsPerEdge = 64;
// About this many list entries per cell before a triangle spans cells.
constexpr double kTrianglesPerCell = 2.0;
// The point test's tolerance and room for its float rounding, in world
// units, plus a share of the coordinates' size.
constexpr double kHeldMargin = 0.001 + 0.25;
constexpr double kHeldMarginPerUnit = 1.0e-5;
// Edge normals closer to parallel than this bound no useful region.
constexpr double kParallel = 1.0e-6;

// The XZ box of the points that the tolerant point test of triangle
// (a, b, c) may accept; 0 when no finite box is known (the triangle is then
// listed everywhere).
int HeldBox(const Vec3& a, const Vec3& b, const Vec3& c, double reach, double* minX, double* maxX, double* minZ,
            double* maxZ) {
  const Vec3* v[3] = {&a, &b, &c};
  double far = reach;
  for (const Vec3* p : v) far = std::max({far, std::fabs(double(p->x)), std::fabs(double(p->z))});
  // Float rounding grows with the coordinates, so the margin does too: at 10000 units it is 0.251
  // + 0.1 = 0.351.
  const double margin = kHeldMargin + kHeldMarginPerUnit * far;
  // Edge k keeps n_k . p >= d_k.
  double nx[3], nz[3], d[3];
  // The normal is the edge turned a quarter and scaled to length 1, so the margin is a true
  // distance. An edge from (0, 0) to (0, 10) in x, z gives the normal (1, 0) and keeps x >=
  // -margin.
  for (int k = 0; k < 3; ++k) {
    const Vec3& p = *v[k];
    const Vec3& q = *v[(k + 1) % 3];
    const double ex = double(q.x) - double(p.x), ez = double(q.z) - double(p.z);
    const double len = std::sqrt(ex * ex + ez * ez);
    // Written as a negated test so that a NaN length is refused along with a zero one.
    if (!(len > 1.0e-6) || !std::isfinite(len)) return 0;
    nx[k] = ez / len;
    nz[k] = -ex / len;
    d[k] = nx[k] * double(p.x) + nz[k] * double(p.z) - margin;
  }
  // Three bounding lines bound a triangle (or nothing) whose corners are
  // their pairwise crossings.
  *minX = *minZ = HUGE_VAL;
  *maxX = *maxZ = -HUGE_VAL;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    // With unit normals this is the sine of the angle between the two edges. Near zero the
    // crossing flies far off, and the caller falls back to the whole block.
    const double det = nx[i] * nz[j] - nz[i] * nx[j];
    if (!(std::fabs(det) > kParallel)) return 0;
    // Cramer's rule for the point lying on both lines i and j.
    const double x = (d[i] * nz[j] - nz[i] * d[j]) / det, z = (nx[i] * d[j] - d[i] * nx[j]) / det;
    if (!std::isfinite(x) || !std::isfinite(z)) return 0;
    *minX = std::min(*minX, x);
    *maxX = std::max(*maxX, x);
    *minZ = std::min(*minZ, z);
    *maxZ = std::max(*maxZ, z);
  }
  return 1;
}

// Clamps before the cast, because converting a double outside int's range is undefined; NaN goes
// to 0. With 4 cells, -0.5 gives 0, 2.7 gives 2 and 9 gives 3.
int ClampCell(double v, int cells) {
  if (!(v >= 0.0)) return 0;
  if (v >= double(cells - 1)) return cells - 1;
  return int(v);
}
}  // namespace

void BCNavBlockGrid::Free() {
  m_pMesh = nullptr;
  m_pList = nullptr;
  // Swapping with an empty vector gives the memory back, which clear() would not have to do.
  std::vector<BlockCells>().swap(m_blocks);
  std::vector<int32_t>().swap(m_start);
  std::vector<uint16_t>().swap(m_entries);
}

int BCNavBlockGrid::Build(const BCNavMesh* mesh, const uint16_t* list, int listCount, const uint16_t* blockCount,
                          const uint16_t* blockStart, int blocksX, int blocksZ) {
  Free();
  if (mesh == nullptr || list == nullptr || blockCount == nullptr || blockStart == nullptr || blocksX <= 0 ||
      blocksZ <= 0)
    return 0;
  try {
    const int blocks = blocksX * blocksZ;
    m_blocks.resize(size_t(blocks));
    int32_t cells = 0;
    for (int bi = 0; bi < blocks; ++bi) {
      BlockCells& b = m_blocks[size_t(bi)];
      // 50 triangles give sqrt(50 / 2) = 5 cells per edge. An empty block still gets one cell, so
      // a lookup there has something to index, and the upper limit is reached at 8192 triangles.
      const int n =
          std::clamp(int(std::ceil(std::sqrt(double(blockCount[bi]) / kTrianglesPerCell))), 1, kMaxCellsPerEdge);
      b.iCells = n;
      b.iBase = cells;
      // Blocks are numbered along z first: with blocksZ 4, block 6 is x 1, z 2. Cells inside a
      // block follow the same order.
      b.fX0 = float(bi / blocksZ) * float(NAV_BLOCK_SIZE);
      b.fZ0 = float(bi % blocksZ) * float(NAV_BLOCK_SIZE);
      b.fInvCell = float(n) / float(NAV_BLOCK_SIZE);
      cells += n * n;
    }
    // Each list entry's cell rectangle, counted, then filled in list order.
    struct Span {
      int16_t x0, x1, z0, z1;  // x0 > x1: no cell
    };
    std::vector<Span> spans;
    std::vector<int32_t> count(size_t(cells) + 1, 0);
    const double reach = double(NAV_BLOCK_SIZE) * (std::max(blocksX, blocksZ) + 1);
    for (int bi = 0; bi < blocks; ++bi) {
      const BlockCells& b = m_blocks[size_t(bi)];
      const int start = blockStart[bi], n = blockCount[bi];
      // The second pass must repeat this condition exactly, since it matches spans to entries by
      // position alone.
      for (int i = 0; i < n && start + i < listCount; ++i) {
        const int t = list[start + i];
        // Starts as the whole block and is narrowed only when a box is known, so a triangle with a
        // bad index or no finite box is still listed, at the cost of more tests.
        Span s{0, int16_t(b.iCells - 1), 0, int16_t(b.iCells - 1)};
        if (t < mesh->m_iNavMeshCount) {
          const int32_t* vi = mesh->m_pNavMesh[t].aiVertex;
          const bool inMesh = vi[0] >= 0 && vi[1] >= 0 && vi[2] >= 0 && vi[0] < mesh->m_iVertexCount &&
                              vi[1] < mesh->m_iVertexCount && vi[2] < mesh->m_iVertexCount;
          const Vec3* p = mesh->m_pVertices;
          double minX, maxX, minZ, maxZ;
          if (inMesh && HeldBox(p[vi[0]], p[vi[1]], p[vi[2]], reach, &minX, &maxX, &minZ, &maxZ)) {
            const double inv = double(b.iCells) / double(NAV_BLOCK_SIZE);
            // The box is clamped the same way as a query point, so a point inside the box lands
            // within this rectangle even at or past the block's border.
            s.x0 = int16_t(ClampCell(std::floor((minX - b.fX0) * inv), b.iCells));
            s.x1 = int16_t(ClampCell(std::floor((maxX - b.fX0) * inv), b.iCells));
            s.z0 = int16_t(ClampCell(std::floor((minZ - b.fZ0) * inv), b.iCells));
            s.z1 = int16_t(ClampCell(std::floor((maxZ - b.fZ0) * inv), b.iCells));
          }
        }
        spans.push_back(s);
        for (int cx = s.x0; cx <= s.x1; ++cx)
          for (int cz = s.z0; cz <= s.z1; ++cz) ++count[size_t(b.iBase + cx * b.iCells + cz)];
      }
    }
    // Counts of 2, 0 and 3 become the offsets 0, 2, 2, 5. A cell ends where the next one starts,
    // which is why there is one extra element.
    m_start.assign(size_t(cells) + 1, 0);
    int64_t total = 0;
    for (int32_t c = 0; c < cells; ++c) {
      m_start[size_t(c)] = int32_t(total);
      total += count[size_t(c)];
    }
    // Offsets are 32-bit while the sum is 64-bit; too large a total takes the same way out as a
    // failed allocation.
    if (total > INT32_MAX) throw std::bad_alloc();
    m_start[size_t(cells)] = int32_t(total);
    m_entries.resize(size_t(total));
    // A moving write position per cell, copied so that m_start keeps the beginnings.
    std::vector<int32_t> fill(m_start.begin(), m_start.end() - 1);
    size_t next = 0;
    for (int bi = 0; bi < blocks; ++bi) {
      const BlockCells& b = m_blocks[size_t(bi)];
      const int start = blockStart[bi], n = blockCount[bi];
      for (int i = 0; i < n && start + i < listCount; ++i) {
        const Span& s = spans[next++];
        for (int cx = s.x0; cx <= s.x1; ++cx)
          for (int cz = s.z0; cz <= s.z1; ++cz)
            m_entries[size_t(fill[size_t(b.iBase + cx * b.iCells + cz)]++)] = list[start + i];
      }
    }
  } catch (const std::bad_alloc&) {
    Free();
    return 0;
  }
  // Set only on success; every failure leaves the grid empty.
  m_pMesh = mesh;
  m_pList = list;
  return 1;
}

int BCNavBlockGrid::CellOf(const BlockCells& b, float x, float z) const {
  const int cx = ClampCell(std::floor(double((x - b.fX0) * b.fInvCell)), b.iCells);
  const int cz = ClampCell(std::floor(double((z - b.fZ0) * b.fInvCell)), b.iCells);
  return b.iBase + cx * b.iCells + cz;
}

// The block must be in range and the grid built, as neither is checked here. Answers -1 when no
// triangle in the cell holds the point.
int BCNavBlockGrid::Find(int block, float x, float z) const {
  const int c = CellOf(m_blocks[size_t(block)], x, z);
  const int end = m_start[size_t(c) + 1];
  for (int i = m_start[size_t(c)]; i < end; ++i) {
    const int t = m_entries[size_t(i)];
    if (m_pMesh->HoldsPoint(t, x, z)) return t;
  }
  return -1;
}

int BCNavBlockGrid::CellsPerEdge(int block) const {
  return block >= 0 && size_t(block) < m_blocks.size() ? m_blocks[size_t(block)].iCells : 0;
}

int BCNavBlockGrid::CellEntryCount(int block, float x, float z) const {
  // This also covers an empty grid, which has no blocks.
  if (block < 0 || size_t(block) >= m_blocks.size()) return 0;
  const int c = CellOf(m_blocks[size_t(block)], x, z);
  return m_start[size_t(c) + 1] - m_start[size_t(c)];
}

// Counts reserved capacity rather than used size, and leaves out the object itself.
size_t BCNavBlockGrid::MemoryBytes() const {
  return m_blocks.capacity() * sizeof(BlockCells) + m_start.capacity() * sizeof(int32_t) +
         m_entries.capacity() * sizeof(uint16_t);
}
