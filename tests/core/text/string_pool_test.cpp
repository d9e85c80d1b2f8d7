#include "core/text/string_pool.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringPoolTest, CopiesFollowEachOtherInTheHeadBlock) {
  BCStringPool pool;
  char* a = pool.Add("abc", 4);
  char* b = pool.Add("de", 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, a + 4);
  EXPECT_STREQ(a, "abc");
  EXPECT_STREQ(b, "de");
}

TEST(StringPoolTest, ACopyThatDoesNotFitStartsANewBlockAndTheOldTailStaysUnused) {
  BCStringPool pool;
  const std::string hundred(100, 'h'), big(4000, 'b');
  char* first = pool.Add(hundred.data(), 100);
  char* second = pool.Add(big.data(), 4000);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first + 100);
  EXPECT_EQ(std::string(second, 4000), big);
  EXPECT_EQ(std::string(first, 100), hundred);  // the old block is untouched
  // A small copy now goes behind the big one, not into the old block's tail.
  char* third = pool.Add("x", 1);
  EXPECT_EQ(third, second + 4000);
}

TEST(StringPoolTest, ABlockHoldsExactlyItsSize) {
  const std::string full(STRING_POOL_BLOCK_SIZE, 'f'), over(STRING_POOL_BLOCK_SIZE + 1, 'o');
  BCStringPool pool;
  char* p = pool.Add(full.data(), STRING_POOL_BLOCK_SIZE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, STRING_POOL_BLOCK_SIZE), full);
  EXPECT_EQ(pool.Add(over.data(), STRING_POOL_BLOCK_SIZE + 1), nullptr);
  char* next = pool.Add("n", 1);  // the full block is left for a new one
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next >= p && next < p + STRING_POOL_BLOCK_SIZE);

  BCStringPool fresh;
  EXPECT_EQ(fresh.Add(over.data(), STRING_POOL_BLOCK_SIZE + 1), nullptr);
}
