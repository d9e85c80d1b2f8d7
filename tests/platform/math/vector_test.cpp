/*
 * These tests check the vector helpers against results worked out by hand, including the sign of
 * the cross product and the normalizing of zero vectors.
 */
#include "platform/math/vector.h"

#include <gtest/gtest.h>

TEST(VectorTest, CrossFollowsLeftToRightOrder) {
  Vec3 z = Vec3Cross({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_EQ(z.z, 1);
  // Worked out: 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3; swapping the
  // arguments would flip the signs.
  Vec3 c = Vec3Cross({1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(c.x, -3);
  EXPECT_EQ(c.y, 6);
  EXPECT_EQ(c.z, -3);
  EXPECT_EQ(Vec3Dot({1, 2, 3}, {4, 5, 6}), 32);
}

TEST(VectorTest, LengthNormalizeAndLerp) {
  EXPECT_FLOAT_EQ(Vec3Length({3, 4, 12}), 13.0f);
  Vec3 n = Vec3Normalize({0, 3, 4});
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  // A zero vector stays zero instead of becoming not-a-number.
  Vec3 zero = Vec3Normalize({0, 0, 0});
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.y, 0);
  EXPECT_EQ(zero.z, 0);
  Vec2 z2 = Vec2Normalize({0, 0});
  EXPECT_EQ(z2.x, 0);

  Vec3 l = Vec3Lerp({0, 10, -2}, {4, 20, 2}, 0.25f);
  // A quarter of the way: 0 + 4 / 4, 10 + 10 / 4 and -2 + 4 / 4.
  EXPECT_FLOAT_EQ(l.x, 1);
  EXPECT_FLOAT_EQ(l.y, 12.5f);
  EXPECT_FLOAT_EQ(l.z, -1);

  Vec3 d = Vec3Subtract(Vec3Add({1, 2, 3}, Vec3Scale({1, 1, 1}, 2)), {3, 3, 3});
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 1);
  EXPECT_EQ(d.z, 2);

  // The midpoint is (3, 4), whose length is 5.
  EXPECT_FLOAT_EQ(Vec2Length(Vec2Lerp({0, 0}, {6, 8}, 0.5f)), 5.0f);
  EXPECT_FLOAT_EQ(Vec4Length(Vec4Normalize({2, 0, 0, 2})), 1.0f);
  EXPECT_FLOAT_EQ(Vec4Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}
