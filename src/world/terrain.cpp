/*
 * Loads one map into the terrain, releases it again, and answers small lookups on its tiles,
 * height samples and textures. Load and LoadForInterface both free the earlier map, read the scene
 * header, allocate the arrays its sizes call for and then fill them from the map's other files.
 * The order matters: the header gives the sizes, the heights must be in before the shore cells are
 * built, and the tiles before their layers are counted. A file step that fails goes through
 * Refuse, which logs and frees everything, so the loaders can return 0 at once.
 */
#include "world/terrain.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/state/current_zone.h"
#include "world/doodad_grid.h"
#include "world/map_files.h"
#include "world/map_load_flags.h"

BCTerrain g_bcTerrain;
BCTerrain* g_pLoginTerrain = nullptr;
// Load sets this to 0 when the object file holds at least one NPC record; LoadForInterface leaves
// it alone.
int g_bNoNpcPlacements = 1;
// Set on each completed Load: 0 for the maps HasNoMapRules names, 1 for others.
int g_bMapRuleFlag = 1;

namespace {
constexpr const char* kLoad = "BCTerrain::Load";
constexpr const char* kLoadForInterface = "BCTerrain::LoadForInterface";

// The progress lines of the loaders go to standard output; the number in
// brackets is always 0.
void Step(const char* loader, const char* step) {
  std::printf("%s[%d]%s\n", loader, 0, step);
  std::fflush(stdout);
}

bool NameIs(const char* map, const char* name) { return strcasecmp(map, name) == 0; }

// Load turns safe areas off for these maps through m_bSafeAreasAllowed. The comparison ignores
// case but needs the whole name.
bool IsMagicDungeon(const char* map) {
  return NameIs(map, "magic_dungeon1") || NameIs(map, "magic_dungeon2") || NameIs(map, "magic_dungeon3") ||
         NameIs(map, "magic_dungeon4");
}

bool HasNoMapRules(const char* map) {
  return NameIs(map, "KNIGHT_LAND") || NameIs(map, "m_land") || NameIs(map, "k_hunt1") || NameIs(map, "m_hunt1");
}

// Deletes and nulls in one step, so FreeMap can run again on the same members: delete[] on a null
// pointer does nothing.
template <typename T>
void FreeArray(T*& p) {
  delete[] p;
  p = nullptr;
}

// Answers null instead of throwing when memory runs out, so callers must test the pointer. The
// trailing parentheses start the numbers at zero, which BuildShoreCells relies on for its
// counters. A count of 0 still gives a non-null pointer, to no elements.
template <typename T>
T* NewZeroed(uint64_t count) {
  return new (std::nothrow) T[size_t(count)]();
}

// The four corners of cell (c, r) in file order (rows from the far edge).
struct CellCorners {
  float h[4];
};
// width is the samples per row, not the tiles. Column c + 1 and row r + 1 are read too, so c and r
// must stay one short of the last sample: with width 5, cell (1, 2) reads samples 11, 12, 16 and
// 17.
CellCorners Corners(const float* heights, int width, int c, int r) {
  return CellCorners{{heights[r * width + c], heights[r * width + c + 1], heights[(r + 1) * width + c],
                      heights[(r + 1) * width + c + 1]}};
}
bool AllAbove(const CellCorners& k, float level) {
  return k.h[0] > level && k.h[1] > level && k.h[2] > level && k.h[3] > level;
}
bool AllBelow(const CellCorners& k, float level) {
  return k.h[0] < level && k.h[1] < level && k.h[2] < level && k.h[3] < level;
}

const int kNeighbour[SHORE_NEIGHBOURS][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
}  // namespace

// The header, the world size and the special markers are cleared here because ResetMembers does
// not touch them. The raw pointers must be null before the first FreeMap, which would otherwise
// delete garbage. m_pPropLists already exists at this point through its member initialiser, and
// ResetMembers dereferences it.
BCTerrain::BCTerrain() : m_unitTree(this), m_doodadTree(this), m_grassTree(this) {
  std::memset(&m_sceneHeader, 0, sizeof m_sceneHeader);
  m_iWorldSizeX = m_iWorldSizeZ = 0;
  std::memset(m_vSpecialMarkers, 0, sizeof m_vSpecialMarkers);
  ResetMembers();
}

BCTerrain::~BCTerrain() { FreeMap(); }

// Only forgets the pointers, so on a terrain that holds a map FreeMap must run first or its arrays
// leak.
void BCTerrain::ResetMembers() {
  m_szMapName[0] = 0;
  m_pHeightMap = m_pHeightMin = m_pHeightMax = nullptr;
  m_pWaterMask = m_pWaterTilePhase = nullptr;
  m_iShoreCellCount = 0;
  m_pShoreCells = nullptr;
  m_iNavBlockCountX = m_iNavBlockCountZ = 0;
  m_pNavBlockTriCount = m_pNavBlockStart = nullptr;
  m_pNavMesh = nullptr;
  m_iMeshListCountInBlock = 0;
  m_pNavBlockList = nullptr;
  m_pNavPairTable = nullptr;
  ClearDoorBlocks(&m_navDoors);
  m_iMonsterRecordCount = -1;
  m_pMonsterRecords = nullptr;
  m_bKnightLand = 0;
  m_bSafeAreasAllowed = 1;
  m_npcPlacements.Clear();
  m_iMaxTileLayers = 0;
  std::memset(m_aiTileLayerHistogram, 0, sizeof m_aiTileLayerHistogram);
  for (TileTextureRecord& t : m_tileTex) t = TileTextureRecord{};
  for (GfxTexture*& t : m_pAlphaLayer) t = nullptr;
  m_pBaseTexture = nullptr;
  m_pTiles = nullptr;
  m_pHeightMap2 = nullptr;
  m_pDoodads = nullptr;
  m_iDoodadCount = 0;
  ClearPropLists();
  m_colBoxes.iCount = 0;
  m_pPropLists->ClearCounts();
}

// Resets plain values only and frees nothing, so FreeMap runs it last, once the arrays are gone.
// It also empties the map name, which Refuse therefore has to read beforehand.
void BCTerrain::ClearSceneState() {
  std::memset(&m_sceneHeader, 0, sizeof m_sceneHeader);
  m_iWorldSizeX = m_iWorldSizeZ = 0;
  m_iNavBlockCountX = m_iNavBlockCountZ = 0;
  m_iMaxTileLayers = 0;
  std::memset(m_aiTileLayerHistogram, 0, sizeof m_aiTileLayerHistogram);
  m_npcPlacements.Clear();
  m_szMapName[0] = 0;
}

// Each freed array is nulled, so a second call, or the destructor after a refused load, finds
// nothing left to delete.
int BCTerrain::FreeMap() {
  FreeProps();
  // The mesh's queries go through the block arrays freed here.
  FreeNavMesh();
  FreeArray(m_pHeightMap);
  FreeArray(m_pHeightMin);
  FreeArray(m_pHeightMax);
  FreeArray(m_pWaterMask);
  FreeArray(m_pWaterTilePhase);
  FreeArray(m_pShoreCells);
  m_iShoreCellCount = 0;
  FreeArray(m_pTiles);
  m_lod.Free();
  FreeShaderTerrain();
  FreeArray(m_pHeightMap2);
  FreeArray(m_pNavBlockTriCount);
  FreeArray(m_pNavBlockStart);
  FreeArray(m_pMonsterRecords);
  m_iMonsterRecordCount = -1;
  FreeSkyDome();
  FreeTileTextures();
  ClearSceneState();
  return 1;
}

// The path is built and logged before FreeMap, because FreeMap clears m_szMapName. Callers return
// its 0 directly and must not touch the map's members afterwards.
int BCTerrain::Refuse(const char* loader, const char* extension) {
  char path[MAX_FILE_NAME_LEN];
  // When no path can be made from the name, the log line names the bare extension instead.
  if (!MakeMapFilePath(m_szMapName, extension, path, sizeof path)) std::snprintf(path, sizeof path, "%s", extension);
  WriteErrorLog("%s Error[%s]", loader, path);
  FreeMap();
  return 0;
}

void BCTerrain::Note(const char* loader, const char* extension, const char* what, int value) const {
  char path[MAX_FILE_NAME_LEN];
  if (!MakeMapFilePath(m_szMapName, extension, path, sizeof path)) std::snprintf(path, sizeof path, "%s", extension);
  WriteErrorLog("%s %s[%d][%s]", loader, what, value, path);
}

int BCTerrain::ReadScene(const char* loader, const char* mapName) {
  // The name is stored before it is checked so that Refuse can name the file. A longer name is cut
  // to fit the buffer, but the length test below looks at the caller's full string, so a cut name
  // is never loaded.
  std::snprintf(m_szMapName, sizeof m_szMapName, "%s", mapName ? mapName : "");
  if (mapName == nullptr || std::strlen(mapName) > size_t(MAP_MAX_NAME_LEN)) return Refuse(loader, MAP_EXT_SCENE);
  MapFileImage image;
  if (!ReadMapFile(m_szMapName, MAP_EXT_SCENE, &image) ||
      !ParseSceneHeader(image.Bytes(), image.Size(), &m_sceneHeader)) {
    std::memset(&m_sceneHeader, 0, sizeof m_sceneHeader);
    return Refuse(loader, MAP_EXT_SCENE);
  }
  // The version is not read further: another one loads, named once.
  if (m_sceneHeader.iVersion != MAP_SCENE_VERSION) Note(loader, MAP_EXT_SCENE, "Version", m_sceneHeader.iVersion);
  m_iWorldSizeZ = MAP_TILE_SIZE * m_sceneHeader.iTilesZ;
  m_iWorldSizeX = MAP_TILE_SIZE * m_sceneHeader.iTilesX;
  return 1;
}

// Needs the scene header. On failure the arrays that did succeed stay in the members, and the
// caller's Refuse frees them.
int BCTerrain::AllocateMapArrays() {
  const MapSceneHeader& h = m_sceneHeader;
  // Widened to 64 bits before multiplying, so the product of two int sizes cannot overflow.
  const uint64_t samples = uint64_t(h.iWidth) * uint64_t(h.iHeight);
  m_pHeightMap = NewZeroed<float>(samples);
  // Whole blocks only: 40 tiles give 2 blocks of 16, and the last 8 tiles belong to no block.
  m_iNavBlockCountX = h.iTilesX / NAV_BLOCK_TILES;
  m_iNavBlockCountZ = h.iTilesZ / NAV_BLOCK_TILES;
  const uint64_t blocks = uint64_t(m_iNavBlockCountX) * uint64_t(m_iNavBlockCountZ);
  // A map under 16 tiles on either side has no blocks. Its block arrays stay null, and the final
  // test accepts that instead of treating it as a failed allocation.
  if (blocks) {
    m_pNavBlockTriCount = NewZeroed<uint16_t>(blocks);
    m_pNavBlockStart = NewZeroed<uint16_t>(blocks);
  }
  m_pHeightMin = NewZeroed<float>(samples);
  m_pHeightMax = NewZeroed<float>(samples);
  return m_pHeightMap && m_pHeightMin && m_pHeightMax && (blocks == 0 || (m_pNavBlockTriCount && m_pNavBlockStart));
}

// Does nothing on a map without water, so both arrays stay null there and readers must expect it.
void BCTerrain::AllocateWaterArrays() {
  if (!m_sceneHeader.bWater) return;
  const MapSceneHeader& h = m_sceneHeader;
  m_pWaterMask = NewZeroed<uint8_t>(uint64_t(h.iWidth) * uint64_t(h.iHeight));
  const int tiles = h.iTilesX * h.iTilesZ;
  m_pWaterTilePhase = NewZeroed<uint8_t>(uint64_t(tiles));
  // The phase repeats along the tile index, not per row: tile 43 gets 43, tile 44 gets 0, tile 45
  // gets 1.
  if (m_pWaterTilePhase)
    for (int i = 0; i < tiles; ++i) m_pWaterTilePhase[i] = uint8_t(i % WATER_TILE_PHASES);
}

// Fills m_pHeightMap, so AllocateMapArrays must have succeeded before.
int BCTerrain::ReadHeights(const char* loader) {
  MapFileImage image;
  if (!ReadMapFile(m_szMapName, MAP_EXT_HEIGHTS, &image) ||
      !ParseHeightMap(image.Bytes(), image.Size(), m_sceneHeader, m_pHeightMap))
    return Refuse(loader, MAP_EXT_HEIGHTS);
  return 1;
}

int BCTerrain::ReadTiles(const char* loader) {
  MapFileImage image;
  int dropped = 0;
  if (!ReadMapFile(m_szMapName, MAP_EXT_TILES, &image) ||
      !ParseTileCells(image.Bytes(), image.Size(), m_sceneHeader, m_pTiles, &dropped))
    return Refuse(loader, MAP_EXT_TILES);
  // Layers whose texture id lies outside the table are drawn as nothing.
  if (dropped) Note(loader, MAP_EXT_TILES, "Tile Ids Dropped", dropped);
  return 1;
}

int BCTerrain::ReadBaseTexture(const char* loader) {
  MapFileImage image;
  const uint8_t* texels = nullptr;
  if (ReadMapFile(m_szMapName, MAP_EXT_BASE, &image))
    texels = ParseBaseTexels(image.Bytes(), image.Size(), m_sceneHeader);
  // Null stands for both an unreadable file and one that does not parse, so one test refuses
  // either.
  if (texels == nullptr) return Refuse(loader, MAP_EXT_BASE);
  CreateBaseTexture(texels, BASE_TEXELS_PER_TILE * m_sceneHeader.iTilesX, BASE_TEXELS_PER_TILE * m_sceneHeader.iTilesZ);
  return 1;
}

int BCTerrain::ReadAlphaLayers(const char* loader) {
  MapFileImage image;
  MapAlphaMaps maps;
  if (!ReadMapFile(m_szMapName, MAP_EXT_ALPHA, &image) ||
      !ParseAlphaMaps(image.Bytes(), image.Size(), m_sceneHeader, &maps))
    return Refuse(loader, MAP_EXT_ALPHA);
  // The layers of the maps left behind are missing from the ground.
  if (maps.uTrailingBytes) Note(loader, MAP_EXT_ALPHA, "Trailing Bytes", int(maps.uTrailingBytes));
  // A layer without a map in the file gets no texture here, and GetAlphaLayer then answers null
  // for it.
  for (int i = 0; i < ALPHA_LAYER_COUNT; ++i)
    if (maps.apMap[i])
      CreateAlphaLayer(i, ALPHA_TEXELS_PER_TILE * m_sceneHeader.iTilesX, ALPHA_TEXELS_PER_TILE * m_sceneHeader.iTilesZ,
                       maps.apMap[i]);
  return 1;
}

int BCTerrain::ReadObjects(const char* loader, int propsOnly, MapObjectFile* objects) {
  MapFileImage image;
  if (!ReadMapFile(m_szMapName, MAP_EXT_OBJECTS, &image) ||
      !ParseObjectFile(image.Bytes(), image.Size(), propsOnly, objects))
    return Refuse(loader, MAP_EXT_OBJECTS);
  if (objects->iNegativeCounts) Note(loader, MAP_EXT_OBJECTS, "Negative Counts", objects->iNegativeCounts);
  return 1;
}

// mapName must not point at this terrain's own m_szMapName: FreeMap empties that buffer before
// ReadScene copies the name.
int BCTerrain::Load(const char* mapName) {
  FreeMap();
  // Comes after FreeMap, since it nulls the pointers without freeing them.
  ResetMembers();
  if (!ReadScene(kLoad, mapName)) return 0;
  Step(kLoad, "3");
  g_bcDoodadGrid.Init(m_iWorldSizeX, m_iWorldSizeZ);
  Step(kLoad, "3-1");
  if (!AllocateMapArrays()) return Refuse(kLoad, MAP_EXT_SCENE);
  Step(kLoad, "3-2");
  LoadTileTextures(m_szMapName);
  Step(kLoad, "3-3");
  m_pTiles = NewZeroed<MapTileCell>(uint64_t(m_sceneHeader.iTilesX) * uint64_t(m_sceneHeader.iTilesZ));
  if (m_pTiles == nullptr) return Refuse(kLoad, MAP_EXT_TILES);
  Step(kLoad, "3-4");
  AllocateWaterArrays();
  Step(kLoad, "4");
  if (!ReadHeights(kLoad)) return 0;
  Step(kLoad, "5");
  InitLevelOfDetail();
  LoadSkyDome(m_szMapName);
  Step(kLoad, "6");
  m_npcPlacements.Clear();
  m_bSafeAreasAllowed = !IsMagicDungeon(m_szMapName);
  m_bKnightLand = NameIs(m_szMapName, "KNIGHT_LAND");
  Step(kLoad, "7");
  // The shore cells compare the height samples with the water level, so this must follow
  // ReadHeights.
  if (m_sceneHeader.bWater) {
    MarkWaterCells();
    BuildShoreCells();
  }
  Step(kLoad, "8");
  if (!ReadTiles(kLoad)) return 0;
  Step(kLoad, "9");
  if (!ReadBaseTexture(kLoad)) return 0;
  Step(kLoad, "10");
  if (!ReadAlphaLayers(kLoad)) return 0;
  Step(kLoad, "11");
  MapObjectFile objects;
  if (!ReadObjects(kLoad, 0, &objects)) return 0;
  if (objects.iVersion != OBJECT_FILE_VERSION) WriteErrorLog("DIF INVALID VERSION");
  // A prop without its definition is missing from the world.
  if (const int unknown = PlaceProps(objects, 0)) Note(kLoad, MAP_EXT_OBJECTS, "Unknown Prop Ids", unknown);
  for (const MapNpcRecord& n : objects.npcs) m_npcPlacements.Add(n.iDefId, n.fAngle, n.fX, n.fY, n.fZ);
  if (!objects.npcs.empty()) g_bNoNpcPlacements = 0;
  m_iMonsterRecordCount = int(objects.monsters.size());
  // The records are copied only for ProcessMonsterRecords and freed right after it. After a
  // completed Load the count is therefore 0, while FreeMap leaves -1.
  if (m_iMonsterRecordCount > 0) {
    m_pMonsterRecords = NewZeroed<MapMonsterRecord>(uint64_t(m_iMonsterRecordCount));
    if (m_pMonsterRecords == nullptr) return Refuse(kLoad, MAP_EXT_OBJECTS);
    std::memcpy(m_pMonsterRecords, objects.monsters.data(), objects.monsters.size() * sizeof(MapMonsterRecord));
  }
  ProcessMonsterRecords();
  FreeArray(m_pMonsterRecords);
  m_iMonsterRecordCount = 0;
  Step(kLoad, "12");
  g_bMapRuleFlag = HasNoMapRules(m_szMapName) ? 0 : 1;
  Step(kLoad, "13");
  InitWorldBounds();
  // CountTileLayers has already logged its own error, so the map is freed directly; Refuse would
  // add a second line blaming a file.
  if (!CountTileLayers()) {
    FreeMap();
    return 0;
  }
  Step(kLoad, "14");
  return 1;
}

// Differs from Load in what it leaves out: it asks the object file for props only, keeps no NPC or
// monster records and leaves g_bMapRuleFlag, g_bNoNpcPlacements and the door and safe-area flags
// at their reset or earlier values. The prop grid is not initialised here either.
int BCTerrain::LoadForInterface(const char* mapName) {
  FreeMap();
  ResetMembers();
  if (!ReadScene(kLoadForInterface, mapName)) return 0;
  Step(kLoadForInterface, "1");
  if (!AllocateMapArrays()) return Refuse(kLoadForInterface, MAP_EXT_SCENE);
  Step(kLoadForInterface, "2");
  LoadTileTextures(m_szMapName);
  Step(kLoadForInterface, "3");
  m_pTiles = NewZeroed<MapTileCell>(uint64_t(m_sceneHeader.iTilesX) * uint64_t(m_sceneHeader.iTilesZ));
  if (m_pTiles == nullptr) return Refuse(kLoadForInterface, MAP_EXT_TILES);
  Step(kLoadForInterface, "4");
  AllocateWaterArrays();
  if (!ReadHeights(kLoadForInterface)) return 0;
  Step(kLoadForInterface, "5");
  LoadSkyDome(m_szMapName);
  InitLevelOfDetail();
  InitWorldBounds();
  Step(kLoadForInterface, "6");
  m_npcPlacements.Clear();
  if (m_sceneHeader.bWater) {
    MarkWaterCells();
    BuildShoreCells();
  }
  Step(kLoadForInterface, "7");
  if (!ReadTiles(kLoadForInterface)) return 0;
  // A front-end scene has no layer statistics, but a cell of more than 9
  // layers would still be drawn past its layer slots: refuse it here too.
  if (!CountTileLayers()) {
    FreeMap();
    return 0;
  }
  Step(kLoadForInterface, "8");
  if (!ReadBaseTexture(kLoadForInterface)) return 0;
  Step(kLoadForInterface, "9");
  if (!ReadAlphaLayers(kLoadForInterface)) return 0;
  Step(kLoadForInterface, "10");
  MapObjectFile objects;
  if (!ReadObjects(kLoadForInterface, 1, &objects)) return 0;
  // Prints the prop records in the file beside the props in the table, once before and once after
  // PlaceProps, so the two lines show how many were placed.
  std::printf("%s[%d],[%d,%d]11-1\n", kLoadForInterface, 0, int(objects.props.size()), m_iDoodadCount);
  if (const int unknown = PlaceProps(objects, 1)) Note(kLoadForInterface, MAP_EXT_OBJECTS, "Unknown Prop Ids", unknown);
  std::printf("%s[%d],[%d,%d]11-2\n", kLoadForInterface, 0, int(objects.props.size()), m_iDoodadCount);
  Step(kLoadForInterface, "11");
  InitWorldBounds();
  Step(kLoadForInterface, "12");
  return 1;
}

int BCTerrain::LoadSkyDome(const char* mapName) { return m_skyDome.LoadSkyDome(mapName); }

void BCTerrain::FreeSkyDome() { m_skyDome.Free(); }

// Answers 1 with an all-zero histogram when there are no tiles. On 0 the histogram is only partly
// filled, and both loaders free the map at once.
int BCTerrain::CountTileLayers() {
  m_iMaxTileLayers = 0;
  std::memset(m_aiTileLayerHistogram, 0, sizeof m_aiTileLayerHistogram);
  if (m_pTiles == nullptr) return 1;
  const int tx = m_sceneHeader.iTilesX, tz = m_sceneHeader.iTilesZ;
  for (int c = 0; c < tx; ++c)
    for (int r = 0; r < tz; ++r) {
      const int n = m_pTiles[r * tx + c].byLayerCount;
      // Must come before the increment: the histogram has TILE_MAX_LAYERS + 1 entries, so a count
      // equal to the maximum still fits and a larger one would write past the end.
      if (n > TILE_MAX_LAYERS) {
        WriteErrorLog("Too Big Tile Layer[%d]", n);
        return 0;
      }
      ++m_aiTileLayerHistogram[n];
      if (n > m_iMaxTileLayers) m_iMaxTileLayers = n;
    }
  return 1;
}

// Works in two passes, one to count and one to fill an array of exactly that size. Both use the
// same test over an unchanged height map, so next cannot run past the end. Without heights, shore
// cells or memory the list stays null with a count of 0.
void BCTerrain::BuildShoreCells() {
  FreeArray(m_pShoreCells);
  m_iShoreCellCount = 0;
  if (m_pHeightMap == nullptr) return;
  const int tx = m_sceneHeader.iTilesX, tz = m_sceneHeader.iTilesZ, w = m_sceneHeader.iWidth;
  const float level = m_sceneHeader.fWaterLevel;
  // Both comparisons are strict, so a corner exactly at the water level makes the tile a shore
  // cell: with level 10, corners 10, 12, 12, 12 are neither all above nor all below.
  auto crossed = [&](int c, int r) {
    CellCorners k = Corners(m_pHeightMap, w, c, r);
    return !AllAbove(k, level) && !AllBelow(k, level);
  };
  // The range test comes first, so Corners never reads outside the grid; a neighbour beyond the
  // map counts as not submerged.
  auto submerged = [&](int c, int r) {
    return c >= 0 && c < tx && r >= 0 && r < tz && AllBelow(Corners(m_pHeightMap, w, c, r), level);
  };
  int count = 0;
  for (int c = 0; c < tx; ++c)
    for (int r = 0; r < tz; ++r) count += crossed(c, r);
  if (count == 0) return;
  m_pShoreCells = NewZeroed<ShoreCell>(uint64_t(count));
  if (m_pShoreCells == nullptr) return;
  m_iShoreCellCount = count;
  int next = 0;
  for (int c = 0; c < tx; ++c)
    for (int r = 0; r < tz; ++r) {
      if (!crossed(c, r)) continue;
      ShoreCell& s = m_pShoreCells[next++];
      s.iColumn = c;
      s.iRow = r;
      for (int k = 0; k < SHORE_NEIGHBOURS; ++k) {
        // The index k follows the order of kNeighbour, which is the neighbour order readers of
        // abySubmerged rely on.
        s.abySubmerged[k] = submerged(c + kNeighbour[k][0], r + kNeighbour[k][1]) ? 1 : 0;
        s.bySubmergedCount = uint8_t(s.bySubmergedCount + s.abySubmerged[k]);
      }
    }
}

// Reads g_iCurrentZone, not the map name, so the current zone must be set before Load for the
// markers to be taken.
void BCTerrain::ProcessMonsterRecords() {
  if (g_iCurrentZone != SPECIAL_MARKER_ZONE || m_pMonsterRecords == nullptr) return;
  int next = 0;
  // Stops once the marker slots are full; matching records after that are ignored.
  for (int i = 0; i < m_iMonsterRecordCount && next < SPECIAL_MARKER_COUNT; ++i) {
    const MapMonsterRecord& m = m_pMonsterRecords[i];
    if (m.iDefId != SPECIAL_MARKER_DEF) continue;
    m_vSpecialMarkers[next][0] = m.fX;
    m_vSpecialMarkers[next][1] = m.fY;
    m_vSpecialMarkers[next][2] = m.fZ;
    ++next;
  }
}

// Indexes the tile array directly, with no row flip, unlike GetHeightSample.
const MapTileCell* BCTerrain::GetTileCell(int column, int row) const {
  if (m_pTiles == nullptr || column < 0 || row < 0 || column >= m_sceneHeader.iTilesX || row >= m_sceneHeader.iTilesZ)
    return nullptr;
  return &m_pTiles[row * m_sceneHeader.iTilesX + column];
}

// Turns a row counted from z = 0 into the file's order from the far edge: on a 5 x 5 grid, sample
// (2, 0) is element (5 - 1 - 0) * 5 + 2 = 22. On a 0 answer *out is left untouched, so the caller
// must check the result.
int BCTerrain::GetHeightSample(int i, int j, float* out) const {
  const int w = m_sceneHeader.iWidth, h = m_sceneHeader.iHeight;
  if (m_pHeightMap == nullptr || i < 0 || j < 0 || i >= w || j >= h) return 0;
  *out = m_pHeightMap[(h - 1 - j) * w + i];
  return 1;
}

// Null means either a layer number out of range or a layer without a texture.
GfxTexture* BCTerrain::GetAlphaLayer(int layer) const {
  return layer >= 0 && layer < ALPHA_LAYER_COUNT ? m_pAlphaLayer[layer] : nullptr;
}

const TileTextureRecord* BCTerrain::GetTileTexture(int id) const {
  return id >= 0 && id < TILE_TEXTURE_COUNT ? &m_tileTex[id] : nullptr;
}
