// The MD5 digest of a byte string as text, as the login sends it.
#pragma once

inline constexpr int MD5_STRING_LEN = 32;  // hex digits, without the terminator

namespace Korv::Cryption {

class MD5Str {
 public:
  virtual ~MD5Str() = default;

  // Writes the MD5 digest (RFC 1321) of the length bytes of data into out as
  // 32 lowercase hexadecimal digits and a terminator (out holds at least
  // MD5_STRING_LEN + 1 bytes); answers out. A negative length hashes nothing.
  char* GetMD5String(char* out, const void* data, int length);
};

}  // namespace Korv::Cryption
