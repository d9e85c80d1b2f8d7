// The short tooltips in the shared box (their lines, modes and colours) and
// the trade window's offer marks over the player's bag, on the recording
// device with a text table whose every text reads as its id.
#include "uimgr/hud/short_tooltips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/icon_def_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/item_marks.h"
#include "ui/tooltip_box.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/ui_rules.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";

class ShortTooltipsTest : public UIManagerTest {
 protected:
  // Order matters: the font set must exist before the box is given its slots 3 and 13. The time
  // zone is fixed to UTC because the timed tooltips print local calendar fields, and tzset makes
  // the C library reread TZ.
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[6]->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    g_tooltipBox.Clear();
    InsertSelfNamedTexts();
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // The box lets go of its fonts before the set is released, so it keeps no pointers to them. Slot
  // 6 was filled by hand in SetUp and is deleted by hand, then nulled.
  void TearDown() override {
    g_tooltipBox.SetFonts(nullptr, nullptr);
    g_tooltipBox.Clear();
    delete g_pTextureFonts[6];
    g_pTextureFonts[6] = nullptr;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  // Leaves the box in many-colour mode with bold line 0, as a description
  // before a one-line tooltip would.
  void Dirty() {
    g_tooltipBox.Clear();
    g_tooltipBox.m_iManyColorMode = 1;
    // Only entry 0 is 1; the remaining entries are zero-initialised.
    uint8_t bold[TOOLTIP_LINE_COUNT] = {1};
    g_tooltipBox.SetBoldLines(bold);
  }
  // After Dirty these values can only hold if the tooltip itself reset the mode and the bold flag,
  // so call Dirty before the tooltip under test.
  void ExpectOneLineMode() {
    EXPECT_EQ(g_tooltipBox.m_iManyColorMode, 0);
    EXPECT_EQ(g_tooltipBox.m_abBold[0], 0);
    EXPECT_EQ(g_tooltipBox.m_bVisible, 1);
  }
  UiFontSet m_fonts;
};

TEST_F(ShortTooltipsTest, NameAndTextValueLines) {
  TooltipItemDef def(40100);
  struct Case {
    int value;
    const char* line;
  } cases[] = {{SHORT_TIP_NO_VALUE, "Sword"}, {12, "Sword 384:12385"}, {-3, "Sword 384:-3385"}, {0, "Sword 384:0385"}};
  // The line is the name, text 384, the value and text 385, so 12 reads "384:12385". Zero and -3
  // are real values and are shown; just SHORT_TIP_NO_VALUE leaves the name alone. Both functions
  // must build the same line.
  for (const Case& c : cases) {
    Dirty();
    ShowNameTooltip(10, 300, &def, c.value);
    EXPECT_EQ(BoxPart(0, 0), c.line);
    ExpectOneLineMode();
    Dirty();
    ShowTextValueTooltip(10, 300, "Sword", c.value);
    EXPECT_EQ(BoxPart(0, 0), c.line);
  }
  // With no definition or no text, the cleared box must stay hidden even though a value is given.
  g_tooltipBox.Clear();
  ShowNameTooltip(10, 300, nullptr, 1);
  ShowTextValueTooltip(10, 300, nullptr, 1);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}

TEST_F(ShortTooltipsTest, IconPercentLine) {
  BCIconDef icon;
  icon.m_pszTextA = "Haste";
  Dirty();
  ShowIconPercentTooltip(10, 300, &icon, 15);
  EXPECT_EQ(BoxPart(0, 0), "Haste[15%]");
  ExpectOneLineMode();
}

TEST_F(ShortTooltipsTest, TimedItemsShowTheirNameLinesAndTime) {
  TooltipItemDef def(40100);
  def.m_name = "a<BR>b<BR>c<BR>d<BR>e<BR>f<BR>g<BR>h";
  struct Case {
    int category, kind;
    const char* time;
  } cases[] = {{4, 0, "442: 90422"},
               {0, 8, "442: 90422"},
               {3, 0, "416: 1970417 1418 1419 0420 1421 30422"},
               {0, 32, "416: 1970417 1418 1419 0420 1421 30422"},
               {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    def.m_iCategory = c.category;
    def.m_iKind = c.kind;
    Dirty();
    ShowTimedItemTooltip(10, 300, &def, 90);
    for (int i = 0; i < SHORT_TIP_TIMED_NAME_LINES; ++i) EXPECT_EQ(BoxPart(i, 0), std::string(1, char('a' + i)));
    EXPECT_EQ(BoxPart(7, 0), c.time);
    EXPECT_EQ(BoxPart(8, 0), "");
    ExpectOneLineMode();
  }
}

TEST_F(ShortTooltipsTest, TheCarriedCreatureFillsLines23To30) {
  BCVoUnitDef creature(nullptr, 10500);
  std::strcpy(creature.m_szName, "Wolf");
  creature.m_iHP = 100;
  creature.m_iMP = 40;
  const int level = 10;
  // Above the 32-bit range, so a narrowed experience value would print wrongly.
  const int64_t exp = 5000000000;
  const int computedHp = ComputeMaxHp(100, level, 0, 0, 0);
  // Guards the check below: if the computed maximum equalled the definition's 100, the test could
  // not tell which of the two was shown.
  ASSERT_NE(computedHp, 100);
  g_tooltipBox.Clear();
  // The final 0 means no maximum HP is given, so it is computed from the definition and the level.
  // The 9 is the defence, and the 1 before it turns the price line on.
  ShowSohwansuItemTooltip(10, 300, &creature, 70, 20, level, exp, 1, 9, 0);
  const int first = SHORT_TIP_CREATURE_FIRST_LINE;
  EXPECT_EQ(BoxPart(first, 0), "Wolf");
  EXPECT_EQ(BoxPart(first + 1, 0), "");
  EXPECT_EQ(BoxPart(first + 2, 0), "31: 70/" + std::to_string(computedHp));
  EXPECT_EQ(BoxPart(first + 3, 0), "32: 20/" + std::to_string(ComputeMaxMp(40, level, 0)));
  EXPECT_EQ(BoxPart(first + 4, 0), "33: 10");
  EXPECT_EQ(BoxPart(first + 5, 0), "34: 5000000000/" + std::to_string(GetSohwansuMaxExp(level)));
  EXPECT_EQ(BoxPart(first + 6, 0), "25: 9 ");
  EXPECT_EQ(BoxPart(first + 7, 0), "144: " + std::to_string(GetLevelPriceUnit(level)) + " ");
  for (int i = 0; i < SHORT_TIP_CREATURE_LINES; ++i) EXPECT_EQ(BoxColour(first + i, 0), SHORT_TIP_CREATURE) << i;
  // A given maximum wins; no defence and no price leave their lines empty.
  ShowSohwansuItemTooltip(10, 300, &creature, 70, 20, level, exp, 0, 0, 555);
  EXPECT_EQ(BoxPart(first + 2, 0), "31: 70/555");
  EXPECT_EQ(BoxPart(first + 6, 0), "");
  EXPECT_EQ(BoxPart(first + 7, 0), "");
}

TEST_F(ShortTooltipsTest, SkillTooltipLinesColoursAndHelp) {
  Dirty();
  // Unlike the one-line tooltips this one uses many-colour mode, since the name and the values
  // differ in colour. The help text goes to the appended lines, which start at
  // TOOLTIP_APPEND_FIRST_LINE, and not below the values.
  ShowSkillTooltip(10, 300, "Fire", 3, 20, "burns");
  EXPECT_EQ(BoxPart(0, 0), "Fire");
  EXPECT_EQ(BoxPart(1, 0), "369: 3");
  EXPECT_EQ(BoxPart(2, 0), "22: 20");
  EXPECT_EQ(BoxColour(0, 0), SHORT_TIP_SKILL_NAME);
  EXPECT_EQ(BoxColour(1, 0), SHORT_TIP_VALUE);
  EXPECT_EQ(g_tooltipBox.m_iManyColorMode, 1);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 0);
  EXPECT_EQ(g_tooltipBox.m_iAppendedCount, 1);
  EXPECT_EQ(BoxPart(TOOLTIP_APPEND_FIRST_LINE, 0), "burns");
  EXPECT_EQ(BoxColour(TOOLTIP_APPEND_FIRST_LINE, 0), SHORT_TIP_HELP);
  // value1 shows when non-zero, value2 only above 0.
  g_tooltipBox.Clear();
  // The same -1 is passed twice to show the two rules apart. Null help appends nothing.
  ShowSkillTooltip(10, 300, "Fire", -1, -1, nullptr);
  EXPECT_EQ(BoxPart(1, 0), "369: -1");
  EXPECT_EQ(BoxPart(2, 0), "");
  EXPECT_EQ(g_tooltipBox.m_iAppendedCount, 0);
}

TEST_F(ShortTooltipsTest, SimpleAndSkillShopLines) {
  Dirty();
  ShowSimpleTooltip(10, 300, "Close");
  EXPECT_EQ(BoxPart(0, 0), "Close");
  EXPECT_EQ(BoxColour(0, 0), SHORT_TIP_SKILL_NAME);
  EXPECT_EQ(g_tooltipBox.m_iManyColorMode, 1);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 0);

  g_tooltipBox.Clear();
  // Skill 20300 has no definition yet, so there is no price or level to show and the box stays
  // hidden.
  ShowSkillShopTooltip(10, 300, "Fire", 20300);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
  // Allocated with new because the manager deletes the definition when it is removed. The price
  // exceeds 32 bits to check that it is printed whole.
  auto* skill = new TooltipItemDef(20300);
  skill->m_iPrice1 = 5000000000;
  skill->m_iRequiredLevel = 45;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(skill, 20300), 1);
  Dirty();
  ShowSkillShopTooltip(10, 300, "Fire", 20300);
  EXPECT_EQ(BoxPart(0, 0), "Fire 38: 5000000000 33: 45");
  ExpectOneLineMode();
  EXPECT_EQ(g_bcVoDefMgr.RemoveDef(skill), 1);  // deletes it
}

TEST_F(ShortTooltipsTest, ALongLineIsCutAtAWholeCharacter) {
  std::string text = "A";
  // One single-byte letter and 150 two-byte characters make 301 bytes. The letter shifts the pairs
  // to odd offsets: 1 + 127 * 2 = 255 bytes end on a whole character, while a 256th byte would be
  // half of the next.
  for (int i = 0; i < 150; ++i) text += "\xB0\xA1";
  ShowTextValueTooltip(10, 300, text.c_str(), SHORT_TIP_NO_VALUE);
  const std::string shown = BoxPart(0, 0);
  EXPECT_EQ(shown.size(), 255u);
  EXPECT_EQ(shown.substr(253), "\xB0\xA1");
}

TEST_F(ShortTooltipsTest, OfferMarksFollowTheDirtyFlagsOfDrawableItems) {
  BCImage icon, mark1, mark2;
  ASSERT_EQ(icon.CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  ASSERT_EQ(mark1.CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  ASSERT_EQ(mark2.CreateBlank(12, 12, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  g_pItemMarkImage[1] = &mark1;
  g_pItemMarkImage[2] = &mark2;
  // The definitions go on the heap because RemoveDef deletes them; the icon stays on the stack,
  // and the definition just points to it.
  auto* drawable = new TooltipItemDef(40100);
  drawable->m_pIcon = &icon;
  auto* hidden = new TooltipItemDef(40101);  // no icon: no mark
  ASSERT_EQ(g_bcVoDefMgr.AddDef(drawable, 40100), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(hidden, 40101), 1);
  BCVoUnit me;
  me.InitFromDef(nullptr);
  me.m_unitPD = new BSUnitPD;
  BCInvBag& bag = me.m_unitPD->m_mainBag;
  ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
  const uint8_t none[ITEM_OPTION_COUNT] = {};
  struct Cell {
    // Flag 1 selects mark image 1 and flag 2 image 2; flag 3 selects neither. Cell 30 has a valid
    // flag but an item without an icon.
    int defId, cell, dirty;
  } cells[] = {{40100, 0, 1}, {40100, 13, 2}, {40100, 20, 3}, {40101, 30, 1}, {40100, 143, 2}};
  for (const Cell& c : cells) {
    bag.SetCellRecord(c.defId, c.cell, uint16_t(c.cell), 1, nullptr, 0, 0, 0, none, 0, 0, 0, 0);
    bag.MarkCellDirty(c.cell, uint8_t(c.dirty));
  }
  g_bcMyUnit.Set(&me);
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  // Drops quads recorded earlier, so the count below covers the marks alone.
  device->m_vertices.clear();
  DrawTradeOfferMarks(nullptr, 100, 50);
  // The holder and the mark table point at locals of this test, so both are emptied before those
  // go out of scope.
  g_bcMyUnit.ClearUnit();
  g_pItemMarkImage[1] = g_pItemMarkImage[2] = nullptr;
  // Removing a definition deletes it.
  g_bcVoDefMgr.RemoveDef(drawable);
  g_bcVoDefMgr.RemoveDef(hidden);

  // Cells 0 (mark 1), 13 (mark 2) and 143 (mark 2); 20 has flag 3 and 30
  // cannot be drawn.
  // Mark 1 is 8 pixels wide, mark 2 12.
  struct Want {
    // Cells run along rows of 8 at a 26-pixel pitch, starting 5 right of and 4 below the given
    // origin. Cell 13 is column 5, row 1, so its mark is at 100 + 5 + 130 = 235 and 50 + 4 + 26 =
    // 80; cell 143 is column 7, row 17.
    float x, y, width;
  } want[] = {{100 + 5, 50 + 4, 8}, {100 + 5 + 26 * 5, 50 + 4 + 26 * 1, 12}, {100 + 5 + 26 * 7, 50 + 4 + 26 * 17, 12}};
  ASSERT_EQ(device->m_vertices.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const RecordedQuad q = QuadBounds(device->m_vertices[i]);
    // One pixel of tolerance still separates neighbouring cells, 26 apart, and the two mark
    // widths, 8 and 12.
    EXPECT_NEAR(q.x0, want[i].x, 1.0f) << i;
    EXPECT_NEAR(q.y0, want[i].y, 1.0f) << i;
    EXPECT_NEAR(q.x1 - q.x0, want[i].width, 1.0f) << i;
  }
}

}  // namespace
