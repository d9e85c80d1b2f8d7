/*
 * Keeps nodes in buckets chained through the nodes' own links, so inserting allocates nothing and
 * a node can be in one table at a time.
 */
#include "world/a_star_node_hash.h"

#include <cstring>

void BCAStarNodeHash::Clear() { std::memset(m_apBucket, 0, sizeof m_apBucket); }

void BCAStarNodeHash::ClearBucketOf(const BCAStarPathNode* node) {
  m_apBucket[Key(node->m_iX, node->m_iZ, node->m_iIndex)] = nullptr;
}

// For x 10, z 20, index 0 the sum is 21058 and the bucket 5220; for x 0, z -1 it is -456, wrapped
// to 7463.
int BCAStarNodeHash::Key(int x, int z, int index) {
  // Map coordinates are non-negative; a mesh that is not still hashes into
  // the table.
  const int64_t k = int64_t(z) * 1024 + (index < 0 ? 0 : index) + x + 568;
  const int64_t m = k % ASTAR_HASH_SIZE;
  return int(m < 0 ? m + ASTAR_HASH_SIZE : m);
}

void BCAStarNodeHash::Insert(BCAStarPathNode* node) {
  BCAStarPathNode*& head = m_apBucket[Key(node->m_iX, node->m_iZ, node->m_iIndex)];
  node->m_pHashPrev = nullptr;
  node->m_pHashNext = head;
  if (head) head->m_pHashPrev = node;
  head = node;
}

// The node's x, z and index must be unchanged since Insert, because a bucket's head is found by
// hashing them again.
void BCAStarNodeHash::Remove(BCAStarPathNode* node) {
  if (node->m_pHashPrev)
    node->m_pHashPrev->m_pHashNext = node->m_pHashNext;
  else {
    BCAStarPathNode*& head = m_apBucket[Key(node->m_iX, node->m_iZ, node->m_iIndex)];
    if (head == node) head = node->m_pHashNext;
  }
  if (node->m_pHashNext) node->m_pHashNext->m_pHashPrev = node->m_pHashPrev;
  node->m_pHashNext = node->m_pHashPrev = nullptr;
}

BCAStarPathNode* BCAStarNodeHash::Find(int x, int z, int index) const {
  for (BCAStarPathNode* n = m_apBucket[Key(x, z, index)]; n; n = n->m_pHashNext)
    if (n->m_iX == x && n->m_iZ == z && (index == -1 || n->m_iIndex == index)) return n;
  return nullptr;
}
