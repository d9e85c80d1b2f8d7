/*
 * Supplies the jewel copy pass as an item record and, separately, its icon and the copy button;
 * record and icon meet only in the name jewel_copy_pass.
 */
#include "sample_copy_windows.h"

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

void AddSampleCopyWindowItems(std::vector<ResFileWriter>& files) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = 1;
  spec.inventory = 1;
  spec.cellWidth = 1;
  spec.cellHeight = 1;
  spec.priceA = 10;
  spec.priceB = 5;
  spec.icons[0] = "jewel_copy_pass";
  spec.names[0] = "Jewel copy pass";
  // The text "NULL", not a null pointer.
  spec.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_JEWEL_COPY_PASS), EquipmentRecordBytes(spec));
}

void WriteSampleCopyWindowPictures(const fs::path& root) {
  // 25 x 25 pixels is one bag cell, in keeping with the record's cell size of 1 by 1.
  WriteSampleFile(root / "img" / "invimg" / "jewel_copy_pass.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_JEWEL_COPY_PASS_COLOUR)));
  WriteLabelledButton(root / "img" / "inter" / "card" / "move", 64, 20, SAMPLE_COPY_MOVE_BUTTON_COLOUR, "Copy");
}
