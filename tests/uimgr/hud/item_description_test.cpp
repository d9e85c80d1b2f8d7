// The item description: which lines appear in which layout, the values an
// item object brings, the option, grade and help lines, the split name, the
// colours handed to the box and the cut of long parts; built on the
// recording device with a text table whose every text reads as its id.
#include "uimgr/hud/item_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/help_text_entry_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "platform/text/code_page.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/tooltip_box.h"
#include "uimgr/item_tooltip_fixture.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";
// One double-byte character of code page 949.
const char kHangul[] = "\xB0\xA1";

// The arguments after the definition in a ShowItemTooltip call, with defaults for a plain item: no
// price, no count, no item object and no bonuses. A test sets just the values it is about, so a
// case's difference from the plain call is what it changes.
struct Args {
  int mode = ITEM_TOOLTIP_NO_PRICE;
  int count = ITEM_DESC_NO_COUNT;
  BCVoObject* item = nullptr;
  int attackPlus = 0, defencePlus = 0, levelReduction = 0;
  // Borrowed, not owned: the record behind it must outlive the Show call that reads it. That is
  // why the tests keep theirs in a named OptionRecord.
  const uint8_t* options = nullptr;
  int wear = 0, timeValue = 0, grade = 0, expiryTime = 0, expiryKind = 0, attackLevel = 0, defenceLevel = 0;
};

// Each test fills in m_def or a definition of its own, calls Show, and reads the result back from
// the shared g_tooltipBox with BoxPart and BoxColour. Because every text reads as its own id, an
// expected string such as "26: 25/40" is text 26 followed by values. Numbers can run together:
// "2478" is the value 2 followed by text 478.
class ItemDescriptionTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The fonts have to exist before SetFonts below takes their pointers out of g_pDxFonts.
    ASSERT_TRUE(m_fonts.Create());
    // The help-line test measures its wrapped lines with this font, so it has to have its device
    // objects before such a line is measured.
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[6]->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    g_tooltipBox.Clear();
    InsertSelfNamedTexts();
    // The price test changes the nation code, which is global. It is saved here and put back in
    // TearDown.
    m_oldNation = g_iNationCode;
    // Expiry and time lines are written in local time, so their expected strings hold for one zone
    // only. tzset makes the C library take up the new TZ value.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    g_iNationCode = m_oldNation;
    // Help entries inserted by a test point into strings local to that test, so they must not stay
    // in the global manager after it.
    g_bcItemSkillDesc.Clear();
    // The box lets go of its font pointers before m_fonts.Release below, so that it does not keep
    // pointers to released fonts.
    g_tooltipBox.SetFonts(nullptr, nullptr);
    g_tooltipBox.Clear();
    delete g_pTextureFonts[6];
    g_pTextureFonts[6] = nullptr;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  // Clears the box first, so that lines of an earlier Show in the same test cannot satisfy an
  // expectation. The argument between the grade and the expiry time is fixed at 0 here and is
  // therefore not part of Args.
  void Show(BCVoObjectDef* def, const Args& a) {
    g_tooltipBox.Clear();
    ShowItemTooltip(100, 400, def, a.mode, a.count, a.item, a.attackPlus, a.defencePlus, a.levelReduction, a.options,
                    a.wear, a.timeValue, a.grade, 0, a.expiryTime, a.expiryKind, a.attackLevel, a.defenceLevel);
  }
  void Show(const Args& a) { Show(&m_def, a); }
  static std::vector<std::string> OptionLines(const uint8_t* options, int perLine) {
    char l1[256], l2[256], l3[256];
    // The filler has no terminator and is not empty, so a first line that the formatter left
    // untouched could not pass for the "" expected of a null record.
    std::memset(l1, '#', sizeof l1);
    FormatItemOptionLines(l1, l2, l3, options, perLine);
    return {l1, l2, l3};
  }
  static std::string Grade(int grade) {
    char out[256];
    FormatItemGradeText(grade, out);
    return out;
  }

  UiFontSet m_fonts;
  // The framework builds a new fixture for each test, so changes to m_def do not reach other
  // tests. Within one test they add up from case to case, which is why some loops use a definition
  // of their own.
  TooltipItemDef m_def{40100};
  int m_oldNation = 0;
};

// One option at byte 3 + i with value v.
struct OptionRecord {
  uint8_t bytes[ITEM_DESC_OPTION_COUNT] = {};
  // Returns the record itself so that calls can be chained. A chain on a temporary may be used
  // within one full expression, as in OptionLines(OptionRecord().Set(4, 2).bytes, 4); to keep it
  // longer, copy it into a named record. The byte index is not checked and the value is cut to
  // eight bits.
  OptionRecord& Set(int byte, int value) {
    bytes[byte] = uint8_t(value);
    return *this;
  }
};

TEST_F(ItemDescriptionTest, ANullDefinitionShowsNothing) {
  Show(nullptr, Args{});
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
  EXPECT_EQ(BoxLine(0), "");
}

TEST_F(ItemDescriptionTest, TheShortLayoutHoldsOnlyWhileEveryConditionHolds) {
  // The layout shows where the options go: line 5 short, line 6 full.
  const OptionRecord options = OptionRecord().Set(3, 1);
  struct Case {
    const char* what;
    void (*change)(TooltipItemDef& def, Args& a);
    bool isShort;
  } cases[] = {
      {"plain item", [](TooltipItemDef&, Args&) {}, true},
      {"count 0x7FFFFFFF", [](TooltipItemDef&, Args& a) { a.count = ITEM_DESC_NO_COUNT_MAX; }, true},
      {"count on a stackable",
       [](TooltipItemDef& d, Args& a) {
         // The same count of 5 on an item that is not stackable gives the full layout in the
         // "count" case below, so it is the stackable flag that keeps this one short.
         a.count = 5;
         d.m_iStackable = 1;
       },
       true},
      {"attack plus alone", [](TooltipItemDef&, Args& a) { a.attackPlus = 3; }, true},
      {"count", [](TooltipItemDef&, Args& a) { a.count = 5; }, false},
      {"attack record", [](TooltipItemDef& d, Args&) { d.SetAttack(100, 1, 2); }, false},
      {"defence", [](TooltipItemDef& d, Args&) { d.m_iDefence = 4; }, false},
      {"durability", [](TooltipItemDef& d, Args&) { d.m_iMaxDurability = 10; }, false},
      {"extra stat 1", [](TooltipItemDef& d, Args&) { d.m_iExtraStat1 = 1; }, false},
      {"extra stat 2", [](TooltipItemDef& d, Args&) { d.m_iExtraStat2 = 1; }, false},
      {"defence plus argument", [](TooltipItemDef&, Args& a) { a.defencePlus = 1; }, false},
      {"grade", [](TooltipItemDef&, Args& a) { a.grade = 1; }, false},
      {"attack level", [](TooltipItemDef&, Args& a) { a.attackLevel = 1; }, false},
      {"defence level", [](TooltipItemDef&, Args& a) { a.defenceLevel = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new definition and new arguments for each case, so that exactly one condition differs from
    // the plain item.
    TooltipItemDef def(40100);
    Args a;
    a.options = options.bytes;
    c.change(def, a);
    Show(&def, a);
    EXPECT_EQ(BoxPart(c.isShort ? 5 : 6, 0), "291+1");
    // The other candidate line must be empty too. Otherwise options written to both lines would
    // pass in either layout.
    EXPECT_EQ(BoxPart(c.isShort ? 6 : 5, 0), "");
  }
  // The fixed-range set takes the full layout with nothing else set.
  TooltipItemDef fixed(49296);
  Args a;
  a.options = options.bytes;
  Show(&fixed, a);
  EXPECT_EQ(BoxPart(6, 0), "291+1");
  EXPECT_EQ(BoxPart(3, 0), "23: ");
}

TEST_F(ItemDescriptionTest, TheClassListNamesTheFlaggedClassesInOrder) {
  // The flags 0x10 and 0x800 share one entry at the end of the list: both together give text 21,
  // 0x10 alone gives 394 and 0x800 alone 395. So 0x800 | 0x100 reads "16: 1145,395". Without flags
  // the line stays empty and does not show a bare "16: ".
  struct Case {
    int flags;
    const char* line;
  } cases[] = {
      {0, ""},
      {0x1, "16: 17"},
      {0x4 | 0x1, "16: 17,19"},
      {0x10 | 0x800, "16: 21"},
      {0x10, "16: 394"},
      {0x800 | 0x100, "16: 1145,395"},
      {0x1 | 0x2 | 0x4 | 0x8 | 0x100 | 0x200 | 0x400 | 0x10 | 0x800, "16: 17,18,19,20,1145,1147,1146,21"},
      {0x400 | 0x200 | 0x10, "16: 1147,1146,394"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    m_def.m_iClassFlags = c.flags;
    Show(Args{});
    EXPECT_EQ(BoxPart(1, 0), c.line);
  }
}

TEST_F(ItemDescriptionTest, TheItemObjectsValuesWinOverTheArguments) {
  m_def.m_iRequiredLevel = 50;
  m_def.m_iMaxDurability = 40;
  m_def.m_iDefence = 30;
  BCEquipment item;
  item.SetGrade(2);
  item.SetItemValue1(0);  // no own attack enhancement: the argument's shows
  item.SetItemValue2(6);  // own defence enhancement
  item.SetItemValue3(4);  // own level reduction
  item.SetItemValue4(3);  // attack level
  // The value set here is the wear, not what is left: with a maximum of 40 the line reads 40 - 15
  // = 25, hence "25/40". The argument's wear of 1 would have given "39/40".
  item.SetDurability(15);
  item.SetOption(3 + 1, 9);
  Args a;
  a.item = &item;
  a.attackPlus = 5;
  a.defencePlus = 1;
  a.levelReduction = 2;
  a.wear = 1;
  a.grade = 7;
  a.attackLevel = 8;
  const OptionRecord argOptions = OptionRecord().Set(3, 1);
  a.options = argOptions.bytes;
  m_def.m_iKind = 11;  // shows the attack enhancement as a plus level
  Show(a);
  EXPECT_EQ(BoxPart(2, 1), "-4");
  EXPECT_EQ(BoxPart(4, 0), "26: 25/40");
  // The plus level 5 comes from the argument, since the object's own attack enhancement is 0, and
  // "5%" is GetPlusLevelPercent(5). The defence follows in the same part, with its red "+6 " in
  // part 1.
  EXPECT_EQ(BoxPart(3, 0), "808: 5478[809 5%810]25: 30 ");
  EXPECT_EQ(BoxPart(3, 1), "+6 ");
  EXPECT_EQ(BoxPart(6, 0), "292+9");
  EXPECT_EQ(BoxPart(9, 0), "2478");
  // The bonus is taken from ItemLevelBonusA itself, so this line checks which level is used (the
  // object's 3, not the argument's 8) and not the values of the bonus table.
  EXPECT_EQ(BoxPart(11, 1), " +3[23 +" + std::to_string(ItemLevelBonusA(3)) + "]");
  // The name is bold and orange: the item's options count, not the argument's.
  EXPECT_EQ(BoxColour(0, 0), ITEM_DESC_NAME_OPTIONS);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 1);
  // Without own options the argument's record is shown.
  BCEquipment plain;
  // A new object has no options and no level reduction, so both fall back to the argument: option
  // byte 3 with value 1, and a reduction of 2.
  a.item = &plain;
  Show(a);
  EXPECT_EQ(BoxPart(6, 0), "291+1");
  // The level reduction of the argument, the object's own being 0.
  EXPECT_EQ(BoxPart(2, 1), "-2");
}

TEST_F(ItemDescriptionTest, OptionLinesStartWithoutASpaceAndSplitFourToALine) {
  EXPECT_EQ(OptionLines(OptionRecord().Set(4, 2).bytes, 4), (std::vector<std::string>{"292+2", "", ""}));
  OptionRecord many;
  for (int b = 3; b < 17; ++b) many.Set(b, b);  // fourteen options
  // Four to a line holds for the first two lines; the third takes all that is left, so fourteen
  // options split as 4 + 4 + 6. The text ids do not rise evenly with the byte: byte 8 shows text
  // 308, between 295 and 296.
  EXPECT_EQ(OptionLines(many.bytes, 4), (std::vector<std::string>{"291+3 292+4 293+5 294+6", "295+7 308+8 296+9 297+10",
                                                                  "298+11 31+12 32+13 300+14 299+15 301+16"}));
  // Bytes 0 to 2 are not options; a null record gives empty lines.
  EXPECT_EQ(OptionLines(OptionRecord().Set(0, 1).Set(2, 1).bytes, 4), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(OptionLines(nullptr, 4), (std::vector<std::string>{"", "", ""}));
  // The one-line form the register box uses.
  char first[10];
  // With twenty to a line all fourteen options go on one line, which is then cut to the buffer:
  // ten bytes hold nine characters and the terminator, so the text stops inside "292+4".
  FormatItemOptionLines(many.bytes, 20, first, sizeof first);
  EXPECT_EQ(std::string(first), "291+3 292");
}

TEST_F(ItemDescriptionTest, GradeTextsNameTheTierAndTheStep) {
  // The tier text is 470 + grade / 10 and the step is grade % 10 + 1, followed by text 478. Grade
  // 75 gives 470 + 7 = 477 and step 6, so "477: 6478"; grade 69 is the last step of tier 476.
  struct Case {
    int grade;
    const char* text;
  } cases[] = {{0, "470: 1478"},   {1, "470: 2478"},   {9, "470: 10478"}, {10, "471: 1478"},
               {19, "471: 10478"}, {69, "476: 10478"}, {70, "477: 1478"}, {75, "477: 6478"}};
  for (const Case& c : cases) EXPECT_EQ(Grade(c.grade), c.text) << c.grade;
  // Six bytes leave room for five characters, so the text ends right after the tier's "477: ".
  char small[6];
  FormatItemGradeText(75, small, sizeof small);
  EXPECT_EQ(std::string(small), "477: ");
}

TEST_F(ItemDescriptionTest, PlusLevelPercentagesFollowTheTable) {
  // One entry for each level from 0 to 30. The percentage equals the level up to 9, jumps to 12 at
  // level 10 and from 45 to 70 at the last level. Levels outside the table give 0.
  const int want[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 16, 17,
                        18, 19, 20, 22, 25, 27, 29, 32, 34, 36, 38, 40, 42, 45, 70};
  for (int i = 0; i <= 30; ++i) EXPECT_EQ(GetPlusLevelPercent(i), want[i]) << i;
  EXPECT_EQ(GetPlusLevelPercent(-1), 0);
  EXPECT_EQ(GetPlusLevelPercent(31), 0);
}

TEST_F(ItemDescriptionTest, AnItemEnhancementPutsTheRedBonusInPart1AndMovesTheStatsToPart2) {
  // The first value scales the range as a percentage: 80 * 150 / 100 = 120 and 120 * 150 / 100 =
  // 180, which gives the "(120,180)" below.
  m_def.SetAttack(150, 80, 120);
  m_def.m_iExtraStat2 = 7;
  m_def.m_iDefence = 20;
  Show(Args{});
  EXPECT_EQ(BoxPart(3, 0), "23: (120,180) 156: +7 25: 20 ");
  EXPECT_EQ(BoxPart(3, 1), "");
  BCEquipment item;
  item.SetItemValue1(4);
  Args a;
  a.item = &item;
  a.defencePlus = 3;
  Show(a);
  // A part has a single colour, so a red number in the middle of the line needs a part of its own.
  // The white text after it moves to part 2, and the defence bonus, also red, to part 3. Without
  // the attack enhancement the white text stays together in part 0.
  EXPECT_EQ(BoxPart(3, 0), "23: (120,180)");
  EXPECT_EQ(BoxPart(3, 1), "+4 ");
  EXPECT_EQ(BoxColour(3, 1), ITEM_DESC_RED);
  EXPECT_EQ(BoxPart(3, 2), "156: +7 25: 20");
  EXPECT_EQ(BoxPart(3, 3), "+3 ");
  EXPECT_EQ(BoxColour(3, 3), ITEM_DESC_RED);
  EXPECT_EQ(BoxColour(3, 2), ITEM_DESC_WHITE);
}

TEST_F(ItemDescriptionTest, PriceLinesOfEveryMode) {
  m_def.m_iMaxDurability = 50;
  m_def.m_iRepairPrice = 1000;
  // Larger than 32 bits can hold, so a price narrowed on its way to the text would show up as a
  // different number.
  m_def.m_iPrice1 = 5000000000;
  m_def.m_iPrice2 = 0;
  // The bytes add up to 3, and byte 0 counts towards the price although it gives no option line.
  // The expected prices are 3 * 500,000, for nation 3 it is 3 * 1,000,000, and for nation 4 it is
  // 3 * 5,000.
  const OptionRecord sum3 = OptionRecord().Set(0, 1).Set(5, 2);
  struct Case {
    int mode, nation;
    const char* line;
  } cases[] = {
      {ITEM_TOOLTIP_PRICES, 0, "27: 5,000,000,000 28: 0"},
      {ITEM_TOOLTIP_FIRST_PRICE, 0, "38: 5,000,000,000 "},
      {ITEM_TOOLTIP_REPAIR, 0, "340: 200 "},
      {ITEM_TOOLTIP_OPTION_PRICE, 0, "29: 1,500,000"},
      {ITEM_TOOLTIP_OPTION_PRICE, 3, "29: 3,000,000"},
      {ITEM_TOOLTIP_OPTION_PRICE, 4, "29: 15,000"},
      {ITEM_TOOLTIP_NO_PRICE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    g_iNationCode = c.nation;
    Args a;
    a.mode = c.mode;
    a.wear = 10;
    a.options = sum3.bytes;
    Show(a);
    EXPECT_EQ(BoxPart(5, 0), c.line);
  }
  // Mode 4 without options shows nothing.
  Args a;
  a.mode = ITEM_TOOLTIP_OPTION_PRICE;
  Show(a);
  EXPECT_EQ(BoxPart(5, 0), "");
}

TEST_F(ItemDescriptionTest, TheCountLineNeedsACountAndAClassBit) {
  m_def.m_iDefence = 1;
  m_def.m_iClassFlags = 0x8;
  // The count goes in front of the defence with no space between them, so "24: 525: 1 " is "24: 5"
  // followed by "25: 1 ". A negative count, the maximum count and a stackable item each leave the
  // count out.
  struct Case {
    int count, stackable;
    const char* line;
  } cases[] = {{ITEM_DESC_NO_COUNT_MAX, 0, "25: 1 "}, {-1, 0, "25: 1 "}, {5, 0, "24: 525: 1 "}, {5, 1, "25: 1 "}};
  for (const Case& c : cases) {
    m_def.m_iStackable = c.stackable;
    Args a;
    a.count = c.count;
    Show(a);
    EXPECT_EQ(BoxPart(3, 0), c.line) << c.count;
  }
}

TEST_F(ItemDescriptionTest, ANameOfTenPartsKeepsNineAndTheLinesAfterIt) {
  // Both spellings of the break split the name. Its tenth part, n9, finds no room and is dropped,
  // so the class line follows at 9 directly after n8.
  m_def.m_name = "n0<BR>n1<br>n2<BR>n3<BR>n4<BR>n5<BR>n6<BR>n7<BR>n8<BR>n9";
  m_def.m_iCategory = 2;
  m_def.m_iClassFlags = 0x1;
  m_def.m_iRequiredLevel = 10;
  m_def.m_iPrice1 = 1200;
  Args a;
  a.mode = ITEM_TOOLTIP_FIRST_PRICE;
  a.levelReduction = 3;
  Show(a);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(BoxPart(i, 0), "n" + std::to_string(i)) << i;
  EXPECT_EQ(BoxPart(9, 0), "16: 17");
  EXPECT_EQ(BoxPart(10, 0), "269: 0");
  EXPECT_EQ(BoxPart(11, 0), "38: 1,200 ");
  EXPECT_EQ(BoxPart(12, 0), "");
  // Only the first parts are shown, in white but the name and the price.
  for (int line = 0; line < 13; ++line)
    for (int part = 1; part < 4; ++part) EXPECT_EQ(BoxPart(line, part), "") << line << "," << part;
  EXPECT_EQ(BoxColour(0, 0), ITEM_DESC_NAME);
  EXPECT_EQ(BoxColour(11, 0), ITEM_DESC_SPLIT_PRICE);
  EXPECT_EQ(BoxColour(5, 0), ITEM_DESC_WHITE);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 0);
}

TEST_F(ItemDescriptionTest, AFullLayoutNameOfEightLinesTakesThePriceLineToo) {
  m_def.m_name = "a<BR>b";
  m_def.m_iCategory = 1;
  m_def.m_iDefence = 9;
  m_def.m_iClassFlags = 0x2;
  m_def.m_iPrice1 = 10;
  Args a;
  a.mode = ITEM_TOOLTIP_FIRST_PRICE;
  Show(a);
  EXPECT_EQ(BoxPart(0, 0), "a");
  EXPECT_EQ(BoxPart(1, 0), "b");
  EXPECT_EQ(BoxPart(2, 0), "");
  EXPECT_EQ(BoxPart(8, 0), "16: 18");
  EXPECT_EQ(BoxPart(9, 0), "269: 0");
  EXPECT_EQ(BoxPart(10, 0), "25: 9 ");
  EXPECT_EQ(BoxPart(11, 0), "38: 10 ");
  EXPECT_EQ(BoxColour(11, 0), ITEM_DESC_SPLIT_PRICE);
}

TEST_F(ItemDescriptionTest, TheGridColoursTheNameGradesAndLevels) {
  // At a required level of 10 the grade is shown as a plain number, and the bonus is grade times
  // gradeAttack: 8 * 1 gives "8478 23: +8". The colour depends on the bonus as well, since grade
  // 10 without one stays white. At level 400 the tier and step form is used: grade 12 is tier 471,
  // step 3.
  struct Case {
    const char* what;
    int requiredLevel, grade, gradeAttack;
    uint32_t colour;
    const char* line;
  } cases[] = {
      {"grade 3 with a bonus", 10, 3, 1, ITEM_DESC_WHITE, "3478 23: +3"},
      {"grade 8 with a bonus", 10, 8, 1, ITEM_DESC_GRADE_8_9, "8478 23: +8"},
      {"grade 10 with a bonus", 10, 10, 1, ITEM_DESC_GRADE_10, "10478 23: +10"},
      {"grade 10 without one", 10, 10, 0, ITEM_DESC_WHITE, "10478"},
      {"high level", 400, 12, 1, ITEM_DESC_GRADE_HIGH, "471: 3478"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TooltipItemDef def(40100);
    def.m_iMaxDurability = 5;
    def.m_iRequiredLevel = c.requiredLevel;
    def.m_iGradeAttackPerGrade = c.gradeAttack;
    Args a;
    a.grade = c.grade;
    Show(&def, a);
    EXPECT_EQ(BoxPart(9, 0), c.line);
    EXPECT_EQ(BoxColour(9, 0), c.colour);
  }
  // High-level grades add their attack and defence bonuses in green.
  m_def.m_iRequiredLevel = 450;
  m_def.m_iDefence = 100;
  m_def.m_iGradeAttackBonusPerGrade = 2;
  m_def.m_fGradeDefenceFactorPerGrade = 0.05f;
  Args a;
  a.grade = 3;
  a.defenceLevel = 2;
  Show(a);
  EXPECT_EQ(BoxPart(9, 0), "470: 4478");
  EXPECT_EQ(BoxPart(9, 1), " 23:  25: ");
  // The attack bonus is 3 * 2 = 6 and the defence bonus 100 * 0.05 * 3 = 15. The two labels stand
  // together in part 1 and the two numbers in part 2, so that the numbers can have a colour of
  // their own.
  EXPECT_EQ(BoxPart(9, 2), "+6+15");
  EXPECT_EQ(BoxColour(9, 2), ITEM_DESC_GRADE_HIGH);
  EXPECT_EQ(BoxPart(11, 0), "1132: ");
  EXPECT_EQ(BoxPart(11, 1), " +2[25 +" + std::to_string(ItemLevelBonusC(2)) + "]");
  EXPECT_EQ(BoxColour(11, 1), ITEM_DESC_LEVEL);
  EXPECT_EQ(BoxColour(0, 0), ITEM_DESC_NAME);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 0);
  EXPECT_EQ(g_tooltipBox.m_iManyColorMode, 1);
  // Grade 0 of a high-level item shows the first step, kind 35 not.
  a.grade = 0;
  Show(a);
  EXPECT_EQ(BoxPart(9, 0), "470: 1478");
  m_def.m_iKind = 35;
  Show(a);
  EXPECT_EQ(BoxPart(9, 0), "");
}

TEST_F(ItemDescriptionTest, ExpiryAndTimeLinesUseTheLocalCalendar) {
  // 1971-01-02 03:04:05 in the test's time zone (UTC).
  const int moment = 365 * 86400 + 86400 + 3 * 3600 + 4 * 60 + 5;
  struct Case {
    int id, kind;
    const char* line;
  } cases[] = {{40100, 0, "742: 1971417 1418 2419 3420 4421 5422"},
               {40100, 1, "732: 1971417 1418 2419 3420 4421 5422"},
               {49652, 1, "416: 1971417 1418 2419 3420 4421 5422"}};
  // Each number is followed directly by the text of its unit: 1971 and text 417, then 1 and 418, 2
  // and 419, and so on. The kind picks the label, 742 or 732, but id 49652 shows label 416 with
  // kind 1.
  for (const Case& c : cases) {
    TooltipItemDef def(c.id);
    Args a;
    a.expiryTime = moment;
    a.expiryKind = 0x100 | c.kind;  // only the low byte counts
    Show(&def, a);
    EXPECT_EQ(BoxPart(10, 0), c.line) << c.id;
  }
  // A timed item's time replaces the class list; a dated one shows a date.
  m_def.m_iClassFlags = 0x1;
  // With kind 8 the value is shown as a plain number, 90 followed by text 422. Below, with kind 0,
  // the same argument is read as a moment and written as a date.
  m_def.m_iKind = 8;
  Args a;
  a.timeValue = 90;
  Show(a);
  EXPECT_EQ(BoxPart(1, 0), "442: 90422");
  m_def.m_iKind = 0;
  a.timeValue = moment;
  Show(a);
  EXPECT_EQ(BoxPart(1, 0), "416: 1971417 1418 2419 3420 4421 5422");
  // The price-label set shows its first price in the class line.
  TooltipItemDef label(49455);
  label.m_iPrice1 = 1234;
  Show(&label, Args{});
  EXPECT_EQ(BoxPart(1, 0), "29: 1,234");
}

TEST_F(ItemDescriptionTest, TheShortLayoutShowsTheItemsDefenceEnhancementButForDal) {
  BCEquipment item;
  item.SetItemValue2(5);
  Args a;
  a.item = &item;
  Show(a);
  // The definition has no defence, so the label stands without a value and the object's
  // enhancement follows it in red. Id 47816 leaves the whole line empty for the same object.
  EXPECT_EQ(BoxPart(3, 0), " 25: ");
  EXPECT_EQ(BoxPart(3, 1), "+5 ");
  EXPECT_EQ(BoxColour(3, 1), ITEM_DESC_RED);
  TooltipItemDef dal(47816);
  Show(&dal, a);
  EXPECT_EQ(BoxPart(3, 0), "");
  EXPECT_EQ(BoxPart(3, 1), "");
}

TEST_F(ItemDescriptionTest, HelpLinesAreWrappedAt300PixelsInTheirColour) {
  std::string help;
  for (int i = 0; i < 40; ++i) help += "wide words ";
  BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
  ASSERT_NE(entry, nullptr);
  entry->iKey = 40100;
  // The entry points into the local string, so help has to outlive the Show call below.
  entry->pszText = help.c_str();
  g_bcItemSkillDesc.Insert(entry, 40100);
  Show(Args{});
  // More than one line proves that the text was really wrapped; a single line would make the width
  // check below say little.
  ASSERT_GT(g_tooltipBox.m_iAppendedCount, 1);
  std::string joined;
  for (int i = 0; i < g_tooltipBox.m_iAppendedCount; ++i) {
    const int line = TOOLTIP_APPEND_FIRST_LINE + i;
    PlatTextSize size;
    ASSERT_TRUE(g_pTextureFonts[6]->GetTextExtent(BoxPart(line, 0).c_str(), &size));
    EXPECT_LE(size.cx, ITEM_DESC_HELP_WIDTH) << i;
    EXPECT_EQ(BoxColour(line, 0), ITEM_DESC_HELP);
    joined += BoxPart(line, 0);
  }
  // Joined again, the lines give the text byte for byte, so wrapping keeps the spaces at the
  // breaks and adds nothing.
  EXPECT_EQ(joined, help);
  // The result tells whether the id has a help text: 40100 was inserted above, 40101 was not.
  EXPECT_EQ(AddItemHelpLines(0, 0, 40100), 1);
  EXPECT_EQ(AddItemHelpLines(0, 0, 40101), 0);
}

TEST_F(ItemDescriptionTest, ALongDoubleBytePartIsCutAtAWholeCharacter) {
  std::string name;
  for (int i = 0; i < 150; ++i) name += kHangul;  // 300 bytes
  // A part holds at most 255 bytes, and the two prefixes put that limit at different places.
  // Without a prefix 255 falls inside a character, so the cut is at 254 (127 characters). With "A"
  // in front, 1 + 127 * 2 = 255 fits exactly.
  for (const std::string& prefix : {std::string(), std::string("A")}) {
    SCOPED_TRACE(prefix.size());
    m_def.m_name = prefix + name;
    Show(Args{});
    const std::string shown = BoxPart(0, 0);
    EXPECT_LE(shown.size(), 255u);
    EXPECT_GE(shown.size(), 254u);
    EXPECT_EQ((shown.size() - prefix.size()) % 2, 0u);
    EXPECT_EQ(shown.substr(0, prefix.size()), prefix);
    for (size_t i = prefix.size(); i < shown.size(); i += 2) EXPECT_EQ(shown.substr(i, 2), kHangul) << i;
  }
}

TEST_F(ItemDescriptionTest, TheRecordingDeviceDrawsTheBoldNameAndTheOptionLinesInTheirColours) {
  const OptionRecord options = OptionRecord().Set(3, 4);
  m_def.m_iDefence = 3;
  Args a;
  a.options = options.bytes;
  Show(a);
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  // Drops what was recorded before, so that the counts below cover the box's own drawing.
  device->m_vertices.clear();
  DrawTooltipBox();
  std::vector<uint32_t> colours;
  // Every glyph is a quad of two triangles, six vertices. Taking the colour of each sixth vertex
  // gives one entry per glyph, so a count of a colour is a count of glyphs.
  for (const auto& v : device->m_vertices)
    for (size_t q = 0; q + 6 <= v.size(); q += 6) colours.push_back(v[q].color);
  auto count = [&](uint32_t c) { return std::count(colours.begin(), colours.end(), c); };
  // "Sword" is five glyphs; "291+4" five.
  EXPECT_EQ(count(ITEM_DESC_NAME_OPTIONS), 5);
  EXPECT_EQ(count(ITEM_DESC_OPTIONS), 5);
  EXPECT_EQ(g_tooltipBox.m_abBold[0], 1);
}

}  // namespace

// ---- built on change ----

// What the box holds and shows: every line's parts and colours, the bold
// lines, the mode, the appended lines and the box's place.
std::string BoxState() {
  // Writes the whole box into one string, so that two frames can be compared at once and a failure
  // shows which line differs. Lines without text are skipped, so a colour or bold flag left on an
  // empty line makes no difference.
  const TooltipBox& b = g_tooltipBox;
  std::string s = std::to_string(b.m_bVisible) + "," + std::to_string(b.m_iManyColorMode) + "," +
                  std::to_string(b.m_iAppendedCount) + "," + std::to_string(b.m_iLeft) + "," +
                  std::to_string(b.m_iTop) + "," + std::to_string(b.m_iRight) + "," + std::to_string(b.m_iBottom);
  for (int line = 0; line < TOOLTIP_LINE_COUNT; ++line) {
    if (BoxLine(line).empty()) continue;
    s += "\n" + std::to_string(line) + (b.m_abBold[line] ? "B" : "") + ":";
    for (int part = 0; part < TOOLTIP_PART_COUNT; ++part)
      s += "[" + BoxPart(line, part) + "|" + std::to_string(BoxColour(line, part)) + "]";
  }
  return s;
}

TEST_F(ItemDescriptionTest, AChangeOfWhatTheDescriptionShowsShowsAtTheNextFrame) {
  struct Frame {
    int x = 100, y = 400;
    Args a;
  };
  // Declared outside the loop because the help entry points into it: it must stay valid through
  // the frames drawn after the change and until the manager is cleared.
  std::string help = "a help text of its own";
  struct Case {
    const char* name;
    // A std::function and not a plain function pointer as in the tables above, since some of the
    // changes capture the fixture or the help string.
    std::function<void(Frame&, BCEquipment&, BCEquipment&)> change;
    bool visible;  // the box differs from the frame before
  };
  const Case cases[] = {
      {"the item's wear", [](Frame&, BCEquipment& item, BCEquipment&) { item.SetDurability(5); }, true},
      {"the item's grade", [](Frame&, BCEquipment& item, BCEquipment&) { item.SetGrade(7); }, true},
      {"the item's option", [](Frame&, BCEquipment& item, BCEquipment&) { item.SetOption(3 + 6, 4); }, true},
      {"the item's enhancement", [](Frame&, BCEquipment& item, BCEquipment&) { item.SetItemValue2(6); }, true},
      {"the item's expiry", [](Frame&, BCEquipment& item, BCEquipment&) { item.SetItemValueG(1700003600); }, true},
      {"another item under the pointer", [](Frame& f, BCEquipment&, BCEquipment& other) { f.a.item = &other; }, true},
      {"the pointer moving", [](Frame& f, BCEquipment&, BCEquipment&) { f.x = 300; }, true},
      {"the price mode", [](Frame& f, BCEquipment&, BCEquipment&) { f.a.mode = ITEM_TOOLTIP_NO_PRICE; }, true},
      {"the count", [](Frame& f, BCEquipment&, BCEquipment&) { f.a.count = 7; }, true},
      {"the definition's price", [this](Frame&, BCEquipment&, BCEquipment&) { m_def.m_iPrice1 = 777; }, true},
      {"the definition's name", [this](Frame&, BCEquipment&, BCEquipment&) { m_def.m_name = "Axe"; }, true},
      {"the text table",
       [](Frame&, BCEquipment&, BCEquipment&) {
         g_bcTextList.Init(2000);
         g_bcTextList.Insert(26, "Wear");
       },
       true},
      {"the help text",
       [&help](Frame&, BCEquipment&, BCEquipment&) {
         BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
         entry->iKey = 40100;
         entry->pszText = help.c_str();
         g_bcItemSkillDesc.Insert(entry, 40100);
       },
       true},
      {"the time zone",
       [](Frame&, BCEquipment&, BCEquipment&) {
         // In the POSIX form the sign is reversed: "XYZ-9" is nine hours ahead of UTC. The item's
         // expiry of 1700000000 therefore moves from 22:13:20 to 07:13:20 of the next day.
         setenv("TZ", "XYZ-9", 1);
         tzset();
       },
       true},
      // Another description in the box between two frames of this one.
      {"another box between",
       [](Frame&, BCEquipment&, BCEquipment&) {
         // This definition is gone when the change returns, so the following frame has to be built
         // from m_def again and must not lean on the shield.
         TooltipItemDef shield(40200);
         shield.m_name = "Shield";
         shield.m_iDefence = 3;
         g_tooltipBox.Clear();
         ShowItemTooltip(600, 100, &shield, ITEM_TOOLTIP_NO_PRICE, ITEM_DESC_NO_COUNT, nullptr, 0, 0, 0, nullptr, 0, 0,
                         0, 0, 0, 0, 0, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases change global state and the shared m_def, so everything they touch is set up anew
    // each time. Otherwise the zone, the text table or the name "Axe" of one case would carry over
    // into the next.
    setenv("TZ", "UTC", 1);
    tzset();
    InsertSelfNamedTexts();
    g_bcItemSkillDesc.Clear();
    m_def.m_name = "Sword";
    m_def.m_iClassFlags = 0x8;
    m_def.m_iMaxDurability = 40;
    m_def.m_iDefence = 30;
    m_def.m_iPrice1 = 100;
    BCEquipment item, other;
    item.SetDurability(20);
    item.SetGrade(2);
    item.SetOption(3 + 1, 9);
    item.SetItemValueG(1700000000);
    other.SetDurability(33);
    Frame f;
    f.a.item = &item;
    f.a.mode = ITEM_TOOLTIP_PRICES;
    f.a.count = 3;
    // One frame as the tests see it: the box is cleared and the description shown again. It
    // captures f by reference, so a change made to f between two calls takes effect at the next
    // one.
    const auto frame = [&] {
      g_tooltipBox.Clear();
      ShowItemTooltip(f.x, f.y, &m_def, f.a.mode, f.a.count, f.a.item, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
      return BoxState();
    };
    frame();
    const std::string before = frame();
    // The description has now been shown three times with equal input and must not have changed.
    // The change below thus meets a description that is already settled, which is where an
    // outdated one would show.
    ASSERT_EQ(frame(), before);
    c.change(f, item, other);
    const std::string shown = frame();
    // What a description built from nothing shows: one built elsewhere
    // first leaves nothing of the frames before.
    const int x = f.x;
    // One pixel to the side and back puts a frame with different input in between, so the last
    // frame cannot just repeat the one held in shown.
    f.x = x + 1;
    frame();
    f.x = x;
    EXPECT_EQ(shown, frame());
    if (c.visible) {
      EXPECT_NE(shown, before);
    }
  }
}
