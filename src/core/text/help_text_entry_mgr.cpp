/*
 * Owns an array of help entries whose addresses are the values in the base class's keyed table, so
 * Clear drops the array and the nodes together.
 */
#include "core/text/help_text_entry_mgr.h"

#include <cstddef>
#include <new>

BCHelpTextEntryMgr g_bcItemSkillDesc;
BCHelpTextEntryMgr g_bcScriptHelp;

BCHelpTextEntryMgr::BCHelpTextEntryMgr() : m_pEntries(nullptr), m_iEntryCount(0) {}

// The entries go first, then the base destructor frees what nodes are left.
BCHelpTextEntryMgr::~BCHelpTextEntryMgr() { BCHelpTextEntryMgr::Clear(); }

void BCHelpTextEntryMgr::Clear() {
  delete[] m_pEntries;
  m_pEntries = nullptr;
  m_iEntryCount = 0;
  BCVoVoidDefMgr::Clear();
}

BCHelpTextEntry* BCHelpTextEntryMgr::AllocEntries(int count) {
  Clear();
  if (count <= 0) return nullptr;
  // The trailing parentheses zero the entries, so a key that gets no text keeps a null pointer.
  m_pEntries = new (std::nothrow) BCHelpTextEntry[size_t(count)]();
  if (m_pEntries == nullptr) return nullptr;
  m_iEntryCount = count;
  return m_pEntries;
}
