// The definition files and the definition ids: their kinds, file indexes,
// file names and the database's limits, in one place.
#pragma once

#include <cstdint>

// Every definition lives in a hash of this many buckets, keyed id mod it.
inline constexpr int DEF_BUCKET_COUNT = 7919;
inline constexpr int DEF_FILE_COUNT = 13;
// The kind of an id is id / DEF_KIND_SPAN (unsigned).
inline constexpr uint32_t DEF_KIND_SPAN = 10000;

// How every caller names a definition file.
enum DefFileIndex : int {
  DEF_FILE_ACTOR = 0,
  DEF_FILE_UNIT = 1,
  DEF_FILE_KEYANI = 2,
  DEF_FILE_BODYCOMPO = 3,
  DEF_FILE_EQUIPMENT = 4,
  DEF_FILE_DOODAD = 5,
  DEF_FILE_BULLET = 6,
  DEF_FILE_GLOW = 7,
  DEF_FILE_SFX = 8,
  DEF_FILE_SOUND = 9,
  DEF_FILE_KEYANI2 = 10,
  DEF_FILE_KEYANI3 = 11,
  DEF_FILE_KEYANI4 = 12,
};

enum DefKind : uint32_t {
  DEF_KIND_UNIT = 1,
  DEF_KIND_KEYANI = 2,
  DEF_KIND_BODYCOMPO = 3,
  DEF_KIND_EQUIPMENT = 4,
  DEF_KIND_DOODAD = 5,
  DEF_KIND_BULLET = 6,
  DEF_KIND_GLOW = 7,
  DEF_KIND_SFX = 8,
};
inline constexpr uint32_t DEF_KIND_FIRST = DEF_KIND_UNIT;
inline constexpr uint32_t DEF_KIND_LAST = DEF_KIND_SFX;

// The one item id that is money rather than an item.
inline constexpr uint32_t DEF_ID_MONEY = 48000;

inline constexpr uint32_t DefKindOf(uint32_t id) { return id / DEF_KIND_SPAN; }

// The base name (extension "RES") of a definition file for a nation code;
// null for an index outside 0 .. DEF_FILE_COUNT - 1.
const char* GetDefFileName(int index, int nationCode);
