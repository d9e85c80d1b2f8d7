/*
 * Checks the screen coordinates that InitUILayout derives from g_iScreenWidth and g_iNationCode.
 * The fixture sets those globals and fills g_ptStatusIcons with a marker value, then a test
 * adjusts them, calls InitUILayout and reads back g_ptStatusIcons and g_uiLayout. Nation 3 gets
 * different numbers in g_uiLayout and keeps the marker in g_ptStatusIcons.
 */
#include "uimgr/ui_layout.h"

#include <gtest/gtest.h>

#include "core/state/app_globals.h"

namespace {

class UILayoutTest : public ::testing::Test {
 protected:
  // InitUILayout is left to the tests, so that they can change the width or the nation before it
  // reads them.
  void SetUp() override {
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    g_iNationCode = 0;
    // Something for InitUILayout to overwrite, as a mode change leaves it.
    for (LayoutPoint& p : g_ptStatusIcons) p = LayoutPoint{7, 7};
  }
  void TearDown() override { g_iNationCode = 0; }
};

TEST_F(UILayoutTest, RightAnchoredRowAt1024) {
  ASSERT_EQ(InitUILayout(), 1);
  EXPECT_EQ(g_ptStatusIcons[0].x, 857);
  EXPECT_EQ(g_ptStatusIcons[0].y, 1);
  EXPECT_EQ(g_ptStatusIcons[1].x, 1024 - 193);
  EXPECT_EQ(g_ptStatusIcons[2].x, 1024 - 219);
  // Entry 0 stands at width - 167, and from entry 1 on the x is width - 193 - 26 * (i - 1). For
  // entry 43 that is 1024 - 193 - 1092 = -261, so the row runs past the left screen edge and the
  // coordinates must stay signed.
  EXPECT_EQ(g_ptStatusIcons[43].x, -261);
  EXPECT_EQ(g_ptStatusIcons[43].y, 1);
  // The row stops after 44 points; the old formula went on to entry 79.
  for (int i = 44; i < STATUS_ICON_COUNT; ++i) {
    // The fixture put 7 here, so a 0 proves that InitUILayout cleared the rest of the row and did
    // not just skip it.
    EXPECT_EQ(g_ptStatusIcons[i].x, 0) << i;
    EXPECT_EQ(g_ptStatusIcons[i].y, 0) << i;
  }
}

TEST_F(UILayoutTest, RowFollowsTheScreenWidth) {
  g_iScreenWidth = 1280;
  InitUILayout();
  EXPECT_EQ(g_ptStatusIcons[0].x, 1280 - 167);
  EXPECT_EQ(g_ptStatusIcons[43].x, 1280 - 193 - 26 * 42);
}

TEST_F(UILayoutTest, GridsIconsAndValues) {
  InitUILayout();
  struct Edge {
    const int32_t* edges;
    int count, first, step;
    const char* what;
  } rows[] = {
      {g_uiLayout.grid71.aiColumns, 9, 13, 26, "columns"},
      {g_uiLayout.grid71.aiRows, 19, 71, 26, "rows from 71"},
      {g_uiLayout.grid66.aiRows, 19, 66, 26, "rows from 66"},
      {g_uiLayout.grid13.aiRows, 19, 13, 26, "rows from 13"},
      {g_uiLayout.grid14.aiRows, 4, 14, 26, "short rows"},
      {g_uiLayout.grid14.aiColumns, 9, 13, 26, "short columns"},
      {g_uiLayout.small[0].aiColumns, 9, 17, 26, "small columns"},
      {g_uiLayout.small[1].aiRows, 5, 51, 26, "small rows"},
  };
  // Edge i lies at first + step * i, so the last of the 19 rows from 71 is 71 + 26 * 18 = 539.
  for (const Edge& e : rows)
    for (int i = 0; i < e.count; ++i) EXPECT_EQ(e.edges[i], e.first + e.step * i) << e.what << " " << i;
  EXPECT_EQ(g_uiLayout.grid71.aiRows[18], 539);
  EXPECT_EQ(g_uiLayout.grid66.aiRows[18], 534);
  EXPECT_EQ(g_uiLayout.grid13.aiRows[18], 481);
  EXPECT_EQ(g_uiLayout.grid71.aiColumns[8], 221);
  EXPECT_EQ(g_uiLayout.small[0].aiColumns[8], 225);
  EXPECT_EQ(g_uiLayout.small[0].aiRows[4], 155);
  // Three rows of ten, 33 pixels apart.
  EXPECT_EQ(g_uiLayout.aptStatusIcons[0].x, 183);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[0].y, 1);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[9].x, 183 + 33 * 9);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[10].x, 183);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[10].y, 34);
  // Index 29 is row 2, column 9, so y is 1 + 33 * 2 = 67.
  EXPECT_EQ(g_uiLayout.aptStatusIcons[29].y, 67);
  EXPECT_EQ(g_uiLayout.iValue214, 214);
  EXPECT_EQ(g_uiLayout.aiPair[0], 263);
  EXPECT_EQ(g_uiLayout.aiPair[1], 300);
  EXPECT_EQ(g_uiLayout.arcEquip12000[0].left, 22);
  EXPECT_EQ(g_uiLayout.arcEquip12000[0].bottom, 196);
  EXPECT_EQ(g_uiLayout.arcEquip12000[1].left, 190);
  EXPECT_EQ(g_uiLayout.arcEquip12000[2].top, 58);
  EXPECT_EQ(g_uiLayout.arcEquip12000[3].right, 127);
}

TEST_F(UILayoutTest, KelEditionKeepsItsBlock) {
  g_iNationCode = 3;
  EXPECT_EQ(InitUILayout(), 1);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[0].x, 176);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[0].y, 1);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[1].x, 209);
  // Index 11 is row 1, column 1: 176 + 33 = 209 across and 1 + 33 = 34 down.
  EXPECT_EQ(g_uiLayout.aptStatusIcons[11].x, 209);
  EXPECT_EQ(g_uiLayout.aptStatusIcons[11].y, 34);
  // The warehouse page's cells from 5 and 52.
  EXPECT_EQ(g_uiLayout.grid71.aiColumns[0], 5);
  EXPECT_EQ(g_uiLayout.grid71.aiColumns[8], 213);
  EXPECT_EQ(g_uiLayout.grid71.aiRows[0], 52);
  EXPECT_EQ(g_uiLayout.grid71.aiRows[18], 520);
  // The row is left to the mode change.
  EXPECT_EQ(g_ptStatusIcons[0].x, 7);
  EXPECT_EQ(g_ptStatusIcons[79].y, 7);
}

}  // namespace
