/*
 * Turns a keyed resource file into heap records of NPC positions and texts, and finds them by NPC
 * kind. The loader walks the file by index and gives each body to a reader bounded by the record's
 * end. A record that reads through goes to the global table, which owns it from then on. Pointers
 * returned by the lookups stay valid until the table is cleared.
 */
#include "windows/quest/npc_info_table.h"

#include <cstring>
#include <new>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/text_record.h"

BCNpcInfoDefs g_npcInfoDefs;

namespace {
// Reads the five variants of one text and keeps the edition's, when it is
// not empty. The others are stepped over by their length, never copied.
int ReadNpcText(BCDefRecordReader& r, char** out) {
  // Runs on after a match, because the next text begins only behind the last variant.
  for (int v = 0; v < TEXT_VARIANT_COUNT; ++v) {
    const DefText text = r.ReadText();
    if (r.Failed()) return 0;
    if (v != g_iNationCode || text.iLength == 0) continue;
    char* copy = new (std::nothrow) char[size_t(text.iLength) + 1];
    if (copy == nullptr) continue;  // short memory leaves the text absent
    std::memcpy(copy, text.pszBytes, text.iLength);
    copy[text.iLength] = 0;
    delete[] * out;
    *out = copy;
  }
  return 1;
}
}  // namespace

NpcInfoDef::~NpcInfoDef() {
  delete[] m_pszRoleText;
  delete[] m_pszDescription;
}

int NpcInfoDef::Load(BCDefRecordReader& r, uint32_t key) {
  m_dwKey = key;
  m_iNpcKind = r.ReadI32();
  m_iZone = r.ReadI32();
  m_iTileX = r.ReadI32();
  m_iTileY = r.ReadI32();
  if (r.Failed()) return 0;
  return ReadNpcText(r, &m_pszRoleText) && ReadNpcText(r, &m_pszDescription);
}

NpcInfoDef* BCNpcInfoDefs::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_defs[size_t(index)] : nullptr;
}

void BCNpcInfoDefs::Clear() {
  for (NpcInfoDef* def : m_defs) delete def;
  m_defs.clear();
}

int LoadNpcInfoDefs(const char* baseName) {
  BCResFile file;
  if (!file.OpenRes(baseName)) return 0;
  const uint32_t count = file.GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t key = file.GetKey(i);
    const uint8_t* body = file.LocateMemByIndex(i);
    NpcInfoDef* def = new (std::nothrow) NpcInfoDef;
    if (def == nullptr) {
      WriteErrorLog("LoadNpcInfoDefs Alloc Error[%s,%d]", baseName, int(i));
      return 0;
    }
    BCDefRecordReader r(body, file.GetCursorEnd());
    if (!def->Load(r, key)) {
      WriteErrorLog("LoadNpcInfoDefs Damaged Record[%s,%d]", baseName, int(key));
      // The destructor also frees a role text read before the failure.
      delete def;
      return 0;
    }
    // Loading appends and never clears: a second load would add duplicates, and FindNpcInfoDef
    // would still return the earlier records.
    g_npcInfoDefs.Add(def);
  }
  return 1;
}

NpcInfoDef* FindNpcInfoDef(int kind) {
  for (int i = 0; i < g_npcInfoDefs.GetCount(); ++i) {
    NpcInfoDef* def = g_npcInfoDefs.GetAt(i);
    if (def->m_iNpcKind == kind) return def;
  }
  return nullptr;
}
