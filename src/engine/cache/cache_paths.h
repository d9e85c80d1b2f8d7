// Path and name building of the asset caches: every result must fit its
// buffer whole, since a cut path would load another file.
#pragma once

#include <cstddef>

// out := a + b + c (c may be null); 0 when it does not fit in size bytes.
int JoinCachePath(char* out, size_t size, const char* a, const char* b, const char* c = nullptr);
// out := name with the extension of its last component replaced by ext
// (".dds"); 0 when it does not fit.
int ReplaceCacheExtension(char* out, size_t size, const char* name, const char* ext);
