/*
 * These tests check planes, stored as a normal a, b, c and an offset d, and the ray tests against
 * triangles and boxes. A point on a plane gives a dot product of zero with it, and the order of
 * the three points decides which way the normal faces. The ray cases include hits and near misses
 * on either side of an edge, so a change in tolerance or sign shows.
 */
#include <gtest/gtest.h>

#include "platform/math/intersect.h"
#include "platform/math/plane.h"

TEST(PlaneTest, FromPointsAndPointNormal) {
  // Counter-clockwise seen from above in a left-handed frame: normal down.
  Plane down = PlaneFromPoints({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  // The normal is the cross product of the edges from the first point: (1, 0, 0) x (0, 0, 1) = (0,
  // -1, 0).
  EXPECT_FLOAT_EQ(down.b, -1.0f);
  EXPECT_FLOAT_EQ(down.d, 0.0f);

  // The edges (0, 0, 3) and (2, 0, 0) cross to (0, 6, 0), so a b of 1 shows that the normal is
  // scaled to unit length.
  Plane up = PlaneFromPoints({0, 5, 0}, {0, 5, 3}, {2, 5, 0});
  EXPECT_FLOAT_EQ(up.a, 0.0f);
  EXPECT_FLOAT_EQ(up.b, 1.0f);
  EXPECT_FLOAT_EQ(up.c, 0.0f);
  EXPECT_FLOAT_EQ(up.d, -5.0f);
  // The point lies 7 - 5 = 2 above the plane. The next two leave d out, one by treating the vector
  // as a direction and the other through w = 0.
  EXPECT_FLOAT_EQ(PlaneDotCoord(up, {3, 7, 2}), 2.0f);
  EXPECT_FLOAT_EQ(PlaneDotNormal(up, {3, 7, 2}), 7.0f);
  EXPECT_FLOAT_EQ(PlaneDot(up, {3, 7, 2, 0}), 7.0f);

  // The normal is used as given.
  Plane p = PlaneFromPointNormal({0, 5, 0}, {0, 2, 0});
  EXPECT_FLOAT_EQ(p.b, 2.0f);
  EXPECT_FLOAT_EQ(p.d, -10.0f);
  // Normalizing divides d along with the normal, here both by 2, so the plane itself stays where
  // it is.
  Plane n = PlaneNormalize(p);
  EXPECT_FLOAT_EQ(n.b, 1.0f);
  EXPECT_FLOAT_EQ(n.d, -5.0f);
}

TEST(IntersectTest, RayHitsTriangleWithBarycentricsAndDistance) {
  // Horizontal triangle at height 1; hit point (2, 1, 2).
  float u = -1, v = -1, t = -1;
  // The hit is the first point plus u times the edge to the second plus v times the edge to the
  // third: x = 1 + 0.5 * 2 and z = 1 + 0.25 * 4.
  ASSERT_TRUE(IntersectRayTriangle({1, 1, 1}, {3, 1, 1}, {1, 1, 5}, {2, 5, 2}, {0, -1, 0}, &u, &v, &t));
  EXPECT_FLOAT_EQ(u, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FLOAT_EQ(t, 4.0f);

  // The distance is in units of the direction, and either face is hit.
  ASSERT_TRUE(IntersectRayTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25f, 0.5f, -2}, {0, 0, 2}, &u, &v, &t));
  EXPECT_FLOAT_EQ(u, 0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  // The plane is 2 away and the direction is 2 long, so t is 1.
  EXPECT_FLOAT_EQ(t, 1.0f);
  ASSERT_TRUE(IntersectRayTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25f, 0.5f, 2}, {0, 0, -1}, &u, &v, &t));
  EXPECT_FLOAT_EQ(t, 2.0f);
}

TEST(IntersectTest, RayMissesTriangleJustOutsideOrBehind) {
  const Vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
  struct Case {
    const char* name;
    Vec3 origin, dir;
  } misses[] = {
      {"0.001 beyond edge u = 0", {-0.001f, 0.5f, -2}, {0, 0, 1}},
      {"0.001 beyond edge v = 0", {0.5f, -0.001f, -2}, {0, 0, 1}},
      {"0.001 beyond the long edge", {0.5f, 0.501f, -2}, {0, 0, 1}},
      {"triangle behind the origin", {0.25f, 0.25f, -2}, {0, 0, -1}},
      {"parallel to the triangle", {0.25f, 0.25f, -2}, {1, 0, 0}},
  };
  for (const Case& c : misses) {
    // The 7s are markers: a miss must leave u as the caller had it.
    float u = 7, v = 7, t = 7;
    EXPECT_FALSE(IntersectRayTriangle(p0, p1, p2, c.origin, c.dir, &u, &v, &t)) << c.name;
    EXPECT_EQ(u, 7) << c.name;
  }
  // On the edge itself still hits.
  EXPECT_TRUE(IntersectRayTriangle(p0, p1, p2, {0, 0.5f, -2}, {0, 0, 1}, nullptr, nullptr, nullptr));
}

TEST(IntersectTest, RayAgainstBox) {
  const Vec3 lo{0, 0, 0}, hi{1, 1, 1};
  // The box includes its faces, so a ray along the top face hits. The direction's length does not
  // limit the reach: the short one enters at t = 10 / 0.001 = 10000.
  struct Case {
    const char* name;
    Vec3 origin, dir;
    bool hit;
  } cases[] = {
      {"towards the box", {-1, 0.5f, 0.5f}, {1, 0, 0}, true},
      {"away from the box", {-1, 0.5f, 0.5f}, {-1, 0, 0}, false},
      {"from inside", {0.5f, 0.5f, 0.5f}, {0, -1, 0}, true},
      {"just above the top face", {-1, 1.001f, 0.5f}, {1, 0, 0}, false},
      {"along the top face", {-1, 1, 0.5f}, {1, 0, 0}, true},
      {"diagonal", {-1, -1, -1}, {1, 1, 1}, true},
      {"diagonal passing a corner", {-1, -1, 3}, {1, 1, 0}, false},
      {"short direction still a ray", {-10, 0.5f, 0.5f}, {0.001f, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(RayHitsBox(lo, hi, c.origin, c.dir), c.hit) << c.name;
}
