/*
 * Fills the global table of script records from a resource file and answers lookups by id or by
 * position. LoadScript sizes the table with Alloc, then decodes each body straight into its slot
 * through ReadScriptRecord, which keeps the texts of one nation only. The table owns the record
 * array and the text copies, so a pointer from Find or GetAt is valid only until the next Clear or
 * Alloc.
 */
#include "core/defs/script_table.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/text_record.h"

BCScriptTable g_bcScriptTable;

namespace {
// The error code logged when the record array cannot be had.
constexpr int SCRIPT_ALLOC_ERROR_CODE = 1;

// Resetting the record after the deletes leaves null pointers, so a later Clear can pass over the
// same slot without freeing a text twice.
void FreeRecordTexts(BSScriptRecord& record) {
  delete[] record.pszText1;
  delete[] record.pszText2;
  for (char*& text : record.apszEntryTexts) delete[] text;
  record = BSScriptRecord{};
}

// A copy of the text, or null for "NULL" or when memory is short.
char* CopyText(const DefText& text) {
  if (IsNullText(text)) return nullptr;
  uint32_t n = text.TextLength();
  char* copy = new (std::nothrow) char[n + 1];
  if (copy) CopyDefText(text, copy, n + 1);
  return copy;
}

// One variant of a script text: the kept one is copied, the others are only
// stepped over, whatever their length. A kept text over the limit is logged
// and stored empty.
void ReadScriptText(BCDefRecordReader& r, bool keep, char** out, int key) {
  DefText text = r.ReadText();
  if (!keep || r.Failed()) return;
  if (text.iLength > SCRIPT_TEXT_MAX) {
    WriteErrorLog("LoadScript Text Too Long[%d]", key);
    *out = new (std::nothrow) char[1]();
    return;
  }
  *out = CopyText(text);
}

int ReadScriptRecord(const uint8_t* pos, const uint8_t* end, int key, BSScriptRecord& record) {
  BCDefRecordReader r(pos, end);
  record.iId = key;
  record.iValue1 = r.ReadI32();
  record.iValue2 = r.ReadI32();
  for (int v = 0; v < TEXT_VARIANT_COUNT; ++v) {
    // The cursor has to pass both texts of each variant in file order, so the unwanted ones are
    // read too. A nation code outside the variant range keeps none and leaves the pointers null.
    ReadScriptText(r, v == g_iNationCode, &record.pszText1, key);
    ReadScriptText(r, v == g_iNationCode, &record.pszText2, key);
  }
  for (int e = 0; e < SCRIPT_ENTRY_COUNT; ++e) {
    for (int v = 0; v < TEXT_VARIANT_COUNT; ++v) ReadScriptText(r, v == g_iNationCode, &record.apszEntryTexts[e], key);
    for (int32_t& value : record.aiEntryValues[e]) value = r.ReadI32();
  }
  return !r.Failed();
}
}  // namespace

BCScriptTable::~BCScriptTable() { Clear(); }

void BCScriptTable::Clear() {
  for (int i = 0; i < m_iCount; ++i) FreeRecordTexts(m_pRecords[i]);
  delete[] m_pRecords;
  m_pRecords = nullptr;
  m_iCount = 0;
}

int BCScriptTable::Alloc(int count) {
  Clear();
  if (count <= 0) return 1;
  // The trailing () zeroes the records, so FreeRecordTexts can run on slots that were never
  // filled.
  m_pRecords = new (std::nothrow) BSScriptRecord[size_t(count)]();
  if (m_pRecords == nullptr) return 0;
  m_iCount = count;
  return 1;
}

BSScriptRecord* BCScriptTable::Find(int scriptId) const {
  for (int i = 0; i < m_iCount; ++i)
    if (m_pRecords[i].iId == scriptId) return &m_pRecords[i];
  return nullptr;
}

BSScriptRecord* BCScriptTable::GetAt(int index) const {
  return (index >= 0 && index < m_iCount) ? &m_pRecords[index] : nullptr;
}

const char* GetScriptFileName(int nationCode) { return nationCode == 4 ? SCRIPT_FILE_NAME_GL : SCRIPT_FILE_NAME; }

int LoadScript(const char* baseName) {
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;
  uint32_t count = file->GetCount();
  // Alloc takes an int, hence the upper bound. A count of 0 passes and gives an empty table,
  // whereas a failed open above leaves the former table in place.
  if (count > 0x7FFFFFFFu || !g_bcScriptTable.Alloc(int(count))) {
    WriteErrorCode(SCRIPT_ALLOC_ERROR_CODE);
    return 0;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    const uint8_t* body = file->LocateMemByKey(key);
    BSScriptRecord& record = *g_bcScriptTable.GetAt(int(i));
    // The slot stays zeroed, with id 0, so that index i in the table remains index i in the file.
    if (body == nullptr) continue;
    if (!ReadScriptRecord(body, file->GetCursorEnd(), int(key), record)) {
      WriteErrorLog("LoadScript Damaged Record[%s,%d]", baseName, int(key));
      FreeRecordTexts(record);
    }
  }
  return 1;
}
