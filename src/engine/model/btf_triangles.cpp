// The triangles of a posed model's static meshes, one callback per face, for
// collision and terrain code. Skinned meshes have no fixed triangles: the
// walk stops at the first one.
#include "engine/device/engine_math.h"
#include "engine/model/btf.h"

int CBTF::EnumMeshTriangles(BTFTriangleFn fn, void* context, BTFMeshContainer* container, const Mat4& matrix) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr) return 0;
  const BTFVertex* v = m->m_pVertices;
  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    const BTFSubset& s = container->m_pSubsets[k];
    for (uint32_t i = 0; i < s.m_nFaces; ++i) {
      const uint32_t* c = m->m_pFaces[s.m_pFaceIndices[i]].v;
      Vec3 corner[3];
      for (int k = 0; k < 3; ++k) TransformPoint(&corner[k], {v[c[k]].x, v[c[k]].y, v[c[k]].z}, matrix);
      fn(corner[0], corner[1], corner[2], context);
    }
  }
  return 1;
}

int CBTF::EnumFrameTriangles(BTFTriangleFn fn, void* context, BTFFrame* frame) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->IsSkinned()) return 0;
    if (!EnumMeshTriangles(fn, context, c, frame->m_matCombined)) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!EnumFrameTriangles(fn, context, child)) return 0;
  return 1;
}

int CBTF::EnumTriangles(BTFTriangleFn fn, void* context, Mat4 world) {
  if (m_pRootFrame == nullptr || fn == nullptr) return 0;
  m_matWorld = world;
  UpdatePose();
  EnumFrameTriangles(fn, context, m_pRootFrame);
  return 1;
}
