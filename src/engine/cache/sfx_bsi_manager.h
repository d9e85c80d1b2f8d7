// Placeholder of the special-effect file cache: the folder setting only.
// The cache proper replaces it.
#pragma once

class BCSfxBSIManager {
 public:
  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }
  void FreeAll() {}

 private:
  const char* m_pszFolder = nullptr;
};

extern BCSfxBSIManager g_bcSfxBSIMgr;
