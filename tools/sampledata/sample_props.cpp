/*
 * Defines the sample valley's props, writes their models and one shared texture, and lists where
 * they stand. An id in kDefs is both the key of the prop's record and the def of its placements,
 * and the record's model name is the file name WriteModels gives the .B3D, so these must change
 * together. The safe box has a record of its own outside kDefs.
 */
#include "sample_props.h"

#include <cmath>
#include <fstream>
#include <string>

#include "support/image_file_writer.h"
#include "support/object_def_writer.h"
#include "support/prop_model_writer.h"

namespace fs = std::filesystem;
namespace pmw = prop_model_writer;

namespace sample_props {
namespace {
constexpr const char* kTexture = "sample_prop.tga";

struct PropDef {
  int id;
  int kind;
  int flow;
  const char* model;
};
// Both grass ids share one model, and only the pond's water has a flow. kSafeBox is not listed, so
// AddDefs and Ids leave it out.
const PropDef kDefs[] = {
    {kPortal, 2, 0, "sample_portal"},       {kTree, 1, 0, "sample_tree"},           {kRock, 1, 0, "sample_rock"},
    {kHouse, 1, 0, "sample_house"},         {kBridge, 1, 0, "sample_bridge"},       {kPondWater, 3, 1, "sample_water"},
    {kGrassBase + 1, 0, 0, "sample_grass"}, {kGrassBase + 2, 0, 0, "sample_grass"}, {kShopBox, 1, 0, "sample_shop_box"},
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

map_writer::Prop At(int def, float x, float y, float z, float angle = 0.0f, float scale = 1.0f) {
  map_writer::Prop p;
  p.def = def;
  p.x = x;
  p.y = y;
  p.z = z;
  p.angle = angle;
  p.scale = scale;
  return p;
}

std::string PropRecord(int kind, int flow, const char* model, int id) {
  DoodadRecordSpec spec;
  spec.kind = uint8_t(kind);
  spec.flowKind = uint8_t(flow);
  // Height tests use the level-0 model.
  spec.heightModelMode = 2;
  spec.fadeDistance = 6000;
  // Must equal a name that WriteModels passes to its model helper.
  spec.models[0] = model;
  spec.name = "sample_prop_" + std::to_string(id);
  return DoodadRecordBytes(spec);
}
}  // namespace

void AddDefs(ResFileWriter& doodads) {
  for (const PropDef& d : kDefs) doodads.Add(uint32_t(d.id), PropRecord(d.kind, d.flow, d.model, d.id));
}

// Only builds the record. The caller has to add it under kSafeBox, because ValleyProps places a
// prop with that id.
std::string SafeBoxRecord() { return PropRecord(1, 0, "sample_safe_box", kSafeBox); }

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const PropDef& d : kDefs) ids.push_back(d.id);
  return ids;
}

// Block takes the low corner, then the high one: the tree is 48 wide and 320 high, with its foot
// at y 0, so a placement's y is the ground it stands on. The slabs are flat squares at height 0;
// the pond's water gets its level from its placement.
void WriteModels(const fs::path& root) {
  auto model = [&](const char* name, const model_writer::File& f) {
    WriteBytes(root / "doodad" / (std::string(name) + ".B3D"), model_writer::Write(f));
  };
  model("sample_portal", pmw::Block(-64, 0, -64, 64, 200, 64, kTexture));
  model("sample_tree", pmw::Block(-24, 0, -24, 24, 320, 24, kTexture));
  model("sample_rock", pmw::Block(-60, 0, -60, 60, 45, 60, kTexture));
  model("sample_house", pmw::Block(-kHouseHalf, 0, -kHouseHalf, kHouseHalf, kHouseRoof, kHouseHalf, kTexture));
  // The deck's long side runs along the model's x, which the placement
  // turns onto the world's z.
  model("sample_bridge", pmw::Block(-256, kBridgeDeck - 10, -64, 256, kBridgeDeck, 64, kTexture));
  model("sample_water", pmw::Slab(-kPondHalf, -kPondHalf, kPondHalf, kPondHalf, 0, kTexture));
  model("sample_grass", pmw::Slab(-32, -32, 32, 32, 0, kTexture));
  model("sample_safe_box", pmw::Slab(-kSafeHalf, -kSafeHalf, kSafeHalf, kSafeHalf, 0, kTexture));
  model("sample_shop_box", pmw::Slab(-kShopHalf, -kShopHalf, kShopHalf, kShopHalf, 0, kTexture));
  // The same TGA bytes are saved under both extensions, while the models name the .tga.
  const std::string picture = WriteTga(32, 32, std::vector<uint32_t>(32 * 32, 0xFF806040u));
  WriteBytes(root / "img" / "doodad" / "sample_prop.tga", picture);
  WriteBytes(root / "img" / "doodad" / "sample_prop.dds", picture);
}

std::vector<map_writer::Prop> ValleyProps() {
  std::vector<map_writer::Prop> props = {
      At(kHouse, kHouseX, 0, kHouseZ),
      At(kBridge, kBridgeX, 0, kBridgeZ),
      At(kPondWater, kPondX, kPondLevel, kPondZ),
      At(kSafeBox, kSafeX, 0, kSafeZ),
      At(kShopBox, kShopX, 0, kShopZ),
      At(kPortal, kPortalX, 0, kPortalZ),
      At(kPortal, kChoicePortalX, 0, kChoicePortalZ),
  };
  // Trees and rocks round the plateau, on the hills.
  for (int i = 0; i < 16; ++i) {
    // 0.3927 is about pi / 8, so 16 steps close a ring round (4096, 4096).
    const float a = float(i) * 0.3927f;
    // The radius runs 2200, 2350, 2500 and starts again, so that the ring is uneven.
    const float r = 2200.0f + 150.0f * float(i % 3);
    // Every fourth prop is a rock, which gives 12 trees and 4 rocks, and the ring angle also turns
    // the prop. For i = 3 this is a rock at radius 2200 and scale 1, near x 4938, z 6128.
    props.push_back(At(i % 4 == 3 ? kRock : kTree, 4096.0f + r * std::cos(a), 60.0f, 4096.0f + r * std::sin(a), a,
                       1.0f + 0.1f * float(i % 3)));
  }
  // Grass tufts on the plateau.
  for (int i = 0; i < 12; ++i)
    props.push_back(At(kGrassBase + 1 + i % 2, 3700.0f + 70.0f * float(i), 0, 4700.0f + 40.0f * float(i % 4)));
  // 7 fixed props, 16 on the ring and 12 tufts make 35. Nothing here is random, so the list is the
  // same on every run.
  return props;
}
}  // namespace sample_props
