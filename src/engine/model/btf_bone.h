// A bone of a skinned mesh container: the frame that moves it (by name), the
// offset from mesh space into its space, and the weighted vertex list kept
// from the file (drawing uses the subsets' influence lists instead).
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BTFBone {
 public:
  BTFBone() = default;
  ~BTFBone();
  BTFBone(const BTFBone&) = delete;
  BTFBone& operator=(const BTFBone&) = delete;

  Mat4 m_matOffset;
  char* m_szName = nullptr;
  uint32_t m_nVertices = 0;
  uint32_t* m_pVertexIndices = nullptr;
  float* m_pWeights = nullptr;
};
