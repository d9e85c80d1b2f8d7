#include "engine/model/btf_bone_palette.h"

#include "engine/device/engine_math.h"

thread_local Mat4 g_matBonePalette[MAX_BONE_PALETTE];

int BuildBonePalette(const BTFMeshContainer* container) {
  // The reader refuses larger bone counts; a container built otherwise must
  // not overrun the palette either.
  if (container->m_wBoneCount > MAX_BONE_PALETTE || container->m_ppBoneMatrices == nullptr) return 0;
  Mat4* palette = g_matBonePalette;
  for (uint16_t i = 0; i < container->m_wBoneCount; ++i) {
    const Mat4* bone = container->m_ppBoneMatrices[i];
    if (bone == nullptr) return 0;
    MatrixMultiplyAffine(&palette[i], container->m_pBones[i].m_matOffset, *bone);
  }
  return 1;
}
