// Fixed-function drawing of a posed model: the render states of its draw
// flags, the subset textures, and the meshes streamed through the shared
// model buffers (rigid groups under their bone's world matrix, blended faces
// after a CPU blend).
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/util/string_hash.h"
#include "engine/device/engine_math.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"
#include "engine/model/btf_draw_buffers.h"
#include "engine/model/btf_draw_flags.h"
#include "engine/model/model_draw_state.h"
#include "platform/math/matrix.h"

namespace {

// Flushing at once gets the message out before the next draw call, even if the process ends
// abruptly soon after.
void PrintLine(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}

// The setting is read anew at each call. Values outside 1 to 4, zero included, fall back to the 2x
// modulate. SetRenderStates uses the answer for the overlay row only; the projected row keeps a
// plain modulate.
uint32_t StageOneOp() {
  switch (GetModelStageOneOp()) {
    case 1: return GFX_TOP_MODULATE4X;
    case 2: return GFX_TOP_ADD;
    case 3: return GFX_TOP_ADDSIGNED;
    case 4: return GFX_TOP_ADDSIGNED2X;
    default: return GFX_TOP_MODULATE2X;
  }
}

// The shift binds tighter than the OR, so the alpha lands in the top byte over white: 128 gives
// 0x80FFFFFF. White leaves a colour unchanged when a stage multiplies by the factor.
uint32_t GlobalAlphaFactor() { return uint32_t(GetGlobalAlpha()) << 24 | 0xFFFFFFu; }

}  // namespace

// Picks the picture in a fixed order: the model-wide override, then the texture source asked by
// name, then the pointer stored in the subset. False means no picture was found; the draw routines
// then leave the texture already bound in place, so a subset without a picture draws with the
// previous one.
bool CBTF::ResolveSubsetTexture(BTFSubset* subset, bool fetchTwice, GfxTexture** texture) {
  *texture = nullptr;
  if (m_bOverrideTexture && GetModelOverrideTexture()) {
    *texture = GetModelOverrideTexture();
    return true;
  }
  BCImage* picture = nullptr;
  if (subset->m_bTexByName) {
    ModelTextureSourceFn source = GetModelTextureSource();
    if (!source) return false;
    // A model-wide group of -1 means none is set, and the subset's own group applies.
    int group = GetModelTextureGroup() != -1 ? GetModelTextureGroup() : subset->m_iTexGroup;
    if (m_byColorVariant) {
      // "name_<n>r.ext" from the stored name.
      char stem[BTF_TEXTURE_NAME_LEN];
      // The name field is copied whole, so it need not end in a zero; the forced last byte keeps
      // the search and the formatting below inside stem.
      std::memcpy(stem, subset->m_szTexture, sizeof(stem));
      stem[sizeof(stem) - 1] = 0;
      const char* ext = "";
      // The cut is at the last dot: with variant 3, "body.v2.tga" splits into "body.v2" and "tga"
      // and becomes "body.v2_3r.tga". A name without a dot keeps an empty extension and ends in
      // "_3r.".
      if (char* dot = std::strrchr(stem, '.')) {
        *dot = 0;
        ext = dot + 1;
      }
      char name[BTF_TEXTURE_NAME_LEN + 16];
      std::snprintf(name, sizeof(name), "%s_%dr.%s", stem, int(m_byColorVariant), ext);
      // The built name needs a hash of its own, because the stored bucket goes with the unchanged
      // name.
      picture = source(name, StringHash(name, 7919), subset->m_iTexType, group);
    } else {
      // The result of this extra request is dropped, so it matters only for what the source does
      // when asked. It names the subset's own group, while the request that counts uses the group
      // chosen above. Variant names get no extra request.
      if (fetchTwice) source(subset->m_szTexture, subset->m_iTexBucket, subset->m_iTexType, subset->m_iTexGroup);
      picture = source(subset->m_szTexture, subset->m_iTexBucket, subset->m_iTexType, group);
    }
  } else {
    picture = subset->m_pTexture;
  }
  if (!picture) return false;
  int frames = GetModelPictureFrameCount(picture);
  // The double remainder keeps the frame in range for negative counters too: with 4 frames, 9
  // gives 1, and -1 gives (-1 + 4) % 4 = 3. A picture reporting no frames takes frame 0, which
  // also avoids dividing by zero.
  int frame = frames > 0 ? int(((m_iTexFrame % frames) + frames) % frames) : 0;
  *texture = GetModelPictureFrameTexture(picture, frame);
  return true;
}

// Null when nothing resolves. The effect draws use this form, and it makes the extra source
// request for static meshes as well.
GfxTexture* CBTF::GetSubsetTexture(BTFSubset* subset) {
  GfxTexture* t = nullptr;
  ResolveSubsetTexture(subset, true, &t);
  return t;
}

// Turns the draw flags into device state before any mesh is drawn. Several flags may be set
// together, so the order of the tests below is the priority between them. The stage 1 texture
// matrix is written to saved only under the projected or overlay flag; otherwise saved is left
// untouched, and a caller must restore it under the same two flags.
int CBTF::SetRenderStates(Mat4* saved) {
  const uint32_t f = m_dwDrawFlags;
  GfxSetZEnable(1, 0);
  GfxSetCullMode(f & BTF_DRAW_NO_CULL ? GFX_CULL_NONE : GFX_CULL_CCW, 0);
  GfxSetZWriteEnable(f & BTF_DRAW_NO_ZWRITE ? 0 : 1, 0);

  if (f & BTF_DRAW_ALPHA_TEST) {
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaRef(uint32_t(GetAlphaTestRef()), 0);
    // A pixel whose alpha equals the reference passes: with a reference of 128, 128 is kept and
    // 127 dropped.
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  } else {
    GfxSetAlphaTestEnable(0, 0);
  }

  // There is one texture factor for colour and alpha, and the colour flags win. With a colour flag
  // and an alpha flag both set, the alpha stages read the top byte of the model's factor, not the
  // global alpha.
  if (f & (BTF_DRAW_FACTOR_COLOR | BTF_DRAW_TEXTURE_X_FACTOR))
    GfxSetTextureFactor(GetModelTextureFactor(), 0);
  else if (f & (BTF_DRAW_FACTOR_ALPHA | BTF_DRAW_TEXTURE_ALPHA_X_FACTOR))
    GfxSetTextureFactor(GlobalAlphaFactor(), 0);

  // Colour stages, first matching row.
  if (f & BTF_DRAW_TEXTURE_ONLY) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    // Disabling the colour operation of stage 1 ends the chain there, so a second texture cannot
    // tint this row.
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & BTF_DRAW_FACTOR_COLOR) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TFACTOR);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & (BTF_DRAW_PROJECTED | BTF_DRAW_OVERLAY)) {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
    // Projected wins when both flags are set, here and again in the stage 1 setup below, so the
    // operation and the texture stay matched.
    const uint32_t stageOneOp = f & BTF_DRAW_PROJECTED ? uint32_t(GFX_TOP_MODULATE) : StageOneOp();
    GfxSetColorStage(1, stageOneOp, GFX_TA_CURRENT, GFX_TA_TEXTURE);
  } else if (f & BTF_DRAW_TEXTURE_X_FACTOR) {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  }

  // Blending and alpha stages, first matching row.
  if (f & BTF_DRAW_ALPHA_BLEND) {
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    // Stage 1 hands the alpha of stage 0 on, so a second texture does not alter the opacity.
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_CURRENT);
  } else if (f & BTF_DRAW_FACTOR_ALPHA) {
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    // The factor's alpha weights the texture's alpha against the temporary register: at 128, about
    // half of each is summed.
    GfxSetAlphaStage(0, GFX_TOP_BLENDFACTORALPHA, GFX_TA_TEXTURE, GFX_TA_TEMP);
  } else if (f & BTF_DRAW_TEXTURE_ALPHA_X_FACTOR) {
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  } else if (f & BTF_DRAW_MULTIPLY) {
    // Source times destination plus destination times source makes twice their product: a source
    // of 0.5 leaves the frame as it is, darker values darken it and white doubles it.
    GfxSetBlending(GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  } else {
    GfxSetNoBlending();
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  }

  // Stage 1 texture.
  if (f & BTF_DRAW_PROJECTED) {
    GfxSetTexture(1, GetModelProjectedTexture(), 0);
    // The old matrix has to be read before the new one is set below, as Render puts it back after
    // the draw.
    if (saved) GfxGetTransform(GFX_TS_TEXTURE1, saved);
    Mat4 view, inverse;
    GfxGetTransform(GFX_TS_VIEW, &view);
    MatrixInverse(&inverse, view);
    const Mat4* projector = GetModelProjectorMatrix();
    // Stage 1 receives camera-space positions, so the inverse view first takes them back to world
    // space and the projector then maps them to texture space. Swapping the operands would apply
    // the projector first. Without a projector the coordinates are plain world positions.
    Mat4 m = projector ? MatrixMultiply(inverse, *projector) : inverse;
    GfxSetTransform(GFX_TS_TEXTURE1, &m);
    GfxSetTexCoordIndex(1, GFX_TCI_CAMERASPACEPOSITION, 0);
    // Three coordinates are produced, and the projected flag divides the first two by the third.
    GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT3 | GFX_TTFF_PROJECTED, 0);
  } else if (f & BTF_DRAW_OVERLAY) {
    GfxSetTexCoordIndex(1, 0, 0);
    GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
    if (GetModelOverlayTexture()) GfxSetTexture(1, GetModelOverlayTexture(), 0);
    if (saved) GfxGetTransform(GFX_TS_TEXTURE1, saved);
    Mat4 identity;
    GfxSetTransform(GFX_TS_TEXTURE1, GetModelOverlayTexMatrix() ? GetModelOverlayTexMatrix() : &identity);
    // Set after the alpha rows above, this replaces their choice for stage 1: the overlay changes
    // colour but not opacity.
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_CURRENT);
  } else {
    // Clears what a projected or overlay model drawn earlier may have left on stage 1.
    GfxSetTexCoordIndex(1, 0, 0);
    GfxSetTextureTransformFlags(1, GFX_TTFF_DISABLE, 0);
    GfxSetTexture(1, nullptr, 0);
  }
  return 1;
}

// Draws a skinned container in two steps per subset. Faces bound to one bone are drawn from the
// unposed copy under that bone's palette matrix; then the influence vertices are overwritten with
// their blended positions and the remaining faces drawn under identity. Missing data or a refused
// lock answers 0, while a failed draw call is only printed.
int CBTF::DrawIndexedPrimitive(BTFMeshContainer* container, int positionsOnly) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh || !mesh->m_pVertices) return 0;
  if (!BuildBonePalette(container)) return 0;
  // Zero offsets: the model's texture scroll is applied to static meshes, not to skinned ones.
  if (!CopyMeshToModelBuffer(mesh, 0.0f, 0.0f, "CBTF::DrawIndexedPrimitive")) return 0;
  BindModelVertexStream();
  Mat4 identity;
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    GfxTexture* tex = nullptr;
    if (ResolveSubsetTexture(subset, true, &tex)) GfxSetTexture(0, tex, 0);
    GfxSetMaterial(&g_defaultMaterial);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawIndexedPrimitive")) return 0;
    g_modelBufferStats.facesCopied += subset->m_nFaces;
    BindModelIndexStream();
    // The group number doubles as the palette index, so groups at or past the container's bone
    // count are skipped.
    for (uint16_t g = 0; g < subset->m_wBoneGroups && g < container->m_wBoneCount; ++g) {
      if (subset->m_pGroupCount[g] == 0) continue;
      GfxSetTransform(GFX_TS_WORLD, &g_matBonePalette[g]);
      // Group starts count faces and the draw wants an index: a group starting at face 10 with 4
      // faces reads indices 30 to 41.
      if (GfxFailed(GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 3 * subset->m_pGroupStart[g],
                                            subset->m_pGroupCount[g])))
        PrintLine("CBTF::DrawIndexedPrimitive FAIL 1\n");
    }
    void* data = nullptr;
    // This lock must keep the contents of the buffer. Only the influence slots are rewritten, and
    // the other vertices of the copy are still needed by later subsets. It comes after the rigid
    // groups, which need their vertices unposed.
    if (!GfxLockSharedVertices(g_pModelVB, mesh->m_nVertices, MODEL_VB_VERTEX_SIZE, 0, &data,
                               "CBTF::DrawIndexedPrimitive"))
      return 0;
    g_modelBufferStats.verticesCopied += subset->m_nInf1 + subset->m_nInf2 + subset->m_nInf3 + subset->m_nInf4;
    BlendInfluenceVertices(static_cast<BTFVertex*>(data), mesh, subset, container->m_wBoneCount, positionsOnly != 0);
    g_pModelVB->Unlock();
    // The blended vertices are already in world space; a bone matrix left here would move them a
    // second time.
    GfxSetTransform(GFX_TS_WORLD, &identity);
    if (subset->m_iBlendCount && GfxFailed(GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices,
                                                                   3 * subset->m_iBlendStart, subset->m_iBlendCount)))
      PrintLine("CBTF::DrawIndexedPrimitive FAIL 2\n");
  }
  return 1;
}

// Draws a container that follows a single frame: the mesh is copied once, then each subset
// replaces the indices and is drawn from index 0 under the same world matrix.
int CBTF::DrawStaticMesh(BTFMeshContainer* container, const Mat4& world) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh) return 0;
  // Tested before the vertex pointer, so an empty mesh without an array counts as drawn and does
  // not stop the walk over the frames.
  if (mesh->m_nVertices == 0) return 1;
  if (!mesh->m_pVertices) return 0;
  if (!CopyMeshToModelBuffer(mesh, m_fTexScrollU, m_fTexScrollV, "CBTF::DrawStaticMesh")) return 0;
  g_modelBufferStats.verticesCopied += mesh->m_nVertices;
  BindModelVertexStream();
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    GfxTexture* tex = nullptr;
    if (ResolveSubsetTexture(subset, false, &tex)) GfxSetTexture(0, tex, 0);
    GfxSetMaterial(&g_defaultMaterial);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawStaticMesh")) return 0;
    g_modelBufferStats.facesCopied += subset->m_nFaces;
    GfxSetTransform(GFX_TS_WORLD, &world);
    BindModelIndexStream();
    if (subset->m_nFaces) GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 0, subset->m_nFaces);
  }
  return 1;
}

// Draws the frame's own containers, then its children, depth first. The combined matrices are read
// as they stand, so they must be up to date beforehand. The first failure ends the whole walk with
// 0.
int CBTF::DrawFrame(BTFFrame* frame, int resetTexture) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    int ok = c->IsSkinned() ? DrawIndexedPrimitive(c, 0) : DrawStaticMesh(c, frame->m_matCombined);
    if (!ok) return 0;
  }
  // The first letter first: nearly every frame is named otherwise, and the
  // name is asked on every draw.
  const char* name = frame->m_szName;
  // The whole name must match in any case: "NOT" does, "notch" does not. The frame's own meshes
  // are already drawn by now, so the plain texture matrix applies to its descendants only.
  const bool reset = resetTexture && name && (name[0] == 'n' || name[0] == 'N') && strcasecmp(name, "not") == 0;
  Mat4 savedTexture;
  if (reset) {
    GfxGetTransform(GFX_TS_TEXTURE0, &savedTexture);
    Mat4 identity;
    GfxSetTransform(GFX_TS_TEXTURE0, &identity);
  }
  int result = 1;
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling) {
    if (!DrawFrame(child, resetTexture)) {
      // Leaving the loop instead of returning lets the saved texture matrix be restored after a
      // failure too.
      result = 0;
      break;
    }
  }
  if (reset) GfxSetTransform(GFX_TS_TEXTURE0, &savedTexture);
  return result;
}

// Same walk as DrawFrame without the texture matrix reset. Blended vertices of skinned meshes get
// new positions but keep their unposed normals; static meshes draw as usual.
int CBTF::DrawFrameNoNormals(BTFFrame* frame) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    int ok = c->IsSkinned() ? DrawIndexedPrimitive(c, 1) : DrawStaticMesh(c, frame->m_matCombined);
    if (!ok) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!DrawFrameNoNormals(child)) return 0;
  return 1;
}

// Adds one static mesh to a batch that Render draws with a single call. Vertices go to world space
// on the CPU, because meshes of different frames then share one world matrix. The counters must
// start at zero and give the next free place in each buffer. No texture is chosen here: the batch
// uses the one bound to stage 0.
int CBTF::AppendStaticMesh(BTFMeshContainer* container, const Mat4& world, int* faceCounter, int* vertexCounter,
                           int* indexCounter) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh) return 0;
  if (mesh->m_nVertices == 0) return 1;
  if (!mesh->m_pVertices) return 0;
  // The batch of one model must stay inside the shared buffers: the lock
  // covers everything written so far plus this mesh and is refused past the
  // end.
  uint32_t first = uint32_t(*vertexCounter);
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pModelVB, first + mesh->m_nVertices, MODEL_VB_VERTEX_SIZE, 0, &data,
                             "CBTF::AppendStaticMesh"))
    return 0;
  // Writing starts behind the earlier meshes: with 100 vertices in place, a mesh of 50 locks 150
  // and fills slots 100 to 149.
  BTFVertex* dst = static_cast<BTFVertex*>(data) + first;
  bool scroll = m_fTexScrollU != 0.0f || m_fTexScrollV != 0.0f;
  for (uint32_t i = 0; i < mesh->m_nVertices; ++i) {
    const BTFVertex& v = mesh->m_pVertices[i];
    Vec3 p, n;
    TransformPoint(&p, Vec3{v.x, v.y, v.z}, world);
    TransformNormal(&n, Vec3{v.nx, v.ny, v.nz}, world);
    dst[i] = BTFVertex{p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
    if (scroll) {
      dst[i].u += m_fTexScrollU;
      dst[i].v += m_fTexScrollV;
    }
  }
  g_pModelVB->Unlock();
  // The batch is drawn with a base vertex of 0, so each index must carry the mesh's offset itself:
  // vertex 7 of a mesh placed at 100 becomes 107. Indices are 16 bits wide, so a batch can address
  // at most 65536 vertices.
  uint32_t base = first;
  *vertexCounter += int(mesh->m_nVertices);
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    if (subset->m_nFaces == 0) continue;
    uint32_t at = uint32_t(*indexCounter);
    if (!GfxLockSharedIndices(g_pModelIB, at + 3 * subset->m_nFaces, 0, &data, "CBTF::AppendStaticMesh")) return 0;
    uint16_t* idx = static_cast<uint16_t*>(data) + at;
    for (uint32_t i = 0; i < subset->m_nFaces; ++i) {
      uint32_t f = subset->m_pFaceIndices[i];
      // A face number outside the mesh yields three equal indices, a point on the mesh's first
      // vertex, so the index count stays at three per face.
      const uint32_t* v = f < mesh->m_nFaces ? mesh->m_pFaces[f].v : nullptr;
      for (int k = 0; k < 3; ++k) idx[i * 3 + k] = uint16_t(base + (v ? v[k] : 0));
    }
    g_pModelIB->Unlock();
    *faceCounter += int(subset->m_nFaces);
    *indexCounter += int(3 * subset->m_nFaces);
  }
  return 1;
}

// Passes the same counters through the whole tree, so each mesh lands behind the one before. After
// a failure they may already include part of a mesh; Render then draws nothing of the batch.
int CBTF::AppendFrame(BTFFrame* frame, int* faceCounter, int* vertexCounter, int* indexCounter) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    if (c->IsSkinned()) continue;  // skinned meshes stay out of the batch
    if (!AppendStaticMesh(c, frame->m_matCombined, faceCounter, vertexCounter, indexCounter)) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!AppendFrame(child, faceCounter, vertexCounter, indexCounter)) return 0;
  return 1;
}

// Merges the rigid groups and influence lists into one array with four weights and four bones per
// vertex. It is built once and kept on the mesh, so later calls return at once and do not pick up
// changes to the lists.
int CBTF::BuildSkinVertices(BTFMeshContainer* container) {
  BTFMesh* mesh = container ? container->m_pMesh : nullptr;
  if (!mesh || !mesh->m_pVertices) return 0;
  if (mesh->m_pSkinVertices) return 1;
  // The empty parentheses value-initialise the array, for the vertices that no group or list below
  // reaches.
  auto* skin = new BTFSkinVertex[mesh->m_nVertices]();
  for (uint32_t i = 0; i < mesh->m_nVertices; ++i) skin[i].vertex = mesh->m_pVertices[i];
  // Fills unused places with zero: weights 0.7 and 0.3 on bones 4 and 9 become 0.7, 0.3, 0, 0 and
  // 4, 9, 0, 0. Each call replaces the whole entry, so the order below matters: a vertex found in
  // a rigid group and in a list keeps the list's weights.
  auto put = [&](uint32_t v, const float* w, const uint8_t* b, int n) {
    if (v >= mesh->m_nVertices) return;
    for (int k = 0; k < 4; ++k) {
      skin[v].weights[k] = k < n ? w[k] : 0.0f;
      skin[v].bones[k] = k < n ? b[k] : 0;
    }
  };
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    const BTFSubset& subset = container->m_pSubsets[s];
    const float one = 1.0f;
    for (uint16_t g = 0; g < subset.m_wBoneGroups; ++g) {
      uint8_t bone = uint8_t(g);
      for (uint32_t i = 0; i < subset.m_pGroupCount[g]; ++i) {
        uint32_t at = subset.m_pGroupStart[g] + i;
        // A position past the subset's faces is turned into the mesh's face count, which the next
        // test rejects along with bad face numbers.
        uint32_t f = at < subset.m_nFaces ? subset.m_pFaceIndices[at] : mesh->m_nFaces;
        if (f >= mesh->m_nFaces) continue;
        for (uint32_t v : mesh->m_pFaces[f].v) put(v, &one, &bone, 1);
      }
    }
    for (uint32_t i = 0; i < subset.m_nInf1; ++i) {
      uint8_t b = subset.m_pInf1[i].bone;
      put(subset.m_pInf1[i].vertex, &one, &b, 1);
    }
    // Works for the two, three and four bone records alike; count must match the record type and
    // not exceed the four local places. The bytes are copied out because the records are packed
    // and their floats may be misaligned.
    auto list = [&](const auto* records, uint32_t n, int count) {
      for (uint32_t i = 0; i < n; ++i) {
        float w[4];
        uint8_t b[4];
        std::memcpy(w, records[i].weights, sizeof(float) * size_t(count));
        std::memcpy(b, records[i].bones, size_t(count));
        put(records[i].vertex, w, b, count);
      }
    };
    list(subset.m_pInf2, subset.m_nInf2, 2);
    list(subset.m_pInf3, subset.m_nInf3, 3);
    list(subset.m_pInf4, subset.m_nInf4, 4);
  }
  mesh->m_pSkinVertices = skin;
  return 1;
}
