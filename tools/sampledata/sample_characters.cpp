#include "sample_characters.h"

#include <fstream>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "sample_figure.h"
#include "sample_fishing_gear.h"
#include "support/def_writer.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/wav_writer.h"

namespace fs = std::filesystem;
namespace mw = model_writer;

namespace {
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// The creation (and the zone's standing), standing and selected actions of
// the front end, each with one key, and the zone's walk and attack swing.
constexpr int kActions[5] = {2, 35, 36, 0, 3};
const char* const kKeyNames[5] = {"fe_make", "fe_stand", "fe_select", "fe_walk", "fe_attack"};
constexpr int kIdleKeys = 3;
constexpr int kStrikeFrame = 4;
const sample_figure::Size kSize{SAMPLE_CHAR_HEIGHT, SAMPLE_CHAR_HALF_WIDTH};
const char kBase[] = "fe_base";
const char kSkeleton[] = "fe_skel";
const char kTexture[] = "fe_red.tga";  // "red": the GL tests' pictures go by colour word
const char kTextureDds[] = "fe_red.dds";

// The unit box scaled to a standing figure: SAMPLE_CHAR_HALF_WIDTH either
// side of the origin, from the ground up to SAMPLE_CHAR_HEIGHT.
mw::File FigureBox(const std::string& frameName, float halfWidth, float bottom, float top) {
  mw::File box = mw::MakeBox();
  mw::Frame& frame = box.tree->children.at(0);
  frame.name = frameName;
  frame.local = frame.rest = frame.combined = mw::Identity();
  // The unit box spans 0 to 1 on each axis.
  for (mw::Container& container : frame.containers) {
    for (mw::Vertex& v : container.mesh.vertices) {
      v.x = v.x < 0.5f ? -halfWidth : halfWidth;
      v.z = v.z < 0.5f ? -halfWidth : halfWidth;
      v.y = v.y < 0.5f ? bottom : top;
    }
    for (mw::Subset& subset : container.subsets) subset.texture = kTexture;
  }
  return box;
}

mw::File Skeleton() {
  auto root = std::make_shared<mw::Frame>();
  root->name = "Scene_Root";
  mw::Frame bip;
  bip.name = "Bip01";
  root->children.push_back(bip);
  mw::File file;
  file.frameCount = 1;
  file.tree = root;
  return file;
}

std::string Tga(int width, int height, uint32_t argb) {
  TgaOptions options;
  options.topDown = true;
  return WriteTga(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb), options);
}
}  // namespace

void AddSampleCharacterDefs(std::vector<ResFileWriter>& files, std::vector<SoundDefRecord>& sounds,
                            const std::vector<uint32_t>& bodies) {
  AniKeyRecordSpec keys;
  keys.skeleton = kSkeleton;
  keys.baseModel = kBase;
  for (int i = 0; i < 5; ++i) {
    AniKeySpec key;
    key.name = kKeyNames[i];
    if (kActions[i] == 3) key.attrA = kStrikeFrame;
    keys.rows[kActions[i]].push_back(key);
  }
  // Fishing plays the creation's stand in every one of its steps.
  AddSampleFishingActions(keys, kKeyNames[0]);
  const uint32_t id = uint32_t(SAMPLE_CHAR_ANI_KEY);
  files[DEF_FILE_KEYANI].Add(id, AniKeyMainRecordBytes(keys));
  files[DEF_FILE_KEYANI3].Add(id + 90000, AniKeyRowsBytes(keys, 3, 3));
  files[DEF_FILE_KEYANI2].Add(id + 80000, AniKeyRowsBytes(keys, 4, 20));
  files[DEF_FILE_KEYANI4].Add(id + 100000, AniKeyRowsBytes(keys, 21, 39));

  // Start-up loads every record the actor file lists by the id it begins
  // with; the front end only finds definitions loaded then.
  for (uint32_t body : bodies) {
    std::string record(4, '\0');
    for (int b = 0; b < 4; ++b) record[size_t(b)] = char((body >> (8 * b)) & 0xFFu);
    files[DEF_FILE_ACTOR].Add(body, record);
  }

  // The default face (item part slot 7) and hair (body slot 1) of class 0.
  EquipmentRecordSpec face;
  face.partSlots[0] = 7;
  face.models[0][0] = "fe_face";
  face.variantValues[1] = -1;
  face.names[0] = "Face";
  face.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(45008, EquipmentRecordBytes(face));
  BodyCompoRecordSpec hair;
  hair.bodySlot = 1;
  hair.hidingSlot = -1;
  hair.models[0][0] = "fe_hair";
  files[DEF_FILE_BODYCOMPO].Add(33000, BodyCompoRecordBytes(hair));

  // The class effects: empty effect records.
  for (uint32_t effect = 82524; effect <= 82530; ++effect)
    files[DEF_FILE_SFX].Add(effect, SfxRecordBytes(SfxRecordSpec{}));

  for (uint32_t sound = 93000; sound <= 93003; ++sound)
    sounds.push_back({sound, 0, "class_" + std::to_string(sound - 93000)});
}

void WriteSampleCharacterModels(const fs::path& root) {
  WriteBytes(root / "anikey" / (std::string(kBase) + ".B3R"), mw::Write(sample_figure::Model(kSize, kTexture)));
  WriteBytes(root / "anikey" / (std::string(kSkeleton) + ".B3B"), mw::Write(Skeleton()));
  for (int i = 0; i < kIdleKeys; ++i)
    WriteBytes(root / "anikey" / (std::string(kKeyNames[i]) + ".B3A"), mw::Write(sample_figure::Idle(kSize, 2.0f)));
  WriteBytes(root / "anikey" / (std::string(kKeyNames[3]) + ".B3A"), mw::Write(sample_figure::Walk(kSize, 0.6f, 2.0f)));
  WriteBytes(root / "anikey" / (std::string(kKeyNames[4]) + ".B3A"),
             mw::Write(sample_figure::Attack(kSize, kStrikeFrame)));
  WriteBytes(root / "equipment" / "fe_face.B3D",
             mw::Write(FigureBox("Face", 4.0f, SAMPLE_CHAR_HEIGHT, SAMPLE_CHAR_HEIGHT + 8.0f)));
  WriteBytes(root / "bodycompo" / "fe_hair.B3D",
             mw::Write(FigureBox("Hair", 5.0f, SAMPLE_CHAR_HEIGHT + 8.0f, SAMPLE_CHAR_HEIGHT + 11.0f)));
  for (const char* name : {"tex", "TEX"}) WriteBytes(root / name / kTexture, Tga(4, 4, SAMPLE_CHAR_COLOUR));
  // The figure's texture where the unit caches' models find it: the unit
  // image folder, in its .dds form.
  WriteBytes(root / "img" / "unit" / kTextureDds, WriteDdsArgb(4, 4, std::vector<uint32_t>(16, SAMPLE_CHAR_COLOUR)));

  // The pick models: a box around the figure, one file per name the class
  // table lists.
  for (const char* name : {"sb_c_man1", "sb_c_women1", "sb_m_man1", "sb_m_women1", "sb_s_man1", "sb_n_man1"})
    WriteBytes(root / "img" / "menu" / (std::string(name) + ".B3D"),
               mw::Write(FigureBox("Pick", SAMPLE_CHAR_HALF_WIDTH + 2.0f, 0.0f, SAMPLE_CHAR_HEIGHT + 12.0f)));
}
