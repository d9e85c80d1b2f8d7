// The posed triangles of a solid prop, taken once at map load (props never
// move) so the height queries cast their ray against stored corners instead
// of posing the model for every query. The triangles keep the model's
// enumeration order, so "the first triangle the ray meets" is the same one
// the live pose would give.
#pragma once

#include <vector>

#include "platform/math/math_types.h"

class BCVoDoodad;
class CBTF;

// The model a prop's height tests use: the level-0 model (loaded now) when
// the definition's height model mode is 2, else the definition's own model;
// null when it has none.
CBTF* GetPropHeightModel(BCVoDoodad* prop);

struct PropShape {
  std::vector<Vec3> corners;  // three per triangle, posed in world space

  // Poses the height model of the prop with its world matrix and keeps its
  // triangles; 0 without a model.
  int Build(BCVoDoodad* prop);
  // The first triangle (in model order) that the downward ray at (x, z)
  // meets: 1 with the height there, else 0 and *outHeight unchanged.
  int FirstHitHeight(float x, float z, float* outHeight) const;
  // The highest of the hits; 1 with it, else 0.
  int HighestHitHeight(float x, float z, float* outHeight) const;
};

// The height where the downward ray from (x, 50000, z) meets triangle
// a, b, c: 1 with the height (y0 + u (y1 - y0) + v (y2 - y0)), else 0.
int DownRayTriangleHeight(float x, float z, const Vec3& a, const Vec3& b, const Vec3& c, float* outHeight);
