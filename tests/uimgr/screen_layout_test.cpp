/*
 * Checks where the layout code puts windows and screen areas for a given screen size and edition.
 * The globals are filled by InitVideoModeDependentVariable from g_iScreenWidth, g_iScreenHeight
 * and g_iNationCode, so those must be set before the call. The panel tables take the size as
 * arguments, yet the common table's pictures still follow g_iNationCode, which is shared by the
 * tests. Expected places are mostly written as distances from the right or bottom edge, so one
 * formula holds at several sizes.
 */
#include "uimgr/screen_layout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/state/app_globals.h"

namespace {
// EXPECT rather than ASSERT lets all four numbers be reported for a bad row. The failure points
// into this helper, so the label is what tells the rows apart.
void ExpectRow(const PanelDef& d, int x, int y, int w, int h, const char* what) {
  EXPECT_EQ(d.x, x) << what;
  EXPECT_EQ(d.y, y) << what;
  EXPECT_EQ(d.iWidth, w) << what;
  EXPECT_EQ(d.iHeight, h) << what;
}
}  // namespace

TEST(ScreenLayoutTest, GlobalsAt1024By768) {
  g_iNationCode = 0;
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
  InitVideoModeDependentVariable();
  // The left edge, 528, is 1024 - 496, the same as the inventory window's in the common table. The
  // area is 231 by 104.
  EXPECT_EQ(g_rcBagGrid.left, 528);
  EXPECT_EQ(g_rcBagGrid.top, 497);
  EXPECT_EQ(g_rcBagGrid.right, 759);
  EXPECT_EQ(g_rcBagGrid.bottom, 601);
  EXPECT_EQ(g_ptStatusIcons[0].x, 819);
  EXPECT_EQ(g_ptStatusIcons[0].y, 1);
  // This is -325: the row runs off the left of a 1024 screen and is not clamped. From 819 down to
  // -325 over 44 steps is 26 pixels an icon. Index 45 starts again from the right.
  EXPECT_EQ(g_ptStatusIcons[44].x, 1024 - 1349);
  EXPECT_EQ(g_ptStatusIcons[45].x, 1024 - 179);
  EXPECT_EQ(g_ptStatusIcons[45].y, 0);
  EXPECT_EQ(g_rcChatInputArea.left, 30);
  EXPECT_EQ(g_rcChatInputArea.top, 741);
  EXPECT_EQ(g_rcChatInputArea.right, 341);
  EXPECT_EQ(g_rcChatInputArea.bottom, 758);
}

TEST(ScreenLayoutTest, Edition3BagGrid) {
  g_iNationCode = 3;
  g_iScreenWidth = 1280;
  g_iScreenHeight = 1024;
  InitVideoModeDependentVariable();
  EXPECT_EQ(g_rcBagGrid.left, 1280 - 453);
  EXPECT_EQ(g_rcBagGrid.top, 477);
  EXPECT_EQ(g_rcBagGrid.right, 1280 - 235);
  EXPECT_EQ(g_rcBagGrid.bottom, 561);
  // The screen size stays changed, but the table tests below pass their own.
  g_iNationCode = 0;
}

TEST(ScreenLayoutTest, CommonTableShapesAtTwoSizes) {
  struct Size {
    int w, h;
  } sizes[] = {{1024, 768}, {1280, 1024}};
  // A second size catches a position fixed for one width: W - 496 is 528 at 1024 and 784 at 1280.
  for (const Size& s : sizes) {
    PanelDef t[PANEL_TABLE_SIZE];
    BuildCommonPanelTable(s.w, s.h, t);
    const int W = s.w, H = s.h;
    // A row's index is its panel id, which lets the checks below look windows up as t[id].
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) EXPECT_EQ(t[i].iPanelId, i);
    ExpectRow(t[0], W - 496, 0, 496, 497, "inventory");
    EXPECT_EQ(t[0].imageOffset[1].x, 232);
    // Docked repair window: beside the inventory, body as third image.
    ExpectRow(t[32], 0, 0, 611, 497, "repair");
    // A docked row starts at x 0, so its picture offsets carry the screen position. The second is
    // still 232 past the first, as in the plain inventory: at 1024, 528 + 232 = 760 = W - 264.
    EXPECT_EQ(t[32].imageOffset[0].x, W - 496);
    EXPECT_EQ(t[32].imageOffset[1].x, W - 264);
    EXPECT_EQ(t[32].imageOffset[2].x, W - 611);
    EXPECT_STREQ(t[32].pszImage[2], ".\\img\\inter\\repair\\repair.tga");
    EXPECT_EQ(t[43].pszImage[2], nullptr);
    // Full-width shop.
    ExpectRow(t[2], 0, 0, W, 497, "shop");
    EXPECT_STREQ(t[2].pszImage[2], ".\\img\\inter\\inv\\shop.tga");
    // Centred skill list: truncation toward zero.
    ExpectRow(t[4], (W - 655) / 2, (H - 520) / 2, 655, 520, "skill");
    EXPECT_STREQ(t[4].pszImage[0], ".\\img\\inter\\skill_stat\\skill_stat_body0.tga");
    EXPECT_EQ(t[23].pszImage[0], nullptr);
    // Paged option window.
    ExpectRow(t[19], 0, 0, 540, 600, "option");
    // The row itself stays at 0, 0 and the centring is in the offsets: 242 and 101 at 1024 by 768.
    // The vertical one is worked out from 566, not from the row's height of 600.
    EXPECT_EQ(t[19].imageOffset[2].x, (W - 540) / 2);
    EXPECT_EQ(t[19].imageOffset[2].y, (H - 566) / 2);
    EXPECT_STREQ(t[19].pszImage[1], ".\\img\\inter\\option\\option_video2.tga");
    ExpectRow(t[55], 0, 0, 320, 228, "autopick");
    EXPECT_EQ(t[55].imageOffset[0].y, (H - 228) / 2);
    // Fixed rows.
    ExpectRow(t[5], 350, H - 90, 411, 91, "quick slots");
    ExpectRow(t[6], W - 164, H - 136, 164, 136, "buttons");
    ExpectRow(t[8], 0, H - 214, 350, 214, "chat");
    ExpectRow(t[84], (W - 780) / 2, (H - 430) / 2, 600, 430, "npc list");
    ExpectRow(t[20], 0, 0, 496, 611, "card trade");
    EXPECT_EQ(t[20].imageOffset[2].x, W - 611);
    ExpectRow(t[10], 0, 0, 0, 0, "player menu");
  }
}

TEST(ScreenLayoutTest, CentringTruncatesTowardZero) {
  PanelDef t[PANEL_TABLE_SIZE];
  BuildCommonPanelTable(1024, 768, t);
  EXPECT_EQ(t[4].x, 184);  // (1024 - 655) / 2 = 369 / 2
  // Three pixels narrower than the window gives an odd negative difference. Rounding down, as a
  // right shift would, gives -2 instead of -1.
  BuildCommonPanelTable(652, 768, t);
  EXPECT_EQ(t[4].x, -1);  // -3 / 2
}

TEST(ScreenLayoutTest, Edition3TableDiffersWhereTheEditionSays) {
  const int W = 1024, H = 768;
  PanelDef t[PANEL_TABLE_SIZE];
  BuildEdition3PanelTable(W, H, t);
  ExpectRow(t[0], W - 453, 0, 453, 420, "inventory");
  EXPECT_EQ(t[0].imageOffset[1].x, 214);
  ExpectRow(t[13], 0, 0, 547, 420, "docked 547");
  EXPECT_EQ(t[13].imageOffset[0].x, W - 453);
  // The second picture again follows the first by the inventory's own offset: 453 - 214 = 239.
  EXPECT_EQ(t[13].imageOffset[1].x, W - 239);
  EXPECT_EQ(t[13].imageOffset[2].x, W - 547);
  // Docked and full-width rows: width and picture by id.
  struct Docked {
    int id, width;
    const char* body;
  };
  const Docked docked[] = {
      {38, 626, ".\\img\\inter\\al\\bosuk_in2.tga"},
      {39, 626, ".\\img\\inter\\al\\bosuk_in2.tga"},
      {16, 626, ".\\img\\inter\\al\\bosuk_in2.tga"},
      {85, 626, ".\\img\\inter\\al\\bosuk_in3.tga"},
      {46, 626, ".\\img\\inter\\al\\make_500_in.tga"},
      {91, 548, nullptr},
      {92, 629, ".\\img\\inter\\repair\\repair.tga"},
      {17, 662, ".\\img\\inter\\card\\item_plus.tga"},
      {58, 738, ".\\img\\inter\\card\\santa_change.tga"},
      {88, 659, ".\\img\\inter\\card\\card_plus.tga"},
      {2, W, ".\\img\\inter\\inv\\shop.tga"},
      {35, W, ".\\img\\inter\\inv\\cashshop.tga"},
  };
  for (const Docked& r : docked) {
    // Every row runs the same checks, so the id has to be added to a failure message.
    SCOPED_TRACE(r.id);
    EXPECT_EQ(t[r.id].iPanelId, r.id);
    EXPECT_EQ(t[r.id].iWidth, r.width);
    EXPECT_EQ(t[r.id].iHeight, 420);
    if (r.body)
      EXPECT_STREQ(t[r.id].pszImage[2], r.body);
    else
      EXPECT_EQ(t[r.id].pszImage[2], nullptr);
  }
  // Windows the edition gives no row of its own keep the main table's.
  PanelDef common[PANEL_TABLE_SIZE];
  BuildCommonPanelTable(W, H, common);
  // Only id, place and size are compared here, not the pictures.
  for (int id : {67, 70, 78, 79, 82, 83, 84, 96, 98}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(t[id].iPanelId, id);
    EXPECT_EQ(t[id].x, common[id].x);
    EXPECT_EQ(t[id].y, common[id].y);
    EXPECT_EQ(t[id].iWidth, common[id].iWidth);
    EXPECT_EQ(t[id].iHeight, common[id].iHeight);
  }
  // The common height, where this edition's docked rows have 420.
  EXPECT_EQ(t[67].iHeight, 497);
  ExpectRow(t[5], 350, H - 45, 454, 46, "quick slots");
  // Centred as 480 by 340 though the window is 440 by 300, so it sits 20 pixels left of and above
  // window 73: 272, 214 against 292, 234.
  ExpectRow(t[72], (W - 480) / 2, (H - 340) / 2, 440, 300, "quest info");
  ExpectRow(t[73], (W - 440) / 2, (H - 300) / 2, 440, 300, "quest info 2");
  ExpectRow(t[77], (W - 254) / 2, (H - 291) / 2, 254, 291, "arena ranking");
  ExpectRow(t[19], 0, 0, 200, 500, "options");
  EXPECT_EQ(t[19].imageOffset[2].x, (W - 200) / 2);
  EXPECT_EQ(t[19].imageOffset[0].y, (H - 500) / 2);
  EXPECT_STREQ(t[19].pszImage[1], ".\\img\\inter\\option\\option_video2.tga");
  ExpectRow(t[20], 0, 0, 548, 420, "card trade docked");
  ExpectRow(t[8], 0, H - 214, 350, 214, "chat");
  // The place matches the common table's chat row, but this edition names no picture for it.
  for (const char* image : t[8].pszImage) EXPECT_EQ(image, nullptr);
}

TEST(ScreenLayoutTest, ChatPicturesAndTheQuarvJewelPicture) {
  const int saved = g_iNationCode;
  PanelDef t[PANEL_TABLE_SIZE];
  g_iNationCode = 0;
  BuildCommonPanelTable(1024, 768, t);
  EXPECT_STREQ(t[8].pszImage[0], ".\\img\\inter\\chat\\chat.tga");
  EXPECT_STREQ(t[8].pszImage[1], ".\\img\\inter\\chat\\chat1.tga");
  EXPECT_STREQ(t[8].pszImage[2], ".\\img\\inter\\chat\\chat2.tga");
  for (int id : {16, 38, 39, 65, 66, 68}) EXPECT_STREQ(t[id].pszImage[2], ".\\img\\inter\\al\\bosuk_in.tga") << id;
  g_iNationCode = 1;
  // Picture names are chosen while the table is built, so a changed edition shows only after
  // building again.
  BuildCommonPanelTable(1024, 768, t);
  // Window 38 keeps the first picture in every edition.
  EXPECT_STREQ(t[38].pszImage[2], ".\\img\\inter\\al\\bosuk_in.tga");
  for (int id : {16, 39, 65, 66, 68}) EXPECT_STREQ(t[id].pszImage[2], ".\\img\\inter\\al\\bosuk_in2.tga") << id;
  g_iNationCode = saved;
}
