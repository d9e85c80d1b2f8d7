/*
 * Turns the back-buffer size into window placements. InitVideoModeDependentVariable fills three
 * globals from the screen size and edition globals, so those must be set first and the call
 * repeated after a size change. The panel tables are built separately from a width and height
 * passed in: data rows list each window's size and picture, and one helper per kind of window
 * turns them into a PanelDef. The edition-3 table starts from a finished common table and replaces
 * the rows that have a shape of their own. Throughout, a table index is the window's id.
 */
#include "uimgr/screen_layout.h"

#include <cstring>
#include <initializer_list>

#include "core/state/app_globals.h"

// g_iScreenWidth and g_iScreenHeight belong to the device module
// (engine/device/graphics_device.cpp), which sets them from the device.

LayoutRect g_rcBagGrid;
// Holds zeros until InitVideoModeDependentVariable adds the screen-dependent origin to
// g_ptStatusIconSteps.
LayoutPoint g_ptStatusIcons[STATUS_ICON_COUNT];
LayoutRect g_rcChatInputArea;

namespace {
// Offset of icon i from the row's origin. Icons 0 to 44 run leftwards 26 pixels apart, from -26
// for icon 0 to -1170 for icon 44; from 45 on the offset is {0, 0}.
constexpr LayoutPoint MakeStep(int i) { return i < 45 ? LayoutPoint{-26 * (i + 1), 1} : LayoutPoint{0, 0}; }

// FixedRows repeats 497 as a literal for windows 0 and 11, so a change here must be made there
// too.
constexpr int kInventoryHeight = 497;
// Edition3Row repeats 420 as a literal for windows 0 and 11.
constexpr int kEd3InventoryHeight = 420;

// The tables keep these pointers, not copies of the text, so a picture path must live as long as
// the tables do; string literals last for the whole run.
const char* const REPAIR = ".\\img\\inter\\repair\\repair.tga";
const char* const ALGGAGI = ".\\img\\inter\\al\\alggagi.tga";
const char* const SOHWAN_CHIRYO = ".\\img\\inter\\al\\sohwan_chiryo.tga";
const char* const SOHWANSU_MOVE = ".\\img\\inter\\al\\sohwansu_move.tga";
const char* const CARD_PLUS = ".\\img\\inter\\card\\card_plus.tga";
const char* const BOSUK_IN = ".\\img\\inter\\al\\bosuk_in.tga";
const char* const BOSUK_IN2 = ".\\img\\inter\\al\\bosuk_in2.tga";
const char* const BOSUK_IN3 = ".\\img\\inter\\al\\bosuk_in3.tga";
const char* const CARD_CHANGE = ".\\img\\inter\\card\\card_change.tga";
const char* const MAKE_500_IN = ".\\img\\inter\\al\\make_500_in.tga";
const char* const ITEM_PLUS = ".\\img\\inter\\card\\item_plus.tga";
const char* const ITEM_MOVE = ".\\img\\inter\\card\\item_move.tga";
const char* const SANTA_CHANGE = ".\\img\\inter\\card\\santa_change.tga";

// p serves twice in Docked: it is the window's width and also the distance of picture 2 from the
// right screen edge. A null body leaves that picture unset.
struct DockedRow {
  int row;
  int p;
  const char* body;
};

// Docked windows of the common table (beside the inventory).
const DockedRow kCommonDocked[] = {
    {32, 611, REPAIR},        {40, 611, REPAIR},        {41, 611, REPAIR},        {49, 611, REPAIR},
    {51, 611, REPAIR},        {57, 611, REPAIR},        {92, 611, REPAIR},        {93, 611, REPAIR},
    {94, 611, REPAIR},        {95, 611, REPAIR},        {43, 611, nullptr},       {91, 611, nullptr},
    {13, 616, ALGGAGI},       {18, 616, SOHWAN_CHIRYO}, {45, 616, SOHWAN_CHIRYO}, {97, 616, SOHWAN_CHIRYO},
    {33, 646, SOHWANSU_MOVE}, {21, 676, CARD_PLUS},     {44, 676, CARD_PLUS},     {88, 676, CARD_PLUS},
    {90, 676, CARD_PLUS},     {16, 696, BOSUK_IN},      {38, 696, BOSUK_IN},      {39, 696, BOSUK_IN},
    {56, 696, BOSUK_IN},      {65, 696, BOSUK_IN},      {66, 696, BOSUK_IN},      {68, 696, BOSUK_IN},
    {22, 696, CARD_CHANGE},   {46, 696, MAKE_500_IN},   {47, 696, MAKE_500_IN},   {85, 696, BOSUK_IN3},
    {17, 726, ITEM_PLUS},     {37, 726, ITEM_PLUS},     {31, 726, ITEM_MOVE},     {36, 726, ITEM_MOVE},
    {42, 726, ITEM_MOVE},     {52, 726, ITEM_MOVE},     {58, 816, SANTA_CHANGE},  {63, 816, SANTA_CHANGE},
    {67, 816, SANTA_CHANGE},
};

struct FullWidthRow {
  int row;
  const char* body;
};
// No sizes here: the width is the screen's and the height the inventory's. The edition-3 table
// reshapes only 2, 15, 30 and 35 of these.
const FullWidthRow kFullWidth[] = {
    {2, ".\\img\\inter\\inv\\shop.tga"},     {15, ".\\img\\inter\\inv\\chango0.tga"},
    {30, ".\\img\\inter\\pshop\\pshop.tga"}, {35, ".\\img\\inter\\inv\\cashshop.tga"},
    {78, ".\\img\\inter\\pshop\\mshop.tga"}, {79, ".\\img\\inter\\pshop\\mshop2.tga"},
};

struct CentredRow {
  int row;
  int w, h;
  const char* body;
};
// A null body leaves picture 0 unset, as in rows 23, 54, 59 and 61. No window may appear in two of
// these lists, because a later pass would write over the earlier one's fields.
const CentredRow kCentred[] = {
    {3, 192, 449, ".\\img\\inter\\skill_trade\\skill_trade.tga"},
    {4, 655, 520, ".\\img\\inter\\skill_stat\\skill_stat_body0.tga"},
    {7, 182, 450, ".\\img\\inter\\animal_trade\\shop_riding.tga"},
    {23, 250, 162, nullptr},
    {25, 500, 570, ".\\img\\inter\\guild\\guildinfo.dds"},
    {26, 178, 120, ".\\img\\inter\\guild\\guild_mark_register.dds"},
    {27, 400, 600, ".\\img\\inter\\quest\\quest_body.dds"},
    {28, 470, 536, "help.tga"},
    {29, 260, 276, ".\\img\\inter\\emoticon\\imoticon.dds"},
    {48, 580, 300, ".\\img\\inter\\guild\\friend.tga"},
    {53, 330, 346, ".\\img\\inter\\guild\\gwar_req_body.tga"},
    {54, 225, 167, nullptr},
    {59, 220, 120, nullptr},
    {61, 225, 167, nullptr},
    {62, 220, 136, ".\\img\\inter\\guild\\hbm_choice.tga"},
    {69, 284, 170, ".\\img\\inter\\msg_menu\\tax_menu.tga"},
    {70, 349, 521, "help_popup.tga"},
    {72, 460, 340, ".\\img\\inter\\quest\\quest_info.tga"},
    {73, 460, 340, ".\\img\\inter\\quest\\quest_info.tga"},
    {74, 274, 290, ".\\img\\inter\\guild\\siege_info.tga"},
    {75, 284, 120, ".\\img\\inter\\msg_menu\\tax_menu2.tga"},
    {76, 320, 250, ".\\img\\inter\\guild\\guildinfo2.tga"},
    {77, 280, 313, ".\\img\\inter\\guild\\hbm_rank.tga"},
    {80, 355, 342, ".\\img\\inter\\pshop\\game_gamble_body.tga"},
    {81, 470, 434, ".\\img\\inter\\msg_menu\\black_hole_apply.tga"},
    {82, 456, 430, ".\\img\\inter\\msg_menu\\msg_help.tga"},
    {83, 456, 430, ".\\img\\inter\\msg_menu\\msg_help2.tga"},
    {86, 470, 470, ".\\img\\inter\\guild\\rank.tga"},
    {87, 500, 570, ".\\img\\inter\\guild\\im_info.tga"},
    {89, 242, 317, ".\\img\\inter\\msg_menu\\srv_trans_info.tga"},
    {96, 334, 300, ".\\img\\inter\\guild\\chat_ban_panel_body.tga"},
    {98, 334, 300, ".\\img\\inter\\guild\\hall_of_fame_list.tga"},
};

struct PagedRow {
  int row;
  int w, h;
  const char* body;
};
// Window 19 is paged too but is built on its own, since its centring height differs from its
// window height and it has three pictures.
const PagedRow kPagedSmall[] = {
    {55, 320, 228, ".\\img\\inter\\option\\autopick.tga"},
    {60, 223, 271, ".\\img\\inter\\chat\\chat_option.tga"},
    {64, 250, 220, ".\\img\\inter\\option\\autopotion.tga"},
};

// Takes a width and a height, unlike LayoutRect, whose last two fields are the right and bottom
// edges.
void SetRect(PanelDef& d, int x, int y, int w, int h) {
  d.x = x;
  d.y = y;
  d.iWidth = w;
  d.iHeight = h;
}

// The window's rectangle stays at the origin and the picture offsets carry the distance from the
// right edge. With W = 1024, p = 611, off1 = 496 and off2 = 264 the pictures start at x 528, 760
// and 413. Pictures 0 and 1 get offsets but no path here.
void Docked(PanelDef& d, int W, int p, int height, int off1, int off2, const char* body) {
  SetRect(d, 0, 0, p, height);
  d.imageOffset[0] = {W - off1, 0};
  d.imageOffset[1] = {W - off2, 0};
  d.imageOffset[2] = {W - p, 0};
  d.pszImage[2] = body;
}

void FullWidth(PanelDef& d, int W, int height, int off1, int off2, const char* body) {
  SetRect(d, 0, 0, W, height);
  d.imageOffset[0] = {W - off1, 0};
  d.imageOffset[1] = {W - off2, 0};
  d.imageOffset[2] = {0, 0};
  d.pszImage[2] = body;
}

// Here the rectangle itself is centred and the picture offsets are left alone. Halves are cut to
// whole pixels: a width of 655 on a 1024 screen gives x = 369 / 2 = 184. A window larger than the
// screen gets a negative position.
void Centred(PanelDef& d, int W, int H, int w, int h, const char* body) {
  SetRect(d, (W - w) / 2, (H - h) / 2, w, h);
  d.pszImage[0] = body;
}

// Centres through the picture offsets instead of the rectangle. offH is separate from h: window 19
// is 600 high but centred as 566, so at H = 768 its pictures start at y 101, not 84.
void Paged(PanelDef& d, int W, int H, int w, int h, int offH) {
  SetRect(d, 0, 0, w, h);
  for (PanelImageOffset& o : d.imageOffset) o = {(W - w) / 2, (H - offH) / 2};
}

// The helpers write only some fields, so a rebuild must start from empty rows or old values would
// remain. The id is set here because the common table's later passes never write it. The array
// must hold PANEL_TABLE_SIZE rows.
void ClearTable(PanelDef table[PANEL_TABLE_SIZE]) {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    table[i] = PanelDef{};
    table[i].iPanelId = i;
  }
}

// Paged gives every picture slot the same offset, so these three lie on the same spot.
void OptionPages(PanelDef& d) {
  d.pszImage[0] = ".\\img\\inter\\option\\option_video.tga";
  d.pszImage[1] = ".\\img\\inter\\option\\option_video2.tga";
  d.pszImage[2] = ".\\img\\inter\\option\\option_video3.tga";
}

// Windows that are neither docked, centred nor paged.
void FixedRows(int W, int H, PanelDef* t) {
  SetRect(t[0], W - 496, 0, 496, 497);
  // W - 496 + 232 is W - 264, the same column Docked gives picture 1 of the windows beside the
  // inventory.
  t[0].imageOffset[1] = {232, 0};
  SetRect(t[1], 136, 0, 256, 280);
  t[1].pszImage[0] = ".\\img\\inter\\stat\\stat.tga";
  SetRect(t[5], 350, H - 90, 411, 91);
  SetRect(t[6], W - 164, H - 136, 164, 136);
  SetRect(t[8], 0, H - 214, 350, 214);
  t[8].pszImage[0] = ".\\img\\inter\\chat\\chat.tga";
  t[8].pszImage[1] = ".\\img\\inter\\chat\\chat1.tga";
  t[8].pszImage[2] = ".\\img\\inter\\chat\\chat2.tga";
  SetRect(t[9], 0, 0, 1, 1);
  SetRect(t[11], W - 496, 0, 496, 497);
  t[11].imageOffset[1] = {232, 0};
  // Windows 12, 24 and 71 have fixed coordinates and do not move with the screen size.
  SetRect(t[12], 364, 682, 0, 80);
  SetRect(t[14], 351, H - 103, 510, 48);
  t[14].pszImage[0] = ".\\img\\inter\\sohwansu_state\\sohwansu_state_body.tga";
  SetRect(t[20], 0, 0, 496, 611);
  t[20].imageOffset[0] = {W - 496, 0};
  t[20].imageOffset[1] = {W - 264, 0};
  t[20].imageOffset[2] = {W - 611, 0};
  SetRect(t[24], 364, 682, 98, 80);
  SetRect(t[71], 350, 588, 455, 80);
  SetRect(t[84], (W - 780) / 2, (H - 430) / 2, 600, 430);
  t[84].pszImage[0] = ".\\img\\inter\\msg_menu\\npc_list.tga";
}
}  // namespace

// The entries must number STATUS_ICON_COUNT: a surplus one does not compile, while a missing one
// would silently become {0, 0}.
const LayoutPoint g_ptStatusIconSteps[STATUS_ICON_COUNT] = {
#define S(i) MakeStep(i)
    S(0),  S(1),  S(2),  S(3),  S(4),  S(5),  S(6),  S(7),  S(8),  S(9),  S(10), S(11), S(12), S(13), S(14), S(15),
    S(16), S(17), S(18), S(19), S(20), S(21), S(22), S(23), S(24), S(25), S(26), S(27), S(28), S(29), S(30), S(31),
    S(32), S(33), S(34), S(35), S(36), S(37), S(38), S(39), S(40), S(41), S(42), S(43), S(44), S(45), S(46), S(47),
    S(48), S(49), S(50), S(51), S(52), S(53), S(54), S(55), S(56), S(57), S(58), S(59), S(60), S(61), S(62), S(63),
    S(64), S(65), S(66), S(67), S(68), S(69), S(70), S(71), S(72), S(73), S(74), S(75), S(76), S(77), S(78), S(79),
#undef S
};

void InitVideoModeDependentVariable() {
  const int W = g_iScreenWidth;
  const int H = g_iScreenHeight;
  // The values are edges, not sizes. At W = 1024 edition 3 gets x 571 to 789, 218 wide and 84
  // high; the others get 528 to 759, 231 wide and 104 high, with the top at the inventory's height
  // of 497.
  if (g_iNationCode == 3)
    g_rcBagGrid = {W - 453, 477, W - 235, 561};
  else
    g_rcBagGrid = {W - 496, 497, W - 265, 601};
  // At W = 1024 the origin is x 845, so icon 0 lands at 819; icons 45 and up share the origin
  // itself.
  for (int i = 0; i < STATUS_ICON_COUNT; ++i)
    g_ptStatusIcons[i] = {g_ptStatusIconSteps[i].x + W - 179, g_ptStatusIconSteps[i].y};
  // A strip 17 pixels high inside the chat window's common rectangle (row 8): at H = 768 it runs
  // from y 741 to 758.
  g_rcChatInputArea = {30, H - 27, 341, H - 10};
}

// Clearing comes first, and the edition-1 pictures come last because the docked pass writes the
// same picture slot. Windows 10, 34 and 50 are in no list and keep an empty row with just their
// id.
void BuildCommonPanelTable(int W, int H, PanelDef t[PANEL_TABLE_SIZE]) {
  ClearTable(t);
  for (const DockedRow& r : kCommonDocked) Docked(t[r.row], W, r.p, kInventoryHeight, 496, 264, r.body);
  for (const FullWidthRow& r : kFullWidth) FullWidth(t[r.row], W, kInventoryHeight, 496, 264, r.body);
  for (const CentredRow& r : kCentred) Centred(t[r.row], W, H, r.w, r.h, r.body);
  Paged(t[19], W, H, 540, 600, 566);
  OptionPages(t[19]);
  for (const PagedRow& r : kPagedSmall) {
    Paged(t[r.row], W, H, r.w, r.h, r.h);
    t[r.row].pszImage[0] = r.body;
  }
  FixedRows(W, H, t);
  // The Quarv edition's jewel windows show the second jewel picture.
  if (g_iNationCode == 1)
    for (int row : {16, 39, 65, 66, 68}) t[row].pszImage[2] = BOSUK_IN2;
}

namespace {
// The Kel edition's row of window `id`: the smaller inventory's shapes where
// that edition has its own row, else the main table's row.
PanelDef Edition3Row(int W, int H, int id, const PanelDef common[PANEL_TABLE_SIZE]) {
  // The centred and switch cases below change this copy, so pictures they do not touch stay those
  // of the common row. The docked and full-width cases start from an empty row instead and must
  // set the id themselves.
  PanelDef d = common[id];

  // Docked beside the smaller inventory: width, and the picture where the
  // edition names its own (null: the main table's).
  struct P3 {
    int id;
    int p;
    const char* body;
  };
  static const P3 kDocked3[] = {
      {13, 547, nullptr},   {18, 547, nullptr},   {45, 547, nullptr},   {97, 547, nullptr},   {20, 548, nullptr},
      {43, 548, nullptr},   {91, 548, nullptr},   {33, 581, nullptr},   {22, 613, nullptr},   {16, 626, BOSUK_IN2},
      {38, 626, BOSUK_IN2}, {39, 626, BOSUK_IN2}, {65, 626, BOSUK_IN2}, {66, 626, BOSUK_IN2}, {68, 626, BOSUK_IN2},
      {46, 626, nullptr},   {47, 626, nullptr},   {56, 626, nullptr},   {85, 626, nullptr},   {32, 629, nullptr},
      {40, 629, nullptr},   {41, 629, nullptr},   {49, 629, nullptr},   {51, 629, nullptr},   {57, 629, nullptr},
      {92, 629, nullptr},   {93, 629, nullptr},   {94, 629, nullptr},   {95, 629, nullptr},   {21, 659, nullptr},
      {44, 659, nullptr},   {88, 659, nullptr},   {90, 659, nullptr},   {17, 662, nullptr},   {31, 662, nullptr},
      {36, 662, nullptr},   {37, 662, nullptr},   {42, 662, nullptr},   {52, 662, nullptr},   {58, 738, nullptr},
      {63, 738, nullptr},
  };
  for (const P3& r : kDocked3)
    if (r.id == id) {
      // Window 16 names its own picture here, while window 13 has null and takes the common row's.
      const char* body = r.body ? r.body : common[id].pszImage[2];
      PanelDef e{};
      e.iPanelId = id;
      // 453 and 239 replace the common 496 and 264: at W = 1024 window 13 gets picture offsets
      // 571, 785 and 1024 - 547 = 477.
      Docked(e, W, r.p, kEd3InventoryHeight, 453, 239, body);
      return e;
    }
  // Windows 78 and 79 are left out, so they keep the common height of 497.
  for (int full : {2, 15, 30, 35})
    if (full == id) {
      PanelDef e{};
      e.iPanelId = id;
      FullWidth(e, W, kEd3InventoryHeight, 453, 239, common[id].pszImage[2]);
      return e;
    }

  struct C3 {
    int id, w, h;
  };
  static const C3 kCentred3[] = {
      {3, 128, 256},  {26, 144, 56},  {7, 157, 453},  {29, 172, 212}, {53, 200, 430}, {23, 225, 167},
      {59, 225, 167}, {62, 225, 167}, {74, 254, 250}, {77, 254, 291}, {75, 263, 90},  {76, 300, 230},
      {73, 440, 300}, {25, 456, 478}, {69, 456, 478}, {48, 560, 478},
  };
  for (const C3& r : kCentred3)
    if (r.id == id) {
      // Only the rectangle changes: window 3 at 1024 x 768 moves to (448, 256) and keeps its
      // common picture.
      SetRect(d, (W - r.w) / 2, (H - r.h) / 2, r.w, r.h);
      return d;
    }

  switch (id) {
    case 0:
    case 11:
      SetRect(d, W - 453, 0, 453, 420);
      // 214 is 453 - 239, which puts picture 1 in the same column as for the docked windows.
      d.imageOffset[1] = {214, 0};
      break;
    case 5: SetRect(d, 350, H - 45, 454, 46); break;
    case 6: SetRect(d, W - 220, H - 45, 220, 45); break;
    case 8:
      // Drops the three chat pictures but keeps the common rectangle.
      for (const char*& image : d.pszImage) image = nullptr;
      break;
    case 14: SetRect(d, 351, H - 100, 454, 54); break;
    case 72: SetRect(d, (W - 480) / 2, (H - 340) / 2, 440, 300); break;
    case 19: Paged(d, W, H, 200, 500, 500); break;  // the option pictures stay
    case 55: Paged(d, W, H, 300, 204, 204); break;
    case 60: Paged(d, W, H, 223, 167, 167); break;
    default: break;
  }
  return d;
}
}  // namespace

// Needs no clearing of t, since the loop assigns each row whole, id included. The edition-1
// picture change inside BuildCommonPanelTable does not show here, because the five windows it
// touches name BOSUK_IN2 themselves.
void BuildEdition3PanelTable(int W, int H, PanelDef t[PANEL_TABLE_SIZE]) {
  PanelDef common[PANEL_TABLE_SIZE];
  BuildCommonPanelTable(W, H, common);
  // Every row sits at its window's id; the windows the edition gives no row
  // of its own (the tutorial dialogs and the NPC list among them) keep the
  // main table's.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) t[i] = Edition3Row(W, H, i, common);
}
