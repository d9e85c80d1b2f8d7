// The glow post effect: the finished scene is copied, shrunk to half size,
// cubed by self-multiplication so only its bright parts stay, and blurred
// with a box of weighted taps; the world frame adds the result over the
// screen.
#pragma once

#include "platform/gfx/gfx_device.h"

extern GfxTexture* g_pGlowSceneCopyTex;
extern GfxTexture* g_pGlowSceneTex;
extern GfxTexture* g_pGlowTarget;
extern GfxTexture* g_pGlowHalfCopyTex;
extern GfxTexture* g_pGlowHalfTex;
extern int g_iGlowBlurRadius;
extern int g_iGlowMultiplyPasses;

int CreateGlowTargets();
void ReleaseGlowTargets();
void RenderGlowPostEffect();
