// The model-level draw entries: through an effect, into the shadow map with
// the shadow effect, and with the fixed-function pipeline (the full state
// set of Render and the reduced one of DrawFixedFunction).
#include <cstdio>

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

// The global alpha in the top byte over white: 64 gives 0x40FFFFFF.
uint32_t GlobalAlphaFactor() { return uint32_t(GetGlobalAlpha()) << 24 | 0xFFFFFFu; }

// Depth writing and the alpha test as every entry sets them.
void SetDepthWriteAndAlphaTest(uint32_t f) {
  GfxSetZWriteEnable(f & BTF_DRAW_NO_ZWRITE ? 0 : 1, 0);
  if (f & BTF_DRAW_ALPHA_TEST) {
    GfxSetAlphaTestEnable(1, 0);
    // The reference and comparison are set only while the test is on; otherwise they keep their
    // old values.
    GfxSetAlphaRef(uint32_t(GetAlphaTestRef()), 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  } else {
    GfxSetAlphaTestEnable(0, 0);
  }
}

// Sets the factors even when blending is off, so none linger from an earlier draw. The opaque case
// passes one and zero, which would also give the plain source colour.
void SetBlend(uint32_t on, uint32_t src, uint32_t dst) {
  GfxSetAlphaBlendEnable(on, 0);
  GfxSetSrcBlend(src, 0);
  GfxSetDestBlend(dst, 0);
}

// Blending of the effect draw (and of the reduced fixed-function set, which
// differs only under the factor-alpha flag).
void SetEffectBlending(uint32_t f, bool fixedFunction) {
  // The first matching flag decides, so plain alpha blending hides the two factor flags.
  if (f & BTF_DRAW_ALPHA_BLEND) {
    SetBlend(1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_CURRENT);
  } else if (f & BTF_DRAW_FACTOR_ALPHA) {
    SetBlend(1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    // The effect path leaves the alpha stage alone here, because DrawWithEffect hands the global
    // alpha over as an effect parameter.
    if (fixedFunction) {
      GfxSetAlphaStage(0, GFX_TOP_BLENDFACTORALPHA, GFX_TA_TEXTURE, GFX_TA_TEMP);
    }
  } else if (f & BTF_DRAW_TEXTURE_ALPHA_X_FACTOR) {
    SetBlend(1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  } else {
    SetBlend(0, GFX_BLEND_ONE, GFX_BLEND_ZERO);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  }
}

// Runs one mesh inside its own technique when one is given.
class TechniqueScope {
 public:
  // Without a technique the stored effect is null and both constructor and destructor do nothing;
  // the mesh then draws in whatever pass the caller has open. With one, only pass 0 runs, whatever
  // number of passes Begin reports.
  TechniqueScope(GfxEffect* effect, GfxTechnique technique) : m_effect(technique ? effect : nullptr) {
    if (!m_effect) return;
    uint32_t passes = 0;
    m_effect->SetTechnique(technique);
    m_effect->Begin(&passes, 0);
    m_effect->BeginPass(0);
  }
  // Closes the pass before the technique, the reverse of the opening order. As a destructor it
  // also runs when a failed mesh makes the frame walk return early.
  ~TechniqueScope() {
    if (!m_effect) return;
    m_effect->EndPass();
    m_effect->End();
  }
  // A copy would close the same pass twice.
  TechniqueScope(const TechniqueScope&) = delete;
  TechniqueScope& operator=(const TechniqueScope&) = delete;

 private:
  GfxEffect* m_effect;
};

// The matrix is read back from the effect, so whoever starts the draw must have set g_matViewProj
// on it first.
Mat4 ViewProjOf(GfxEffect* effect) {
  Mat4 vp;
  effect->GetMatrix("g_matViewProj", &vp);
  return vp;
}

}  // namespace

// Sets the device states and effect parameters shared by the whole model, then walks the frames.
// Either technique may be null, in which case meshes of that kind draw in the pass the caller has
// already begun.
int CBTF::DrawWithEffect(GfxEffect* effect, GfxTechnique staticTechnique, GfxTechnique skinnedTechnique) {
  if (!m_pRootFrame || !effect) return 0;
  UseSharedModelBufferTarget();
  const uint32_t f = m_dwDrawFlags;
  GfxSetZEnable(1, 0);
  GfxSetCullMode(f & BTF_DRAW_NO_CULL ? GFX_CULL_NONE : GFX_CULL_CCW, 0);
  SetDepthWriteAndAlphaTest(f);

  // The global alpha parameter is written only in the last branch, when none of the three texture
  // factor flags is set. There 128 becomes about 0.5, and -1, outside the range 0 to 1, stands for
  // no global alpha.
  if (f & (BTF_DRAW_FACTOR_COLOR | BTF_DRAW_TEXTURE_X_FACTOR))
    GfxSetTextureFactor(GetModelTextureFactor(), 0);
  else if (f & BTF_DRAW_TEXTURE_ALPHA_X_FACTOR)
    GfxSetTextureFactor(GlobalAlphaFactor(), 0);
  else
    effect->SetFloat("g_fGlobalAlpha", f & BTF_DRAW_FACTOR_ALPHA ? float(GetGlobalAlpha()) / 255.0f : -1.0f);

  if (f & BTF_DRAW_TEXTURE_ONLY) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  } else if (f & BTF_DRAW_FACTOR_COLOR) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TFACTOR);
  } else {
    // The diffuse colour is the usual second operand; the flag swaps in the texture factor.
    const uint32_t colorArg2 = f & BTF_DRAW_TEXTURE_X_FACTOR ? uint32_t(GFX_TA_TFACTOR) : uint32_t(GFX_TA_DIFFUSE);
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, colorArg2);
  }
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  SetEffectBlending(f, false);

  // The overlay is switched off explicitly so it never carries over from the
  // model drawn before.
  if (f & BTF_DRAW_OVERLAY) {
    // The parameter strings here are looked up in the effect by name and are spelled differently
    // from each other, so each must stay exactly as the effect declares it.
    effect->SetFloat("g_fUseDaljakEffect", 1.0f);
    if (GetModelOverlayTexture()) effect->SetTexture("daljackEffectTex", GetModelOverlayTexture());
    Mat4 identity;
    effect->SetMatrix("g_matTransTexCoord0", GetModelOverlayTexMatrix() ? GetModelOverlayTexMatrix() : &identity);
  } else {
    effect->SetFloat("g_fUseDaljakEffect", 0.0f);
  }
  return DrawFrameWithEffect(m_pRootFrame, effect, staticTechnique, skinnedTechnique);
}

// Draws a frame's containers before its children and stops at the first failure. Skinned
// containers ignore the frame matrix, since their placement comes from the bone palette.
int CBTF::DrawFrameWithEffect(BTFFrame* frame, GfxEffect* effect, GfxTechnique staticTechnique,
                              GfxTechnique skinnedTechnique) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    bool skinned = c->IsSkinned();
    // Living inside the loop body, the scope closes its pass before the next container opens one,
    // which may need the other technique.
    TechniqueScope scope(effect, skinned ? skinnedTechnique : staticTechnique);
    int ok = skinned ? DrawSkinnedMeshWithEffect(c, effect) : DrawStaticMeshWithEffect(c, frame->m_matCombined, effect);
    if (!ok) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!DrawFrameWithEffect(child, effect, staticTechnique, skinnedTechnique)) return 0;
  return 1;
}

// The effect counterpart of DrawStaticMesh: the world matrix goes into effect parameters instead
// of the device transform. An empty mesh counts as drawn.
int CBTF::DrawStaticMeshWithEffect(BTFMeshContainer* container, const Mat4& world, GfxEffect* effect) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh) return 0;
  if (mesh->m_nVertices == 0) return 1;
  if (!mesh->m_pVertices) return 0;
  if (!CopyMeshToModelBuffer(mesh, m_fTexScrollU, m_fTexScrollV, "CBTF::DrawStaticMeshWithEffect")) return 0;
  BindModelVertexStream();
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    // If no texture resolves, tex0 keeps the value of the subset before.
    if (GfxTexture* tex = GetSubsetTexture(subset)) effect->SetTexture("tex0", tex);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawStaticMeshWithEffect")) return 0;
    BindModelIndexStream();
    Mat4 vp = ViewProjOf(effect);
    // World comes first and view-projection second, so a vertex is placed in the world before it
    // is projected.
    Mat4 wvp = MatrixMultiply(world, vp);
    effect->SetMatrix("g_matWorld", &world);
    effect->SetMatrix("g_matWorldViewProj", &wvp);
    // Parameters changed while a pass is open reach the device only with this call, so it has to
    // stand between the last SetMatrix and the draw.
    effect->CommitChanges();
    if (subset->m_nFaces) GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 0, subset->m_nFaces);
  }
  return 1;
}

// Same two steps per subset as DrawIndexedPrimitive: rigid groups first, from unposed vertices,
// then the blended faces. The matrices travel as effect parameters, and a failed draw call is not
// reported.
int CBTF::DrawSkinnedMeshWithEffect(BTFMeshContainer* container, GfxEffect* effect) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh || !mesh->m_pVertices) return 0;
  if (!BuildBonePalette(container)) return 0;
  if (!CopyMeshToModelBuffer(mesh, 0.0f, 0.0f, "CBTF::DrawSkinnedMeshWithEffect")) return 0;
  BindModelVertexStream();
  Mat4 vp = ViewProjOf(effect);
  Mat4 identity;
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    if (GfxTexture* tex = GetSubsetTexture(subset)) effect->SetTexture("tex0", tex);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawSkinnedMeshWithEffect")) return 0;
    BindModelIndexStream();
    // Bounded by the bone count as well, because the group number is used directly as the palette
    // index.
    for (uint16_t g = 0; g < subset->m_wBoneGroups && g < container->m_wBoneCount; ++g) {
      if (subset->m_pGroupCount[g] == 0) continue;
      // Each bone needs its own product, so the parameters are set and committed again for each
      // non-empty group.
      Mat4 wvp = MatrixMultiply(g_matBonePalette[g], vp);
      effect->SetMatrix("g_matWorld", &g_matBonePalette[g]);
      effect->SetMatrix("g_matWorldViewProj", &wvp);
      effect->CommitChanges();
      GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 3 * subset->m_pGroupStart[g],
                              subset->m_pGroupCount[g]);
    }
    void* data = nullptr;
    if (!GfxLockSharedVertices(g_pModelVB, mesh->m_nVertices, MODEL_VB_VERTEX_SIZE, 0, &data,
                               "CBTF::DrawSkinnedMeshWithEffect"))
      return 0;
    // Overwrites the copy in place, so it must follow the rigid draws above. Normals are blended
    // as well here, for the effect's use.
    BlendInfluenceVertices(static_cast<BTFVertex*>(data), mesh, subset, container->m_wBoneCount, false);
    g_pModelVB->Unlock();
    effect->SetMatrix("g_matWorld", &identity);
    // The blended vertices are in world space already, so the view-projection alone completes the
    // transform.
    effect->SetMatrix("g_matWorldViewProj", &vp);
    effect->CommitChanges();
    if (subset->m_iBlendCount)
      GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 3 * subset->m_iBlendStart,
                              subset->m_iBlendCount);
  }
  return 1;
}

// Takes the skinned technique before the static one, the opposite of DrawWithEffect. Both have the
// same type, so swapped arguments compile without a warning. Only depth, culling and the alpha
// test are set; colour stages and blending stay as the caller left them.
int CBTF::DrawToShadowMap(GfxEffect* effect, int useTextures, GfxTechnique skinnedTechnique,
                          GfxTechnique staticTechnique) {
  if (!m_pRootFrame || !effect) return 0;
  UseSharedModelBufferTarget();
  const uint32_t f = m_dwDrawFlags;
  GfxSetZEnable(1, 0);
  // No culling wins over the clockwise flag when both are set.
  GfxSetCullMode(f & BTF_DRAW_NO_CULL ? GFX_CULL_NONE : f & BTF_DRAW_SHADOW_CULL_CW ? GFX_CULL_CW : GFX_CULL_CCW, 0);
  SetDepthWriteAndAlphaTest(f);
  return DrawFrameToShadowMap(m_pRootFrame, effect, useTextures, skinnedTechnique, staticTechnique);
}

// Same walk as DrawFrameWithEffect, including one technique scope per container.
int CBTF::DrawFrameToShadowMap(BTFFrame* frame, GfxEffect* effect, int useTextures, GfxTechnique skinnedTechnique,
                               GfxTechnique staticTechnique) {
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    bool skinned = c->IsSkinned();
    TechniqueScope scope(effect, skinned ? skinnedTechnique : staticTechnique);
    int ok = skinned ? DrawSkinnedMeshToShadowMap(c, effect, useTextures)
                     : DrawStaticMeshToShadowMap(c, frame->m_matCombined, effect, useTextures);
    if (!ok) return 0;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!DrawFrameToShadowMap(child, effect, useTextures, skinnedTechnique, staticTechnique)) return 0;
  return 1;
}

// Each rigid group is drawn with its bone matrix in g_matLightWorld. The other faces follow after
// their vertices were moved by their heaviest bone alone, which is cheaper than the full blend but
// bends less smoothly at joints.
int CBTF::DrawSkinnedMeshToShadowMap(BTFMeshContainer* container, GfxEffect* effect, int useTextures) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh || !mesh->m_pVertices) return 0;
  if (!BuildBonePalette(container)) return 0;
  if (!CopyMeshToModelBuffer(mesh, 0.0f, 0.0f, "CBTF::DrawSkinnedMeshToShadowMap")) return 0;
  BindModelVertexStream();
  Mat4 identity;
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    // When useTextures is zero, tex0 is not touched and no picture is requested.
    if (useTextures)
      if (GfxTexture* tex = GetSubsetTexture(subset)) effect->SetTexture("tex0", tex);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawSkinnedMeshToShadowMap")) return 0;
    BindModelIndexStream();
    for (uint16_t g = 0; g < subset->m_wBoneGroups && g < container->m_wBoneCount; ++g) {
      if (subset->m_pGroupCount[g] == 0) continue;
      effect->SetMatrix("g_matLightWorld", &g_matBonePalette[g]);
      effect->CommitChanges();
      if (GfxFailed(GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 3 * subset->m_pGroupStart[g],
                                            subset->m_pGroupCount[g]))) {
        std::fputs("CBTF::DrawIndexedPrimitive FAIL 1\n", stdout);
        std::fflush(stdout);
      }
    }
    void* data = nullptr;
    if (!GfxLockSharedVertices(g_pModelVB, mesh->m_nVertices, MODEL_VB_VERTEX_SIZE, 0, &data,
                               "CBTF::DrawSkinnedMeshToShadowMap"))
      return 0;
    ShadowInfluenceVertices(static_cast<BTFVertex*>(data), mesh, subset, container->m_wBoneCount);
    g_pModelVB->Unlock();
    // The vertices now hold world positions, so the last bone matrix must not stay in the
    // parameter.
    effect->SetMatrix("g_matLightWorld", &identity);
    effect->CommitChanges();
    if (subset->m_iBlendCount)
      GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 3 * subset->m_iBlendStart,
                              subset->m_iBlendCount);
  }
  return 1;
}

// Sets no matrix parameter itself: the frame matrix is only handed to the registered callback.
// Without a callback the effect's matrices stay as they were.
int CBTF::DrawStaticMeshToShadowMap(BTFMeshContainer* container, const Mat4& frameMatrix, GfxEffect* effect,
                                    int useTextures) {
  BTFMesh* mesh = container->m_pMesh;
  if (!mesh) return 0;
  if (mesh->m_nVertices == 0) return 1;
  if (!mesh->m_pVertices) return 0;
  if (!CopyMeshToModelBuffer(mesh, m_fTexScrollU, m_fTexScrollV, "CBTF::DrawStaticMeshToShadowMap")) return 0;
  BindModelVertexStream();
  for (uint32_t s = 0; s < container->m_nSubsets; ++s) {
    BTFSubset* subset = &container->m_pSubsets[s];
    if (useTextures)
      if (GfxTexture* tex = GetSubsetTexture(subset)) effect->SetTexture("tex0", tex);
    GfxSetMaterial(&g_defaultMaterial);
    if (!WriteSubsetFaces(mesh, subset, "CBTF::DrawStaticMeshToShadowMap")) return 0;
    // Called before CommitChanges, so parameters the callback sets on the effect still reach this
    // draw.
    if (StaticShadowFn fn = GetStaticShadowCallback()) fn(&frameMatrix);
    BindModelIndexStream();
    effect->CommitChanges();
    if (subset->m_nFaces) GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, mesh->m_nVertices, 0, subset->m_nFaces);
  }
  return 1;
}

// Handles fewer flags than Render. Depth testing is left as the caller set it, the overlay is not
// drawn, and the multiply and texture-times-factor flags fall through to the default rows. Frames
// are walked by DrawFrameNoNormals.
int CBTF::DrawFixedFunction() {
  if (!m_pRootFrame) return 0;
  UseSharedModelBufferTarget();
  const uint32_t f = m_dwDrawFlags;
  GfxSetCullMode(f & BTF_DRAW_NO_CULL ? GFX_CULL_NONE : GFX_CULL_CCW, 0);
  SetDepthWriteAndAlphaTest(f);
  if (f & BTF_DRAW_FACTOR_COLOR)
    GfxSetTextureFactor(GetModelTextureFactor(), 0);
  else if (f & (BTF_DRAW_FACTOR_ALPHA | BTF_DRAW_TEXTURE_ALPHA_X_FACTOR))
    GfxSetTextureFactor(GlobalAlphaFactor(), 0);

  if (f & BTF_DRAW_TEXTURE_ONLY) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & BTF_DRAW_FACTOR_COLOR) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TFACTOR);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & BTF_DRAW_PROJECTED) {
    // The projected row takes the texture without the diffuse colour, whereas Render multiplies
    // the two.
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetColorStage(1, GFX_TOP_MODULATE, GFX_TA_CURRENT, GFX_TA_TEXTURE);
  } else {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  }
  SetEffectBlending(f, true);

  if (f & BTF_DRAW_PROJECTED) {
    GfxSetTexture(1, GetModelProjectedTexture(), 0);
    GfxSetTexCoordIndex(1, GFX_TCI_CAMERASPACEPOSITION, 0);
    // Four coordinates with a divide by the last, where SetRenderStates uses three.
    GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT4 | GFX_TTFF_PROJECTED, 0);
    Mat4 view, inverse;
    GfxGetTransform(GFX_TS_VIEW, &view);
    MatrixInverse(&inverse, view);
    const Mat4* projector = GetModelProjectorMatrix();
    // Undoes the view first, then applies the projector to the world position; with no projector
    // the world position itself is used.
    Mat4 m = projector ? MatrixMultiply(inverse, *projector) : inverse;
    GfxSetTransform(GFX_TS_TEXTURE1, &m);
  } else {
    // Stage 1 keeps its texture, but without the projected flag each colour row above has disabled
    // that stage.
    GfxSetTexCoordIndex(1, 0, 0);
    GfxSetTextureTransformFlags(1, GFX_TTFF_DISABLE, 0);
  }
  return DrawFrameNoNormals(m_pRootFrame);
}

// Draws the model frame by frame, or with batched set gathers its static meshes into one call. The
// batch leaves out skinned meshes, ignores resetTexture and uses a single texture for all subsets.
int CBTF::Render(int resetTexture, int batched) {
  if (!m_pRootFrame) return 0;
  UseSharedModelBufferTarget();
  Mat4 savedStage1;
  SetRenderStates(&savedStage1);
  int result;
  if (!batched) {
    result = DrawFrame(m_pRootFrame, resetTexture);
  } else {
    int faces = 0, vertices = 0, indices = 0;
    result = AppendFrame(m_pRootFrame, &faces, &vertices, &indices);
    // A model with only skinned meshes gathers no faces, and then no draw is issued. After a
    // failed append the partial batch is dropped.
    if (result && faces > 0) {
      BindModelVertexStream();
      BindModelIndexStream();
      GfxSetMaterial(&g_defaultMaterial);
      Mat4 identity;
      // The batch vertices were moved to world space while being appended.
      GfxSetTransform(GFX_TS_WORLD, &identity);
      g_modelBufferStats.verticesCopied += uint32_t(vertices);
      g_modelBufferStats.facesCopied += uint32_t(faces);
      GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, uint32_t(vertices), 0, uint32_t(faces));
    }
  }
  // These are the two flags under which SetRenderStates filled the saved matrix; restoring it in
  // other cases would load a matrix that was never read from the device. It also runs when the
  // draw failed.
  if (m_dwDrawFlags & (BTF_DRAW_PROJECTED | BTF_DRAW_OVERLAY)) GfxSetTransform(GFX_TS_TEXTURE1, &savedStage1);
  return result;
}
