// The open list of the A* searches: a binary heap on f (slot 0 holds a
// sentinel whose f is 0, live entries are slots 1 .. size) and the open
// hash. Ties are left to the heap: sift-up moves a node above its parent
// only while its f is strictly smaller; sift-down takes the right child
// only when its f is strictly smaller than the left's and moves the node
// down while its f is not smaller than that child's. A push into a full
// heap (capacity - 1 entries) is ignored.
#pragma once

#include "world/a_star_node_hash.h"
#include "world/a_star_path_node.h"

class BCAStarOpenList {
 public:
  BCAStarOpenList() = default;
  ~BCAStarOpenList() { delete[] m_ppHeap; }
  BCAStarOpenList(const BCAStarOpenList&) = delete;
  BCAStarOpenList& operator=(const BCAStarOpenList&) = delete;

  int Init(int capacity);
  // Empties the list and sets its capacity to 0 without reading the nodes
  // it held; the array stays for the next Init.
  void Free();
  // Empties the heap and the hash (only the hash buckets of the nodes on
  // the heap hold anything).
  void Reset();
  int Push(BCAStarPathNode* node);
  BCAStarPathNode* PopMin();
  // Restores the order after node's f went down.
  void Update(BCAStarPathNode* node);
  BCAStarPathNode* Find(int x, int z, int index) const { return m_hash.Find(x, z, index); }
  int IsEmpty() const { return m_iHeapSize == 0; }
  int GetSize() const { return m_iHeapSize; }
  BCAStarPathNode* GetAt(int slot) const { return m_ppHeap[slot]; }

 private:
  void SiftUp(int slot);
  void SiftDown(int slot);
  void Place(int slot, BCAStarPathNode* node);

  int m_iHeapSize = 0;
  int m_iHeapCapacity = 0;
  int m_iHeapAllocated = 0;  // entries of m_ppHeap
  BCAStarPathNode** m_ppHeap = nullptr;
  BCAStarPathNode m_sentinel;
  BCAStarNodeHash m_hash;
};
