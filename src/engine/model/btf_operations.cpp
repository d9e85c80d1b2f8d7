// Model-level operations between loading and drawing: posing the frame tree,
// binding skinned meshes to the frames that move their bones, relinking
// animated frames, and copying a model so that several objects share one
// loaded file.
#include "engine/model/btf.h"

namespace {

// Binds every bone of every container with geometry in frame and in its
// child subtrees to the frame of the same name in source, or to nothing.
void BindBonesIn(BTFFrame* frame, const CBTF* source) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->m_pMesh == nullptr || c->m_ppBoneMatrices == nullptr) continue;
    for (uint16_t i = 0; i < c->m_wBoneCount; ++i) {
      BTFFrame* f = source->FindFrame(c->m_pBones[i].m_szName);
      c->m_ppBoneMatrices[i] = f ? &f->m_matCombined : nullptr;
    }
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling) BindBonesIn(child, source);
}

// A copy of the frame tree from src on (with src's siblings): frames and
// containers in the same tree and chain order; containers share geometry.
BTFFrame* CloneFrameTree(const BTFFrame* src) {
  BTFFrame* head = nullptr;
  BTFFrame** slot = &head;
  for (; src; src = src->m_pSibling) {
    BTFFrame* f = src->Clone();
    BTFMeshContainer** cslot = &f->m_pMeshContainer;
    for (const BTFMeshContainer* c = src->m_pMeshContainer; c; c = c->m_pNext) {
      *cslot = c->Clone();
      cslot = &(*cslot)->m_pNext;
    }
    f->m_pChild = CloneFrameTree(src->m_pChild);
    *slot = f;
    slot = &f->m_pSibling;
  }
  return head;
}

}  // namespace

void CBTF::ResetWorldMatrix() { m_matWorld = Mat4{}; }

int CBTF::ApplyAnimationFrame() {
  for (BTFFrame* f = m_pAniFrames; f; f = f->m_pNextAni) f->ApplyKey(m_wAniFrame, m_wAniFrameCount);
  return 1;
}

int CBTF::UpdateFrameMatrices(const Mat4& parent) {
  if (m_pRootFrame == nullptr) return 0;
  return m_pRootFrame->UpdateMatrices(parent);
}

int CBTF::UpdatePose() {
  if (m_pRootFrame) m_pRootFrame->ResetPose();
  ApplyAnimationFrame();
  UpdateFrameMatrices(m_matWorld);
  return 1;
}

int CBTF::MultiplyCombinedMatrices(const Mat4& matrix) {
  if (m_pRootFrame == nullptr) return 0;
  m_pRootFrame->MultiplyCombined(matrix);
  return 1;
}

int CBTF::BindFrameBones(BTFFrame* frame) {
  if (frame) BindBonesIn(frame, this);
  return 1;
}

int CBTF::BindBones() { return BindFrameBones(m_pRootFrame); }

int CBTF::BindFrameBonesTo(BTFFrame* frame, const CBTF* skeleton) {
  if (frame && skeleton) BindBonesIn(frame, skeleton);
  return 1;
}

int CBTF::BindSkin(const CBTF* skeleton) {
  if (m_pRootFrame == nullptr || skeleton == nullptr) return 0;
  return BindFrameBonesTo(m_pRootFrame, skeleton);
}

int CBTF::RelinkAnimatedFrames() {
  for (BTFFrame* f = m_pAniFrames; f; f = f->m_pNextAni) f->m_pLinkFrame = FindFrame(f->m_szLinkName);
  return 1;
}

int CBTF::CloneTo(CBTF* target, uint32_t flags) const {
  if (target == nullptr || target == this) return 0;
  target->ReleaseFrames();
  target->m_pRootFrame = CloneFrameTree(m_pRootFrame);
  target->m_dwCloneFlags |= BTF_MODEL_CLONE;
  if (flags & BTF_CLONE_ANIMATED_FRAMES) {
    BTFFrame** slot = &target->m_pAniFrames;
    for (const BTFFrame* src = m_pAniFrames; src; src = src->m_pNextAni) {
      BTFFrame* f = src->Clone();
      f->m_pKeys = src->m_pKeys;  // shared; the clone bit keeps it from being freed
      f->m_pLinkFrame = target->FindFrame(f->m_szLinkName);
      *slot = f;
      slot = &f->m_pNextAni;
    }
    target->m_bOwnsAniFrames = true;
  } else {
    target->m_pAniFrames = m_pAniFrames;
    target->m_bOwnsAniFrames = false;
  }
  target->m_wAniFrameCount = m_wAniFrameCount;
  if (flags & BTF_CLONE_BIND_BONES) target->BindBones();
  return 1;
}
