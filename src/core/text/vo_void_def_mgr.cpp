/*
 * Chains nodes in a fixed array of buckets; the table owns the nodes, while the values they carry
 * are never freed here.
 */
#include "core/text/vo_void_def_mgr.h"

BCVoVoidDefMgr::BCVoVoidDefMgr() : m_apBuckets{} {}

BCVoVoidDefMgr::~BCVoVoidDefMgr() { BCVoVoidDefMgr::Clear(); }

void BCVoVoidDefMgr::Clear() {
  for (Node*& head : m_apBuckets) {
    while (head != nullptr) {
      // The link is read before the delete, since it lives in the node.
      Node* next = head->pNext;
      delete head;
      head = next;
    }
  }
}

void BCVoVoidDefMgr::Insert(void* value, int key) {
  Node*& head = m_apBuckets[BucketOf(key)];
  head = new Node{value, key, head};
}

void* BCVoVoidDefMgr::Find(int key) const {
  for (const Node* node = m_apBuckets[BucketOf(key)]; node != nullptr; node = node->pNext)
    if (node->iKey == key) return node->pValue;
  return nullptr;
}
