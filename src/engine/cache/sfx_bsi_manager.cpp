/*
 * Looks up cached effects and reads the ones that are absent, from the image packs or the folder.
 * LoadSfxBSI either reads a miss at once or queues it; a queued request is carried out by
 * LoadSfxBSIOnLoader, which inserts the effect unfinished, and the next lookup gives it its device
 * pictures. Both paths read through ReadEffect, which sets the model texture loader and a
 * force-DDS switch that live outside this class.
 */
#include "engine/cache/sfx_bsi_manager.h"

#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/cache/cache_paths.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "engine/scene/sfx_bsi.h"

namespace {
void DestroyEffect(BCSfxBSI* effect) { delete effect; }

// Parts and pictures of every cached effect come from this folder.
constexpr const char* kSfxPartFolder = ".\\img\\sfx\\";
}  // namespace

// The effect manager is built before start-up runs, so effects reach the
// batches and emitters from the start.
BCSfxBSIManager::BCSfxBSIManager() : m_table(DestroyEffect) { InstallSfxBSIHooks(); }

BCSfxBSI* BCSfxBSIManager::ReadEffect(const char* name, int texGroup) {
  SetModelTextureLoader(FillSfxTextureParams, texGroup);
  // Switched on for the read only; each way out of the function must set it back to 0, the failed
  // allocation included.
  SetForceDdsTextures(1);
  BCSfxBSI* effect = new (std::nothrow) BCSfxBSI;
  if (effect == nullptr) {
    WriteErrorLog("BCSfxBSIManager::LoadSfxBSI Error0");
    SetForceDdsTextures(0);
    return nullptr;
  }
  effect->m_pfnPartTextureLoader = FillSfxTextureParams;
  // Packs are used only when the first slot of the group is filled; otherwise packed mode reads
  // the folder as well.
  if (g_bPackedMode && g_bcPackTable[PACK_GROUP_SFX_IMAGE][0] != nullptr) {
    char packName[CACHE_PATH_SIZE];
    uint32_t size = 0;
    // A name the packs lack gives null bytes, and the empty effect is still returned non-null, so
    // the callers cache it.
    uint8_t* bytes = JoinCachePath(packName, sizeof packName, name, ".BSI")
                         ? ReadFromImagePack(packName, PACK_GROUP_SFX_IMAGE, &size)
                         : nullptr;
    // An effect the packs lack stays empty.
    if (bytes) {
      int ok = effect->LoadFromMemory(bytes, size, ReadFromImagePack, PACK_GROUP_SFX_IMAGE);
      delete[] bytes;
      if (!ok) {
        WriteErrorLog("BCSfxBSIManager::LoadSfxBSI Error1(%s)", packName);
        delete effect;
        effect = nullptr;
      }
    }
  } else {
    char path[CACHE_PATH_SIZE];
    if (!JoinCachePath(path, sizeof path, m_pszFolder, name) || !effect->Load(path, kSfxPartFolder)) {
      WriteErrorLog("BCSfxBSIManager::LoadSfxBSI Error1(%s)", path);
      delete effect;
      effect = nullptr;
    }
  }
  SetForceDdsTextures(0);
  return effect;
}

BCSfxBSI* BCSfxBSIManager::LoadSfxBSI(const char* name, int bucket, int subKind, int mode) {
  if (name == nullptr || name[0] == 0 || !IsCacheBucket(bucket)) return nullptr;
  if (!IsCacheNameFit(name)) {
    WriteErrorLog("BTF SIZE BIG[%s]\n", name);
    return nullptr;
  }
  if (IsAssetLoadNowForced()) mode = 1;

  CacheEntry<BCSfxBSI>* e =
      mode == 0 ? g_bcTexMgr.FindOrQueue(m_table, bucket, name, ASSET_KIND_SFX + subKind, 0, this, 0, g_iClientTick)
                : m_table.Find(bucket, name, g_iClientTick);
  if (e == nullptr && mode == 0) return nullptr;
  // Reached only with a nonzero mode, since a queued miss has already returned.
  if (e == nullptr) {
    BCSfxBSI* effect = ReadEffect(name, m_iTexGroup);
    if (effect == nullptr) return nullptr;
    effect->FinishPictures();
    if (int(std::strlen(name)) > CACHE_WARN_NAME_LEN) WriteErrorLog("BTF SIZE BIG[%s]\n", name);
    // If the loader inserted the same name meanwhile, Insert destroys this effect and answers the
    // loader's entry, which may still be unfinished; hence the check below.
    e = m_table.Insert(bucket, name, effect, 0, 1, g_iClientTick);
    if (e == nullptr) return nullptr;
  }
  if (!e->m_bFinished) {
    e->m_pObject->FinishPictures();
    e->m_bFinished = 1;
  }
  return e->m_pObject;
}

void BCSfxBSIManager::LoadSfxBSIOnLoader(const AssetRequest& request) {
  if (!IsCacheBucket(request.iBucket)) return;
  BCSfxBSI* effect = nullptr;
  // Kind 200 is sub-kind 0 and reads the file; 201, for example, inserts an empty effect.
  if (request.iKind - ASSET_KIND_SFX == 0) {
    effect = ReadEffect(request.szName, 3);
    if (effect == nullptr) return;
  } else {
    effect = new (std::nothrow) BCSfxBSI;
    if (effect == nullptr) {
      WriteErrorLog("BCSfxBSIManager::LoadSfxBSI Error0");
      return;
    }
  }
  if (int(std::strlen(request.szName)) > CACHE_WARN_NAME_LEN) WriteErrorLog("BTF SIZE BIG[%s]\n", request.szName);
  // Its pictures get their device textures at the first lookup.
  m_table.Insert(request.iBucket, request.szName, effect, 0, 0, request.uQueuedTick);
}

int BCSfxBSIManager::FreeUnused() { return m_table.FreeUnused(g_iClientTick); }
