/*
 * Checks MD5 digests, written as lowercase hex text, against known answers. The first test reuses
 * one object for all inputs, so no state may carry over from one digest to the next; the second
 * passes lengths that differ from what a terminator would suggest.
 */
#include "core/util/md5_str.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MD5StrTest, MatchesTheReferenceSuiteInLowercaseHex) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  Korv::Cryption::MD5Str md5;
  for (const Case& c : cases) {
    char out[MD5_STRING_LEN + 1];
    // With 'X' in every place, the string comparison below passes only if the call writes the
    // terminator itself.
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(md5.GetMD5String(out, c.input, int(std::strlen(c.input))), out);
    EXPECT_STREQ(out, c.digest) << '"' << c.input << '"';
  }
}

TEST(MD5StrTest, HashesExactlyTheGivenBytes) {
  // An embedded zero and a byte above 127: the length counts, not the terminator.
  const char bytes[] = {'a', 0, 'b', char(0xFF)};
  char out[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(out, bytes, 4);
  EXPECT_STREQ(out, "0dd4df5b5be53b9566c53387ec9a7bac");
  // Only the first three of six bytes count, so this is the digest of "abc" from the table above.
  Korv::Cryption::MD5Str().GetMD5String(out, "abcdef", 3);
  EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");
}
