/*
 * Serves files out of pack pairs, an index file and a data file, and merges loose patch files into
 * them. Open loads the whole index into m_entries and sorts m_nameIndex over it; FindEntry
 * searches that order, and ReadFile uses the entry it finds to seek and read in the data file.
 * ApplyPatchFiles needs an open pack and hands loose files to MergeFile, which updates the files
 * on disk and the entries in memory. The group readers at the end try the packs of one
 * g_bcPackTable row in slot order. The buffers they answer belong to the caller, who frees them
 * with delete[].
 */
#include "core/files/pack_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/system/little_endian.h"

// Each row has to be filled from slot 0 without gaps, because ReadFromGroup stops at the first
// null.
BCPackFile* g_bcPackTable[PACK_GROUP_COUNT][PACK_GROUP_SLOTS];

// Has the same shape as g_bcPackTable; slots without a name are null. The ".pak" belongs to the
// base name, and Open passes the index and data extensions on top of it.
const char* const g_pszPackBaseNames[PACK_GROUP_COUNT][PACK_GROUP_SLOTS] = {
    {},
    {".\\IMG\\DOODAD\\doodad0.pak", ".\\IMG\\DOODAD\\doodad1.pak"},
    {".\\IMG\\UNIT\\unit0.pak", ".\\IMG\\UNIT\\unit1.pak", ".\\IMG\\UNIT\\unit2.pak", ".\\IMG\\UNIT\\unit3.pak",
     ".\\IMG\\UNIT\\unit4.pak", ".\\IMG\\UNIT\\unit5.pak", ".\\IMG\\UNIT\\unit6.pak"},
    {".\\IMG\\SFX\\sfx0.pak", ".\\IMG\\SFX\\sfx1.pak"},
    {},
    {".\\IMG\\INVIMG\\invimg0.pak"},
    {".\\anikey\\anikey0.pak", ".\\anikey\\anikey1.pak", ".\\anikey\\anikey2.pak", ".\\anikey\\anikey3.pak",
     ".\\anikey\\anikey4.pak", ".\\anikey\\anikey5.pak", ".\\anikey\\anikey6.pak", ".\\anikey\\anikey7.pak"},
    {".\\doodad\\doodad0.pak"},
    {".\\equipment\\equipment0.pak", ".\\equipment\\equipment1.pak"},
    {".\\bodycompo\\bodycompo0.pak"},
    {".\\img\\tertile\\tertile0.pak"},
    {".\\img\\skydome\\skydome0.pak"},
    {".\\glow\\glow0.pak"},
    {".\\snd\\snd0.pak"},
    {".\\map\\map0.pak", ".\\map\\map1.pak"},
    {".\\img\\color\\color0.pak"},
    {".\\img\\number\\number0.pak"},
    {".\\img\\inter\\help\\help0.pak"},
};

namespace {
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names compare byte by byte with only A-Z folded, so the order does not
// depend on the locale; bytes above 127 (code-page text) compare unsigned.
int CompareNames(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
    unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
    // A name that is the start of another sorts first, since its terminator is the smaller byte:
    // "unit" comes before "unit1".
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// Copies at most 40 characters of name into a zeroed 41-byte name field.
void PutName(char* field, const char* name) {
  std::memset(field, 0, PACK_NAME_SIZE);
  std::memcpy(field, name, strnlen(name, PACK_MAX_NAME_LEN));
}

// The stored form is packed: size at byte 0, the 41-byte name at 4, the offset at 45. It is
// written field by field because a struct copy could bring padding along. Open decodes the same
// layout, so the two must change together.
void EncodeEntry(const BSPackEntry& e, uint8_t out[PACK_ENTRY_SIZE]) {
  StoreU32(out, e.size);
  std::memcpy(out + 4, e.name, PACK_NAME_SIZE);
  StoreU32(out + 4 + PACK_NAME_SIZE, e.offset);
}

void EncodeHeader(const BSPackHeader& h, uint8_t out[PACK_HEADER_SIZE]) {
  StoreU32(out, h.version);
  StoreU32(out + 4, h.count);
  StoreU32(out + 8, h.reserved);
}

// The file layer seeks with a signed 32-bit distance.
int SeekTo(HANDLE h, uint64_t pos) {
  if (pos > 0x7FFFFFFF) return 0;
  // FileSeek answers 0xFFFFFFFF on failure, which cannot equal a position that passed the limit
  // above.
  return FileSeek(h, int32_t(pos), FILE_BEGIN) == pos ? 1 : 0;
}

int WriteAt(HANDLE h, uint64_t pos, const void* bytes, uint32_t n) {
  return SeekTo(h, pos) && FileWriteBytes(h, bytes, n);
}

// A data-file header (size, name) followed by the bytes.
int WriteDataRecord(HANDLE h, uint64_t pos, const char* name, const uint8_t* bytes, uint32_t size) {
  uint8_t header[PACK_FILE_HEADER_SIZE] = {};
  StoreU32(header, size);
  PutName(reinterpret_cast<char*>(header + 4), name);
  if (!WriteAt(h, pos, header, PACK_FILE_HEADER_SIZE)) return 0;
  // There is no second seek: the bytes follow from where the header write left the file position.
  return size == 0 || FileWriteBytes(h, bytes, size);
}

uint8_t* ReadFromGroup(int group, const char* name, uint32_t* outSize) {
  if (outSize) *outSize = 0;
  if (group < 0 || group >= PACK_GROUP_COUNT || name == nullptr) return nullptr;
  for (BCPackFile* pack : g_bcPackTable[group]) {
    if (pack == nullptr) break;
    // The first pack that lists the name decides. If its read fails the answer is null, and later
    // slots are not tried.
    if (pack->FindEntry(name)) return pack->ReadFile(name, outSize);
  }
  return nullptr;
}
}  // namespace

int BCPackFile::Open(const char* baseName) {
  // Closing first lets one object be opened again, and the failure paths below call Close as well,
  // so a failed Open never leaves a half-loaded pack.
  Close();
  if (baseName == nullptr || std::strlen(baseName) >= sizeof m_szBaseName) return 0;
  std::strcpy(m_szBaseName, baseName);
  m_hData = FileOpenRead(baseName, PACK_DATA_EXT);
  m_hIndex = FileOpenRead(baseName, PACK_INDEX_EXT);
  if (m_hData == INVALID_HANDLE_VALUE || m_hIndex == INVALID_HANDLE_VALUE) {
    Close();
    return 0;
  }

  uint8_t header[PACK_HEADER_SIZE];
  uint32_t indexSize = FileGetSize(m_hIndex);
  m_uDataSize = FileGetSize(m_hData);
  // A successful header read also shows that the index is at least PACK_HEADER_SIZE long, so the
  // subtraction in the count check cannot wrap below zero.
  if (indexSize == 0xFFFFFFFF || m_uDataSize == 0xFFFFFFFF || !FileReadBytes(m_hIndex, header, PACK_HEADER_SIZE)) {
    WriteErrorLog("BCPackFile::Open Header Error[%s]", baseName);
    Close();
    return 0;
  }
  m_header.version = LoadU32(header);
  m_header.count = LoadU32(header + 4);
  m_header.reserved = LoadU32(header + 8);

  // A count larger than the index holds would read past its end.
  if (m_header.count > (indexSize - PACK_HEADER_SIZE) / PACK_ENTRY_SIZE) {
    WriteErrorLog("BCPackFile::Open Count Error[%s,%u]", baseName, m_header.count);
    Close();
    return 0;
  }
  if (m_header.count != 0) {
    std::vector<uint8_t> raw(size_t(m_header.count) * PACK_ENTRY_SIZE);
    if (!FileReadBytes(m_hIndex, raw.data(), uint32_t(raw.size()))) {
      WriteErrorLog("BCPackFile::Open Count Error[%s,%u]", baseName, m_header.count);
      Close();
      return 0;
    }
    m_entries.resize(m_header.count);
    for (uint32_t i = 0; i < m_header.count; ++i) {
      const uint8_t* p = raw.data() + size_t(i) * PACK_ENTRY_SIZE;
      BSPackEntry& e = m_entries[i];
      e.size = LoadU32(p);
      std::memcpy(e.name, p + 4, PACK_NAME_SIZE);
      e.name[PACK_MAX_NAME_LEN] = 0;  // the stored name may lack its terminator
      e.offset = LoadU32(p + 4 + PACK_NAME_SIZE);
    }
  }
  // Must follow the filling of m_entries, as the name index holds pointers into that vector.
  BuildNameIndex();
  // ReadFile takes a missing lock to mean that the pack is not open, so the lock is made only once
  // loading has succeeded.
  m_pLock = std::make_unique<std::recursive_mutex>();
  m_bLockReady = 1;
  return 1;
}

void BCPackFile::BuildNameIndex() {
  m_nameIndex.resize(m_entries.size());
  for (size_t i = 0; i < m_entries.size(); ++i) m_nameIndex[i] = &m_entries[i];
  // The stable sort keeps equal names in index-file order, so FindEntry answers the earliest of
  // them.
  std::stable_sort(m_nameIndex.begin(), m_nameIndex.end(),
                   [](const BSPackEntry* a, const BSPackEntry* b) { return CompareNames(a->name, b->name) < 0; });
}

const BSPackEntry* BCPackFile::FindEntry(const char* name) const {
  if (name == nullptr) return nullptr;
  auto it = std::lower_bound(m_nameIndex.begin(), m_nameIndex.end(), name,
                             [](const BSPackEntry* e, const char* key) { return CompareNames(e->name, key) < 0; });
  // lower_bound gives the first name that is not smaller, which may be a different one: looking
  // for "b" among "a" and "c" stops at "c".
  if (it == m_nameIndex.end() || CompareNames((*it)->name, name) != 0) return nullptr;
  return *it;
}

uint8_t* BCPackFile::ReadFile(const char* name, uint32_t* outSize) {
  if (outSize) *outSize = 0;
  const BSPackEntry* entry = FindEntry(name);
  if (entry == nullptr || !m_pLock) return nullptr;

  // The seek and the read share the one position of m_hData. Without the lock, a second thread
  // could move it between the two and this one would read another file's bytes.
  std::lock_guard<std::recursive_mutex> lock(*m_pLock);
  // A damaged entry must not read past the data file (nor wrap around).
  uint64_t start = uint64_t(entry->offset) + PACK_FILE_HEADER_SIZE;
  if (start + entry->size > m_uDataSize || !SeekTo(m_hData, start)) return nullptr;
  // An entry of size 0 still gets a non-null buffer, which tells an empty file from a failed read.
  uint8_t* buffer = new (std::nothrow) uint8_t[entry->size];
  if (buffer == nullptr) return nullptr;
  if (entry->size != 0 && !FileReadBytes(m_hData, buffer, entry->size)) {
    delete[] buffer;
    return nullptr;
  }
  if (outSize) *outSize = entry->size;
  return buffer;
}

// No ReadFile may be running on this pack, since the lock it would hold is destroyed here. Calling
// Close twice does no harm, because the handles are reset.
void BCPackFile::Close() {
  if (m_hIndex != INVALID_HANDLE_VALUE) FileClose(m_hIndex);
  if (m_hData != INVALID_HANDLE_VALUE) FileClose(m_hData);
  m_hIndex = INVALID_HANDLE_VALUE;
  m_hData = INVALID_HANDLE_VALUE;
  m_pLock.reset();
  m_bLockReady = 0;
  m_header = BSPackHeader{};
  m_entries.clear();
  m_nameIndex.clear();
  m_uDataSize = 0;
}

int BCPackFile::ApplyPatchFiles(const char* filePattern, const char* folder) {
  if (!IsOpen() || filePattern == nullptr || folder == nullptr) return 0;
  std::string pattern = filePattern;
  // Splits the pattern behind its last separator: "a\b\*.x" gives the folder "a\b\" and the
  // wildcard "*.x".
  size_t cut = pattern.find_last_of("\\/");
  std::string dir = cut == std::string::npos ? "." : pattern.substr(0, cut + 1);
  std::string wildcard = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

  // Open holds read handles only, so merging needs its own writable pair, made from the base name
  // that Open stored.
  HANDLE hData = FileOpenReadWrite(m_szBaseName, PACK_DATA_EXT);
  HANDLE hIndex = FileOpenReadWrite(m_szBaseName, PACK_INDEX_EXT);
  if (hData == INVALID_HANDLE_VALUE || hIndex == INVALID_HANDLE_VALUE) {
    if (hData != INVALID_HANDLE_VALUE) FileClose(hData);
    if (hIndex != INVALID_HANDLE_VALUE) FileClose(hIndex);
    return 0;
  }

  for (const std::string& name : PlatListDirectory(dir.c_str(), wildcard.c_str())) {
    if (PlatIsDirectory((dir + name).c_str())) continue;
    if (name.size() > PACK_MAX_NAME_LEN) {
      WriteErrorLog("Too Long Patch File[%s,%d]\n", name.c_str(), int(name.size()));
      continue;
    }
    // Folder and name are joined as they stand, so folder must end with a separator.
    std::string path = std::string(folder) + name;
    HANDLE h = FileOpenRead(path.c_str(), nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;
    uint32_t size = FileGetSize(h);
    if (size != 0 && size != 0xFFFFFFFF) {
      std::vector<uint8_t> bytes(size);
      if (FileReadBytes(h, bytes.data(), size)) MergeFile(hData, hIndex, name.c_str(), bytes.data(), size);
    }
    FileClose(h);
    PlatDeleteFile(path.c_str());
  }
  FileClose(hData);
  FileClose(hIndex);
  return 1;
}

int BCPackFile::MergeFile(HANDLE hData, HANDLE hIndex, const char* name, const uint8_t* bytes, uint32_t size) {
  BSPackEntry* entry = const_cast<BSPackEntry*>(FindEntry(name));
  uint64_t oldEnd = uint64_t(entry ? entry->offset : 0) + PACK_FILE_HEADER_SIZE + (entry ? entry->size : 0);
  // A slot that reaches past the end of the data file is damaged, so it is neither overwritten nor
  // blanked.
  bool oldSlotInside = entry != nullptr && oldEnd <= m_uDataSize;

  // With an equal size the new bytes replace the old ones in place, and neither the index nor the
  // data-file header has to change.
  if (entry != nullptr && entry->size == size && oldSlotInside) {
    return WriteAt(hData, uint64_t(entry->offset) + PACK_FILE_HEADER_SIZE, bytes, size);
  }

  // Every other case appends the bytes at the end of the data file.
  uint64_t newOffset = m_uDataSize;
  // With a data size of 1000, a patch of 200 bytes gets offset 1000 and the new end is 1200 plus
  // PACK_FILE_HEADER_SIZE. The sum is 64-bit, so the limit check below sees the true value.
  uint64_t newEnd = newOffset + PACK_FILE_HEADER_SIZE + size;
  if (newEnd > 0x7FFFFFFF) return 0;
  // The data goes out before the index entry, so that a failure here leaves the index pointing at
  // the old bytes. A replaced file keeps the spelling of its stored name.
  if (!WriteDataRecord(hData, newOffset, entry ? entry->name : name, bytes, size)) return 0;
  // Advanced before the index is written, so if a later step fails the next append still starts
  // behind these bytes.
  m_uDataSize = uint32_t(newEnd);

  uint8_t raw[PACK_ENTRY_SIZE];
  if (entry != nullptr) {
    // The old slot keeps its size but loses its name: abandoned.
    if (oldSlotInside) {
      uint8_t header[PACK_FILE_HEADER_SIZE] = {};
      StoreU32(header, entry->size);
      if (!WriteAt(hData, entry->offset, header, PACK_FILE_HEADER_SIZE)) return 0;
    }
    entry->size = size;
    entry->offset = uint32_t(newOffset);
    EncodeEntry(*entry, raw);
    // Entries stand in m_entries in the order of the index file, so the distance from the first
    // one is also the position on disk. The name is unchanged, which keeps m_nameIndex in order.
    uint64_t position = uint64_t(entry - m_entries.data());
    return WriteAt(hIndex, PACK_HEADER_SIZE + PACK_ENTRY_SIZE * position, raw, PACK_ENTRY_SIZE);
  }

  BSPackEntry added;
  added.size = size;
  PutName(added.name, name);
  added.offset = uint32_t(newOffset);
  EncodeEntry(added, raw);
  // The new entry goes behind the last counted one, and Open ignores it until the header with the
  // raised count is written at the end.
  if (!WriteAt(hIndex, PACK_HEADER_SIZE + uint64_t(PACK_ENTRY_SIZE) * m_header.count, raw, PACK_ENTRY_SIZE)) return 0;
  m_entries.push_back(added);
  // push_back may move the entries, which would leave the old pointers in m_nameIndex dangling,
  // and the new name needs its sorted place.
  BuildNameIndex();
  m_header.count = uint32_t(m_entries.size());
  uint8_t header[PACK_HEADER_SIZE];
  EncodeHeader(m_header, header);
  // Both files begin with a copy of this header. Open takes the count from the one in the index.
  return WriteAt(hIndex, 0, header, PACK_HEADER_SIZE) && WriteAt(hData, 0, header, PACK_HEADER_SIZE);
}

uint8_t* ReadFromImagePack(const char* name, int group, uint32_t* outSize) {
  // Only the image groups are served here; a number outside their range is answered with null and
  // size 0, even if it is a valid group.
  if (group < PACK_GROUP_TERRAIN_IMAGE || group > PACK_GROUP_INVIMG) {
    if (outSize) *outSize = 0;
    return nullptr;
  }
  return ReadFromGroup(group, name, outSize);
}

uint8_t* ReadFromAnikeyPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_ANIKEY, name, outSize);
}
uint8_t* ReadFromDoodadPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_DOODAD, name, outSize);
}
uint8_t* ReadFromEquipmentPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_EQUIPMENT, name, outSize);
}
uint8_t* ReadFromBodyCompoPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_BODYCOMPO, name, outSize);
}
uint8_t* ReadFromTerrainTilePack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_TERTILE, name, outSize);
}
uint8_t* ReadFromSkydomePack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_SKYDOME, name, outSize);
}
uint8_t* ReadFromGlowPack(const char* name, uint32_t* outSize) { return ReadFromGroup(PACK_GROUP_GLOW, name, outSize); }
uint8_t* ReadFromSoundPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_SOUND, name, outSize);
}
uint8_t* ReadFromMapPack(const char* name, uint32_t* outSize) { return ReadFromGroup(PACK_GROUP_MAP, name, outSize); }
uint8_t* ReadFromColorPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_COLOR, name, outSize);
}
uint8_t* ReadFromNumberPack(const char* name, uint32_t* outSize) {
  return ReadFromGroup(PACK_GROUP_NUMBER, name, outSize);
}
uint8_t* ReadFromHelpPack(const char* name, uint32_t* outSize) { return ReadFromGroup(PACK_GROUP_HELP, name, outSize); }

void CloseAllPacks() {
  for (auto& group : g_bcPackTable) {
    for (BCPackFile* pack : group) {
      // The objects stay in the table. A closed pack has an empty name index, so later lookups
      // find nothing in it.
      if (pack) pack->Close();
    }
  }
}
