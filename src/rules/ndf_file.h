// A map's object file (".NDF": the props, NPCs and monsters the map's
// designers placed) read and written whole, for the map conversion
// routines. The bytes are read by the map files' one parser, so this
// reader and the zone loader cannot disagree on the layout.
#pragma once

#include "platform/file/file_system.h"
#include "world/map_format.h"

class NdfFile {
 public:
  NdfFile() = default;
  ~NdfFile() { Free(); }
  NdfFile(const NdfFile&) = delete;
  NdfFile& operator=(const NdfFile&) = delete;

  // Frees what the object holds, then reads the whole file into three new
  // arrays. 1 when the file is whole; 0 when it cannot be opened (an
  // existing file, shared for reading), and 0 with one logged line when it
  // is cut short or a count promises more than it holds: the whole records
  // before the damage are kept, with counts to match. The version is not
  // checked.
  int Load(const char* path);
  // Releases the three arrays and forgets the handle.
  void Free();

  HANDLE m_hFile = INVALID_HANDLE_VALUE;  // open only inside Load
  int m_iVersion = 0;
  int m_iPropCount = 0;
  MapPropRecord* m_pProps = nullptr;  // null while the count is 0
  int m_iNpcCount = 0;
  MapNpcRecord* m_pNpcs = nullptr;
  int m_iMonsterCount = 0;
  MapMonsterRecord* m_pMonsters = nullptr;
};

// Writes a whole object file, version 100, created anew (or emptied)
// without sharing. 1 when every byte is written; 0, logged, when the file
// cannot be created or written, or when a positive count comes with a null
// array: the file then holds what was written before that list's records.
// A count of 0 or less writes the count and no records.
int SaveNdfFile(const char* path, int propCount, const MapPropRecord* props, int npcCount, const MapNpcRecord* npcs,
                int monsterCount, const MapMonsterRecord* monsters);
