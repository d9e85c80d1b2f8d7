// Cache of models and key animations (.B3D, .B3A, .B3R, .B3B) by name.
// Six instances: body parts, equipment, the three animation-key kinds and
// map props. A miss loads from the manager's pack reader in packed mode,
// else from its folder, on the calling thread or queued for the loader.
//
// Models make no device call while read (their material textures are bound
// by name and fetched through the shared textures at draw time), so the
// loader hands a model over ready for use.
#pragma once

#include <cstdint>

#include "engine/cache/asset_request.h"
#include "engine/cache/cache_table.h"

class CBTF;

// Reads a packed file: a new[] buffer with its bytes and size, or null.
typedef uint8_t* (*PackReaderFn)(const char* name, uint32_t* outSize);

// Model types, each with its file kind.
enum BTFModelType : int {
  BTF_MODEL_B3D = 0,
  BTF_MODEL_B3A = 1,
  BTF_MODEL_B3R = 2,
  BTF_MODEL_B3B = 3,
};
// LoadBTF kinds: load now, or queue before every waiting request; any other
// value queues after them.
inline constexpr int BTF_LOAD_NOW = 1;
inline constexpr int BTF_LOAD_QUEUE_FRONT = 2;

class BCBTFManager {
 public:
  explicit BCBTFManager(int texGroup = 2);
  BCBTFManager(const BCBTFManager&) = delete;
  BCBTFManager& operator=(const BCBTFManager&) = delete;

  // The folder joined in front of names outside packed mode; the string
  // stays owned by the caller.
  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }
  void SetPackReader(PackReaderFn reader) { m_pfnPackReader = reader; }
  PackReaderFn GetPackReader() const { return m_pfnPackReader; }
  void SetTexGroup(int group) { m_iTexGroup = group; }
  int GetTexGroup() const { return m_iTexGroup; }

  // The model (name, bucket) of model type 0..3. A miss loads now for kind 1
  // (or when loading now is forced) and is queued otherwise, answering null.
  // A model whose file is missing or damaged is cached empty. Null for an
  // empty name, a bucket outside the table and a name longer than 31
  // characters (logged with the size warning).
  CBTF* LoadBTF(const char* name, int bucket, int type, int kind);
  // Loader thread: carries out one request of this manager.
  void LoadBTFOnLoader(const AssetRequest& request);

  void ClearUsedMarks() { m_table.ClearUsedMarks(); }
  int FreeUnused();
  int FreeAll();
  int GetEntryCount() { return m_table.GetCount(); }

 private:
  // Reads the model's file by type into model; 0 when the file was found
  // but did not parse; a name the pack reader lacks leaves it empty (1).
  int ReadModel(CBTF* model, const char* name, int type, int onLoader);

  const char* m_pszFolder = nullptr;
  int m_iTexGroup;
  BCCacheTable<CBTF> m_table;
  PackReaderFn m_pfnPackReader = nullptr;
};

extern BCBTFManager g_bcBodyCompoBTFMgr;
extern BCBTFManager g_bcEquipmentBTFMgr;
extern BCBTFManager g_bcAniB3AMgr;
extern BCBTFManager g_bcAniB3RMgr;
extern BCBTFManager g_bcAniB3BMgr;
extern BCBTFManager g_bcDoodadBTFMgr;
