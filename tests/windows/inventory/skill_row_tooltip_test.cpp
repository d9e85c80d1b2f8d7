// The skill tooltip of the quick-slot bar and the skill window reads the
// skill's MP fields from its definition: its MP line shows the per-level
// step, and a skill of no definition shows nothing. An active skill shows
// its help text wrapped below, kept between frames until the text or the
// wrap font changes.
#include "windows/inventory/skill_row_tooltip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "support/numbered_texts.h"
#include "support/tooltip_box_shown.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/text_services.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/short_tooltips.h"

namespace {
constexpr int kSkill = 42205;
const int kTexts[] = {22, 369};

class SkillRowTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertNumberedTexts(kTexts);
    g_tooltipBox.Clear();
    m_def = new BCEquipmentDef(nullptr, kSkill);
    m_def->m_bValid = 1;
    m_def->m_pszName = "Fire Bolt";
    m_def->m_iValue182 = 12;
    m_def->m_iValue194 = 4;
    m_def->m_aiValues30[0] = 6;
    m_def->m_aiValues30[2] = 9;
    m_def->m_aiStats[0] = 1;  // the skill takes points
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_def, kSkill), 1);
  }
  void TearDown() override {
    g_bcVoDefMgr.RemoveDef(m_def);
    g_tooltipBox.Clear();
  }
  BCEquipmentDef* m_def = nullptr;
};

TEST_F(SkillRowTooltipTest, TheMpFieldsComeFromTheSkillsDefinition) {
  SkillRowFields f;
  GetSkillRowFields(kSkill, &f);
  EXPECT_EQ(f.bGrows, 1);
  EXPECT_EQ(f.mana.iBase, 12);
  EXPECT_EQ(f.mana.iPerLevelStep, 4);
  EXPECT_EQ(f.mana.aiGradeSteps[0], 6);
  EXPECT_EQ(f.mana.aiGradeSteps[2], 9);
  EXPECT_EQ(GetSkillRowMp(f, nullptr), 16) << "without the player's entry: base plus one level";
}

TEST_F(SkillRowTooltipTest, TheTooltipsMpLineShowsThePerLevelStep) {
  ShowSkillRowTooltip(300, 300, kSkill);
  ASSERT_EQ(g_tooltipBox.m_bVisible, 1);
  EXPECT_STREQ(g_tooltipBox.m_aszText[0][0], "Fire Bolt");
  EXPECT_STREQ(g_tooltipBox.m_aszText[1][0], "text 369: 4");
  // A skill that costs no MP per level has no MP line.
  g_tooltipBox.Clear();
  m_def->m_iValue194 = 0;
  ShowSkillRowTooltip(300, 300, kSkill);
  EXPECT_STREQ(g_tooltipBox.m_aszText[1][0], "");
  // No definition: no tooltip.
  g_tooltipBox.Clear();
  ShowSkillRowTooltip(300, 300, kSkill + 1);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}

// An active skill with a help text of the item and skill help table.
class SkillHelpTooltipTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_TRUE(MakeWrapFont(9));
    InsertNumberedTexts(kTexts);
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    g_tooltipBox.Clear();
    m_savedScreen[0] = g_iScreenWidth;
    m_savedScreen[1] = g_iScreenHeight;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    for (int id : {kSkill, kSkill + 1}) {
      auto* def = new BCEquipmentDef(nullptr, id);
      def->m_bValid = 1;
      def->m_pszName = "Fire Bolt";
      def->m_bLearnedSkill = 1;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
      m_defs.push_back(def);
    }
  }
  void TearDown() override {
    for (BCEquipmentDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    g_bcItemSkillDesc.Clear();
    g_tooltipBox.SetFonts(nullptr, nullptr);
    g_tooltipBox.Clear();
    g_iScreenWidth = m_savedScreen[0];
    g_iScreenHeight = m_savedScreen[1];
    FreeWrapFont();
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  static void Describe(int id, const char* text) {
    BCHelpTextEntry* entry = g_bcItemSkillDesc.AllocEntries(1);
    ASSERT_NE(entry, nullptr);
    entry->iKey = id;
    entry->pszText = text;
    g_bcItemSkillDesc.Insert(entry, id);
  }
  // The help lines one frame of the tooltip shows.
  static std::vector<std::string> Frame(int id) {
    g_tooltipBox.Clear();
    ShowSkillRowTooltip(300, 300, id);
    std::vector<std::string> out;
    for (int i = 0; i < g_tooltipBox.m_iAppendedCount; ++i) {
      EXPECT_EQ(g_tooltipBox.m_adwColors[0][TOOLTIP_APPEND_FIRST_LINE + i], SHORT_TIP_HELP);
      out.emplace_back(g_tooltipBox.m_aszText[TOOLTIP_APPEND_FIRST_LINE + i][0]);
    }
    return out;
  }
  // The text wrapped afresh, as every frame wrapped it before.
  static std::vector<std::string> Wrapped(const char* text) {
    char lines[20][WRAP_LINE_BYTES] = {};
    const int n = WrapTextToLines(text, 300, 20, lines);
    return std::vector<std::string>(lines, lines + n);
  }
  // What a frame of the tooltip at (x, 300) leaves in the box: each shown
  // line's text, colour and place, the box's corners and modes.
  static std::vector<std::string> Box(int id, int x = 300) {
    g_tooltipBox.Clear();
    ShowSkillRowTooltip(x, 300, id);
    return TooltipBoxShown();
  }
  // The same frame built afresh: a frame at another place first leaves
  // nothing to set again.
  static std::vector<std::string> FreshBox(int id) {
    Box(id, 301);
    return Box(id);
  }
  UiFontSet m_fonts;
  std::vector<BCEquipmentDef*> m_defs;
  int m_savedScreen[2] = {};
};

TEST_F(SkillHelpTooltipTest, AnActiveSkillShowsItsHelpAndAPassiveOneNone) {
  std::string help = "A bolt of fire that burns<br>what it hits";
  Describe(kSkill, help.c_str());
  EXPECT_EQ(Frame(kSkill), (std::vector<std::string>{"A bolt of fire that burns", "what it hits"}));
  EXPECT_STREQ(g_tooltipBox.m_aszText[0][0], "Fire Bolt - MP:0");
  m_defs[0]->m_bLearnedSkill = 0;
  EXPECT_TRUE(Frame(kSkill).empty()) << "a passive skill has no description";
  m_defs[0]->m_bLearnedSkill = 1;
  EXPECT_TRUE(Frame(kSkill + 1).empty()) << "a skill without a help text";
}

TEST_F(SkillHelpTooltipTest, AChangeOfTheHelpShowsAtTheNextFrame) {
  std::string help, other = "Another help";
  struct Case {
    const char* name;
    std::function<void()> change;
    int shown;  // the skill the next frame shows
  };
  const Case cases[] = {
      {"the help's bytes in place", [&] { help.replace(0, 6, "Second"); }, kSkill},
      {"another help text", [&] { g_bcItemSkillDesc.Clear(), Describe(kSkill, other.c_str()); }, kSkill},
      {"the help removed", [] { g_bcItemSkillDesc.Clear(); }, kSkill},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }, kSkill},
      {"another skill", [&] { Describe(kSkill + 1, other.c_str()); }, kSkill + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bcItemSkillDesc.Clear();
    ASSERT_TRUE(MakeWrapFont(9));
    help = "A first help text long enough to take a second line of the tooltip box, and a third one";
    Describe(kSkill, help.c_str());
    Frame(kSkill);
    const std::vector<std::string> before = Frame(kSkill);  // a frame over the box a frame left
    ASSERT_EQ(before, Wrapped(help.c_str()));
    ASSERT_GE(before.size(), 2u);
    c.change();
    const BCHelpTextEntry* entry = g_bcItemSkillDesc.FindEntry(c.shown);
    const std::vector<std::string> after = Frame(c.shown);
    EXPECT_EQ(after, entry ? Wrapped(entry->pszText) : std::vector<std::string>{});
    EXPECT_NE(after, before);
  }
}

TEST_F(SkillHelpTooltipTest, AChangeOfTheTooltipsLinesOrItsBoxShowsAtTheNextFrame) {
  BCEquipmentDef* def = nullptr;
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the MP the name line shows", [&] { def->m_iValue182 = 50; }},
      {"the per-level step of the second line", [&] { def->m_iValue194 = 7; }},
      {"the second line's word",
       [] {
         g_bcTextList.Init(2000);
         g_bcTextList.Insert(369, "Step");
       }},
      {"the skill's name", [&] { def->m_pszName = "Ice Bolt"; }},
      {"the box's font", [] { ASSERT_TRUE(MakeDxFont(3, 14)); }},
      {"the screen's width", [] { g_iScreenWidth = 420; }},
      {"the help", [] { g_bcItemSkillDesc.Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsertNumberedTexts(kTexts);
    ASSERT_TRUE(MakeDxFont(3, 10));
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    g_iScreenWidth = 1024;
    g_bcItemSkillDesc.Clear();
    Describe(kSkill, "A help text long enough to take a second line of the tooltip box, and a third one");
    def = m_defs[0];
    def->m_pszName = "Fire Bolt";
    def->m_iValue182 = 12;
    def->m_iValue194 = 4;
    def->m_aiStats[0] = 1;
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    const std::vector<std::string> before = FreshBox(kSkill);
    ASSERT_EQ(Box(kSkill), before) << "an unchanged frame";
    c.change();
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    const std::vector<std::string> after = Box(kSkill);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, FreshBox(kSkill));
  }
}

}  // namespace
