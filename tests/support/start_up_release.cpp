#include "support/start_up_release.h"

#include "Share/quest_manager.h"
#include "app/loading_screen.h"
#include "app/mouse_cursor.h"
#include "app/shared_pictures.h"
#include "engine/cache/tex_mgr.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/ui_fonts.h"
#include "ui/balloon_frames.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "windows/quest/npc_info_table.h"

void FreeLoadingScreenPictures() {
  auto free = [](BCImage** slot) {
    bool shared = false;
    for (BCImage* tab : g_pInventoryTabs) shared = shared || (*slot && *slot == tab);
    if (!shared) delete *slot;
    *slot = nullptr;
  };
  for (BCImage** slot : {&g_pLoadingImage, &g_pLoadingBarBack, &g_pLoadingBarFill, &g_pGradeImages[0],
                         &g_pGradeImages[1], &g_pGradeImages[2], &g_pBagGridImage, &g_pPanelSkinFrame,
                         &g_pPlayTimeImage, &g_pTipImage, &g_pHelpTitleImages[0], &g_pHelpTitleImages[1]})
    free(slot);
  for (int i = 0; i < PANEL_SKIN_CLASS_COUNT; ++i) {
    free(&g_pPanelSkinClassFrames[i]);
    free(&g_pPanelSkinCashFrames[i]);
  }
}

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
  // A later loading screen would take these tabs for its window skins.
  FreeLoadingScreenPictures();
  for (BCImage*& tab : g_pInventoryTabs) {
    delete tab;
    tab = nullptr;
  }
  // The quest table and the NPC information table: the NPC loader appends,
  // as the one start-up of a process needs, so a later start-up would
  // count these rows twice.
  g_bcQuestManager.Clear();
  g_npcInfoDefs.Clear();
}
