// The vector and matrix types of the engine: single-precision, row-vector
// convention (a point is transformed as p x M; A then B is A x B), laid out
// exactly as the device and the model files store them.
#pragma once

#include <cstdint>

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
};

// Plane a*x + b*y + c*z + d = 0.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

// Colour with float channels (lights, materials, fog colour).
struct ColorF {
  float r = 0, g = 0, b = 0, a = 0;
};

// 4x4 matrix, row-major; m[3][0..2] is the translation.
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

static_assert(sizeof(Vec3) == 12 && sizeof(Vec4) == 16 && sizeof(Mat4) == 64, "packed math types");
