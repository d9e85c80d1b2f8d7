/*
 * Builds and combines 4x4 matrices for row vectors. The builders start from a default Mat4, which
 * is the identity, and write only the elements that differ, so an element not assigned keeps its 0
 * or 1. Results are returned by value, except for the inverse, which can fail and so writes
 * through a pointer.
 */
#include "platform/math/matrix.h"

#include <cmath>

#include "platform/math/vector.h"

Mat4 MatrixIdentity() { return Mat4{}; }

// Row i of a times column j of b. The product goes to a local, so the result may be assigned back
// to a or b.
Mat4 MatrixMultiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

bool MatrixInverse(Mat4* out, const Mat4& m, float* det) {
  // Cofactor expansion through the 2x2 minors of the upper and lower row
  // pairs; done in double so that near-singular affine matrices keep their
  // precision.
  double a[4][4];
  // Working on a copy also lets out point at m itself.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = m.m[i][j];

  // s0 to s5 are the 2x2 minors of rows 0 and 1, c0 to c5 those of rows 2 and 3; the determinant
  // pairs each s with the c of the complementary columns. For a scaling by 2, s0 = 4 and c5 = 2,
  // so d = 8.
  double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];

  double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

  double d = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (det) *det = float(d);
  // Only an exact zero counts as singular; det has already been written by then, while out has
  // not.
  if (d == 0.0) return false;
  double inv = 1.0 / d;

  double r[4][4];
  // Each element is a cofactor of the transposed position over d. In the scaling by 2, r[0][0] = 2
  // * 2 / 8 = 0.5.
  r[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
  r[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
  r[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
  r[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;

  r[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
  r[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
  r[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
  r[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;

  r[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
  r[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
  r[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
  r[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;

  r[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
  r[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
  r[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
  r[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;

  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = float(r[i][j]);
  return true;
}

Mat4 MatrixTranspose(const Mat4& m) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[j][i];
  return r;
}

Mat4 MatrixTranslation(float x, float y, float z) {
  Mat4 r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Mat4 MatrixScaling(float sx, float sy, float sz) {
  Mat4 r;
  r.m[0][0] = sx;
  r.m[1][1] = sy;
  r.m[2][2] = sz;
  return r;
}

// A quarter turn takes +y to +z; likewise +z to +x about Y and +x to +y about Z.
Mat4 MatrixRotationX(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Mat4 MatrixRotationY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Mat4 MatrixRotationZ(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// With the axis (0, 0, 1) this reduces to MatrixRotationZ. The axis must not be zero: it would
// normalise to zero and leave cos(angle) on the diagonal, a scaling instead of a rotation.
Mat4 MatrixRotationAxis(const Vec3& axis, float angle) {
  Vec3 v = Vec3Normalize(axis);
  float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  Mat4 r;
  r.m[0][0] = t * v.x * v.x + c;
  r.m[0][1] = t * v.x * v.y + s * v.z;
  r.m[0][2] = t * v.x * v.z - s * v.y;
  r.m[1][0] = t * v.x * v.y - s * v.z;
  r.m[1][1] = t * v.y * v.y + c;
  r.m[1][2] = t * v.y * v.z + s * v.x;
  r.m[2][0] = t * v.x * v.z + s * v.y;
  r.m[2][1] = t * v.y * v.z - s * v.x;
  r.m[2][2] = t * v.z * v.z + c;
  return r;
}

// The axes form the columns, so a row vector times the matrix gives its dot product with each. eye
// and at must differ and up must not be parallel to the view direction, or the normalised axes
// become zero. For an eye at (0, 0, -5) looking at the origin with up +y, m[3][2] = 5, so the
// origin lands at depth 5.
Mat4 MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
  Vec3 z = Vec3Normalize(Vec3Subtract(at, eye));
  Vec3 x = Vec3Normalize(Vec3Cross(up, z));
  // z and x are perpendicular unit vectors, so y needs no normalising.
  Vec3 y = Vec3Cross(z, x);
  Mat4 r;
  r.m[0][0] = x.x;
  r.m[0][1] = y.x;
  r.m[0][2] = z.x;
  r.m[0][3] = 0;
  r.m[1][0] = x.y;
  r.m[1][1] = y.y;
  r.m[1][2] = z.y;
  r.m[1][3] = 0;
  r.m[2][0] = x.z;
  r.m[2][1] = y.z;
  r.m[2][2] = z.z;
  r.m[2][3] = 0;
  r.m[3][0] = -Vec3Dot(x, eye);
  r.m[3][1] = -Vec3Dot(y, eye);
  r.m[3][2] = -Vec3Dot(z, eye);
  r.m[3][3] = 1;
  return r;
}

// Needs zn different from zf and a nonzero aspect. With zn = 1 and zf = 101, m[2][2] = 1.01 and
// m[3][2] = -1.01: z = 1 gives 0, and z = 101 gives 101, which is 1 after the division by w.
Mat4 MatrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
  float yScale = 1.0f / std::tan(fovY / 2.0f);
  Mat4 r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  r.m[2][2] = zf / (zf - zn);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zn * zf / (zf - zn);
  // Clears the identity's 1, so that w is z alone.
  r.m[3][3] = 0.0f;
  return r;
}

Mat4 MatrixPerspectiveFovRH(float fovY, float aspect, float zn, float zf) {
  float yScale = 1.0f / std::tan(fovY / 2.0f);
  Mat4 r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  r.m[2][2] = zf / (zn - zf);
  // The negated w keeps points in front of the eye, at negative z, at a positive w.
  r.m[2][3] = -1.0f;
  r.m[3][2] = zn * zf / (zn - zf);
  r.m[3][3] = 0.0f;
  return r;
}

// w stays 1, so depth is linear: with zn = 1 and zf = 101, z = 51 gives 0.51 - 0.01 = 0.5.
Mat4 MatrixOrthoLH(float w, float h, float zn, float zf) {
  Mat4 r;
  r.m[0][0] = 2.0f / w;
  r.m[1][1] = 2.0f / h;
  r.m[2][2] = 1.0f / (zf - zn);
  r.m[3][2] = zn / (zn - zf);
  return r;
}
