#include "rules/move_scroll_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "uimgr/ui_events.h"

namespace {
// The destinations in the order of editions 0 to 3: the name's texts (0:
// none) and the zone and point.
struct ExpectedDest {
  int text1, text2, text3, zone, point;
};
const ExpectedDest kExpected[MAX_MOVE_SCROLL_POS_COUNT] = {
    {131, 344, 0, 0, 0},       {131, 345, 0, 0, 1},       {131, 346, 0, 0, 2},       {131, 347, 0, 0, 3},
    {131, 348, 0, 0, 4},       {133, 349, 0, 2, 0},       {133, 350, 0, 2, 1},       {133, 351, 0, 2, 2},
    {133, 357, 0, 2, 3},       {134, 348, 0, 3, 0},       {134, 352, 0, 3, 1},       {134, 351, 0, 3, 2},
    {135, 350, 0, 4, 0},       {135, 353, 0, 4, 1},       {135, 351, 0, 4, 2},       {132, 352, 0, 1, 0},
    {132, 460, 0, 1, 2},       {132, 351, 0, 1, 1},       {356, 348, 0, 5, 0},       {356, 373, 0, 5, 1},
    {372, 357, 0, 6, 0},       {372, 388, 0, 6, 1},       {387, 373, 0, 7, 0},       {387, 399, 0, 7, 1},
    {398, 388, 0, 8, 0},       {459, 353, 0, 13, 0},      {459, 351, 0, 13, 1},      {459, 491, 0, 13, 2},
    {1634, 460, 0, 14, 0},     {1634, 351, 0, 14, 1},     {1634, 513, 0, 14, 2},     {1633, 491, 1627, 15, 0},
    {1633, 351, 1627, 15, 1},  {1633, 539, 1627, 15, 2},  {1633, 491, 1628, 21, 0},  {1633, 351, 1628, 21, 1},
    {1633, 539, 1628, 21, 2},  {1632, 513, 1627, 16, 0},  {1632, 638, 1627, 16, 1},  {1632, 513, 1628, 22, 0},
    {1632, 638, 1628, 22, 1},  {1631, 539, 1627, 23, 0},  {1631, 758, 1627, 23, 1},  {1631, 539, 1628, 17, 0},
    {1631, 758, 1628, 17, 1},  {754, 638, 1627, 27, 0},   {754, 1030, 1627, 27, 1},  {754, 638, 1628, 32, 0},
    {754, 1030, 1628, 32, 1},  {1018, 1020, 1627, 29, 0}, {1018, 351, 1627, 29, 1},  {1018, 1213, 1627, 29, 2},
    {1018, 1020, 1628, 33, 0}, {1018, 351, 1628, 33, 1},  {1018, 1213, 1628, 33, 2}, {1018, 1020, 1629, 43, 0},
    {1018, 351, 1629, 43, 1},  {1018, 1213, 1629, 43, 2}, {1212, 1030, 1627, 34, 0}, {1212, 351, 1627, 34, 1},
    {1212, 1030, 1628, 36, 0}, {1212, 351, 1628, 36, 1},  {1212, 1030, 1629, 39, 0}, {1212, 351, 1629, 39, 1},
    {1212, 1030, 1630, 40, 0}, {1212, 351, 1630, 40, 1},  {1212, 1030, 1645, 41, 0}, {1212, 351, 1645, 41, 1},
};

class MoveScrollListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (const ExpectedDest& d : kExpected)
      for (int id : {d.text1, d.text2, d.text3})
        if (id && !g_bcTextList.GetText(id)) Insert(id, "t" + std::to_string(id));
  }
  void TearDown() override {
    g_bcTextList.Release();
    g_iNationCode = 0;
  }
  // The table keeps the pointer: the text lives as long as the test.
  void Insert(int id, const std::string& text) { g_bcTextList.Insert(id, m_texts.emplace_back(text).c_str()); }

  static std::string Name(const ExpectedDest& d) {
    std::string name = "t" + std::to_string(d.text1) + " t" + std::to_string(d.text2);
    if (d.text3) name += "t" + std::to_string(d.text3);
    return name;
  }

  std::deque<std::string> m_texts;
};

TEST_F(MoveScrollListTest, SixtyEightDestinationsInEditionsZeroToThree) {
  for (int nation = 0; nation <= 3; ++nation) {
    g_iNationCode = nation;
    EXPECT_EQ(BuildMoveScrollList(), 1);
    for (int entry = 0; entry < MAX_MOVE_SCROLL_POS_COUNT; ++entry) {
      const ExpectedDest& d = kExpected[entry];
      EXPECT_EQ(g_moveScrollList[entry].szName, Name(d)) << "nation " << nation << " entry " << entry;
      EXPECT_EQ(g_moveScrollList[entry].iZone, d.zone) << "nation " << nation << " entry " << entry;
      EXPECT_EQ(g_moveScrollList[entry].iPoint, d.point) << "nation " << nation << " entry " << entry;
    }
    EXPECT_EQ(g_moveScrollList[4].iZone, 0);
    EXPECT_EQ(g_moveScrollList[4].iPoint, 4);
  }
}

TEST_F(MoveScrollListTest, GlobalEditionLeavesOutZeroPointsOneToThree) {
  g_iNationCode = 0;
  BuildMoveScrollList();  // a full list first: the shorter one must not keep its tail
  g_iNationCode = 4;
  EXPECT_EQ(BuildMoveScrollList(), 1);
  for (int entry = 0; entry < 65; ++entry) {
    const ExpectedDest& d = kExpected[entry == 0 ? 0 : entry + 3];
    EXPECT_EQ(g_moveScrollList[entry].szName, Name(d)) << entry;
    EXPECT_EQ(g_moveScrollList[entry].iZone, d.zone) << entry;
    EXPECT_EQ(g_moveScrollList[entry].iPoint, d.point) << entry;
  }
  EXPECT_EQ(g_moveScrollList[1].iZone, 0);
  EXPECT_EQ(g_moveScrollList[1].iPoint, 4);
  EXPECT_EQ(g_moveScrollList[64].iZone, 41);
  EXPECT_EQ(g_moveScrollList[64].iPoint, 1);
  for (int entry = 65; entry < MAX_MOVE_SCROLL_POS_COUNT; ++entry) {
    EXPECT_STREQ(g_moveScrollList[entry].szName, "") << entry;
    EXPECT_EQ(g_moveScrollList[entry].iZone, 0) << entry;
    EXPECT_EQ(g_moveScrollList[entry].iPoint, 0) << entry;
  }
}

TEST_F(MoveScrollListTest, NamesAreFormattedOnceAndCutWhole) {
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  // Entry 0: 77 letters and a blank, then a double-byte character that
  // would end one byte past the 79 the name holds.
  Insert(131, std::string(77, 'A'));
  Insert(344, "\xB0\xA1\xB0\xA1");
  // Entry 4: text 348 is missing and formats as empty.
  Insert(1633, "Sand");
  Insert(491, "Oasis");
  Insert(1627, "(1)");
  BuildMoveScrollList();
  EXPECT_EQ(g_moveScrollList[0].szName, std::string(77, 'A') + " ");
  EXPECT_EQ(g_moveScrollList[4].szName, std::string(77, 'A') + " ");
  EXPECT_STREQ(g_moveScrollList[5].szName, " ");  // neither text 133 nor 349
  EXPECT_STREQ(g_moveScrollList[31].szName, "Sand Oasis(1)");

  // A name longer than 79 single-byte characters keeps 79 of them.
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  Insert(131, std::string(60, 'B'));
  Insert(344, std::string(60, 'C'));
  BuildMoveScrollList();
  EXPECT_EQ(g_moveScrollList[0].szName, std::string(60, 'B') + " " + std::string(18, 'C'));

  // A later change of the text table leaves the names as they were.
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  Insert(131, "Other");
  EXPECT_EQ(g_moveScrollList[0].szName, std::string(60, 'B') + " " + std::string(18, 'C'));
}
TEST_F(MoveScrollListTest, UiManagerBuildsTheListAtStartUp) {
  g_iNationCode = 4;
  // The list comes first: without the HUD pictures Init answers 0 later.
  g_bcUI.Init(0);
  EXPECT_STREQ(g_moveScrollList[0].szName, "t131 t344");
  EXPECT_STREQ(g_moveScrollList[1].szName, "t131 t348");
  EXPECT_EQ(g_moveScrollList[64].iZone, 41);
  // What Init made before it stopped goes with the test.
  g_bcUI.Release();
}
}  // namespace
