// Small math and byte helpers shared by the model, picture and unit code.
// Matrices are in the row-vector convention (p x M).
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

// The angle folded into [-pi, pi] (single precision, with 2 pi and pi as
// 6.2831855 and 3.1415927).
float WrapAngle(float radians);
// 1 for n up to 1; else the smallest of 2, 4, ..., 1024 that is at least n;
// 2048 for anything larger. Texture sizes of pictures.
int NextPowerOfTwo(int n);

// out = a x b for affine matrices: the fourth columns of a and b are taken
// as (0, 0, 0, 1) whatever they hold, and out's is set to (0, 0, 0, 1).
// out may be a or b.
void MatrixMultiplyAffine(Mat4* out, const Mat4& a, const Mat4& b);
// out = (p, 1) x m, first three components (no divide).
void TransformPoint(Vec3* out, const Vec3& point, const Mat4& m);
// The same for the point that the record's first field points at.
void TransformPointIndirect(Vec3* out, const Vec3* const* record, const Mat4& m);
// out = v x the upper 3x3 of m.
void TransformNormal(Vec3* out, const Vec3& v, const Mat4& m);
// The same product written into a vertex record's normal, its fourth to
// sixth floats.
void TransformNormalInto(float* record, const Vec3& v, const Mat4& m);

// Copies count bytes from *cursor into out and advances the cursor; 1.
int ReadCursorBytes(const uint8_t** cursor, void* out, int count);
// Lower-cases A to Z in place; other bytes (digits, signs, bytes above 127)
// stay. A null text does nothing.
void ToLowerAscii(char* text);
// 1 when the first 23 bytes of the two records are equal, else 0.
int IsEqual23Bytes(const void* a, const void* b);
