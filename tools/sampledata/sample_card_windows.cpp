#include "sample_card_windows.h"

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
constexpr int kPictureW = 112, kPictureH = 150;
constexpr uint32_t kPictureColour = 0xFF30283Cu;
constexpr uint32_t kSlotColour = 0xFF181420u;
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;
}  // namespace

void WriteSampleCardWindowPictures(const fs::path& root) {
  // The work area: a dark square where the item goes (18, 13 .. 96, 90),
  // the change and cancel buttons below it.
  SamplePicture card = SolidPicture(kPictureW, kPictureH, kPictureColour);
  FramePicture(card);
  for (int y = 13; y <= 90; ++y)
    for (int x = 18; x <= 96; ++x) card.pixels[size_t(y) * size_t(kPictureW) + size_t(x)] = kSlotColour;
  // The window's name in the strip above the slot, clear of the card.
  DrawLabelIn(card, Caption(10237), 18, 1, 96, 12, 10, kTitleColour);
  WriteSampleFile(root / "img" / "inter" / "card" / "rare_change.tga", PictureTga(card));
  WriteLabelledButton(root / "img" / "inter" / "common" / "card_plus", 40, 20, kButtonColour, "Merge");
}
