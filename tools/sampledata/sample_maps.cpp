#include "sample_maps.h"
#include "sample_fishing_gear.h"
#include "sample_minimap.h"
#include "sample_nav.h"
#include "sample_props.h"
#include "sample_steward.h"
#include "sample_zone_30.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/image_file_writer.h"
#include "support/map_writer.h"
#include "support/model_writer.h"

namespace fs = std::filesystem;

namespace {
// Tile texture ids and the alpha layers that blend them.
struct SampleTile {
  int id;
  int alphaLayer;
  const char* name;
  uint32_t colour;
};
const SampleTile kTiles[] = {
    {0, 0, "sample_grass", 0xFF3C8C32u},
    {1, 1, "sample_rock", 0xFF7A7066u},
    {2, 2, "sample_road", 0xFFB09060u},
};

const char kSkyTextureBase[] = "sample_sky";
const char kSkyTexture[] = "sample_sky.tga";

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// A picture of one colour with a faint check, so the tiling shows.
std::string TilePicture(uint32_t colour) {
  const int side = 256;
  std::vector<uint32_t> argb(size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      bool dark = ((x / 32) + (y / 32)) % 2 != 0;
      argb[size_t(y) * side + x] =
          dark ? ((colour & 0xFF000000u) | ((colour >> 1) & 0x007F7F7Fu)) + 0x00202020u : colour;
    }
  return WriteTga(side, side, argb);
}

// The hollow of the play zone, in tile corners: its west side a slope from
// the plateau (corner kSlopeTopI, height 0) down to the foot (corner
// kSlopeFootI, height SAMPLE_SLOPE_FOOT_Y), the foot flat up to kFootEndI,
// for rows kHollowJ0 to kHollowJ1. East of the start, behind the camera's
// first view, off the monsters' areas and the props.
constexpr int kSlopeTopI = int(SAMPLE_SLOPE_TOP_X / 128.0f), kSlopeFootI = int(SAMPLE_SLOPE_FOOT_X / 128.0f);
constexpr int kFootEndI = kSlopeFootI + 2;
constexpr int kHollowJ0 = int(SAMPLE_SLOPE_Z0 / 128.0f), kHollowJ1 = int(SAMPLE_SLOPE_Z1 / 128.0f);

// The hollow's height at corner (i, j), or 0 outside it.
float HollowHeight(int i, int j) {
  if (i <= kSlopeTopI || i > kFootEndI || j < kHollowJ0 || j > kHollowJ1) return 0.0f;
  if (i >= kSlopeFootI) return SAMPLE_SLOPE_FOOT_Y;
  return SAMPLE_SLOPE_FOOT_Y * float(i - kSlopeTopI) / float(kSlopeFootI - kSlopeTopI);
}

// Rolling hills around a flat plateau of height 0 in the middle of the map,
// where the characters stand and the tests click. With a hollow, the
// plateau's east part holds a pit whose west side slopes down to its foot.
map_writer::MapSpec SampleSpec(int tiles, int flatRadius, bool hollow = false) {
  map_writer::MapSpec spec;
  spec.tiles = tiles;
  const float centre = float(tiles) / 2.0f;
  spec.height = [=](int i, int j) {
    if (hollow && HollowHeight(i, j) != 0.0f) return HollowHeight(i, j);
    float dx = float(i) - centre, dz = float(j) - centre;
    float d = std::sqrt(dx * dx + dz * dz) - float(flatRadius);
    if (d <= 0.0f) return 0.0f;
    float rise = d < 4.0f ? d / 4.0f : 1.0f;
    return rise * (60.0f + 40.0f * std::sin(float(i) * 0.35f) * std::cos(float(j) * 0.27f));
  };
  // Grass everywhere, rock on the hills, a road across the middle.
  spec.cell = [=](int c, int r) {
    map_writer::Cell cell;
    cell.layers = 1;
    cell.ids[0] = 0;
    float dx = float(c) + 0.5f - centre, dz = float(r) + 0.5f - centre;
    if (std::sqrt(dx * dx + dz * dz) > float(flatRadius) + 2.0f) cell.ids[cell.layers++] = 1;
    if (std::fabs(dz) < 1.5f) cell.ids[cell.layers++] = 2;
    return cell;
  };
  spec.baseColour = 0xFF4A7A3Au;
  const int side = 2 * tiles;
  spec.alpha = {
      [](int, int) { return uint8_t(255); },
      [=](int x, int y) { return uint8_t((x * 7 + y * 3) % 2 ? 200 : 120); },
      [=](int, int y) { return uint8_t(std::abs(y - side / 2) < 2 ? 255 : 0); },
  };
  for (const SampleTile& t : kTiles) spec.tileTextures.push_back({uint32_t(t.id), uint8_t(t.alphaLayer), t.name});
  return spec;
}

// The outer sky of the play zone: a cube of the half size around the
// player, each side drawn from within and without (the sky pass culls by
// the model's own flags), in the sky's one texture.
std::string SkyCube(float half) {
  namespace mw = model_writer;
  mw::Container c;
  c.name = "SkyMesh";
  for (int i = 0; i < 8; ++i) {
    mw::Vertex v;
    v.x = i & 1 ? half : -half, v.y = i & 2 ? half : -half, v.z = i & 4 ? half : -half;
    v.u = float(i & 1), v.v = float((i >> 1) & 1);
    c.mesh.vertices.push_back(v);
  }
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  mw::Subset subset;
  for (const auto& q : quads) {
    const uint32_t triangles[4][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}, {q[0], q[2], q[1]}, {q[0], q[3], q[2]}};
    for (const auto& t : triangles) {
      mw::Face f;
      for (int k = 0; k < 3; ++k) f.v[k] = t[k];
      subset.faces.push_back(uint32_t(c.mesh.faces.size()));
      c.mesh.faces.push_back(f);
    }
  }
  subset.texture = kSkyTexture;
  c.subsets.push_back(subset);
  mw::Frame frame;
  frame.name = "Sky";
  frame.containers.push_back(c);
  mw::File file;
  file.tree = std::make_shared<mw::Frame>();
  file.tree->name = "Scene_Root";
  file.tree->children.push_back(frame);
  return mw::Write(file);
}

// The map's folder and its six sky models. With a sky, the outer sky is the
// cube and the other five are empty frames (no sun, moon, stars or clouds
// to cover it); without, all six are the unit box, too small to be seen.
void WriteMap(const fs::path& root, const std::string& name, const map_writer::MapSpec& spec, bool sky = false) {
  map_writer::WriteMapFolder(root.string(), name, map_writer::MakeMap(spec));
  const std::string box = model_writer::Write(model_writer::MakeBox());
  const float origin[1][3] = {{0.0f, 0.0f, 0.0f}};
  const std::string empty = model_writer::Write(model_writer::MakeMarkerFrames({"Sky"}, origin));
  for (const char* part : {"outersky", "innersky1", "innersky2", "sun", "moon", "star"}) {
    const bool outer = std::string(part) == "outersky";
    WriteBytes(root / "img" / "skydome" / (name + "_" + part + ".b3d"), !sky    ? box
                                                                        : outer ? SkyCube(SAMPLE_SKY_HALF_SIZE)
                                                                                : empty);
  }
}
}  // namespace

void WriteSampleMaps(const fs::path& root) {
  for (const SampleTile& t : kTiles)
    WriteBytes(root / "img" / "tertile" / (std::string(t.name) + ".dds"), TilePicture(t.colour));
  for (const char* lens : {"flare", "halo1", "halo2", "halo3", "burst1", "burst2", "burst3"})
    WriteBytes(root / "img" / "lense" / (std::string(lens) + ".tga"),
               WriteTga(64, 64, std::vector<uint32_t>(64 * 64, 0x80FFF0C0u)));

  // The textures the sky models name, in the .dds form the sky reads.
  WriteBytes(root / "img" / "skydome" / "Box.dds", WriteTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFF6090D0u)));
  WriteBytes(root / "img" / "skydome" / (std::string(kSkyTextureBase) + ".dds"),
             WriteTga(64, 64, std::vector<uint32_t>(64 * 64, SAMPLE_SKY_COLOUR)));

  map_writer::MapSpec login = SampleSpec(128, 24);
  WriteMap(root, "LOGIN", login);

  map_writer::MapSpec knight = SampleSpec(128, 24);
  knight.npcs = {{1001, 8192.0f, 0.0f, 8192.0f, 0.0f}};
  WriteMap(root, "KNIGHT_LAND", knight);

  // The play zone: a few NPCs at the plateau's edge and monsters on the
  // hills.
  map_writer::MapSpec valley = SampleSpec(64, 12, true);
  valley.height = [hills = valley.height](int i, int j) { return SamplePondGround(i, j, hills(i, j)); };
  valley.npcs = {{11003, 4096.0f, 0.0f, 4608.0f, 1.5707964f},
                 {1002, 4608.0f, 0.0f, 4096.0f, 3.1415927f},
                 {11005, 4000.0f, 0.0f, 4450.0f, 1.5707964f},
                 {18002, 4096.0f, 0.0f, 4400.0f, 1.5707964f},
                 {18006, 4150.0f, 0.0f, 4450.0f, 1.5707964f},
                 {SAMPLE_STEWARD_NPC, SAMPLE_STEWARD_X, 0.0f, SAMPLE_STEWARD_Z, 1.5707964f}};
  valley.monsters = {
      {2001, 1024.0f, 60.0f, 1024.0f, 0}, {2001, 7168.0f, 60.0f, 1024.0f, 0}, {2002, 1024.0f, 60.0f, 7168.0f, 0}};
  // The props; trees and rocks stand on the hills' corners nearest them.
  valley.props = sample_props::ValleyProps();
  for (map_writer::Prop& p : valley.props)
    if (p.def == sample_props::kTree || p.def == sample_props::kRock)
      p.y = valley.height(int(p.x / 128.0f + 0.5f), int(p.z / 128.0f + 0.5f));
  // Zone 30's map is the valley's layout under that zone's name, so that
  // the player can be moved into a zone of its rules.
  for (const char* name : {"valley_hunt1", SAMPLE_ZONE_30_MAP}) {
    WriteMap(root, name, valley, true);
    // The zone's minimap shows the colour of each cell's top layer.
    WriteSampleZoneMinimap(root, name, valley.tiles, [&](int c, int r) {
      const map_writer::Cell cell = valley.cell(c, r);
      for (const SampleTile& t : kTiles)
        if (cell.layers > 0 && t.id == cell.ids[cell.layers - 1]) return t.colour;
      return valley.baseColour;
    });
  }
  WriteSampleMinimapPictures(root);
  sample_props::WriteModels(root);
  WriteSampleNav(root);
}
