/*
 * Adds three equipment records and writes an icon for each. Record and picture are joined only by
 * the icon name: "crystal" in the record stands for img/invimg/crystal.dds, so a rename has to
 * change both functions.
 */
#include "sample_jewel_conversions.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// The cells argument is the side of a square, so 2 takes two by two cells. The second price is
// half the first, rounded down.
void AddItem(std::vector<ResFileWriter>& files, int id, int itemClass, int cells, int64_t price, const char* icon,
             const char* name) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = 1;
  spec.inventory = 1;
  spec.itemClass = itemClass;
  spec.cellWidth = uint8_t(cells);
  spec.cellHeight = uint8_t(cells);
  spec.priceA = price;
  spec.priceB = price / 2;
  spec.icons[0] = icon;
  spec.names[0] = name;
  spec.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(id), EquipmentRecordBytes(spec));
}
}  // namespace

void AddSampleJewelWindowItems(std::vector<ResFileWriter>& files) {
  AddItem(files, SAMPLE_DAL_JEWEL, 1, 1, SAMPLE_DAL_JEWEL_PRICE, "dal_jewel", "Dal jewel");
  AddItem(files, SAMPLE_JEWEL_TARGET, 2, 2, 100, "jewel_target", "Setting ring");
  AddItem(files, SAMPLE_CRYSTAL, SAMPLE_CRYSTAL_ITEM_CLASS, 1, 1000, "crystal", "Crystal");
}

void WriteSampleJewelWindowPictures(const fs::path& root) {
  // Icons measure 25 pixels a cell, which makes the two-by-two target 50 by 50. The bytes are TGA
  // in spite of the .dds name.
  WriteSampleFile(root / "img" / "invimg" / "dal_jewel.dds", PictureTga(SolidPicture(25, 25, SAMPLE_DAL_JEWEL_COLOUR)));
  WriteSampleFile(root / "img" / "invimg" / "crystal.dds", PictureTga(SolidPicture(25, 25, SAMPLE_CRYSTAL_COLOUR)));
  WriteSampleFile(root / "img" / "invimg" / "jewel_target.dds",
                  PictureTga(SolidPicture(50, 50, SAMPLE_JEWEL_TARGET_COLOUR)));
}
