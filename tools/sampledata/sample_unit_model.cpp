/*
 * Builds a complete animated unit in two halves: definition records that name models, and the
 * model files under those names. The name constants below tie the halves together, so a name
 * changed in only one place would leave a record without its file. The figure's geometry and
 * motion come from sample_figure, while the hair and the blade are reshaped boxes. Both entry
 * points are needed for a unit that can be shown, but neither depends on the other having run
 * first.
 */
#include "sample_unit_model.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "sample_figure.h"
#include "support/def_writer.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"

namespace fs = std::filesystem;
namespace mw = model_writer;

namespace {
constexpr int kActionRun = 0;
constexpr int kActionStand = 2;  // the idle stand (row 1 is sitting)
constexpr int kActionSwing = 3;  // the attack's swing
// Used both for the keys' attrA and for building the attack motion, so that the recorded strike
// and the visible one fall on the same frame.
constexpr int kStrikeFrame = 4;
const char kBase[] = "un_base";
const char kSkeleton[] = "un_skel";
const char kRun[] = "un_run";
const char kStand[] = "un_stand";
const char kAttack[] = "un_attack";
const char kHair[] = "un_hair";
const char kWeapon[] = "un_blade";
const char kTexture[] = "un_green.tga";  // "green": the GL checks go by colour word
const char kTextureDds[] = "un_green.dds";

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  // An ofstream does not create missing folders, so they are made first.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// The unit box reshaped: halfWidth either side of the origin, bottom to top.
mw::File Box(const std::string& frameName, float halfWidth, float bottom, float top) {
  mw::File box = mw::MakeBox();
  mw::Frame& frame = box.tree->children.at(0);
  frame.name = frameName;
  // With identity transforms the vertex coordinates below are already the model's own, and no
  // frame offset is added to them.
  frame.local = frame.rest = frame.combined = mw::Identity();
  for (mw::Container& container : frame.containers) {
    for (mw::Vertex& v : container.mesh.vertices) {
      // The source box runs from 0 to 1, so comparing with 0.5 tells which side a corner is on.
      // The hair, with half width 4, bottom 50 and top 54, gets x and z of -4 or 4 and y of 50 or
      // 54.
      v.x = v.x < 0.5f ? -halfWidth : halfWidth;
      v.z = v.z < 0.5f ? -halfWidth : halfWidth;
      v.y = v.y < 0.5f ? bottom : top;
    }
    for (mw::Subset& subset : container.subsets) subset.texture = kTexture;
  }
  return box;
}

const sample_figure::Size kSize{SAMPLE_UNIT_HEIGHT, SAMPLE_UNIT_HALF_WIDTH};

std::string Tga(uint32_t argb) {
  TgaOptions options;
  options.topDown = true;
  // The pixel count has to match the size: 4 * 4 = 16.
  return WriteTga(4, 4, std::vector<uint32_t>(16, argb), options);
}
}  // namespace

// The vector is indexed by definition file and is not grown here, so it must already reach the
// highest index used.
void AddSampleUnitModelDefs(std::vector<ResFileWriter>& files) {
  AniKeyRecordSpec keys;
  keys.skeleton = kSkeleton;
  keys.baseModel = kBase;
  AniKeySpec run;
  run.name = kRun;
  run.attrA = kStrikeFrame;  // the strike frame of the key
  keys.rows[kActionRun].push_back(run);
  AniKeySpec attack;
  attack.name = kAttack;
  attack.attrA = kStrikeFrame;
  keys.rows[kActionSwing].push_back(attack);
  AniKeySpec stand;
  stand.name = kStand;
  keys.rows[kActionStand].push_back(stand);
  const uint32_t id = uint32_t(SAMPLE_UNIT_ANI_KEY);
  files[DEF_FILE_KEYANI].Add(id, AniKeyMainRecordBytes(keys));
  // Rows from 3 on are divided over three further files, 3 alone, 4 to 20 and 21 to 39, each with
  // its own id offset. Key 20200 becomes 110200, 100200 and 120200 there. The swing, in row 3, is
  // the only one of the three actions in these ranges.
  files[DEF_FILE_KEYANI3].Add(id + 90000, AniKeyRowsBytes(keys, 3, 3));
  files[DEF_FILE_KEYANI2].Add(id + 80000, AniKeyRowsBytes(keys, 4, 20));
  files[DEF_FILE_KEYANI4].Add(id + 100000, AniKeyRowsBytes(keys, 21, 39));

  UnitRecordSpec unit;
  unit.kind = 2;  // a monster
  unit.aniKeyId = SAMPLE_UNIT_ANI_KEY;
  unit.hp = 120;
  unit.mp = 10;
  unit.speed = 30;
  unit.level1 = 2;
  unit.value20 = 30;
  unit.value21 = 100;
  unit.size2 = 120;
  unit.size3 = 160;
  unit.modelScale = 100;
  unit.names[0] = "Walker";
  // These ids are the ones the hair and weapon records are added under below.
  unit.listB = {int32_t(SAMPLE_UNIT_HAIR), int32_t(SAMPLE_UNIT_WEAPON)};
  files[DEF_FILE_UNIT].Add(SAMPLE_UNIT_DEF, UnitRecordBytes(unit));

  BodyCompoRecordSpec hair;
  hair.bodySlot = 1;
  hair.hidingSlot = -1;
  hair.models[0][0] = kHair;
  files[DEF_FILE_BODYCOMPO].Add(SAMPLE_UNIT_HAIR, BodyCompoRecordBytes(hair));

  EquipmentRecordSpec weapon;
  weapon.partSlots[0] = 0;
  weapon.models[0][0] = kWeapon;
  weapon.variantValues[1] = -1;
  weapon.swingTrail = 1;
  weapon.cellWidth = 1;
  weapon.cellHeight = 3;
  weapon.names[0] = "Walker's blade";
  weapon.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(SAMPLE_UNIT_WEAPON, EquipmentRecordBytes(weapon));

  // The effects a walking unit's footsteps and the overlay's marks name:
  // empty effect records, so that none is looked for every step.
  std::vector<uint32_t> effects = {83048u, 83506u, 82510u};
  for (uint32_t id = 80182; id <= 80188; ++id) effects.push_back(id);
  for (uint32_t id = 82500; id <= 82505; ++id) effects.push_back(id);
  for (uint32_t id = 82512; id <= 82523; ++id) effects.push_back(id);
  for (uint32_t id : effects) files[DEF_FILE_SFX].Add(id, SfxRecordBytes(SfxRecordSpec{}));
}

void WriteSampleUnitModels(const fs::path& root) {
  WriteBytes(root / "anikey" / (std::string(kBase) + ".B3R"), mw::Write(sample_figure::Model(kSize, kTexture)));
  // The skeleton file is kept to the least it needs here: a root, one bone and one frame.
  auto tree = std::make_shared<mw::Frame>();
  tree->name = "Scene_Root";
  mw::Frame bip;
  bip.name = "Bip01";
  // children holds frames by value, so the bone is named before it is added; a later change to bip
  // would not reach the tree.
  tree->children.push_back(bip);
  mw::File skeleton;
  skeleton.frameCount = 1;
  skeleton.tree = tree;
  WriteBytes(root / "anikey" / (std::string(kSkeleton) + ".B3B"), mw::Write(skeleton));
  WriteBytes(root / "anikey" / (std::string(kRun) + ".B3A"), mw::Write(sample_figure::Walk(kSize, 0.6f, 2.0f)));
  WriteBytes(root / "anikey" / (std::string(kStand) + ".B3A"), mw::Write(sample_figure::Idle(kSize, 6.0f)));
  WriteBytes(root / "anikey" / (std::string(kAttack) + ".B3A"), mw::Write(sample_figure::Attack(kSize, kStrikeFrame)));
  WriteBytes(root / "bodycompo" / (std::string(kHair) + ".B3D"),
             mw::Write(Box("Hair", 4.0f, SAMPLE_UNIT_HEIGHT, SAMPLE_UNIT_HEIGHT + 4.0f)));
  // The blade spans y 10 to 40 and is 3 wide. The four frames added to it carry only names, as
  // points to be found on the weapon, and no geometry.
  mw::File blade = Box("Blade", 1.5f, 10.0f, 40.0f);
  for (const char* name : {"glow1", "glow2", "kal_start", "kal_end"}) {
    mw::Frame point;
    point.name = name;
    blade.tree->children.at(0).children.push_back(point);
  }
  WriteBytes(root / "equipment" / (std::string(kWeapon) + ".B3D"), mw::Write(blade));
  // Both spellings are written so that either is found where file names are case-sensitive;
  // elsewhere the second write replaces the first with the same bytes.
  for (const char* name : {"tex", "TEX"}) WriteBytes(root / name / kTexture, Tga(SAMPLE_UNIT_COLOUR));
  // Where the unit caches' models find the texture their subsets name: the
  // unit image folder, in its .dds form.
  WriteBytes(root / "img" / "unit" / kTextureDds, WriteDdsArgb(4, 4, std::vector<uint32_t>(16, SAMPLE_UNIT_COLOUR)));
}
