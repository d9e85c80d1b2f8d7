#include "world/nav_mesh_map.h"

#include <new>

#include "core/files/error_log.h"

namespace {
// Centroids are clamped to a million units, far past the largest map, so
// that sums of squared steps along any path stay inside 64 bits.
constexpr float kCentroidLimit = float(1 << 20);

int32_t TruncatedCoordinate(float v) {
  if (!(v > -kCentroidLimit)) return -(1 << 20);
  if (!(v < kCentroidLimit)) return 1 << 20;
  return int32_t(v);
}
}  // namespace

int BCNavMeshMap::Init(const BCNavMesh* mesh) {
  Free();
  if (mesh == nullptr) return 0;
  const int count = mesh->m_iNavMeshCount;
  if (count >= NAV_GRAPH_MAX) {
    WriteErrorLog("BCNavMeshMap::Init Too Big Nav Size[%d]", count);
    return 0;
  }
  m_pNodes = new (std::nothrow) NavMeshMapNode[size_t(count) + 1]();
  if (m_pNodes == nullptr) return 0;
  for (int i = 0; i < count; ++i) {
    NavMeshMapNode& n = m_pNodes[i];
    n.wTri = uint16_t(i);
    n.tri = mesh->m_pNavMesh[i];
    float cx, cz;
    mesh->GetCentroid(i, &cx, &cz);
    n.iX = TruncatedCoordinate(cx);
    n.iZ = TruncatedCoordinate(cz);
    n.byFlags = 0;
  }
  m_iNodeCount = count;
  return 1;
}

void BCNavMeshMap::Free() {
  delete[] m_pNodes;
  m_pNodes = nullptr;
  m_iNodeCount = 0;
}
