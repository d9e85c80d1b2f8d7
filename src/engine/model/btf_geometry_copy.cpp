// Copies of a posed model's static meshes for batching: merged prop geometry
// (20-byte vertices and 16-bit indices in caller arrays) and render batch
// tables that gather the subsets of many models by texture bucket. Skinned
// containers are not copied: a frame's part of the walk ends at one.
#include "engine/device/engine_math.h"
#include "engine/model/btf.h"

namespace {
inline bool HasTextureBinding(const BTFSubset& s) { return s.m_bTexByName != 0 || s.m_pTexture != nullptr; }
}  // namespace

BTFSubset* CBTF::CopyMeshGeometry(BTFMeshContainer* container, const Mat4& matrix, BTFMergedVertex* vertices,
                                  int vertexRoom, uint16_t* indices, int indexRoom, int vertexBase, int* vertexCount,
                                  int* indexCount) {
  *vertexCount = 0;
  *indexCount = 0;
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr || m->m_nVertices == 0) return nullptr;
  uint64_t faces = 0;
  for (uint32_t k = 0; k < container->m_nSubsets; ++k) faces += container->m_pSubsets[k].m_nFaces;
  // The caller sizes its arrays from the geometry counts; a mesh that would
  // not fit them, or whose vertex numbers the 16-bit indices cannot hold,
  // is left out.
  if (vertexRoom < 0 || indexRoom < 0 || m->m_nVertices > uint32_t(vertexRoom) || 3 * faces > uint64_t(indexRoom) ||
      vertexBase < 0 || uint64_t(vertexBase) + m->m_nVertices > BTF_MAX_INDEXED_VERTICES)
    return nullptr;

  const bool scroll = m_fTexScrollU != 0.0f || m_fTexScrollV != 0.0f;
  for (uint32_t i = 0; i < m->m_nVertices; ++i) {
    const BTFVertex& src = m->m_pVertices[i];
    Vec3 p;
    TransformPoint(&p, {src.x, src.y, src.z}, matrix);
    vertices[i] = {p.x, p.y, p.z, scroll ? src.u + m_fTexScrollU : src.u, scroll ? src.v + m_fTexScrollV : src.v};
  }
  uint16_t* out = indices;
  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    const BTFSubset& s = container->m_pSubsets[k];
    for (uint32_t i = 0; i < s.m_nFaces; ++i)
      for (uint32_t v : m->m_pFaces[s.m_pFaceIndices[i]].v) *out++ = uint16_t(uint32_t(vertexBase) + v);
  }
  *vertexCount = int(m->m_nVertices);
  *indexCount = int(out - indices);
  if (container->m_nSubsets > 0 && HasTextureBinding(container->m_pSubsets[0])) return &container->m_pSubsets[0];
  return nullptr;
}

BTFSubset* CBTF::WriteFrameGeometry(BTFFrame* frame, BTFMergedVertex* vertices, int vertexRoom, uint16_t* indices,
                                    int indexRoom, int vertexBase, int* vertexCount, int* indexCount) {
  *vertexCount = 0;
  *indexCount = 0;
  BTFSubset* result = nullptr;
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->IsSkinned()) return nullptr;  // what this frame wrote before it stays
    int nv = 0, ni = 0;
    result = CopyMeshGeometry(c, frame->m_matCombined, vertices + *vertexCount, vertexRoom - *vertexCount,
                              indices + *indexCount, indexRoom - *indexCount, vertexBase + *vertexCount, &nv, &ni);
    *vertexCount += nv;
    *indexCount += ni;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling) {
    int nv = 0, ni = 0;
    result = WriteFrameGeometry(child, vertices + *vertexCount, vertexRoom - *vertexCount, indices + *indexCount,
                                indexRoom - *indexCount, vertexBase + *vertexCount, &nv, &ni);
    *vertexCount += nv;
    *indexCount += ni;
  }
  return result;
}

BTFSubset* CBTF::CopyGeometry(BTFMergedVertex* vertices, int vertexRoom, uint16_t* indices, int indexRoom,
                              int vertexBase, int* vertexCount, int* indexCount) {
  *vertexCount = 0;
  *indexCount = 0;
  if (m_pRootFrame == nullptr) return nullptr;
  return WriteFrameGeometry(m_pRootFrame, vertices, vertexRoom, indices, indexRoom, vertexBase, vertexCount,
                            indexCount);
}

void CBTF::AddMeshToBatchTable(BTFMeshContainer* container, const Mat4& matrix, BTFVertex* vertices, int vertexRoom,
                               int* vertexCounter, int* batchCount, int batchMax, BTFBatchEntry* table) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr || m->m_nVertices == 0) return;
  const int base = *vertexCounter;
  if (base < 0 || int64_t(base) + m->m_nVertices > vertexRoom ||
      uint64_t(base) + m->m_nVertices > BTF_MAX_INDEXED_VERTICES)
    return;  // does not fit the vertex array or the 16-bit indices

  const bool scroll = m_fTexScrollU != 0.0f || m_fTexScrollV != 0.0f;
  for (uint32_t i = 0; i < m->m_nVertices; ++i) {
    const BTFVertex& src = m->m_pVertices[i];
    BTFVertex& dst = vertices[base + int(i)];
    Vec3 p, n;
    TransformPoint(&p, {src.x, src.y, src.z}, matrix);
    TransformNormal(&n, {src.nx, src.ny, src.nz}, matrix);
    dst = {
        p.x, p.y, p.z, n.x, n.y, n.z, scroll ? src.u + m_fTexScrollU : src.u, scroll ? src.v + m_fTexScrollV : src.v};
  }

  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    BTFSubset* s = &container->m_pSubsets[k];
    BTFBatchEntry* entry = nullptr;
    for (int b = 0; b < *batchCount; ++b)
      if (table[b].pFirstSubset->m_iTexBucket == s->m_iTexBucket) {
        entry = &table[b];
        break;
      }
    if (entry == nullptr) {
      if (*batchCount >= batchMax) continue;  // table full: the subset is left out
      entry = &table[(*batchCount)++];
      entry->pFirstSubset = s;
      entry->nIndices = 0;
    }
    // An entry whose index array has no room for the whole subset leaves it out.
    if (int64_t(entry->nIndices) + 3 * int64_t(s->m_nFaces) > entry->nIndexCapacity) continue;
    uint16_t* out = entry->pIndices + entry->nIndices;
    for (uint32_t i = 0; i < s->m_nFaces; ++i)
      for (uint32_t v : m->m_pFaces[s->m_pFaceIndices[i]].v) *out++ = uint16_t(uint32_t(base) + v);
    entry->nIndices += 3 * int(s->m_nFaces);
  }
  *vertexCounter = base + int(m->m_nVertices);
}

void CBTF::AddFrameToBatchTable(BTFFrame* frame, BTFVertex* vertices, int vertexRoom, int* vertexCounter,
                                int* batchCount, int batchMax, BTFBatchEntry* table) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->IsSkinned()) return;  // the rest of this frame and its children are skipped
    AddMeshToBatchTable(c, frame->m_matCombined, vertices, vertexRoom, vertexCounter, batchCount, batchMax, table);
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    AddFrameToBatchTable(child, vertices, vertexRoom, vertexCounter, batchCount, batchMax, table);
}

void CBTF::AddToRenderBatch(BTFVertex* vertices, int vertexRoom, int* vertexCounter, int* batchCount, int batchMax,
                            BTFBatchEntry* table) {
  if (m_pRootFrame == nullptr) return;
  AddFrameToBatchTable(m_pRootFrame, vertices, vertexRoom, vertexCounter, batchCount, batchMax, table);
}
