// A node of a model's frame tree, or of its animated-frame list: the pose
// matrices, the meshes, the key matrices of an animated frame and the links
// that tie the tree together.
#pragma once

#include <cstdint>

#include "engine/model/btf_mesh_container.h"
#include "platform/math/math_types.h"

class BTFFrame {
 public:
  BTFFrame() = default;
  // Frees the names, the container chain, the child subtree, the sibling
  // chain, the frames hanging from m_pNextAni (each owned by exactly one
  // frame) and, unless the clone bit is set, the key matrices. m_pLinkFrame
  // is not followed.
  ~BTFFrame();
  BTFFrame(const BTFFrame&) = delete;
  BTFFrame& operator=(const BTFFrame&) = delete;

  // A copy with the clone bit set: the four matrices, the key count, copies
  // of both names and the kind byte. Keys, link, next animated frame,
  // containers, sibling and child are left to the caller.
  BTFFrame* Clone() const;

  // The first frame named name (without regard to case) in the order: this
  // frame, its child subtree, its sibling chain. Null for a null name.
  BTFFrame* Find(const char* name);

  // For this frame, its children and its siblings: local = original,
  // adjust = identity.
  void ResetPose();
  // Copies key (key count x f) / n into the linked frame's local matrix; a
  // frame at or past n takes the last key. Nothing without a link or keys,
  // or for n 0.
  void ApplyKey(int frame, int frameCount);
  // combined = local x parent x adjust, then each child with this combined.
  // Siblings of this frame are not visited.
  int UpdateMatrices(const Mat4& parent);
  // combined = combined x matrix for this frame and its child subtree (not
  // its siblings).
  void MultiplyCombined(const Mat4& matrix);

  BTFMeshContainer* m_pMeshContainer = nullptr;
  Mat4 m_matLocal;
  Mat4 m_matAdjust;
  Mat4 m_matOriginal;
  Mat4 m_matCombined;
  uint16_t m_wKeyCount = 0;
  Mat4* m_pKeys = nullptr;
  char* m_szName = nullptr;
  char* m_szLinkName = nullptr;
  uint8_t m_byFrameKind = 0;
  BTFFrame* m_pLinkFrame = nullptr;
  BTFFrame* m_pNextAni = nullptr;
  BTFFrame* m_pSibling = nullptr;
  BTFFrame* m_pChild = nullptr;
  uint32_t m_dwFlags = 0;
};
