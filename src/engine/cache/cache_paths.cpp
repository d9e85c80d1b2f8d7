/*
 * Joins path pieces with snprintf and answers 1 only when the whole result fits.
 */
#include "engine/cache/cache_paths.h"

#include <cstdio>
#include <cstring>

#include "core/files/file_access.h"

int JoinCachePath(char* out, size_t size, const char* a, const char* b, const char* c) {
  int n = std::snprintf(out, size, "%s%s%s", a ? a : "", b ? b : "", c ? c : "");
  // snprintf answers the full length wanted: with size 8, "abcdefgh" gives 8, so the closing zero
  // would not fit and out becomes empty.
  if (n < 0 || size_t(n) >= size) {
    if (size) out[0] = 0;
    return 0;
  }
  return 1;
}

int ReplaceCacheExtension(char* out, size_t size, const char* name, const char* ext) {
  char stem[MAX_FILE_NAME_LEN];
  if (!JoinCachePath(stem, sizeof stem, name, nullptr)) return 0;
  StripFileExtension(stem);
  return JoinCachePath(out, size, stem, ext);
}
