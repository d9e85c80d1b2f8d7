/*
 * Frees and copies mesh containers; clones point at the original's mesh, subsets and bones, so the
 * original must outlive them.
 */
#include "engine/model/btf_mesh_container.h"

#include "engine/model/btf_names.h"

BTFMeshContainer::~BTFMeshContainer() {
  if (!(m_dwFlags & BTF_FLAG_CLONE)) {
    delete m_pMesh;
    delete[] m_pSubsets;
    delete[] m_pBones;
  }
  delete[] m_ppBoneMatrices;
  delete[] m_szName;
  // The chain is freed in a loop so that a long chain does not recurse.
  BTFMeshContainer* next = m_pNext;
  while (next) {
    BTFMeshContainer* after = next->m_pNext;
    // Cut first: otherwise the destructor of next would free the rest of the chain, which after
    // still points to.
    next->m_pNext = nullptr;
    delete next;
    next = after;
  }
}

BTFMeshContainer* BTFMeshContainer::Clone() const {
  BTFMeshContainer* c = new BTFMeshContainer;
  c->m_dwFlags = BTF_FLAG_CLONE;
  c->m_pMesh = m_pMesh;
  c->m_pSubsets = m_pSubsets;
  c->m_nSubsets = m_nSubsets;
  c->m_wBoneCount = m_wBoneCount;
  c->m_pBones = m_pBones;
  c->m_szName = BTFDupName(m_szName);
  // IsSkinned stays false on the clone until entry 0 is bound.
  if (m_ppBoneMatrices) c->m_ppBoneMatrices = new Mat4*[m_wBoneCount]();
  return c;
}
