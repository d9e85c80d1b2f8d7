/*
 * Turns a text into a pooled name with its hash; plain strings are wrapped as a DefText so both
 * entry points share one path.
 */
#include "objects/def_name_pool.h"

#include <cstring>

#include "core/defs/def_record_reader.h"
#include "core/text/string_pool.h"
#include "core/util/string_hash.h"

BCStringPool g_bcDefStringPool;

DefNameRef PoolDefName(const DefText& text, uint32_t room) {
  DefNameRef ref;
  if (text.pszBytes == nullptr || text.TextLength() == 0 || IsNullText(text)) return ref;
  // Leaves one byte of the buffer for the terminator.
  if (room >= STRING_POOL_BLOCK_SIZE) room = STRING_POOL_BLOCK_SIZE - 1;
  char buffer[STRING_POOL_BLOCK_SIZE];
  uint32_t n = CopyDefText(text, buffer, room + 1);
  const char* pooled = g_bcDefStringPool.Add(buffer, n + 1);
  if (pooled == nullptr) return ref;
  // Hashes the copy, not the source, so a shortened name and its hash agree.
  ref.iHash = StringHash(buffer, STRING_HASH_BUCKETS);
  ref.pszName = pooled;
  return ref;
}

DefNameRef PoolDefNameText(const char* text, uint32_t room) {
  DefText t;
  t.pszBytes = text;
  t.iLength = text ? uint32_t(std::strlen(text)) + 1 : 0;
  return PoolDefName(t, room);
}
