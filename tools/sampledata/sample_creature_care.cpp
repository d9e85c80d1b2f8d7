/*
 * Adds the empty vessel's item record and writes its icon and two buttons in a single call, so it
 * needs both the definition files and the picture root.
 */
#include "sample_creature_care.h"

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

void AddSampleCreatureCare(std::vector<ResFileWriter>& files, const fs::path& root) {
  EquipmentRecordSpec vessel;
  vessel.requiredLevel = 1;
  vessel.inventory = 1;
  vessel.cellWidth = 1;
  vessel.cellHeight = 1;
  vessel.priceA = 10;
  vessel.priceB = 5;
  vessel.icons[0] = "empty_vessel";
  vessel.names[0] = "Empty vessel";
  vessel.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_EMPTY_VESSEL), EquipmentRecordBytes(vessel));
  // The file's base name must stay the same as icons[0] above, or the record names a picture that
  // is not written here.
  WriteSampleFile(root / "img" / "invimg" / "empty_vessel.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_EMPTY_VESSEL_COLOUR)));
  // Both buttons share one colour, so only their labels tell them apart.
  WriteLabelledButton(root / "img" / "inter" / "al" / "chiryo", 64, 20, SAMPLE_CREATURE_CARE_BUTTON_COLOUR, "Revive");
  WriteLabelledButton(root / "img" / "inter" / "common" / "move", 64, 20, SAMPLE_CREATURE_CARE_BUTTON_COLOUR, "Move");
}
