/*
 * Checks the math helpers against values worked out by hand or by a plain loop: angle wrapping,
 * power-of-two rounding, affine products, point and normal transforms, and a few byte and text
 * helpers. Each test builds its own inputs, so they can run in any order.
 */
#include "engine/device/engine_math.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(EngineMathTest, WrapAngleInSinglePrecision) {
  struct Case {
    float in, out;
  } cases[] = {
      {7.0f, 0.7168145f}, {-4.0f, 2.2831855f},       {3.0f, 3.0f},
      {-3.0f, -3.0f},     {4.0f, 4.0f - 6.2831855f}, {13.0f, 13.0f - 2 * 6.2831855f},
      {0.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WrapAngle(c.in), c.out) << c.in;
  // The loop above allows a few units of float rounding. This line does not: the subtraction must
  // come out exactly as 7.0f - 6.2831855f does in float.
  EXPECT_EQ(WrapAngle(7.0f), 7.0f - 6.2831855f);
}

TEST(EngineMathTest, NextPowerOfTwo) {
  // Results stay between 1 and 2048: -5 and 0 give 1, an exact power such as 64 is kept, 65 goes
  // up to 128, and 5000 is capped at 2048.
  int cases[][2] = {{-5, 1},   {0, 1},       {1, 1},       {2, 2},       {3, 4},      {64, 64},
                    {65, 128}, {1024, 1024}, {1025, 2048}, {2048, 2048}, {5000, 2048}};
  for (auto& c : cases) EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(EngineMathTest, AffineProductIgnoresFourthColumns) {
  Mat4 a, b;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a.m[i][j] = float(i * 4 + j + 1);
      b.m[i][j] = float((i + j) % 5) - 1.0f;
    }
  Mat4 expectA = a, expectB = b;
  // The product must act as if both fourth columns were 0, 0, 0, 1, so the reference copies get
  // that column while a and b keep their odd values.
  for (int i = 0; i < 4; ++i) expectA.m[i][3] = expectB.m[i][3] = i == 3 ? 1.0f : 0.0f;
  Mat4 out;
  MatrixMultiplyAffine(&out, a, b);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      float want = 0;
      for (int k = 0; k < 4; ++k) want += expectA.m[i][k] * expectB.m[k][j];
      EXPECT_FLOAT_EQ(out.m[i][j], want) << i << "," << j;
    }
    EXPECT_EQ(out.m[i][3], i == 3 ? 1.0f : 0.0f);
  }
  // In place.
  MatrixMultiplyAffine(&a, a, b);
  // The output may also be an input, and the result must match bit for bit.
  EXPECT_EQ(std::memcmp(&a, &out, sizeof out), 0);
}

TEST(EngineMathTest, PointAndNormalTransforms) {
  Mat4 m;  // scale 2 on x, then move by (10, 20, 30)
  m.m[0][0] = 2;
  m.m[3][0] = 10;
  m.m[3][1] = 20;
  m.m[3][2] = 30;
  m.m[0][3] = 5;  // not used: no divide
  Vec3 p{1, 2, 3}, out;
  TransformPoint(&out, p, m);
  EXPECT_EQ(out.x, 12);
  EXPECT_EQ(out.y, 22);
  EXPECT_EQ(out.z, 33);

  struct Record {
    const Vec3* point;
  } record{&p};
  Vec3 viaRecord;
  TransformPointIndirect(&viaRecord, &record.point, m);
  EXPECT_EQ(viaRecord.x, 12);

  TransformNormal(&out, p, m);
  EXPECT_EQ(out.x, 2);
  EXPECT_EQ(out.y, 2);
  EXPECT_EQ(out.z, 3);

  float vertex[8] = {9, 9, 9, 0, 0, 0, 7, 7};  // position, normal, uv
  TransformNormalInto(vertex, p, m);
  // Only floats 3 to 5 may change; the position before and the uv after must survive.
  EXPECT_EQ(vertex[2], 9);
  EXPECT_EQ(vertex[3], 2);
  EXPECT_EQ(vertex[5], 3);
  EXPECT_EQ(vertex[6], 7);
}

TEST(EngineMathTest, ByteHelpers) {
  const uint8_t data[] = {1, 2, 3, 4, 5};
  const uint8_t* cursor = data;
  uint8_t out[3] = {};
  EXPECT_EQ(ReadCursorBytes(&cursor, out, 3), 1);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(cursor, data + 3);

  char text[] = "AZaz09[@`{\xC7\xC1";
  ToLowerAscii(text);
  EXPECT_STREQ(text, "azaz09[@`{\xC7\xC1");
  ToLowerAscii(nullptr);

  unsigned char r1[24], r2[24];
  std::memset(r1, 0xAB, sizeof r1);
  std::memcpy(r2, r1, sizeof r2);
  r2[23] = 0;  // past the compared bytes
  EXPECT_EQ(IsEqual23Bytes(r1, r2), 1);
  r2[22] = 0;
  EXPECT_EQ(IsEqual23Bytes(r1, r2), 0);
}
