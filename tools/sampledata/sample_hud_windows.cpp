/*
 * Writes the pictures of the minibar, the quest and help buttons, the ammunition counter, the
 * pick-up window and the event board into folders below img/inter. Each picture starts as one
 * solid colour and may get a darker border and a white label before it is encoded. Existing files
 * are overwritten, so a rerun brings changed colours to disk.
 */
#include "sample_hud_windows.h"

#include <string>

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
void Solid(const fs::path& path, int width, int height, uint32_t argb, bool framed) {
  SamplePicture p = SolidPicture(width, height, argb);
  if (framed) FramePicture(p);
  WriteSampleFile(path, PictureTga(p));
}

// Frames "<base>0.tga" .. of one labelled picture; each a little lighter.
void Frames(const fs::path& folder, const std::string& base, int count, int width, int height, uint32_t argb,
            const std::string& label) {
  // Each frame adds 0x10 to red, green and blue: 0xFF805020 is followed by 0xFF906030 and
  // 0xFFA07040. The sum must not pass 0xFF in a channel, or it would carry into the next one.
  for (int f = 0; f < count; ++f) {
    SamplePicture p = SolidPicture(width, height, argb + uint32_t(f) * 0x00101010u);
    FramePicture(p);
    // The label is fitted to two pixels less than the picture each way, which leaves the one-pixel
    // border visible. It is drawn after the border so that its white is not darkened.
    DrawLabelIn(p, label, 0, 0, width - 1, height - 1, LabelHeightFor(label, width - 2, height - 2, 12), 0xFFFFFFFFu);
    WriteSampleFile(folder / (base + std::to_string(f) + ".tga"), PictureTga(p));
  }
}
}  // namespace

void WriteSampleHudWindowPictures(const fs::path& root) {
  const fs::path inter = root / "img" / "inter";
  const fs::path butList = inter / "but_list";
  Solid(butList / "minibar.tga", 164, 136, SAMPLE_MINIBAR_BODY_COLOUR, true);
  const struct {
    const char* name;
    const char* label;
    uint32_t colour;
  } buttons[] = {
      {"minibar_stat", "St", 0xFF805020u},  {"minibar_iven", "Inv", 0xFF2060A0u},
      {"minibar_skill", "Sk", 0xFF206080u}, {"minibar_frd", "Fr", 0xFF208040u},
      {"minibar_guid", "Gu", 0xFF604080u},  {"minibar_que", "Qu", 0xFF807020u},
      {"minibar_party", "Pa", 0xFF408060u}, {"minibar_imo", "Em", 0xFF806040u},
      {"minibar_help", "?", 0xFF505050u},   {"minibar_menu", "Me", 0xFF603030u},
      {"minibar_cash", "$", 0xFF808000u},   {"minibar_quelist", "QL", 0xFF307070u},
      {"minibar_npc", "Np", 0xFF704070u},   {"minibar_im", "IM", 0xFF407090u},
  };
  for (const auto& b : buttons) Frames(butList, b.name, 3, 22, 22, b.colour, b.label);
  Frames(butList, "ride", 2, 24, 20, 0xFF705030u, "Ride");
  // The toggle's two states have colours of their own, so they are written singly instead of as
  // lightened frames.
  Solid(butList / "pk0.tga", 20, 20, SAMPLE_PK_OFF_COLOUR, true);
  Solid(butList / "pk1.tga", 20, 20, SAMPLE_PK_ON_COLOUR, true);
  Frames(inter / "quest", "questall_b", 2, 20, 16, 0xFF506020u, "A");
  Frames(inter / "quest", "questsome_b", 2, 20, 16, 0xFF205060u, "S");
  Frames(inter / "help", "t_button", 3, 64, 24, 0xFF308030u, "Tutorial");

  const fs::path bullet = inter / "bullet";
  Solid(bullet / "gun_bullet0.tga", 96, 28, SAMPLE_GUN_COLOUR, true);
  for (int d = 0; d < 10; ++d) {
    // No border here: the edge pixels keep the colour that identifies the digit, even where the
    // glyph covers the middle. Digit 3 has red 0x10 + 0x3C = 0x4C, and digit 9 reaches 0xC4.
    SamplePicture p = SolidPicture(14, 18, SampleBulletDigitColour(d));
    DrawLabelIn(p, std::to_string(d), 0, 0, 13, 17, 16, 0xFFFFFFFFu);
    WriteSampleFile(bullet / ("bc_num" + std::to_string(d) + ".tga"), PictureTga(p));
  }

  // The pick-up window's background holds its eleven rows and its buttons.
  const fs::path option = inter / "option";
  SamplePicture body = SolidPicture(320, 360, 0xFF283038u);
  FramePicture(body);
  DrawLabelIn(body, "Auto pick-up", 0, 8, 319, 30, 14, 0xFFFFFFFFu);
  WriteSampleFile(option / "autopick.tga", PictureTga(body));
  // Left without a border, so all 256 pixels of the mark have the same colour.
  WriteSampleFile(inter / "common" / "blue_mark.dds", PictureDds(SolidPicture(16, 16, SAMPLE_PICK_MARK_COLOUR)));
  Solid(inter / "guild" / "info_gwar.tga", SAMPLE_EVENT_BOARD_W, SAMPLE_EVENT_BOARD_H, SAMPLE_EVENT_BOARD_COLOUR, true);
}
