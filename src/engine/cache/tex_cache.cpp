#include "engine/cache/tex_cache.h"

BCTexCache g_bcInvImgTexCache;
BCTexCache g_bcGuildMarkTexCache;

BCImage* BCTexCache::LoadImage(const char* /*name*/, int /*bucket*/, int /*extensionKind*/, int /*mode*/,
                               int /*cacheKind*/) {
  return nullptr;
}
