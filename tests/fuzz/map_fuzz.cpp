// Feeds random map files to the map parsers, the object file reader and
// both terrain loaders, under ASan and UBSan. An input is:
//   u8 size selector (TX = TZ = 2 << (s % 4)), u8 flags (bit 0: water,
//   bit 1: a raw scene header instead of the built one, bit 2: the
//   interface's loader instead of the zone's), f32 water level,
//   7 x u16 chunk lengths, then the chunks in order: scene header, .HMF,
//   .PTI, .BSE, .ALP, .NDF and one tile texture list record; what follows
//   feeds the navigation files (nav_fuzz_steps.h).
// The last chunk is also read as the one record of a map information table.
// The built scene header is well formed, so the other files' parsers are
// reached at once; the raw one tries the header checks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "nav_fuzz_steps.h"
#include "platform/file/file_system.h"
#include "rules/ndf_file.h"
#include "support/map_writer.h"
#include "world/game_map_res_file.h"
#include "world/map_def_preload.h"
#include "world/map_files.h"
#include "world/map_info.h"
#include "world/terrain.h"

namespace {
std::filesystem::path g_workDir;
BCTerrain* g_pTerrain = nullptr;

// The folder is made once: the loaders only read it (their refusals go to
// the quiet error log), and every file they read is written by each input
// before it is read, so the files stay from one input to the next and only
// those whose bytes changed are written again.
void MakeWorkDir() {
  std::error_code ec;
  std::filesystem::create_directories(g_workDir / "MAP", ec);
  PlatFlushPathCache();
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string BuiltScene(int tiles, int water, uint32_t levelBits) {
  std::string s;
  for (uint32_t v : {101u, uint32_t(tiles + 1), uint32_t(tiles + 1), uint32_t(tiles), uint32_t(tiles), 0u, 0u, 0u, 0u})
    Put32(s, v);
  Put32(s, uint32_t(water));
  Put32(s, levelBits);
  s.resize(108, '\0');
  return s;
}

void WriteFile(const char* name, const std::string& bytes) { fuzz::WriteKeptFile(g_workDir / "MAP" / name, bytes); }

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The bytes as the body of the one record of "fz.RES", read by the record
// reader, the map information load and the definition preload.
void FuzzMapInfoTable(const std::string& body) {
  std::string table;
  for (uint32_t v : {1u, 7u, 12u, 7u}) Put32(table, v);  // count, key, offset, leading word
  WriteFile("fz.RES", table + body);
  GameMapResFile file;
  MapInfoRecord rec;
  if (file.Open("fz") && file.ReadHead(0, &rec) && file.ReadTail(&rec) && rec.ids.size() > body.size() / 4)
    std::abort();
  file.Close();
  LoadMapInfo("fz");
  if (g_spawnAreaList.m_iCount > MAP_AREA_MAX || g_portalList.m_iCount > PORTAL_LIST_MAX) std::abort();
  ClearMapInfoLists();
  PreloadMapDefs("fz");
}
// An input of the layout above from whole maps of the fixture writer: the
// built header and the raw one, with and without water, props, NPCs,
// monsters, tile layers and alpha maps.
std::string Framed(int selector, int flags, float level, const map_writer::MapFiles& f, const std::string& record) {
  std::string out;
  out.push_back(char(selector));
  out.push_back(char(flags));
  uint32_t bits;
  std::memcpy(&bits, &level, 4);
  Put32(out, bits);
  const std::string* chunks[7] = {&f.sce, &f.hmf, &f.pti, &f.bse, &f.alp, &f.ndf, &record};
  for (const std::string* c : chunks) {
    out.push_back(char(c->size() & 0xFF));
    out.push_back(char((c->size() >> 8) & 0xFF));
  }
  for (const std::string* c : chunks) out += *c;
  return out;
}

std::vector<std::string> Seeds() {
  std::string record;
  record.push_back('\3');
  Put32(record, 5);
  record += "grass";
  std::vector<std::string> seeds;
  for (int tiles : {2, 4}) {
    map_writer::MapSpec spec;
    spec.tiles = tiles;
    spec.height = [](int i, int j) { return float(i * 7 - j * 3); };
    spec.cell = [](int c, int r) { return map_writer::Cell{uint8_t(1 + (c + r) % 3), {int16_t(c), int16_t(r), 5}}; };
    spec.alpha = {[](int x, int y) { return uint8_t(x * 16 + y); }, {}};
    spec.props = {{50001, 64, 0, 64, 0.5f, 1.0f}};
    spec.npcs = {{12001, 100, 0, 100, 1.0f}};
    spec.monsters = {{13001, 120, 0, 130, 0}};
    const map_writer::MapFiles plain = map_writer::MakeMap(spec);
    const int selector = tiles == 2 ? 0 : 1;
    seeds.push_back(Framed(selector, 0, 0.0f, plain, record));
    seeds.push_back(Framed(selector, 2, 0.0f, plain, record));
    seeds.push_back(Framed(selector, 4, 0.0f, plain, record));
    spec.water = 1;
    spec.waterLevel = 2.5f;
    seeds.push_back(Framed(selector, 3, 2.5f, map_writer::MakeMap(spec), record));
    seeds.push_back(Framed(selector, 7, 2.5f, map_writer::MakeMap(spec), record));
  }
  return seeds;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  // In memory where /dev/shm exists: each input rewrites the map's files.
  char shm[] = "/dev/shm/orun-mapfuzz-XXXXXX";
  char tmp[] = "/tmp/orun-mapfuzz-XXXXXX";
  char* pattern = mkdtemp(shm);
  if (pattern == nullptr) pattern = mkdtemp(tmp);
  if (pattern == nullptr) std::abort();
  g_workDir = pattern;
  if (chdir(pattern) != 0) std::abort();
  fuzz::QuietErrorLog();
  MakeWorkDir();
  g_pTerrain = new BCTerrain;
  std::atexit([] {
    delete g_pTerrain;
    std::error_code ec;
    std::filesystem::remove_all(g_workDir, ec);
  });
  // The progress lines would drown the fuzzer's own output.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 20) return 0;
  const int tiles = 2 << (data[0] % 4);
  const int flags = data[1];
  uint32_t levelBits;
  std::memcpy(&levelBits, data + 2, 4);
  size_t at = 6;
  std::string chunk[7];
  uint16_t lengths[7];
  std::memcpy(lengths, data + at, sizeof lengths);
  at += sizeof lengths;
  for (int i = 0; i < 7; ++i) {
    size_t n = lengths[i] < size - at ? lengths[i] : size - at;
    chunk[i].assign(reinterpret_cast<const char*>(data + at), n);
    at += n;
  }
  const std::string scene = (flags & 2) ? chunk[0] : BuiltScene(tiles, flags & 1, levelBits);

  // The parsers over their images.
  MapSceneHeader header;
  if (ParseSceneHeader(Bytes(scene), uint32_t(scene.size()), &header) && header.iTilesX <= 16) {
    std::vector<float> heights(size_t(header.iWidth) * size_t(header.iHeight));
    ParseHeightMap(Bytes(chunk[1]), uint32_t(chunk[1].size()), header, heights.data());
    std::vector<MapTileCell> cells(size_t(header.iTilesX) * size_t(header.iTilesZ));
    ParseTileCells(Bytes(chunk[2]), uint32_t(chunk[2].size()), header, cells.data());
    for (const MapTileCell& c : cells)
      for (int k = 0; k < TILE_MAX_LAYERS && k < c.byLayerCount; ++k)
        if (c.aTexId[k] < 0 || c.aTexId[k] >= TILE_TEXTURE_COUNT) std::abort();
    ParseBaseTexels(Bytes(chunk[3]), uint32_t(chunk[3].size()), header);
    MapAlphaMaps maps;
    ParseAlphaMaps(Bytes(chunk[4]), uint32_t(chunk[4].size()), header, &maps);
  }
  MapObjectFile objects;
  ParseObjectFile(Bytes(chunk[5]), uint32_t(chunk[5].size()), 0, &objects);
  ParseObjectFile(Bytes(chunk[5]), uint32_t(chunk[5].size()), 1, &objects);
  uint8_t alphaLayer = 0;
  char name[TILE_NAME_MAX_LEN + 1];
  const uint8_t* record = Bytes(chunk[6]);
  ParseTileListRecord(record, record + chunk[6].size(), &alphaLayer, name);
  if (std::strlen(name) > size_t(TILE_NAME_MAX_LEN)) std::abort();

  // Both loaders over the same files in the program folder.
  WriteFile("fz.SCE", scene);
  WriteFile("fz.HMF", chunk[1]);
  WriteFile("fz.PTI", chunk[2]);
  WriteFile("fz.BSE", chunk[3]);
  WriteFile("fz.ALP", chunk[4]);
  WriteFile("fz.NDF", chunk[5]);
  NdfFile().Load(".\\MAP\\fz.NDF");
  // One loader an input: each starts by freeing the map and fills the
  // level-of-detail tables afresh, which is most of an input's cost. The
  // navigation steps walk the zone's map, or none.
  int loaded = 0;
  if (flags & 4) {
    g_pTerrain->LoadForInterface("fz");
  } else {
    loaded = g_pTerrain->Load("fz");
    // A refused map leaves nothing behind.
    if (!loaded && (g_pTerrain->m_pHeightMap || g_pTerrain->m_pTiles || g_pTerrain->GetExtentX())) std::abort();
  }
  FuzzNavFiles(data + at, size - at, g_workDir, g_pTerrain, loaded);
  g_pTerrain->FreeMap();
  FuzzMapInfoTable(chunk[6]);
  return 0;
}
