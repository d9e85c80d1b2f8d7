/*
 * Tests integer rectangle helpers and the precomputed angle, sine and cosine tables. Edges belong
 * to the rectangle, so touching counts as overlap. The rectangle pairs are given corner by corner,
 * while the circle test takes both x limits before both y limits. The tables are read only after
 * InitSinCosTables has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/rect_utils.h"
#include "core/util/sin_cos_tables.h"

TEST(RectUtilsTest, IntersectionAndOverlapWithInclusiveEdges) {
  struct Case {
    int r1[4], r2[4];
    int overlap;
    RectPoint c1, c2;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5}, {10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, 1, {10, 0}, {10, 10}},  // a shared edge
      {{0, 0, 10, 10}, {11, 0, 20, 10}, 0, {}, {}},
      {{0, 0, 10, 10}, {0, -5, 10, -1}, 0, {}, {}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, 1, {2, 3}, {4, 5}},  // one inside the other
  };
  for (const Case& c : cases) {
    RectPoint a{-9, -9}, b{-9, -9};
    EXPECT_EQ(IntersectRects(c.r1[0], c.r1[1], c.r1[2], c.r1[3], c.r2[0], c.r2[1], c.r2[2], c.r2[3], &a, &b),
              c.overlap);
    EXPECT_EQ(IntRectsOverlap(c.r1[0], c.r1[1], c.r1[2], c.r1[3], c.r2[0], c.r2[1], c.r2[2], c.r2[3]), c.overlap);
    if (c.overlap) {
      EXPECT_EQ(a.x, c.c1.x);
      EXPECT_EQ(a.y, c.c1.y);
      EXPECT_EQ(b.x, c.c2.x);
      EXPECT_EQ(b.y, c.c2.y);
    } else {
      EXPECT_EQ(a.x, -9);  // untouched on a miss
    }
  }
  RectPoint a, b;
  // The union takes the smaller left and top and the larger right and bottom: x from min(0, -2) to
  // max(10, 4), y from min(5, 6) to max(8, 20).
  UnionRects(0, 5, 10, 8, -2, 6, 4, 20, &a, &b);
  EXPECT_EQ(a.x, -2);
  EXPECT_EQ(a.y, 5);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 20);
  EXPECT_EQ(IsPointInBounds(0, 0, 10, 10, 10, 0), 1);
  EXPECT_EQ(IsPointInBounds(0, 0, 10, 10, 11, 0), 0);
}

TEST(RectUtilsTest, CircleAgainstRectangle) {
  // Rectangle x 0..10, y 0..10 (left, right, top, bottom).
  EXPECT_EQ(CircleOverlapsRect(0, 10, 0, 10, 5, 5, 1), 1);    // centre inside
  // The nearest point is the corner (10, 10), and 3 * 3 + 4 * 4 = 25 equals 5 * 5.
  EXPECT_EQ(CircleOverlapsRect(0, 10, 0, 10, 13, 14, 5), 1);  // corner at distance 5 exactly
  EXPECT_EQ(CircleOverlapsRect(0, 10, 0, 10, 13, 14, 4), 0);
  EXPECT_EQ(CircleOverlapsRect(0, 10, 0, 10, -3, 5, 3), 1);
  EXPECT_EQ(CircleOverlapsRect(0, 10, 0, 10, -3, 5, 2), 0);
}

TEST(SinCosTablesTest, FilledOnceWithEvenSteps) {
  InitSinCosTables();
  EXPECT_EQ(g_fAngleTable64[0], 0.0f);
  // Entry i is i / 64 of a full turn, so entry 16 is a quarter turn.
  EXPECT_FLOAT_EQ(g_fAngleTable64[16], 3.1415927f / 2);
  // The cosine of a rounded quarter turn is not exactly zero, and a relative float comparison
  // against 0 would fail, hence the fixed tolerance.
  EXPECT_NEAR(g_fCosTable64[16], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(g_fSinTable64[16], 1.0f);
  EXPECT_FLOAT_EQ(g_fCosTable8[4], -1.0f);
  EXPECT_FLOAT_EQ(g_fSinTable256[32], std::sin(g_fAngleTable256[32]));
  // The last entry stops one step short of the full turn, so angle 0 is not repeated.
  EXPECT_FLOAT_EQ(g_fAngleTable256[255], 255 * 6.2831855f / 256);
}
