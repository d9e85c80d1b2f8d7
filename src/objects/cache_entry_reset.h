// The reset of an asset-cache entry before a new object is put in it: no
// object, no use stamp, linked into no chain. The name, bucket, group and
// finished flag are the inserter's to set.
#pragma once

#include "engine/cache/cache_table.h"

template <class T>
void ClearCacheEntry(CacheEntry<T>* entry) {
  if (entry == nullptr) return;
  entry->m_pObject = nullptr;
  entry->m_iLastUse = 0;
  entry->m_pBucketNext = nullptr;
  entry->m_pBucketPrev = nullptr;
  entry->m_pAllNext = nullptr;
  entry->m_pAllPrev = nullptr;
}
