#include "sample_mini_game_pictures.h"

#include <string>

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kBoxColour = 0xFF806030u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;
constexpr uint32_t kIconColour = 0xFF305080u;
constexpr uint32_t kLuckColour = 0xFF806020u;
constexpr uint32_t kTextColour = 0xFFF0E0B0u;

void WriteLabelled(const fs::path& path, int width, int height, uint32_t colour, const std::string& label) {
  SamplePicture p = SolidPicture(width, height, colour);
  FramePicture(p);
  if (!label.empty()) DrawLabelIn(p, label, 0, 0, width - 1, height - 1, 12, kTextColour);
  WriteSampleFile(path, PictureTga(p));
}
}  // namespace

void WriteSampleMiniGamePictures(const fs::path& root) {
  const fs::path pshop = root / "img" / "inter" / "pshop";
  WriteLabelledButton(pshop / "gamble_box_but", 34, 34, kBoxColour, "?");
  WriteLabelledButton(pshop / "gamble_box_bonus1_b", 72, 24, kButtonColour, "Bonus");
  WriteLabelledButton(root / "img" / "inter" / "common" / "new_ok", 72, 24, kButtonColour, "OK");
  // The battlefield side choice's choice button (its cancel and mark are shared).
  WriteLabelledButton(root / "img" / "inter" / "common" / "choice", 80, 24, kButtonColour, "Choose");
  WriteLabelled(pshop / "gamble_box_but0_exp.tga", 34, 34, kIconColour, "");
  WriteLabelled(pshop / "gamble_box_but0_luck.tga", 34, 34, kLuckColour, "");
  WriteLabelled(pshop / "gamble_box_fail.tga", 390, 364, 0xFF602020u, "Failed");
  WriteLabelled(pshop / "gamble_box_bonus1.tga", 132, 96, 0xFF404070u, "Bonus");
  WriteLabelled(pshop / "gamble_box_bigsuccess.tga", 400, 128, 0xFF706020u, "Success");
  for (int i = 0; i < 16; ++i)
    WriteLabelled(pshop / ("gamble_bomb" + std::to_string(i) + ".tga"), 114, 114, 0x80A0A0A0u, "");
  for (int i = 0; i < 4; ++i)
    WriteLabelled(pshop / ("gamble_box_number" + std::to_string(i) + ".tga"), 48, 48, 0xFF204020u,
                  std::to_string(i + 1));
}
