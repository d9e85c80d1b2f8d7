/*
 * Builds the equipment records and the icon files of five items from one table, so a record and
 * its picture take the same icon name from the same row. Adding records and writing pictures are
 * separate calls that share only this table, and either may run first.
 */
#include "sample_merge_split_windows.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
struct MergeItem {
  int id;
  const char* name;
  const char* icon;
  int stackable;
  uint32_t colour;
};

const MergeItem kItems[] = {
    {SAMPLE_MERGE_JUP, "Jup", "merge_jup", 1, SAMPLE_MERGE_JUP_COLOUR},
    {SAMPLE_SPLIT_DAL, "Dal", "split_dal", 1, SAMPLE_SPLIT_DAL_COLOUR},
    {SAMPLE_SPLIT_STONE, "Split stone", "split_stone", 1, SAMPLE_SPLIT_STONE_COLOUR},
    {SAMPLE_RAINBOW_ITEM, "Rainbow", "merge_rainbow", 0, SAMPLE_RAINBOW_ITEM_COLOUR},
    {SAMPLE_RAINBOW_STONE, "Rainbow stone", "merge_rainbow_stone", 0, SAMPLE_RAINBOW_STONE_COLOUR},
};
}  // namespace

void AddSampleMergeSplitItems(std::vector<ResFileWriter>& files) {
  for (const MergeItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.inventory = 1;
    // The table's flag sets both fields: Jup, with 1, is stackable and has durability 0, while
    // Rainbow, with 0, has durability 100.
    spec.maxDurability = item.stackable ? 0 : 100;
    spec.cellWidth = 1;
    spec.cellHeight = 1;
    spec.stackable = item.stackable;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

void WriteSampleMergeSplitPictures(const fs::path& root) {
  for (const MergeItem& item : kItems)
    WriteSampleFile(root / "img" / "invimg" / (std::string(item.icon) + ".dds"),
                    PictureTga(SolidPicture(25, 25, item.colour)));
}
