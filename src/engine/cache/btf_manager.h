// Placeholder of the model and key-animation caches: only the settings that
// the definition load makes (folder, texture group, pack reader) and the
// front end, which finds nothing yet. The cache proper, with its buckets and
// the background loader, replaces it.
#pragma once

#include <cstdint>

class CBTF;

// Reads a packed file: a new[] buffer with its bytes and size, or null.
typedef uint8_t* (*PackReaderFn)(const char* name, uint32_t* outSize);

class BCBTFManager {
 public:
  explicit BCBTFManager(int texGroup = 2) : m_iTexGroup(texGroup) {}

  // The folder joined in front of names outside packed mode; the string
  // stays owned by the caller.
  void SetFolder(const char* path) { m_pszFolder = path; }
  const char* GetFolder() const { return m_pszFolder; }
  void SetPackReader(PackReaderFn reader) { m_pfnPackReader = reader; }
  PackReaderFn GetPackReader() const { return m_pfnPackReader; }
  void SetTexGroup(int group) { m_iTexGroup = group; }
  int GetTexGroup() const { return m_iTexGroup; }

  // Null until the cache is built: callers already treat null as a model
  // that is not there yet.
  CBTF* LoadBTF(const char* name, int bucket, int type, int kind);
  void FreeAll() {}

 private:
  const char* m_pszFolder = nullptr;
  int m_iTexGroup;
  PackReaderFn m_pfnPackReader = nullptr;
};

extern BCBTFManager g_bcBodyCompoBTFMgr;
extern BCBTFManager g_bcEquipmentBTFMgr;
extern BCBTFManager g_bcAniB3AMgr;
extern BCBTFManager g_bcAniB3RMgr;
extern BCBTFManager g_bcAniB3BMgr;
extern BCBTFManager g_bcDoodadBTFMgr;
