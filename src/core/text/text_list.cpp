/*
 * Maps text ids to borrowed pointers in two stores: arrays indexed by id up to m_iDenseMaxId, and
 * an ordered map for the ids above it. Init has to come first, since until then m_iMaxId is -1 and
 * every insert is refused. After that TryInsert fills the table, and the lookups read the store
 * the id falls in. Stored lengths count the terminator.
 */
#include "core/text/text_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/error_log.h"
#include "core/text/text_record.h"

BCTextList g_bcTextList;
BCTextList g_bcGameTipList;
BCTextList g_bcNon1TextList;
BCTextList g_bcNon2TextList;
BCTextList g_bcSpareTextList;

BCTextList::BCTextList()
    : m_ppTexts(nullptr), m_iMaxId(-1), m_iDenseMaxId(-1), m_piLengths(nullptr), m_pReserved(nullptr) {}

BCTextList::~BCTextList() { Release(); }

int BCTextList::Init(int maxId, int denseMaxId) {
  Release();
  ++m_uRevision;
  if (maxId < 0) return 0;
  if (denseMaxId < 0 || denseMaxId > TEXT_LIST_DENSE_MAX_ID) denseMaxId = TEXT_LIST_DENSE_MAX_ID;
  // The arrays end at the smaller of the two limits: maxId 5000000 with denseMaxId 300 gives 301
  // slots, and id 301 already goes to the map.
  int denseMax = maxId < denseMaxId ? maxId : denseMaxId;
  size_t n = size_t(denseMax) + 1;
  // Zeroed by calloc: the pages of a large table are only touched where
  // texts go (the reserved words never are), not all at once here.
  m_ppTexts = static_cast<const char**>(std::calloc(n, sizeof(const char*)));
  m_piLengths = static_cast<int*>(std::calloc(n, sizeof(int)));
  m_pReserved = static_cast<uint64_t*>(std::calloc(n, sizeof(uint64_t)));
  if (m_ppTexts == nullptr || m_piLengths == nullptr || m_pReserved == nullptr) {
    // Release copes with a partly made table, because free accepts null.
    Release();
    return 0;
  }
  m_iMaxId = maxId;
  m_iDenseMaxId = denseMax;
  return 1;
}

void BCTextList::Release() {
  std::free(m_ppTexts);
  std::free(m_piLengths);
  std::free(m_pReserved);
  m_ppTexts = nullptr;
  m_piLengths = nullptr;
  m_pReserved = nullptr;
  m_iMaxId = -1;
  m_iDenseMaxId = -1;
  m_sparse.clear();
  ++m_uRevision;
}

int BCTextList::TryInsert(int id, const char* text) {
  // A null text becomes an empty one, because a null slot means that the id is still free.
  if (text == nullptr) text = "";
  if (id < 0 || id > m_iMaxId) return TEXT_INSERT_INVALID_ID;
  if (id > m_iDenseMaxId) {
    int length = int(std::strlen(text)) + 1;
    // emplace leaves an existing entry as it is, so the first text for an id wins, just as in the
    // arrays.
    if (!m_sparse.emplace(id, SparseText{text, length}).second) return TEXT_INSERT_ALREADY_EXISTS;
    ++m_uRevision;
    return TEXT_INSERT_OK;
  }
  if (m_ppTexts[id] != nullptr) return TEXT_INSERT_ALREADY_EXISTS;
  ++m_uRevision;
  m_ppTexts[id] = text;
  m_piLengths[id] = int(std::strlen(text)) + 1;
  return TEXT_INSERT_OK;
}

void BCTextList::Insert(int id, const char* text) {
  if (text == nullptr) text = "";
  switch (TryInsert(id, text)) {
    case TEXT_INSERT_INVALID_ID: WriteErrorLog("BCTextList::Insert Invalid ID[%d,%s]", id, text); break;
    case TEXT_INSERT_ALREADY_EXISTS: WriteErrorLog("BCTextList::Insert ALREADY EXIST[%d,%s]", id, text); break;
    default: break;
  }
}

// Expects an initialised table and an id from 0 to m_iMaxId, which GetText checks beforehand. Null
// means a sparse id without an entry; a free dense slot gives a pointer to a null text instead.
const char* const* BCTextList::Slot(int id) const {
  if (id <= m_iDenseMaxId) return &m_ppTexts[id];
  auto it = m_sparse.find(id);
  return it == m_sparse.end() ? nullptr : &it->second.pszText;
}

const char* BCTextList::GetText(int id) const {
  if (m_ppTexts == nullptr) return nullptr;
  if (id < 0 || id > m_iMaxId) {
    WriteErrorLog("BCTextList::GetText Invalid ID[%d]", id);
    return nullptr;
  }
  const char* const* slot = Slot(id);
  return slot ? *slot : nullptr;
}

int BCTextList::GetLength(int id) const {
  if (m_ppTexts == nullptr || id < 0 || id > m_iMaxId) return 0;
  if (id <= m_iDenseMaxId) return m_piLengths[id];
  auto it = m_sparse.find(id);
  return it == m_sparse.end() ? 0 : it->second.iLength;
}

const char* BCTextList::FindByPrefix(const char* name) const {
  if (m_ppTexts == nullptr || name == nullptr) return nullptr;
  for (int id = 0; id <= m_iDenseMaxId; ++id) {
    const char* text = m_ppTexts[id];
    // The minus one takes the terminator off the stored length.
    if (text != nullptr && TextPrefixNoCase(text, m_piLengths[id] - 1, name)) return text;
  }
  // The sparse ids all lie above the dense ones, in id order.
  for (const auto& [id, entry] : m_sparse)
    if (TextPrefixNoCase(entry.pszText, entry.iLength - 1, name)) return entry.pszText;
  return nullptr;
}

const char* BCTextList::FindText(const char* name) const {
  if (m_ppTexts == nullptr || name == nullptr) return nullptr;
  for (int id = 0; id <= m_iDenseMaxId; ++id) {
    const char* text = m_ppTexts[id];
    if (text != nullptr && TextEqualNoCase(text, name)) return text;
  }
  for (const auto& [id, entry] : m_sparse)
    if (TextEqualNoCase(entry.pszText, name)) return entry.pszText;
  return nullptr;
}

int BCTextList::GetRandomId() const {
  if (m_iMaxId < 1) return 0;
  // Gaps in the table are not skipped, so the id drawn may have no text.
  return std::rand() % m_iMaxId;
}

// The result is not null, so it can go straight to a %s.
const char* TextOf(int id) {
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}

int FormatQuotedNameText(char* out, size_t size, const char* name, int textId) {
  constexpr int kQuoteOpen = 1494, kQuoteClose = 1495;
  return std::snprintf(out, size, "%s%s%s%s", TextOf(kQuoteOpen), name, TextOf(kQuoteClose), TextOf(textId));
}
