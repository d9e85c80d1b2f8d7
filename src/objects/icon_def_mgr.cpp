/*
 * Reads the icon list into one array and finds its entries by id through a map. The manager's Load
 * opens the file and lets each icon parse its own record, keeping the name, its hash and the texts
 * of one nation. The map points into the array, so pointers from Find end with the next Clear or
 * Load.
 */
#include "objects/icon_def_mgr.h"

#include <memory>
#include <new>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/text/string_pool.h"
#include "core/text/text_record.h"
#include "core/util/string_hash.h"
#include "engine/cache/tex_cache.h"

BCIconDefMgr g_bcIconDefMgr;

namespace {
const char kEmptyText[] = "";
}

int BCIconDef::Load(const uint8_t* pos, const uint8_t* end, int iconId, int nationCode) {
  m_iIconId = iconId;
  BCDefRecordReader r(pos, end);
  uint32_t nameLen = r.ReadU32();
  if (!r.Failed() && nameLen > ICON_NAME_LEN_MAX) {
    WriteErrorLog("BCIconDef::Load Error[%d]1", iconId);
    return 0;
  }
  const uint8_t* nameBytes = r.Position();
  r.Skip(nameLen);
  if (r.Failed()) {
    WriteErrorLog("BCIconDef::Load Damaged Record[%d]", iconId);
    return 0;
  }
  DefText name{reinterpret_cast<const char*>(nameBytes), nameLen};
  char full[ICON_NAME_LEN_MAX + 1];
  CopyDefText(name, full, sizeof full);
  // The hash is taken from the name before it is copied into the shorter picture field; GetImage
  // later passes both to the cache.
  m_picture.iHash = StringHash(full, STRING_HASH_BUCKETS);
  m_picture.iReserved = 0;
  // A name of 31 characters or more ends the list without a log.
  if (nameLen > ICON_NAME_CHARS_MAX + 1) return 0;
  CopyDefText(name, m_picture.szName, sizeof m_picture.szName);

  const char** texts[2] = {&m_pszTextA, &m_pszTextB};
  for (const char** text : texts) {
    *text = nullptr;
    // Each variant is read, wanted or not, because its length is the only way to the next one. A
    // nationCode outside the variants leaves the text pointer null.
    for (int v = 0; v < TEXT_VARIANT_COUNT; ++v) {
      uint32_t n = r.ReadU32();
      if (!r.Failed() && n >= ICON_TEXT_LEN_LIMIT) {
        WriteErrorLog("BCIconDef::Load Error[%d]2", iconId);
        return 0;
      }
      const uint8_t* bytes = r.Position();
      r.Skip(n);
      if (r.Failed()) {
        WriteErrorLog("BCIconDef::Load Damaged Record[%d]", iconId);
        return 0;
      }
      if (v != nationCode) continue;
      DefText variant{reinterpret_cast<const char*>(bytes), n};
      if (IsNullText(variant)) {
        *text = kEmptyText;
        continue;
      }
      char buffer[ICON_TEXT_LEN_LIMIT];
      uint32_t chars = CopyDefText(variant, buffer, sizeof buffer);
      // The length passed includes the terminator. The pool's copy is kept because the buffer ends
      // with this block.
      const char* pooled = g_bcStringPool.Add(buffer, chars + 1);
      *text = pooled ? pooled : kEmptyText;
    }
  }
  return 1;
}

BCImage* BCIconDef::GetImage(int /*entryIndex*/) {
  return g_bcInvImgTexCache.LoadImage(m_picture.szName, m_picture.iHash, 0, 1, 0);
}

BCIconDefMgr::~BCIconDefMgr() { Clear(); }

void BCIconDefMgr::Clear() {
  delete[] m_pIcons;
  m_pIcons = nullptr;
  m_iLoaded = 0;
  m_byId.clear();
}

int BCIconDefMgr::Load(const char* baseName, int nationCode) {
  Clear();
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;
  uint32_t count = file->GetCount();
  // The loaded count and the result of GetCount are int, so a larger count could not be
  // represented.
  if (count > 0x7FFFFFFFu) return 0;
  if (count == 0) return 1;
  m_pIcons = new (std::nothrow) BCIconDef[count];
  if (m_pIcons == nullptr) return 0;

  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    const uint8_t* body = file->LocateMemByKey(key);
    if (body == nullptr || !m_pIcons[i].Load(body, file->GetCursorEnd(), int(key), nationCode)) return 0;
    // Entered only after the record has loaded, so Find does not return a half-read icon. If a key
    // occurs twice, the later record wins in the map, while m_iLoaded counts both.
    m_byId[int(key)] = &m_pIcons[i];
    m_iLoaded = int(i + 1);
  }
  return 1;
}

BCIconDef* BCIconDefMgr::Find(int iconId) const {
  auto it = m_byId.find(iconId);
  return it == m_byId.end() ? nullptr : it->second;
}
