#include "engine/geometry/ground_tests.h"

#include <gtest/gtest.h>

namespace {
// Wound with the inner side to the left of each edge as the mesh has it.
const Vec3 kV0{0, 0, 0}, kV1{0, 0, 10}, kV2{10, 0, 0};
}  // namespace

TEST(GroundTestsTest, RectanglesTouchingCountAsOverlapping) {
  EXPECT_EQ(RectsOverlap(0, 10, 0, 10, 10, 20, 0, 10), 1);
  EXPECT_EQ(RectsOverlap(0, 10, 0, 10, 10.001f, 20, 0, 10), 0);
  EXPECT_EQ(RectsOverlap(0, 10, 0, 10, 2, 3, -5, -0.5f), 0);
  EXPECT_EQ(IsPointInRectXZ({0, 0, 0}, {10, 0, 10}, {10, 99, 0}), 1);
  EXPECT_EQ(IsPointInRectStrictXZ({0, 0, 0}, {10, 0, 10}, {10, 99, 0}), 0);
  EXPECT_EQ(IsPointInRectStrictXZ({0, 0, 0}, {10, 0, 10}, {5, 99, 5}), 1);
  EXPECT_EQ(IsSameIntPair(3, 4, 3, 4), 1);
  EXPECT_EQ(IsSameIntPair(3, 4, 4, 3), 0);
}

TEST(GroundTestsTest, PointInTriangleMargins) {
  struct Case {
    float x, z;
    int strict, inclusive;
  } cases[] = {
      {1, 1, 1, 1},        {0, 5, 0, 1},        // on an edge
      {-0.0005f, 5, 0, 1}, {-0.002f, 5, 0, 0},  // just outside, beyond the margin
      {0.0005f, 5, 0, 1},  {0.002f, 5, 1, 1},   // inside, but not by the margin
      {6, 6, 0, 0},        {5, 5, 0, 1},        // on the long edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInTriangleXZ(c.x, c.z, kV0, kV1, kV2, 0), c.strict) << c.x << "," << c.z;
    EXPECT_EQ(PointInTriangleXZ(c.x, c.z, kV0, kV1, kV2, 1), c.inclusive) << c.x << "," << c.z;
  }
  // The opposite winding rejects points well inside.
  EXPECT_EQ(PointInTriangleXZ(1, 1, kV0, kV2, kV1, 1), 0);
  EXPECT_EQ(PointInTriangleXZ(3, 3, kV0, kV2, kV1, 0), 0);
  // Too thin for any point to be 0.001 inside all edges.
  const Vec3 t0{0, 0, 0}, t1{0, 0, 10}, t2{0.0015f, 0, 5};
  EXPECT_EQ(PointInTriangleXZ(0.0005f, 5, t0, t1, t2, 0), 0);
  EXPECT_EQ(PointInTriangleXZ(0.0005f, 5, t0, t1, t2, 1), 1);
}

TEST(GroundTestsTest, QuadDistanceHeightAndCentre) {
  const Vec3 c0{0, 0, 0}, c1{0, 0, 10}, c2{10, 0, 10}, c3{10, 0, 0};
  EXPECT_EQ(PointInQuadXZ(2, 8, c0, c1, c2, c3), 1);  // first half
  EXPECT_EQ(PointInQuadXZ(8, 2, c0, c1, c2, c3), 1);  // second half
  EXPECT_EQ(PointInQuadXZ(11, 5, c0, c1, c2, c3), 0);

  EXPECT_FLOAT_EQ(DistanceToLineXZ(3, 5, {0, 0, 0}, {0, 0, 10}), 3.0f);
  EXPECT_FLOAT_EQ(DistanceToLineXZ(-2, 5, {0, 0, 0}, {0, 0, 10}), -2.0f);

  // y = 0.5 x + 2.
  EXPECT_NEAR(GetTriangleHeightAt(4, 3, {0, 2, 0}, {0, 2, 10}, {10, 7, 0}), 4.0f, 1e-5f);
  // A vertical triangle has no height at a point: the mean of its heights.
  EXPECT_FLOAT_EQ(GetTriangleHeightAt(0, 5, {0, 0, 0}, {0, 3, 0}, {0, 6, 10}), 3.0f);

  const Vec3 mesh[] = {{9, 9, 9}, {0, 1, 0}, {3, 2, 6}, {6, 3, 3}};
  const int tri[3] = {1, 2, 3};
  float x = 0, z = 0;
  GetTriangleCentreXZ(tri, mesh, &x, &z);
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_FLOAT_EQ(z, 3.0f);
}

TEST(GroundTestsTest, SphereAndCircleAgainstBox) {
  const Vec3 lo{0, 0, 0}, hi{1, 1, 1};
  struct Case {
    Vec3 c;
    float r;
    int sphere, circle;
  } cases[] = {
      {{2, 0.5f, 0.5f}, 1.0f, 1, 0},  // touching: the sphere counts it, the circle does not
      {{2, 0.5f, 0.5f}, 0.99f, 0, 0}, {{0.5f, 0.5f, 0.5f}, 0.1f, 1, 1},
      {{0.5f, 5, 0.5f}, 1.0f, 0, 1},  // high above: the circle ignores y
      {{2, 2, 2}, 1.8f, 1, 1},        // corner distance sqrt 3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SphereTouchesBox(lo, hi, c.c, c.r), c.sphere) << c.c.x << "," << c.c.y << " r " << c.r;
    EXPECT_EQ(CircleTouchesRectXZ(lo, hi, c.c, c.r), c.circle) << c.c.x << "," << c.c.y << " r " << c.r;
  }
}
