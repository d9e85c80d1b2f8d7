// Sizes and limits shared by the asset caches and their background loader.
#pragma once

#include <cstdint>

// Bucket heads of every cache table (a prime; callers hash names with
// StringHash modulo this).
inline constexpr int CACHE_BUCKET_COUNT = 7919;
// The name field of an entry or request: 31 characters and the zero.
inline constexpr int CACHE_NAME_SIZE = 32;
inline constexpr int CACHE_MAX_NAME_LEN = CACHE_NAME_SIZE - 1;
// Names longer than this are logged with the size warning of their cache.
inline constexpr int CACHE_WARN_NAME_LEN = 30;
// Slots of the loader's request ring.
inline constexpr int ASSET_RING_SLOTS = 200;
// The loader looks at the ring at least this often.
inline constexpr uint32_t ASSET_LOADER_WAKE_MS = 15;
// An entry unused for more client ticks than this is freed by FreeUnused.
inline constexpr uint32_t CACHE_UNUSED_TICKS = 45000;
// Paths built by the caches (folder + name + extension).
inline constexpr int CACHE_PATH_SIZE = 260;

// Request kinds; the loader dispatches on kind / 100.
enum AssetRequestClass : int {
  ASSET_REQUEST_TEXTURE = 0,  // + texture type 0..2
  ASSET_REQUEST_MODEL = 1,    // + model type 0..3
  ASSET_REQUEST_SFX = 2,      // + effect sub-kind
  ASSET_REQUEST_ICON = 3,     // + extension kind
  ASSET_REQUEST_MARK = 4,     // + extension kind
};
inline constexpr int ASSET_KIND_MODEL = 100;
inline constexpr int ASSET_KIND_SFX = 200;
inline constexpr int ASSET_KIND_ICON = 300;
inline constexpr int ASSET_KIND_MARK = 400;

// Texture types of the shared texture manager.
enum TexType : int {
  TEX_TYPE_DDS = 0,     // read as ".dds" whatever the name's extension
  TEX_TYPE_FILE = 1,    // read as named
  TEX_TYPE_SPRITE = 2,  // a run-length sprite file
};
// Texture groups name both a folder and an image pack group.
inline constexpr int TEX_GROUP_COUNT = 6;
enum TexGroup : int {
  TEX_GROUP_TERRAIN = 0,
  TEX_GROUP_DOODAD = 1,
  TEX_GROUP_UNIT = 2,
  TEX_GROUP_SFX = 3,
  TEX_GROUP_SPARE_UNIT = 4,
  TEX_GROUP_INVIMG = 5,
};
