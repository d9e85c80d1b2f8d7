// Cache of special effects (".BSI" files) by name. A miss reads the effect
// from image pack group 3 in packed mode, else from the manager's folder,
// on the calling thread or queued for the loader. An effect that fails to
// load is not cached, so a later call tries again.
#pragma once

#include "engine/cache/asset_request.h"
#include "engine/cache/cache_table.h"

class BCSfxBSI;

class BCSfxBSIManager {
 public:
  BCSfxBSIManager();
  BCSfxBSIManager(const BCSfxBSIManager&) = delete;
  BCSfxBSIManager& operator=(const BCSfxBSIManager&) = delete;

  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }
  int GetTexGroup() const { return m_iTexGroup; }

  // The effect (name, bucket); mode nonzero loads a miss now, 0 queues it
  // (null). Null for an empty name, a bucket outside the table, a name
  // longer than 31 characters (logged) and an effect that did not load.
  BCSfxBSI* LoadSfxBSI(const char* name, int bucket, int subKind, int mode);
  // Loader thread: carries out one request; a sub-kind other than 0 caches
  // an empty effect.
  void LoadSfxBSIOnLoader(const AssetRequest& request);

  void ClearUsedMarks() { m_table.ClearUsedMarks(); }
  int FreeUnused();
  int FreeAll() { return m_table.FreeAll(); }
  int GetEntryCount() { return m_table.GetCount(); }

 private:
  // A new effect read from the pack or the folder, or null (logged).
  BCSfxBSI* ReadEffect(const char* name, int texGroup);

  const char* m_pszFolder = nullptr;
  int m_iTexGroup = 3;
  BCCacheTable<BCSfxBSI> m_table;
};

extern BCSfxBSIManager g_bcSfxBSIMgr;
