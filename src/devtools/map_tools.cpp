/*
 * Prints a map's information table and object records as text, and builds a copy of a map at twice
 * its resolution. The copy runs in two stages: the scene, height, tile, base, alpha and object
 * files are read and parsed first, and only then are new files written, so a damaged one among
 * them stops the work before anything is created. The doubling helpers turn parsed data into new
 * arrays, and the byte helpers append values to a growing buffer in file order.
 */
#include "devtools/map_tools.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/files/res_file.h"
#include "devtools/dev_tools_output.h"
#include "world/game_map_res_file.h"
#include "world/map_files.h"

namespace {
const char kDoubledSuffix[] = "%s_new";

// Shifting puts the low byte first whatever the host's own order: 0x12345678 goes out as 78 56 34
// 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { Put32(out, uint32_t(v)); }
void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  Put32(out, bits);
}

int WriteMapBytes(const char* mapName, const char* extension, const std::vector<uint8_t>& bytes) {
  char path[MAX_FILE_NAME_LEN];
  const int n = std::snprintf(path, sizeof path, "%s%s", MAP_FOLDER, mapName);
  if (n <= 0 || size_t(n) >= sizeof path) return 0;
  HANDLE h = FileCreateWrite(path, extension);
  if (h == INVALID_HANDLE_VALUE) return 0;
  const int ok = bytes.empty() || FileWriteBytes(h, bytes.data(), uint32_t(bytes.size()));
  FileClose(h);
  return ok;
}

int Refuse(const char* mapName, const char* extension) {
  WriteErrorLog("DoubleMapResolution Error[%s.%s]", mapName, extension);
  return 0;
}

// A per-tile image of texelsPerTile x texelSize bytes per texel, each texel
// repeated 2 x 2.
std::vector<uint8_t> DoubledImage(const uint8_t* image, int tiles, int texelsPerTile, int texelSize) {
  const size_t side = size_t(tiles) * texelsPerTile;
  std::vector<uint8_t> out(side * 2 * side * 2 * texelSize);
  // Halving the new position finds the old texel: new (5, 2) and (4, 3) both read old (2, 1).
  for (size_t y = 0; y < side * 2; ++y)
    for (size_t x = 0; x < side * 2; ++x)
      std::memcpy(&out[(y * side * 2 + x) * texelSize], &image[((y / 2) * side + x / 2) * texelSize],
                  size_t(texelSize));
  return out;
}

std::vector<float> DoubledHeights(const float* heights, int width) {
  // Between width samples lie width - 1 gaps and each gains one sample, so 3 become 5. The width
  // serves for both axes, so the grid has to be square.
  const int w2 = 2 * width - 1;
  std::vector<float> out(size_t(w2) * w2);
  auto old = [&](int i, int j) { return heights[size_t(j) * width + i]; };
  for (int j = 0; j < w2; ++j)
    for (int i = 0; i < w2; ++i) {
      // Only an odd i or j reads the neighbour at + 1. The last index, 2 * width - 2, is even, so
      // the old grid is not read past its edge. Between heights 10 and 20 the new sample is 15;
      // amid 0, 10, 20 and 30 it is also 15.
      const int oi = i / 2, oj = j / 2;
      float h;
      if (i % 2 == 0 && j % 2 == 0)
        h = old(oi, oj);
      else if (j % 2 == 0)
        h = (old(oi, oj) + old(oi + 1, oj)) / 2.0f;
      else if (i % 2 == 0)
        h = (old(oi, oj) + old(oi, oj + 1)) / 2.0f;
      else
        h = (old(oi, oj) + old(oi + 1, oj) + old(oi, oj + 1) + old(oi + 1, oj + 1)) / 4.0f;
      out[size_t(j) * w2 + i] = h;
    }
  return out;
}

std::vector<uint8_t> SceneBytes(const MapSceneHeader& h) {
  std::vector<uint8_t> out;
  PutI32(out, h.iVersion);
  PutI32(out, h.iWidth);
  PutI32(out, h.iHeight);
  PutI32(out, h.iTilesX);
  PutI32(out, h.iTilesZ);
  PutI32(out, h.iAuxCount);
  for (int32_t v : h.aReserved1) PutI32(out, v);
  PutI32(out, h.bWater);
  PutF32(out, h.fWaterLevel);
  for (int32_t v : h.aReserved2) PutI32(out, v);
  return out;
}

// Each kind goes out as a count followed by its records, in the order props, NPCs, monsters. Only
// x and z are scaled: a prop at x 120, height 5, z 40 moves to 240, 5, 80 and keeps its angle and
// scale.
std::vector<uint8_t> ObjectBytes(const MapObjectFile& objects) {
  std::vector<uint8_t> out;
  PutI32(out, objects.iVersion);
  PutI32(out, int32_t(objects.props.size()));
  for (const MapPropRecord& p : objects.props) {
    PutI32(out, p.iDefId);
    for (float v : {p.fX * 2.0f, p.fY, p.fZ * 2.0f, p.fAngle, p.fScale}) PutF32(out, v);
  }
  PutI32(out, int32_t(objects.npcs.size()));
  for (const MapNpcRecord& n : objects.npcs) {
    PutI32(out, n.iDefId);
    for (float v : {n.fX * 2.0f, n.fY, n.fZ * 2.0f, n.fAngle}) PutF32(out, v);
  }
  PutI32(out, int32_t(objects.monsters.size()));
  for (const MapMonsterRecord& m : objects.monsters) {
    PutI32(out, m.iDefId);
    for (float v : {m.fX * 2.0f, m.fY, m.fZ * 2.0f}) PutF32(out, v);
    PutI32(out, m.iUnused);
  }
  return out;
}
}  // namespace

int GameMapResFile::PrintInfoLoad(const char* tableName) {
  GameMapResFile table;
  if (!table.Open(tableName)) return 0;
  DevToolPrint("************** GameMapResFile::PrintInfoLoad Begin[%s] **************\n", tableName);
  MapInfoRecord rec;
  for (uint32_t i = 0; i < table.GetCount(); ++i) {
    // A record whose head cannot be read is left out; one whose tail cannot be read is still
    // printed with its head fields.
    if (!table.ReadHead(i, &rec)) continue;
    std::string line;
    char field[32];
    for (int v : {int(rec.uKey), rec.iA, rec.iB, rec.iC, rec.iD, int(rec.byKind)}) {
      std::snprintf(field, sizeof field, "%d,", v);
      line += field;
    }
    if (table.ReadTail(&rec)) {
      std::snprintf(field, sizeof field, "%d,", rec.iE);
      line += field;
      // The list is quoted so that its commas do not split it into separate columns: ids 3 and 7
      // give "3,7".
      if (!rec.ids.empty()) {
        line += '"';
        for (size_t k = 0; k < rec.ids.size(); ++k) {
          std::snprintf(field, sizeof field, k ? ",%d" : "%d", rec.ids[k]);
          line += field;
        }
        line += '"';
      }
    }
    DevToolPrint("%s\n", line.c_str());
  }
  table.Close();
  DevToolPrint("************** GameMapResFile::PrintInfoLoad End **************\n");
  return 1;
}

int DumpNdfFile(const char* mapName) {
  MapFileImage image;
  MapObjectFile objects;
  if (!ReadMapFile(mapName, MAP_EXT_OBJECTS, &image) || !ParseObjectFile(image.Bytes(), image.Size(), 0, &objects))
    return 0;
  // Another version is only logged; the records that were parsed are printed all the same.
  if (objects.iVersion != OBJECT_FILE_VERSION) WriteErrorLog("DIF INVALID VERSION");
  for (const MapPropRecord& p : objects.props) DevToolPrint("Doodad,%d\n", p.iDefId);
  for (const MapNpcRecord& n : objects.npcs) DevToolPrint("NPC,%d\n", n.iDefId);
  for (const MapMonsterRecord& m : objects.monsters) DevToolPrint("MON,%d\n", m.iDefId);
  return 1;
}

int DoubleMapResolution(const char* mapName) {
  if (mapName == nullptr) return 0;
  char newName[MAX_FILE_NAME_LEN];
  const int n = std::snprintf(newName, sizeof newName, kDoubledSuffix, mapName);
  if (n <= 0 || n > MAP_MAX_NAME_LEN) return 0;

  MapFileImage image;
  MapSceneHeader header;
  if (!ReadMapFile(mapName, MAP_EXT_SCENE, &image) || !ParseSceneHeader(image.Bytes(), image.Size(), &header))
    return Refuse(mapName, MAP_EXT_SCENE);
  const int tiles = header.iTilesX;
  if (2 * tiles > MAP_MAX_TILES) return Refuse(mapName, MAP_EXT_SCENE);

  // The parser receives a bare pointer, so the array has to be sized from the header beforehand.
  std::vector<float> heights(size_t(header.iWidth) * header.iHeight);
  if (!ReadMapFile(mapName, MAP_EXT_HEIGHTS, &image) ||
      !ParseHeightMap(image.Bytes(), image.Size(), header, heights.data()))
    return Refuse(mapName, MAP_EXT_HEIGHTS);
  std::vector<MapTileCell> cells(size_t(tiles) * tiles);
  if (!ReadMapFile(mapName, MAP_EXT_TILES, &image) ||
      !ParseTileCells(image.Bytes(), image.Size(), header, cells.data()))
    return Refuse(mapName, MAP_EXT_TILES);

  // The shared image is loaded again for each file because its contents are parsed into arrays,
  // while the base texels and alpha maps are still used through pointers when the doubling starts,
  // so their images stay separate and alive to the end.
  MapFileImage base;
  const uint8_t* texels = nullptr;
  if (ReadMapFile(mapName, MAP_EXT_BASE, &base)) texels = ParseBaseTexels(base.Bytes(), base.Size(), header);
  if (texels == nullptr) return Refuse(mapName, MAP_EXT_BASE);

  MapFileImage alpha;
  MapAlphaMaps maps;
  if (!ReadMapFile(mapName, MAP_EXT_ALPHA, &alpha) || !ParseAlphaMaps(alpha.Bytes(), alpha.Size(), header, &maps))
    return Refuse(mapName, MAP_EXT_ALPHA);

  MapFileImage objectImage;
  MapObjectFile objects;
  if (!ReadMapFile(mapName, MAP_EXT_OBJECTS, &objectImage) ||
      !ParseObjectFile(objectImage.Bytes(), objectImage.Size(), 0, &objects))
    return Refuse(mapName, MAP_EXT_OBJECTS);

  MapSceneHeader doubled = header;
  doubled.iVersion = SCENE_TOOL_VERSION;
  doubled.iTilesX = doubled.iTilesZ = 2 * tiles;
  // Height samples sit on tile corners, one more than the tiles on each side: 64 tiles become 128
  // tiles and 129 samples.
  doubled.iWidth = doubled.iHeight = 2 * tiles + 1;

  std::vector<uint8_t> hmf;
  for (float h : DoubledHeights(heights.data(), header.iWidth)) PutF32(hmf, h);

  std::vector<uint8_t> pti;
  const int t2 = 2 * tiles;
  for (int r = 0; r < t2; ++r)
    for (int c = 0; c < t2; ++c) {
      const MapTileCell cell = cells[size_t(r / 2) * tiles + c / 2];
      pti.push_back(cell.byLayerCount);
      for (int k = 0; k < TILE_MAX_LAYERS; ++k) {
        const int16_t id = cell.aTexId[k];
        pti.push_back(uint8_t(id & 0xFF));
        // Going through uint16_t keeps a negative id's bits: -1 is written as FF FF.
        pti.push_back(uint8_t((uint16_t(id) >> 8) & 0xFF));
      }
    }

  // Only the 50 slots the loader reads are carried over.
  std::vector<uint8_t> alp;
  Put32(alp, uint32_t(ALPHA_LAYER_COUNT));
  // One presence byte for each slot comes before all texels, which then follow for the present
  // slots in the same order.
  for (const uint8_t* map : maps.apMap) alp.push_back(map ? 1 : 0);
  for (const uint8_t* map : maps.apMap)
    if (map) {
      std::vector<uint8_t> d = DoubledImage(map, tiles, ALPHA_TEXELS_PER_TILE, 1);
      alp.insert(alp.end(), d.begin(), d.end());
    }

  // The chain stops at the first failed write; files written before it stay on disk.
  int ok = WriteMapBytes(newName, MAP_EXT_SCENE, SceneBytes(doubled)) && WriteMapBytes(newName, MAP_EXT_HEIGHTS, hmf) &&
           WriteMapBytes(newName, MAP_EXT_TILES, pti) &&
           WriteMapBytes(newName, MAP_EXT_BASE, DoubledImage(texels, tiles, BASE_TEXELS_PER_TILE, BASE_TEXEL_SIZE)) &&
           WriteMapBytes(newName, MAP_EXT_ALPHA, alp) && WriteMapBytes(newName, MAP_EXT_OBJECTS, ObjectBytes(objects));
  if (!ok) return Refuse(newName, MAP_EXT_SCENE);

  // The tile texture list is keyed by texture id and does not change.
  const std::string list = std::string(mapName) + MAP_TILE_LIST_SUFFIX;
  const std::string newList = std::string(newName) + MAP_TILE_LIST_SUFFIX;
  MapFileImage tileList;
  // A map without this list still counts as copied, since ok keeps its 1.
  if (ReadMapFile(list.c_str(), RES_FILE_EXTENSION, &tileList))
    ok = WriteMapBytes(newList.c_str(), RES_FILE_EXTENSION,
                       std::vector<uint8_t>(tileList.Bytes(), tileList.Bytes() + tileList.Size()));
  return ok;
}
