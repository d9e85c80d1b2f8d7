/*
 * Serialises descriptions of a map into the byte strings of its files and can store them on disk.
 * The functions ending in Bytes each append one format to a fresh string, with multi-byte values
 * going through the Put helpers. MakeMap derives all their inputs from one MapSpec and gathers the
 * results in a MapFiles. WriteMapFolder and MapPackEntries then take such a set and walk
 * kMapExtensions, fetching each string through FileByExtension. No state is kept between calls.
 */
#include "support/map_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/res_writer.h"

namespace map_writer {
namespace {
// Shifting instead of copying memory puts the low byte first whatever the host's byte order:
// 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutI32(std::string& out, int32_t v) { PutU32(out, uint32_t(v)); }
void PutU16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}
// Copies the bit pattern rather than converting the value, so 1.0f (0x3F800000) is written as 00
// 00 80 3F.
void PutF32(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// An existing folder is fine, but one that cannot be created makes create_directories throw
// instead of returning false here. A stream that failed to open stays failed through write, so the
// single check at the end covers both steps.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}
}  // namespace

const char* const kMapExtensions[6] = {"SCE", "HMF", "PTI", "BSE", "ALP", "NDF"};

// The size is fixed: 6 x 4 + 3 x 4 + 4 + 4 + 16 x 4 = 108 bytes. Adding or dropping a field must
// be balanced in the reserved runs.
std::string SceneBytes(const Scene& s) {
  std::string out;
  PutI32(out, s.version);
  PutI32(out, s.width);
  PutI32(out, s.height);
  PutI32(out, s.tilesX);
  PutI32(out, s.tilesZ);
  PutI32(out, s.auxCount);
  for (int i = 0; i < 3; ++i) PutI32(out, 0);
  PutI32(out, s.water);
  PutF32(out, s.waterLevel);
  for (int i = 0; i < 16; ++i) PutI32(out, 0);
  return out;
}

std::string HeightBytes(const std::vector<float>& samples) {
  std::string out;
  for (float f : samples) PutF32(out, f);
  return out;
}

// All nine ids are written whatever the layer count says, which keeps each cell at 1 + 9 x 2 = 19
// bytes. An id of -1 goes out as FF FF.
std::string TileBytes(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    out.push_back(char(c.layers));
    for (int16_t id : c.ids) PutU16(out, uint16_t(id));
  }
  return out;
}

// The default base colour 0xFF406030 is stored as 30 60 40 FF.
std::string BaseBytes(const std::vector<uint32_t>& argb) {
  std::string out;
  for (uint32_t c : argb) {
    out.push_back(char(c & 0xFF));
    out.push_back(char((c >> 8) & 0xFF));
    out.push_back(char((c >> 16) & 0xFF));
    out.push_back(char(c >> 24));
  }
  return out;
}

// The count is written as given and not compared with flags or maps, so the caller keeps the three
// in step.
std::string AlphaBytes(uint32_t count, const std::vector<uint8_t>& flags, const std::vector<std::string>& maps) {
  std::string out;
  PutU32(out, count);
  for (uint8_t f : flags) out.push_back(char(f));
  for (const std::string& m : maps) out += m;
  return out;
}

// Each list is preceded by its size, so an empty list still leaves a 0 in the stream. Records take
// 24 bytes for a prop, and 20 for an npc or a monster.
std::string ObjectBytes(int32_t version, const std::vector<Prop>& props, const std::vector<Npc>& npcs,
                        const std::vector<Monster>& monsters) {
  std::string out;
  PutI32(out, version);
  PutI32(out, int32_t(props.size()));
  for (const Prop& p : props) {
    PutI32(out, p.def);
    PutF32(out, p.x);
    PutF32(out, p.y);
    PutF32(out, p.z);
    PutF32(out, p.angle);
    PutF32(out, p.scale);
  }
  PutI32(out, int32_t(npcs.size()));
  for (const Npc& n : npcs) {
    PutI32(out, n.def);
    PutF32(out, n.x);
    PutF32(out, n.y);
    PutF32(out, n.z);
    PutF32(out, n.angle);
  }
  PutI32(out, int32_t(monsters.size()));
  for (const Monster& m : monsters) {
    PutI32(out, m.def);
    PutF32(out, m.x);
    PutF32(out, m.y);
    PutF32(out, m.z);
    PutI32(out, m.unused);
  }
  return out;
}

std::string TileListBytes(const std::vector<TileTexture>& textures) {
  ResFileWriter w;
  for (const TileTexture& t : textures) {
    std::string body(1, char(t.alphaLayer));
    // The length counts the characters without a terminator: the name "ab" gives the layer byte,
    // 02 00 00 00 and two letters, 7 bytes in all.
    PutU32(body, uint32_t(t.name.size()));
    body += t.name;
    w.Add(t.key, body);
  }
  return w.Build();
}

MapFiles MakeMap(const MapSpec& spec) {
  // Heights sit on tile corners, so 2 tiles per side need 3 samples per side.
  const int t = spec.tiles, w = t + 1;
  MapFiles f;
  Scene scene;
  scene.width = scene.height = w;
  scene.tilesX = scene.tilesZ = t;
  scene.water = spec.water;
  scene.waterLevel = spec.waterLevel;
  f.sce = SceneBytes(scene);
  std::vector<float> heights;
  // The file starts at the far edge while spec.height counts j from z = 0, hence the flip: with w
  // = 3 the rows ask for j = 2, 1, 0. The cells below are not flipped.
  for (int row = 0; row < w; ++row)
    for (int i = 0; i < w; ++i) heights.push_back(spec.height(i, w - 1 - row));
  f.hmf = HeightBytes(heights);
  std::vector<Cell> cells;
  for (int r = 0; r < t; ++r)
    for (int c = 0; c < t; ++c) cells.push_back(spec.cell(c, r));
  f.pti = TileBytes(cells);
  // Four texels per tile along each side: 2 tiles give 8 x 8 = 64 texels, or 256 bytes.
  f.bse = BaseBytes(std::vector<uint32_t>(size_t(4 * t) * size_t(4 * t), spec.baseColour));
  std::vector<uint8_t> flags;
  std::vector<std::string> maps;
  for (const auto& a : spec.alpha) {
    flags.push_back(a ? 1 : 0);
    // An empty function still takes a slot with flag 0, which keeps later slots at their numbers.
    // It must be skipped before the loops, since calling it would throw.
    if (!a) continue;
    std::string m;
    for (int y = 0; y < 2 * t; ++y)
      for (int x = 0; x < 2 * t; ++x) m.push_back(char(a(x, y)));
    maps.push_back(m);
  }
  f.alp = AlphaBytes(uint32_t(spec.alpha.size()), flags, maps);
  f.ndf = ObjectBytes(spec.objectVersion, spec.props, spec.npcs, spec.monsters);
  f.tileList = TileListBytes(spec.tileTextures);
  return f;
}

// Hands out a reference into files, so a caller can alter a finished map in place. The match is
// case-sensitive, and a string outside the six selects tileList.
std::string& FileByExtension(MapFiles& files, const std::string& extension) {
  if (extension == "SCE") return files.sce;
  if (extension == "HMF") return files.hmf;
  if (extension == "PTI") return files.pti;
  if (extension == "BSE") return files.bse;
  if (extension == "ALP") return files.alp;
  if (extension == "NDF") return files.ndf;
  return files.tileList;
}

int WriteMapFolder(const std::string& root, const std::string& name, const MapFiles& files) {
  // FileByExtension needs a non-const set, so the lookup runs on a copy.
  MapFiles copy = files;
  std::filesystem::path folder = std::filesystem::path(root) / "MAP";
  // Stops at the first failed write; files written before it stay on disk.
  for (const char* ext : kMapExtensions)
    if (!WriteBytes(folder / (name + "." + ext), FileByExtension(copy, ext))) return 0;
  return WriteBytes(folder / (name + "_tile.RES"), files.tileList) ? 1 : 0;
}

// Yields six entries in kMapExtensions order; the tile list is not among them.
std::vector<std::pair<std::string, std::string>> MapPackEntries(const std::string& name, const MapFiles& files) {
  MapFiles copy = files;
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* ext : kMapExtensions) out.emplace_back(name + "." + ext, FileByExtension(copy, ext));
  return out;
}

}  // namespace map_writer
