#include "world/quad_tree.h"

#include <new>
#include <type_traits>

#include "engine/geometry/ground_tests.h"
#include "objects/box_outside_frustum.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "objects/vo_object.h"
#include "platform/system/large_buffer.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"
#include "world/view_frustums.h"

// The invalid-cell lines of the dynamic insert and removal go to the debug
// console in the shared source; the client never opens it, so they are not
// written.

namespace {
constexpr int kUnitCell = 128;

int LevelStart(int level) { return int(((int64_t(1) << (2 * level)) - 1) / 3); }

// The walks' children of a split node, in their order, each with its
// centre and half size: child k's centre is a quarter of the node's size
// from the node's, toward low x for children 0 and 1 and toward high z for
// children 0 and 2. Children holding nothing are passed over.
template <typename Visit>
void ForEachFilledChild(BCQuadTreeNode* node, float centreX, float centreZ, float half, Visit visit) {
  if (node->apChild[0] == nullptr) return;
  const float h = half / 2.0f;
  const float sx[4] = {-1, -1, 1, 1};
  const float sz[4] = {1, -1, 1, -1};
  for (int k = 0; k < 4; ++k) {
    BCQuadTreeNode* child = node->apChild[k];
    if (child->iCount == 0) continue;
    visit(child, centreX + sx[k] * h, centreZ + sz[k] * h, h);
  }
}

// A coordinate truncated toward zero and clamped to 0 .. size - 1 (clamped
// as a float first, so that no value overflows the conversion).
int ClampToCell(float v, int size) {
  if (!(v > 0.0f)) return 0;
  if (v >= float(size - 1)) return size > 0 ? size - 1 : 0;
  return int(v);
}
}  // namespace

struct BCQuadTree::RectQuery {
  QueryKind kind;
  float minX, maxX, minZ, maxZ;
  BCVoObject** out;
  int* count;
  int max;
  BCVoObject* excluded;
  int tag;
};

struct BCQuadTree::VisibleQuery {
  int props;  // view distance test
  Vec3 eye;
  BCVoObject** out;
  int* count;
  int max;
};

BCQuadTree::BCQuadTree(BCTerrain* terrain)
    : m_pNodes(nullptr),
      m_pTerrain(terrain),
      m_aiLevelStart{QUADTREE_NO_LEVEL, QUADTREE_NO_LEVEL, QUADTREE_NO_LEVEL, QUADTREE_NO_LEVEL},
      m_pRoot(nullptr),
      m_iDepth(0),
      m_iNodeCount(0),
      m_iWorldSize(0),
      m_iViewDistancePercent(100),
      m_bDrawAll(0),
      m_pFrustum(g_frustumView) {}

BCQuadTree::~BCQuadTree() { Free(); }

int BCQuadTree::DepthForSize(int worldSize) {
  for (int depth = 1; depth <= QUADTREE_MAX_DEPTH; ++depth)
    if (worldSize == (kUnitCell << depth)) return depth;
  return 0;
}

namespace {
// Bytes of a tree of count nodes and its spare one.
size_t NodeBytes(int count) { return (size_t(count) + 1) * sizeof(BCQuadTreeNode); }
}  // namespace

void BCQuadTree::Free() {
  if (m_pNodes) PlatFreeFilledPages(reinterpret_cast<uint8_t*>(m_pNodes), NodeBytes(m_iNodeCount));
  m_pNodes = m_pRoot = nullptr;
  m_iNodeCount = 0;
  m_iDepth = 0;
  for (int& start : m_aiLevelStart) start = QUADTREE_NO_LEVEL;
}

int BCQuadTree::Init(int worldSize) {
  Free();
  m_iWorldSize = worldSize;
  m_iDepth = DepthForSize(worldSize);
  m_iNodeCount = LevelStart(m_iDepth + 1);
  // One spare node past the last level, as the tree has always had. Every
  // node is written by the build below: the zeroed pages are made at once
  // instead of faulting under it.
  static_assert(std::is_trivial_v<BCQuadTreeNode>, "nodes live in zeroed pages without construction");
  m_pNodes = reinterpret_cast<BCQuadTreeNode*>(PlatAllocFilledPages(NodeBytes(m_iNodeCount)));
  if (m_pNodes == nullptr) {
    m_iNodeCount = m_iDepth = 0;
    return 0;
  }
  m_pRoot = m_pNodes;
  m_pRoot->pParent = nullptr;
  m_pRoot->pHead = nullptr;
  BuildChildren(worldSize / 2, worldSize / 2, worldSize, 0, m_pRoot);
  for (int c = 0; c < QUADTREE_SIZE_CLASSES; ++c) {
    const int level = m_iDepth - c;
    m_aiLevelStart[c] = level >= 0 ? LevelStart(level) : QUADTREE_NO_LEVEL;
  }
  return 1;
}

void BCQuadTree::BuildChildren(int centreX, int centreZ, int size, int level, BCQuadTreeNode* node) {
  if (level >= m_iDepth) return;
  const int cell = size / 2;
  const int perRow = m_iWorldSize / cell;
  const int minX = centreX - cell, minZ = centreZ - cell;
  // Low x/high z, low x/low z, high x/high z, high x/low z.
  const int offX[4] = {0, 0, cell, cell};
  const int offZ[4] = {cell, 0, cell, 0};
  for (int k = 0; k < 4; ++k) {
    const int cx = minX + offX[k], cz = minZ + offZ[k];
    BCQuadTreeNode* child = &m_pNodes[LevelStart(level + 1) + (cz / cell) * perRow + cx / cell];
    child->pParent = node;
    node->apChild[k] = child;
    BuildChildren(cx + cell / 2, cz + cell / 2, cell, level + 1, child);
  }
}

BCQuadTreeNode* BCQuadTree::GetNode(int index) const {
  return m_pNodes && index >= 0 && index < m_iNodeCount ? &m_pNodes[index] : nullptr;
}

int BCQuadTree::ComputeNodeIndex(int sizeClass, float x, float z) const {
  if (m_pNodes == nullptr || sizeClass < 0 || sizeClass >= QUADTREE_SIZE_CLASSES) return -1;
  const int start = m_aiLevelStart[sizeClass];
  if (start == QUADTREE_NO_LEVEL) return -1;
  const int s = kUnitCell << sizeClass;
  const int sizeX = m_pTerrain ? m_pTerrain->GetExtentX() : m_iWorldSize;
  const int sizeZ = m_pTerrain ? m_pTerrain->GetExtentZ() : m_iWorldSize;
  const int ix = ClampToCell(x, sizeX), iz = ClampToCell(z, sizeZ);
  const int64_t node = int64_t(start) + int64_t(m_iWorldSize / s) * (iz / s) + ix / s;
  if (node < 0 || node >= m_iNodeCount) return -1;
  return int(node);
}

int BCQuadTree::LinkObject(BCQuadTreeNode* node, BCVoObject* object) {
  if (node->pHead && !node->pHead->IsLive()) {
    object->m_pQuadNode = nullptr;
    return 0;
  }
  object->m_pNodePrev = nullptr;
  object->m_pNodeNext = node->pHead;
  if (node->pHead) node->pHead->m_pNodePrev = object;
  node->pHead = object;
  for (BCQuadTreeNode* n = node; n; n = n->pParent) ++n->iCount;
  object->m_pQuadNode = node;
  return 1;
}

int BCQuadTree::InsertDynamicObject(BCVoObject* object) {
  if (object == nullptr || !object->IsLive() || object->GetCounterC() != 0) return 0;
  const int index = ComputeNodeIndex(object->QueryH(), object->m_vPos.x, object->m_vPos.z);
  if (index < 0) return 0;
  return LinkObject(&m_pNodes[index], object);
}

int BCQuadTree::RemoveDynamicObject(BCVoObject* object) {
  if (object == nullptr || object->m_pQuadNode == nullptr) return 0;
  if (ComputeNodeIndex(object->QueryH(), object->m_vPos.x, object->m_vPos.z) < 0) return 0;
  // Unlinked from the node it is linked into: an object moved without
  // being taken out first would otherwise stay the head of its old node
  // after it is gone.
  BCQuadTreeNode* node = object->m_pQuadNode;
  if (object->m_pNodePrev) object->m_pNodePrev->m_pNodeNext = object->m_pNodeNext;
  if (object->m_pNodeNext) object->m_pNodeNext->m_pNodePrev = object->m_pNodePrev;
  if (node->pHead == object) node->pHead = object->m_pNodeNext;
  for (BCQuadTreeNode* n = node; n; n = n->pParent) --n->iCount;
  object->m_pNodePrev = object->m_pNodeNext = nullptr;
  object->m_pQuadNode = nullptr;
  return 1;
}

int BCQuadTree::InsertStaticObject(BCVoObject* object) {
  if (object == nullptr || m_pRoot == nullptr) return 0;
  Vec3 boxMin, boxMax;
  object->GetCollisionBox(&boxMin, &boxMax);
  BCQuadTreeNode* node = m_pRoot;
  float cx = float(m_iWorldSize / 2), cz = float(m_iWorldSize / 2);
  // The descent tries (low x, high z), (high x, high z), (low x, low z),
  // (high x, low z), which are children 0, 2, 1, 3.
  const int order[4] = {0, 2, 1, 3};
  const float sx[4] = {-1, 1, -1, 1};
  const float sz[4] = {1, 1, -1, -1};
  for (int level = 0; level < m_iDepth; ++level) {
    const float h = float(m_iWorldSize >> (level + 1)) / 2.0f;
    int next = -1;
    for (int k = 0; k < 4 && next < 0; ++k) {
      const float x = cx + sx[k] * h, z = cz + sz[k] * h;
      if (boxMin.x >= x - h && boxMax.x <= x + h && boxMin.z >= z - h && boxMax.z <= z + h) next = k;
    }
    if (next < 0) break;
    cx += sx[next] * h;
    cz += sz[next] * h;
    node = node->apChild[order[next]];
  }
  return LinkObject(node, object);
}

void BCQuadTree::CollectRectNode(RectQuery& q, BCQuadTreeNode* node, float centreX, float centreZ, float half) const {
  if (*q.count >= q.max) return;
  ForEachFilledChild(node, centreX, centreZ, half, [&](BCQuadTreeNode* child, float x, float z, float h) {
    if (RectsOverlap(x - h, x + h, z - h, z + h, q.minX, q.maxX, q.minZ, q.maxZ)) CollectRectNode(q, child, x, z, h);
  });
  const bool root = node == m_pRoot;
  for (BCVoObject* o = node->pHead; o && *q.count < q.max; o = o->m_pNodeNext) {
    if (!o->IsLive()) break;  // a damaged list ends the walk
    if (root && o->HasCompanion()) continue;
    if (q.kind == QUERY_UNITS) {
      if (o->GetDefDrivenMode() != 0 || o->GetClass() == QUADTREE_SUMMONED_CLASS) continue;
    } else {
      if (o == q.excluded || o->m_byState == VO_STATE_GONE || o->m_byState == VO_STATE_DEAD) continue;
      if (q.kind == QUERY_TAGGED && o->GetTag() != q.tag) continue;
    }
    q.out[(*q.count)++] = o;
  }
}

int BCQuadTree::CollectRect(RectQuery& q) {
  *q.count = 0;
  if (m_pRoot == nullptr || q.max <= 0 || q.out == nullptr) return 1;
  const float half = float(m_iWorldSize) / 2.0f;
  CollectRectNode(q, m_pRoot, half, half, half);
  return 1;
}

int BCQuadTree::CollectInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount, int max,
                              BCVoObject* excluded) {
  RectQuery q{QUERY_RECT, minX, maxX, minZ, maxZ, out, outCount, max, excluded, 0};
  return CollectRect(q);
}

int BCQuadTree::CollectTaggedInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount,
                                    int max, BCVoObject* excluded, int tag) {
  RectQuery q{QUERY_TAGGED, minX, maxX, minZ, maxZ, out, outCount, max, excluded, tag};
  return CollectRect(q);
}

int BCQuadTree::CollectUnitsInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount,
                                   int max) {
  RectQuery q{QUERY_UNITS, minX, maxX, minZ, maxZ, out, outCount, max, nullptr, 0};
  return CollectRect(q);
}

namespace {
// The view distance of a prop's own definition, in map units (one prop id
// may stand for several definitions). Anything else in the tree has none.
int64_t PropViewDistance(BCVoObject* o) {
  BCVoDoodad* prop = o->AsDoodad();
  return prop && prop->m_pDef ? int64_t(prop->m_pDef->m_uFadeDistance) : 0;
}
}  // namespace

void BCQuadTree::CollectVisibleNode(VisibleQuery& q, BCQuadTreeNode* node, float centreX, float centreZ,
                                    float half) const {
  if (*q.count >= q.max) return;
  ForEachFilledChild(node, centreX, centreZ, half, [&](BCQuadTreeNode* child, float x, float z, float h) {
    const Vec3 boxMin{x - h, g_fTerrainMinHeight, z - h}, boxMax{x + h, g_fTerrainMaxHeight, z + h};
    if (!BoxOutsideFrustum(boxMin, boxMax, m_pFrustum, nullptr)) CollectVisibleNode(q, child, x, z, h);
  });
  for (BCVoObject* o = node->pHead; o && *q.count < q.max; o = o->m_pNodeNext) {
    if (!o->IsLive()) break;  // a damaged list ends the walk
    if (q.props && !m_bDrawAll) {
      const double dx = double(o->m_vPos.x) - q.eye.x, dz = double(o->m_vPos.z) - q.eye.z;
      const double reach = double(PropViewDistance(o) * m_iViewDistancePercent / 100);
      if (dx * dx + dz * dz > reach * reach) continue;
    }
    Vec3 boxMin, boxMax;
    o->GetBoundingBox(&boxMin, &boxMax);
    if (BoxOutsideFrustum(boxMin, boxMax, m_pFrustum, nullptr)) continue;
    q.out[(*q.count)++] = o;
  }
}

int BCQuadTree::CollectVisibleRoot(VisibleQuery& q) {
  *q.count = 0;
  if (m_pRoot == nullptr || q.max <= 0 || q.out == nullptr || m_pFrustum == nullptr) return 1;
  const float half = float(m_iWorldSize) / 2.0f;
  CollectVisibleNode(q, m_pRoot, half, half, half);
  return 1;
}

int BCQuadTree::CollectVisibleProps(BCVoObject** out, int* outCount, int max, const Vec3& eye) {
  VisibleQuery q{1, eye, out, outCount, max};
  return CollectVisibleRoot(q);
}

int BCQuadTree::CollectVisible(BCVoObject** out, int* outCount, int max) {
  VisibleQuery q{0, Vec3{}, out, outCount, max};
  return CollectVisibleRoot(q);
}
