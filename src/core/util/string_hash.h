// The bucket function of every name-keyed table (name caches, definition
// tables, icon list, guild-mark textures; all use 7919 buckets).
#pragma once

inline constexpr int STRING_HASH_BUCKETS = 7919;

// (sum over i of (i + 1) * byte_i) mod n, bytes unsigned, the sum a 32-bit
// signed integer (wrapping), the remainder with the sign of the sum. Names
// are short, so the sum stays positive in practice. n must be positive (0 is
// answered for anything else).
int StringHash(const char* text, int n);
