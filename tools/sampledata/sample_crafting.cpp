/*
 * Makes the crafting items' records and icons from one table, kItems, so that each item's cell
 * size and icon name agree in both, and adds the worn-out marker picture. A new row in the table
 * gets its record and its icon without further code.
 */
#include "sample_crafting.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
struct CraftItem {
  int id;
  const char* name;
  const char* icon;
  int width, height;
  // Nonzero also means no durability: the record then gets 0 instead of 100.
  int stackable;
  int grade;
  int itemClass;  // 5: a card
  uint32_t colour;
};

const CraftItem kItems[] = {
    {SAMPLE_CRAFT_CARD, "Card", "craft_card", 2, 3, 1, 1, 5, SAMPLE_CRAFT_CARD_COLOUR},
    {SAMPLE_CRAFT_BLADE, "Rune blade", "craft_blade", 1, 3, 0, SAMPLE_CRAFT_BLADE_GRADE, 0, SAMPLE_CRAFT_BLADE_COLOUR},
    {SAMPLE_CRAFT_STONE, "Magic stone", "craft_stone", 1, 1, 1, 1, 0, SAMPLE_CRAFT_STONE_COLOUR},
};
}  // namespace

void AddSampleCraftingItems(std::vector<ResFileWriter>& files) {
  for (const CraftItem& item : kItems) {
    EquipmentRecordSpec spec;
    // The grade is stored as the required level, so the blade needs level 30.
    spec.requiredLevel = item.grade;
    spec.inventory = 1;
    spec.maxDurability = item.stackable ? 0 : 100;
    spec.cellWidth = uint8_t(item.width);
    spec.cellHeight = uint8_t(item.height);
    spec.stackable = item.stackable;
    spec.itemClass = item.itemClass;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

void WriteSampleCraftingPictures(const fs::path& root) {
  // At 25 pixels a cell, the card's 2 x 3 cells give 50 x 75, which must stay equal to
  // SAMPLE_CRAFT_CARD_W and SAMPLE_CRAFT_CARD_H.
  for (const CraftItem& item : kItems)
    WriteSampleFile(root / "img" / "invimg" / (std::string(item.icon) + ".dds"),
                    PictureTga(SolidPicture(25 * item.width, 25 * item.height, item.colour)));
  WriteSampleFile(
      root / "img" / "cursor" / "repair_warning_item.tga",
      PictureTga(SolidPicture(SAMPLE_WORN_OUT_MARK_SIZE, SAMPLE_WORN_OUT_MARK_SIZE, SAMPLE_WORN_OUT_MARK_COLOUR)));
}
