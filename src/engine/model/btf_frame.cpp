#include "engine/model/btf_frame.h"

#include "engine/device/engine_math.h"
#include "engine/model/btf_names.h"

namespace {
// Frees a chain through the given link in a loop: sibling and animated
// chains can be long.
void DeleteChain(BTFFrame* f, BTFFrame* BTFFrame::*link) {
  while (f) {
    BTFFrame* after = f->*link;
    f->*link = nullptr;
    delete f;
    f = after;
  }
}
}  // namespace

BTFFrame::~BTFFrame() {
  delete[] m_szName;
  delete[] m_szLinkName;
  delete m_pMeshContainer;
  if (!(m_dwFlags & BTF_FLAG_CLONE)) delete[] m_pKeys;
  delete m_pChild;
  DeleteChain(m_pSibling, &BTFFrame::m_pSibling);
  DeleteChain(m_pNextAni, &BTFFrame::m_pNextAni);
}

BTFFrame* BTFFrame::Clone() const {
  BTFFrame* f = new BTFFrame;
  f->m_dwFlags = BTF_FLAG_CLONE;
  f->m_matLocal = m_matLocal;
  f->m_matAdjust = m_matAdjust;
  f->m_matOriginal = m_matOriginal;
  f->m_matCombined = m_matCombined;
  f->m_wKeyCount = m_wKeyCount;
  f->m_szName = BTFDupName(m_szName);
  f->m_szLinkName = BTFDupName(m_szLinkName);
  f->m_byFrameKind = m_byFrameKind;
  return f;
}

BTFFrame* BTFFrame::Find(const char* name) {
  if (name == nullptr) return nullptr;
  // Same order as recursing on the sibling, without its depth.
  for (BTFFrame* f = this; f; f = f->m_pSibling) {
    if (BTFNameEquals(f->m_szName, name)) return f;
    if (f->m_pChild)
      if (BTFFrame* hit = f->m_pChild->Find(name)) return hit;
  }
  return nullptr;
}

void BTFFrame::ResetPose() {
  for (BTFFrame* f = this; f; f = f->m_pSibling) {
    f->m_matLocal = f->m_matOriginal;
    f->m_matAdjust = Mat4{};
    if (f->m_pChild) f->m_pChild->ResetPose();
  }
}

void BTFFrame::ApplyKey(int frame, int frameCount) {
  if (m_pLinkFrame == nullptr || frameCount <= 0 || m_pKeys == nullptr || m_wKeyCount == 0) return;
  // The owner keeps the frame below the count, but the current frame also
  // comes from the file header and from animation switches: a frame at or
  // past the end holds the last key instead of reading past the keys.
  int key;
  if (frame >= frameCount)
    key = m_wKeyCount - 1;
  else if (frame <= 0)
    key = 0;
  else  // widened: key count x frame can pass 2^31; below the key count here
    key = int(int64_t(m_wKeyCount) * frame / frameCount);
  m_pLinkFrame->m_matLocal = m_pKeys[key];
}

int BTFFrame::UpdateMatrices(const Mat4& parent) {
  MatrixMultiplyAffine(&m_matCombined, m_matLocal, parent);
  MatrixMultiplyAffine(&m_matCombined, m_matCombined, m_matAdjust);
  for (BTFFrame* c = m_pChild; c; c = c->m_pSibling) c->UpdateMatrices(m_matCombined);
  return 1;
}

void BTFFrame::MultiplyCombined(const Mat4& matrix) {
  MatrixMultiplyAffine(&m_matCombined, m_matCombined, matrix);
  for (BTFFrame* c = m_pChild; c; c = c->m_pSibling) c->MultiplyCombined(matrix);
}
