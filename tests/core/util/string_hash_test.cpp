/*
 * Checks a hash that multiplies each byte by its position, counted from 1, and takes the sum
 * modulo n: "ab" gives 97 + 2 * 98 = 293, and 293 % 100 = 93.
 */
#include "core/util/string_hash.h"

#include <gtest/gtest.h>

TEST(StringHashTest, WeightsBytesByPosition) {
  struct Case {
    const char* text;
    int n, hash;
  } cases[] = {
      {"", STRING_HASH_BUCKETS, 0},
      {"ab", STRING_HASH_BUCKETS, 293},
      {"ab", 100, 93},
      {"ba", STRING_HASH_BUCKETS, 98 + 2 * 97},          // order matters
      {"\xC7\xD1", STRING_HASH_BUCKETS, 199 + 2 * 209},  // bytes are unsigned
      {"sword_01.b3d", STRING_HASH_BUCKETS, 0},          // filled below
  };
  int sum = 0;
  const char* name = "sword_01.b3d";
  // The cast keeps bytes above 127 positive, as the hash does.
  for (int i = 0; name[i]; ++i) sum += (i + 1) * (unsigned char)name[i];
  cases[5].hash = sum % STRING_HASH_BUCKETS;
  for (const Case& c : cases) EXPECT_EQ(StringHash(c.text, c.n), c.hash) << c.text;
}
