#include "platform/math/float_min_max.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each pair, both ways round: the lesser and the greater, a NaN giving way
// to the other argument, and equal arguments (the two zeros among them)
// answering the second.
TEST(FloatMinMaxTest, AnswersAsFminAndFmaxForEveryKindOfPair) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x, y, min, max;
  } kCases[] = {
      {1.0f, 2.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 1.0f, 2.0f},     {-3.5f, 0.25f, -3.5f, 0.25f},
      {-inf, 7.0f, -inf, 7.0f}, {inf, -inf, -inf, inf},       {nan, 4.0f, 4.0f, 4.0f},
      {4.0f, nan, 4.0f, 4.0f},  {-0.0f, 0.0f, 0.0f, 0.0f},    {0.0f, -0.0f, -0.0f, -0.0f},
      {5.0f, 5.0f, 5.0f, 5.0f}, {1e-40f, 0.0f, 0.0f, 1e-40f}, {-1e38f, 1e38f, -1e38f, 1e38f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    EXPECT_TRUE(SameBits(FloatMin(c.x, c.y), c.min)) << FloatMin(c.x, c.y);
    EXPECT_TRUE(SameBits(FloatMax(c.x, c.y), c.max)) << FloatMax(c.x, c.y);
  }
  EXPECT_TRUE(std::isnan(FloatMin(nan, nan)));
  EXPECT_TRUE(std::isnan(FloatMax(nan, nan)));
}

// The same answers as the library's for every pair of a set of values that
// holds each kind: the passes that take them read what they always read.
TEST(FloatMinMaxTest, MatchesTheLibraryOverEveryPairOfASet) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {-inf, -1e30f, -2.0f, -1.0f, -1e-40f, -0.0f, 0.0f, 1e-40f, 1.0f, 3.0f, 1e30f, inf, nan};
  for (float x : values)
    for (float y : values) {
      SCOPED_TRACE(testing::Message() << x << " " << y);
      const float wantMin = std::fmin(x, y), wantMax = std::fmax(x, y);
      if (std::isnan(wantMin)) {
        EXPECT_TRUE(std::isnan(FloatMin(x, y)));
        EXPECT_TRUE(std::isnan(FloatMax(x, y)));
        continue;
      }
      EXPECT_EQ(FloatMin(x, y), wantMin);
      EXPECT_EQ(FloatMax(x, y), wantMax);
      EXPECT_EQ(std::signbit(FloatMin(x, y)), std::signbit(wantMin));
      EXPECT_EQ(std::signbit(FloatMax(x, y)), std::signbit(wantMax));
    }
}

}  // namespace
