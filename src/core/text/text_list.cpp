#include "core/text/text_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "core/text/text_record.h"

BCTextList g_bcTextList;
BCTextList g_bcGameTipList;
BCTextList g_bcNon1TextList;
BCTextList g_bcNon2TextList;
BCTextList g_bcSpareTextList;

BCTextList::BCTextList() : m_ppTexts(nullptr), m_iMaxId(-1), m_piLengths(nullptr), m_pReserved(nullptr) {}

BCTextList::~BCTextList() { Release(); }

int BCTextList::Init(int maxId) {
  Release();
  if (maxId < 0) return 0;
  size_t n = size_t(maxId) + 1;
  m_ppTexts = new (std::nothrow) const char*[n]();
  m_piLengths = new (std::nothrow) int[n]();
  m_pReserved = new (std::nothrow) uint64_t[n]();
  if (m_ppTexts == nullptr || m_piLengths == nullptr || m_pReserved == nullptr) {
    Release();
    return 0;
  }
  m_iMaxId = maxId;
  return 1;
}

void BCTextList::Release() {
  delete[] m_ppTexts;
  delete[] m_piLengths;
  delete[] m_pReserved;
  m_ppTexts = nullptr;
  m_piLengths = nullptr;
  m_pReserved = nullptr;
  m_iMaxId = -1;
}

void BCTextList::Insert(int id, const char* text) {
  if (text == nullptr) text = "";
  if (id < 0 || id > m_iMaxId) {
    WriteErrorLog("BCTextList::Insert Invalid ID[%d,%s]", id, text);
    return;
  }
  if (m_ppTexts[id] != nullptr) {
    WriteErrorLog("BCTextList::Insert ALREADY EXIST[%d,%s]", id, text);
    return;
  }
  m_ppTexts[id] = text;
  m_piLengths[id] = int(std::strlen(text)) + 1;
}

const char* BCTextList::GetText(int id) const {
  if (m_ppTexts == nullptr) return nullptr;
  if (id < 0 || id > m_iMaxId) {
    WriteErrorLog("BCTextList::GetText Invalid ID[%d]", id);
    return nullptr;
  }
  return m_ppTexts[id];
}

int BCTextList::GetLength(int id) const {
  if (m_ppTexts == nullptr || id < 0 || id > m_iMaxId) return 0;
  return m_piLengths[id];
}

const char* BCTextList::FindByPrefix(const char* name) const {
  if (m_ppTexts == nullptr || name == nullptr) return nullptr;
  for (int id = 0; id <= m_iMaxId; ++id) {
    const char* text = m_ppTexts[id];
    if (text != nullptr && TextPrefixNoCase(text, m_piLengths[id] - 1, name)) return text;
  }
  return nullptr;
}

const char* BCTextList::FindText(const char* name) const {
  if (m_ppTexts == nullptr || name == nullptr) return nullptr;
  for (int id = 0; id <= m_iMaxId; ++id) {
    const char* text = m_ppTexts[id];
    if (text != nullptr && TextEqualNoCase(text, name)) return text;
  }
  return nullptr;
}

int BCTextList::GetRandomId() const {
  if (m_iMaxId < 1) return 0;
  return std::rand() % m_iMaxId;
}
