// Resource packs: many small files kept in one data file ("PAK") with an
// index file ("PAH") that lists every packed file's size and position,
// sorted by name. In packed mode the loaders read textures, models, sounds
// and maps from packs instead of loose files. The main thread and the asset
// loader thread read the same packs, so a read holds the pack's lock.
//
// Both files begin with a 12-byte header (version, count, reserved; 32-bit
// little-endian). The index then holds count entries of 49 bytes (size,
// 41-byte zero-terminated name, data offset); the data file holds, for each
// packed file, a 45-byte header (size, name) followed by the bytes. A header
// with an empty name marks a slot abandoned by the patch merge.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/file/file_system.h"

inline constexpr uint32_t PACK_VERSION = 100;
inline constexpr uint32_t PACK_HEADER_SIZE = 12;
inline constexpr uint32_t PACK_NAME_SIZE = 41;
inline constexpr uint32_t PACK_MAX_NAME_LEN = PACK_NAME_SIZE - 1;
inline constexpr uint32_t PACK_ENTRY_SIZE = 4 + PACK_NAME_SIZE + 4;    // 49
inline constexpr uint32_t PACK_FILE_HEADER_SIZE = 4 + PACK_NAME_SIZE;  // 45
inline constexpr const char* PACK_DATA_EXT = "PAK";
inline constexpr const char* PACK_INDEX_EXT = "PAH";

inline constexpr int PACK_GROUP_COUNT = 18;
inline constexpr int PACK_GROUP_SLOTS = 10;

enum PackGroup : int {
  PACK_GROUP_TERRAIN_IMAGE = 0,
  PACK_GROUP_DOODAD_IMAGE = 1,
  PACK_GROUP_UNIT_IMAGE = 2,
  PACK_GROUP_SFX_IMAGE = 3,
  PACK_GROUP_SPARE_UNIT_IMAGE = 4,
  PACK_GROUP_INVIMG = 5,
  PACK_GROUP_ANIKEY = 6,
  PACK_GROUP_DOODAD = 7,
  PACK_GROUP_EQUIPMENT = 8,
  PACK_GROUP_BODYCOMPO = 9,
  PACK_GROUP_TERTILE = 10,
  PACK_GROUP_SKYDOME = 11,
  PACK_GROUP_GLOW = 12,
  PACK_GROUP_SOUND = 13,
  PACK_GROUP_MAP = 14,
  PACK_GROUP_COLOR = 15,
  PACK_GROUP_NUMBER = 16,
  PACK_GROUP_HELP = 17,
};

struct BSPackHeader {
  uint32_t version = 0;
  uint32_t count = 0;
  uint32_t reserved = 0;
};

// One index entry as read from the file (49 bytes on disk).
struct BSPackEntry {
  uint32_t size = 0;
  char name[PACK_NAME_SIZE] = {};
  uint32_t offset = 0;  // position of the file's 45-byte header in the data file
};

class BCPackFile {
 public:
  BCPackFile() = default;
  ~BCPackFile() { Close(); }
  BCPackFile(const BCPackFile&) = delete;
  BCPackFile& operator=(const BCPackFile&) = delete;

  // Opens baseName + ".PAK" and baseName + ".PAH", reads the index and
  // sorts it by name. Answers 0 (holding nothing) when a file does not open
  // or the index is shorter than its count says.
  int Open(const char* baseName);
  // The entry of that name, compared without regard to ASCII case, or null.
  const BSPackEntry* FindEntry(const char* name) const;
  // A new[] buffer with the file's bytes (the caller deletes it) and its
  // size; null when the name is absent, memory is short or the bytes do not
  // lie inside the data file.
  uint8_t* ReadFile(const char* name, uint32_t* outSize);
  // Safe on a closed pack.
  void Close();
  // Merges loose files into the pack: each file matching the pattern (for
  // example ".\patch\*.*") replaces the packed file of its name or is added;
  // the loose file is then deleted. Runs before any reading.
  int ApplyPatchFiles(const char* filePattern, const char* folder);

  int IsOpen() const { return m_hData != INVALID_HANDLE_VALUE; }
  uint32_t GetCount() const { return m_header.count; }

 private:
  void BuildNameIndex();
  int MergeFile(HANDLE hData, HANDLE hIndex, const char* name, const uint8_t* bytes, uint32_t size);

  HANDLE m_hIndex = INVALID_HANDLE_VALUE;
  HANDLE m_hData = INVALID_HANDLE_VALUE;
  BSPackHeader m_header;
  std::vector<BSPackEntry> m_entries;
  std::vector<BSPackEntry*> m_nameIndex;
  std::unique_ptr<std::recursive_mutex> m_pLock;
  int m_bLockReady = 0;
  uint32_t m_uDataSize = 0;  // bounds every read
  char m_szBaseName[256] = {};
};

// The packs by group; a null pointer ends a group. The pack-opening step of
// the asset caches fills it from g_pszPackBaseNames.
extern BCPackFile* g_bcPackTable[PACK_GROUP_COUNT][PACK_GROUP_SLOTS];
// The base names of every group's packs in search order; null ends a group.
extern const char* const g_pszPackBaseNames[PACK_GROUP_COUNT][PACK_GROUP_SLOTS];

// Group readers: the first pack of the group (in slot order) that holds the
// name gives its bytes, with the contract of BCPackFile::ReadFile.
uint8_t* ReadFromImagePack(const char* name, int group, uint32_t* outSize);
uint8_t* ReadFromAnikeyPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromDoodadPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromEquipmentPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromBodyCompoPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromTerrainTilePack(const char* name, uint32_t* outSize);
uint8_t* ReadFromSkydomePack(const char* name, uint32_t* outSize);
uint8_t* ReadFromGlowPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromSoundPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromMapPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromColorPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromNumberPack(const char* name, uint32_t* outSize);
uint8_t* ReadFromHelpPack(const char* name, uint32_t* outSize);
// Closes every pack of the table.
void CloseAllPacks();
