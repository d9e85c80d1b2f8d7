// Process-wide switches, values and callbacks through which the game side
// tells model and picture drawing how to behave. Pointers are stored, not
// copied or counted: the caller keeps what it set alive while it is set.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

class BCImage;

// Fetches a model material's texture at draw time.
using ModelTextureSourceFn = BCImage* (*)(const char* name, int bucket, int type, int group);
// Called with each static mesh's world matrix during the shadow-map pass.
using StaticShadowFn = void (*)(const Mat4* world);

void SetGlobalAlpha(int alpha);
int GetGlobalAlpha();
void SetAlphaTestRef(int ref);
int GetAlphaTestRef();
void SetModelTextureFactor(uint32_t argb);
uint32_t GetModelTextureFactor();
void SetModelTextureGroup(int group);
void ClearModelTextureGroup();
int GetModelTextureGroup();
void SetModelTextureSource(ModelTextureSourceFn fn);
ModelTextureSourceFn GetModelTextureSource();
void SetModelOverrideTexture(GfxTexture* texture);
GfxTexture* GetModelOverrideTexture();
void SetModelProjectedTexture(GfxTexture* texture);
GfxTexture* GetModelProjectedTexture();
void SetModelProjectorMatrix(const Mat4* matrix);
const Mat4* GetModelProjectorMatrix();
void SetModelOverlayTexture(GfxTexture* texture);
GfxTexture* GetModelOverlayTexture();
void SetModelOverlayTexMatrix(const Mat4* matrix);
const Mat4* GetModelOverlayTexMatrix();
void SetStaticShadowCallback(StaticShadowFn fn);
StaticShadowFn GetStaticShadowCallback();
// The force-DDS switch, the bounding-box switch and the engine texture
// folder are read while a model file loads and live with the model reader
// (engine/model/model_settings.h).
