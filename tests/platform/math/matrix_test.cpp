/*
 * These tests pin down the conventions of the matrix functions by sending known points through
 * them. Points behave as row vectors: the left factor of a product acts first and translation sits
 * in the last row. Projected depth runs from 0 at the near plane to 1 at the far plane. The
 * inverse is checked by multiplying back to the identity, and a singular matrix must be refused.
 */
#include "platform/math/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/vector.h"

namespace {
constexpr float kPi = 3.14159265f;

void ExpectVec3Near(const Vec3& got, const Vec3& want, float tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

void ExpectIdentity(const Mat4& m, float tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0f : 0.0f, tol) << "element " << i << "," << j;
}
}  // namespace

TEST(MatrixTest, LookAtAndPerspectiveGiveExpectedClipCoordinates) {
  // Eye on +x looking at the origin: the view's right is world +z, up is +y,
  // and depth is the distance from the eye.
  Mat4 view = MatrixLookAtLH({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
  // The eye looks along -x, so world z = 3 becomes x, height 2 stays y, and the 10 units to the
  // eye become depth.
  ExpectVec3Near(Vec3TransformCoord({0, 2, 3}, view), {3, 2, 10}, 1e-5f);

  // 90 degrees vertically, twice as wide as high, depth 1..101.
  Mat4 proj = MatrixPerspectiveFovLH(kPi / 2, 2.0f, 1.0f, 101.0f);
  // The view comes first because the left factor is applied first.
  Mat4 viewProj = MatrixMultiply(view, proj);

  // The vertical scale is 1 / tan(45 degrees) = 1 and the horizontal one half of that, so x = 3 *
  // 0.5 = 1.5 and y = 2. Depth is 101 / 100 * (10 - 1) = 9.09, and w keeps the view depth of 10.
  Vec4 clip = Vec3Transform({0, 2, 3}, viewProj);
  EXPECT_NEAR(clip.x, 1.5f, 1e-5f);
  EXPECT_NEAR(clip.y, 2.0f, 1e-5f);
  EXPECT_NEAR(clip.z, 9.09f, 1e-4f);
  EXPECT_NEAR(clip.w, 10.0f, 1e-5f);

  struct Case {
    Vec3 world;
    Vec3 ndc;
  } cases[] = {
      {{0, 2, 3}, {0.15f, 0.2f, 0.909f}},
      {{9, 0, 0}, {0, 0, 0}},        // on the near plane
      {{-91, 0, 0}, {0, 0, 1}},      // on the far plane
      {{5, 5, 10}, {1, 1, 0.808f}},  // the top-right corner of the view at depth 5
  };
  // These are the clip values after division by w; the first case is 1.5 / 10, 2 / 10 and 9.09 /
  // 10.
  for (const Case& c : cases) ExpectVec3Near(Vec3TransformCoord(c.world, viewProj), c.ndc, 1e-5f);
}

TEST(MatrixTest, RightHandedPerspectiveAndOrthographicDepthRanges) {
  // A right-handed view looks down -z, so visible points have negative z and w is -z.
  Mat4 rh = MatrixPerspectiveFovRH(kPi / 2, 1.0f, 1.0f, 101.0f);
  ExpectVec3Near(Vec3TransformCoord({0, 0, -1}, rh), {0, 0, 0}, 1e-5f);
  ExpectVec3Near(Vec3TransformCoord({0, 0, -101}, rh), {0, 0, 1}, 1e-5f);
  // With w = 2 the depth is 1.01 * (2 - 1) / 2 = 0.505, which shows that depth is not linear in
  // distance.
  ExpectVec3Near(Vec3TransformCoord({2, -2, -2}, rh), {1, -1, 0.505f}, 1e-5f);
  EXPECT_FLOAT_EQ(Vec3Transform({0, 0, -7}, rh).w, 7.0f);

  Mat4 ortho = MatrixOrthoLH(200, 100, 10, 110);
  // Without perspective depth is linear: (60 - 10) / 100 = 0.5. The width and height are full
  // extents, so x = 50 is half of the way to the edge at 100.
  ExpectVec3Near(Vec3TransformCoord({50, 25, 60}, ortho), {0.5f, 0.5f, 0.5f}, 1e-6f);
  ExpectVec3Near(Vec3TransformCoord({-100, -50, 10}, ortho), {-1, -1, 0}, 1e-6f);
}

TEST(MatrixTest, RotationsTurnAxesAsTheDeviceExpects) {
  // The cases fix the sign of each turn. The axes of length 2 and 3 must give the same result as
  // unit ones, and a third turn about the diagonal carries x to y.
  struct Case {
    const char* name;
    Mat4 m;
    Vec3 in, out;
  } cases[] = {
      {"Y", MatrixRotationY(kPi / 2), {1, 0, 0}, {0, 0, -1}},
      {"X", MatrixRotationX(kPi / 2), {0, 1, 0}, {0, 0, 1}},
      {"Z", MatrixRotationZ(kPi / 2), {1, 0, 0}, {0, 1, 0}},
      {"axis y, not unit", MatrixRotationAxis({0, 2, 0}, kPi / 2), {1, 0, 0}, {0, 0, -1}},
      {"axis x", MatrixRotationAxis({3, 0, 0}, kPi / 2), {0, 1, 0}, {0, 0, 1}},
      {"axis diagonal, a third turn", MatrixRotationAxis({1, 1, 1}, 2 * kPi / 3), {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectVec3Near(Vec3TransformNormal(c.in, c.m), c.out, 1e-6f);
  }
}

TEST(MatrixTest, ProductAppliesLeftMatrixFirst) {
  // Move then turn differs from turn then move.
  Mat4 t = MatrixTranslation(1, 0, 0);
  Mat4 r = MatrixRotationZ(kPi / 2);
  // The origin moves to (1, 0, 0) and is then turned to (0, 1, 0). In the other order the turn
  // leaves the origin alone and only the move shows.
  ExpectVec3Near(Vec3TransformCoord({0, 0, 0}, MatrixMultiply(t, r)), {0, 1, 0}, 1e-6f);
  ExpectVec3Near(Vec3TransformCoord({0, 0, 0}, MatrixMultiply(r, t)), {1, 0, 0}, 1e-6f);

  Mat4 s = MatrixScaling(2, 3, 4);
  // Scaling gives (2, 3, 4), then the move adds 1 to x.
  ExpectVec3Near(Vec3TransformCoord({1, 1, 1}, MatrixMultiply(s, t)), {3, 3, 4}, 1e-6f);
  // A direction ignores the translation.
  ExpectVec3Near(Vec3TransformNormal({1, 1, 1}, MatrixMultiply(s, t)), {2, 3, 4}, 1e-6f);

  Mat4 tt = MatrixTranspose(t);
  // The offset sits at m[3][0] before transposing, so it must now be at m[0][3].
  EXPECT_EQ(tt.m[0][3], 1.0f);
  EXPECT_EQ(tt.m[3][0], 0.0f);
}

TEST(MatrixTest, TransformCoordDividesByW) {
  Mat4 m;
  // The expected result relies on a default Mat4 being the identity, as no other element is set.
  m.m[3][3] = 2.0f;  // w = 2 for every point
  ExpectVec3Near(Vec3TransformCoord({4, 6, 8}, m), {2, 3, 4}, 1e-6f);
}

TEST(MatrixTest, InverseOfRandomAffineMatricesGivesIdentity) {
  // The fixed seed makes the sequence repeat from run to run.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int i = 0; i < 50; ++i) {
    // The scales stay within 1.1 to 1.9, 0.2 to 2.2 and 0.5 to 2.5, so none is zero and the matrix
    // can be inverted. The axis has z of at least 1, so it always has a direction.
    Mat4 m = MatrixMultiply(MatrixScaling(0.5f + unit(rng) * 0.4f + 1.0f, 1.2f + unit(rng), 1.5f + unit(rng)),
                            MatrixRotationAxis({unit(rng), unit(rng), unit(rng) + 2.0f}, unit(rng) * kPi));
    // Translations within +-10: with larger ones the float product itself
    // rounds by more than the tolerance.
    m = MatrixMultiply(m, MatrixTranslation(unit(rng) * 10, unit(rng) * 10, unit(rng) * 10));
    Mat4 inv;
    float det = 0;
    ASSERT_TRUE(MatrixInverse(&inv, m, &det));
    EXPECT_NE(det, 0.0f);
    // Multiplying on both sides catches a result that is an inverse from one side only within
    // rounding.
    ExpectIdentity(MatrixMultiply(m, inv), 1e-5f);
    ExpectIdentity(MatrixMultiply(inv, m), 1e-5f);
  }
}

TEST(MatrixTest, InverseOfProjectionAndSingularMatrix) {
  Mat4 proj = MatrixPerspectiveFovLH(kPi / 4, 4.0f / 3.0f, 10.0f, 3000.0f);
  Mat4 inv;
  // The determinant pointer may be left out.
  ASSERT_TRUE(MatrixInverse(&inv, proj));
  ExpectIdentity(MatrixMultiply(proj, inv), 1e-5f);

  Mat4 singular = MatrixScaling(1, 0, 1);
  Mat4 out = MatrixTranslation(7, 7, 7);
  // Starting from 5 shows that the determinant is written even when the inverse fails.
  float det = 5;
  EXPECT_FALSE(MatrixInverse(&out, singular, &det));
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(out.m[3][0], 7.0f);  // left unchanged
}
