/*
 * Sets a model's empty bounds, frees its frames, searches the tree and totals its geometry. One
 * walk gathers the totals, from GetGeometryCounts down to AddMaterialBatchInfo, and the model
 * keeps them. The batch table points at subsets inside the tree and owns none of them.
 */
#include "engine/model/btf.h"

#include "core/files/error_log.h"
#include "engine/model/btf_names.h"

namespace {
// The box starts inside out, so the first point sets both ends: x = 5 is below the minimum and
// above the maximum.
constexpr float BTF_EMPTY_MIN = 3.402823466e38f;
constexpr float BTF_EMPTY_MAX = -3.402823466e38f;

BTFSubset* FirstSubsetOf(const BTFFrame* frame) {
  for (; frame; frame = frame->m_pSibling) {
    for (const BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext)
      if (c->m_pMesh && c->m_nSubsets > 0) return c->m_pSubsets;
    // Children come before the next sibling; only they recurse, so the call depth follows the
    // tree's depth.
    if (BTFSubset* s = FirstSubsetOf(frame->m_pChild)) return s;
  }
  return nullptr;
}
}  // namespace

CBTF::CBTF() { SetEmptyBounds(); }

CBTF::~CBTF() { ReleaseFrames(); }

void CBTF::SetEmptyBounds() {
  m_vMin = m_vMin2 = {BTF_EMPTY_MIN, BTF_EMPTY_MIN, BTF_EMPTY_MIN};
  m_vMax = m_vMax2 = {BTF_EMPTY_MAX, BTF_EMPTY_MAX, BTF_EMPTY_MAX};
}

void CBTF::ReleaseFrames() {
  delete m_pRootFrame;
  m_pRootFrame = nullptr;
  if (m_bOwnsAniFrames) delete m_pAniFrames;
  m_pAniFrames = nullptr;
  // Back to the default, so that a list of the model's own set later is freed.
  m_bOwnsAniFrames = true;
}

BTFFrame* CBTF::FindFrame(const char* name) const {
  if (name == nullptr || m_pRootFrame == nullptr) return nullptr;
  return m_pRootFrame->Find(name);
}

BTFSubset* CBTF::GetFirstSubset() const { return FirstSubsetOf(m_pRootFrame); }

int CBTF::AddMaterialBatchInfo(BTFSubset* subset) {
  if (m_iBatchCount >= MAX_BTF_BATCHES) {
    WriteErrorLog("CBTF::AddMaterialBatchInfo Full");
    return 0;
  }
  for (int i = 0; i < m_iBatchCount; ++i) {
    if (BTFNameEquals(subset->m_szTexture, m_apBatchSubsets[i]->m_szTexture)) {
      m_aiBatchFaces[i] += int32_t(subset->m_nFaces);
      return 1;
    }
  }
  // The first subset with a texture stands for its batch: subsets A with 10 faces, B with 5 and A
  // with 7 give two batches, of 17 and 5 faces.
  m_apBatchSubsets[m_iBatchCount] = subset;
  m_aiBatchFaces[m_iBatchCount] += int32_t(subset->m_nFaces);
  ++m_iBatchCount;
  return 1;
}

int CBTF::AddMeshBatches(BTFMeshContainer* container) {
  if (container->m_pMesh == nullptr) return 0;
  for (uint32_t i = 0; i < container->m_nSubsets; ++i) {
    m_iTotalFaces += int32_t(container->m_pSubsets[i].m_nFaces);
    AddMaterialBatchInfo(&container->m_pSubsets[i]);  // a full table still counts the faces
  }
  m_iTotalVertices += int32_t(container->m_pMesh->m_nVertices);
  return 1;
}

int CBTF::CollectMaterialBatches(BTFFrame* frame) {
  if (frame == nullptr) return 0;
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext)
    if (!AddMeshBatches(c)) return 0;
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!CollectMaterialBatches(child)) return 0;
  return 1;
}

int CBTF::GetGeometryCounts(int* vertices, int* faces, int* batches) {
  // A negative total means not counted yet. The counters must be zeroed before the walk, which
  // adds to them and uses m_iBatchCount as an index.
  if (m_iTotalFaces < 0) {
    m_iTotalFaces = m_iTotalVertices = m_iBatchCount = 0;
    for (int i = 0; i < MAX_BTF_BATCHES; ++i) {
      m_aiBatchFaces[i] = 0;
      m_apBatchSubsets[i] = nullptr;
    }
    CollectMaterialBatches(m_pRootFrame);
  }
  if (vertices) *vertices = m_iTotalVertices;
  if (faces) *faces = m_iTotalFaces;
  if (batches) *batches = m_iBatchCount;
  return 1;
}
