// The published copies of the player's names leave as whole 17-byte fields
// in requests: behind a short name they hold zeros, after a long one too.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state/player_names.h"

namespace {

TEST(PlayerNamesTest, APublishedNameIsZeroFilledBehindItsText) {
  PublishPlayerUnitName("ABCDEFGHIJKLMNOPQRS");
  PublishPlayerUnitName("Ann");
  char out[PUBLISHED_NAME_SIZE];
  std::memset(out, 0x7F, sizeof out);
  GetPublishedUnitName(out);
  const char expected[PUBLISHED_NAME_SIZE] = {'A', 'n', 'n'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
  PublishCharacterName("Bo");
  GetPublishedCharacterName(out);
  const char expected2[PUBLISHED_NAME_SIZE] = {'B', 'o'};
  EXPECT_EQ(std::memcmp(out, expected2, sizeof out), 0);
  PublishPlayerUnitName(nullptr);
  PublishCharacterName(nullptr);
}

}  // namespace
