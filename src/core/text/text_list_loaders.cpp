/*
 * Fills the text tables from resource files. LoadTextTable scans the keys to size the table, then
 * picks one variant of each record, copies it into the TextStore and inserts the pointer; its
 * callers differ in the table, the logged name and the variant count. LoadHelpTextEntries fills an
 * entry array instead and keeps its texts in the shared string pool. g_iNationCode chooses among
 * the variants, so it has to be set before a load.
 */
#include "core/text/text_list_loaders.h"

#include <climits>
#include <memory>
#include <new>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/string_pool.h"
#include "core/text/text_list.h"
#include "core/text/text_record.h"

namespace {
// The texts of the id tables, kept until the process ends. They are carved
// out of large chunks: the main table alone holds thousands of them.
class TextStore {
 public:
  // Cuts n bytes off the current chunk. With 100 bytes left, a request for 200 starts a new chunk
  // and the 100 stay unused; a request above kChunkSize leaves the current chunk in use.
  char* Alloc(size_t n) {
    if (n > kChunkSize) return NewChunk(n);  // a chunk of its own
    if (n > m_iLeft) {
      m_pFree = NewChunk(kChunkSize);
      if (m_pFree == nullptr) return nullptr;
      m_iLeft = kChunkSize;
    }
    char* p = m_pFree;
    m_pFree += n;
    m_iLeft -= n;
    return p;
  }

 private:
  char* NewChunk(size_t size) {
    char* chunk = new (std::nothrow) char[size];
    if (chunk != nullptr) m_chunks.emplace_back(chunk);
    return chunk;
  }

  static constexpr size_t kChunkSize = 64 * 1024;
  // Growing this vector moves only the owning pointers, so texts already handed out stay where
  // they are.
  std::vector<std::unique_ptr<char[]>> m_chunks;
  char* m_pFree = nullptr;
  size_t m_iLeft = 0;
};

TextStore& TheTextStore() {
  // Built on first use, so it does not depend on the order in which globals are constructed.
  static TextStore store;
  return store;
}

// The text stored for a kept variant that breaks the format's length limit.
const char kEmptyText[] = "";

int LoadTextTable(const char* loader, const char* baseName, BCTextList* table, int variantCount) {
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;

  uint32_t count = file->GetCount();
  uint32_t maxKey = 0, maxDenseKey = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    if (key > maxKey) maxKey = key;
    // Tracked apart from maxKey so that one huge key does not stretch the arrays: keys 10, 500 and
    // 3000000 give 500 here and leave 3000000 to the sparse index.
    if (key <= uint32_t(TEXT_LIST_DENSE_MAX_ID) && key > maxDenseKey) maxDenseKey = key;
  }
  // Keys are unsigned but table ids are int, so a key above INT_MAX is refused before the cast
  // could change it.
  if (maxKey > uint32_t(INT_MAX) || !table->Init(int(maxKey), int(maxDenseKey))) {
    WriteErrorLog("%s Table Too Large[%s,%u]", loader, baseName, maxKey);
    return 0;
  }
  if (maxKey > uint32_t(TEXT_LIST_DENSE_MAX_ID)) {
    uint32_t sparse = 0;
    for (uint32_t i = 0; i < count; ++i) sparse += file->GetKey(i) > uint32_t(TEXT_LIST_DENSE_MAX_ID) ? 1 : 0;
    WriteErrorLog("%s Sparse Keys[%s,%u above %d,largest %u]", loader, baseName, sparse, TEXT_LIST_DENSE_MAX_ID,
                  maxKey);
  }

  // A key stored many times is logged once for the file, with its count.
  uint32_t duplicates = 0;
  int firstDuplicate = 0;
  const char* firstDuplicateText = "";
  auto insert = [&](int id, const char* text) {
    if (table->TryInsert(id, text) != TEXT_INSERT_ALREADY_EXISTS) return;
    if (duplicates++ == 0) {
      firstDuplicate = id;
      firstDuplicateText = text;
    }
  };

  // With a single variant there is only index 0 to keep, whatever the nation code is.
  const int keep = variantCount == 1 ? 0 : g_iNationCode;
  const uint8_t* end = file->GetImageEnd();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    const uint8_t* body = file->LocateMemByKey(key);
    if (body == nullptr) continue;
    TextVariant variant;
    switch (ReadTextVariant(body, end, variantCount, keep, &variant)) {
      case TEXT_RECORD_DAMAGED: WriteErrorLog("%s Damaged Record[%s,%d]", loader, baseName, int(key)); continue;
      case TEXT_RECORD_TOO_LONG:
        WriteErrorLog("%s Text Too Long[%s,%d]", loader, baseName, int(key));
        insert(int(key), kEmptyText);
        continue;
      case TEXT_RECORD_OK: break;
    }
    // Without bytes for the kept variant the id stays without text, whereas a text that is too
    // long is stored as an empty one.
    if (variant.pszBytes == nullptr) continue;
    // The table keeps only the pointer, so the text needs storage that outlives file, which is
    // destroyed on return.
    char* text = TheTextStore().Alloc(variant.iCopySize);
    if (text == nullptr) continue;
    CopyTextVariant(variant, text);
    insert(int(key), text);
  }
  if (duplicates > 0)
    WriteErrorLog("%s ALREADY EXIST[%s,%d,%s] Count[%u]", loader, baseName, firstDuplicate, firstDuplicateText,
                  duplicates);
  return 1;
}
}  // namespace

const char* GetGameTipFileName(int nationCode) {
  // Indexed by nation code; code 2 has no file and answers null, like a code outside the array.
  static const char* const kNames[TEXT_VARIANT_COUNT] = {
      ".\\res\\game_tip1_kr", ".\\res\\game_tip1_ch", nullptr, ".\\res\\game_tip1_tw", ".\\res\\game_tip1_gl",
  };
  if (nationCode < 0 || nationCode >= TEXT_VARIANT_COUNT) return nullptr;
  return kNames[nationCode];
}

int LoadTextList(const char* baseName) {
  return LoadTextTable("LoadTextList", baseName, &g_bcTextList, TEXT_VARIANT_COUNT);
}

int LoadGameTipList(const char* baseName) {
  return LoadTextTable("LoadGameTipList", baseName, &g_bcGameTipList, TEXT_VARIANT_COUNT);
}

int LoadNon1TextList(const char* baseName) {
  return LoadTextTable("LoadNon1TextList", baseName, &g_bcNon1TextList, TEXT_SINGLE_VARIANT_COUNT);
}

int LoadNon2TextList(const char* baseName) {
  return LoadTextTable("LoadNon2TextList", baseName, &g_bcNon2TextList, TEXT_SINGLE_VARIANT_COUNT);
}

int LoadSpareTextList(const char* baseName) {
  return LoadTextTable("LoadSpareTextList", baseName, &g_bcSpareTextList, TEXT_SINGLE_VARIANT_COUNT);
}

int LoadHelpTextEntries(const char* baseName, BCHelpTextEntryMgr* table) {
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;

  uint32_t count = file->GetCount();
  // An empty file counts as success and leaves the table as it was, since AllocEntries, which
  // clears it, is not reached.
  if (count == 0) return 1;
  BCHelpTextEntry* entries = table->AllocEntries(int(count));
  if (entries == nullptr) return 0;

  const uint8_t* end = file->GetImageEnd();
  char text[MAX_TEXT_VARIANT_LEN];
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    const uint8_t* body = file->LocateMemByKey(key);
    entries[i].iKey = key;
    if (body == nullptr) continue;
    TextVariant variant;
    switch (ReadTextVariant(body, end, TEXT_VARIANT_COUNT, g_iNationCode, &variant)) {
      case TEXT_RECORD_DAMAGED:
        WriteErrorLog("LoadHelpTextEntries Damaged Record[%s,%d]", baseName, int(key));
        // This continue goes to the next record and skips the Insert below, so the key is not put
        // in the lookup; the cases that break are inserted even when they have no text.
        continue;
      case TEXT_RECORD_TOO_LONG:
        WriteErrorLog("LoadHelpTextEntries Text Too Long[%s,%d]", baseName, int(key));
        // The one byte is the terminator, so the entry gets an empty text and not a null one.
        entries[i].pszText = g_bcStringPool.Add(kEmptyText, 1);
        break;
      case TEXT_RECORD_OK:
        if (variant.pszBytes == nullptr) break;
        CopyTextVariant(variant, text);
        // A text that is just the word NULL, in any letter case, counts as no text: pszText stays
        // null and the pool is not used.
        if (!TextEqualNoCase(text, "NULL")) entries[i].pszText = g_bcStringPool.Add(text, variant.iCopySize);
        break;
    }
    table->Insert(&entries[i], int(key));
  }
  return 1;
}
