/*
 * Draws the two halves of the trade window and its money button as picture files below the given
 * root. Both halves go through one helper and differ only in colour, title and file name, so their
 * cells and money rows stay at the same places.
 */
#include "sample_trade_window.h"

#include <string>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWidth = 240, kHeight = 232;
constexpr int kCell = 25, kPitch = 26;
constexpr int kGridX = 17, kGridY = 51;
// The offered money is drawn right-aligned to x 154 on row 185 of each
// half: its label goes before it.
constexpr int kMoneyCaption = 10200, kMoneyRow = 185;
constexpr uint32_t kCaptionColour = 0xFFB8C8E8u;

void WriteHalf(const fs::path& path, uint32_t colour, const char* title) {
  SamplePicture half = SolidPicture(kWidth, kHeight, colour);
  FramePicture(half);
  DrawLabelIn(half, title, 0, 30, kWidth - 1, 46, 12, 0xFFFFFFFFu);
  // Cells of 25 on a pitch of 26 leave a one-pixel line of the half's colour between them. The
  // last cell ends at x 17 + 26 * 7 + 24 = 223 and y 51 + 26 * 3 + 24 = 153, inside the 240 by 232
  // buffer and above the money row.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
          half.pixels[size_t((kGridY + kPitch * r + y) * kWidth + kGridX + kPitch * c + x)] = SAMPLE_TRADE_CELL_COLOUR;
  const std::string money = Caption(kMoneyCaption);
  DrawLabel(half, money, 8, kMoneyRow, LabelHeightFor(money, 52, 14, 11), kCaptionColour);
  WriteSampleFile(path, PictureTga(half));
}
}  // namespace

void WriteSampleTradeWindowPictures(const fs::path& root) {
  const fs::path folder = root / "img" / "inter" / "p2ptrade";
  WriteHalf(folder / "p2p_my_player.tga", SAMPLE_TRADE_MY_HALF_COLOUR, "My offer");
  WriteHalf(folder / "p2p_other_player.tga", SAMPLE_TRADE_OTHER_HALF_COLOUR, "Their offer");
  WriteLabelledButton(root / "img" / "inter" / "common" / "mark_ru", 24, 16, 0xFF506070u, "$");
}
