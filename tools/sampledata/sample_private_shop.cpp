#include "sample_private_shop.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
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
  WriteSampleFile(pshop / "pshop.tga", PictureTga(body));
  WriteBox(pshop / "pshop_name.tga", "Shop title");
  WriteBox(pshop / "pshop_reg.tga", "Price and count");
  WriteBox(pshop / "pshop_buy.tga", "Count to buy");
  WriteLabelledButton(pshop / "pshop_start", 64, 20, 0xFF308040u, "Start");
  WriteLabelledButton(pshop / "pshop_end", 64, 20, 0xFF803030u, "End");
  WriteLabelledButton(root / "img" / "inter" / "common" / "pen", 20, 20, 0xFF707070u, "T");
}
