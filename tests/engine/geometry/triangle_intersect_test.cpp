/*
 * Checks triangle against triangle in space and triangle against quad on the ground plane.
 * Touching and full containment count as hits, also when both lie in one plane.
 */
#include "engine/geometry/triangle_intersect.h"

#include <gtest/gtest.h>

TEST(TriangleIntersectTest, Table) {
  const Vec3 v[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};  // in the plane z = 0
  struct Case {
    const char* name;
    Vec3 u[3];
    int result;
  } cases[] = {
      {"piercing", {{0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}, {1.5f, 0.5f, 0}}, 1},
      {"wholly above", {{0.5f, 0.5f, 4}, {0.5f, 0.5f, 6}, {1.5f, 0.5f, 5}}, 0},
      {"crossing the plane beside it", {{5, 1, -1}, {5, 1, 1}, {6, 1, 0}}, 0},
      {"touching at one vertex", {{0, 0, 0}, {0, 0, 1}, {-1, 0, 1}}, 1},
      {"coplanar, edges crossing", {{0.5f, 0.5f, 0}, {3, 0.5f, 0}, {0.5f, 3, 0}}, 1},
      {"coplanar, inside", {{0.2f, 0.2f, 0}, {0.6f, 0.2f, 0}, {0.2f, 0.6f, 0}}, 1},
      {"coplanar, around it", {{-1, -1, 0}, {10, -1, 0}, {-1, 10, 0}}, 1},
      {"coplanar, apart", {{5, 5, 0}, {6, 5, 0}, {5, 6, 0}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrianglesIntersect(v, c.u), c.result) << c.name;
    // Both orders are run because containment and piercing are not symmetric: in one case the
    // second triangle surrounds the first, in another it lies within it.
    EXPECT_EQ(TrianglesIntersect(c.u, v), c.result) << c.name << " (swapped)";
  }
}

TEST(TriangleIntersectTest, TriangleAgainstQuadIgnoresHeight) {
  // The heights differ on purpose: above the inside quad, which lies at y = 0, this triangle is
  // more than 3 units up, so a test that took y into account would report no contact.
  const Vec3 tri[3] = {{0, 5, 0}, {1, 9, 0}, {0, -2, 1}};
  const Vec3 inside[4] = {{0.1f, 0, 0.1f}, {0.3f, 0, 0.1f}, {0.3f, 0, 0.3f}, {0.1f, 0, 0.3f}};
  const Vec3 apart[4] = {{5, 0, 5}, {6, 0, 5}, {6, 0, 6}, {5, 0, 6}};
  // Only the second half (q0, q2, q3) reaches the triangle.
  const Vec3 second[4] = {{0.5f, 0, -1}, {3, 0, -1}, {3, 0, 3}, {0.2f, 0, 0.2f}};
  EXPECT_EQ(TriangleTouchesQuad(tri, inside), 1);
  EXPECT_EQ(TriangleTouchesQuad(tri, apart), 0);
  EXPECT_EQ(TriangleTouchesQuad(tri, second), 1);
}
