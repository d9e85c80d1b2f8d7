// The program's three effect files: the shadow-map effect, the effect that
// draws the world by the shadow map, and the blur effect. A null effect is
// not available; every user tests for it.
#pragma once

#include "platform/gfx/gfx_effect.h"

inline constexpr const char* SHADOW_MAP_EFFECT_FILE = ".\\fx\\shadowmap.fxo";
inline constexpr const char* DRAW_BY_SHADOW_MAP_EFFECT_FILE = ".\\fx\\drawByShadowMap.fxo";
inline constexpr const char* BLUR_EFFECT_FILE = ".\\fx\\gblur.fxo";

// Reads an effect file and creates the effect on the device; 0 when the file
// is missing or unreadable or the device refuses it.
int LoadEffectFile(const char* path, GfxEffect** effect);

class BCDxEffectMgr {
 public:
  // With shader model 2 vertex and pixel programs and pixel flow control:
  // the shadow-map effect, then the draw-by-shadow-map effect; 1 when both
  // loaded (a first one that loaded stays loaded).
  int LoadShadowEffects();
  // With shader model 2 programs: the blur effect.
  int LoadBlurEffect();
  int Release();
  int OnLostDevice();
  int OnResetDevice();

  GfxEffect* m_pShadowMapEffect = nullptr;
  GfxEffect* m_pDrawByShadowMapEffect = nullptr;
  GfxEffect* m_pBlurEffect = nullptr;
};

extern BCDxEffectMgr g_bcDxEffectMgr;
