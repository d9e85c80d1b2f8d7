/*
 * Writes the chat window's and its options window's pictures as flat coloured, mostly framed
 * rectangles, some with a short label. Solid and Labelled each build, frame and write one file,
 * while the tabs go through WriteLabelledButton, which makes a set of frames from a base name.
 * Sizes and names are fixed here; the colours that tests look for come from the header.
 */
#include "sample_chat_window.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;

void Solid(const fs::path& path, int w, int h, uint32_t argb) {
  SamplePicture p = SolidPicture(w, h, argb);
  FramePicture(p);
  WriteSampleFile(path, PictureTga(p));
}

void Labelled(const fs::path& path, int w, int h, uint32_t argb, const char* label) {
  SamplePicture p = SolidPicture(w, h, argb);
  FramePicture(p);
  // Drawn after the frame, so the label lies on top where the two meet. The box's right and bottom
  // are the last pixel, hence w - 1 and h - 1.
  DrawLabelIn(p, label, 0, 0, w - 1, h - 1, 10, kTitleColour);
  WriteSampleFile(path, PictureTga(p));
}
}  // namespace

void WriteSampleChatWindowPictures(const fs::path& root) {
  const fs::path chat = root / "img" / "inter" / "chat";
  const char* const bodies[3] = {"chat.tga", "chat1.tga", "chat2.tga"};
  const int heights[3] = {214, 370, 533};
  // Name, height and colour are matched by index: chat1.tga is 370 high in the second colour. A
  // change to one array must keep the order of the others.
  for (int i = 0; i < 3; ++i) Solid(chat / bodies[i], 350, heights[i], SAMPLE_CHAT_BODY_COLOURS[i]);
  Solid(chat / "chat_small.tga", 350, 36, SAMPLE_CHAT_BODY_COLOURS[0]);
  Solid(chat / "chat_sys.tga", 350, 100, 0xFF202020u);
  Solid(chat / "chat_bar.tga", 17, 24, 0xFFA0A0A0u);
  Solid(chat / "chat_bar2.tga", 17, 18, 0xFFA0A0A0u);
  Labelled(chat / "han.tga", 16, 16, 0xFF606060u, "K");
  Labelled(chat / "eng.tga", 16, 16, 0xFF606060u, "A");
  // The tabs (two frames each: off and on).
  const struct {
    const char* base;
    const char* label;
  } tabs[] = {{"chat_stand", "Near"},  {"chat_toget", "All"}, {"chat_party", "Party"}, {"chat_guild", "Guild"},
              {"chat_yunhab", "Ally"}, {"chat_wis", "Whisp"}, {"chat_baw", "Shout"}};
  // The base name carries no extension, unlike the full file names given to Labelled.
  for (const auto& t : tabs) WriteLabelledButton(chat / t.base, 38, 16, 0xFF305070u, t.label);
  const fs::path common = root / "img" / "inter" / "common";
  Labelled(common / "menu_small0.tga", 18, 18, 0xFF705030u, "+");
  Labelled(common / "menu_big0.tga", 18, 18, 0xFF705030u, "-");
  Labelled(chat / "space10.tga", 18, 18, 0xFF307050u, "1");
  Labelled(chat / "space20.tga", 18, 18, 0xFF307050u, "2");
  Labelled(chat / "space30.tga", 18, 18, 0xFF307050u, "3");
  // The two states differ in colour as well as letter, so each is written as a file of its own.
  Labelled(chat / "pungsun0.tga", 18, 18, 0xFF503070u, "b");
  Labelled(chat / "pungsun1.tga", 18, 18, 0xFF703050u, "B");
  Labelled(chat / "chat_ob.tga", 18, 18, 0xFF707030u, "O");
  // The options window's body (223 x 271) and its check mark.
  SamplePicture options = SolidPicture(224, 272, SAMPLE_CHAT_OPTION_COLOUR);
  FramePicture(options);
  DrawLabelIn(options, "Chat options", 0, 2, 223, 18, 12, kTitleColour);
  WriteSampleFile(chat / "chat_option.tga", PictureTga(options));
  // Left without a frame, so all of its 15 x 15 pixels have the mark's colour.
  WriteSampleFile(common / "blue_mark.dds", PictureDds(SolidPicture(15, 15, SAMPLE_CHAT_MARK_COLOUR)));
}
