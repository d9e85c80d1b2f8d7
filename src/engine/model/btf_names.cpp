/*
 * Copies names to new[] strings that the caller must delete[], and compares names with only A to Z
 * folded.
 */
#include "engine/model/btf_names.h"

#include <cstring>
#include <new>

namespace {
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

char* BTFCopyStoredName(const uint8_t* bytes, uint32_t len, bool lower) {
  if (len == 0) return nullptr;
  const void* nul = std::memchr(bytes, 0, len);
  uint32_t n = nul ? uint32_t(static_cast<const uint8_t*>(nul) - bytes) : len;
  char* s = new (std::nothrow) char[n + 1];
  // Null for a non-zero len therefore means out of memory, and the reader reports it as that.
  if (s == nullptr) return nullptr;
  for (uint32_t i = 0; i < n; ++i) s[i] = lower ? LowerAscii(char(bytes[i])) : char(bytes[i]);
  s[n] = 0;
  return s;
}

char* BTFDupName(const char* name) {
  if (name == nullptr) return nullptr;
  size_t n = std::strlen(name);
  char* s = new char[n + 1];
  std::memcpy(s, name, n + 1);
  return s;
}

int BTFNameEquals(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  for (;; ++a, ++b) {
    // Names of unequal length differ at the shorter one's NUL at the latest, so neither pointer
    // runs past its end.
    if (LowerAscii(*a) != LowerAscii(*b)) return 0;
    if (*a == 0) return 1;
  }
}
