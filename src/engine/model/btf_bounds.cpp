// The two bounding boxes of a model, measured once in its loading pose:
// static meshes through their frames' combined matrices, skinned meshes
// through the bone palette (rigid groups by their first face, then every
// influence record, blended positions for the multi-bone ones).
#include "engine/device/engine_math.h"
#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"

namespace {
// Strict comparisons, axis by axis: a coordinate that is not a number
// changes nothing.
inline void ExtendBox(Vec3* lo, Vec3* hi, const Vec3& p) {
  if (p.x < lo->x) lo->x = p.x;
  if (p.x > hi->x) hi->x = p.x;
  if (p.y < lo->y) lo->y = p.y;
  if (p.y > hi->y) hi->y = p.y;
  if (p.z < lo->z) lo->z = p.z;
  if (p.z > hi->z) hi->z = p.z;
}

inline Vec3 PositionOf(const BTFVertex& v) { return {v.x, v.y, v.z}; }

inline Vec3 Moved(const BTFVertex& v, const Mat4& m) {
  Vec3 r;
  TransformPoint(&r, PositionOf(v), m);
  return r;
}

// The weighted sum of the position moved by each bone's palette entry.
template <int N>
Vec3 BlendedPosition(const Vec3& p, const float (&weights)[N], const uint8_t (&bones)[N], const Mat4* palette) {
  Vec3 r;
  for (int k = 0; k < N; ++k) {
    Vec3 q;
    TransformPoint(&q, p, palette[bones[k]]);
    r.x += weights[k] * q.x;
    r.y += weights[k] * q.y;
    r.z += weights[k] * q.z;
  }
  return r;
}
}  // namespace

// Box 2 first, then box 1, as props read box 2.
void CBTF::ExtendBounds(const Vec3& p) {
  ExtendBox(&m_vMin2, &m_vMax2, p);
  ExtendBox(&m_vMin, &m_vMax, p);
}

int CBTF::AddStaticMeshBounds(BTFMeshContainer* container, const Mat4& frameMatrix) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr) return 0;
  for (uint32_t i = 0; i < m->m_nVertices; ++i) ExtendBounds(Moved(m->m_pVertices[i], frameMatrix));
  return 1;
}

int CBTF::AddSkinnedMeshBounds(BTFMeshContainer* container) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr) return 0;
  if (!BuildBonePalette(container)) return 1;  // an unbound bone: the container adds nothing
  const Mat4* palette = g_matBonePalette;
  const BTFVertex* v = m->m_pVertices;
  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    const BTFSubset& s = container->m_pSubsets[k];
    // A rigid group moves with its bone as a whole; its first face stands
    // for it.
    for (uint32_t g = 0; g < s.m_wBoneGroups; ++g) {
      if (s.m_pGroupCount[g] == 0) continue;
      const BTFFace& face = m->m_pFaces[s.m_pFaceIndices[s.m_pGroupStart[g]]];
      for (uint32_t corner : face.v) ExtendBounds(Moved(v[corner], palette[g]));
    }
    for (uint32_t i = 0; i < s.m_nInf1; ++i) {
      const BTFInfluence1& r = s.m_pInf1[i];
      ExtendBounds(Moved(v[r.vertex], palette[r.bone]));
    }
    for (uint32_t i = 0; i < s.m_nInf2; ++i) {
      const BTFInfluence2 r = s.m_pInf2[i];  // packed records: copied out to be read aligned
      ExtendBounds(BlendedPosition(PositionOf(v[r.vertex]), r.weights, r.bones, palette));
    }
    for (uint32_t i = 0; i < s.m_nInf3; ++i) {
      const BTFInfluence3 r = s.m_pInf3[i];
      ExtendBounds(BlendedPosition(PositionOf(v[r.vertex]), r.weights, r.bones, palette));
    }
    for (uint32_t i = 0; i < s.m_nInf4; ++i) {
      const BTFInfluence4 r = s.m_pInf4[i];
      ExtendBounds(BlendedPosition(PositionOf(v[r.vertex]), r.weights, r.bones, palette));
    }
  }
  return 1;
}

int CBTF::AddFrameBounds(BTFFrame* frame) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    int ok = c->IsSkinned() ? AddSkinnedMeshBounds(c) : AddStaticMeshBounds(c, frame->m_matCombined);
    if (!ok) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!AddFrameBounds(child)) return 0;
  return 1;
}

int CBTF::ComputeBounds() {
  if (m_pRootFrame == nullptr) {
    m_vMin = m_vMax = m_vMin2 = m_vMax2 = Vec3{};
    return 1;
  }
  ResetWorldMatrix();
  UpdatePose();
  SetEmptyBounds();
  AddFrameBounds(m_pRootFrame);
  return 1;
}
