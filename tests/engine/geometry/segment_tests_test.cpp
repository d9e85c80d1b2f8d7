/*
 * Checks crossings of segments on the ground plane, the clipping of a move against an edge, and
 * points on a segment. Segments are given as a start and a vector to the end, not as two end
 * points. Much of the tables probes the ends, since the functions differ in whether an end counts
 * and by what margin. Results are 0 for none, 1 for a hit and 2 for running along the same line.
 */
#include "engine/geometry/segment_tests.h"

#include <gtest/gtest.h>

TEST(SegmentTestsTest, CrossingTable) {
  struct Case {
    const char* name;
    Vec3 p, d, q, e;
    // Inclusive accepts a hit slightly past an end, strict refuses one at the end itself, and
    // exact takes the end without a margin: x = 10.0005 on a segment ending at 10 gives 1, 0, 0.
    // Collinear segments give 2 when one end overlaps, but 0 when the first lies wholly inside the
    // second.
    int inclusive, strict, exact;  // SegmentsCrossXZ with and without the flag; IntersectSegmentsXZ
  } cases[] = {
      {"crossing", {0, 0, 0}, {10, 0, 10}, {0, 0, 10}, {10, 0, -10}, 1, 1, 1},
      {"end to end", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 10}, 1, 0, 1},
      {"just past the end", {0, 0, 0}, {10, 0, 0}, {10.0005f, 0, -5}, {0, 0, 10}, 1, 0, 0},
      {"apart", {0, 0, 0}, {10, 0, 0}, {11, 0, -5}, {0, 0, 10}, 0, 0, 0},
      {"collinear, overlapping at one end", {0, 0, 0}, {10, 0, 0}, {8, 0, 0}, {5, 0, 0}, 2, 2, 2},
      {"inside a longer collinear one", {2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0, 0, 0},
      {"collinear, apart", {0, 0, 0}, {10, 0, 0}, {11, 0, 0}, {5, 0, 0}, 0, 0, 0},
      {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 0, 1}, {10, 0, 0}, 0, 0, 0},
      {"collinear along z", {0, 0, 0}, {0, 0, 10}, {0, 0, 5}, {0, 0, 10}, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentsCrossXZ(c.p, c.d, c.q, c.e, 1), c.inclusive);
    EXPECT_EQ(SegmentsCrossXZ(c.p, c.d, c.q, c.e, 0), c.strict);
    Vec3 a, b;
    EXPECT_EQ(IntersectSegmentsXZ(c.p, c.d, c.q, c.e, &a, &b, 0, nullptr, nullptr), c.exact);
  }
}

TEST(SegmentTestsTest, IntersectionPointsAndParameters) {
  Vec3 a{0, 7, 0}, b{0, 8, 0};
  float t1 = -1, t2 = -1;
  // The lines z = x and z = 5 - x meet at 2.5, a quarter of the way along both.
  ASSERT_EQ(IntersectSegmentsXZ({0, 0, 0}, {10, 4, 10}, {0, 0, 5}, {10, 0, -10}, &a, &b, 1, &t1, &t2), 1);
  EXPECT_FLOAT_EQ(a.x, 2.5f);
  EXPECT_FLOAT_EQ(a.z, 2.5f);
  EXPECT_EQ(a.y, 7);  // y is left as it was
  EXPECT_FLOAT_EQ(b.x, 2.5f);
  EXPECT_EQ(b.y, 8);
  EXPECT_FLOAT_EQ(t1, 0.25f);
  EXPECT_FLOAT_EQ(t2, 0.25f);

  // The three-component form writes y along the first segment and keeps the
  // flag's margins.
  ASSERT_EQ(IntersectSegments3({0, 0, 0}, {10, 4, 10}, {0, 0, 5}, {10, 0, -10}, &a, &b, 0, &t1, &t2), 1);
  // Height follows the first segment: 0 + 0.25 * 4 = 1.
  EXPECT_FLOAT_EQ(a.y, 1.0f);
  EXPECT_EQ(IntersectSegments3({0, 0, 0}, {10, 0, 0}, {10.00005f, 0, -5}, {0, 0, 10}, &a, &b, 1, &t1, &t2), 1);
  // Flag 0 refuses a hit at the very end here, while IntersectSegmentsXZ with flag 0 accepts one.
  EXPECT_EQ(IntersectSegments3({0, 0, 0}, {10, 0, 0}, {10, 0, -5}, {0, 0, 10}, &a, &b, 0, &t1, &t2), 0);
}

TEST(SegmentTestsTest, MoveStopsJustInFrontOfTheEdge) {
  const Vec3 edgeStart{5, 0, -5}, edge{0, 0, 10};  // the line x = 5
  struct Case {
    const char* name;
    Vec3 p, d;
    float length;
    int result;
    float stopX, stopZ;
  } cases[] = {
      {"ends exactly on the edge", {0, 0, 0}, {1, 0, 0}, 5, 1, 4.999f, 0},
      {"crosses it", {0, 3, 1}, {1, 0, 0}, 8, 1, 4.999f, 1},
      {"grazes the end within 0.001", {0, 0, 5.0005f}, {1, 0, 0}, 10, 1, 4.999f, 5.0005f},
      {"passes the end", {0, 0, 5.002f}, {1, 0, 0}, 10, 0, 0, 0},
      {"falls short", {0, 0, 0}, {1, 0, 0}, 4.99f, 0, 0, 0},
      {"runs along the edge", {5, 0, -10}, {0, 0, 1}, 30, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 stop{-1, 42, -1};
    float fraction = -1;
    EXPECT_EQ(ClipMoveAgainstEdgeXZ(c.p, c.d, c.length, edgeStart, edge, &stop, &fraction), c.result);
    if (c.result == 1) {
      EXPECT_NEAR(stop.x, c.stopX, 1e-5f);
      EXPECT_NEAR(stop.z, c.stopZ, 1e-5f);
      EXPECT_EQ(stop.y, 42);
      // The fraction is the distance to the edge over the length plus 0.001: for the move of 8 it
      // is 5 / 8.001, about 0.625. The same 0.001 makes a move of 5 reach the edge while 4.99
      // falls short.
      EXPECT_NEAR(fraction, (5 - c.p.x) / (c.length + 0.001f), 1e-5f);
    } else {
      EXPECT_EQ(fraction, 0.0f);
    }
  }
  // A slanted move stops 0.001 in front of the line measured at right angles.
  Vec3 stop;
  float fraction;
  // Pulling back 0.001 in x costs 0.001 / 0.6 along this direction, so z ends near 6.6653.
  ASSERT_EQ(ClipMoveAgainstEdgeXZ({0, 0, 0}, {0.6f, 0, 0.8f}, 10, {5, 0, -20}, {0, 0, 40}, &stop, &fraction), 1);
  EXPECT_NEAR(stop.x, 4.999f, 1e-5f);
  EXPECT_NEAR(stop.z, 4.999f * 0.8f / 0.6f, 1e-4f);
}

TEST(SegmentTestsTest, PointOnSegment) {
  struct Case {
    Vec3 p, d, q;
    int inclusive, inner;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 10}, {5, 0, 5}, 1, 1},       {{0, 0, 0}, {10, 0, 10}, {5, 0, 5.01f}, 0, 0},
      {{0, 0, 0}, {10, 0, 10}, {10, 0, 10}, 1, 0},      // the end: only with the margin
      {{0, 0, 0}, {0, 0, 10}, {0.00005f, 0, 3}, 1, 1},  // along z
      {{0, 0, 0}, {10, 0, 0}, {4, 0, 0.001f}, 0, 0},    // along x, off the line
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0},          // no direction
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPointOnSegmentXZ(c.p, c.d, c.q, 1), c.inclusive) << c.q.x << "," << c.q.z;
    EXPECT_EQ(IsPointOnSegmentXZ(c.p, c.d, c.q, 0), c.inner) << c.q.x << "," << c.q.z;
  }
  // The inner range shrinks from both bounds' exact values and the tolerant one grows, so 0.00005
  // fails the first and -0.00005 passes the second.
  EXPECT_EQ(IsInRangeInner(0.00005f, 0, 1), 0);
  EXPECT_EQ(IsInRangeTolerant(-0.00005f, 0, 1), 1);
}
