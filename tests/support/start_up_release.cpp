#include "support/start_up_release.h"

#include "app/mouse_cursor.h"
#include "engine/cache/tex_mgr.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/ui_fonts.h"
#include "ui/balloon_frames.h"
#include "uimgr/hud_pictures.h"

void ReleaseStartUpResources() {
  g_bcTexMgr.StopLoaderThread();
  // A later frame would draw its units through the effect of a device that
  // is gone.
  SetShadowMapEnabled(0);
  ReleaseShadowMapTextures();
  g_bcDxEffectMgr.Release();
  ReleaseUnitShadowTextures();
  ReleaseGlowTargets();
  // The fonts keep their font files open: a later start-up would read none.
  FreeUIFonts();
  FreeBalloonFrames();
  ReleaseHudAtlas();
  FreeMouseCursors();
  ShutdownSoundSystem();
}
