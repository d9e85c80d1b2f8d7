/*
 * Puts the items of kItems into the equipment definition file and draws a one-colour 25 by 25
 * picture for each. The icon name joins the two halves: the record stores it bare, while the
 * picture goes to img/invimg under that name plus .dds.
 */
#include "sample_named_exchanges.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
struct ExchangeItem {
  int id;
  const char* name;
  const char* icon;
  int stackable;
  uint32_t colour;
};

const ExchangeItem kItems[] = {
    {SAMPLE_RAINBOW_PIECE, "Rainbow piece", "rainbow_piece", 1, SAMPLE_RAINBOW_PIECE_COLOUR},
    {SAMPLE_PUMPKIN_MASK, "Pumpkin mask", "pumpkin_mask", 0, SAMPLE_PUMPKIN_MASK_COLOUR},
    {SAMPLE_WORLD_CUP_FLAG, "Flag", "world_cup_flag", 0, SAMPLE_WORLD_CUP_FLAG_COLOUR},
};
}  // namespace

void AddSampleNamedExchangeItems(std::vector<ResFileWriter>& files) {
  for (const ExchangeItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.cellWidth = spec.cellHeight = 1;
    spec.stackable = item.stackable;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    // The index is not checked, so the caller's vector must already reach DEF_FILE_EQUIPMENT.
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

void WriteSampleNamedExchangePictures(const fs::path& root) {
  for (const ExchangeItem& item : kItems)
    WriteSampleFile(root / "img" / "invimg" / (std::string(item.icon) + ".dds"),
                    PictureTga(SolidPicture(25, 25, item.colour)));
}
