// Cache of item icons (".DDS", image pack group 5) and guild marks (".BMP",
// always from the folder, only through the loader) by name. Pictures that
// fail to load are not cached, so a later call tries again.
#pragma once

#include "engine/cache/asset_request.h"
#include "engine/cache/cache_table.h"

class BCImage;

// Extension kinds and cache kinds of LoadImage.
enum TexCacheExt : int { TEX_CACHE_EXT_DDS = 0, TEX_CACHE_EXT_BMP = 1 };
enum TexCacheKind : int { TEX_CACHE_ICON = 0, TEX_CACHE_GUILD_MARK = 1 };

class BCTexCache {
 public:
  BCTexCache();
  BCTexCache(const BCTexCache&) = delete;
  BCTexCache& operator=(const BCTexCache&) = delete;

  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }

  // The picture (name, bucket). extensionKind: 0 appends ".DDS", 1 ".BMP",
  // other values nothing. mode 1 loads a miss now, other values queue it.
  // cacheKind 0: icon (image pack group 5); 1: guild mark, never loaded on
  // the calling thread; other values use image pack group 0 and are never
  // queued. Null for an empty name, a bucket outside the table, a name
  // longer than 31 characters (logged), a queued miss and a failed load.
  BCImage* LoadImage(const char* name, int bucket, int extensionKind, int mode, int cacheKind);
  // Loader thread: folder + name + ".DDS" or ".BMP".
  void LoadDdsOnLoader(const AssetRequest& request);
  void LoadBmpOnLoader(const AssetRequest& request);

  void ClearUsedMarks() { m_table.ClearUsedMarks(); }
  int FreeUnused();
  int FreeAll() { return m_table.FreeAll(); }
  int GetEntryCount() { return m_table.GetCount(); }

 private:
  void LoadOnLoader(const AssetRequest& request, const char* ext);

  const char* m_pszFolder = nullptr;
  BCCacheTable<BCImage> m_table;
};

extern BCTexCache g_bcInvImgTexCache;
extern BCTexCache g_bcGuildMarkTexCache;
