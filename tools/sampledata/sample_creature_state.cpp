/*
 * Builds the strip's pictures in memory and writes each one as a TGA under root's sohwansu_state
 * folder. The wells are placed from the header's table of screen positions, the same table others
 * can read, so a change there moves the wells too.
 */
#include "sample_creature_state.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBodyWidth = 510, kBodyHeight = 48;
// The strip's left edge, and the boxes' top within the body.
constexpr int kStripLeft = 351;
constexpr int kBoxTop = 2, kBoxSize = SAMPLE_STRIP_BOX_W;
constexpr int kBarWidth = 32, kBarHeight = 4;

// Clips at the right and bottom edges only, so x0 and y0 must not be negative.
void Fill(SamplePicture& picture, int x0, int y0, int w, int h, uint32_t argb) {
  for (int y = y0; y < y0 + h && y < picture.height; ++y)
    for (int x = x0; x < x0 + w && x < picture.width; ++x) picture.pixels[size_t(y * picture.width + x)] = argb;
}

// A ring two pixels wide; the inside is transparent, so the icon shows.
SamplePicture Frame(int size, uint32_t argb) {
  SamplePicture picture = SolidPicture(size, size, 0x00000000u);
  Fill(picture, 0, 0, size, 2, argb);
  Fill(picture, 0, size - 2, size, 2, argb);
  Fill(picture, 0, 0, 2, size, argb);
  Fill(picture, size - 2, 0, 2, size, argb);
  return picture;
}
}  // namespace

void WriteSampleCreatureStatePictures(const fs::path& root) {
  const fs::path dir = root / "img" / "inter" / "sohwansu_state";
  SamplePicture body = SolidPicture(kBodyWidth, kBodyHeight, SAMPLE_STRIP_BODY_COLOUR);
  // The table counts from the screen's left edge, the picture from the strip's: 352 becomes 1, and
  // the last box, 827, becomes 476 and ends at 508, inside the 510 wide body.
  for (int x : SAMPLE_STRIP_BOX_X) Fill(body, x - kStripLeft, kBoxTop, kBoxSize, kBoxSize, SAMPLE_STRIP_WELL_COLOUR);
  WriteSampleFile(dir / "sohwansu_state_body.tga", PictureTga(body));
  WriteSampleFile(dir / "sohwansu_state_hp.tga",
                  PictureTga(SolidPicture(kBarWidth, kBarHeight, SAMPLE_STRIP_HP_COLOUR)));
  WriteSampleFile(dir / "sohwansu_state_mp.tga",
                  PictureTga(SolidPicture(kBarWidth, kBarHeight, SAMPLE_STRIP_MP_COLOUR)));
  WriteSampleFile(dir / "sohwansu_state_select.tga", PictureTga(Frame(kBoxSize, SAMPLE_STRIP_SELECT_COLOUR)));
}
