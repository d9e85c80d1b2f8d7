#include "core/util/string_hash.h"

#include <cstdint>

int StringHash(const char* text, int n) {
  if (text == nullptr || n <= 0) return 0;
  // Summed unsigned so that a very long text wraps as the 32-bit original
  // did instead of overflowing a signed integer.
  uint32_t sum = 0;
  for (uint32_t i = 0; text[i] != 0; ++i) sum += (i + 1) * uint32_t((unsigned char)text[i]);
  return int32_t(sum) % n;
}
