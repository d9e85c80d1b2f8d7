#include "core/util/name_check.h"

#include <gtest/gtest.h>

TEST(NameCheckTest, RefusesCharactersWithKindAndIndex) {
  struct Case {
    const char* name;
    int maxLength;
    int result;
    int kind;    // -1: left unchanged
    int length;  // -1: left unchanged
  } cases[] = {
      {"ab c", 16, 0, 1, 2},
      {"abcdefghijklmnopqrst", 8, 1, -1, -1},  // only 8 bytes are looked at
      {"abcdefgh#", 8, 1, -1, -1},             // the sign lies past the maximum
      {"abcdefgh#", 9, 0, 1, 8},
      {"", 16, 0, 0, -1},
      {"\xC7\xD1\xB1\xDB", 16, 1, -1, -1},  // two Hangul syllables
      {"a\xA4\xD4", 16, 0, 2, 1},           // the Hangul filler
      {"\xA1\xA1"
       "b",
       16, 0, 2, 0},                // the full-width space
      {"\xC7\x41", 16, 1, -1, -1},  // trail byte 'A' belongs to the pair
      {"\xC7\x23", 16, 1, -1, -1},  // trail byte '#' belongs to the pair
      {"ab\x80", 16, 0, 1, 2},      // 0x80 is no lead byte
      {"ab\x7F", 16, 0, 1, 2},
      {"a\tb", 16, 0, 1, 1},
      {"x\xC7", 16, 0, 1, 1},  // a lead byte cut off by the end
      {"Name_01-x", 16, 1, -1, -1},
  };
  for (const Case& c : cases) {
    int kind = -1, length = -1;
    EXPECT_EQ(CheckNameCharacters(c.name, &length, &kind, c.maxLength), c.result) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(length, c.length) << c.name;
  }
}

TEST(NameCheckTest, EverySignOfTheRuleIsRefused) {
  for (char sign : std::string("',.|\\:*?\"<> #")) {
    char name[] = {'a', sign, 'b', 0};
    int kind = -1, length = -1;
    EXPECT_EQ(CheckNameCharacters(name, &length, &kind, 16), 0) << sign;
    EXPECT_EQ(kind, 1) << sign;
    EXPECT_EQ(length, 1) << sign;
  }
  // The outs are optional.
  EXPECT_EQ(CheckNameCharacters("a b", nullptr, nullptr, 16), 0);
  EXPECT_EQ(CheckNameCharacters(nullptr, nullptr, nullptr, 16), 0);
}
