// The NPC information table: the NPCs that the NPC list window shows, with
// the zone and map tile each stands on and two texts in the running
// edition's language. Loaded once at start-up from ".\res\npcinfo" (no
// table in the global edition) and read-only afterwards, on the main thread.
//
// Record body (after the container's leading word), little-endian:
//   i32 NPC kind, i32 zone, i32 tile x, i32 tile y,
//   role text: five variants, each a u32 length n and n bytes,
//   description: five variants in the same form.
// Variant i belongs to nation code i; the stored bytes end with a zero that
// the length counts.
#pragma once

#include <cstdint>
#include <vector>

class BCDefRecordReader;

inline constexpr const char* NPC_INFO_FILE_NAME = ".\\res\\npcinfo";
inline constexpr uint32_t NPC_INFO_RECORD_HEAD_BYTES = 16;

struct NpcInfoDef {
  NpcInfoDef() = default;
  ~NpcInfoDef();
  NpcInfoDef(const NpcInfoDef&) = delete;
  NpcInfoDef& operator=(const NpcInfoDef&) = delete;

  // Reads one record body with the texts of g_iNationCode: 1, or 0 when a
  // field or a text length runs past the record (the texts read so far
  // stay with the record, which the loader then drops).
  int Load(BCDefRecordReader& reader, uint32_t key);

  uint32_t m_dwKey = 0;
  int32_t m_iNpcKind = 0;  // the NPC's unit definition id (18000 range)
  int32_t m_iZone = 0;     // the zone (map) index it stands in
  // The edition's variants, or null when that variant is empty. Each holds
  // the stored bytes and one zero more, so a variant stored without its
  // zero still ends.
  char* m_pszRoleText = nullptr;
  char* m_pszDescription = nullptr;
  int32_t m_iTileX = 0;
  int32_t m_iTileY = 0;
};

// The process-wide table in file index order; it owns its records.
class BCNpcInfoDefs {
 public:
  BCNpcInfoDefs() = default;
  ~BCNpcInfoDefs() { Clear(); }
  BCNpcInfoDefs(const BCNpcInfoDefs&) = delete;
  BCNpcInfoDefs& operator=(const BCNpcInfoDefs&) = delete;

  int GetCount() const { return int(m_defs.size()); }
  // The record at index, or null outside 0 .. count - 1.
  NpcInfoDef* GetAt(int index) const;
  void Add(NpcInfoDef* def) { m_defs.push_back(def); }
  void Clear();

 private:
  std::vector<NpcInfoDef*> m_defs;
};

extern BCNpcInfoDefs g_npcInfoDefs;

// Appends one record per key of the keyed file baseName (extension "RES"):
// 1, or 0 when the file cannot be opened, a record cannot be allocated or a
// record runs past its end. Loading stops at the first such record; the
// records read before it stay.
int LoadNpcInfoDefs(const char* baseName);
// The first record in table order whose NPC kind is kind, or null.
NpcInfoDef* FindNpcInfoDef(int kind);
