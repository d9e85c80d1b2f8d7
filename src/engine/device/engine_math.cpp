/*
 * Stateless helpers for angles, texture sizes, row-vector matrices and raw bytes. Matrix and
 * vector products are built in a local and stored last, so the output may be the same object as an
 * input. The indirect and record forms hand over to the plain ones, so the arithmetic stands in
 * one place.
 */
#include "engine/device/engine_math.h"

#include <cmath>
#include <cstring>

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
}  // namespace

float WrapAngle(float radians) {
  // The quotient is cut toward zero, so the remainder keeps its sign and stays within one turn;
  // one correction is then enough. 7.0 leaves about 0.717, while 4.0 passes unchanged and becomes
  // about -2.283 below.
  float r = radians - std::trunc(radians / kTwoPi) * kTwoPi;
  if (r > kPi)
    r -= kTwoPi;
  else if (r < -kPi)
    r += kTwoPi;
  return r;
}

int NextPowerOfTwo(int n) {
  if (n <= 1) return 1;
  for (int p = 2; p <= 1024; p *= 2)
    if (p >= n) return p;
  return 2048;
}

void MatrixMultiplyAffine(Mat4* out, const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    float ai3 = i == 3 ? 1.0f : 0.0f;  // a's fourth column as (0, 0, 0, 1)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + ai3 * b.m[3][j];
    r.m[i][3] = ai3;
  }
  *out = r;
}

void TransformPoint(Vec3* out, const Vec3& p, const Mat4& m) {
  Vec3 r;
  r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
  *out = r;
}

void TransformPointIndirect(Vec3* out, const Vec3* const* record, const Mat4& m) { TransformPoint(out, **record, m); }

void TransformNormal(Vec3* out, const Vec3& v, const Mat4& m) {
  Vec3 r;
  r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0];
  r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1];
  r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2];
  *out = r;
}

void TransformNormalInto(float* record, const Vec3& v, const Mat4& m) {
  Vec3 r;
  TransformNormal(&r, v, m);
  record[3] = r.x;
  record[4] = r.y;
  record[5] = r.z;
}

int ReadCursorBytes(const uint8_t** cursor, void* out, int count) {
  // A zero or negative count copies nothing and leaves the cursor where it is.
  if (count > 0) {
    std::memcpy(out, *cursor, size_t(count));
    *cursor += count;
  }
  return 1;
}

void ToLowerAscii(char* text) {
  if (text == nullptr) return;
  for (; *text; ++text)
    if (*text >= 'A' && *text <= 'Z') *text = char(*text - 'A' + 'a');
}

int IsEqual23Bytes(const void* a, const void* b) { return std::memcmp(a, b, 23) == 0 ? 1 : 0; }
