// Placeholder of the item-icon and guild-mark picture caches: the folder
// setting and a front end that finds nothing yet. The cache proper replaces
// it.
#pragma once

class BCImage;

class BCTexCache {
 public:
  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }

  // Null until the cache is built; windows draw without the picture.
  BCImage* LoadImage(const char* name, int bucket, int extensionKind, int mode, int cacheKind);
  void FreeAll() {}

 private:
  const char* m_pszFolder = nullptr;
};

extern BCTexCache g_bcInvImgTexCache;
extern BCTexCache g_bcGuildMarkTexCache;
