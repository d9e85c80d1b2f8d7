// Reading a map's files: one parser per file over its whole image, shared
// by the terrain loaders, the map tools and the fuzz target. Each parser
// answers 1, or 0 for an image that is too short or damaged (the caller
// logs it); a count is checked against the image before anything is
// allocated, and no parser reads outside the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/map_format.h"

// A file's whole image; owns its bytes.
class MapFileImage {
 public:
  MapFileImage() = default;
  ~MapFileImage() { Free(); }
  MapFileImage(const MapFileImage&) = delete;
  MapFileImage& operator=(const MapFileImage&) = delete;

  void Free();
  // Takes a new[] buffer.
  void Adopt(uint8_t* bytes, uint32_t size);
  const uint8_t* Bytes() const { return m_pBytes; }
  uint32_t Size() const { return m_uSize; }

 private:
  uint8_t* m_pBytes = nullptr;
  uint32_t m_uSize = 0;
};

// ".\MAP\" + map name + "." + extension into out; 0 when it does not fit.
int MakeMapFilePath(const char* mapName, const char* extension, char* out, size_t outSize);
// The file of that extension: from the map packs (map name + "." +
// extension) in packed mode, else from the map folder. 0 when it is
// missing (nothing logged).
int ReadMapFile(const char* mapName, const char* extension, MapFileImage* out);

// The version the map tool writes; another one is loaded all the same.
inline constexpr int32_t MAP_SCENE_VERSION = 101;
// No map reaches this far from the origin, up or down or across: a height,
// water level or object coordinate beyond it (or not finite) is damage.
inline constexpr float MAP_MAX_COORDINATE = 1.0e7f;
// 1 when v is finite and within MAP_MAX_COORDINATE of 0.
int IsMapCoordinate(float v);

// .SCE: at least 108 bytes; W = TX + 1, H = TZ + 1, TX = TZ and TX a power
// of two from 2 to 1024; the water level a map coordinate.
int ParseSceneHeader(const uint8_t* image, uint32_t size, MapSceneHeader* out);

// .HMF: W*H floats into heights (W*H entries); 0 when one of them is not a
// map coordinate.
int ParseHeightMap(const uint8_t* image, uint32_t size, const MapSceneHeader& header, float* heights);

// .PTI: TX*TZ cells into cells (TX*TZ entries). Layer texture ids outside
// 0 .. 199 are dropped from their cell (the later layers move up) and
// counted in *dropped when given; a layer count above 9 is kept as read,
// for the layer check to refuse.
int ParseTileCells(const uint8_t* image, uint32_t size, const MapSceneHeader& header, MapTileCell* cells,
                   int* dropped = nullptr);

// .BSE: answers the texels ((4TX)*(4TZ) of 4 bytes) inside the image.
const uint8_t* ParseBaseTexels(const uint8_t* image, uint32_t size, const MapSceneHeader& header);

// .ALP: the alpha map of each of the 50 loaded slots inside the image, or
// null for a slot without one. Slots past 49 are not read.
struct MapAlphaMaps {
  const uint8_t* apMap[ALPHA_LAYER_COUNT];
  // The bytes after the last map the flags name (a file of no more slots
  // than layers): a cleared flag or a short count leaves its map behind.
  uint32_t uTrailingBytes = 0;
};
int ParseAlphaMaps(const uint8_t* image, uint32_t size, const MapSceneHeader& header, MapAlphaMaps* out);

// .NDF. propsOnly: stop after the prop records (the front-end scenes read
// no more). A count of 0 or less is an empty list. A cut file or a count
// the image cannot hold is damage: 0, with the whole records read before it
// kept in out (the map load refuses the map; the object file reader keeps
// them).
// A negative list count reads as an empty list (iNegativeCounts counts
// them); a record whose position, angle or scale is not a map coordinate
// makes the file damaged.
struct MapObjectFile {
  int32_t iVersion = 0;
  int iNegativeCounts = 0;
  std::vector<MapPropRecord> props;
  std::vector<MapNpcRecord> npcs;
  std::vector<MapMonsterRecord> monsters;
};
int ParseObjectFile(const uint8_t* image, uint32_t size, int propsOnly, MapObjectFile* out);

// One record of the tile texture list, from just behind its leading word
// up to end. Answers 1 with the alpha layer and the name (zero-terminated
// in name, TILE_NAME_MAX_LEN + 1 bytes); 0 for a record shorter than its
// name length, or a name that is empty, too long, or holds a path separator,
// "..", ':' or a control character (the caller refuses that texture).
int ParseTileListRecord(const uint8_t* record, const uint8_t* end, uint8_t* alphaLayer, char* name);
