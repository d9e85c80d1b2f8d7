// 4x4 matrix functions in the row-vector convention of the device (a point
// is p x M; "A then B" is A x B), with the layouts the Direct3D utility
// library defines, so that matrices built here can be handed to the device
// and compared with the model files unchanged.
#pragma once

#include "platform/math/math_types.h"

Mat4 MatrixIdentity();
// a x b.
Mat4 MatrixMultiply(const Mat4& a, const Mat4& b);
// The inverse of m into out, with its determinant into det when given.
// Answers false and leaves out unchanged when m is singular (determinant 0).
bool MatrixInverse(Mat4* out, const Mat4& m, float* det = nullptr);
Mat4 MatrixTranspose(const Mat4& m);

// Translation in the fourth row.
Mat4 MatrixTranslation(float x, float y, float z);
Mat4 MatrixScaling(float sx, float sy, float sz);
// Rotations by an angle in radians, clockwise when looking along the axis
// towards the origin (left-handed).
Mat4 MatrixRotationX(float angle);
Mat4 MatrixRotationY(float angle);
Mat4 MatrixRotationZ(float angle);
// About an arbitrary axis (normalised here); same sense as the three above.
Mat4 MatrixRotationAxis(const Vec3& axis, float angle);

// View matrix of an eye looking at a point: z along at - eye, x along
// up x z, y = z x x; the fourth row moves the eye to the origin.
Mat4 MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Perspective with vertical field of view fovY (radians), aspect = width /
// height, depth mapped to [0, 1] between zn and zf; left-handed (w = z).
Mat4 MatrixPerspectiveFovLH(float fovY, float aspect, float zn, float zf);
// The right-handed form (w = -z, depth [0, 1] for z from -zn to -zf).
Mat4 MatrixPerspectiveFovRH(float fovY, float aspect, float zn, float zf);
// Orthographic view volume w by h centred on the axis, depth zn..zf to [0, 1].
Mat4 MatrixOrthoLH(float w, float h, float zn, float zf);
