// A mesh of a frame: geometry, material subsets and, for a skinned mesh, its
// bones with pointers to the combined matrices of the frames that move them.
// Containers of one frame form a chain through m_pNext.
#pragma once

#include <cstdint>

#include "engine/model/btf_bone.h"
#include "engine/model/btf_mesh.h"
#include "engine/model/btf_subset.h"
#include "platform/math/math_types.h"

class BTFMeshContainer {
 public:
  BTFMeshContainer() = default;
  // Unless the clone bit is set: the mesh, the subsets and the bones. Always
  // the bone-matrix array, the name and the rest of the chain.
  ~BTFMeshContainer();
  BTFMeshContainer(const BTFMeshContainer&) = delete;
  BTFMeshContainer& operator=(const BTFMeshContainer&) = delete;

  // A copy with the clone bit set that shares the mesh, subsets and bones,
  // owns a copy of the name and, when this one has a bone-matrix array, a new
  // array of m_wBoneCount null entries for the caller to bind. m_pNext stays
  // null.
  BTFMeshContainer* Clone() const;

  // Skinned: it has bones and its first bone is bound to a frame. Every
  // operation decides static or skinned per container with this.
  bool IsSkinned() const { return m_wBoneCount != 0 && m_ppBoneMatrices && m_ppBoneMatrices[0]; }

  BTFMesh* m_pMesh = nullptr;  // null: skipped by every operation
  BTFSubset* m_pSubsets = nullptr;
  uint32_t m_nSubsets = 0;
  uint16_t m_wBoneCount = 0;
  BTFBone* m_pBones = nullptr;
  Mat4** m_ppBoneMatrices = nullptr;  // per bone: a frame's m_matCombined, or null
  char* m_szName = nullptr;
  BTFMeshContainer* m_pNext = nullptr;
  uint32_t m_dwFlags = 0;
};
