#include "uimgr/screen_layout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/state/app_globals.h"

namespace {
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
  EXPECT_EQ(g_rcBagGrid.left, 528);
  EXPECT_EQ(g_rcBagGrid.top, 497);
  EXPECT_EQ(g_rcBagGrid.right, 759);
  EXPECT_EQ(g_rcBagGrid.bottom, 601);
  EXPECT_EQ(g_ptStatusIcons[0].x, 819);
  EXPECT_EQ(g_ptStatusIcons[0].y, 1);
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
  g_iNationCode = 0;
}

TEST(ScreenLayoutTest, CommonTableShapesAtTwoSizes) {
  struct Size {
    int w, h;
  } sizes[] = {{1024, 768}, {1280, 1024}};
  for (const Size& s : sizes) {
    PanelDef t[PANEL_TABLE_SIZE];
    BuildCommonPanelTable(s.w, s.h, t);
    const int W = s.w, H = s.h;
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) EXPECT_EQ(t[i].iPanelId, i);
    ExpectRow(t[0], W - 496, 0, 496, 497, "inventory");
    EXPECT_EQ(t[0].imageOffset[1].x, 232);
    // Docked repair window: beside the inventory, body as third image.
    ExpectRow(t[32], 0, 0, 611, 497, "repair");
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
  EXPECT_EQ(t[13].imageOffset[1].x, W - 239);
  EXPECT_EQ(t[13].imageOffset[2].x, W - 547);
  // Rows 38 and 39 keep the common shape with the edition's picture.
  ExpectRow(t[38], 0, 0, 696, 497, "jewel");
  EXPECT_EQ(t[38].imageOffset[0].x, W - 496);
  EXPECT_STREQ(t[38].pszImage[2], ".\\img\\inter\\al\\bosuk_in2.tga");
  EXPECT_STREQ(t[78].pszImage[2], ".\\img\\inter\\pshop\\pshop.tga");
  EXPECT_EQ(t[78].iHeight, 420);
  ExpectRow(t[5], 350, H - 45, 454, 46, "quick slots");
  ExpectRow(t[72], (W - 480) / 2, (H - 340) / 2, 440, 300, "quest info");
  ExpectRow(t[73], (W - 440) / 2, (H - 300) / 2, 440, 300, "quest info 2");
  EXPECT_EQ(t[70].x, W - 349);
  EXPECT_EQ(t[70].y, (H - 521) / 2);
  EXPECT_EQ(t[19].imageOffset[0].y, (H - 600) / 2);
  ExpectRow(t[20], 0, 0, 548, 420, "card trade docked");
  // The tail holds other windows' rows.
  EXPECT_EQ(t[82].iPanelId, 16);
  EXPECT_EQ(t[82].iWidth, 626);
  EXPECT_EQ(t[83].iPanelId, 88);
  EXPECT_EQ(t[83].iWidth, 659);
  EXPECT_EQ(t[86].iPanelId, 91);
  EXPECT_STREQ(t[86].pszImage[2], ".\\img\\inter\\repair\\repair.tga");
  EXPECT_EQ(t[91].iPanelId, 97);
  EXPECT_EQ(t[91].iWidth, 547);
  EXPECT_EQ(t[92].iWidth, 0);
  EXPECT_EQ(t[98].iPanelId, 0);
}
