/*
 * Adds the rod, the bait, the fishing skill and a fish to the equipment definitions, and writes
 * the icons they name. The rod and the bait come from one table that both functions walk; the
 * skill and the fish are filled in singly because they set other fields.
 */
#include "sample_fishing_gear.h"

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kClassRod = 11;
constexpr int kClassBait = 12;

struct Gear {
  int id;
  int itemClass;
  int slot;
  const char* icon;
  const char* name;
  uint32_t colour;
};
const Gear kGear[] = {
    {SAMPLE_FISHING_ROD, kClassRod, 0, "fishing_rod", "Fishing rod", SAMPLE_FISHING_ROD_COLOUR},
    {SAMPLE_FISHING_BAIT, kClassBait, 1, "fishing_bait", "Bait", SAMPLE_FISHING_BAIT_COLOUR},
};
}  // namespace

void AddSampleFishingGear(std::vector<ResFileWriter>& files) {
  for (const Gear& gear : kGear) {
    EquipmentRecordSpec spec;
    spec.maxDurability = 100;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.partSlots[0] = gear.slot;
    spec.flagT = 1;
    spec.itemClass = gear.itemClass;
    spec.cellWidth = 1;
    // Slot 0, the rod, is three cells tall; the bait takes one.
    spec.cellHeight = gear.slot == 0 ? 3 : 1;
    spec.icons[0] = gear.icon;
    spec.names[0] = gear.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(gear.id), EquipmentRecordBytes(spec));
  }
  // The skill is an equipment record too, but sets no slot, class or durability, which keep the
  // spec's defaults.
  EquipmentRecordSpec skill;
  skill.learnedSkill = 1;
  skill.cellWidth = skill.cellHeight = 1;
  skill.icons[0] = "fishing_skill";
  skill.names[0] = "Fishing";
  skill.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_FISHING_SKILL), EquipmentRecordBytes(skill));
  EquipmentRecordSpec fish;
  fish.value26 = SAMPLE_FISH_STEP;
  fish.values30[0] = SAMPLE_FISH_PULL;
  fish.inventory = 1;
  fish.cellWidth = fish.cellHeight = 1;
  // The fish has no picture of its own and borrows the bait's, so renaming the bait's icon means
  // changing this line too.
  fish.icons[0] = "fishing_bait";
  fish.names[0] = "Silver carp";
  fish.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_FISH), EquipmentRecordBytes(fish));
}

void WriteSampleFishingGearPictures(const fs::path& root) {
  // The icon cache adds ".DDS" to a definition's icon name.
  const fs::path icons = root / "img" / "invimg";
  for (const Gear& gear : kGear)
    WriteSampleFile(icons / (std::string(gear.icon) + ".dds"), PictureTga(SolidPicture(25, 25, gear.colour)));
  // The skill's icon is 32 pixels square, against 25 for the gear, and shares the rod's colour.
  WriteSampleFile(icons / "fishing_skill.dds", PictureTga(SolidPicture(32, 32, SAMPLE_FISHING_ROD_COLOUR)));
}
