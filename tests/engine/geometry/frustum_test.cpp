#include "engine/geometry/frustum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/matrix.h"

namespace {
constexpr float kPi = 3.14159265f;
const float kR = 1.0f / std::sqrt(2.0f);

// Eye at the origin looking along +z, 90 degrees, square, depth 1..100.
void CameraPlanes(Plane* planes) {
  Mat4 view = MatrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  Mat4 proj = MatrixPerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 100.0f);
  ExtractFrustumPlanesFromMatrices(planes, view, proj);
}
}  // namespace

TEST(FrustumTest, PlanesComeInFixedOrderAndPointOutwards) {
  Plane planes[FRUSTUM_PLANE_COUNT];
  CameraPlanes(planes);
  const Plane want[FRUSTUM_PLANE_COUNT] = {
      {0, 0, -1, 100.0f / 199.0f},  // z + w >= 0: between the eye and the near plane
      {0, 0, 1, -100},              // far
      {-kR, 0, -kR, 0},             // left
      {kR, 0, -kR, 0},              // right
      {0, -kR, -kR, 0},             // bottom
      {0, kR, -kR, 0},              // top
  };
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(planes[i].a, want[i].a, 1e-5f);
    EXPECT_NEAR(planes[i].b, want[i].b, 1e-5f);
    EXPECT_NEAR(planes[i].c, want[i].c, 1e-5f);
    // The far plane's d comes from a small difference: relative tolerance.
    EXPECT_NEAR(planes[i].d, want[i].d, 1e-5f * std::max(1.0f, std::fabs(want[i].d)));
  }
}

TEST(FrustumTest, PointTests) {
  Plane planes[FRUSTUM_PLANE_COUNT];
  CameraPlanes(planes);
  struct Case {
    Vec3 p;
    int outside;
  } cases[] = {
      {{0, 0, 50}, 0},   {{0, 0, 0.3f}, 1}, {{0, 0, 0.8f}, 0},  // the first plane lies before the near plane
      {{0, 0, 150}, 1},  {{-60, 0, 50}, 1}, {{60, 0, 50}, 1},
      {{0, -60, 50}, 1}, {{0, 60, 50}, 1},  {{50, 0, 50}, 0},  // exactly on the right plane counts as inside
      {{0, 0, -5}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointOutsideFrustum(c.p.x, c.p.y, c.p.z, planes), c.outside) << c.p.x << "," << c.p.y << "," << c.p.z;

  // A x B, not B x A: the same camera moved back 10 units.
  Mat4 view = MatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  Mat4 proj = MatrixPerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 100.0f);
  ExtractFrustumPlanesFromMatrices(planes, view, proj);
  EXPECT_EQ(IsPointOutsideFrustum(0, 0, 85, planes), 0);
  EXPECT_EQ(IsPointOutsideFrustum(0, 0, 95, planes), 1);
  EXPECT_EQ(IsPointOutsidePlane(0, 0, 95, planes[1]), 1);
}

TEST(FrustumTest, BoxTests) {
  const Plane ground{0, 1, 0, 0};  // positive side: y > 0
  struct Case {
    OrientedBox box;
    int behind;
  } cases[] = {
      {{{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {0, -5, 0}}, 1},
      {{{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {0, -1, 0}}, 0},  // top face on the plane
      {{{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}, {0, -1.5f, 0}}, 1},
      {{{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}, {0, -0.9f, 0}}, 0},  // a turned box reaches higher
  };
  for (const Case& c : cases) EXPECT_EQ(IsBoxBehindPlane(c.box, ground), c.behind) << c.box.centre.y;

  Plane six[FRUSTUM_PLANE_COUNT] = {{1, 0, 0, -100},  {-1, 0, 0, -100}, {0, 0, 1, -100},
                                    {0, 0, -1, -100}, {0, -1, 0, -100}, {0, 1, 0, -100}};
  OrientedBox small{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};
  EXPECT_EQ(IsBoxBehindAnyPlane(small, six), 1);  // behind all of them
  six[5] = {0, 1, 0, 0};
  small.centre = {0, 5, 0};
  EXPECT_EQ(IsBoxBehindAnyPlane(small, six), 1);
  for (Plane& p : six) p.d = 0.2f;
  small.centre = {0, 0, 0};
  EXPECT_EQ(IsBoxBehindAnyPlane(small, six), 0);

  struct AabbCase {
    Vec3 lo, hi;
    Plane plane;
    int outside;
  } aabbs[] = {
      {{0, 0, 0}, {4, 1, 1}, {1, 0, 0, -5}, 0},
      {{0, 0, 0}, {6, 1, 1}, {1, 0, 0, -5}, 1},
      {{-6, 0, 0}, {0, 1, 1}, {-1, 0, 0, -5}, 1},  // negative normal takes the minimum
      {{-4, 0, 0}, {9, 1, 1}, {-1, 0, 0, -5}, 0},
  };
  for (const AabbCase& c : aabbs) EXPECT_EQ(IsBoxOutsidePlane(c.lo, c.hi, c.plane), c.outside) << c.hi.x;

  EXPECT_EQ(IsPointNearPlane({0, 5, 0}, {0, 1, 0}, {3, 5.05f, 2}, 0.1f), 1);
  EXPECT_EQ(IsPointNearPlane({0, 5, 0}, {0, 1, 0}, {3, 4.8f, 2}, 0.1f), 0);
}
