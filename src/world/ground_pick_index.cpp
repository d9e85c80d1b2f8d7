#include "world/ground_pick_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "platform/math/intersect.h"

namespace {
// Cells are a power of two of at least this many units, about as large as
// the map's area per flagged triangle, so that a cell lists a few.
constexpr int kFirstCellSize = 32;
constexpr int kMaxCellsPerSide = 512;
// Room for the rounding of the walk's crossing points, in XZ units.
constexpr float kWalkSlack = 0.5f;
// Boxes grow by this much, so that a hit on a cell border finds the
// triangle from either side.
constexpr float kBoxMargin = 0.01f;
// The height slab of the flagged triangles is widened by this much.
constexpr float kSlabMargin = 1.0f;
constexpr float kParallel = 1e-12f;

// Clips t to the ray's stretch between lo and hi along one axis.
bool ClipAxis(float origin, float dir, float lo, float hi, float* t0, float* t1) {
  if (std::fabs(dir) < kParallel) return origin >= lo && origin <= hi;
  float a = (lo - origin) / dir, b = (hi - origin) / dir;
  if (a > b) std::swap(a, b);
  *t0 = std::max(*t0, a);
  *t1 = std::min(*t1, b);
  return *t0 <= *t1;
}
}  // namespace

void BCGroundPickIndex::Free() {
  m_iFlaggedCount = 0;
  m_flagged.clear();
  m_flagged.shrink_to_fit();
  m_start.clear();
  m_start.shrink_to_fit();
  m_list.clear();
  m_list.shrink_to_fit();
  m_cellY.clear();
  m_cellY.shrink_to_fit();
  m_outside.clear();
  m_iCellSize = m_iCellsX = m_iCellsZ = 0;
}

int BCGroundPickIndex::Build(const void* mesh, int count, TriangleFn triangle, int sizeX, int sizeZ) {
  Free();
  if (triangle == nullptr || count <= 0 || sizeX <= 0 || sizeZ <= 0) return 1;
  try {
    for (int i = 0; i < count; ++i) {
      Flagged f;
      f.iIndex = i;
      if (triangle(mesh, i, f.p)) m_flagged.push_back(f);
    }
    m_iFlaggedCount = int(m_flagged.size());
    if (m_iFlaggedCount == 0) return 1;
    m_iCellSize = kFirstCellSize;
    while (double(m_iCellSize) * m_iCellSize * m_iFlaggedCount < double(sizeX) * sizeZ) m_iCellSize *= 2;
    while (sizeX / m_iCellSize > kMaxCellsPerSide || sizeZ / m_iCellSize > kMaxCellsPerSide) m_iCellSize *= 2;
    m_iCellsX = (sizeX + m_iCellSize - 1) / m_iCellSize;
    m_iCellsZ = (sizeZ + m_iCellSize - 1) / m_iCellSize;
    m_fMinY = m_fMaxY = m_flagged[0].p[0].y;
    // Each triangle's cell range, or -1 for the outside list.
    std::vector<int> range(size_t(m_iFlaggedCount) * 4);
    m_start.assign(size_t(m_iCellsX) * m_iCellsZ + 1, 0);
    m_cellY.assign(size_t(m_iCellsX) * m_iCellsZ, CellY{INFINITY, -INFINITY});
    for (int k = 0; k < m_iFlaggedCount; ++k) {
      const Vec3* p = m_flagged[size_t(k)].p;
      float minX = p[0].x, maxX = p[0].x, minZ = p[0].z, maxZ = p[0].z;
      for (int c = 0; c < 3; ++c) {
        minX = std::min(minX, p[c].x), maxX = std::max(maxX, p[c].x);
        minZ = std::min(minZ, p[c].z), maxZ = std::max(maxZ, p[c].z);
        m_fMinY = std::min(m_fMinY, p[c].y), m_fMaxY = std::max(m_fMaxY, p[c].y);
      }
      int* r = &range[size_t(k) * 4];
      // A triangle on the map's edge stays in the cells; the margin past
      // the edge falls into the border cells.
      if (!(minX >= 0 && minZ >= 0 && maxX <= float(sizeX) && maxZ <= float(sizeZ))) {
        r[0] = -1;
        m_outside.push_back(k);
        continue;
      }
      minX = std::max(minX - kBoxMargin, 0.0f), minZ = std::max(minZ - kBoxMargin, 0.0f);
      maxX += kBoxMargin, maxZ += kBoxMargin;
      r[0] = std::min(int(minX) / m_iCellSize, m_iCellsX - 1);
      r[1] = std::min(int(maxX) / m_iCellSize, m_iCellsX - 1);
      r[2] = std::min(int(minZ) / m_iCellSize, m_iCellsZ - 1);
      r[3] = std::min(int(maxZ) / m_iCellSize, m_iCellsZ - 1);
      const float lowY = std::min({p[0].y, p[1].y, p[2].y}), highY = std::max({p[0].y, p[1].y, p[2].y});
      for (int cz = r[2]; cz <= r[3]; ++cz)
        for (int cx = r[0]; cx <= r[1]; ++cx) {
          const size_t c = size_t(cz) * m_iCellsX + cx;
          ++m_start[c + 1];
          m_cellY[c].lo = std::min(m_cellY[c].lo, lowY);
          m_cellY[c].hi = std::max(m_cellY[c].hi, highY);
        }
    }
    for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_list.resize(size_t(m_start.back()));
    std::vector<int32_t> fill(m_start.begin(), m_start.end() - 1);
    // Triangles go in in index order, so every cell's list ascends.
    for (int k = 0; k < m_iFlaggedCount; ++k) {
      const int* r = &range[size_t(k) * 4];
      if (r[0] < 0) continue;
      for (int cz = r[2]; cz <= r[3]; ++cz)
        for (int cx = r[0]; cx <= r[1]; ++cx) m_list[size_t(fill[size_t(cz) * m_iCellsX + cx]++)] = k;
    }
  } catch (const std::bad_alloc&) {
    Free();
    return 0;
  }
  return 1;
}

int BCGroundPickIndex::TestCell(const std::vector<int32_t>& list, size_t begin, size_t end, const Vec3& origin,
                                const Vec3& dir, int* best, float* u, float* v) const {
  for (size_t i = begin; i < end; ++i) {
    const int k = list[i];
    if (k >= *best) break;  // the rest come later in index order
    const Flagged& f = m_flagged[size_t(k)];
    if (IntersectRayTriangle(f.p[0], f.p[1], f.p[2], origin, dir, u, v, nullptr)) {
      *best = k;
      return 1;
    }
  }
  return 0;
}

int BCGroundPickIndex::FirstHit(const Vec3& origin, const Vec3& dir, int* outIndex, float* outU, float* outV) const {
  if (m_iFlaggedCount == 0) return 0;
  int best = INT_MAX;
  float u = 0, v = 0;
  TestCell(m_outside, 0, m_outside.size(), origin, dir, &best, &u, &v);

  // The stretch of the ray within the flagged triangles' heights and over
  // the map.
  float t0 = 0.0f, t1 = INFINITY;
  const float sizeX = float(m_iCellsX * m_iCellSize), sizeZ = float(m_iCellsZ * m_iCellSize);
  bool crosses = ClipAxis(origin.y, dir.y, m_fMinY - kSlabMargin, m_fMaxY + kSlabMargin, &t0, &t1) &&
                 ClipAxis(origin.x, dir.x, 0.0f, sizeX, &t0, &t1) && ClipAxis(origin.z, dir.z, 0.0f, sizeZ, &t0, &t1);
  if (crosses && std::fabs(dir.x) < kParallel && std::fabs(dir.z) < kParallel) {
    // Straight up or down: the one cell under the origin.
    const int cx = std::min(int(origin.x) / m_iCellSize, m_iCellsX - 1);
    const int cz = std::min(int(origin.z) / m_iCellSize, m_iCellsZ - 1);
    const size_t c = size_t(cz) * m_iCellsX + cx;
    TestCell(m_list, size_t(m_start[c]), size_t(m_start[c + 1]), origin, dir, &best, &u, &v);
    crosses = false;
  }
  if (crosses && std::isfinite(t1)) {
    // Walk the cells the XZ segment t0 .. t1 crosses, in order.
    const float cell = float(m_iCellSize);
    const float x = origin.x + dir.x * t0, z = origin.z + dir.z * t0;
    int cx = std::clamp(int(x / cell), 0, m_iCellsX - 1);
    int cz = std::clamp(int(z / cell), 0, m_iCellsZ - 1);
    const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
    const float dx = std::fabs(dir.x) < kParallel ? 0.0f : dir.x, dz = std::fabs(dir.z) < kParallel ? 0.0f : dir.z;
    float nextX = dx == 0 ? INFINITY : ((cx + (stepX > 0 ? 1 : 0)) * cell - origin.x) / dx;
    float nextZ = dz == 0 ? INFINITY : ((cz + (stepZ > 0 ? 1 : 0)) * cell - origin.z) / dz;
    const float deltaX = dx == 0 ? INFINITY : cell / std::fabs(dx), deltaZ = dz == 0 ? INFINITY : cell / std::fabs(dz);
    // A cell is tested only where the ray's heights over it, a little
    // widened, meet its triangles' heights: a hit on a triangle lies over
    // a cell that lists it, at a height within that cell's range.
    const float lenXZ = std::sqrt(dx * dx + dz * dz);
    const float slackT = lenXZ > 0 ? kWalkSlack / lenXZ : INFINITY;
    float enter = t0;
    for (;;) {
      const size_t c = size_t(cz) * m_iCellsX + cx;
      const float leave = std::min({nextX, nextZ, t1});
      if (m_start[c] != m_start[c + 1]) {
        // The crossings add up rounding along the walk: room grows with t.
        const float room = slackT + 1.0e-4f * std::fabs(leave);
        const float ya = origin.y + dir.y * std::max(enter - room, 0.0f);
        const float yb = origin.y + dir.y * (leave + room);
        const float lo = std::min(ya, yb), hi = std::max(ya, yb);
        if (!(hi < m_cellY[c].lo - kSlabMargin || lo > m_cellY[c].hi + kSlabMargin))
          TestCell(m_list, size_t(m_start[c]), size_t(m_start[c + 1]), origin, dir, &best, &u, &v);
      }
      enter = leave;
      if (nextX < nextZ) {
        if (nextX > t1) break;
        cx += stepX;
        nextX += deltaX;
      } else {
        if (nextZ > t1) break;
        cz += stepZ;
        nextZ += deltaZ;
      }
      if (cx < 0 || cz < 0 || cx >= m_iCellsX || cz >= m_iCellsZ) break;
    }
  }
  if (best == INT_MAX) return 0;
  *outIndex = m_flagged[size_t(best)].iIndex;
  *outU = u;
  *outV = v;
  return 1;
}

int BCGroundPickIndex::FirstHitLinear(const Vec3& origin, const Vec3& dir, int* outIndex, float* outU,
                                      float* outV) const {
  for (const Flagged& f : m_flagged)
    if (IntersectRayTriangle(f.p[0], f.p[1], f.p[2], origin, dir, outU, outV, nullptr)) {
      *outIndex = f.iIndex;
      return 1;
    }
  return 0;
}

size_t BCGroundPickIndex::MemoryBytes() const {
  return m_flagged.capacity() * sizeof(Flagged) +
         (m_start.capacity() + m_list.capacity() + m_outside.capacity()) * sizeof(int32_t) +
         m_cellY.capacity() * sizeof(CellY);
}
