// The name-keyed table every asset cache keeps: 7919 bucket heads, each
// entry in its bucket's chain and in one list of all entries, both doubly
// linked with new entries at the head; a name has at most one entry per
// bucket. One short lock guards the chains and the list: the main
// thread looks up, the loader thread inserts.
//
// Only the main thread frees entries and finishes them (creates the device
// part of what the loader decoded), so an entry found under the lock stays
// valid for the main thread after the lock is left.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/cache/cache_limits.h"

template <class T>
struct CacheEntry {
  T* m_pObject = nullptr;  // owned
  char m_szName[CACHE_NAME_SIZE] = {};
  int32_t m_iLastUse = 0;
  int32_t m_iBucket = 0;
  int32_t m_iGroup = 0;     // texture group (shared textures only)
  int32_t m_bFinished = 1;  // 0: decoded by the loader, device part not yet made
  CacheEntry* m_pBucketNext = nullptr;
  CacheEntry* m_pBucketPrev = nullptr;
  CacheEntry* m_pAllNext = nullptr;
  CacheEntry* m_pAllPrev = nullptr;
};

// A bucket the table can index and a name that fits its field.
inline int IsCacheBucket(int bucket) { return bucket >= 0 && bucket < CACHE_BUCKET_COUNT; }
inline int IsCacheNameFit(const char* name) { return std::strlen(name) <= size_t(CACHE_MAX_NAME_LEN); }

template <class T>
class BCCacheTable {
 public:
  typedef void (*DestroyFn)(T* object);

  explicit BCCacheTable(DestroyFn destroy) : m_pfnDestroy(destroy) {}
  ~BCCacheTable() { FreeAll(); }
  BCCacheTable(const BCCacheTable&) = delete;
  BCCacheTable& operator=(const BCCacheTable&) = delete;

  // The newest entry of (bucket, name), its use stamp set to now; null when
  // there is none. The bucket must be valid.
  CacheEntry<T>* Find(int bucket, const char* name, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (CacheEntry<T>* e = m_apBuckets[bucket]; e; e = e->m_pBucketNext) {
      if (std::strcmp(e->m_szName, name) == 0) {
        e->m_iLastUse = int32_t(now);
        return e;
      }
    }
    return nullptr;
  }

  // Takes the object into a new entry at the head of both lists and answers
  // the entry. The bucket must be valid and the name must fit
  // (IsCacheNameFit). A name already in the bucket keeps its first entry:
  // the new object is destroyed and the existing entry answered, so every
  // lookup of a name answers one object. Answers null (and destroys the
  // object) only when memory is short.
  CacheEntry<T>* Insert(int bucket, const char* name, T* object, int group, int finished, uint32_t now) {
    CacheEntry<T>* e = new (std::nothrow) CacheEntry<T>;
    if (e == nullptr) {
      if (object) m_pfnDestroy(object);
      return nullptr;
    }
    e->m_pObject = object;
    std::memcpy(e->m_szName, name, std::strlen(name) + 1);
    e->m_iLastUse = int32_t(now);
    e->m_iBucket = bucket;
    e->m_iGroup = group;
    e->m_bFinished = finished;
    CacheEntry<T>* existing = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      for (CacheEntry<T>* o = m_apBuckets[bucket]; o && !existing; o = o->m_pBucketNext)
        if (std::strcmp(o->m_szName, name) == 0) existing = o;
      if (existing == nullptr) {
        e->m_pBucketNext = m_apBuckets[bucket];
        if (e->m_pBucketNext) e->m_pBucketNext->m_pBucketPrev = e;
        m_apBuckets[bucket] = e;
        e->m_pAllNext = m_pAll;
        if (m_pAll) m_pAll->m_pAllPrev = e;
        m_pAll = e;
        ++m_iCount;
        return e;
      }
    }
    if (object) m_pfnDestroy(object);
    delete e;
    return existing;
  }

  // Every entry's use stamp := 0.
  void ClearUsedMarks() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (CacheEntry<T>* e = m_pAll; e; e = e->m_pAllNext) e->m_iLastUse = 0;
  }

  // Frees every entry unused for more than CACHE_UNUSED_TICKS (the age taken
  // as an unsigned 32-bit difference). Answers how many went.
  int FreeUnused(uint32_t now) {
    return FreeIf([now](const CacheEntry<T>* e) { return now - uint32_t(e->m_iLastUse) > CACHE_UNUSED_TICKS; });
  }

  int FreeAll() {
    return FreeIf([](const CacheEntry<T>*) { return true; });
  }

  // Frees every entry that pred picks; answers how many went. The objects
  // are destroyed after the lock is left.
  template <class Pred>
  int FreeIf(Pred pred) {
    CacheEntry<T>* doomed = nullptr;
    int freed = 0;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      CacheEntry<T>* e = m_pAll;
      while (e) {
        CacheEntry<T>* next = e->m_pAllNext;
        if (pred(e)) {
          Unlink(e);
          e->m_pAllNext = doomed;
          doomed = e;
          ++freed;
        }
        e = next;
      }
    }
    while (doomed) {
      CacheEntry<T>* next = doomed->m_pAllNext;
      if (doomed->m_pObject) m_pfnDestroy(doomed->m_pObject);
      delete doomed;
      doomed = next;
    }
    return freed;
  }

  int GetCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_iCount;
  }

 private:
  void Unlink(CacheEntry<T>* e) {
    if (e->m_pBucketPrev)
      e->m_pBucketPrev->m_pBucketNext = e->m_pBucketNext;
    else
      m_apBuckets[e->m_iBucket] = e->m_pBucketNext;
    if (e->m_pBucketNext) e->m_pBucketNext->m_pBucketPrev = e->m_pBucketPrev;
    if (e->m_pAllPrev)
      e->m_pAllPrev->m_pAllNext = e->m_pAllNext;
    else
      m_pAll = e->m_pAllNext;
    if (e->m_pAllNext) e->m_pAllNext->m_pAllPrev = e->m_pAllPrev;
    --m_iCount;
  }

  CacheEntry<T>* m_apBuckets[CACHE_BUCKET_COUNT] = {};
  CacheEntry<T>* m_pAll = nullptr;
  int m_iCount = 0;
  DestroyFn m_pfnDestroy;
  std::mutex m_lock;
};
