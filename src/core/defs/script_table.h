// The script table: records that the quest and NPC windows and the UI
// manager look up by id, from ".\res\script" (".\res\script_gl" in the
// global edition).
//
// Record body: value 1, value 2 (32-bit); texts 1 and 2 with their five
// variants interleaved (text 1 variant v, text 2 variant v, for v = 0 .. 4);
// then 22 entries, each five variants of a text and nine 32-bit integers.
#pragma once

#include <cstdint>

inline constexpr const char* SCRIPT_FILE_NAME = ".\\res\\script";
inline constexpr const char* SCRIPT_FILE_NAME_GL = ".\\res\\script_gl";
inline constexpr int SCRIPT_ENTRY_COUNT = 22;
inline constexpr int SCRIPT_ENTRY_VALUES = 9;
// The largest text a script variant may hold, terminator included.
inline constexpr uint32_t SCRIPT_TEXT_MAX = 2048;

struct BSScriptRecord {
  int32_t iId;
  int32_t iValue1;
  int32_t iValue2;
  // Owned by the record; null for "NULL".
  char* pszText1;
  char* pszText2;
  char* apszEntryTexts[SCRIPT_ENTRY_COUNT];
  int32_t aiEntryValues[SCRIPT_ENTRY_COUNT][SCRIPT_ENTRY_VALUES];
};

class BCScriptTable {
 public:
  BCScriptTable() = default;
  ~BCScriptTable();
  BCScriptTable(const BCScriptTable&) = delete;
  BCScriptTable& operator=(const BCScriptTable&) = delete;

  // The first record with that id, or null.
  BSScriptRecord* Find(int scriptId) const;
  // The record at index, or null outside 0 .. count - 1.
  BSScriptRecord* GetAt(int index) const;
  int GetCount() const { return m_iCount; }
  // Frees every record and its texts.
  void Clear();
  // A fresh array of count zeroed records; 0 when memory is short.
  int Alloc(int count);

 private:
  int m_iCount = 0;
  BSScriptRecord* m_pRecords = nullptr;
};

extern BCScriptTable g_bcScriptTable;

// The script file of a nation code.
const char* GetScriptFileName(int nationCode);
// Loads the table, keeping the texts of g_iNationCode: 1, or 0 when the file
// cannot be opened or the records cannot be allocated. A record that runs
// past the file's end is logged and left empty; a kept text over
// SCRIPT_TEXT_MAX is logged and stored empty.
int LoadScript(const char* baseName);
