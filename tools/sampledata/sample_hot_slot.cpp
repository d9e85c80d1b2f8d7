#include "sample_hot_slot.h"

#include <algorithm>

#include "core/defs/def_files.h"
#include "sample_creature_state.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// The bar's place on the screen: its left edge and its top as a distance
// from the screen's bottom.
constexpr int kBarLeft = 350, kBarTopFromBottom = 90;

// The creature strip lies behind the bar; where the strip's boxes and their
// HP and MP bars are, the bar's body is clear so that they show. The slots
// lie below the boxes or between boxes 6 and 7, out of those squares.
void ClearOverCreatureStrip(SamplePicture& body) {
  const int rows = kBarTopFromBottom - SAMPLE_STRIP_BARS_END_FROM_BOTTOM;
  for (int box = 0; box < 12; ++box) {
    const int left = SAMPLE_STRIP_BOX_X[box] - kBarLeft - (box == SAMPLE_STRIP_SHIFTED_BAR_BOX ? 1 : 0);
    const int right = SAMPLE_STRIP_BOX_X[box] - kBarLeft + SAMPLE_STRIP_BOX_W;
    for (int y = 0; y < rows && y < body.height; ++y)
      for (int x = std::max(left, 0); x < right && x < body.width; ++x) body.pixels[size_t(y * body.width + x)] = 0;
  }
}
}  // namespace

void AddSampleHotSlotItems(std::vector<ResFileWriter>& files) {
  EquipmentRecordSpec scroll;
  scroll.itemClass = 15;
  scroll.inventory = 1;
  scroll.cellWidth = scroll.cellHeight = 1;
  scroll.icons[0] = "hot_scroll";
  scroll.names[0] = "Scroll";
  scroll.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_HOT_SLOT_SCROLL), EquipmentRecordBytes(scroll));

  EquipmentRecordSpec potion;
  potion.itemClass = 14;
  potion.requiredLevel = 1;
  potion.inventory = 1;
  potion.cellWidth = potion.cellHeight = 1;
  potion.stackable = 1;
  potion.priceA = 10;
  potion.priceB = 5;
  potion.icons[0] = "hot_potion";
  potion.names[0] = "Healing potion";
  potion.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_HOT_SLOT_POTION), EquipmentRecordBytes(potion));

  EquipmentRecordSpec blessing;
  blessing.itemClass = 31;
  blessing.inventory = 1;
  blessing.cellWidth = blessing.cellHeight = 1;
  blessing.icons[0] = "blessing_scroll";
  blessing.names[0] = "Blessing scroll";
  blessing.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_BLESSING_SCROLL), EquipmentRecordBytes(blessing));
}

void WriteSampleHotSlotPictures(const fs::path& root) {
  const fs::path folder = root / "img" / "inter" / "hot_slot";
  SamplePicture body = SolidPicture(SAMPLE_HOT_SLOT_BODY_W, SAMPLE_HOT_SLOT_BODY_H, SAMPLE_HOT_SLOT_BODY_COLOUR);
  FramePicture(body);
  ClearOverCreatureStrip(body);
  WriteSampleFile(folder / "hot_slot_body.tga", PictureTga(body));
  // The slot-number overlay is drawn over the icons: clear here.
  WriteSampleFile(folder / "hot_slot_number.tga",
                  PictureTga(SolidPicture(SAMPLE_HOT_SLOT_BODY_W, SAMPLE_HOT_SLOT_BODY_H, 0x00000000u)));
  SamplePicture icon = SolidPicture(32, 32, SAMPLE_HOT_SLOT_SCROLL_COLOUR);
  FramePicture(icon);
  WriteSampleFile(root / "img" / "invimg" / "hot_scroll.dds", PictureTga(icon));
  WriteSampleFile(root / "img" / "invimg" / "hot_potion.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_HOT_SLOT_POTION_COLOUR)));
  WriteSampleFile(root / "img" / "invimg" / "blessing_scroll.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_BLESSING_SCROLL_COLOUR)));
}
