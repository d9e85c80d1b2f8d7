/*
 * Keeps drawing settings in file-local variables that outside code reaches only through the
 * functions below. A setter replaces the value and does nothing else: no range check, no drawing,
 * no call of a stored callback. A getter answers the last value set, or the default if none was,
 * so pointer and callback getters can answer null. There is no lock, so threads that share a
 * setting need their own ordering.
 */
#include "engine/device/engine_settings.h"

namespace {
int g_iGlobalAlpha = 127;
int g_iAlphaTestRef = 1;
uint32_t g_uiModelTextureFactor = 0xFFFFFFFFu;
int g_iModelTextureGroup = -1;
// Constant initial values are in place before constructors of global objects run, so a source
// installed by BCTexMgr's constructor during start-up is not overwritten here.
ModelTextureSourceFn g_pfnModelTextureSource = nullptr;
GfxTexture* g_pModelOverrideTexture = nullptr;
GfxTexture* g_pModelProjectedTexture = nullptr;
const Mat4* g_pModelProjectorMatrix = nullptr;
GfxTexture* g_pModelOverlayTexture = nullptr;
const Mat4* g_pModelOverlayTexMatrix = nullptr;
StaticShadowFn g_pfnStaticShadow = nullptr;
}  // namespace

void SetGlobalAlpha(int alpha) { g_iGlobalAlpha = alpha; }
int GetGlobalAlpha() { return g_iGlobalAlpha; }
void SetAlphaTestRef(int ref) { g_iAlphaTestRef = ref; }
int GetAlphaTestRef() { return g_iAlphaTestRef; }
void SetModelTextureFactor(uint32_t argb) { g_uiModelTextureFactor = argb; }
uint32_t GetModelTextureFactor() { return g_uiModelTextureFactor; }
void SetModelTextureGroup(int group) { g_iModelTextureGroup = group; }
void ClearModelTextureGroup() { g_iModelTextureGroup = -1; }
int GetModelTextureGroup() { return g_iModelTextureGroup; }
void SetModelTextureSource(ModelTextureSourceFn fn) { g_pfnModelTextureSource = fn; }
ModelTextureSourceFn GetModelTextureSource() { return g_pfnModelTextureSource; }
void SetModelOverrideTexture(GfxTexture* texture) { g_pModelOverrideTexture = texture; }
GfxTexture* GetModelOverrideTexture() { return g_pModelOverrideTexture; }
void SetModelProjectedTexture(GfxTexture* texture) { g_pModelProjectedTexture = texture; }
GfxTexture* GetModelProjectedTexture() { return g_pModelProjectedTexture; }
void SetModelProjectorMatrix(const Mat4* matrix) { g_pModelProjectorMatrix = matrix; }
const Mat4* GetModelProjectorMatrix() { return g_pModelProjectorMatrix; }
void SetModelOverlayTexture(GfxTexture* texture) { g_pModelOverlayTexture = texture; }
GfxTexture* GetModelOverlayTexture() { return g_pModelOverlayTexture; }
void SetModelOverlayTexMatrix(const Mat4* matrix) { g_pModelOverlayTexMatrix = matrix; }
const Mat4* GetModelOverlayTexMatrix() { return g_pModelOverlayTexMatrix; }
void SetStaticShadowCallback(StaticShadowFn fn) { g_pfnStaticShadow = fn; }
StaticShadowFn GetStaticShadowCallback() { return g_pfnStaticShadow; }
