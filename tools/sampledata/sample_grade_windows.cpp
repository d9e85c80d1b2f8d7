/*
 * Supplies the items and pictures that the grade, make-500 and swimwear exchange windows work
 * with. One function adds equipment records to the definition writers, the other writes picture
 * files under the root. The two meet only through icon names: a record's icon must match the base
 * name of a picture in img/invimg, so rename both together.
 */
#include "sample_grade_windows.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
void AddItem(std::vector<ResFileWriter>& files, int id, int grade, int next, const char* icon, const char* name) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = grade;
  // The id this item turns into, or 0 where no further grade exists: 46040 points to 46041, which
  // ends the chain.
  spec.nextGradeId = next;
  spec.inventory = 1;
  spec.cellWidth = 1;
  spec.cellHeight = 1;
  spec.priceA = 10;
  spec.priceB = 5;
  spec.icons[0] = icon;
  spec.names[0] = name;
  spec.descriptions[0] = "NULL";
  // The vector is indexed unchecked, so the caller must already have sized it past
  // DEF_FILE_EQUIPMENT.
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(id), EquipmentRecordBytes(spec));
}
}  // namespace

void AddSampleGradeWindowItems(std::vector<ResFileWriter>& files) {
  AddItem(files, SAMPLE_MAKE500_MAIN, 1, 0, "make500_main", "Grade stone");
  AddItem(files, SAMPLE_GRADE_ITEM_400, 400, SAMPLE_GRADE_ITEM_500, "grade_item", "Grade blade");
  AddItem(files, SAMPLE_GRADE_ITEM_500, 500, 0, "grade_item", "Grade blade +");
  for (int id : SAMPLE_SWIMWEAR) AddItem(files, id, 1, 0, "swimwear", "Swimwear");
}

void WriteSampleGradeWindowPictures(const fs::path& root) {
  WriteSampleFile(root / "img" / "invimg" / "make500_main.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_MAKE500_MAIN_COLOUR)));
  WriteSampleFile(root / "img" / "invimg" / "grade_item.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_GRADE_ITEM_COLOUR)));
  // One picture serves the three swimwear records, since they share an icon name.
  WriteSampleFile(root / "img" / "invimg" / "swimwear.dds", PictureTga(SolidPicture(25, 25, SAMPLE_SWIMWEAR_COLOUR)));
  WriteLabelledButton(root / "img" / "inter" / "common" / "change_fast", 64, 20, 0xFF3070B0u, "Fast");
  SamplePicture chooser = SolidPicture(230, 117, SAMPLE_GRADE_CHOOSER_COLOUR);
  FramePicture(chooser);
  WriteSampleFile(root / "img" / "inter" / "npc_dialog" / "select_list_panel.tga", PictureTga(chooser));
}
