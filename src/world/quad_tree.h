// BCQuadTree: a complete quadtree over the square map, one per object family
// of the terrain (units and other moving objects, props, grass).
//
// The whole tree is one node array made per map. Level L starts at node
// (4^L - 1) / 3 and holds 2^L x 2^L cells of world size / 2^L units, row by
// row from z = 0, so a moving object's node is computed from its position
// and size class (QueryH: cells of 128, 256, 512, 1024 units) and linking it
// costs one list insert. Props are pushed down from the root to the
// smallest node whose square holds their collision box. Each node counts the
// objects in its subtree, so queries skip empty branches; results go into
// caller-owned arrays with a maximum count and nothing is allocated.
//
// An object is in at most one node (BCVoObject::m_pQuadNode), linked into
// the node's list through m_pNodePrev/m_pNodeNext, newest first. A list walk
// stops at the first object that is not live. A map size that is not a
// power of two from 256 to 131072 gets the root alone. Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BCTerrain;
class BCVoObject;

struct BCQuadTreeNode {
  BCQuadTreeNode* pParent;
  // Low x/high z, low x/low z, high x/high z, high x/low z.
  BCQuadTreeNode* apChild[4];
  BCVoObject* pHead;
  int32_t iCount;  // objects in this node and below it
};

inline constexpr int QUADTREE_MAX_DEPTH = 10;
inline constexpr int QUADTREE_SIZE_CLASSES = 4;
inline constexpr int QUADTREE_NO_LEVEL = -1;
// The unit class that rectangle unit queries leave out (summoned creatures).
inline constexpr int QUADTREE_SUMMONED_CLASS = 5;

class BCQuadTree {
 public:
  explicit BCQuadTree(BCTerrain* terrain = nullptr);
  ~BCQuadTree();
  BCQuadTree(const BCQuadTree&) = delete;
  BCQuadTree& operator=(const BCQuadTree&) = delete;

  // Builds the tree for a square map of that side, freeing an earlier one. 1,
  // or 0 when the nodes cannot be allocated (the tree is then empty).
  int Init(int worldSize);
  void Free();
  // The depth for a world size: 256 -> 1 ... 131072 -> 10, else 0.
  static int DepthForSize(int worldSize);

  // 1 with the object linked into the cell of its position and size class;
  // 0 when it is not live, its GetCounterC is non-zero, its cell is invalid
  // or the cell's list starts with an object that is not live.
  int InsertDynamicObject(BCVoObject* object);
  // 1 with the object unlinked; 0 when it is not linked or its cell is
  // invalid. Remove before changing an object's position or class.
  int RemoveDynamicObject(BCVoObject* object);
  // Links the object into the smallest node whose square holds its
  // collision box, borders included. 1, or 0 as the dynamic insert's link.
  int InsertStaticObject(BCVoObject* object);

  // Objects in the rectangle (bounds included), into out[0 .. max - 1]:
  // live objects whose state is neither 0 nor 2, except `excluded`; the
  // root's own list also leaves out objects with a companion. 1.
  int CollectInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount, int max,
                    BCVoObject* excluded);
  // The same, only objects whose GetTag is `tag`.
  int CollectTaggedInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount, int max,
                          BCVoObject* excluded, int tag);
  // Units driven by a character (GetDefDrivenMode 0) that are not summoned
  // (GetClass not 5), without the state and exclusion tests.
  int CollectUnitsInRect(float minX, float maxX, float minZ, float maxZ, BCVoObject** out, int* outCount, int max);
  // Props within their view distance of the eye (unless draw-all is set)
  // whose bounding box is not outside the frustum. 1.
  int CollectVisibleProps(BCVoObject** out, int* outCount, int max, const Vec3& eye);
  // Every listed object whose bounding box is not outside the frustum. 1.
  int CollectVisible(BCVoObject** out, int* outCount, int max);

  // The node of a size class and a position clamped into the map, or -1
  // when it is invalid (no level for the class, or past the last node).
  int ComputeNodeIndex(int sizeClass, float x, float z) const;
  BCQuadTreeNode* GetNode(int index) const;
  void SetFrustum(const Plane* planes) { m_pFrustum = planes; }

  BCQuadTreeNode* m_pNodes;
  BCTerrain* m_pTerrain;
  int32_t m_aiLevelStart[QUADTREE_SIZE_CLASSES];  // QUADTREE_NO_LEVEL: none
  BCQuadTreeNode* m_pRoot;
  int32_t m_iDepth;
  int32_t m_iNodeCount;
  int32_t m_iWorldSize;
  int32_t m_iViewDistancePercent;
  int32_t m_bDrawAll;
  const Plane* m_pFrustum;

 private:
  enum QueryKind { QUERY_RECT, QUERY_TAGGED, QUERY_UNITS };
  struct RectQuery;
  struct VisibleQuery;
  void BuildChildren(int centreX, int centreZ, int size, int level, BCQuadTreeNode* node);
  int LinkObject(BCQuadTreeNode* node, BCVoObject* object);
  void CollectRectNode(RectQuery& q, BCQuadTreeNode* node, float centreX, float centreZ, float half) const;
  void CollectVisibleNode(VisibleQuery& q, BCQuadTreeNode* node, float centreX, float centreZ, float half) const;
  int CollectRect(RectQuery& q);
  int CollectVisibleRoot(VisibleQuery& q);
};
