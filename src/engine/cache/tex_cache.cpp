/*
 * Finds pictures by name and bucket and loads those that are absent. LoadImage answers a hit at
 * once; a miss is either queued through g_bcTexMgr, with null as the answer for now, or decoded,
 * finished and inserted on the calling thread. Queued work arrives in LoadOnLoader, which only
 * decodes and inserts an unfinished entry. LoadImage makes the device texture when it next meets
 * that entry, so it belongs to the main thread.
 */
#include "engine/cache/tex_cache.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/cache/cache_paths.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/tex_mgr.h"

namespace {
void DestroyPicture(BCImage* picture) { CachePictureDestroy(picture); }

// Other kinds add nothing, so the name must then carry its own extension.
const char* ExtensionOf(int extensionKind) {
  if (extensionKind == TEX_CACHE_EXT_DDS) return ".DDS";
  if (extensionKind == TEX_CACHE_EXT_BMP) return ".BMP";
  return "";
}

// The pack group recorded with guild-mark requests; marks are always read
// from the folder, so it is never used to read.
constexpr int kMarkRequestGroup = 6;

void WarnLongName(const char* name) {
  if (int(std::strlen(name)) > CACHE_WARN_NAME_LEN) WriteErrorLog("BSI SIZE BIG[%s]\n", name);
}
}  // namespace

BCTexCache::BCTexCache() : m_table(DestroyPicture) {}

BCImage* BCTexCache::LoadImage(const char* name, int bucket, int extensionKind, int mode, int cacheKind) {
  if (name == nullptr || name[0] == 0 || !IsCacheBucket(bucket)) return nullptr;
  if (!IsCacheNameFit(name)) {
    WriteErrorLog("BSI SIZE BIG[%s]\n", name);
    return nullptr;
  }
  int now = mode == 1 || IsAssetLoadNowForced();

  if (CacheEntry<BCImage>* e = m_table.Find(bucket, name, g_iClientTick)) {
    if (!e->m_bFinished) {
      // The entry is marked finished whatever this answers, so a failure is not tried again at
      // each lookup.
      CachePictureFinish(e->m_pObject);
      e->m_bFinished = 1;
    }
    return e->m_pObject;
  }

  if (!now) {
    int kind, group;
    // The loader dispatches on kind / 100: 300 plus the extension kind is an icon and 400 plus it
    // a mark, so the extension kind must stay below 100.
    if (cacheKind == TEX_CACHE_ICON) {
      kind = ASSET_KIND_ICON + extensionKind;
      group = PACK_GROUP_INVIMG;
    } else if (cacheKind == TEX_CACHE_GUILD_MARK) {
      kind = ASSET_KIND_MARK + extensionKind;
      group = kMarkRequestGroup;
    } else {
      return nullptr;
    }
    // The loader may have inserted it since the lookup above: looked up
    // again with the queueing, under the ring lock.
    CacheEntry<BCImage>* e = g_bcTexMgr.FindOrQueue(m_table, bucket, name, kind, group, this, 1, g_iClientTick);
    if (e == nullptr) return nullptr;
    if (!e->m_bFinished) {
      CachePictureFinish(e->m_pObject);
      e->m_bFinished = 1;
    }
    return e->m_pObject;
  }

  // Marks are loaded only through the queue; an immediate or forced call can answer no more than
  // an existing entry.
  if (cacheKind == TEX_CACHE_GUILD_MARK) return nullptr;
  const int group = cacheKind == TEX_CACHE_ICON ? PACK_GROUP_INVIMG : PACK_GROUP_TERRAIN_IMAGE;
  char fileName[CACHE_PATH_SIZE];
  if (!JoinCachePath(fileName, sizeof fileName, name, ExtensionOf(extensionKind))) return nullptr;

  BCImage* picture = nullptr;
  if (g_bPackedMode && g_bcPackTable[group][0] != nullptr) {
    uint32_t size = 0;
    uint8_t* bytes = ReadFromImagePack(fileName, group, &size);
    // A name the pack lacks is not looked for in the folder, and nothing is cached, so a later
    // call reads again.
    if (bytes == nullptr) return nullptr;
    picture = CachePictureCreate();
    int ok = CachePictureDecodeMemory(picture, bytes, size, CACHE_PIC_MEMORY_EX);
    delete[] bytes;
    if (!ok) {
      CachePictureDestroy(picture);
      return nullptr;
    }
  } else {
    char path[CACHE_PATH_SIZE];
    if (!JoinCachePath(path, sizeof path, m_pszFolder, fileName)) return nullptr;
    picture = CachePictureCreate();
    if (!CachePictureDecodeFile(picture, path, CACHE_PIC_FILE_WITH_SCALE, 0)) {
      CachePictureDestroy(picture);
      return nullptr;
    }
  }
  CachePictureFinish(picture);
  WarnLongName(name);
  CacheEntry<BCImage>* e = m_table.Insert(bucket, name, picture, 0, 1, g_iClientTick);
  if (e == nullptr) return nullptr;
  // Insert may have answered an entry the loader added meanwhile, whose texture is still to be
  // made.
  if (!e->m_bFinished) {
    CachePictureFinish(e->m_pObject);
    e->m_bFinished = 1;
  }
  return e->m_pObject;
}

// Reads from the folder in packed mode too, and makes no device call. The entry takes the tick of
// queueing as its use stamp, so its age for FreeUnused counts from the request until a lookup
// renews it.
void BCTexCache::LoadOnLoader(const AssetRequest& request, const char* ext) {
  if (!IsCacheBucket(request.iBucket)) return;
  char path[CACHE_PATH_SIZE];
  if (!JoinCachePath(path, sizeof path, m_pszFolder, request.szName, ext)) return;
  BCImage* picture = CachePictureCreate();
  if (!CachePictureDecodeFile(picture, path, CACHE_PIC_FILE_WITH_SCALE, 0)) {
    CachePictureDestroy(picture);
    return;
  }
  WarnLongName(request.szName);
  m_table.Insert(request.iBucket, request.szName, picture, 0, 0, request.uQueuedTick);
}

void BCTexCache::LoadDdsOnLoader(const AssetRequest& request) { LoadOnLoader(request, ".DDS"); }
void BCTexCache::LoadBmpOnLoader(const AssetRequest& request) { LoadOnLoader(request, ".BMP"); }

int BCTexCache::FreeUnused() { return m_table.FreeUnused(g_iClientTick); }
