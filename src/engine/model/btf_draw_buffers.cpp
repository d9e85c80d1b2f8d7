/*
 * Fills the shared model buffers for the draw routines and poses vertices on the CPU. A draw
 * copies the whole mesh first, then writes one subset's faces at a time, and for skinned meshes
 * overwrites the influence vertices inside that copy. The blend reads its source from the mesh and
 * its matrices from g_matBonePalette, so the palette must be built for the same container
 * beforehand. Both buffers are filled from their start, so each new mesh or subset replaces the
 * last and has to be drawn before the next is written.
 */
#include "engine/model/btf_draw_buffers.h"

#include <cstring>

#include "engine/device/engine_math.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf_bone_palette.h"

int CopyMeshToModelBuffer(const BTFMesh* mesh, float scrollU, float scrollV, const char* caller) {
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pModelVB, mesh->m_nVertices, MODEL_VB_VERTEX_SIZE, 0, &data, caller)) return 0;
  auto* dst = static_cast<BTFVertex*>(data);
  // A straight byte copy, so BTFVertex must have exactly the layout and stride the buffer is bound
  // with.
  std::memcpy(dst, mesh->m_pVertices, size_t(mesh->m_nVertices) * sizeof(BTFVertex));
  // The offsets go into the copy only; the mesh keeps its own coordinates, so scrolling does not
  // add up from draw to draw.
  if (scrollU != 0.0f || scrollV != 0.0f) {
    for (uint32_t i = 0; i < mesh->m_nVertices; ++i) {
      dst[i].u += scrollU;
      dst[i].v += scrollV;
    }
  }
  g_pModelVB->Unlock();
  return 1;
}

int WriteSubsetFaces(const BTFMesh* mesh, const BTFSubset* subset, const char* caller) {
  // With no faces the buffer is not locked and still holds the previous subset's indices, so a
  // caller must check its face count before drawing.
  if (subset->m_nFaces == 0) return 1;
  void* data = nullptr;
  if (!GfxLockSharedIndices(g_pModelIB, subset->m_nFaces * 3, 0, &data, caller)) return 0;
  auto* dst = static_cast<uint16_t*>(data);
  for (uint32_t i = 0; i < subset->m_nFaces; ++i) {
    uint32_t f = subset->m_pFaceIndices[i];
    // A face outside the mesh draws as a point on vertex 0 rather than
    // reading past the face array.
    const uint32_t* v = f < mesh->m_nFaces ? mesh->m_pFaces[f].v : nullptr;
    // Vertex numbers shrink from 32 to 16 bits here, so a mesh can address at most 65536 vertices.
    // Face i fills three places: face 5 goes to 15, 16 and 17.
    for (int k = 0; k < 3; ++k) dst[i * 3 + k] = v ? uint16_t(v[k]) : 0;
  }
  g_pModelIB->Unlock();
  return 1;
}

void BindModelVertexStream() {
  GfxSetStreamSource(0, g_pModelVB, 0, MODEL_VB_VERTEX_SIZE);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(BTF_DRAW_FVF);
}

void BindModelIndexStream() { GfxSetIndices(g_pModelIB); }

// The sum starts from explicit zeros because a fresh Mat4 serves as identity elsewhere. Weights
// are used as given, without normalising: 0.75 and 0.25 on translations of 10 and 20 give 12.5.
// Bone numbers are not checked here; ReadInfluence does that first.
Mat4 BlendPaletteMatrix(const float* weights, const uint8_t* bones, int count) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = 0.0f;
  for (int k = 0; k < count; ++k) {
    const Mat4& b = g_matBonePalette[bones[k]];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] += weights[k] * b.m[i][j];
  }
  return r;
}

namespace {

bool BonesInRange(const uint8_t* bones, int count, uint16_t boneCount) {
  for (int k = 0; k < count; ++k)
    if (bones[k] >= boneCount) return false;
  return true;
}

// Reads from the mesh and not from dst, so a vertex handled twice is posed once, by the last call.
// Texture coordinates in dst stay as copied.
void Skin(BTFVertex* dst, const BTFVertex& src, const Mat4& m, bool positionsOnly) {
  Vec3 p{src.x, src.y, src.z}, out;
  TransformPoint(&out, p, m);
  dst->x = out.x, dst->y = out.y, dst->z = out.z;
  if (!positionsOnly) {
    Vec3 n{src.nx, src.ny, src.nz};
    TransformNormal(&out, n, m);
    dst->nx = out.x, dst->ny = out.y, dst->nz = out.z;
  }
}

// One packed influence record: its vertex, its weights and bones read into
// aligned storage; false when the vertex or a bone is outside the mesh's.
template <typename Inf, int N>
bool ReadInfluence(const Inf& record, const BTFMesh* mesh, uint16_t boneCount, uint32_t* vertex, float (&w)[N],
                   uint8_t (&b)[N]) {
  *vertex = record.vertex;
  // The array references keep their size, so sizeof covers all N entries.
  std::memcpy(w, record.weights, sizeof(w));
  std::memcpy(b, record.bones, sizeof(b));
  return *vertex < mesh->m_nVertices && BonesInRange(b, N, boneCount);
}

// N must be the number of influences in the record type, as that many weights and bones are copied
// from it.
template <typename Inf, int N>
uint32_t BlendList(BTFVertex* dst, const BTFMesh* mesh, const Inf* list, uint32_t n, uint16_t boneCount,
                   bool positionsOnly) {
  uint32_t written = 0;
  for (uint32_t i = 0; i < n; ++i) {
    float w[N];
    uint8_t b[N];
    uint32_t v = 0;
    // A skipped vertex keeps what the buffer held, normally its unposed copy, and is not counted.
    if (!ReadInfluence(list[i], mesh, boneCount, &v, w, b)) continue;
    Skin(&dst[v], mesh->m_pVertices[v], BlendPaletteMatrix(w, b, N), positionsOnly);
    ++written;
  }
  return written;
}

template <typename Inf, int N>
void ShadowList(BTFVertex* dst, const BTFMesh* mesh, const Inf* list, uint32_t n, uint16_t boneCount) {
  for (uint32_t i = 0; i < n; ++i) {
    float w[N];
    uint8_t b[N];
    uint32_t v = 0;
    if (!ReadInfluence(list[i], mesh, boneCount, &v, w, b)) continue;
    // One palette matrix is used unblended, and the final true leaves the normals untouched.
    Skin(&dst[v], mesh->m_pVertices[v], g_matBonePalette[ShadowBoneOf(w, b, N)], true);
  }
}

}  // namespace

// Slots are addressed by mesh vertex number, so dst must point at vertex 0 of the copied mesh. A
// vertex named in several lists ends up with the result of the longest one, since the lists run
// from one bone to four.
uint32_t BlendInfluenceVertices(BTFVertex* dst, const BTFMesh* mesh, const BTFSubset* subset, uint16_t boneCount,
                                bool positionsOnly) {
  uint32_t written = 0;
  for (uint32_t i = 0; i < subset->m_nInf1; ++i) {
    uint32_t v = subset->m_pInf1[i].vertex;
    uint8_t bone = subset->m_pInf1[i].bone;
    if (v >= mesh->m_nVertices || bone >= boneCount) continue;
    // A single bone uses its palette entry as it is.
    Skin(&dst[v], mesh->m_pVertices[v], g_matBonePalette[bone], positionsOnly);
    ++written;
  }
  written += BlendList<BTFInfluence2, 2>(dst, mesh, subset->m_pInf2, subset->m_nInf2, boneCount, positionsOnly);
  written += BlendList<BTFInfluence3, 3>(dst, mesh, subset->m_pInf3, subset->m_nInf3, boneCount, positionsOnly);
  written += BlendList<BTFInfluence4, 4>(dst, mesh, subset->m_pInf4, subset->m_nInf4, boneCount, positionsOnly);
  return written;
}

int ShadowBoneOf(const float* weights, const uint8_t* bones, int count) {
  int best = 0;
  for (int k = 1; k < count; ++k) {
    bool better = count == 4 ? weights[k] > weights[best] : weights[k] >= weights[best];
    if (better) best = k;
  }
  return bones[best];
}

void ShadowInfluenceVertices(BTFVertex* dst, const BTFMesh* mesh, const BTFSubset* subset, uint16_t boneCount) {
  for (uint32_t i = 0; i < subset->m_nInf1; ++i) {
    uint32_t v = subset->m_pInf1[i].vertex;
    uint8_t bone = subset->m_pInf1[i].bone;
    if (v >= mesh->m_nVertices || bone >= boneCount) continue;
    Skin(&dst[v], mesh->m_pVertices[v], g_matBonePalette[bone], true);
  }
  ShadowList<BTFInfluence2, 2>(dst, mesh, subset->m_pInf2, subset->m_nInf2, boneCount);
  ShadowList<BTFInfluence3, 3>(dst, mesh, subset->m_pInf3, subset->m_nInf3, boneCount);
  ShadowList<BTFInfluence4, 4>(dst, mesh, subset->m_pInf4, subset->m_nInf4, boneCount);
}
