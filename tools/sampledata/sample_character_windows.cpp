#include "sample_character_windows.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
struct Bar {
  const char* name;
  uint32_t argb;
};
const Bar kBars[] = {
    {"stat_hp_bap.tga", 0xFFC03030u},
    {"stat_mp_bap.tga", 0xFF3050C0u},
    {"stat_exp_bap.tga", 0xFFC0A030u},
};
}  // namespace

void WriteSampleCharacterWindowPictures(const fs::path& root) {
  const fs::path stat = root / "img" / "inter" / "stat";
  for (const Bar& bar : kBars) WriteSampleFile(stat / bar.name, PictureTga(SolidPicture(94, 8, bar.argb)));
  WriteLabelledButton(root / "img" / "inter" / "common" / "skilldel", 64, 20, 0xFF803030u, "Delete");
}
