#include "sample_consignment.h"

#include <string>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

void WriteSampleConsignmentPictures(const fs::path& root) {
  const fs::path pshop = root / "img" / "inter" / "pshop";
  WriteLabelledButton(pshop / "mshop_buy", 64, 20, 0xFF307040u, "Buy");
  WriteLabelledButton(pshop / "mshop_cancle", 64, 20, 0xFF704030u, "Take back");
  WriteLabelledButton(pshop / "mshop_change", 20, 20, 0xFF505070u, "v");
  WriteLabelledButton(pshop / "mshop_sort_change", 20, 20, 0xFF505070u, "v");
  // The register and buy boxes share one picture.
  // Beside the item (its icon in (15, 15)-(94, 94), its lines from
  // (104, 14)), the price field (374, 73)-(512, 92) and the count field
  // (223, 103)-(304, 121) under their labels' left.
  SamplePicture box = SolidPicture(560, 140, SAMPLE_CONSIGN_BOX_COLOUR);
  const struct { int id, left, right, top; } labels[] = {{57, 334, 370, 76}, {10235, 184, 218, 106}};
  for (const auto& l : labels) {
    const std::string text = Caption(l.id);
    DrawLabel(box, text, l.left, l.top, LabelHeightFor(text, l.right - l.left + 1, 14, 11), 0xFFB8C8E8u);
  }
  WriteSampleFile(pshop / "pshop_reg.tga", PictureTga(box));
}
