/*
 * Adds the sample items and one creature to the definition files, and writes their icons and the
 * evolution buttons. Both functions walk the same item table, so a record and its icon file share
 * one name. The creature stands outside that table, so its icon name is spelled out in each
 * function and the two must agree.
 */
#include "sample_creature_windows.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
struct SampleItem {
  int id;
  const char* name;
  const char* icon;
  uint32_t colour;
};
const SampleItem kItems[] = {
    {SAMPLE_CREATURE_ITEM, "Creature orb", "creature_orb", SAMPLE_CREATURE_ITEM_COLOUR},
    {SAMPLE_EVOLVE_STONE, "Evolution stone", "evolve_stone", SAMPLE_EVOLVE_STONE_COLOUR},
    {SAMPLE_LEVEL_COPY_MATERIAL, "Level copy stone", "level_copy_stone", SAMPLE_LEVEL_COPY_COLOUR},
    {SAMPLE_LEVEL_COPY_PASS, "Level copy pass", "level_copy_pass", SAMPLE_LEVEL_COPY_COLOUR},
};
}  // namespace

// files is indexed by the DEF_FILE_ constants without a check, so it must already reach the
// equipment and unit entries.
void AddSampleCreatureWindowItems(std::vector<ResFileWriter>& files) {
  for (const SampleItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.cellWidth = 1;
    spec.cellHeight = 1;
    spec.priceA = 10;
    spec.priceB = 5;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
  UnitRecordSpec creature;
  creature.hp = 100;
  creature.mp = 20;
  creature.value2 = 1;  // its stage
  creature.names[0] = "Little drake";
  creature.icon = "little_drake";
  files[DEF_FILE_UNIT].Add(uint32_t(SAMPLE_CREATURE), UnitRecordBytes(creature));
}

void WriteSampleCreatureWindowPictures(const fs::path& root) {
  const fs::path icons = root / "img" / "invimg";
  // The icon name in the record has no extension; it is added here for the file, whose bytes are a
  // TGA's.
  for (const SampleItem& item : kItems)
    WriteSampleFile(icons / (std::string(item.icon) + ".dds"), PictureTga(SolidPicture(25, 25, item.colour)));
  WriteSampleFile(icons / "little_drake.dds", PictureTga(SolidPicture(25, 25, SAMPLE_CREATURE_COLOUR)));
  const fs::path common = root / "img" / "inter" / "common";
  WriteLabelledButton(common / "evolution", 64, 20, SAMPLE_EVOLVE_BUTTON_COLOUR, "Evolve");
  WriteLabelledButton(common / "y_evolution", 64, 20, SAMPLE_EVOLVE_BUTTON_COLOUR, "Evolve");
}
