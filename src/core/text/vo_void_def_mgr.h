// A hash table from integer keys to untyped values, the base of the tables
// that windows look texts up in by key.
#pragma once

#include <cstdint>

inline constexpr int VO_VOID_DEF_BUCKET_COUNT = 7919;

class BCVoVoidDefMgr {
 public:
  struct Node {
    void* pValue;
    int iKey;
    Node* pNext;
  };

  BCVoVoidDefMgr();
  virtual ~BCVoVoidDefMgr();
  BCVoVoidDefMgr(const BCVoVoidDefMgr&) = delete;
  BCVoVoidDefMgr& operator=(const BCVoVoidDefMgr&) = delete;

  // Frees every node.
  virtual void Clear();

  // Adds a node at the head of the key's bucket; duplicates are allowed and
  // the newest is found first.
  void Insert(void* value, int key);
  // The value of the newest node with key, or null.
  void* Find(int key) const;

  // The key's bucket. The key is taken as unsigned so that keys of 2^31 and
  // above (negative as ints) get a bucket like any other.
  static uint32_t BucketOf(int key) { return uint32_t(key) % VO_VOID_DEF_BUCKET_COUNT; }

 private:
  Node* m_apBuckets[VO_VOID_DEF_BUCKET_COUNT];
};
