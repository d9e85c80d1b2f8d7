#include "sample_map_info.h"

#include <fstream>
#include <string>
#include <vector>

#include "sample_creature_windows.h"
#include "sample_list_shops.h"
#include "sample_npc_dialog.h"
#include "sample_props.h"
#include "sample_quests.h"
#include "sample_steward.h"
#include "sample_unit_model.h"
#include "sample_zone_30.h"
#include "support/map_info_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"

namespace fs = std::filesystem;
namespace miw = map_info_writer;

namespace {
// The props every zone preloads first.
const int kFixedPreloadProps[] = {50004, 54000, 50346, 50365, 50345, 50364, 50366};
// The front-end scenes' props, the zone's portal and its preloaded props.
constexpr int kLoginProp = 50200;
constexpr int kKnightLandProp = 50201;
constexpr int kValleyPortal = sample_props::kPortal;
// Definitions of the sample: the player body, two monsters, the guide.
constexpr int kPlayerUnit = 10000;
constexpr int kMonster = 11001;
constexpr int kBoss = 11002;
constexpr int kGuide = 16344;
constexpr int kValleyNpc = 11003;
constexpr int kValleyZone = 4;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

void AddProp(ResFileWriter& doodads, int id, int kind) {
  DoodadRecordSpec spec;
  spec.kind = uint8_t(kind);
  spec.name = "sample_prop_" + std::to_string(id);
  doodads.Add(uint32_t(id), DoodadRecordBytes(spec));
}
}  // namespace

void AddSampleMapDefs(ResFileWriter& doodads) {
  for (int id : kFixedPreloadProps) {
    if (id == sample_props::kSafeBox) {
      doodads.Add(uint32_t(id), sample_props::SafeBoxRecord());
    } else {
      AddProp(doodads, id, 1);
    }
  }
  for (int id : {kLoginProp, kKnightLandProp}) AddProp(doodads, id, 1);
  sample_props::AddDefs(doodads);
}

namespace {
// The valley's NPCs (the guide, the crafting master, the skill master, the
// stable keeper, the herbalist and the steward), the riding animals the
// stable keeper sells, the walking unit and the sample creature.
std::vector<int> ValleyUnits() {
  std::vector<int> ids = {kValleyNpc,           SAMPLE_CRAFTING_NPC,  SAMPLE_SKILL_MASTER,
                          SAMPLE_STABLE_KEEPER, SAMPLE_HERBALIST_NPC, SAMPLE_STEWARD_NPC};
  for (int i = 0; i < SAMPLE_ANIMAL_COUNT; ++i) ids.push_back(SAMPLE_ANIMAL_FIRST + i);
  ids.push_back(int(SAMPLE_UNIT_DEF));
  // The creature the worn creature items carry: the status strip finds only
  // a definition made with the zone.
  ids.push_back(SAMPLE_CREATURE);
  return ids;
}
}  // namespace

void WriteSampleMapInfo(const fs::path& root) {
  const fs::path map = root / "MAP";
  WriteBytes(map / "Login.RES", miw::TableBytes({miw::DefList(1, 4, {kLoginProp, kPlayerUnit})}));
  WriteBytes(map / "knight_land.RES", miw::TableBytes({miw::DefList(1, 4, {kKnightLandProp, kGuide})}));
  // The valley is 64 tiles (8192 units) on a side with its plateau in the
  // middle: the monsters' area and the boss's on the plateau, near enough
  // to the start to be in sight, a portal east of the plateau back to its
  // centre and one north-east to a zone whose gate offers a choice. The NPCs the server places beside the start and the
  // walking unit a script may place are preloaded with the props: definitions are made only while the files are open.
  const auto table = [](const std::vector<int>& units) {
    return miw::TableBytes({miw::SpawnArea(1, 26, 26, 28, 28, {kMonster}), miw::BossArea(2, 35, 35, 37, 37, 1, {kBoss}),
                            miw::StartPos(3, 4096, 4096, 0),
                            miw::Portal(4, 5300, 4096, 4096, 4096, kValleyZone, {kValleyPortal}),
                            miw::DefList(5, 5, sample_props::Ids()), miw::DefList(6, 5, units),
                            miw::Portal(7, int(sample_props::kChoicePortalX), int(sample_props::kChoicePortalZ), 4096,
                                        4096, SAMPLE_CHOICE_GATE_ZONE, {kValleyPortal})});
  };
  WriteBytes(map / "valley_hunt1.RES", table(ValleyUnits()));
  // Zone 30's map is the valley's copy, its portal included, with the
  // zone's side figure.
  std::vector<int> zone30 = ValleyUnits();
  zone30.push_back(int(SAMPLE_ZONE_30_FIGURE));
  WriteBytes(map / (std::string(SAMPLE_ZONE_30_MAP) + ".RES"), table(zone30));
}
