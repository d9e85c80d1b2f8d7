// One request of the loader's ring: which asset to load (bucket, name,
// kind), the image pack group it reads from and the cache that carries it
// out (null for textures of the shared texture manager).
// Requests are queued on the main thread.
#pragma once

#include <cstdint>

#include "engine/cache/cache_limits.h"

struct AssetRequest {
  int32_t iBucket = 0;
  char szName[CACHE_NAME_SIZE] = {};
  int32_t iKind = 0;
  int32_t iGroup = 0;
  void* pOwner = nullptr;
  // g_iClientTick when it was queued: the use stamp of the entry the loader
  // makes, since the loader thread does not read the main thread's tick.
  uint32_t uQueuedTick = 0;
};
