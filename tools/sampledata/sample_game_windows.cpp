#include "sample_game_windows.h"

#include <string>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
// A window's body: one picture, named with its extension (".dds" files are
// written as DDS, the others as TGA), with its title: a text id of the text
// table, 0 for none.
struct Body {
  const char* path;
  int width, height;
  int title;
};

// A button of three numbered frames under img/inter/common/.
struct Button {
  const char* name;
  int width, height;
  const char* label;
};

constexpr uint32_t kBodyColour = 0xFF283848u;
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;

const Body kBodies[] = {
    {"img/inter/repair/repair.tga", 256, 192, 10101},
    {"img/inter/al/bosuk_in.tga", 256, 192, 10102},
    {"img/inter/al/bosuk_in3.tga", 256, 192, 10102},
    {"img/inter/al/sohwan_chiryo.tga", 256, 192, 10103},
    {"img/inter/al/make_500_in.tga", 256, 192, 10104},
    {"img/inter/al/sohwansu_move.tga", 256, 192, 10105},
    {"img/inter/al/alggagi.tga", 256, 256, 10106},
    {"img/inter/card/item_move.tga", 256, 192, 10107},
    {"img/inter/card/card_plus.tga", 256, 192, 10108},
    {"img/inter/card/santa_change.tga", 256, 192, 10109},
    {"img/inter/card/item_plus.tga", 256, 192, 10110},
    {"img/inter/card/card_change.tga", 256, 192, 10108},
    {"img/inter/quest/quest_info.tga", 256, 256, 10111},
    {"img/inter/quest/quest_body.dds", 256, 256, 5},
    {"img/inter/pshop/mshop.tga", 256, 256, 10112},
    {"img/inter/pshop/mshop2.tga", 256, 256, 10112},
    {"img/inter/pshop/game_gamble_body.tga", 355, 342, 10113},
    {"img/inter/option/autopotion.tga", 256, 128, 10114},
    {"img/inter/option/autopick.tga", 256, 128, 10115},
    {"img/inter/msg_menu/tax_menu.tga", 256, 160, 10116},
    {"img/inter/msg_menu/tax_menu2.tga", 256, 160, 10116},
    {"img/inter/msg_menu/npc_list.tga", 256, 256, 1468},
    {"img/inter/msg_menu/msg_help.tga", 256, 160, 383},
    {"img/inter/msg_menu/msg_help2.tga", 256, 160, 383},
    {"img/inter/msg_menu/black_hole_apply.tga", 470, 434, 10117},
    {"img/inter/inv/shop.tga", 256, 256, 10112},
    {"img/inter/inv/cashshop.tga", 256, 256, 10112},
    {"img/inter/help/help_popup.tga", 256, 128, 383},
    {"img/inter/help/help.tga", 256, 256, 383},
    {"img/inter/guild/siege_info.tga", 256, 192, 10118},
    {"img/inter/guild/im_info.tga", 256, 192, 10119},
    {"img/inter/guild/hbm_rank.tga", 256, 256, 1064},
    {"img/inter/guild/hbm_choice.tga", 256, 192, 10120},
    {"img/inter/guild/hall_of_fame_list.tga", 256, 256, 10121},
    {"img/inter/guild/gwar_req_body.tga", 330, 346, 590},
    {"img/inter/guild/guildinfo2.tga", 256, 256, 576},
    {"img/inter/guild/guildinfo.dds", 256, 256, 576},
    {"img/inter/guild/guild_mark_register.dds", 256, 128, 10122},
    {"img/inter/guild/friend.tga", 256, 256, 575},
    {"img/inter/guild/chat_ban_panel_body.tga", 256, 256, 10123},
    {"img/inter/emoticon/imoticon.dds", 256, 128, 0},
    {"img/inter/chat/chat_option.tga", 256, 128, 10124},
};

// Labels before the values some windows draw over their body, or over the
// columns of their lists: the body's path, the text id, the label's left
// and right and its top (the row the window draws its value on, or the row
// above a list's first row).
struct FieldLabel {
  const char* path;
  int id;
  int left, right, top;
};
constexpr uint32_t kLabelColour = 0xFFB8C8E8u;
constexpr int kLabelHeight = 11;
const FieldLabel kFieldLabels[] = {
    // The siege schedule: the date at (128, 60), the attacker at (128, 81),
    // the defender at (128, 104), the guilds' names from (21, 155).
    {"img/inter/guild/siege_info.tga", 10211, 20, 124, 60},
    {"img/inter/guild/siege_info.tga", 10212, 20, 124, 81},
    {"img/inter/guild/siege_info.tga", 10213, 20, 124, 104},
    {"img/inter/guild/siege_info.tga", 10214, 21, 120, 135},
    // The arena's two rankings (rows from y 67 and 195): the rank at x 31,
    // the name at 54, the points at 198.
    {"img/inter/guild/hbm_rank.tga", 1506, 14, 50, 48},
    {"img/inter/guild/hbm_rank.tga", 1065, 54, 120, 48},
    {"img/inter/guild/hbm_rank.tga", 10205, 198, 245, 48},
    {"img/inter/guild/hbm_rank.tga", 1506, 14, 50, 176},
    {"img/inter/guild/hbm_rank.tga", 1065, 54, 120, 176},
    {"img/inter/guild/hbm_rank.tga", 10205, 198, 245, 176},
    // The castle tax settings: the three rates centred from x 136 on rows
    // 56, 79 and 102; the withdrawal's total tax at (95, 53).
    {"img/inter/msg_menu/tax_menu.tga", 10215, 20, 130, 56},
    {"img/inter/msg_menu/tax_menu.tga", 10216, 20, 130, 79},
    {"img/inter/msg_menu/tax_menu.tga", 10217, 20, 130, 102},
    {"img/inter/msg_menu/tax_menu2.tga", 10218, 20, 90, 53},
    // The hall of fame (rows from y 67): the name centred from x 17, the
    // class from x 231.
    {"img/inter/guild/hall_of_fame_list.tga", 1065, 100, 160, 47},
    {"img/inter/guild/hall_of_fame_list.tga", 16, 231, 254, 47},
    // The NPC shop: its goods in 79-pixel cells from (21, 96), under the
    // tabs (y 59 to 78).
    {"img/inter/inv/shop.tga", 10231, 21, 120, 81},
    // The market (the second picture; the first is the own listings'): the
    // kind list's choice drawn from (17, 60), its button at (219, 53); the
    // rows from y 92.
    {"img/inter/pshop/mshop2.tga", 10232, 17, 100, 40},
    // The jewel windows (jewel, crystal, marble, rare jewel, grade-400 and
    // rainbow makers): the item's slot (18, 21)-(95, 98), the jewel's
    // (140, 21)-(166, 46); the buttons from (101, 51). The inventory's copy
    // can cover the picture from x 200.
    {"img/inter/al/bosuk_in.tga", 10220, 18, 95, 101},
    {"img/inter/al/bosuk_in.tga", 10102, 169, 198, 28},
    // The repair window and the splits and exchanges docked like it: the
    // item's slot (18, 13)-(96, 90), the buttons under it from (15, 93);
    // the inventory's copy can cover the picture from x 115.
    {"img/inter/repair/repair.tga", 10220, 98, 113, 45},
    // The card exchange: the four cards' slots in a row from (34, 19) to
    // (164, 44), the buttons from (14, 50).
    {"img/inter/card/card_change.tga", 10108, 3, 32, 25},
    // The grade-500 makers: the item's slot (18, 21)-(95, 98), the stone's
    // (140, 21)-(166, 46), the buttons from (101, 51).
    {"img/inter/al/make_500_in.tga", 10220, 18, 95, 101},
    {"img/inter/al/make_500_in.tga", 10236, 169, 198, 28},
    // The grade window: the item's slot (18, 21)-(95, 98), the buttons
    // from (13, 105).
    {"img/inter/al/bosuk_in3.tga", 10220, 100, 160, 54},
    // The copy windows: the donor's slot (18, 24)-(96, 102), the
    // recipient's (132, 24)-(210, 102), the pass's (101, 24)-(127, 50),
    // the copy and cancel buttons under the two slots (from y 109); the
    // donor's and recipient's labels close their columns under the buttons.
    {"img/inter/card/item_move.tga", 10219, 40, 96, 136},
    {"img/inter/card/item_move.tga", 10223, 162, 210, 136},
    {"img/inter/card/item_move.tga", 10222, 98, 130, 54},
    // The merge windows of cards, rainbows, magic stones and Jups: the two
    // items' slots (17, 30)-(42, 55) and (50, 29)-(76, 55), the buttons
    // from (83, 13).
    {"img/inter/card/card_plus.tga", 10220, 17, 76, 58},
    // The item merges: the two items' slots (19, 15)-(97, 93) and
    // (133, 15)-(211, 93), the merge and cancel buttons under them (from
    // y 99).
    {"img/inter/card/item_plus.tga", 10220, 40, 97, 126},
    {"img/inter/card/item_plus.tga", 10220, 150, 211, 126},
};

const Button kButtons[] = {
    {"mark_ok", 24, 16, "OK"},        {"mark_cancel", 24, 16, "X"},     {"change", 64, 20, "Change"},
    {"register", 64, 20, "Register"}, {"move", 64, 20, "Move"},         {"exit", 64, 20, "Exit"},
    {"buy", 64, 20, "Buy"},           {"lotto_ok", 64, 20, "OK"},       {"lotto_next", 64, 20, "Next"},
    {"lotto_end", 64, 20, "End"},     {"lotto_again", 64, 20, "Again"}, {"casino_yes", 64, 20, "Yes"},
    {"casino_one", 64, 20, "One"},    {"casino_ok", 64, 20, "OK"},      {"casino_next", 64, 20, "Next"},
    {"plus_", 16, 16, "+"},           {"minus_", 16, 16, "-"},          {"tax", 64, 20, "Tax"},
    {"strong", 64, 20, "Strong"},
};

// Numbered frames outside the common folder: the menu's class
// pictures, the two level-ranking tabs and the conversion windows' button
// (the warehouse's page is
// sample_warehouse.cpp's).
struct Frames {
  const char* prefix;
  int width, height;
  const char* label;
};
const Frames kFrames[] = {
    {"img/menu/sb_m_women1", 64, 64, nullptr},       {"img/menu/sb_c_man1", 64, 64, nullptr},
    {"img/inter/guild/level_rank", 64, 20, "Level"}, {"img/inter/guild/money_rank", 64, 20, "Money"},
    {"img/inter/al/bosuk_in_button", 64, 20, "Go"},
};
}  // namespace

void WriteSampleGameWindowPictures(const fs::path& root) {
  for (const Body& body : kBodies) {
    SamplePicture p = SolidPicture(body.width, body.height, kBodyColour);
    FramePicture(p);
    if (body.title) DrawLabelIn(p, Caption(body.title), 0, 2, body.width - 1, 18, 12, kTitleColour);
    for (const FieldLabel& l : kFieldLabels) {
      if (std::string(l.path) != body.path) continue;
      const std::string text = Caption(l.id);
      DrawLabel(p, text, l.left, l.top, LabelHeightFor(text, l.right - l.left + 1, 14, kLabelHeight), kLabelColour);
    }
    const std::string path = body.path;
    const bool dds = path.size() > 4 && path.compare(path.size() - 4, 4, ".dds") == 0;
    WriteSampleFile(root / path, dds ? PictureDds(p) : PictureTga(p));
  }
  const fs::path pshop = root / "img" / "inter" / "pshop";
  const struct {
    const char* name;
    uint32_t colour;
  } popups[] = {{"gift.tga", SAMPLE_GIFT_POPUP_COLOUR}, {"mshop_buy.tga", SAMPLE_MARKET_BUY_POPUP_COLOUR}};
  for (const auto& popup : popups) {
    SamplePicture p = SolidPicture(SAMPLE_GIFT_POPUP_WIDTH, SAMPLE_GIFT_POPUP_HEIGHT, popup.colour);
    FramePicture(p);
    WriteSampleFile(pshop / popup.name, PictureTga(p));
  }
  const fs::path common = root / "img" / "inter" / "common";
  for (const Button& b : kButtons) WriteLabelledButton(common / b.name, b.width, b.height, kButtonColour, b.label);
  for (const Frames& f : kFrames)
    WriteLabelledButton(root / f.prefix, f.width, f.height, 0xFF506070u, f.label ? f.label : "");
}
