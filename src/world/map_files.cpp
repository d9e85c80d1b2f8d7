/*
 * Turns the raw bytes of a map's files into checked structures. ReadMapFile fetches the bytes from
 * the map pack or the map folder into a MapFileImage, which owns them. ParseSceneHeader has to run
 * first, since the height, cell, texel and alpha parsers work out their sizes from its tile
 * counts. Base texels and alpha maps are not copied: their results point into the image, which
 * must outlive them.
 */
#include "world/map_files.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/files/file_access.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/util/mem_reader.h"

namespace {
// v & (v - 1) clears the lowest set bit, so only a power of two gives 0: 64 & 63 is 0, but 96 & 95
// is 64.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Bytes needed for a per-tile image of texelsPerTile on each edge.
uint64_t TileImageBytes(const MapSceneHeader& h, int texelsPerTile, int texelSize) {
  // The first factor is widened, so the whole product is computed in 64 bits and not in int.
  return uint64_t(h.iTilesX) * texelsPerTile * uint64_t(h.iTilesZ) * texelsPerTile * texelSize;
}

// The reader takes its size as an int; a larger image would turn negative in that cast.
bool FitsImage(uint32_t size) { return size <= uint32_t(INT32_MAX); }

// Reads a list's count; a count of 0 or less is an empty list. records:
// the whole records that follow, at most the count. 0 (damage) when the
// count itself is cut or promises more records than the image holds.
int ReadCount(CMemReader* r, int recordSize, size_t* records, int* negative = nullptr) {
  int32_t count = 0;
  *records = 0;
  if (!r->ReadU32(&count)) return 0;
  if (count < 0 && negative) ++*negative;
  if (count <= 0) return 1;
  // With 50 bytes left and records of 20 bytes, fit is 2: a count of 3 gives 2 records and returns
  // 0, a count of 2 gives 2 and returns 1.
  const int64_t fit = int64_t(r->Left()) / recordSize;
  *records = size_t(count < fit ? count : fit);
  return int64_t(count) <= fit;
}
}  // namespace

int IsMapCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= MAP_MAX_COORDINATE; }

void MapFileImage::Free() {
  delete[] m_pBytes;
  m_pBytes = nullptr;
  m_uSize = 0;
}

void MapFileImage::Adopt(uint8_t* bytes, uint32_t size) {
  // Takes ownership. The bytes must come from new[], as Free releases them with delete[], and must
  // not be the block already held, which is freed first.
  Free();
  m_pBytes = bytes;
  m_uSize = bytes ? size : 0;
}

int MakeMapFilePath(const char* mapName, const char* extension, char* out, size_t outSize) {
  int n = std::snprintf(out, outSize, "%s%s.%s", MAP_FOLDER, mapName ? mapName : "", extension);
  return n > 0 && size_t(n) < outSize;
}

int ReadMapFile(const char* mapName, const char* extension, MapFileImage* out) {
  // Emptied first, so that a failed read does not leave the previous file's bytes behind.
  out->Free();
  char name[MAX_FILE_NAME_LEN];
  uint32_t size = 0;
  uint8_t* bytes = nullptr;
  if (g_bPackedMode) {
    // Names in the pack carry no folder, unlike the loose file's path below.
    if (std::snprintf(name, sizeof name, "%s.%s", mapName ? mapName : "", extension) >= int(sizeof name)) return 0;
    bytes = ReadFromMapPack(name, &size);
  } else {
    if (!MakeMapFilePath(mapName, extension, name, sizeof name)) return 0;
    bytes = LoadWholeFile(name, &size);
  }
  if (bytes == nullptr) return 0;
  out->Adopt(bytes, size);
  return 1;
}

int ParseSceneHeader(const uint8_t* image, uint32_t size, MapSceneHeader* out) {
  if (image == nullptr || size < uint32_t(SCENE_HEADER_SIZE)) return 0;
  CMemReader r;
  r.Init(image, SCENE_HEADER_SIZE);
  // Filled as a local copy, so *out changes only once every check has passed.
  MapSceneHeader h;
  r.ReadU32(&h.iVersion);
  r.ReadU32(&h.iWidth);
  r.ReadU32(&h.iHeight);
  r.ReadU32(&h.iTilesX);
  r.ReadU32(&h.iTilesZ);
  r.ReadU32(&h.iAuxCount);
  for (int32_t& v : h.aReserved1) r.ReadU32(&v);
  r.ReadU32(&h.bWater);
  r.ReadU32(&h.fWaterLevel);
  for (int32_t& v : h.aReserved2) r.ReadU32(&v);
  if (r.m_bError) return 0;
  if (h.iTilesX != h.iTilesZ || h.iTilesX < MAP_MIN_TILES || h.iTilesX > MAP_MAX_TILES || !IsPowerOfTwo(h.iTilesX))
    return 0;
  // Each edge has one height more than it has tiles: 128 tiles need a width of 129. ParseHeightMap
  // takes its count from these two fields.
  if (h.iWidth != h.iTilesX + 1 || h.iHeight != h.iTilesZ + 1) return 0;
  if (!IsMapCoordinate(h.fWaterLevel)) return 0;
  *out = h;
  return 1;
}

// heights must have room for iWidth * iHeight floats. After a 0 it may be partly written.
int ParseHeightMap(const uint8_t* image, uint32_t size, const MapSceneHeader& header, float* heights) {
  uint64_t count = uint64_t(header.iWidth) * uint64_t(header.iHeight);
  if (image == nullptr || !FitsImage(size) || uint64_t(size) < count * 4) return 0;
  CMemReader r;
  r.Init(image, int(size));
  for (uint64_t i = 0; i < count; ++i) {
    r.ReadU32(&heights[i]);
    if (!IsMapCoordinate(heights[i])) return 0;
  }
  return !r.m_bError;
}

// cells must have room for iTilesX * iTilesZ entries; dropped may be null.
int ParseTileCells(const uint8_t* image, uint32_t size, const MapSceneHeader& header, MapTileCell* cells,
                   int* dropped) {
  if (dropped) *dropped = 0;
  uint64_t count = uint64_t(header.iTilesX) * uint64_t(header.iTilesZ);
  if (image == nullptr || !FitsImage(size) || uint64_t(size) < count * TILE_CELL_SIZE) return 0;
  CMemReader r;
  r.Init(image, int(size));
  for (uint64_t i = 0; i < count; ++i) {
    MapTileCell cell;
    r.ReadU8(&cell.byLayerCount);
    int16_t ids[TILE_MAX_LAYERS];
    for (int16_t& id : ids) r.ReadU16(&id);
    // Only the first n ids are meaningful; an id outside the texture table
    // would index past it, so that layer is dropped.
    int n = cell.byLayerCount < TILE_MAX_LAYERS ? cell.byLayerCount : TILE_MAX_LAYERS;
    // The cell is packed: its ids are written one by one, never bound by
    // reference.
    int kept = 0;
    // Slots behind the kept ids stay 0.
    for (int k = 0; k < TILE_MAX_LAYERS; ++k) cell.aTexId[k] = 0;
    // Kept ids close up: if 5 and 7 are in the table, the ids 5, -1, 7 become 5, 7 with a count of
    // 2 and one drop.
    for (int k = 0; k < n; ++k) {
      if (ids[k] >= 0 && ids[k] < TILE_TEXTURE_COUNT)
        cell.aTexId[kept++] = ids[k];
      else if (dropped)
        ++*dropped;
    }
    // A count above TILE_MAX_LAYERS stays as read, so in such a cell it does not tell how many ids
    // were kept.
    if (cell.byLayerCount <= TILE_MAX_LAYERS) cell.byLayerCount = uint8_t(kept);
    cells[i] = cell;
  }
  return !r.m_bError;
}

const uint8_t* ParseBaseTexels(const uint8_t* image, uint32_t size, const MapSceneHeader& header) {
  if (image == nullptr || uint64_t(size) < TileImageBytes(header, BASE_TEXELS_PER_TILE, BASE_TEXEL_SIZE))
    return nullptr;
  return image;
}

int ParseAlphaMaps(const uint8_t* image, uint32_t size, const MapSceneHeader& header, MapAlphaMaps* out) {
  for (const uint8_t*& p : out->apMap) p = nullptr;
  out->uTrailingBytes = 0;
  if (image == nullptr || !FitsImage(size)) return 0;
  CMemReader r;
  r.Init(image, int(size));
  uint32_t slots = 0;
  // The count must be read before size - 4 is formed, since the subtraction would wrap for an
  // image under 4 bytes.
  if (!r.ReadU32(&slots) || uint64_t(slots) > uint64_t(size) - 4) return 0;
  const uint8_t* flags = image + 4;
  r.Skip(int(slots));
  const uint64_t mapBytes = TileImageBytes(header, ALPHA_TEXELS_PER_TILE, 1);
  // Only slots with a nonzero flag have a map, and the maps follow each other without gaps: with
  // the flags 0, 1 slot 0 stays null and slot 1's map starts right behind the flags.
  for (uint32_t i = 0; i < slots && i < uint32_t(ALPHA_LAYER_COUNT); ++i) {
    if (flags[i] == 0) continue;
    if (mapBytes > uint64_t(r.m_iSize - r.m_iPosition)) return 0;
    out->apMap[i] = image + r.m_iPosition;
    r.Skip(int(mapBytes));
  }
  // With more slots than layers the maps of the extra slots are not walked, so the bytes left are
  // not counted as trailing.
  if (slots <= uint32_t(ALPHA_LAYER_COUNT)) out->uTrailingBytes = uint32_t(r.m_iSize - r.m_iPosition);
  return 1;
}

namespace {
bool Placed(float x, float y, float z) { return IsMapCoordinate(x) && IsMapCoordinate(y) && IsMapCoordinate(z); }
}  // namespace

int ParseObjectFile(const uint8_t* image, uint32_t size, int propsOnly, MapObjectFile* out) {
  out->props.clear();
  out->npcs.clear();
  out->monsters.clear();
  out->iNegativeCounts = 0;
  if (image == nullptr || !FitsImage(size)) return 0;
  CMemReader r;
  r.Init(image, int(size));
  // Each list keeps the whole records read before any damage.
  size_t records = 0;
  int whole = r.ReadU32(&out->iVersion) && ReadCount(&r, PROP_RECORD_SIZE, &records, &out->iNegativeCounts);
  // Sized by the records the image really holds, so a damaged count cannot ask for more memory
  // than that.
  out->props.resize(records);
  for (MapPropRecord& p : out->props) {
    r.ReadU32(&p.iDefId);
    r.ReadU32(&p.fX);
    r.ReadU32(&p.fY);
    r.ReadU32(&p.fZ);
    r.ReadU32(&p.fAngle);
    r.ReadU32(&p.fScale);
    // A bad number ends the parse at once; the list keeps its size, and the entries behind this
    // one keep their initial values.
    if (!Placed(p.fX, p.fY, p.fZ) || !IsMapCoordinate(p.fAngle) || !IsMapCoordinate(p.fScale)) return 0;
  }
  // Tested only after the loop, so that the whole records of a cut list are filled in before 0 is
  // returned.
  if (!whole || propsOnly) return whole && !r.m_bError;
  whole = ReadCount(&r, NPC_RECORD_SIZE, &records, &out->iNegativeCounts);
  out->npcs.resize(records);
  for (MapNpcRecord& n : out->npcs) {
    r.ReadU32(&n.iDefId);
    r.ReadU32(&n.fX);
    r.ReadU32(&n.fY);
    r.ReadU32(&n.fZ);
    r.ReadU32(&n.fAngle);
    if (!Placed(n.fX, n.fY, n.fZ) || !IsMapCoordinate(n.fAngle)) return 0;
  }
  if (!whole) return 0;
  whole = ReadCount(&r, MONSTER_RECORD_SIZE, &records, &out->iNegativeCounts);
  out->monsters.resize(records);
  for (MapMonsterRecord& m : out->monsters) {
    r.ReadU32(&m.iDefId);
    r.ReadU32(&m.fX);
    r.ReadU32(&m.fY);
    r.ReadU32(&m.fZ);
    r.ReadU32(&m.iUnused);
    if (!Placed(m.fX, m.fY, m.fZ)) return 0;
  }
  return whole && !r.m_bError;
}

// name needs room for TILE_NAME_MAX_LEN + 1 bytes, as the closing zero may land behind a name of
// full length.
int ParseTileListRecord(const uint8_t* record, const uint8_t* end, uint8_t* alphaLayer, char* name) {
  name[0] = 0;
  *alphaLayer = 0;
  if (record == nullptr || end < record) return 0;
  CMemReader r;
  r.Init(record, int(end - record));
  uint32_t length = 0;
  r.ReadU8(alphaLayer);
  if (!r.ReadU32(&length) || length == 0 || length > uint32_t(r.m_iSize - r.m_iPosition)) return 0;
  // The name as far as it fits, control characters shown as '?', so that
  // a refused name can still be logged.
  const uint8_t* text = record + r.m_iPosition;
  uint32_t shown = length < uint32_t(TILE_NAME_MAX_LEN) ? length : uint32_t(TILE_NAME_MAX_LEN);
  bool ok = length <= uint32_t(TILE_NAME_MAX_LEN);
  // Runs over the full length, not just the part shown, and goes on after a bad character so that
  // the name for the log is complete.
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t c = text[i];
    bool bad = c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':';
    // Separators, colons and ".." would let a name lead out of its folder. "a.b" passes; "a..b" is
    // refused, though its dots are still shown.
    if (bad || (c == '.' && i + 1 < length && text[i + 1] == '.')) ok = false;
    if (i < shown) name[i] = bad ? '?' : char(c);
  }
  name[shown] = 0;
  return ok;
}
