// The unit shadow texture, used when shadow maps are off: the units near the
// player (or the selection screen's characters) rendered from above into a
// white square, blurred, and laid onto the ground by the terrain and props
// through g_matUnitShadowTexProj.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "platform/math/math_types.h"

extern int32_t g_iUnitShadowTexSize;
extern GfxTexture* g_pUnitShadowTex;
extern GfxTexture* g_pUnitShadowBlurTex;
extern Mat4 g_matUnitShadowTexProj;
extern Plane g_planesShadowCull[6];

int CreateUnitShadowTextures();
void ReleaseUnitShadowTextures();
// Mode 0: the world around (x, y, z), only with a shadow level set; modes 1
// to 3: the selection screen's characters.
void RenderUnitShadowTexture(float x, float y, float z, int mode);
