// Writing posed models into the shared model buffers for the render batches:
// the faces of the subsets of one texture as 16-bit indices after those
// already written, and the mesh's vertices once, transformed by their frame
// (static meshes) or skinned with the bone palette.
#include "engine/device/engine_math.h"
#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"
#include "engine/model/btf_names.h"
#include "engine/model/model_buffer_target.h"

namespace {

inline bool SubsetMatches(const BTFSubset& s, const char* texture) {
  return texture == nullptr || BTFNameEquals(s.m_szTexture, texture);
}

// Position and normal of src moved by m into dst; u and v are left to the
// caller.
inline void TransformVertex(BTFVertex* dst, const BTFVertex& src, const Mat4& m) {
  Vec3 p, n;
  TransformPoint(&p, {src.x, src.y, src.z}, m);
  TransformNormal(&n, {src.nx, src.ny, src.nz}, m);
  dst->x = p.x, dst->y = p.y, dst->z = p.z;
  dst->nx = n.x, dst->ny = n.y, dst->nz = n.z;
}

// Σ weight k x palette entry of bone k, over the rows that an affine
// transform reads.
template <int N>
void BlendMatrix(Mat4* out, const float* weights, const uint8_t* bones, const Mat4* palette) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      float sum = 0;
      for (int k = 0; k < N; ++k) sum += weights[k] * palette[bones[k]].m[i][j];
      out->m[i][j] = sum;
    }
}

template <class Influence, int N>
void SkinList(BTFVertex* slots, const BTFVertex* source, const Influence* list, uint32_t count, const Mat4* palette) {
  Mat4 blended;
  for (uint32_t i = 0; i < count; ++i) {
    const Influence r = list[i];  // packed records: copied out to be read aligned
    BlendMatrix<N>(&blended, r.weights, r.bones, palette);
    const BTFVertex& src = source[r.vertex];
    BTFVertex* dst = &slots[r.vertex];
    TransformVertex(dst, src, blended);
    dst->u = src.u, dst->v = src.v;
  }
}

// The faces of the matching subsets, written as base vertex + each face's
// vertex indices into the locked index range. Answers the faces written.
uint32_t WriteFaces(uint16_t* out, const BTFMeshContainer* c, const char* texture, uint32_t baseVertex) {
  const BTFFace* faces = c->m_pMesh->m_pFaces;
  uint32_t written = 0;
  for (uint32_t k = 0; k < c->m_nSubsets; ++k) {
    const BTFSubset& s = c->m_pSubsets[k];
    if (!SubsetMatches(s, texture)) continue;
    for (uint32_t i = 0; i < s.m_nFaces; ++i) {
      const uint32_t* v = faces[s.m_pFaceIndices[i]].v;
      *out++ = uint16_t(baseVertex + v[0]);
      *out++ = uint16_t(baseVertex + v[1]);
      *out++ = uint16_t(baseVertex + v[2]);
    }
    written += s.m_nFaces;
  }
  return written;
}

// Locks room for the container's matching faces and all its vertices, or
// nothing: a mesh that does not fit the buffers, or whose vertex numbers
// would not fit the 16-bit indices, is left out whole rather than written
// in part. matchedFaces 0: no subset matched and nothing is locked.
struct MeshRanges {
  uint32_t baseVertex = 0;
  uint32_t matchedFaces = 0;
  uint16_t* indices = nullptr;
  BTFVertex* vertices = nullptr;
  bool ok = false;
};

MeshRanges LockMeshRanges(ModelBufferTarget* target, const BTFMeshContainer* c, const char* texture, int vertexBase,
                          int faceBase, int vertexCount, int faceCount) {
  MeshRanges r;
  bool anyMatch = false;
  for (uint32_t k = 0; k < c->m_nSubsets; ++k)
    if (SubsetMatches(c->m_pSubsets[k], texture)) {
      anyMatch = true;
      r.matchedFaces += c->m_pSubsets[k].m_nFaces;
    }
  if (!anyMatch) {
    r.ok = true;
    return r;
  }
  const int64_t base = int64_t(vertexBase) + vertexCount;
  const int64_t firstIndex = 3 * (int64_t(faceBase) + faceCount);
  const uint32_t vertices = c->m_pMesh->m_nVertices;
  if (target == nullptr || base < 0 || firstIndex < 0 || base + vertices > BTF_MAX_INDEXED_VERTICES ||
      firstIndex + 3 * int64_t(r.matchedFaces) > UINT32_MAX)
    return r;
  r.baseVertex = uint32_t(base);
  r.indices = target->LockIndices(uint32_t(firstIndex), 3 * r.matchedFaces);
  if (r.indices == nullptr) return r;
  r.vertices = target->LockVertices(r.baseVertex, vertices);
  if (r.vertices == nullptr) {
    target->UnlockIndices();
    r.indices = nullptr;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace

int CBTF::WriteStaticMeshToBuffers(BTFMeshContainer* container, const Mat4& matrix, const char* texture, int vertexBase,
                                   int faceBase, int* vertexCount, int* faceCount) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr || m->m_nVertices == 0) return 0;
  ModelBufferTarget* target = GetModelBufferTarget();
  MeshRanges r = LockMeshRanges(target, container, texture, vertexBase, faceBase, *vertexCount, *faceCount);
  if (!r.ok || r.indices == nullptr) return 0;  // did not fit, or no subset matched

  *faceCount += int(WriteFaces(r.indices, container, texture, r.baseVertex));
  target->UnlockIndices();

  const bool scroll = m_fTexScrollU != 0.0f || m_fTexScrollV != 0.0f;
  for (uint32_t i = 0; i < m->m_nVertices; ++i) {
    const BTFVertex& src = m->m_pVertices[i];
    BTFVertex* dst = &r.vertices[i];
    TransformVertex(dst, src, matrix);
    dst->u = scroll ? src.u + m_fTexScrollU : src.u;
    dst->v = scroll ? src.v + m_fTexScrollV : src.v;
  }
  target->UnlockVertices();
  *vertexCount += int(m->m_nVertices);
  return 1;
}

int CBTF::WriteSkinnedMeshToBuffers(BTFMeshContainer* container, const char* texture, int vertexBase, int faceBase,
                                    int* vertexCount, int* faceCount) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr || container->m_ppBoneMatrices == nullptr) return 0;
  if (!BuildBonePalette(container)) return 0;
  if (m->m_nVertices == 0) return 0;
  ModelBufferTarget* target = GetModelBufferTarget();
  MeshRanges r = LockMeshRanges(target, container, texture, vertexBase, faceBase, *vertexCount, *faceCount);
  if (!r.ok) return 0;
  if (r.indices == nullptr) return 1;  // no subset of that texture: nothing to write

  *faceCount += int(WriteFaces(r.indices, container, texture, r.baseVertex));
  target->UnlockIndices();

  // Every listed vertex gets its skinned place; a slot that no list names
  // keeps what the buffer held.
  const Mat4* palette = g_matBonePalette;
  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    const BTFSubset& s = container->m_pSubsets[k];
    if (!SubsetMatches(s, texture)) continue;
    for (uint32_t i = 0; i < s.m_nInf1; ++i) {
      const BTFInfluence1 inf = s.m_pInf1[i];
      const BTFVertex& src = m->m_pVertices[inf.vertex];
      BTFVertex* dst = &r.vertices[inf.vertex];
      TransformVertex(dst, src, palette[inf.bone]);
      dst->u = src.u, dst->v = src.v;
    }
    SkinList<BTFInfluence2, 2>(r.vertices, m->m_pVertices, s.m_pInf2, s.m_nInf2, palette);
    SkinList<BTFInfluence3, 3>(r.vertices, m->m_pVertices, s.m_pInf3, s.m_nInf3, palette);
    SkinList<BTFInfluence4, 4>(r.vertices, m->m_pVertices, s.m_pInf4, s.m_nInf4, palette);
  }
  target->UnlockVertices();
  *vertexCount += int(m->m_nVertices);
  return 1;
}

namespace {
void WriteFrameToBuffers(CBTF* model, BTFFrame* frame, const char* texture, int vertexBase, int faceBase, int* vertices,
                         int* faces) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->IsSkinned())
      model->WriteSkinnedMeshToBuffers(c, texture, vertexBase, faceBase, vertices, faces);
    else
      model->WriteStaticMeshToBuffers(c, frame->m_matCombined, texture, vertexBase, faceBase, vertices, faces);
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    WriteFrameToBuffers(model, child, texture, vertexBase, faceBase, vertices, faces);
}
}  // namespace

int CBTF::WriteToSharedBuffers(const char* texture, int vertexBase, int faceBase, int* verticesOut, int* facesOut) {
  int vertices = 0, faces = 0;
  if (m_pRootFrame) WriteFrameToBuffers(this, m_pRootFrame, texture, vertexBase, faceBase, &vertices, &faces);
  if (verticesOut) *verticesOut = vertices;
  if (facesOut) *facesOut = faces;
  return 1;
}
