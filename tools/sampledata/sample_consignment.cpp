#include "sample_consignment.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

void WriteSampleConsignmentPictures(const fs::path& root) {
  const fs::path pshop = root / "img" / "inter" / "pshop";
  WriteLabelledButton(pshop / "mshop_buy", 64, 20, 0xFF307040u, "Buy");
  WriteLabelledButton(pshop / "mshop_cancle", 64, 20, 0xFF704030u, "Take back");
  WriteLabelledButton(pshop / "mshop_change", 20, 20, 0xFF505070u, "v");
  WriteLabelledButton(pshop / "mshop_sort_change", 20, 20, 0xFF505070u, "v");
  // The register and buy boxes share one picture.
  WriteSampleFile(pshop / "pshop_reg.tga", PictureTga(SolidPicture(560, 140, SAMPLE_CONSIGN_BOX_COLOUR)));
}
