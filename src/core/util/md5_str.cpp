/*
 * Hashes a buffer in one pass through the MD5 library and spells the digest as text, keeping no
 * state between calls.
 */
#include "core/util/md5_str.h"

#include <md5.h>

#include <cstdio>

namespace Korv::Cryption {

char* MD5Str::GetMD5String(char* out, const void* data, int length) {
  MD5_CTX ctx;
  MD5Init(&ctx);
  if (length > 0 && data != nullptr) MD5Update(&ctx, static_cast<const uint8_t*>(data), size_t(length));
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &ctx);
  // Each call writes two digits plus a terminator that the next one overwrites; byte 0x0A becomes
  // "0a".
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) std::snprintf(out + 2 * i, 3, "%02x", unsigned(digest[i]));
  out[MD5_STRING_LEN] = 0;
  return out;
}

}  // namespace Korv::Cryption
