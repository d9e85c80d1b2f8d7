// The NPC dialog's script pages on the null device: where the text and the
// menu lines go, which lines show, the quest pages a quest line leads to and
// the line buttons' link back to their script entry.
#include "windows/quest/npc_dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "app/text_pointer_copies.h"
#include "core/defs/boss_mob_list.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/duel_names.h"
#include "net/unit_cmd.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/move_scroll_list.h"
#include "rules/npc_action_table.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/warp_list_row.h"
#include "rules/world_click.h"
#include "support/def_writer.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/res_writer.h"
#include "support/tooltip_box_shown.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/tooltip_box.h"
#include "ui/txt_button.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/quest/npc_dialog_line.h"

namespace {

// HoldQuest stores this id in one byte of a quest record, so it must stay below 256.
constexpr int kQuest = 40;
constexpr int kQuestPageStart = 2001, kQuestPageUnmet = 2002, kQuestPageMet = 2003, kQuestPageDone = 2004;

// The label is repeated for all five texts, so the tests read the same in any edition. values[0]
// is the action code, values[1] its argument (the quest id on quest lines) and values[2] the quest
// step; the hover-help test fills values[8] with a help id.
ScriptEntrySpec Entry(const std::string& label, int action, int argument = 0, int step = 0) {
  ScriptEntrySpec e;
  e.texts = {label, label, label, label, label};
  e.values[0] = action;
  e.values[1] = argument;
  e.values[2] = step;
  return e;
}
// The second argument is the parent page that the back button returns to; it is 0 here, and the
// back-button test builds its own record with 480.
std::string Page(const std::string& text, const std::vector<ScriptEntrySpec>& entries) {
  return ScriptRecordBytes(0, 0, {text, text, text, text, text}, {"NULL", "NULL", "NULL", "NULL", "NULL"}, entries);
}

// Row places are measured with the same font the dialog wraps its text in, so the expected
// positions hold whatever height that font has.
int LineHeight() { return TextHeightIn(g_pDxFonts[6], "A"); }

// m_dialog stands alone and is laid out by hand; tests that go through the manager use the dialogs
// held in g_bcUI, where 0 is the NPC's, 1 the portal's and 2 the bosses'.
class NpcDialogTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Insert gets a bare pointer. A deque does not move its elements when it grows at the end, so
    // the earlier strings' pointers stay valid; a vector would move short strings, and their
    // characters with them.
    for (int id : {700, 701, 702, 703}) g_bcTextList.Insert(id, m_texts.emplace_back("T" + std::to_string(id)).c_str());
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    ASSERT_TRUE(m_fonts.Create());
    // No picture is loaded into m_dialog, so the size of the wide page is given by hand. Its 620
    // pixels leave 580 for the text.
    m_dialog.SetBackgroundSize(620, 300);
    m_dialog.Layout(0);
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_pUnitDef = &m_def;
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    // The controls go first, while the fonts, the script table and the quest definitions they were
    // built from still exist; the list of texts is released before the strings in m_texts are
    // destroyed.
    m_dialog.ReleaseControls();
    g_bcMyUnit.Set(nullptr);
    // m_def is declared after m_me and therefore destroyed before it. Clearing the pointer keeps
    // the unit from holding a definition that is gone when its own destructor runs.
    m_me.m_pUnitDef = nullptr;
    g_bcScriptTable.Clear();
    g_bcQuestManager.Clear();
    m_fonts.Release();
    g_bcTextList.Release();
    g_iLastNpcKind = 0;
    UIManagerTest::TearDown();
  }
  // Writes the records (id, bytes) and loads them as the script table.
  void LoadPages(const std::vector<std::pair<int, std::string>>& pages) {
    // Each call writes the file anew and loads it, so a test can put a different page under id 500
    // again and again. Script pointers taken before a call should not be used after it.
    ResFileWriter script;
    for (const auto& [id, bytes] : pages) script.Add(uint32_t(id), bytes);
    WriteFile("res/script.RES", script.Build());
    ASSERT_EQ(LoadScript(SCRIPT_FILE_NAME), 1);
  }
  std::vector<std::string> RowTexts() const { return RowTexts(m_dialog); }
  // Rows are read by position up to the row count without a null check, so this suits only lists
  // without gaps. The warp list and the five-choice list can leave a row empty, where GetRow
  // returns null.
  static std::vector<std::string> RowTexts(const BCNpcDialog& dialog) {
    std::vector<std::string> out;
    for (int k = 0; k < dialog.GetRowCount(); ++k) out.push_back(dialog.GetRow(k)->m_szText);
    return out;
  }
  // A quest definition whose four pages are the 200x pages of step 0.
  BSQuestDef* AddQuest(int repeatable, int requiredClass = 0) {
    // The definition is handed to the quest manager and never deleted here; TearDown empties the
    // manager. A second call with the same id puts a fresh definition in its place, without the
    // requirements a test set on the old one.
    auto* def = new BSQuestDef;
    def->m_iQuestId = kQuest;
    def->m_bRepeatable = uint8_t(repeatable);
    def->m_byRequiredClass = uint8_t(requiredClass);
    def->m_aiStartPage[0] = kQuestPageStart;
    def->m_aiUnfulfilledPage[0] = kQuestPageUnmet;
    def->m_aiFulfilledPage[0] = kQuestPageMet;
    def->m_aiCompletedPage[0] = kQuestPageDone;
    g_bcQuestManager.SetQuestDef(kQuest, def);
    return def;
  }
  // Gives the player one quest record of kQuest in the state.
  void HoldQuest(int state) {
    // A state of 0 is a quest in progress and 1 a completed one. The rest of the record stays
    // zero.
    uint8_t entry[QUEST_ENTRY_SIZE] = {};
    entry[QUEST_ENTRY_ID] = uint8_t(kQuest);
    entry[QUEST_ENTRY_STATE] = uint8_t(state);
    ASSERT_EQ(m_me.SetQuestList(1, entry), 1);
  }
  std::string OpenBoxText() const {
    // An empty result means no box or a closed one, so a test must close an earlier box before it
    // can tell a new refusal from an old one.
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box && box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }

  BCNpcDialog m_dialog;
  BCVoUnit m_me;
  BCVoUnitDef m_def{nullptr, 14000};
  std::deque<std::string> m_texts;
  UiFontSet m_fonts;
};

std::string Lines(int count) {
  std::string text;
  // Lines(3) gives L0, L1 and L2 with a break tag between them; none stands before the first,
  // where it would add an empty line at the top.
  for (int i = 0; i < count; ++i) text += (i ? "<br>L" : "L") + std::to_string(i);
  return text;
}

TEST_F(NpcDialogTest, MenuLinesSitBelowTheTextOrAtThePageFootWhenTheTextIsLong) {
  const int h = LineHeight();
  ASSERT_GT(h, 0);
  struct Case {
    int textLines;
    int firstLineRow;  // the line index of the first menu line
    int visibleLines;
  };
  // The menu starts one blank line below the text, but the text counts for no more than the 22
  // visible lines: 10 gives 11, 1 gives 2, and 24 gives 22 + 1 = 23 instead of 25.
  const Case cases[] = {{10, 11, 22}, {24, 23, 22}, {1, 2, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textLines);
    LoadPages({{500, Page(Lines(c.textLines), {Entry("A", 24), Entry("B", 86), Entry("C", 57)})}});
    m_dialog.Open(11003, 500, 0, 0);
    ASSERT_EQ(m_dialog.m_bVisible, 1);
    ASSERT_EQ(m_dialog.GetRowCount(), 3);
    EXPECT_EQ(m_dialog.m_iVisibleLines, c.visibleLines);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(m_dialog.GetRow(k)->m_iTop, m_dialog.m_iTop + 36 + (c.firstLineRow + k) * h) << k;
      EXPECT_EQ(m_dialog.GetRow(k)->m_iLeft, m_dialog.m_iLeft + 14) << k;
    }
  }
}

TEST_F(NpcDialogTest, TextWrapping) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // Two double-byte characters whose lead bytes are above 0x80.
  const std::string wide = "\xB0\xA1\xB0\xA2";
  // An empty line is stored as a single space, so it counts as a line and the text after it is not
  // pulled up.
  const Case cases[] = {
      {"capital break tag", "one<BR>two<Br>three", {"one", "two", "three"}},
      {"control bytes are dropped",
       "a\x01\x1F"
       "b\x7F"
       "c",
       {"abc"}},
      {"an empty line keeps its place", "one<br><br>two", {"one", " ", "two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPages({{500, Page(c.text, {Entry("A", 24)})}});
    m_dialog.Open(1, 500, 0, 0);
    ASSERT_EQ(m_dialog.m_iLineCount, int(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(m_dialog.m_aszLines[i]), c.lines[i]) << i;
  }
  // More than 30 lines keep the first 30.
  LoadPages({{500, Page(Lines(45), {Entry("A", 24)})}});
  m_dialog.Open(1, 500, 0, 0);
  EXPECT_EQ(m_dialog.m_iLineCount, 30);
  EXPECT_STREQ(m_dialog.m_aszLines[29], "L29");
  // A long run of double-byte characters breaks between characters: every
  // line holds whole pairs.
  std::string run;
  // The run is 800 bytes without a tag, so only the wrap can break it. A line of odd length, or
  // one not starting with 0xB0, would mean a character was split.
  for (int i = 0; i < 200; ++i) run += wide;
  LoadPages({{500, Page(run, {Entry("A", 24)})}});
  m_dialog.Open(1, 500, 0, 0);
  ASSERT_GT(m_dialog.m_iLineCount, 1);
  for (int i = 0; i < m_dialog.m_iLineCount; ++i) {
    const size_t len = std::strlen(m_dialog.m_aszLines[i]);
    EXPECT_EQ(len % 2, 0u) << i;
    EXPECT_LE(len, 120u) << i;
    if (len) {
      EXPECT_EQ(uint8_t(m_dialog.m_aszLines[i][0]), 0xB0) << i;
    }
  }
}

TEST_F(NpcDialogTest, ALineOfNarrowCharactersBreaksAtTheLineBytesKeepingTheRest) {
  // 121 narrow characters fit the wide page's 580 pixels but not a stored
  // line's 120 bytes.
  const std::string narrow(121, '.');
  // The check on the width comes first: were 121 dots wider than 580 pixels, the line would break
  // by width and the 120-byte limit would go untested.
  PlatTextSize size;
  g_pDxFonts[6]->GetTextExtent(narrow.c_str(), &size);
  ASSERT_LT(size.cx, 580) << "the case needs a character this narrow";
  const std::string text = std::string(200, '.') + "<br>end";
  LoadPages({{500, Page(text, {Entry("A", 24)})}});
  m_dialog.Open(1, 500, 0, 0);
  size_t total = 0;
  // The lines other than the closing one must add up to the 200 dots: a full line of 120 bytes and
  // then the rest.
  for (int i = 0; i < m_dialog.m_iLineCount; ++i) {
    EXPECT_LE(std::strlen(m_dialog.m_aszLines[i]), 120u) << i;
    if (std::strcmp(m_dialog.m_aszLines[i], "end")) total += std::strlen(m_dialog.m_aszLines[i]);
  }
  EXPECT_EQ(std::strlen(m_dialog.m_aszLines[0]), 120u);
  EXPECT_EQ(total, 200u) << "no byte of the text is lost";
  EXPECT_STREQ(m_dialog.m_aszLines[m_dialog.m_iLineCount - 1], "end");
  // A double-byte character at the limit moves whole to the next line.
  const std::string mixed = std::string(119, '.') + "\xB0\xA1" + "tail";
  LoadPages({{500, Page(mixed, {Entry("A", 24)})}});
  m_dialog.Open(1, 500, 0, 0);
  g_pDxFonts[6]->GetTextExtent(mixed.c_str(), &size);
  ASSERT_LT(size.cx, 580);
  // The pair would take bytes 120 and 121 of the line. Only one fits, so the line ends at 119 and
  // the next starts with the whole character. The width was checked again above, so the byte limit
  // is what decides.
  EXPECT_EQ(std::strlen(m_dialog.m_aszLines[0]), 119u);
  EXPECT_EQ(std::string(m_dialog.m_aszLines[1]), "\xB0\xA1tail");
}

TEST_F(NpcDialogTest, WhichEntriesBecomeMenuLines) {
  AddQuest(0);
  // Built without Entry, its labels stay unset; such an entry makes no line and leaves no gap.
  ScriptEntrySpec absent;  // no label in the running edition
  std::string longLabel(101, 'x');
  LoadPages({{500, Page("Hi", {Entry("Shop", 6), absent, Entry("Quest", 18, kQuest), Entry("Zero", 0),
                               Entry("Past", 138), Entry(longLabel, 24), Entry("Last", 86)})}});
  // Code 0 and 138 lie outside the action table: not shown. The long label
  // stays empty but keeps its line and its action.
  m_dialog.Open(1, 500, 0, 0);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Shop", "Quest", "", "Last"}));
  // The label of 101 characters is too long to be kept, yet the button has its callback and a
  // width, so the player can still click it.
  const BCTxtButton* empty = m_dialog.GetRow(2);
  EXPECT_EQ(empty->m_pfnLCallback, GetNpcAction(24));
  EXPECT_GT(empty->m_iRight, empty->m_iLeft);
  // The completed, not repeatable quest hides its line; the lines after it
  // move up one.
  HoldQuest(1);
  m_dialog.Open(1, 500, 0, 0);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Shop", "", "Last"}));
  EXPECT_EQ(m_dialog.GetRow(1)->m_iTop - m_dialog.GetRow(0)->m_iTop, LineHeight());
  // Repeatable, it shows again.
  AddQuest(1);
  m_dialog.Open(1, 500, 0, 0);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Shop", "Quest", "", "Last"}));
  // Without a player no quest line shows.
  g_bcMyUnit.Set(nullptr);
  m_dialog.Open(1, 500, 0, 0);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Shop", "", "Last"}));
}

TEST_F(NpcDialogTest, ALineCarriesItsScriptEntryAndAction) {
  LoadPages({{500, Page("Hi", {Entry("Shop", 6, 3), Entry("Quest", 20, kQuest, 2)})}});
  AddQuest(0);
  m_dialog.Open(11003, 500, 0, 0);
  EXPECT_EQ(g_iLastNpcKind, 11003);
  ASSERT_EQ(m_dialog.GetRowCount(), 2);
  // The dynamic_cast proves the real type of the row. GetLineQuestRow is handed only a button and
  // works back from it to the script entry to find the quest and step.
  const auto* quest = dynamic_cast<const BCNpcLineButton*>(m_dialog.GetRow(1));
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->m_pScript, g_bcScriptTable.Find(500));
  EXPECT_EQ(quest->m_iEntry, 1);
  EXPECT_EQ(quest->m_iLArg1, 11003);
  EXPECT_EQ(quest->m_iLArg2, kQuest);
  EXPECT_EQ(quest->m_pfnLCallback, GetNpcAction(20));
  NpcDialogQuestRow row;
  ASSERT_TRUE(GetLineQuestRow(quest, &row));
  EXPECT_EQ(row.iQuestId, kQuest);
  EXPECT_EQ(row.iValue, 2);
  EXPECT_EQ(m_dialog.GetRow(0)->m_pfnLCallback, GetNpcAction(6));
  // A plain button or a line without a script gives no quest.
  BCButton plain;
  EXPECT_FALSE(GetLineQuestRow(&plain, &row));
  // A line button without a script and one whose entry is one past the last are refused, so a
  // caller may pass on whatever button it was given.
  BCNpcLineButton loose;
  EXPECT_FALSE(GetLineQuestRow(&loose, &row));
  loose.m_pScript = g_bcScriptTable.Find(500);
  loose.m_iEntry = SCRIPT_ENTRY_COUNT;
  EXPECT_FALSE(GetLineQuestRow(&loose, &row));
}

TEST_F(NpcDialogTest, AQuestLineOpensThePageOfThePlayersProgress) {
  LoadPages({{500, Page("Hi", {Entry("Quest", 18, kQuest)})},
             {kQuestPageStart, Page("start", {Entry("Accept", 19, kQuest)})},
             {kQuestPageUnmet, Page("unmet", {Entry("Bye", 24)})},
             {kQuestPageMet, Page("met", {Entry("Bye", 24)})},
             {kQuestPageDone, Page("done", {Entry("Bye", 24)})}});
  const BSScriptRecord* script = g_bcScriptTable.Find(500);
  struct Case {
    const char* name;
    int state;  // -1: no record
    int repeatable;
    bool met;
    const char* page;  // null: nothing opens
  };
  // State 0 leads to the unmet or the met page, by whether the demands are fulfilled. State 1
  // leads to the completed page, or back to the start page when the repeat value is 1. A repeat
  // value of 2 and an unknown state open nothing, and the first page stays.
  const Case cases[] = {
      {"no record", -1, 0, false, "start"},    {"in progress", 0, 0, false, "unmet"},
      {"fulfilled", 0, 0, true, "met"},        {"completed", 1, 0, false, "done"},
      {"repeatable", 1, 1, false, "start"},    {"completed, repeat value 2", 1, 2, false, nullptr},
      {"unknown state", 5, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddQuest(c.repeatable);
    if (c.state >= 0)
      HoldQuest(c.state);
    else
      ASSERT_EQ(m_me.SetQuestList(0, nullptr), 1);
    // The old data is freed before it is replaced. The last case is not a met one, so the loop
    // ends with a null pointer here and nothing left over.
    delete m_me.m_unitPD;
    m_me.m_unitPD = c.met ? new BSUnitPD : nullptr;
    if (c.met) g_bcQuestManager.GetQuestDef(kQuest)->m_abyReqKind[0] = 1;  // no items asked
    // Each case starts from page 500 with kind 7 and picture 2. The quest page must take both
    // over, and when none opens "Hi" is still there to show it.
    m_dialog.Open(7, 500, 0, 2);
    m_dialog.OpenQuestPage(script, 0);
    if (c.page) {
      EXPECT_STREQ(m_dialog.m_aszLines[0], c.page);
      EXPECT_NE(m_dialog.m_iScriptId, 500);
    } else {
      EXPECT_STREQ(m_dialog.m_aszLines[0], "Hi");
      EXPECT_EQ(m_dialog.m_iScriptId, 500);
    }
    EXPECT_EQ(m_dialog.m_iNpcKind, 7);
    EXPECT_EQ(m_dialog.m_iImageIndex, 2);
    EXPECT_EQ(m_dialog.m_bVisible, 1);
  }
  // The start page's accept line keeps its quest for the acceptance.
  ASSERT_EQ(m_me.SetQuestList(0, nullptr), 1);
  m_dialog.OpenQuestPage(script, 0);
  // The accept line is reached from the quest page, yet it carries the quest id itself, so
  // accepting needs nothing from the page before.
  const auto* accept = dynamic_cast<const BCNpcLineButton*>(m_dialog.GetRow(0));
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->m_pfnLCallback, GetNpcAction(19));
  NpcDialogQuestRow row;
  ASSERT_TRUE(GetLineQuestRow(accept, &row));
  EXPECT_EQ(row.iQuestId, kQuest);
  // Without a definition, a player, or with an entry outside the record,
  // nothing opens.
  m_dialog.Open(7, 500, 0, 0);
  g_bcQuestManager.Clear();
  m_dialog.OpenQuestPage(script, 0);
  EXPECT_STREQ(m_dialog.m_aszLines[0], "Hi");
  AddQuest(0);
  // Three refused calls in a row share the one check below: the first page's text would be gone if
  // one of them had opened a page.
  m_dialog.OpenQuestPage(script, SCRIPT_ENTRY_COUNT);
  m_dialog.OpenQuestPage(nullptr, 0);
  g_bcMyUnit.Set(nullptr);
  m_dialog.OpenQuestPage(script, 0);
  EXPECT_STREQ(m_dialog.m_aszLines[0], "Hi");
}

TEST_F(NpcDialogTest, ARaceBoundQuestRefusesTheOtherRacesWithItsText) {
  LoadPages({{500, Page("Hi", {Entry("Quest", 18, kQuest)})},
             {kQuestPageStart, Page("start", {Entry("Accept", 19, kQuest)})}});
  const BSScriptRecord* script = g_bcScriptTable.Find(500);
  for (int required = 1; required <= 4; ++required) {
    for (int race = 0; race <= 3; ++race) {
      SCOPED_TRACE(testing::Message() << required << " " << race);
      // The required value is the race plus 1, with 0 for no restriction. Race 2 may take a quest
      // that requires 3; on one that requires 1 it gets text 700, since the text is 699 plus the
      // required value.
      AddQuest(0, required);
      m_def.m_byKind = uint8_t(race);
      // The box of the previous pass is closed first; its text would otherwise be read as this
      // pass's refusal.
      g_bcUI.CloseMsgBox();
      m_dialog.Open(7, 500, 0, 0);
      m_dialog.OpenQuestPage(script, 0);
      if (race == required - 1) {
        EXPECT_STREQ(m_dialog.m_aszLines[0], "start");
        EXPECT_EQ(OpenBoxText(), "");
      } else {
        EXPECT_STREQ(m_dialog.m_aszLines[0], "Hi");
        EXPECT_EQ(OpenBoxText(), "T" + std::to_string(699 + required));
      }
    }
  }
  // Other values do not restrict.
  AddQuest(0, 5);
  m_def.m_byKind = 2;
  g_bcUI.CloseMsgBox();
  m_dialog.OpenQuestPage(script, 0);
  EXPECT_STREQ(m_dialog.m_aszLines[0], "start");
}

TEST_F(NpcDialogTest, MissingScripts) {
  LoadPages({{500, Page("Hi", {Entry("A", 24)})}});
  // Script 0 does nothing at all.
  m_dialog.Open(5, 0, 0, 1);
  // Script 0 is turned away before anything is stored, so even the kind is still 0. A missing
  // script is different: kind, id and picture are taken over although no page is found.
  EXPECT_EQ(m_dialog.m_iNpcKind, 0);
  EXPECT_EQ(m_dialog.m_bVisible, 0);
  // A missing script keeps the kind, script and picture, clears the text
  // and leaves the shown state.
  m_dialog.Open(5, 500, 0, 0);
  // The dialog is open on page 500 at this point, so it stays visible with its text cleared. The
  // missing page with the back button below starts from a released dialog and ends up closed.
  m_dialog.Open(6, 999, 0, 2);
  EXPECT_EQ(m_dialog.m_iNpcKind, 6);
  EXPECT_EQ(m_dialog.m_iScriptId, 999);
  EXPECT_EQ(m_dialog.m_iImageIndex, 2);
  EXPECT_EQ(m_dialog.m_aszLines[0][0], '\0');
  EXPECT_EQ(m_dialog.m_bVisible, 1);
  // The page with the back button: mode 3, nothing more when missing.
  m_dialog.ReleaseControls();
  m_dialog.OpenWithBack(8, 500, 0, 0);
  EXPECT_EQ(m_dialog.m_iMode, 3);
  EXPECT_EQ(m_dialog.m_bVisible, 1);
  EXPECT_EQ(RowTexts(), std::vector<std::string>{"A"});
  m_dialog.ReleaseControls();
  m_dialog.OpenWithBack(9, 998, 0, 0);
  EXPECT_EQ(m_dialog.m_iNpcKind, 9);
  EXPECT_EQ(m_dialog.m_iScriptId, 998);
  EXPECT_EQ(m_dialog.m_bVisible, 0);
}

// The portal dialog's destination lists over a list of 68 named rows; row
// j leads to zone j % 45 at point j.
class NpcDialogListTest : public NpcDialogTest {
 protected:
  void SetUp() override {
    NpcDialogTest::SetUp();
    ASSERT_NE(g_bcUI.m_apNpcDialogs[1], nullptr);
    // The list and the destination table are global, so they are copied here and put back in
    // TearDown for the tests that follow.
    std::memcpy(m_savedRows, g_moveScrollList, sizeof m_savedRows);
    std::memcpy(m_savedDests, g_warpDestTable, sizeof m_savedDests);
    for (int j = 0; j < MAX_MOVE_SCROLL_POS_COUNT; ++j) {
      std::snprintf(g_moveScrollList[j].szName, MOVE_SCROLL_NAME_SIZE, "D%d", j);
      // There are 68 rows but only 45 destinations, so the remainder keeps each zone inside the
      // table: row 50 leads to zone 5.
      g_moveScrollList[j].iZone = j % WARP_DEST_COUNT;
      g_moveScrollList[j].iPoint = j;
    }
    // Without minimum levels and with no match running nothing refuses a row or a list; a test
    // raises one level or sets duel names when it wants a refusal.
    for (WarpDest& dest : g_warpDestTable) dest.wMinLevel = 0;
    m_me.m_wLevel = 50;
    ClearDuelNames();
  }
  void TearDown() override {
    // The dialog is closed before its tables change back and before the base fixture releases the
    // fonts.
    Portal().Close();
    std::memcpy(g_moveScrollList, m_savedRows, sizeof m_savedRows);
    std::memcpy(g_warpDestTable, m_savedDests, sizeof m_savedDests);
    NpcDialogTest::TearDown();
  }
  static BCNpcDialog& Portal() { return *g_bcUI.m_apNpcDialogs[1]; }
  static BSUnitCmd ReadCmd(const SentPacket& packet) {
    // The command starts as zeros and is read only when the body is long enough, so a packet that
    // never came fails the checks instead of being read past its end.
    BSUnitCmd wire = {};
    EXPECT_EQ(packet.body.size(), size_t(UNIT_CMD_SIZE));
    if (packet.body.size() >= size_t(UNIT_CMD_SIZE))
      ReadUnitCmd(reinterpret_cast<const uint8_t*>(packet.body.data()), &wire);
    return wire;
  }
  MoveScrollDest m_savedRows[MAX_MOVE_SCROLL_POS_COUNT];
  WarpDest m_savedDests[WARP_DEST_COUNT];
};

TEST_F(NpcDialogListTest, TheTeleportListShowsThirteenOfSixtyEightRowsAndScrolls) {
  BCNpcDialog& portal = Portal();
  portal.OpenTeleportList(47792);
  ASSERT_EQ(portal.m_bVisible, 1);
  EXPECT_EQ(portal.m_iMode, 4);
  EXPECT_EQ(portal.m_iItemCount, 68);
  EXPECT_EQ(portal.m_iVisibleRows, 13);
  EXPECT_EQ(portal.GetRowCount(), 68);
  EXPECT_EQ(portal.m_iImageIndex, 1);
  const int h = LineHeight();
  auto shownRange = [&] {
    int first = -1, last = -1;
    for (int i = 0; i < 68; ++i)
      if (portal.GetRow(i)->m_bShown) {
        if (first < 0) first = i;
        last = i;
      }
    return std::make_pair(first, last);
  };
  EXPECT_EQ(shownRange(), std::make_pair(0, 12));
  EXPECT_EQ(portal.GetRow(0)->m_iTop, portal.m_iTop + 31 + h);
  EXPECT_EQ(portal.GetThumbOffset(), 0);
  portal.ScrollDown();
  EXPECT_EQ(shownRange(), std::make_pair(1, 13));
  EXPECT_EQ(portal.GetRow(1)->m_iTop, portal.m_iTop + 31 + h) << "the first row in view takes the top line";
  // The track has 143 pixels for the 68 - 13 = 55 possible steps, so one step is 143 / 55, cut to
  // 2.
  EXPECT_EQ(portal.GetThumbOffset(), 1 * 143 / 55);
  portal.ScrollUp();
  portal.ScrollUp();
  EXPECT_EQ(shownRange(), std::make_pair(0, 12));
  // Dragging the thumb to the bottom of its track shows rows 55 to 67.
  const int thumbY = portal.m_iTrackTop + portal.GetThumbOffset();
  ASSERT_TRUE(portal.IsOnThumb(portal.m_iThumbX, thumbY));
  portal.OnLButtonDown(portal.m_iThumbX, thumbY);
  EXPECT_EQ(portal.m_bDragging, 1);
  // The pointer is far below the track, so the list stops at first row 55, the last that still
  // fills 13 lines. The drag goes on until the button is released.
  portal.OnMouseMove(portal.m_iThumbX, portal.m_iTop + 1000);
  EXPECT_EQ(shownRange(), std::make_pair(55, 67));
  EXPECT_EQ(portal.GetThumbOffset(), 143);
  portal.ScrollDown();
  EXPECT_EQ(shownRange(), std::make_pair(55, 67)) << "no scrolling past the end";
  portal.OnMouseMove(portal.m_iThumbX, portal.m_iTop);
  EXPECT_EQ(shownRange(), std::make_pair(0, 12));
  portal.OnLButtonUp(portal.m_iThumbX, portal.m_iTop);
  EXPECT_EQ(portal.m_bDragging, 0);
  // Out-of-range scroll targets are ignored.
  portal.ScrollTo(56);
  portal.ScrollTo(-1);
  // 55 is the last valid first row. 56 and -1 are ignored and not moved to the nearest end, unlike
  // a drag.
  EXPECT_EQ(shownRange(), std::make_pair(0, 12));
}

TEST_F(NpcDialogListTest, AFiveChoiceListIgnoresScrollingAndHasNoThumb) {
  m_dialog.m_iMode = 2;
  m_dialog.m_iItemCount = 5;
  m_dialog.m_iVisibleRows = 14;
  m_dialog.m_iFirstVisible = 0;
  m_dialog.m_iLastVisible = 13;
  // The unary plus turns each lambda into a function pointer; without it the three would have
  // different types and the list could not be formed.
  for (auto op : {+[](BCNpcDialog& d) { d.ScrollDown(); }, +[](BCNpcDialog& d) { d.ScrollUp(); },
                  +[](BCNpcDialog& d) { d.ScrollTo(1); }}) {
    op(m_dialog);
    EXPECT_EQ(m_dialog.m_iFirstVisible, 0);
    EXPECT_LE(m_dialog.m_iLastVisible, 13);
    EXPECT_EQ(m_dialog.GetThumbOffset(), -1);
    EXPECT_EQ(m_dialog.IsOnThumb(m_dialog.m_iThumbX, m_dialog.m_iTrackTop - 1), 0);
  }
  m_dialog.ScrollDown();
  // ScrollDown moves nothing but brings the last visible row down from 13 to 4, the last of the
  // five.
  EXPECT_EQ(m_dialog.m_iLastVisible, 4);
}

TEST_F(NpcDialogListTest, ARowPastTheDestinationTableIsLeftOut) {
  // Zone 45 is one past the last destination and -1 one before the first, so both ends of the
  // range are tried. The rows keep their list index: the count falls to 66, but D7 stays at 7
  // while 5 and 6 are null.
  g_moveScrollList[5].iZone = WARP_DEST_COUNT;
  g_moveScrollList[6].iZone = -1;
  Portal().OpenWarpList(48014);
  EXPECT_EQ(Portal().GetRowCount(), 66);
  EXPECT_EQ(Portal().GetRow(5), nullptr);
  EXPECT_EQ(Portal().GetRow(6), nullptr);
  ASSERT_NE(Portal().GetRow(7), nullptr);
  EXPECT_STREQ(Portal().GetRow(7)->m_szText, "D7");
  EXPECT_EQ(Portal().GetRow(7)->m_pfnLCallback, OnWarpListRow);
  EXPECT_EQ(Portal().GetRow(7)->m_pfnRCallback, nullptr);
  // The teleport row of such a destination sends nothing.
  EXPECT_EQ(OnTeleportRowClick(5, 47792, nullptr), 0);
}

TEST_F(NpcDialogListTest, TheListsAreRefusedWhileThePlayerIsHeld) {
  struct Case {
    const char* name;
    // A plain function pointer, so the cases cannot capture anything; the fixture is passed in
    // instead.
    void (*set)(NpcDialogListTest&);
  };
  const Case cases[] = {
      {"no player", [](NpcDialogListTest&) { g_bcMyUnit.Set(nullptr); }},
      {"a match runs",
       [](NpcDialogListTest&) {
         uint8_t bytes[36] = {'A', 'b'};
         SetDuelNames(bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*this);
    Portal().OpenTeleportList(47792);
    EXPECT_EQ(Portal().m_bVisible, 0);
    EXPECT_EQ(Portal().GetRowCount(), 0);
    // Both refusals are undone after each pass, whichever was set, so the next case meets only its
    // own.
    g_bcMyUnit.Set(&m_me);
    ClearDuelNames();
  }
  Portal().OpenTeleportList(47792);
  EXPECT_EQ(Portal().m_bVisible, 1);
}

TEST_F(NpcDialogListTest, ATeleportRowSends8010AndItsRightClickOpensTheCoordinateBox) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  // Row 20 leads to zone 20, and the player has level 50, so 60 keeps this destination shut and
  // leaves the other rows up to 44 open.
  g_warpDestTable[20].wMinLevel = 60;
  BCNpcDialog& portal = Portal();
  portal.OpenTeleportList(47792);
  // Row 20 needs level 60: a notice and nothing sent.
  BCTxtButton* row20 = portal.GetRow(20);
  ASSERT_NE(row20, nullptr);
  EXPECT_EQ(row20->m_pfnLCallback(row20->m_iLArg1, row20->m_iLArg2, row20), 0);
  EXPECT_EQ(OpenBoxText(), "60");  // text 11 is not loaded
  EXPECT_EQ(capture.Next(100).iMsgId, -1);
  g_bcUI.CloseMsgBox();
  // A click on row 3 in view sends 8010 (zone 3, the list's value, point 3)
  // and closes the dialog.
  BCTxtButton* row3 = portal.GetRow(3);
  // The click goes through the dialog's own mouse handling and not straight to the callback,
  // because the rows must outlive the pass that is still walking over them.
  portal.OnLButtonDown(row3->m_iLeft + 1, row3->m_iTop + 1);
  portal.OnLButtonUp(row3->m_iLeft + 1, row3->m_iTop + 1);
  const SentPacket packet = capture.Next();
  const BSUnitCmd cmd = ReadCmd(packet);
  EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 8010u);
  EXPECT_EQ(uint32_t(cmd.m_iParam1), 3u);
  EXPECT_EQ(uint32_t(cmd.m_iParam2), 47792u);
  EXPECT_EQ(uint32_t(cmd.m_iParam3), 3u);
  EXPECT_EQ(portal.m_bVisible, 0);
  EXPECT_EQ(portal.GetRowCount(), 0) << "released once the click's pass ended";
  // The right click opens the coordinate box in the teleport list only.
  portal.OpenTeleportList(47792);
  BCTxtButton* row4 = portal.GetRow(4);
  ASSERT_EQ(row4->m_pfnRCallback, OnTeleportRowRightClick);
  row4->m_pfnRCallback(row4->m_iRArg1, row4->m_iRArg2, row4);
  EXPECT_EQ(portal.m_bInputOpen, 1);
  EXPECT_EQ(g_iMoveRow, 4);
  EXPECT_EQ(g_iMoveItem, 47792);
  portal.Close();
  portal.OpenWarpList(48014);
  EXPECT_EQ(portal.m_bInputAllowed, 0);
  // The warp list does not allow the coordinate box, so asking for it has no effect; a wrongly
  // opened box would show in m_bInputOpen.
  portal.OpenCoordinateBox(4, 1);
  EXPECT_EQ(portal.m_bInputOpen, 0);
  capture.Close();
}

// The boss dialog lists the zone's bosses that have a unit definition; a
// row sends 8028 with the boss's id.
TEST_F(NpcDialogListTest, TheBossListShowsTheZonesDefinedBossesAndARowSends8028) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[2];
  ASSERT_NE(boss, nullptr);
  // The boss list is drawn up for the current zone when the dialog opens, so the zone and its
  // bosses are set beforehand and cleared at the end.
  g_iCurrentZone = 12;
  g_bossMobList.Clear();
  // 20 bosses; the third has no definition.
  for (int k = 0; k < 20; ++k) {
    const uint32_t id = 18400 + uint32_t(k);
    g_bossMobList.Add(id, 12);
    if (k == 2) continue;
    // The definitions are handed to the definition manager under the boss's id and never deleted
    // here; the test empties the manager at its end.
    auto* def = new BCVoUnitDef(&g_bcVoDefMgr, int(id));
    std::snprintf(def->m_szName, sizeof def->m_szName, "Boss%d", k);
    g_bcVoDefMgr.AddDef(def, id);
  }
  boss->OpenBossList();
  ASSERT_EQ(boss->m_bVisible, 1);
  EXPECT_EQ(boss->m_iMode, 5);
  EXPECT_EQ(boss->GetRowCount(), 19);
  EXPECT_STREQ(boss->GetRow(1)->m_szText, "Boss1");
  // Row 2 is the boss with k = 3, since k = 2 has no definition. A click on it sends 18400 + 3 =
  // 18403, so the place on screen must not be taken for the boss.
  EXPECT_STREQ(boss->GetRow(2)->m_szText, "Boss3") << "later bosses move up";
  EXPECT_EQ(boss->GetRow(2)->m_iId, 3) << "the id is the boss's place in the zone list";
  const int h = LineHeight();
  EXPECT_EQ(boss->GetRow(0)->m_iTop, boss->m_iTop + 35 + h);
  // The first 13 show; the rest stay out of view.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(boss->GetRow(i)->m_bShown, i < 13 ? 1 : 0) << i;
  BCTxtButton* row = boss->GetRow(2);
  boss->OnLButtonDown(row->m_iLeft + 1, row->m_iTop + 1);
  boss->OnLButtonUp(row->m_iLeft + 1, row->m_iTop + 1);
  const BSUnitCmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 8028u);
  EXPECT_EQ(uint32_t(cmd.m_iParam1), 18403u);
  EXPECT_EQ(boss->m_bVisible, 0);
  EXPECT_EQ(boss->GetRowCount(), 0);
  // A zone without bosses opens an empty list; without a player a row does
  // nothing.
  g_iCurrentZone = 13;
  boss->OpenBossList();
  EXPECT_EQ(boss->m_bVisible, 1);
  EXPECT_EQ(boss->GetRowCount(), 0);
  boss->Close();
  g_bcMyUnit.Set(nullptr);
  EXPECT_EQ(OnBossRowClick(18400, 0, nullptr), 0);
  EXPECT_EQ(capture.Next(100).iMsgId, -1);
  g_bcVoDefMgr.Clear();
  g_bossMobList.Clear();
  g_iCurrentZone = 0;
  capture.Close();
}

TEST_F(NpcDialogListTest, FrameButtonCallbacks) {
  BCNpcDialog& portal = Portal();
  portal.OpenTeleportList(47792);
  // The callbacks get a null button and so must find their dialog through the manager, one set for
  // the portal and another for the bosses.
  EXPECT_EQ(OnPortalDialogScrollDown(0, 0, nullptr), 1);
  EXPECT_EQ(portal.m_iFirstVisible, 1);
  EXPECT_EQ(OnPortalDialogScrollUp(0, 0, nullptr), 1);
  EXPECT_EQ(portal.m_iFirstVisible, 0);
  EXPECT_EQ(OnPortalDialogClose(0, 0, nullptr), 1);
  EXPECT_EQ(portal.m_bVisible, 0);
  EXPECT_EQ(portal.GetRowCount(), 0);
  BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[2];
  boss->OpenBossList();
  ASSERT_EQ(boss->m_bVisible, 1);
  EXPECT_EQ(OnBossDialogClose(0, 0, nullptr), 1);
  EXPECT_EQ(boss->m_bVisible, 0);
  // The back button posts event 8 with the NPC and the parent page.
  UIEvent events[4];
  // The queue is emptied first, so the single event counted below can only come from this call.
  g_bcUI.TakePendingEvents(events, 4);
  EXPECT_EQ(OnNpcDialogBack(11003, 533, nullptr), 1);
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 4), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_RESTART);
  EXPECT_EQ(events[0].a, 11003);
  EXPECT_EQ(events[0].c, 533);
}

// Every action code a script may name: 1 to 137 make a line bound to the
// table's entry of that code, called with the NPC's kind and the entry's
// argument; any other code makes no line, and the lines after it move up.
TEST_F(NpcDialogTest, EveryCodeFrom1To137IsBoundAndEveryOtherIsLeftOut) {
  const int h = LineHeight();
  // The extremes check that the range is tested before the code is used as an index; 0 and 138 are
  // the nearest codes on either side.
  std::vector<int> codes = {INT32_MIN, -1000, -1, 0, 138, 139, 1000, INT32_MAX};
  for (int code = 1; code <= NPC_ACTION_KIND_COUNT; ++code) codes.push_back(code);
  // The quest lines (18, 20, 121) show while their quest may be taken.
  AddQuest(0);
  for (int code : codes) {
    SCOPED_TRACE(code);
    // A quest line shows only if its argument names a known quest, so codes 18, 20 and 121 get
    // kQuest. The others get 33, which must reach the button unchanged.
    const int argument = code == 18 || code == 20 || code == 121 ? kQuest : 33;
    LoadPages({{500, Page("Hi", {Entry("X", code, argument), Entry("Next", 51, 44)})}});
    m_dialog.Open(11003, 500, 0, 0);
    const bool bound = code >= 1 && code <= NPC_ACTION_KIND_COUNT;
    ASSERT_EQ(m_dialog.GetRowCount(), bound ? 2 : 1);
    const BCTxtButton* first = m_dialog.GetRow(0);
    if (bound) {
      EXPECT_EQ(first->m_pfnLCallback, g_NpcActionTable[code]);
      EXPECT_NE(first->m_pfnLCallback, nullptr);
      EXPECT_EQ(first->m_iLArg1, 11003);
      EXPECT_EQ(first->m_iLArg2, argument);
      EXPECT_EQ(first->m_iId, 0);
    } else {
      EXPECT_STREQ(first->m_szText, "Next");
      EXPECT_EQ(first->m_iId, 1) << "the line keeps its entry index";
      // One text line and one blank line precede the menu, so it begins two lines down, and "Next"
      // takes that place when the entry before it is left out.
      EXPECT_EQ(first->m_iTop, m_dialog.m_iTop + 36 + 2 * h) << "the next line moves up";
    }
    m_dialog.ReleaseControls();
  }
}

// A click on an NPC opens the page its definition names (value 19); a unit
// without one opens nothing, even where a page has its kind's id.
TEST_F(NpcDialogTest, AnNpcTalksWithThePageItsDefinitionNames) {
  // Page 11003 is there as a trap: it has the id of the unit's kind and must not be opened,
  // whether or not the definition names a page.
  LoadPages({{11003, Page("Hi", {Entry("Farewell", 51)})}, {77, Page("Own", {Entry("A", 51)})}});
  BCNpcDialog& npc = *g_bcUI.m_apNpcDialogs[0];
  BCVoUnitDef guideDef(nullptr, 11003);
  guideDef.m_iValue19 = 77;
  BCVoUnit guide(&guideDef);
  g_bcUI.OpenNpcDialogForUnit(&guide);
  ASSERT_EQ(npc.m_bVisible, 1);
  EXPECT_EQ(npc.m_iScriptId, 77);
  EXPECT_EQ(npc.m_iNpcKind, 11003);
  EXPECT_EQ(RowTexts(npc), std::vector<std::string>{"A"});
  npc.Close();
  guideDef.m_iValue19 = 0;
  // The definition has changed, so the unit is initialised from it again before the second click.
  guide.InitFromDef(&guideDef);
  g_bcUI.OpenNpcDialogForUnit(&guide);
  EXPECT_EQ(npc.m_bVisible, 0);
}

// ---- the frame: initialisation, frame buttons, hit test, re-layout ----

// The offset of a button from its dialog's corner.
std::pair<int, int> Offset(const BCNpcDialog& dialog, const BCButton* button) {
  // Frame places are compared relative to the corner, so they hold wherever the dialog is centred.
  return {button->m_iLeft - dialog.m_iLeft, button->m_iTop - dialog.m_iTop};
}

// The three frames of a button picture of the size.
std::vector<std::pair<std::string, std::string>> ButtonFrames(const std::string& base, int w, int h) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 3; ++i)
    files.emplace_back(base + std::to_string(i) + ".tga",
                       WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFFC02020u)));
  return files;
}

TEST_F(NpcDialogListTest, TheThreeDialogsLayTheirFrameOutAtTheirFirstPlaces) {
  struct Case {
    int nation;
    int kind;
    std::pair<int, int> close, up, down;
    bool back;
    std::pair<int, int> thumb;
  };
  const Case cases[] = {
      {0, NPC_DIALOG_KIND_NPC, {596, 27}, {219, 29}, {219, 219}, true, {278, 47}},
      {3, NPC_DIALOG_KIND_NPC, {278, 5}, {278, 29}, {278, 219}, true, {278, 47}},
      {0, NPC_DIALOG_KIND_PORTAL, {336, 26}, {330, 51}, {330, 229}, true, {331, 69}},
      {0, NPC_DIALOG_KIND_BOSS, {336, 26}, {330, 51}, {330, 229}, false, {331, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " kind " << c.kind);
    g_iNationCode = c.nation;
    BCNpcDialog dialog;
    const char* npc = ".\\img\\inter\\npc_dialog\\npc_dialog.tga";
    const char* portal = ".\\img\\inter\\npc_dialog\\potal_dialog.tga";
    // Each kind has its own initialiser and hands its picture over in its own position: the portal
    // passes it second, which is why its first present picture has index 1.
    const int ok = c.kind == NPC_DIALOG_KIND_NPC      ? dialog.InitNpc(npc, nullptr, nullptr, nullptr)
                   : c.kind == NPC_DIALOG_KIND_PORTAL ? dialog.InitPortal(nullptr, portal, nullptr)
                                                      : dialog.InitBoss(portal);
    ASSERT_EQ(ok, 1);
    // Centred on the first present picture.
    const BCImage* back = dialog.m_apImages[c.kind == NPC_DIALOG_KIND_PORTAL ? 1 : 0];
    ASSERT_NE(back, nullptr);
    const int w = back->m_iWidth, h = back->m_iHeight;
    EXPECT_EQ(dialog.m_iLeft, (1024 - w) / 2);
    EXPECT_EQ(dialog.m_iBottom, (768 - h) / 2 + h - 1);
    ASSERT_NE(dialog.m_pCloseButton, nullptr);
    EXPECT_EQ(Offset(dialog, dialog.m_pCloseButton), c.close);
    EXPECT_EQ(Offset(dialog, dialog.m_pScrollUpButton), c.up);
    EXPECT_EQ(Offset(dialog, dialog.m_pScrollDownButton), c.down);
    EXPECT_EQ(dialog.m_pScrollUpButton->m_bShown, 0) << "the scroll buttons start hidden";
    EXPECT_EQ(dialog.m_pScrollDownButton->m_bShown, 0);
    EXPECT_EQ(dialog.m_pBackButton != nullptr, c.back);
    if (c.back) {
      EXPECT_EQ(Offset(dialog, dialog.m_pBackButton), std::make_pair(216, 193));
    }
    EXPECT_EQ(std::make_pair(dialog.m_iThumbX - dialog.m_iLeft, dialog.m_iTrackTop - dialog.m_iTop), c.thumb);
    EXPECT_EQ(dialog.m_iVisibleRows, 14);
    EXPECT_EQ(dialog.m_iThumbWidth, 16);
    EXPECT_EQ(dialog.m_iThumbHeight, 17);
    EXPECT_EQ(dialog.m_bVisible, 0);
    EXPECT_NE(dialog.m_pThumbImage, nullptr);
  }
}

// The in-game menu's page has a frame of its own, narrower than the NPC
// dialog's: created at its first places each time the menu initialises it,
// moved with the window, and a close button without a callback.
TEST_F(NpcDialogListTest, TheInGameMenusPageLaysItsOwnFrameOut) {
  for (int nation : {0, 3}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    BCNpcDialog dialog;
    ASSERT_EQ(dialog.InitCentered(".\\img\\inter\\npc_dialog\\npc_dialog.tga"), 1);
    EXPECT_EQ(dialog.m_iKind, NPC_DIALOG_KIND_MENU);
    ASSERT_NE(dialog.m_pCloseButton, nullptr);
    ASSERT_NE(dialog.m_pScrollUpButton, nullptr);
    ASSERT_NE(dialog.m_pScrollDownButton, nullptr);
    ASSERT_NE(dialog.m_pBackButton, nullptr);
    EXPECT_EQ(Offset(dialog, dialog.m_pCloseButton), std::make_pair(220, 5));
    EXPECT_EQ(Offset(dialog, dialog.m_pScrollUpButton), std::make_pair(219, 29));
    EXPECT_EQ(Offset(dialog, dialog.m_pScrollDownButton), std::make_pair(219, 219));
    EXPECT_EQ(Offset(dialog, dialog.m_pBackButton), std::make_pair(215, 192));
    EXPECT_EQ(dialog.m_pCloseButton->m_pfnLCallback, nullptr);
    EXPECT_EQ(dialog.m_pScrollUpButton->m_pfnLCallback, OnNpcDialogScrollUp);
    EXPECT_EQ(dialog.m_pScrollDownButton->m_pfnLCallback, OnNpcDialogScrollDown);
    EXPECT_EQ(dialog.m_pBackButton->m_pfnLCallback, OnNpcDialogBack);
    EXPECT_EQ(dialog.m_pScrollUpButton->m_bShown, 0);
    EXPECT_EQ(dialog.m_pScrollDownButton->m_bShown, 0);
    EXPECT_EQ(std::make_pair(dialog.m_iThumbX - dialog.m_iLeft, dialog.m_iTrackTop - dialog.m_iTop),
              std::make_pair(219, 47));
    EXPECT_EQ(std::make_pair(dialog.m_iThumbWidth, dialog.m_iThumbHeight), std::make_pair(16, 23));
    // The menu initialises its page again on every opening: one frame.
    ASSERT_EQ(dialog.InitCentered(".\\img\\inter\\npc_dialog\\npc_dialog.tga"), 1);
    EXPECT_EQ(Offset(dialog, dialog.m_pCloseButton), std::make_pair(220, 5));
    // A larger screen moves the frame with the window.
    g_iScreenWidth = 1280;
    // With 1280 instead of 1024 the centred window moves 128 pixels to the right, and the offsets
    // stay equal only if the buttons move along.
    dialog.Layout(1);
    EXPECT_EQ(Offset(dialog, dialog.m_pCloseButton), std::make_pair(220, 5));
    EXPECT_EQ(Offset(dialog, dialog.m_pBackButton), std::make_pair(215, 192));
    g_iScreenWidth = 1024;
  }
  g_iNationCode = 0;
}

TEST_F(NpcDialogListTest, APictureThatDoesNotLoadStopsTheInitialisation) {
  BCNpcDialog dialog;
  // The pictures load in order, so the first is kept, the second fails and the third is not tried.
  // The buttons come after the pictures and are not created either, and the hit test has to cope
  // with that.
  EXPECT_EQ(dialog.InitNpc(".\\img\\inter\\npc_dialog\\npc_dialog.tga", ".\\img\\none.tga",
                           ".\\img\\inter\\campaign\\msg_menu_fc1.tga", nullptr),
            0);
  EXPECT_NE(dialog.m_apImages[0], nullptr);
  EXPECT_EQ(dialog.m_apImages[1], nullptr);
  EXPECT_EQ(dialog.m_apImages[2], nullptr) << "the rest is skipped";
  EXPECT_EQ(dialog.m_pCloseButton, nullptr);
  EXPECT_EQ(dialog.HitTest(dialog.m_iLeft + 1, dialog.m_iTop + 1), 0);
}

TEST_F(NpcDialogListTest, TheCloseButtonMovesWithTheModePictureAndEdition) {
  struct Case {
    int nation, mode, image;
    std::pair<int, int> close;
    bool globalColumn;  // the scroll buttons move to (278, 29) and (278, 219)
  };
  // Modes 0, 1 and 4 place the close button by picture and edition, while mode 2 goes by the
  // picture alone in the cases tried. The global column appears only with code 4, picture 1 and
  // mode 1 or 4.
  const Case cases[] = {
      {0, 0, 1, {278, 5}, false},  {0, 0, 2, {278, 5}, false},  {4, 0, 2, {278, 5}, false},
      {0, 0, 0, {596, 27}, false}, {3, 0, 3, {327, 5}, false},  {4, 0, 0, {587, 5}, false},
      {0, 1, 1, {336, 26}, false}, {4, 1, 1, {278, 5}, true},   {4, 1, 2, {336, 26}, false},
      {0, 1, 0, {336, 26}, false}, {2, 1, 3, {426, 5}, false},  {4, 1, 0, {358, 5}, false},
      {0, 4, 1, {336, 26}, false}, {4, 4, 1, {278, 5}, true},   {4, 4, 0, {336, 26}, false},
      {0, 2, 1, {336, 26}, false}, {4, 2, 2, {336, 26}, false}, {0, 2, 0, {596, 27}, false},
      {4, 2, 3, {596, 27}, false},
  };
  BCNpcDialog& portal = Portal();
  const auto up = Offset(portal, portal.m_pScrollUpButton), down = Offset(portal, portal.m_pScrollDownButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " mode " << c.mode << " image " << c.image);
    g_iNationCode = c.nation;
    // The three buttons are put back to a known place before each case; otherwise a case that
    // moves none of them would pass or fail by what the previous one left.
    portal.m_pCloseButton->MoveTo(portal.m_iLeft, portal.m_iTop);
    portal.m_pScrollUpButton->MoveTo(portal.m_iLeft + up.first, portal.m_iTop + up.second);
    portal.m_pScrollDownButton->MoveTo(portal.m_iLeft + down.first, portal.m_iTop + down.second);
    portal.m_iMode = c.mode;
    portal.m_iImageIndex = c.image;
    portal.PlaceFrameButtons();
    EXPECT_EQ(Offset(portal, portal.m_pCloseButton), c.close);
    EXPECT_EQ(Offset(portal, portal.m_pScrollUpButton), c.globalColumn ? std::make_pair(278, 29) : up);
    EXPECT_EQ(Offset(portal, portal.m_pScrollDownButton), c.globalColumn ? std::make_pair(278, 219) : down);
  }
  // The back page and the boss list keep the close button where it is.
  for (int mode : {3, 5}) {
    portal.m_pCloseButton->MoveTo(portal.m_iLeft + 1, portal.m_iTop + 2);
    portal.m_iMode = mode;
    portal.PlaceFrameButtons();
    EXPECT_EQ(Offset(portal, portal.m_pCloseButton), std::make_pair(1, 2)) << mode;
  }
}

TEST_F(NpcDialogListTest, TheHitTestTakesRowsInViewAndShownFrameButtonsOnly) {
  for (const char* base : {"img/inter/common/menu_x", "img/inter/common/sc_up", "img/inter/common/sc_down"})
    for (const auto& [path, bytes] : ButtonFrames(base, 16, 16)) WriteFile(path, bytes);
  BCNpcDialog& portal = Portal();
  // The portal dialog is initialised again because its button pictures were only now written; the
  // 16 by 16 frames give the buttons an area that can be hit.
  ASSERT_EQ(portal.InitPortal(nullptr, ".\\img\\inter\\npc_dialog\\potal_dialog.tga", nullptr), 1);
  const BCButton* close = portal.m_pCloseButton;
  EXPECT_EQ(portal.HitTest(close->m_iLeft + 1, close->m_iTop + 1), 0) << "not shown";
  portal.OpenTeleportList(47792);
  EXPECT_EQ(portal.HitTest(close->m_iLeft + 1, close->m_iTop + 1), 1);
  EXPECT_EQ(portal.HitTest(close->m_iRight + 1, close->m_iBottom + 1), 0);
  const BCButton* up = portal.m_pScrollUpButton;
  EXPECT_EQ(portal.HitTest(up->m_iLeft, up->m_iTop), 1) << "the lists show the scroll buttons";
  const BCTxtButton* row = portal.GetRow(3);
  EXPECT_EQ(portal.HitTest(row->m_iLeft + 1, row->m_iTop + 1), 1);
  // A row out of view does not take the mouse; the window's empty
  // background does not either.
  const BCTxtButton* hidden = portal.GetRow(30);
  ASSERT_EQ(hidden->m_bShown, 0);
  // Hidden rows still have a rectangle, so the hit test must look at whether the row is shown and
  // not at the rectangle alone.
  EXPECT_EQ(portal.HitTest(hidden->m_iLeft + 1, hidden->m_iTop + 1), 0);
  EXPECT_EQ(portal.HitTest(portal.m_iRight - 2, portal.m_iBottom - 2), 0);
  // The close button's click closes the dialog through its own pass.
  portal.OnLButtonDown(close->m_iLeft + 1, close->m_iTop + 1);
  portal.OnLButtonUp(close->m_iLeft + 1, close->m_iTop + 1);
  EXPECT_EQ(portal.m_bVisible, 0);
  EXPECT_EQ(portal.GetRowCount(), 0);
  EXPECT_EQ(portal.HitTest(close->m_iLeft + 1, close->m_iTop + 1), 0);
}

TEST_F(NpcDialogListTest, TheBackButtonTakesTheClickOnlyOnTheBackPageAndPostsItsParent) {
  for (const auto& [path, bytes] : ButtonFrames("img/inter/common/menu_x", 16, 16)) WriteFile(path, bytes);
  // The back picture is a sprite file the fixture does not write: give the
  // button a size by hand.
  LoadPages({{500, ScriptRecordBytes(0, 480, {"Hi", "Hi", "Hi", "Hi", "Hi"}, {"NULL", "NULL", "NULL", "NULL", "NULL"},
                                     {Entry("A", 24)})}});
  BCNpcDialog& npc = *g_bcUI.m_apNpcDialogs[0];
  ASSERT_NE(npc.m_pBackButton, nullptr);
  BCButton* back = npc.m_pBackButton;
  back->SetRect(back->m_iLeft, back->m_iTop, back->m_iLeft + 20, back->m_iTop + 10);
  UIEvent events[4];
  // Pending events are taken out first, so that the 0 after the click in mode 0 is about that
  // click. The same spot is clicked in both modes.
  g_bcUI.TakePendingEvents(events, 4);
  npc.Open(11003, 500, 0, 0);
  npc.OnLButtonDown(back->m_iLeft + 2, back->m_iTop + 2);
  npc.OnLButtonUp(back->m_iLeft + 2, back->m_iTop + 2);
  EXPECT_EQ(g_bcUI.TakePendingEvents(events, 4), 0) << "mode 0 has no back button";
  npc.ReleaseControls();
  npc.OpenWithBack(11003, 500, 0, 0);
  ASSERT_EQ(npc.m_iMode, 3);
  npc.OnLButtonDown(back->m_iLeft + 2, back->m_iTop + 2);
  npc.OnLButtonUp(back->m_iLeft + 2, back->m_iTop + 2);
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 4), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_RESTART);
  EXPECT_EQ(events[0].a, 11003);
  EXPECT_EQ(events[0].c, 480) << "the page's parent";
  npc.Close();
}

TEST_F(NpcDialogListTest, ARelayoutRecentresAndKeepsTheRowsPitch) {
  BCNpcDialog& portal = Portal();
  portal.OpenTeleportList(47792);
  const int h = LineHeight();
  // Places are kept as distances from the window's corner before the screen shrinks, and the
  // re-layout has to reproduce them at the new centre.
  const auto close = Offset(portal, portal.m_pCloseButton);
  const int row0 = portal.GetRow(0)->m_iTop - portal.m_iTop;
  g_iScreenWidth = 800;
  g_iScreenHeight = 600;
  portal.Relayout();
  EXPECT_EQ(portal.m_iLeft, (800 - portal.m_iBackWidth) / 2);
  EXPECT_EQ(portal.m_iTop, (600 - portal.m_iBackHeight) / 2);
  EXPECT_EQ(Offset(portal, portal.m_pCloseButton), close);
  EXPECT_EQ(Offset(portal, portal.m_pScrollUpButton), std::make_pair(330, 51));
  EXPECT_EQ(portal.m_iThumbX, portal.m_iLeft + 331);
  EXPECT_EQ(portal.GetRow(0)->m_iTop - portal.m_iTop, row0);
  EXPECT_EQ(portal.GetRow(5)->m_iTop - portal.GetRow(4)->m_iTop, h);
  // List rows start 17 pixels from the left edge, not 14 as on a script page.
  EXPECT_EQ(portal.GetRow(0)->m_iLeft, portal.m_iLeft + 17);
  // The input box is centred again too.
  const BCImage* box = portal.m_inputBox.m_pBackground;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(portal.m_inputBox.m_aiBoxRect[0], (800 - box->m_iWidth) / 2);
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
}

TEST_F(NpcDialogListTest, TheCoordinateBoxTakesTheKeysAndItsEnterSends8011) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  BCNpcDialog& portal = Portal();
  ASSERT_NE(portal.m_inputBox.m_pInput1, nullptr) << "the coordinate box is set up";
  portal.OpenTeleportList(47792);
  // An untaken key returns 0, which leaves it for others; with the box open the same call returns
  // 1.
  EXPECT_EQ(portal.OnChar('1'), 0) << "no box open: the key is not taken";
  BCTxtButton* row = portal.GetRow(4);
  row->m_pfnRCallback(row->m_iRArg1, row->m_iRArg2, row);
  ASSERT_EQ(portal.m_inputBox.m_bOpen, 1);
  EXPECT_EQ(portal.m_bTextInputState, 1) << "the number keys leave the quick slots alone";
  for (int ch : {'1', '2'}) EXPECT_EQ(portal.OnChar(ch), 1);
  // Tab moves from the first field to the second, so 12 and 7 end up in separate fields.
  EXPECT_EQ(portal.OnKeyDown(INPUT_BOX_KEY_TAB), 1);
  EXPECT_EQ(portal.OnChar('7'), 1);
  EXPECT_STREQ(portal.GetInputText1(), "12");
  EXPECT_STREQ(portal.GetInputText2(), "7");
  // The mouse goes to the box while it is open: a click on a row sends
  // nothing.
  BCTxtButton* row3 = portal.GetRow(3);
  portal.OnLButtonDown(row3->m_iLeft + 1, row3->m_iTop + 1);
  portal.OnLButtonUp(row3->m_iLeft + 1, row3->m_iTop + 1);
  EXPECT_EQ(capture.Next(100).iMsgId, -1);
  // Enter runs the box's OK: a move to cell (12, 7) of row 4's zone.
  EXPECT_EQ(portal.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  const BSUnitCmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 8011u);
  EXPECT_EQ(uint32_t(cmd.m_iParam1), 4u);
  EXPECT_EQ(uint32_t(cmd.m_iParam2), 47792u);
  // A cell is 128 units wide and the target is its middle: 12 x 128 + 64 = 1600 in the low half
  // and 7 x 128 + 64 = 960 in the high half of the one parameter.
  EXPECT_EQ(uint32_t(cmd.m_iParam3), uint32_t((12 * 128 + 64) | ((7 * 128 + 64) << 16)));
  EXPECT_EQ(portal.m_bVisible, 0);
  EXPECT_EQ(portal.m_bTextInputState, 0);
  EXPECT_EQ(portal.OnChar('3'), 0);
  capture.Close();
}

// The coordinate box's cancel closes the box and sends nothing; the dialog
// stays and its rows take the mouse and the keys go back to the quick slots.
TEST_F(NpcDialogListTest, TheCoordinateBoxsCancelClosesItAndSendsNothing) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  BCNpcDialog& portal = Portal();
  portal.OpenTeleportList(47792);
  BCTxtButton* row = portal.GetRow(4);
  row->m_pfnRCallback(row->m_iRArg1, row->m_iRArg2, row);
  ASSERT_EQ(portal.m_inputBox.m_bOpen, 1);
  BCButton* cancel = portal.m_inputBox.m_apButtons[1];
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(cancel->m_pfnLCallback, nullptr);
  // Another box's button closes nothing here.
  BCButton stranger;
  // The callback checks which button it is given, so a foreign one returns 0 and the box stays
  // open.
  EXPECT_EQ(cancel->m_pfnLCallback(0, 0, &stranger), 0);
  EXPECT_EQ(portal.m_inputBox.m_bOpen, 1);
  EXPECT_EQ(cancel->m_pfnLCallback(cancel->m_iLArg1, cancel->m_iLArg2, cancel), 1);
  EXPECT_EQ(portal.m_inputBox.m_bOpen, 0);
  EXPECT_EQ(portal.m_bInputOpen, 0);
  EXPECT_EQ(portal.m_bTextInputState, 0) << "the number keys are the quick slots' again";
  EXPECT_EQ(portal.m_bVisible, 1) << "only the box closes";
  EXPECT_EQ(portal.OnChar('3'), 0);
  EXPECT_EQ(capture.Next(100).iMsgId, -1);
  capture.Close();
}

// The hovered entry's help is built when what it shows changes and set from
// the kept box otherwise: each change shows at the next frame, as a build
// from nothing kept shows it.
TEST_F(NpcDialogTest, AChangeOfTheHoveredHelpShowsAtTheNextFrame) {
  ASSERT_TRUE(MakeWrapFont(9));
  g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
  std::string help, other = "Sells bows";
  int x = 200;
  uint32_t colour = 0xFFFFFF00u;
  // One frame: the box is emptied, the help is shown again and what it now contains is read back.
  // The lambda takes the variables by reference, so a change made by a case is seen by the next
  // call.
  const auto frame = [&](int at) {
    g_tooltipBox.Clear();
    ShowNpcEntryHelp(at, 300, help.c_str(), colour);
    return TooltipBoxShown();
  };
  // A frame at another point first leaves nothing to set again.
  const auto fresh = [&] {
    // The extra frame at x + 1 replaces what was kept, so the following one at x cannot reuse it
    // and has to build.
    frame(x + 1);
    return frame(x);
  };
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The first case writes five bytes over five others, so the text changes while its address and
  // length stay the same; a comparison of the pointer alone would miss it.
  const Case cases[] = {
      {"the text's bytes in place", [&] { help.replace(0, 5, "Buys "); }},
      {"another text", [&] { help = other; }},
      {"the point", [&] { x = 260; }},
      {"the colour", [&] { colour = 0xFF00FF00u; }},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }},
      {"the box's font",
       [] {
         ASSERT_TRUE(MakeDxFont(3, 14));
         g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fonts, text, point and colour go back to their starting values, since each case leaves its
    // change behind. The text must fill at least two lines, or the wrap font would make no
    // difference.
    ASSERT_TRUE(MakeWrapFont(9));
    ASSERT_TRUE(MakeDxFont(3, 10));
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    help = "Sells arrows of every kind to archers, and a help long enough for a second line";
    x = 200;
    colour = 0xFFFFFF00u;
    const std::vector<std::string> before = fresh();
    ASSERT_EQ(frame(x), before) << "an unchanged frame";
    ASSERT_GE(g_tooltipBox.m_iAppendedCount, 2);
    c.change();
    const std::vector<std::string> after = frame(x);
    // The two checks belong together: the first proves that the change can be seen at all, the
    // second that the box shown equals one built from scratch.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh());
  }
  // The box gives up its fonts before TearDown releases them.
  g_tooltipBox.SetFonts(nullptr, nullptr);
  g_tooltipBox.Clear();
  FreeWrapFont();
}

TEST_F(NpcDialogListTest, AnEntrysHelpTextShowsUnderTheMouse) {
  BCHelpTextEntry* entries = g_bcScriptHelp.AllocEntries(1);
  ASSERT_NE(entries, nullptr);
  entries[0].iKey = 77;
  entries[0].pszText = "Sells arrows";
  g_bcScriptHelp.Insert(&entries[0], 77);
  ScriptEntrySpec helped = Entry("Shop", 1);
  helped.values[8] = 77;
  ScriptEntrySpec missing = Entry("Quit", 51);
  // No help text has id 78. This row is hovered first, while the box is still empty, so a box that
  // shows could only come from the missing help.
  missing.values[8] = 78;
  LoadPages({{500, Page("Hi", {helped, missing})}});
  BCNpcDialog& npc = *g_bcUI.m_apNpcDialogs[0];
  npc.Open(11003, 500, 0, 0);
  ASSERT_EQ(npc.GetRowCount(), 2);
  g_tooltipBox.Clear();
  const BCTxtButton* second = npc.GetRow(1);
  g_wMouseX = uint16_t(second->m_iLeft + 1);
  g_wMouseY = uint16_t(second->m_iTop + 1);
  npc.UpdateHoverHelp();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0) << "a missing help id leaves the row without help";
  const BCTxtButton* first = npc.GetRow(0);
  g_wMouseX = uint16_t(first->m_iLeft + 1);
  g_wMouseY = uint16_t(first->m_iTop + 1);
  npc.UpdateHoverHelp();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 1);
  EXPECT_EQ(g_tooltipBox.m_iAppendedCount, 1);
  bool found = false;
  for (const auto& line : g_tooltipBox.m_aszText)
    if (std::string(line[0]) == "Sells arrows") found = true;
  EXPECT_TRUE(found);
  g_tooltipBox.Clear();
  npc.Close();
  g_bcScriptHelp.Clear();
}

// ---- the five-choice list ----

// The choice list's text wraps as a page does, but a line-break tag is
// text, and the lines are 290 pixels wide (415 in the global edition).
TEST_F(NpcDialogTest, ThePlainTextKeepsTheBreakTagAndWrapsToItsEditionsWidth) {
  EXPECT_EQ(m_dialog.SetPlainText("one<br>two"), 1);
  EXPECT_STREQ(m_dialog.m_aszLines[0], "one<br>two");
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  for (int nation : {0, 4}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    const int lines = m_dialog.SetPlainText(words.c_str());
    ASSERT_GT(lines, 1);
    const int limit = nation == 4 ? 415 : 290;
    for (int i = 0; i < lines; ++i) {
      EXPECT_LE(TextWidthIn(g_pDxFonts[6], m_dialog.m_aszLines[i]), limit) << i;
      // The next character would not have fit.
      if (i + 1 < lines) {
        // A line joined with the first character of the next must be too wide. This holds because
        // the wrap breaks between characters, not words, and drops none, blanks included.
        const std::string longer = std::string(m_dialog.m_aszLines[i]) + m_dialog.m_aszLines[i + 1][0];
        EXPECT_GT(TextWidthIn(g_pDxFonts[6], longer), limit) << i;
      }
    }
  }
  g_iNationCode = 0;
  // At most 30 lines; none for no text.
  std::string many(40 * 200, 'i');
  EXPECT_EQ(m_dialog.SetPlainText(many.c_str()), 30);
  EXPECT_EQ(m_dialog.SetPlainText(nullptr), 0);
  EXPECT_EQ(m_dialog.m_aszLines[0][0], '\0');
}

TEST_F(NpcDialogListTest, TheFiveChoiceListShowsEachLabelOnceUnderItsTextAndARowSends7036) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcTextList.Insert(458, "Choose");
  static const char* const kRed = "Red";
  const char* saved[CHOICE_LABEL_COUNT];
  // The label table is global, so row 2 is replaced for this test only and copied back at its end.
  std::memcpy(saved, g_aChoiceLabels[2], sizeof saved);
  // Labels 0 and 1 are the same text: one choice; label 4 follows a null.
  const char* row[CHOICE_LABEL_COUNT] = {kRed, kRed, "Blue", nullptr, "Never"};
  std::memcpy(g_aChoiceLabels[2], row, sizeof row);
  BCNpcDialog& npc = *g_bcUI.m_apNpcDialogs[0];
  npc.OpenChoiceList(900, 2);
  ASSERT_EQ(npc.m_bVisible, 1);
  EXPECT_EQ(npc.m_iMode, 2);
  // The item count is the fixed five, while only two buttons exist. A row's index is that of its
  // label: 0 and 2, with null at 1.
  EXPECT_EQ(npc.m_iItemCount, 5);
  EXPECT_EQ(npc.m_iScriptId, 0);
  EXPECT_EQ(npc.m_iLineCount, 1);
  EXPECT_STREQ(npc.m_aszLines[0], "Choose");
  EXPECT_EQ(npc.GetRowCount(), 2);
  ASSERT_NE(npc.GetRow(0), nullptr);
  EXPECT_EQ(npc.GetRow(1), nullptr) << "the repeated label's row stays empty";
  ASSERT_NE(npc.GetRow(2), nullptr);
  EXPECT_STREQ(npc.GetRow(2)->m_szText, "Blue");
  const int h = LineHeight();
  // The heading takes the first line and a blank one the second, so the choices stand two and
  // three lines down although their indexes are 0 and 2.
  EXPECT_EQ(npc.GetRow(0)->m_iTop, npc.m_iTop + 36 + 2 * h);
  EXPECT_EQ(npc.GetRow(2)->m_iTop, npc.m_iTop + 36 + 3 * h) << "directly below the first choice";
  EXPECT_EQ(npc.GetRow(0)->m_iLeft, npc.m_iLeft + 14);
  EXPECT_EQ(Offset(npc, npc.m_pCloseButton), std::make_pair(596, 27));
  // The scroll operations do not move the choices.
  npc.ScrollDown();
  EXPECT_EQ(npc.GetRow(2)->m_iTop, npc.m_iTop + 36 + 3 * h);
  // The click sends the label's index, not its place on screen.
  BCTxtButton* blue = npc.GetRow(2);
  npc.OnLButtonDown(blue->m_iLeft + 1, blue->m_iTop + 1);
  npc.OnLButtonUp(blue->m_iLeft + 1, blue->m_iTop + 1);
  const BSUnitCmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 7036u);
  EXPECT_EQ(uint32_t(cmd.m_iParam1), 900u);
  EXPECT_EQ(uint32_t(cmd.m_iParam2), 2u);
  EXPECT_EQ(npc.m_bVisible, 0);
  EXPECT_EQ(npc.GetRowCount(), 0);
  // A table row past the table opens the text alone.
  npc.OpenChoiceList(900, CHOICE_LABEL_ROWS);
  // CHOICE_LABEL_ROWS is one past the last row, so there are no labels to take and the heading is
  // shown without choices.
  EXPECT_EQ(npc.m_bVisible, 1);
  EXPECT_EQ(npc.GetRowCount(), 0);
  npc.Close();
  std::memcpy(g_aChoiceLabels[2], saved, sizeof saved);
  capture.Close();
}

TEST_F(NpcDialogListTest, TheHighChoicesNeedLevel1500InThreeZones) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  struct Case {
    int zone, level, choice;
    bool sent;
  };
  // Choices 3 and 4 need level 1500 in zones 29, 33 and 43; choice 2 is open at level 1499, and in
  // zone 12 even level 10 may pick 4.
  const Case cases[] = {
      {33, 1499, 3, false}, {33, 1499, 2, true}, {29, 1499, 4, false}, {43, 1500, 3, true}, {12, 10, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << " level " << c.level << " choice " << c.choice);
    g_iCurrentZone = c.zone;
    m_me.m_wLevel = uint16_t(c.level);
    EXPECT_EQ(OnChoiceRowClick(5, c.choice, nullptr), c.sent ? 1 : 0);
    // The wait is long when a packet must come and short when none may, which keeps the refused
    // cases from slowing the test.
    const SentPacket packet = capture.Next(c.sent ? 2000 : 100);
    if (c.sent) {
      const BSUnitCmd cmd = ReadCmd(packet);
      EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 7036u);
      EXPECT_EQ(uint32_t(cmd.m_iParam2), uint32_t(c.choice));
    } else {
      EXPECT_EQ(packet.iMsgId, -1);
      EXPECT_EQ(OpenBoxText(), "1500");  // text 11 is not loaded
      g_bcUI.CloseMsgBox();
    }
  }
  // Without a player the dialog closes and nothing goes out.
  g_bcMyUnit.Set(nullptr);
  EXPECT_EQ(OnChoiceRowClick(5, 1, nullptr), 1);
  EXPECT_EQ(capture.Next(100).iMsgId, -1);
  g_iCurrentZone = 0;
  capture.Close();
}

}  // namespace

// A gate whose zone offers a choice opens the five-choice list on the labels
// the start-up copied from the text table for that zone, and a choice walks
// through the gate: 7036 with the gate id and the choice.
TEST_F(NpcDialogListTest, AGateOfferingAChoiceListsItsZonesLabelsFromTheTextTable) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  const char* saved[CHOICE_LABEL_ROWS][CHOICE_LABEL_COUNT];
  // The label table is global and is filled anew below, so all its rows are saved and copied back;
  // the new entries point at texts of the list that TearDown releases.
  std::memcpy(saved, g_aChoiceLabels, sizeof saved);
  g_iNationCode = 0;
  g_bcTextList.Insert(458, "Choose");
  // Zone 15's row: texts 512 and 573.
  g_bcTextList.Insert(512, "Harbour");
  g_bcTextList.Insert(573, "Cliffs");
  // The texts must be inserted before this call, because it copies pointers into the label table
  // and would not see later ones.
  FillTextPointerCopies();
  m_me.m_bPlaced = 1;
  constexpr int kGate = 9, kZone = 15;
  HandleGateClick(&m_me, kGate, kZone);
  BCNpcDialog& npc = *g_bcUI.m_apNpcDialogs[0];
  ASSERT_EQ(npc.m_bVisible, 1);
  EXPECT_EQ(npc.m_iMode, 2);
  EXPECT_STREQ(npc.m_aszLines[0], "Choose");
  EXPECT_EQ(RowTexts(npc), (std::vector<std::string>{"Harbour", "Cliffs"}));
  EXPECT_EQ(capture.Next(100).iMsgId, -1) << "the list asks before the gate is passed";
  BCTxtButton* cliffs = npc.GetRow(1);
  ASSERT_NE(cliffs, nullptr);
  npc.OnLButtonDown(cliffs->m_iLeft + 1, cliffs->m_iTop + 1);
  npc.OnLButtonUp(cliffs->m_iLeft + 1, cliffs->m_iTop + 1);
  const BSUnitCmd cmd = ReadCmd(capture.Next());
  // The gate id given to the first click travels with the list and comes back as the first
  // parameter, followed by the index 1 of the chosen label.
  EXPECT_EQ(uint32_t(cmd.m_iCmdCode), 7036u);
  EXPECT_EQ(uint32_t(cmd.m_iParam1), uint32_t(kGate));
  EXPECT_EQ(uint32_t(cmd.m_iParam2), 1u);
  EXPECT_EQ(npc.m_bVisible, 0);
  std::memcpy(g_aChoiceLabels, saved, sizeof saved);
  capture.Close();
}
