// The quest journal on the null device: the copy of the records in
// progress (bounded by the unit's count, completed ones left out, ids
// looked up through the quest table), the three list lines and their
// thumb, SelectQuestById's scrolling, the description's 30-line cut, the
// title's two lines, the line wrapper's byte rules, the details' NPC,
// requirement and reward lines, the thumb drags, the walk question and
// give-up's silence without a selection.
#include "windows/quest/quest_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/warp_dest_table.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "ui/set_button.h"
#include "uimgr/ui.h"

namespace {
constexpr int kNpcInTable = 18000;  // stands in the fixed position table
constexpr int kNpcNotInTable = 11003;
constexpr int kHerb = 40001;

// The name is copied into the def, so the pointer GetName returns stays good for as long as the
// def lives, whatever string the caller passed in.
class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(uint32_t id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_name(name) {}
  const char* GetName() override { return m_name.c_str(); }
  std::string m_name;
};

// Packs id and state pairs the way the unit stores them: the id in bytes 1 and 2, low byte first,
// and the state in byte 3, with every other byte left zero. Id 1200 is 0x4B0, so byte 1 is 0xB0
// and byte 2 is 0x04. State 0 is a quest in progress, state 1 a completed one.
std::vector<uint8_t> Records(const std::vector<std::pair<int, int>>& idsAndStates) {
  std::vector<uint8_t> bytes(idsAndStates.size() * QUEST_RECORD_BYTES, 0);
  for (size_t i = 0; i < idsAndStates.size(); ++i) {
    bytes[i * QUEST_RECORD_BYTES + 1] = uint8_t(idsAndStates[i].first & 0xFF);
    bytes[i * QUEST_RECORD_BYTES + 2] = uint8_t(idsAndStates[i].first >> 8);
    bytes[i * QUEST_RECORD_BYTES + 3] = uint8_t(idsAndStates[i].second);
  }
  return bytes;
}

// Ten pixels a byte: a line of 342 pixels holds 34 bytes.
int TenPerByte(const char* text) { return 10 * int(std::strlen(text)); }

// Holds the player's unit, the panel and the strings the quest definitions point into, and hooks
// them into the global tables. Those tables outlive a test, so whatever SetUp puts there TearDown
// must take out again while the members still exist.
class QuestPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The text list keeps the pointers it is given.
    static const std::vector<int> ids = {34, 58, 263, 1393, 1394, 1401, 1402, 1403, 1404, 1489};
    // Static, so the strings outlive SetUp. All of them are pushed before the first c_str() is
    // taken: a later push could move the strings and leave the text list with dead pointers.
    static std::vector<std::string> texts;
    texts.clear();
    for (int id : ids) texts.push_back("T" + std::to_string(id));
    for (size_t i = 0; i < ids.size(); ++i) g_bcTextList.Insert(ids[i], texts[i].c_str());
    // The brackets go around the NPC's name in the walk question, which reads "[Sage]T1394".
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    g_bcQuestManager.Clear();
    // The walk question needs a box to appear in; BoxText reads this one, and TearDown deletes it.
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    g_iCurrentZone = 4;
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(QUEST_PANEL_ID, &m_panel);
    AddName(kHerb, "Herb");
    AddName(kNpcInTable, "Sage");
    // The zone table is global, so the old name pointer is kept for TearDown to put back.
    m_savedZoneName = g_warpDestTable[4].pszName;
    g_warpDestTable[4].pszName = "Valley";
  }
  void TearDown() override {
    // The panel is a fixture member, so the manager must drop its pointer before the fixture is
    // destroyed.
    g_bcUI.SetPanel(QUEST_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_bcQuestManager.Clear();
    // The next test adds the same ids again, so they have to be free by then.
    for (NamedDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    g_iCurrentZone = 0;
    g_warpDestTable[4].pszName = m_savedZoneName;
    UIManagerTest::TearDown();
  }
  void AddName(int id, const char* name) {
    auto* def = new NamedDef(uint32_t(id), name);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
  }
  // A quest with a one-step description and the NPC in zone 4.
  BSQuestDef* AddQuest(int id, const std::string& title, const std::string& text = "Do it.") {
    auto* def = new BSQuestDef;
    def->m_iQuestId = id;
    m_texts.push_back(title);
    m_texts.push_back(text);
    def->m_pszTitle = nullptr;
    // A kind other than 0 makes the first step count; with kind 0 the description would be empty.
    def->m_abyReqKind[0] = 1;
    def->m_wNpcId = kNpcInTable;
    def->m_byNpcZone = 4;
    g_bcQuestManager.SetQuestDef(id, def);
    // The definition holds bare pointers, so the maps own the text. A map's strings stay put when
    // other ids are added, but calling AddQuest again with the same id rewrites them.
    m_titles[id] = title;
    m_steps[id] = text;
    def->m_pszTitle = m_titles[id].c_str();
    def->m_apszStepText[0] = m_steps[id].c_str();
    return def;
  }
  void Hold(const std::vector<std::pair<int, int>>& records) {
    const std::vector<uint8_t> bytes = Records(records);
    ASSERT_EQ(m_me.SetQuestList(int(records.size()), bytes.data()), 1);
  }
  // Copies the details box into strings, top to bottom, so a test can compare all its lines at
  // once.
  std::vector<std::string> DetailLines() const {
    std::vector<std::string> out;
    for (int i = 0; i < m_panel.m_details.m_iCount; ++i) out.push_back(m_panel.m_details.Line(i).szText);
    return out;
  }
  // Gives the first line of the message box, or an empty string while the box is not open, so ""
  // in a test means that nothing was asked.
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  BCVoUnit m_me;
  BCQuestPanel m_panel;
  std::vector<NamedDef*> m_defs;
  std::vector<std::string> m_texts;
  std::map<int, std::string> m_titles, m_steps;
  const char* m_savedZoneName = nullptr;
};

// Quest 8 has state 1 and drops out, so 7 and 9 move up to rows 0 and 1 and the third button is
// hidden. Opening also selects the first row.
TEST_F(QuestPanelTest, OpenCopiesOnlyRecordsInProgressInThePlayersOrder) {
  for (int id : {7, 8, 9}) AddQuest(id, "Q" + std::to_string(id));
  Hold({{7, 0}, {8, 1}, {9, 0}});
  m_panel.Open();
  ASSERT_EQ(m_panel.m_wQuestCount, 2);
  EXPECT_EQ(QuestRecordId(m_panel.m_pQuestRows), 7);
  EXPECT_EQ(QuestRecordId(m_panel.m_pQuestRows + QUEST_RECORD_BYTES), 9);
  EXPECT_EQ(m_panel.m_apRowButtons[0]->m_bShown, 1);
  EXPECT_EQ(m_panel.m_apRowButtons[1]->m_bShown, 1);
  EXPECT_EQ(m_panel.m_apRowButtons[2]->m_bShown, 0);
  EXPECT_EQ(m_panel.m_iListLast, 1);
  EXPECT_EQ(m_panel.GetSelectedQuest(), 7);
  EXPECT_EQ(m_panel.m_apRowButtons[0]->GetCheck(), 1);
  // The copy does not follow the unit until the journal opens again.
  Hold({{9, 0}});
  EXPECT_EQ(m_panel.m_wQuestCount, 2);
  m_panel.Reopen();
  EXPECT_EQ(m_panel.m_wQuestCount, 1);
  EXPECT_EQ(m_panel.GetSelectedQuest(), 9);
}

// The third record repeats a valid quest in progress, so it would raise the count to 3 if it were
// read. Id 1200 is kept in the copy and can be selected although it has no definition.
TEST_F(QuestPanelTest, TheCopyIsBoundedByTheUnitsCountAndUnknownIdsShowNothing) {
  AddQuest(7, "Q7");
  Hold({{7, 0}, {1200, 0}, {7, 0}});
  // The unit says it holds two records: the third is never read.
  m_me.m_wQuestCount = 2;
  m_panel.Open();
  ASSERT_EQ(m_panel.m_wQuestCount, 2);
  m_panel.SelectQuestRow(1);
  EXPECT_EQ(m_panel.GetSelectedQuest(), 1200);
  EXPECT_EQ(m_panel.m_wTextLineCount, 0) << "id 1200 has no definition";
  m_panel.Draw();  // a row without a definition draws nothing and does not crash
}

// With only a completed quest there is no row buffer at all, so the pointer is null and not merely
// a count of zero. A thumb offset of -1 means there is no thumb.
TEST_F(QuestPanelTest, NothingInProgressLeavesTheJournalEmptyAndGiveUpSilent) {
  AddQuest(7, "Q7");
  Hold({{7, 1}});
  m_panel.Open();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_wQuestCount, 0);
  EXPECT_EQ(m_panel.m_pQuestRows, nullptr);
  EXPECT_EQ(m_panel.GetSelectedRecord(), nullptr);
  for (BCSetButton* row : m_panel.m_apRowButtons) EXPECT_EQ(row->m_bShown, 0);
  EXPECT_EQ(m_panel.ListThumbOffset(), -1);
  EXPECT_EQ(m_panel.TextThumbOffset(), -1);
  EXPECT_EQ(OnGiveUpQuest(0, 0, nullptr), 1);
}

// The rows held and the steps down, then the expected first and last visible row and the thumb's
// offset in its track.
struct ListCase {
  int rows;
  int downs;
  int first, last, thumb;
};

// The first visible row can go no further than rows minus 3, and the thumb covers 67 pixels over
// that range. With four rows the range is one step, so a single step takes it to 67. With six rows
// it is three steps, and one of them gives 67 / 3, cut to 22.
TEST_F(QuestPanelTest, ListScrollingAndItsThumbByRowCount) {
  const ListCase cases[] = {
      {3, 1, 0, 2, -1},  // three rows fit: no thumb, nothing moves
      {4, 1, 1, 3, 67},  // four rows: the thumb, one step down
      {4, 5, 1, 3, 67},  // and no further
      {6, 1, 1, 3, 22},  // (3 - 2) x 67 / 3
      {6, 0, 0, 2, 0},
  };
  for (const ListCase& c : cases) {
    std::vector<std::pair<int, int>> held;
    for (int i = 0; i < c.rows; ++i) {
      AddQuest(10 + i, "Q");
      held.push_back({10 + i, 0});
    }
    Hold(held);
    // The records are copied when the journal opens, so each case opens it anew. That also brings
    // the list back to the top, which the last case relies on after the scrolled one before it.
    m_panel.Close();
    m_panel.Open();
    for (int d = 0; d < c.downs; ++d) m_panel.QuestListDown();
    EXPECT_EQ(m_panel.m_iListFirst, c.first) << c.rows << " rows, " << c.downs << " downs";
    EXPECT_EQ(m_panel.m_iListLast, c.last) << c.rows;
    EXPECT_EQ(m_panel.ListThumbOffset(), c.thumb) << c.rows;
  }
}

TEST_F(QuestPanelTest, SelectQuestByIdScrollsTheLastOfFiveIntoTheThirdLine) {
  std::vector<std::pair<int, int>> held;
  for (int i = 0; i < 5; ++i) {
    AddQuest(20 + i, "Q" + std::to_string(i));
    held.push_back({20 + i, 0});
  }
  Hold(held);
  m_panel.Open();
  // Quest 24 is row 4, below the visible rows 0 to 2. The list moves until that row is the last
  // one shown, so the first is 4 - 2 = 2 and the checked button is 4 - 2 = 2.
  m_panel.SelectQuestById(24);
  EXPECT_EQ(m_panel.m_iListFirst, 2);
  EXPECT_EQ(m_panel.m_iListLast, 4);
  EXPECT_EQ(m_panel.m_iSelected, 4);
  EXPECT_EQ(m_panel.m_apRowButtons[2]->GetCheck(), 1);
  EXPECT_EQ(m_panel.m_apRowButtons[0]->GetCheck(), 0);
  // Quest 21 is row 1, now above the visible rows 2 to 4, so here the list moves up until that row
  // is the first one shown.
  m_panel.SelectQuestById(21);
  EXPECT_EQ(m_panel.m_iListFirst, 1);
  EXPECT_EQ(m_panel.m_iListLast, 3);
  EXPECT_EQ(m_panel.m_apRowButtons[0]->GetCheck(), 1);
  // An id the journal does not hold changes nothing.
  m_panel.SelectQuestById(77);
  EXPECT_EQ(m_panel.m_iSelected, 1);
}

// The first text has 805 bytes: ten full lines of 80 and one of 5, which makes 11. The second has
// 3200 bytes, which would be 40 lines.
TEST_F(QuestPanelTest, TheDescriptionIsCutAtThirtyLinesAndElevenLinesBringTheThumb) {
  // With no font nothing breaks by width: only the 80-byte limit cuts.
  const std::string eleven(80 * 10 + 5, 'a');
  const std::string long_(80 * 40, 'b');
  AddQuest(30, "Q", eleven);
  BSQuestDef* big = AddQuest(31, "Q", long_);
  // A second step with text of its own shows that the limit covers the whole description: the
  // first step already fills the 30 lines.
  big->m_abyReqKind[1] = 1;
  big->m_apszStepText[1] = m_steps[30].c_str();
  Hold({{30, 0}, {31, 0}});
  m_panel.Open();
  EXPECT_EQ(m_panel.m_wTextLineCount, 11);
  // Ten lines are visible, 0 to 9. Eleven lines therefore leave one step of scrolling, which takes
  // the thumb from 0 to the end of its way at 14.
  EXPECT_EQ(m_panel.m_iTextLast, 9);
  EXPECT_EQ(m_panel.TextThumbOffset(), 0);
  m_panel.QuestTextDown();
  EXPECT_EQ(m_panel.m_iTextFirst, 1);
  EXPECT_EQ(m_panel.TextThumbOffset(), 14);
  m_panel.QuestTextDown();
  EXPECT_EQ(m_panel.m_iTextFirst, 1) << "the last line already shows";
  m_panel.SelectQuestRow(1);
  EXPECT_EQ(m_panel.m_wTextLineCount, QUEST_TEXT_MAX_LINES);
  for (const auto& line : m_panel.m_aszTextLines) EXPECT_LE(std::strlen(line), 80u);
  // A step of kind 0 ends the description even with text behind it.
  big->m_abyReqKind[0] = 0;
  // The lines are built on selection, so the changed kind shows only after selecting again, and
  // that works even for the row already selected.
  m_panel.SelectQuestRow(1);
  EXPECT_EQ(m_panel.m_wTextLineCount, 0);
}

struct WrapCase {
  const char* name;
  std::string text;
  int maxLines;
  std::vector<std::string> lines;
};

TEST(QuestLineWrap, BytesAndWidthsAsTheJournalCutsThem) {
  const std::string dbcs = "\xB0\xA1\xB0\xA1";  // two double-byte characters
  // The string with control bytes is written in two pieces because a hex escape takes in every hex
  // digit that follows, so "\x7fb" would be read as one escape.
  const WrapCase cases[] = {
      {"empty text is one empty line", "", 30, {""}},
      {"control bytes vanish",
       "a\x01\x1f\x7f"
       "b\tc",
       30,
       {"abc"}},
      {"width breaks at 34 bytes", std::string(40, 'x'), 30, {std::string(34, 'x'), std::string(6, 'x')}},
      {"two lines at most for a title", std::string(100, 'y'), 2, {std::string(34, 'y'), std::string(34, 'y')}},
      // 33 single bytes then a double-byte character that would end at 35.
      {"a double-byte character moves whole", std::string(33, 'z') + dbcs, 30, {std::string(33, 'z'), dbcs}},
  };
  // At ten pixels a byte, 34 bytes take 340 pixels and fit while 35 do not. The title of 100 bytes
  // keeps 68 in its two lines and loses the rest. After 33 single bytes a double-byte character
  // would end at 350, so both its bytes go to the next line.
  for (const WrapCase& c : cases) {
    char lines[30][QUEST_LINE_BYTES];
    const int n = WrapQuestLines(c.text.c_str(), lines, c.maxLines, QUEST_WRAP_WIDTH, TenPerByte);
    // The loop below indexes the expected lines by n, so a wrong count has to stop the test here.
    ASSERT_EQ(n, int(c.lines.size())) << c.name;
    for (int i = 0; i < n; ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.name << " line " << i;
  }
}

TEST(QuestLineWrap, NarrowCharactersStopAtEightyBytesOnACharacterBoundary) {
  // 79 single bytes and a double-byte character: 81 bytes would not fit.
  const std::string text = std::string(79, 'i') + "\xB0\xA1" + "j";
  char lines[4][QUEST_LINE_BYTES];
  // Without a measuring function the width plays no part and only the byte limit breaks the line.
  const int n = WrapQuestLines(text.c_str(), lines, 4, QUEST_WRAP_WIDTH, nullptr);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(std::string(lines[0]), std::string(79, 'i'));
  EXPECT_EQ(std::string(lines[1]), "\xB0\xA1j");
}

TEST_F(QuestPanelTest, DetailsNameTheNpcTheRequirementWithProgressAndTheReward) {
  BSQuestDef* def = AddQuest(40, "Herbs");
  // Three herbs are asked for. The line gives the name, the count, text 263 and the progress, here
  // none of three.
  def->m_aReqSlots[0][0] = BSQuestReqEntry{kHerb, 0, 3};
  def->m_abyRewardKind[0] = 5;
  def->m_aRewardSlots[0].aiSlot[0] = 500;
  Hold({{40, 0}});
  m_panel.Open();
  const std::vector<std::string> lines = DetailLines();
  // The three headings start with an asterisk. The NPC's line joins the zone's name and the NPC's,
  // and the tile is shown although the test puts no coordinates in the definition. Reward kind 5
  // appears as text 34 followed by the amount from its first slot.
  const std::vector<std::string> expected = {"* T1401",          "Valley Sage", "T1404 221,15", "* T1402",
                                             "Herb 3T263 (0/3)", "* T1403",     "T34 500"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(m_panel.m_details.m_iFirst, 0);
}

TEST_F(QuestPanelTest, AThumbDragAboveTheTrackGivesRowZeroAndBelowTheLastRow) {
  std::vector<std::pair<int, int>> held;
  for (int i = 0; i < 100; ++i) {
    AddQuest(100 + i, "Q");
    held.push_back({100 + i, 0});
  }
  Hold(held);
  m_panel.Open();
  // With a hundred quests the first row can go up to 97. The press lands one pixel below the
  // thumb's top edge, which starts the drag.
  const int x = m_panel.m_iLeft + 370, top = m_panel.m_iTop + 87;
  ASSERT_EQ(m_panel.OnLButtonDown(x, top + 1), 1);
  ASSERT_EQ(m_panel.m_iDragMode, QUEST_DRAG_LIST);
  // 97 x 51 / 103 is 48.03, and with 0.49 added it is still cut to 48.
  m_panel.OnMouseMove(x, m_panel.m_iTop + 59 + 51);
  EXPECT_EQ(m_panel.m_iListFirst, 48) << "trunc(97 x 51 / 103 + 0.49)";
  m_panel.OnMouseMove(x, m_panel.m_iTop - 500);
  EXPECT_EQ(m_panel.m_iListFirst, 0);
  m_panel.OnMouseMove(x, m_panel.m_iTop + 2000);
  EXPECT_EQ(m_panel.m_iListFirst, 97);
  // Letting go far below the panel must still end the drag, or later mouse moves would keep
  // scrolling the list.
  m_panel.OnLButtonUp(x, m_panel.m_iTop + 2000);
  EXPECT_EQ(m_panel.m_iDragMode, QUEST_DRAG_NONE);
}

// The answer depends on the player's zone: in the NPC's own zone 4 the click asks with the NPC's
// name, in zone 5 it shows text 1393 instead.
TEST_F(QuestPanelTest, TheNpcAreaAsksToWalkInTheNpcsZoneOnly) {
  BSQuestDef* def = AddQuest(50, "Q");
  Hold({{50, 0}});
  m_panel.Open();
  const int x = m_panel.m_iLeft + 100, y = m_panel.m_iTop + 350;
  m_panel.OnLButtonUp(x, y);
  EXPECT_EQ(BoxText(), "[Sage]T1394");
  // The box is closed after each answer so that the next BoxText shows only what the next click
  // did.
  g_bcUI.CloseMsgBox();
  g_iCurrentZone = 5;
  m_panel.OnLButtonUp(x, y);
  EXPECT_EQ(BoxText(), "T1393");
  g_bcUI.CloseMsgBox();
  // An NPC the position table lacks gets no offer.
  g_iCurrentZone = 4;
  // This NPC gets a name too, so a missing name cannot be the reason that no question appears. The
  // definition changes while the journal is open, and the click reads it without a new selection.
  AddName(kNpcNotInTable, "Guide");
  def->m_wNpcId = kNpcNotInTable;
  m_panel.OnLButtonUp(x, y);
  EXPECT_EQ(BoxText(), "");
  // Outside the area nothing is asked.
  def->m_wNpcId = kNpcInTable;
  m_panel.OnLButtonUp(m_panel.m_iLeft + 100, m_panel.m_iTop + 394);
  EXPECT_EQ(BoxText(), "");
}

// The panel is initialised but not yet opened, so every mouse call returns 0. Once open, it takes
// even a plain move.
TEST_F(QuestPanelTest, AClosedJournalTakesNoMouse) {
  EXPECT_EQ(m_panel.OnLButtonDown(10, 10), 0);
  EXPECT_EQ(m_panel.OnLButtonUp(10, 10), 0);
  EXPECT_EQ(m_panel.OnMouseMove(10, 10), 0);
  m_panel.Open();
  EXPECT_EQ(m_panel.OnMouseMove(10, 10), 1);
}
}  // namespace

// ---- the titles, wrapped on change ----

class QuestPanelTitleTest : public QuestPanelTest {
 protected:
  void SetUp() override {
    QuestPanelTest::SetUp();
    // With real fonts the titles break by measured width, which the base fixture, having none,
    // cannot show.
    ASSERT_TRUE(m_fonts.Create());
  }
  void TearDown() override {
    m_fonts.Release();
    QuestPanelTest::TearDown();
  }
  // The title lines the frame drew in row k.
  std::vector<std::string> RowLines(int k) const {
    // Each row owns two neighbouring entries, so row 1 has entries 2 and 3, and the row's count
    // says how many of them are in use.
    return std::vector<std::string>(m_panel.m_aszTitleLines + 2 * k,
                                    m_panel.m_aszTitleLines + 2 * k + m_panel.m_aiTitleLineCount[k]);
  }
  // The same title wrapped afresh, as every frame wrapped it before.
  static std::vector<std::string> Wrapped(const char* title) {
    char lines[2][QUEST_LINE_BYTES] = {};
    const int n = BCQuestPanel::WrapTitle(title, lines);
    return std::vector<std::string>(lines, lines + n);
  }
  UiFontSet m_fonts;
};

// The panel keeps its wrapped titles between frames, so each case changes one thing those lines
// depend on and compares the next frame with a fresh wrap.
TEST_F(QuestPanelTitleTest, AChangeOfARowsTitleShowsAtTheNextFrame) {
  const std::string longTitle = "A quest title of the journal long enough for a second line";
  std::string other = "Short";
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // "Another" is as long as the "A quest" it replaces, so neither the title's pointer nor its
  // length gives that change away. The scroll puts quest 11 in row 0, whose title differs only in
  // its last digit.
  const Case cases[] = {
      {"another title", [&] { g_bcQuestManager.GetQuestDef(10)->m_pszTitle = other.c_str(); }},
      {"the title's bytes in place", [&] { m_titles[10].replace(0, 7, "Another"); }},
      {"the font", [] { ASSERT_TRUE(MakeDxFont(5, 14)); }},
      {"the scroll", [&] { m_panel.QuestListDown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The font case leaves size 14 behind, so every case starts by setting size 10 again. AddQuest
    // likewise restores the titles that earlier cases changed.
    ASSERT_TRUE(MakeDxFont(5, 10));
    std::vector<std::pair<int, int>> held;
    for (int i = 0; i < 4; ++i) {
      AddQuest(10 + i, longTitle + " " + std::to_string(i));
      held.push_back({10 + i, 0});
    }
    Hold(held);
    m_panel.Close();
    m_panel.Open();
    m_panel.Draw();
    const std::vector<std::string> before = RowLines(0);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before, Wrapped(g_bcQuestManager.GetQuestDef(10)->m_pszTitle));
    c.change();
    m_panel.Draw();
    // Looks up whichever quest is in row 0 now: 11 after the scroll, 10 in the other cases.
    const BSQuestDef* shown = g_bcQuestManager.GetQuestDef(
        QuestRecordId(m_panel.m_pQuestRows + size_t(m_panel.m_iListFirst) * QUEST_RECORD_BYTES));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(RowLines(0), Wrapped(shown->m_pszTitle));
    // Without this check a change that left the wrapped lines the same would pass and prove
    // nothing.
    EXPECT_NE(RowLines(0), before);
    // The other visible rows must be right as well. With four quests the list starts at row 1 at
    // most, so the highest record read is 1 + 2 = 3.
    for (int k = 1; k < QUEST_LIST_LINES; ++k) {
      const BSQuestDef* row = g_bcQuestManager.GetQuestDef(
          QuestRecordId(m_panel.m_pQuestRows + size_t(m_panel.m_iListFirst + k) * QUEST_RECORD_BYTES));
      EXPECT_EQ(RowLines(k), Wrapped(row->m_pszTitle)) << k;
    }
  }
}
