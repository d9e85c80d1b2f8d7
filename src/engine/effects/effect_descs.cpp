/*
 * Describes the three effect files as constant tables and registers them with the device layer.
 * Each description joins a name, a parameter table, a technique table and a set of inputs that
 * says which parameter plays which role, such as world matrix or fog start. Techniques and inputs
 * refer to parameters by string, so a renamed parameter has to change in its table, in the rows
 * that use it and in the code that sets it. LoadEffectFile calls RegisterEngineEffects ahead of
 * creating an effect.
 */
#include "engine/effects/effect_descs.h"

#include "platform/gfx/gfx_effect.h"

namespace {
// RenderShadowMapPass also knows g_matLightWorldView and g_matLightProj, which are not listed
// here; it asks HasParameter before setting those two.
constexpr GfxEffectParamDesc kShadowMapParams[] = {
    {"g_matLightWorld", GFX_EPK_MATRIX},
    {"g_matLightView", GFX_EPK_MATRIX},
    {"g_matLightViewProj", GFX_EPK_MATRIX},
    {"tex0", GFX_EPK_TEXTURE},
};

// The five rows share one program and read tex0, and differ in name only. RenderShadowMapPass
// looks up four of them by name and draws no casters if one is not found, so those names must
// stay; techShadowMapAlphaBatch is the one it does not ask for.
constexpr GfxEffectTechniqueDesc kShadowMapTechniques[] = {
    {"techShadowMap0", GFX_EPROG_SHADOW_DEPTH, "tex0", nullptr, nullptr, nullptr},
    {"techShadowMap1", GFX_EPROG_SHADOW_DEPTH, "tex0", nullptr, nullptr, nullptr},
    {"techShadowMapAlpha", GFX_EPROG_SHADOW_DEPTH, "tex0", nullptr, nullptr, nullptr},
    {"techShadowMapAlphaBatch", GFX_EPROG_SHADOW_DEPTH, "tex0", nullptr, nullptr, nullptr},
    {"techUnitMakeShadowMap", GFX_EPROG_SHADOW_DEPTH, "tex0", nullptr, nullptr, nullptr},
};

// The spellings g_fMapWitdh and g_fUseDaljakEffect must stay identical to those in the mapWidth
// and useOverlay inputs further down.
constexpr GfxEffectParamDesc kDrawByShadowMapParams[] = {
    {"g_matViewProj", GFX_EPK_MATRIX},
    {"g_matWorld", GFX_EPK_MATRIX},
    {"g_matWorldViewProj", GFX_EPK_MATRIX},
    {"g_matLightViewProj", GFX_EPK_MATRIX},
    {"g_matLightViewProjTex", GFX_EPK_MATRIX},
    {"g_matLightViewProjTex0", GFX_EPK_MATRIX},
    {"g_matLightViewProjTex1", GFX_EPK_MATRIX},
    {"g_matTransTexCoord0", GFX_EPK_MATRIX},
    {"g_diffLightDir", GFX_EPK_VECTOR},
    {"g_diffLightDirForUnit", GFX_EPK_VECTOR},
    {"g_terrainColor", GFX_EPK_VECTOR},
    {"g_terrainFogColor", GFX_EPK_VECTOR},
    {"g_specularLight", GFX_EPK_VECTOR},
    {"g_cameraPos", GFX_EPK_VECTOR},
    {"g_fAmbientColor", GFX_EPK_VECTOR},
    {"g_fAmbientLightTile", GFX_EPK_VECTOR},
    {"g_diffuseLightColor", GFX_EPK_VECTOR},
    {"g_fGlobalAlpha", GFX_EPK_FLOAT},
    {"g_fUseDaljakEffect", GFX_EPK_FLOAT},
    {"g_fMapWitdh", GFX_EPK_FLOAT},
    {"g_fMapHeight", GFX_EPK_FLOAT},
    {"g_fShadowMapWidth", GFX_EPK_FLOAT},
    {"g_fShadowMapHeight", GFX_EPK_FLOAT},
    {"g_fInverseShadowSize", GFX_EPK_FLOAT},
    {"g_fFogStart", GFX_EPK_FLOAT},
    {"g_fFogEnd", GFX_EPK_FLOAT},
    {"g_fSpecularPower", GFX_EPK_FLOAT},
    {"g_fShadowMapBias", GFX_EPK_FLOAT},
    {"tex0", GFX_EPK_TEXTURE},
    {"tex1", GFX_EPK_TEXTURE},
    {"daljackEffectTex", GFX_EPK_TEXTURE},
    {"shadowMapTex", GFX_EPK_TEXTURE},
    {"cascadeShadowMapTex0", GFX_EPK_TEXTURE},
    {"baseTex", GFX_EPK_TEXTURE},
    {"tileTex", GFX_EPK_TEXTURE},
    {"tileAlphaTex", GFX_EPK_TEXTURE},
};

// Each row gives the technique, its program, the base texture, the alpha texture or null, the
// shadow texture and the matrix that goes with it. The last two are a pair: rows on
// cascadeShadowMapTex0 use g_matLightViewProjTex0, the others g_matLightViewProjTex. Without the
// cascade, units and terrain read shadowMapTex, but doodads, structures and grass read tex1.
// techDrawBaseTexBatch uses the cascade pair although its name does not say so.
constexpr GfxEffectTechniqueDesc kDrawByShadowMapTechniques[] = {
    {"techDrawUnitBySM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "shadowMapTex", "g_matLightViewProjTex"},
    {"techDrawUnitByCascadeSM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawDoodadBySM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "tex1", "g_matLightViewProjTex"},
    {"techDrawDoodadByCascadeSM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawStructBatchBySM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "tex1", "g_matLightViewProjTex"},
    {"techDrawStructBatchByCascadeSM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawGrassBatchBySM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "tex1", "g_matLightViewProjTex"},
    {"techDrawGrassBatchByCascadeSM", GFX_EPROG_SHADOWED_MODEL, "tex0", nullptr, "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawBaseTex", GFX_EPROG_SHADOWED_TERRAIN, "baseTex", nullptr, "shadowMapTex", "g_matLightViewProjTex"},
    {"techDrawBaseTexBatch", GFX_EPROG_SHADOWED_TERRAIN_BATCH, "baseTex", nullptr, "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawTileTex", GFX_EPROG_SHADOWED_TERRAIN, "tileTex", "tileAlphaTex", "shadowMapTex", "g_matLightViewProjTex"},
    {"techDrawTileByCascadeSM", GFX_EPROG_SHADOWED_TERRAIN, "tileTex", "tileAlphaTex", "cascadeShadowMapTex0",
     "g_matLightViewProjTex0"},
    {"techDrawTileByCascadeSMBatch", GFX_EPROG_SHADOWED_TERRAIN_BATCH, "tileTex", "tileAlphaTex",
     "cascadeShadowMapTex0", "g_matLightViewProjTex0"},
};

constexpr GfxEffectParamDesc kBlurParams[] = {
    {"g_blurSourceWidthStep", GFX_EPK_FLOAT},
    {"g_blurSourceHeightStep", GFX_EPK_FLOAT},
    {"blurSourceTex", GFX_EPK_TEXTURE},
};

// Horizontal and vertical blur are separate programs over the same blurSourceTex, so a blur in
// both directions takes two draws with the source changed in between.
constexpr GfxEffectTechniqueDesc kBlurTechniques[] = {
    {"techSimpleBlurHorizontal5", GFX_EPROG_BLUR_H, "blurSourceTex", nullptr, nullptr, nullptr},
    {"techSimpleBlurVertical5", GFX_EPROG_BLUR_V, "blurSourceTex", nullptr, nullptr, nullptr},
};

// Takes the array by reference, so the length comes from its type at compile time and follows
// added rows: kShadowMapTechniques gives 5. A plain pointer does not compile.
template <typename T, size_t N>
constexpr uint32_t Count(const T (&)[N]) {
  return uint32_t(N);
}

constexpr GfxEffectDesc kShadowMapEffect = {
    "shadowmap",
    kShadowMapParams,
    Count(kShadowMapParams),
    kShadowMapTechniques,
    Count(kShadowMapTechniques),
    GfxEffectInputs{.world = "g_matLightWorld", .viewProj = "g_matLightViewProj"}};

// Designated initialisers must follow the order in which GfxEffectInputs declares its members, so
// a new role goes in at its declared place and not simply at the end.
constexpr GfxEffectDesc kDrawByShadowMapEffect = {"drawbyshadowmap",
                                                  kDrawByShadowMapParams,
                                                  Count(kDrawByShadowMapParams),
                                                  kDrawByShadowMapTechniques,
                                                  Count(kDrawByShadowMapTechniques),
                                                  GfxEffectInputs{.world = "g_matWorld",
                                                                  .viewProj = "g_matViewProj",
                                                                  .worldViewProj = "g_matWorldViewProj",
                                                                  .lightViewProj = "g_matLightViewProj",
                                                                  .overlayMatrix = "g_matTransTexCoord0",
                                                                  .globalAlpha = "g_fGlobalAlpha",
                                                                  .useOverlay = "g_fUseDaljakEffect",
                                                                  .shadowBias = "g_fShadowMapBias",
                                                                  .overlayTexture = "daljackEffectTex",
                                                                  .mapWidth = "g_fMapWitdh",
                                                                  .mapHeight = "g_fMapHeight",
                                                                  .terrainColor = "g_terrainColor",
                                                                  .fogColor = "g_terrainFogColor",
                                                                  .fogStart = "g_fFogStart",
                                                                  .fogEnd = "g_fFogEnd",
                                                                  .specularLight = "g_specularLight",
                                                                  .specularPower = "g_fSpecularPower",
                                                                  .cameraPos = "g_cameraPos"}};

constexpr GfxEffectDesc kBlurEffect = {
    "gblur",
    kBlurParams,
    Count(kBlurParams),
    kBlurTechniques,
    Count(kBlurTechniques),
    GfxEffectInputs{.stepX = "g_blurSourceWidthStep", .stepY = "g_blurSourceHeightStep"}};
}  // namespace

// Uses &= rather than a short-circuit test, so a failed registration does not keep the later ones
// from being tried: results 1, 0, 1 register the third and answer 0. The descriptions have static
// storage, so the pointers handed over stay valid while the program runs.
int RegisterEngineEffects() {
  int ok = GfxRegisterEffect(&kShadowMapEffect);
  ok &= GfxRegisterEffect(&kDrawByShadowMapEffect);
  ok &= GfxRegisterEffect(&kBlurEffect);
  return ok;
}
