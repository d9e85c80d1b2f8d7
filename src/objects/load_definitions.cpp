/*
 * Loads the definitions at start-up and frees them again. LoadDefinitions first points the asset
 * caches at their folders and pack readers, then preloads body parts, equipment, effects,
 * projectiles and actors in turn, moving g_iLoadingProgress from 4 to 90. FreeDefinitions empties
 * the caches and clears the kept definition pointers before the manager and the string pool are
 * cleared.
 */
#include "objects/load_definitions.h"

#include <cstdio>

#include "Share/unit/unit_screen_hooks.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/state/loading_progress.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/model/model_settings.h"
#include "objects/bullet_preload.h"
#include "objects/def_name_pool.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"

BCVoObjectDef* g_pUnitDef16344 = nullptr;

namespace {
// Progress traces are flushed at once so that a start-up that stops shows
// how far it came. The memory probes of the traces print 0.
void Trace(const char* format, int value) {
  std::printf(format, value);
  std::fflush(stdout);
}

void SetCacheFolders() {
  g_bcBodyCompoBTFMgr.SetFolder(".\\bodycompo\\");
  g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
  g_bcAniB3AMgr.SetFolder(".\\anikey\\");
  g_bcAniB3RMgr.SetFolder(".\\anikey\\");
  g_bcAniB3BMgr.SetFolder(".\\anikey\\");
  // g_bPackedMode must be settled before LoadDefinitions runs, because the readers are chosen
  // here, ahead of the first preload.
  if (g_bPackedMode) {
    g_bcAniB3AMgr.SetPackReader(ReadFromAnikeyPack);
    g_bcAniB3RMgr.SetPackReader(ReadFromAnikeyPack);
    g_bcAniB3BMgr.SetPackReader(ReadFromAnikeyPack);
    g_bcDoodadBTFMgr.SetPackReader(ReadFromDoodadPack);
    g_bcEquipmentBTFMgr.SetPackReader(ReadFromEquipmentPack);
    g_bcBodyCompoBTFMgr.SetPackReader(ReadFromBodyCompoPack);
  }
  g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
  g_bcDoodadBTFMgr.SetTexGroup(1);
  g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
  g_bcGuildMarkTexCache.SetFolder(".\\GMARK\\");
  g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
}
}  // namespace

int LoadDefinitions() {
  const uint32_t start = timeGetTime();
  // The unsigned subtraction stays right when the millisecond clock wraps: a start of 0xFFFFFFF0
  // and a reading of 0x10 give 32.
  auto elapsed = [start] { return int(timeGetTime() - start); };

  Trace("LoadDefinitions Mem Size[%d]0\n", 0);
  SetCacheFolders();

  SetForceDdsTextures(1);
  Trace("LDEF TIME[%d]1\n", elapsed());
  SetForceDdsTextures(1);
  // The four sizes are fixed numbers, not measurements.
  std::printf("LoadDefinitions Mem SIZE[%d,%d,%d,%d]1\n", 0, 5934, 9000, 951);
  std::fflush(stdout);

  g_bcVoDefMgr.PreloadBodyCompoDefs();
  Trace("LDEF TIME[%d]2\n", elapsed());
  Trace("LoadDefinitions Mem Size[%d]2\n", 0);

  g_iLoadingProgress = 4;
  g_bcVoDefMgr.PreloadEquipmentDefs();
  Trace("LDEF TIME[%d]3\n", elapsed());
  Trace("LoadDefinitions Mem Size[%d]3\n", 0);
  g_iLoadingProgress = 73;
  Trace("LoadDefinitions Mem Size[%d]4\n", 0);

  g_bcVoDefMgr.PreloadSfxDefs();
  Trace("LDEF TIME[%d]4\n", elapsed());
  g_iLoadingProgress = 80;
  Trace("LoadDefinitions Mem Size[%d]5\n", 0);

  SetForceDdsTextures(1);
  PreloadBulletDefs(&g_bcVoDefMgr);
  g_bcVoDefMgr.GetDef(80029);
  g_bcVoDefMgr.GetDef(83701);
  g_bcVoDefMgr.GetDef(80675);
  if (g_iNationCode == 0) {
    g_bcVoDefMgr.GetDef(82533);
    g_bcVoDefMgr.GetDef(82511);
  }
  Trace("LoadDefinitions Mem Size[%d]6\n", 0);

  g_bcVoDefMgr.PreloadActorDefs();
  g_pUnitDef16344 = g_bcVoDefMgr.GetDef(16344);
  Trace("LDEF TIME[%d]5\n", elapsed());
  Trace("LoadDefinitions Mem Size[%d]7\n", 0);
  g_iLoadingProgress = 90;

  // The hook is optional, and without one the step is skipped. It runs once the actor definitions
  // are loaded.
  if (g_unitScreenHooks.pfnPruneGmCycleLists) g_unitScreenHooks.pfnPruneGmCycleLists();
  Trace("LoadDefinitions Mem Size[%d]8\n", 0);
  Trace("LDEF TIME[%d]6\n", elapsed());

  // Undoes the setting that the calls with 1 made above, so that it covers this load alone.
  SetForceDdsTextures(0);
  return 1;
}

void FreeDefinitions() {
  g_bcBodyCompoBTFMgr.FreeAll();
  g_bcEquipmentBTFMgr.FreeAll();
  g_bcAniB3AMgr.FreeAll();
  g_bcAniB3RMgr.FreeAll();
  g_bcAniB3BMgr.FreeAll();
  g_bcDoodadBTFMgr.FreeAll();
  g_bcInvImgTexCache.FreeAll();
  g_bcGuildMarkTexCache.FreeAll();
  g_bcSfxBSIMgr.FreeAll();
  // This pointer came from the manager's GetDef, so it is cleared before the manager is and never
  // points at a freed definition.
  g_pUnitDef16344 = nullptr;
  g_pBulletDef69700 = nullptr;
  g_bcVoDefMgr.Clear();
  // The definitions' texts went with them.
  g_bcDefStringPool.Clear();
}
