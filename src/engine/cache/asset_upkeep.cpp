/*
 * Runs upkeep across the global asset caches and opens the packs of the group table. Clearing
 * marks and freeing are separate passes, so assets can be asked for again in between.
 */
#include "engine/cache/asset_upkeep.h"

#include <new>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/cache/tex_mgr.h"

void MarkAllAssetsUnused() {
  g_bcBodyCompoBTFMgr.ClearUsedMarks();
  g_bcEquipmentBTFMgr.ClearUsedMarks();
  g_bcAniB3AMgr.ClearUsedMarks();
  g_bcAniB3RMgr.ClearUsedMarks();
  g_bcAniB3BMgr.ClearUsedMarks();
  g_bcDoodadBTFMgr.ClearUsedMarks();
  g_bcInvImgTexCache.ClearUsedMarks();
  g_bcGuildMarkTexCache.ClearUsedMarks();
  g_bcSfxBSIMgr.ClearUsedMarks();
  g_bcTexMgr.ClearUsedMarks();
}

void FreeUnusedAssets() {
  g_bcBodyCompoBTFMgr.FreeUnused();
  g_bcEquipmentBTFMgr.FreeUnused();
  g_bcAniB3BMgr.FreeUnused();
  g_bcAniB3RMgr.FreeUnused();
  g_bcAniB3AMgr.FreeUnused();
  g_bcInvImgTexCache.FreeUnused();
  g_bcSfxBSIMgr.FreeUnused();
  g_bcGuildMarkTexCache.FreeUnused();
  g_bcTexMgr.FreeUnused();
}

// Packs opened before a failure stay in the table, so a later call skips them and resumes at the
// one that failed.
int OpenAllPacks() {
  for (int group = 0; group < PACK_GROUP_COUNT; ++group) {
    for (int slot = 0; slot < PACK_GROUP_SLOTS; ++slot) {
      const char* baseName = g_pszPackBaseNames[group][slot];
      // A null name ends the group, so names must fill the slots from the front without gaps.
      if (baseName == nullptr) break;
      if (g_bcPackTable[group][slot] != nullptr) continue;  // already open
      BCPackFile* pack = new (std::nothrow) BCPackFile;
      // Failed allocation and failed opening share this path; deleting null does nothing.
      if (pack == nullptr || !pack->Open(baseName)) {
        delete pack;
        WriteErrorLog("Cannot Open[%s]", baseName);
        return 0;
      }
      g_bcPackTable[group][slot] = pack;
    }
  }
  return 1;
}

int GetMemoryUsage(int /*flag*/) { return 0; }
int GetMemoryDelta() { return 0; }
