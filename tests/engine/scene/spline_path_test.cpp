/*
 * Feeds short lists of points to a BCSplinePath, samples it and compares the result with positions
 * worked out by hand. Sampling spreads the points evenly by distance from the first key to the
 * last, and the same call fills in the lengths, distances and tangents that some tests read back
 * from the keys. The rest covers refused input, repeated points, the segment lookup and the two
 * global trail paths.
 */
#include "engine/scene/spline_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {
// Clearing first lets one path object be refilled within a test; the points then take the indices
// 0, 1, 2 and so on in list order.
void Fill(BCSplinePath& path, std::initializer_list<Vec3> points) {
  path.Clear();
  int i = 0;
  for (const Vec3& p : points) path.SetPoint(p, i++);
}

void ExpectNear(const Vec3& got, const Vec3& want, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

TEST(SplinePathTest, SetPointBeyondCapacityChangesNothing) {
  BCSplinePath path;
  path.Init(10);
  for (int i = 0; i < 10; ++i) path.SetPoint({float(i), 0, 0}, i);
  EXPECT_EQ(path.GetCount(), 10);
  // With ten slots the valid indices are 0 to 9, so 10 and -1 lie just outside on either side.
  path.SetPoint({99, 99, 99}, 10);
  path.SetPoint({99, 99, 99}, -1);
  EXPECT_EQ(path.GetCount(), 10);
  EXPECT_EQ(path.GetKey(9).position.x, 9);
}

TEST(SplinePathTest, SamplesRunFromFirstToLastKeyEvenlyByDistance) {
  BCSplinePath path;
  path.Init(10);
  Vec3 out[TRAIL_SPLINE_SAMPLES];

  // Evenly spaced keys on a line: the curve is the line and the samples are
  // spaced exactly.
  Fill(path, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // The length 2 is split over the gaps between samples, one fewer than the samples: 2 / 50 = 0.04
  // per step.
  ASSERT_EQ(path.Sample(TRAIL_SPLINE_SAMPLES, out), 1);
  for (int j = 0; j < TRAIL_SPLINE_SAMPLES; ++j) ExpectNear(out[j], {0.04f * float(j), 0, 0});

  // A bend: distance 10 in all, the middle key at distance 5 is sample 25.
  Fill(path, {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}});
  ASSERT_EQ(path.Sample(TRAIL_SPLINE_SAMPLES, out), 1);
  ExpectNear(out[0], {0, 0, 0});
  ExpectNear(out[25], {5, 0, 0});
  ExpectNear(out[50], {5, 0, 5});
  // A key's distance is the running total at the end of the segment it starts, so key 1 holds 5 +
  // 5 = 10, while length covers its own segment alone.
  EXPECT_FLOAT_EQ(path.GetKey(1).distance, 10.0f);
  EXPECT_FLOAT_EQ(path.GetKey(0).length, 5.0f);
  // The interior tangent is the normalised sum of the directions in and out.
  ExpectNear(path.GetKey(1).tangent, {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  for (int j = 1; j < 25; ++j) EXPECT_LT(out[j - 1].x, out[j].x) << j;  // moving along the first leg
}

TEST(SplinePathTest, FewerThanTwoKeysWriteNothing) {
  BCSplinePath path;
  path.Init(10);
  // The sevens are markers: a refused call must leave the caller's buffer as it was.
  Vec3 out[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(path.Sample(3, out), 0);
  Fill(path, {{1, 2, 3}});
  EXPECT_EQ(path.Sample(3, out), 0);
  EXPECT_EQ(out[0].x, 7);
}

TEST(SplinePathTest, RepeatedPointsAreDroppedInsteadOfDividingByZero) {
  BCSplinePath path, clean;
  path.Init(10);
  clean.Init(10);
  Fill(path, {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  Fill(clean, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  Vec3 out[TRAIL_SPLINE_SAMPLES], want[TRAIL_SPLINE_SAMPLES];
  ASSERT_EQ(path.Sample(TRAIL_SPLINE_SAMPLES, out), 1);
  ASSERT_EQ(clean.Sample(TRAIL_SPLINE_SAMPLES, want), 1);
  // Sampling itself removes the repeats from the path, so the count falls from five to three.
  EXPECT_EQ(path.GetCount(), 3);
  for (int j = 0; j < TRAIL_SPLINE_SAMPLES; ++j) {
    ASSERT_TRUE(Finite(out[j])) << j;
    ExpectNear(out[j], want[j]);
  }

  // A trail that did not move has no length to draw.
  Fill(path, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  Vec3 still[4] = {{7, 7, 7}};
  EXPECT_EQ(path.Sample(4, still), 0);
  EXPECT_EQ(still[0].x, 7);
}

TEST(SplinePathTest, TwoKeysFollowTheChord) {
  BCSplinePath path;
  path.Init(10);
  Vec3 out[TRAIL_SPLINE_SAMPLES];
  // A bend first leaves tangents behind in the keys; they must not bend the
  // two-key path that follows.
  Fill(path, {{0, 0, 0}, {0, 9, 0}, {9, 9, 9}});
  ASSERT_EQ(path.Sample(TRAIL_SPLINE_SAMPLES, out), 1);
  Fill(path, {{1, 2, 3}, {5, 2, 3}});
  ASSERT_EQ(path.Sample(TRAIL_SPLINE_SAMPLES, out), 1);
  for (int j = 0; j < TRAIL_SPLINE_SAMPLES; ++j) ExpectNear(out[j], {1 + 0.08f * float(j), 2, 3});
}

TEST(SplinePathTest, EvaluateAndFindSegment) {
  BCSplineKey a, b;
  a.position = {0, 0, 0};
  b.position = {1, 0, 0};
  Vec3 p;
  // At the midpoint each position weighs 1/2 and the tangents weigh 1/8 and -1/8, so y = 1/8 * 1 +
  // (-1/8) * (-1) = 0.25.
  BCSplinePath::Evaluate(a, {0, 1, 0}, b, {0, -1, 0}, 0.5f, &p);
  ExpectNear(p, {0.5f, 0.25f, 0});
  BCSplinePath::Evaluate(a, {0, 1, 0}, b, {0, -1, 0}, 1.0f, &p);
  ExpectNear(p, {1, 0, 0});

  BCSplinePath path;
  path.Init(10);
  Fill(path, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}});  // segment ends at 1, 3, 6
  Vec3 out[2];
  ASSERT_EQ(path.Sample(2, out), 1);
  // A segment includes its end, so distance 1 is still segment 0 and 1.5 is segment 1. Distance 7,
  // past the end at 6, gives the last segment, and so do the starts 3 and 9. Start 2 with distance
  // 0 stays at 2: the search does not go back before its start.
  struct Case {
    int start;
    float distance;
    int segment;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 1.5f, 1}, {0, 6, 2}, {0, 7, 2}, {2, 0, 2}, {3, 0, 2}, {9, 0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(path.FindSegment(c.start, c.distance), c.segment) << c.start << "/" << c.distance;
}

TEST(SplinePathTest, TrailPathsHoldTenKeys) {
  InitTrailSplines();
  EXPECT_EQ(g_trailSplineA.GetCapacity(), TRAIL_SPLINE_CAPACITY);
  EXPECT_EQ(g_trailSplineB.GetCapacity(), TRAIL_SPLINE_CAPACITY);
  FreeTrailSplines();
  EXPECT_EQ(g_trailSplineA.GetCapacity(), 0);
  g_trailSplineA.SetPoint({1, 1, 1}, 0);  // freed: nothing to write
  EXPECT_EQ(g_trailSplineA.GetCount(), 0);
}
