// Help-text tables: one entry per key with the edition's text, found through
// the keyed table of the base class. The item and skill descriptions and the
// script help are the two instances.
#pragma once

#include <cstdint>

#include "core/text/vo_void_def_mgr.h"

struct BCHelpTextEntry {
  uint32_t iKey;
  const char* pszText;  // in the string pool; null when the edition has none
};

class BCHelpTextEntryMgr : public BCVoVoidDefMgr {
 public:
  BCHelpTextEntryMgr();
  ~BCHelpTextEntryMgr() override;

  // Frees the entry array and with it every node that points into it, so no
  // lookup can answer a freed entry.
  void Clear() override;

  // Empties the table and allocates count entries (key 0, no text); null
  // when there is no memory or count is not positive.
  BCHelpTextEntry* AllocEntries(int count);

  int GetEntryCount() const { return m_iEntryCount; }
  const BCHelpTextEntry* GetEntries() const { return m_pEntries; }
  // The entry of key, or null.
  const BCHelpTextEntry* FindEntry(int key) const { return static_cast<const BCHelpTextEntry*>(Find(key)); }

 private:
  BCHelpTextEntry* m_pEntries;
  int m_iEntryCount;
};

extern BCHelpTextEntryMgr g_bcItemSkillDesc;
extern BCHelpTextEntryMgr g_bcScriptHelp;
