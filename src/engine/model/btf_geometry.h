// Records through which a posed model hands its geometry to the render
// batches, the prop batches and the collision code.
#pragma once

#include <cstdint>

#include "engine/model/btf_mesh.h"
#include "platform/math/math_types.h"

class BTFSubset;

// A vertex of merged prop geometry: transformed position and one texture
// coordinate set (20 bytes).
struct BTFMergedVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(BTFMergedVertex) == 20, "merged vertex");

// One texture run of a render batch table: the subset that opened it (its
// texture bucket keys the run) and the 16-bit indices appended so far. The
// caller owns the index array and gives its room.
struct BTFBatchEntry {
  BTFSubset* pFirstSubset = nullptr;
  int nIndices = 0;
  uint16_t* pIndices = nullptr;
  int nIndexCapacity = 0;
};

// Receives the three corners of one triangle, transformed; the answer is not
// used.
typedef int (*BTFTriangleFn)(const Vec3& a, const Vec3& b, const Vec3& c, void* context);

// Indices are 16-bit: no written vertex may lie at or past this number.
inline constexpr uint32_t BTF_MAX_INDEXED_VERTICES = 65536;
