// The open and closed hashes of the A* searches: 7919 buckets of nodes
// keyed by (z * 1024 + index + x + 568) mod 7919; new nodes go to the head
// of their bucket. A lookup matches x, z and index, or x and z alone when
// the index asked for is -1 (the grid search, whose nodes carry index 0
// and hash as such).
#pragma once

#include <cstdint>

#include "world/a_star_path_node.h"

inline constexpr int ASTAR_HASH_SIZE = 7919;

class BCAStarNodeHash {
 public:
  BCAStarNodeHash() { Clear(); }
  void Clear();
  // Empties the bucket the node hashes to: clearing the bucket of every
  // node a search inserted empties the table without touching the rest.
  void ClearBucketOf(const BCAStarPathNode* node);
  void Insert(BCAStarPathNode* node);
  void Remove(BCAStarPathNode* node);
  BCAStarPathNode* Find(int x, int z, int index) const;

 private:
  static int Key(int x, int z, int index);
  BCAStarPathNode* m_apBucket[ASTAR_HASH_SIZE];
};
