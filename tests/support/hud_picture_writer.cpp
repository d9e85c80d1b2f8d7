/*
 * Paints test pictures in memory, encodes them with WriteTga and pairs the bytes with the paths
 * the UI manager loads. TargetBoxPictureBytes paints the one picture that varies from pixel to
 * pixel, while Framed makes the others from a size and an ARGB colour. The content is TGA for
 * every entry, whatever extension its path carries. UIManagerPictureFiles builds the table on its
 * first call and hands out the same vector from then on.
 */
#include "support/hud_picture_writer.h"

#include <cstdint>

#include "support/image_file_writer.h"

namespace {
// A picture of one colour with a two-tone border, so a draw of it shows
// where its edges fell.
std::string Framed(int width, int height, uint32_t argb) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), argb);
  // The one-pixel border keeps the fill's alpha and halves its red, green and blue. Shifting the
  // whole word pushes each channel's lowest bit into the top of the channel below, so the 7F mask
  // clears it: 0xFFE03030 becomes 0xFF701818, where an unmasked shift would give a red of F0.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        pixels[size_t(y) * size_t(width) + size_t(x)] = (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu);
  // The default options give an uncompressed 32-bit file, bottom row first, so a 24 x 24 icon
  // takes 18 header bytes and 2304 pixel bytes.
  return WriteTga(width, height, pixels, TgaOptions{});
}
}  // namespace

std::string TargetBoxPictureBytes() {
  // A left-to-right ramp, so its fingerprint depends on every byte's place.
  const int w = 200, h = 56;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  // Red is the column and green four times the row, with blue and alpha fixed, so no two pixels
  // are equal. The largest values, 199 and 220, fit in a byte and do not spill into the next
  // channel: the last pixel, x 199 and y 55, is 0xE0C7DC30.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(y) * size_t(w) + size_t(x)] = 0xE0000000u | uint32_t(x) << 16 | uint32_t(y * 4) << 8 | 0x30u;
  return WriteTga(w, h, pixels, TgaOptions{});
}

namespace {
std::vector<HudPictureFile> MakeUIManagerPictureFiles() {
  const std::string inter = "img/inter/";
  // Each entry gives path, bytes and the required flag, with the required pictures first.
  std::vector<HudPictureFile> files = {
      {inter + "basic_info/mopbasic_info.tga", TargetBoxPictureBytes(), true},
      {inter + "basic_info/mopbasic_info2.tga", Framed(200, 40, 0xE0303060u), true},
      {inter + "guild/info_gwar.tga", Framed(240, 64, 0xE0603030u), true},
      {inter + "pvp/pvpinfo.dds", Framed(320, 48, 0xE0202020u), true},
      {inter + "pvp/pvp_kni.dds", Framed(24, 24, 0xFFC04040u), true},
      {inter + "pvp/pvp_mag.dds", Framed(24, 24, 0xFF4040C0u), true},
      {inter + "pvp/pvp_sum.dds", Framed(24, 24, 0xFF40C040u), true},
      {inter + "pvp/pvp_eng.dds", Framed(24, 24, 0xFFC0C040u), true},
      {inter + "basic_info/mopbasic_info2_hp.tga", Framed(180, 8, 0xFFE03030u), false},
      {inter + "atk_target_hp_bar.jpg", Framed(128, 8, 0xFFE02020u), false},
      {inter + "atk_target_mp_bar.jpg", Framed(128, 8, 0xFF2020E0u), false},
      {inter + "atk_target_hp_bar_down.jpg", Framed(128, 8, 0xFF801010u), false},
      {inter + "atk_target_mp_bar_down.jpg", Framed(128, 8, 0xFF101080u), false},
      {inter + "ballon_body.bmp", Framed(16, 16, 0xC0FFFFFFu), false},
      {inter + "ballon_line.bmp", Framed(16, 4, 0xC0FFFFFFu), false},
      {inter + "npc_dialog/npc_dialog.tga", Framed(400, 300, 0xE0403020u), false},
      {inter + "campaign/msg_menu_fc1.tga", Framed(64, 32, 0xE0204040u), false},
      {inter + "npc_dialog/npc_riding.tga", Framed(64, 32, 0xE0402040u), false},
      {inter + "npc_dialog/potal_dialog.tga", Framed(320, 240, 0xE0203040u), false},
      {inter + "npc_dialog/bmob_dialog.tga", Framed(320, 240, 0xE0402020u), false},
      {inter + "guild/talk_1to1.tga", Framed(240, 200, 0xE0303030u), false},
      {inter + "common/sc_bar.dds", Framed(12, 64, 0xFF909090u), false},
      // The pictures of the manager's own input boxes.
      {inter + "npc_dialog/chango_fpwd.tga", Framed(301, 131, 0xE0283828u), false},
      {inter + "npc_dialog/cardid.tga", Framed(301, 131, 0xE0283828u), false},
      {inter + "npc_dialog/buy_item.tga", Framed(241, 121, 0xE0283828u), false},
      {inter + "npc_dialog/cash_move_xy.tga", Framed(241, 121, 0xE0283828u), false},
      {inter + "pshop/pshop_reg.tga", Framed(301, 131, 0xE0283828u), false},
      {inter + "msg_menu/msg_serial.tga", Framed(301, 131, 0xE0283828u), false},
      // The casino and lottery boxes: backgrounds, the rolling balls and
      // the result banners.
      {inter + "msg_menu/casino_menu.tga", Framed(420, 400, 0xE0302040u), false},
      {inter + "msg_menu/lotto_menu.tga", Framed(320, 240, 0xE0203040u), false},
      {inter + "msg_menu/casino_ball1.tga", Framed(64, 64, 0xFFE04040u), false},
      {inter + "msg_menu/casino_ball2.tga", Framed(64, 64, 0xFF40E040u), false},
      {inter + "msg_menu/casino_ball3.tga", Framed(64, 64, 0xFF4040E0u), false},
      {inter + "msg_menu/casino_banner1.tga", Framed(348, 80, 0xFFC0A020u), false},
      {inter + "msg_menu/casino_banner2.tga", Framed(348, 80, 0xFFA0C020u), false},
      {inter + "msg_menu/casino_banner3.tga", Framed(348, 80, 0xFF20C0A0u), false},
      {inter + "msg_menu/casino_banner4.tga", Framed(348, 80, 0xFF20A0C0u), false},
      {inter + "msg_menu/casino_banner5.tga", Framed(348, 80, 0xFFA020C0u), false},
      {inter + "msg_menu/casino_banner_lose.tga", Framed(348, 80, 0xFF606060u), false},
      // A few window backgrounds: the chat window's three, the skill list and
      // the attributes.
      {inter + "chat/chat.tga", Framed(350, 214, 0xA0101020u), false},
      {inter + "chat/chat1.tga", Framed(350, 20, 0xA0202040u), false},
      {inter + "chat/chat2.tga", Framed(350, 20, 0xA0402020u), false},
      {inter + "skill_stat/skill_stat_body0.tga", Framed(655, 520, 0xE0202830u), false},
      {inter + "stat/stat.tga", Framed(256, 280, 0xE0302820u), false},
  };
  return files;
}
}  // namespace

// The local static is filled on the first call, and C++ makes other threads wait until that is
// done. The reference stays valid until static objects are destroyed at exit, so callers need no
// copy.
const std::vector<HudPictureFile>& UIManagerPictureFiles() {
  static const std::vector<HudPictureFile> files = MakeUIManagerPictureFiles();
  return files;
}
