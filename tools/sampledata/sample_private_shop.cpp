#include "sample_private_shop.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kLabelColour = 0xFFB8C8E8u;

// A field's label from left to right on the row from top.
void Label(SamplePicture& p, int id, int left, int right, int top) {
  const std::string text = Caption(id);
  DrawLabel(p, text, left, top, LabelHeightFor(text, right - left + 1, 14, 11), kLabelColour);
}

void WriteBox(const fs::path& path, const char* title) {
  SamplePicture box = SolidPicture(240, 130, 0xFF283040u);
  FramePicture(box);
  DrawLabelIn(box, title, 0, 4, 239, 20, 12, 0xFFFFFFFFu);
  WriteSampleFile(path, PictureTga(box));
}
}  // namespace

void WriteSamplePrivateShopPictures(const fs::path& root) {
  const fs::path pshop = root / "img" / "inter" / "pshop";
  SamplePicture body = SolidPicture(SAMPLE_PSHOP_BODY_WIDTH, SAMPLE_PSHOP_BODY_HEIGHT, SAMPLE_PSHOP_BODY_COLOUR);
  FramePicture(body);
  DrawLabelIn(body, Caption(10226), 0, 4, SAMPLE_PSHOP_BODY_WIDTH - 1, 20, 12, kTitleColour);
  // The shop's title is drawn from (74, 55); the chat lines from (21, 442)
  // and the visitors' names from (360, 442), 16 pixels apart.
  Label(body, 10224, 18, 66, 55);
  Label(body, 10124, 21, 120, 426);
  Label(body, 10225, 360, 470, 426);
  WriteSampleFile(pshop / "pshop.tga", PictureTga(body));
  WriteBox(pshop / "pshop_name.tga", "Shop title");
  // The register box's picture is shared with the market's register box
  // (sample_consignment.cpp writes it).
  WriteBox(pshop / "pshop_buy.tga", "Count to buy");
  WriteLabelledButton(pshop / "pshop_start", 64, 20, 0xFF308040u, "Start");
  WriteLabelledButton(pshop / "pshop_end", 64, 20, 0xFF803030u, "End");
  WriteLabelledButton(root / "img" / "inter" / "common" / "pen", 20, 20, 0xFF707070u, "T");
}

void AddSamplePrivateShopItems(std::vector<ResFileWriter>& files) {
  for (int id : {48095, 48096, 48097, 48098, 48099, 49000}) {
    EquipmentRecordSpec sign;
    sign.cellWidth = 1;
    sign.cellHeight = 1;
    sign.names[0] = "Stall sign";
    sign.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(id), EquipmentRecordBytes(sign));
  }
}
