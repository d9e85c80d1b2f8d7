/*
 * Checks ray and line hits on planes, spheres and circles against distances worked out by hand.
 * Each function returns 1 or 0 and writes a parameter counted in lengths of the direction vector.
 * The XZ forms drop y, so some inputs carry a stray height that must not matter.
 */
#include "engine/geometry/ray_tests.h"

#include <gtest/gtest.h>

TEST(RayTestsTest, RayAndLineAgainstPlane) {
  float t = -1;
  // Plane point and normal come first, then origin and direction: 5 units at 2 per step gives 2.5.
  EXPECT_EQ(IntersectRayPlane({0, 5, 0}, {0, 1, 0}, {0, 0, 0}, {0, 2, 0}, &t), 1);
  EXPECT_FLOAT_EQ(t, 2.5f);
  EXPECT_EQ(IntersectRayPlane({0, 5, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, &t), 0);
  EXPECT_EQ(t, 0.0f);

  const Vec3 q{5, 0, 0}, n{1, 0, 0};
  struct Case {
    Vec3 o, d;
    int line, front;
    float t;
  } cases[] = {
      {{0, 9, 0}, {1, 0, 0}, 1, 0, 5},  // in front of the origin, but the origin is behind the line
      {{6, 0, 0}, {-1, 0, 0}, 1, 1, 1},
      {{5, 0, 3}, {0, 0, 1}, 1, 1, 0},  // parallel, on the line
      {{6, 0, 3}, {0, 0, 1}, 0, 0, 0},  // parallel, off the line
  };
  for (const Case& c : cases) {
    float lt = -1, ft = -1;
    EXPECT_EQ(IntersectLinePlaneXZ(q, n, c.o, c.d, &lt), c.line) << c.o.x;
    EXPECT_EQ(IntersectLinePlaneFrontXZ(q, n, c.o, c.d, &ft), c.front) << c.o.x;
    if (c.line) {
      EXPECT_FLOAT_EQ(lt, c.t);
    }
    // A front miss writes 0 even where the plain line test hits: the first case gives 5 for the
    // line and 0 here.
    if (!c.front) {
      EXPECT_EQ(ft, 0.0f);
    }
  }
}

TEST(RayTestsTest, SphereAndCircle) {
  const Vec3 c{10, 0, 0};
  struct Case {
    const char* name;
    Vec3 o, d;
    int hit;
    double t;
  } cases[] = {
      {"from outside", {0, 0, 0}, {1, 0, 0}, 1, 8},   {"from the centre", {10, 0, 0}, {1, 0, 0}, 1, 2},
      {"pointing away", {0, 0, 0}, {-1, 0, 0}, 0, 0}, {"passing by", {0, 3, 0}, {1, 0, 0}, 0, 0},
      {"tangent", {0, 2, 0}, {1, 0, 0}, 1, 10},
  };
  for (const Case& k : cases) {
    // With radius 2 about x = 10, a ray from 0 enters at 8; one from the centre reports its exit
    // at 2.
    double t = -1;
    EXPECT_EQ(IntersectRaySphere(k.o, k.d, c, 2, &t), k.hit) << k.name;
    if (k.hit) {
      EXPECT_NEAR(t, k.t, 1e-6) << k.name;
    }
  }

  double first = 0, second = 0;
  ASSERT_EQ(IntersectRayCircleXZ({0, 0, 0}, {1, 0, 0}, {10, 99, 0}, 2, &first, &second), 1);  // y ignored
  EXPECT_NEAR(first, 8, 1e-6);
  EXPECT_NEAR(second, 12, 1e-6);
  // Half the chord is sqrt(4 - 1) = 1.732, so the entry lies behind the origin and comes second,
  // as a negative value.
  ASSERT_EQ(IntersectRayCircleXZ({10, 0, 1}, {1, 0, 0}, {10, 0, 0}, 2, &first, &second), 1);  // inside: exit first
  EXPECT_NEAR(first, 1.7320508, 1e-6);
  EXPECT_NEAR(second, -1.7320508, 1e-6);
  EXPECT_EQ(RayHitsCircleXZ({0, 0, 3}, {1, 0, 0}, {10, 0, 0}, 2), 0);
  EXPECT_EQ(RayHitsCircleXZ({0, 50, 1}, {1, 0, 0}, {10, 0, 0}, 2), 1);
}
