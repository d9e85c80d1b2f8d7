/*
 * Paints the whisper window's background in memory and writes it as a single picture.
 */
#include "sample_talk_window.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

void WriteSampleTalkWindowPictures(const fs::path& root) {
  SamplePicture body = SolidPicture(SAMPLE_TALK_WIDTH, SAMPLE_TALK_HEIGHT, SAMPLE_TALK_BODY_COLOUR);
  // The title strip the window is dragged by (0, 0)-(326, 24).
  for (int y = 0; y <= 24; ++y)
    for (int x = 0; x <= 326; ++x)
      body.pixels[size_t(y) * size_t(SAMPLE_TALK_WIDTH) + size_t(x)] = SAMPLE_TALK_STRIP_COLOUR;
  // Framed after the strip, which starts at the corner and would otherwise paint over the frame.
  FramePicture(body);
  WriteSampleFile(root / "img" / "inter" / "guild" / "talk_1to1.tga", PictureTga(body));
}
