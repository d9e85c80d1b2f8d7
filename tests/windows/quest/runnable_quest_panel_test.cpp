// The lists of quests to take on the null device: which listed quests each
// mode and tab shows (repeat flag, completed records, level range, race,
// the near band), the scroll bar and the tabs, the walk question from a
// row's NPC column, the thumb drag and the window drag with its buttons.
#include "windows/quest/runnable_quest_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/play_control_state.h"
#include "rules/tables/warp_dest_table.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_panel.h"

namespace {
// Serves both as the key of the NPC's definition and as the m_wNpcId of each quest that List
// makes, so a row finds the name "Sage" through it. The place line and the walk question rely on
// this id having a position.
constexpr int kNpcInTable = 18000;

class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(uint32_t id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_name(name) {}
  // Hands out a pointer into m_name, so a test that assigns m_name changes what the rows read on
  // their next look, with no call to the panel.
  const char* GetName() override { return m_name.c_str(); }
  std::string m_name;
};

// Filled by position: {6, 1, 1, 200, 0} is quest 6, repeatable, for levels 1 to 200, with no race
// asked for.
struct QuestSpec {
  int id;
  uint8_t repeatable;
  uint16_t minLevel, maxLevel;
  // Stored one above the race it asks for: 3 admits race 2, and 0 asks for none.
  uint8_t requiredClass;
};

class RunnableQuestPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The marker texts name their own ids, so a wrong lookup shows in the failed comparison. Ids
    // 1494 and 1495 are the brackets set around the NPC's name.
    g_bcTextList.Insert(1393, "T1393");
    g_bcTextList.Insert(1394, "T1394");
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    m_me.InitFromDef(nullptr);
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    g_bcMyUnit.Set(&m_me);
    g_bcQuestManager.Clear();
    // BoxText reads this slot without a null check, so the box must exist for the whole test.
    // TearDown deletes it.
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The same zone that List gives each quest's NPC, so a test starts with the player in the
    // NPC's zone unless it changes this.
    g_iCurrentZone = 4;
    m_npc = new NamedDef(kNpcInTable, "Sage");
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_npc, kNpcInTable), 1);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    // The callbacks get only a panel id and look the window up in g_bcUI, so they reach m_panel
    // only once it is registered here.
    g_bcUI.SetPanel(RUNNABLE_QUEST_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    // The panel and the unit are members of the fixture, so the globals must let go of them before
    // the fixture is destroyed.
    g_bcUI.SetPanel(RUNNABLE_QUEST_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_bcQuestManager.Clear();
    g_bcVoDefMgr.RemoveDef(m_npc);
    g_iCurrentZone = 0;
    g_dwMouseButtons = 0;
    UIManagerTest::TearDown();
  }
  // Adds to what the manager already holds, so a second call extends the list. An open window
  // doesn't see the new quests: its lists are filled when it opens, so a test calls OpenWith or
  // Reopen afterwards.
  void List(const std::vector<QuestSpec>& specs) {
    for (const QuestSpec& s : specs) {
      auto* def = new BSQuestDef;
      def->m_iQuestId = s.id;
      def->m_bRepeatable = s.repeatable;
      def->m_wMinLevel = s.minLevel;
      def->m_wMaxLevel = s.maxLevel;
      def->m_byRequiredClass = s.requiredClass;
      def->m_bListed = 1;
      def->m_wNpcId = kNpcInTable;
      def->m_byNpcZone = 4;
      g_bcQuestManager.SetQuestDef(s.id, def);
      g_bcQuestManager.AddListed(def);
    }
    // Sorted once after the last insertion and before a window reads the list, which lets the
    // tests compare ids in a fixed order.
    g_bcQuestManager.SortListed();
  }
  // Keeps the order of the list, so a comparison checks the order of the rows as well as which
  // quests are there.
  static std::vector<int> Ids(const std::vector<BSQuestDef*>& list) {
    std::vector<int> ids;
    for (const BSQuestDef* def : list) ids.push_back(def->m_iQuestId);
    return ids;
  }
  // The Close is needed: OpenWith on a window that is already open leaves its lists and tab as
  // they were.
  void Reopen(int mode) {
    m_panel.Close();
    m_panel.OpenWith(mode);
  }
  // Gives the first line of an open box and an empty string for a closed one, so a match with a
  // text also proves that the box opened.
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  BCVoUnit m_me;
  NamedDef* m_npc = nullptr;
  BCRunnableQuestPanel m_panel{RUNNABLE_QUEST_PANEL_ID};
};

TEST_F(RunnableQuestPanelTest, TheNearTabKeepsQuestsWithinAHundredLevelsBelowThePlayer) {
  List({{1, 1, 100, 10000, 0},
        {2, 1, 149, 10000, 0},
        {3, 1, 150, 10000, 0},
        {4, 1, 250, 10000, 0},
        {5, 1, 251, 10000, 0},
        {6, 1, 1, 200, 0}});
  // At level 250 quest 5 (from 251) is still too high and quest 6 (up to 200) is over. The near
  // band begins at 250 - 100 = 150, so quest 2 at 149 falls out and quest 3 at 150 stays.
  m_me.m_wLevel = 250;
  m_panel.OpenWith(0);
  EXPECT_EQ(Ids(m_panel.m_allQuests), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Ids(m_panel.m_nearQuests), (std::vector<int>{3, 4}));
  // Below level 100 both tabs hold the same quests.
  m_me.m_wLevel = 99;
  // At 99 the lower bound would be 99 - 100 = -1. Taken in unsigned arithmetic it would wrap to a
  // huge number and empty the near tab.
  Reopen(0);
  List({{7, 1, 50, 10000, 0}});
  // The second reopening picks up quest 7, which was listed while the window was already open.
  Reopen(0);
  EXPECT_EQ(Ids(m_panel.m_allQuests), (std::vector<int>{6, 7}));
  EXPECT_EQ(Ids(m_panel.m_nearQuests), (std::vector<int>{6, 7}));
}

TEST_F(RunnableQuestPanelTest, ModesRepeatFlagsCompletedRecordsAndTheRace) {
  List({{10, 1, 1, 10000, 0}, {11, 0, 1, 10000, 0}, {12, 0, 1, 10000, 0}, {13, 1, 1, 10000, 3}, {14, 0, 1, 10000, 3}});
  m_me.m_wLevel = 10;
  // The player completed 10 and 11 and is working on 12.
  std::vector<uint8_t> records(3 * 40, 0);
  const int held[3][2] = {{10, 1}, {11, 1}, {12, 0}};
  for (int i = 0; i < 3; ++i) {
    records[size_t(i) * 40 + 1] = uint8_t(held[i][0]);
    records[size_t(i) * 40 + 3] = uint8_t(held[i][1]);
  }
  ASSERT_EQ(m_me.SetQuestList(3, records.data()), 1);
  m_panel.OpenWith(0);
  EXPECT_EQ(Ids(m_panel.m_allQuests), (std::vector<int>{10})) << "repeatable, completed or not; 13 is for race 2";
  // Mode 1 drops 10 as repeatable, 11 as completed, and 14 for its race. Quest 12 stays although
  // the player is already working on it.
  Reopen(1);
  EXPECT_EQ(Ids(m_panel.m_allQuests), (std::vector<int>{12})) << "one-time and not completed";
  // The arguments after the quest are mode, level, race and the unit whose records count. Giving
  // the race directly tests it without changing m_me.
  EXPECT_TRUE(BCRunnableQuestPanel::Qualifies(*g_bcQuestManager.GetQuestDef(13), 0, 10, 2, &m_me));
  EXPECT_FALSE(BCRunnableQuestPanel::Qualifies(*g_bcQuestManager.GetQuestDef(13), 0, 10, 1, &m_me));
  EXPECT_TRUE(BCRunnableQuestPanel::Qualifies(*g_bcQuestManager.GetQuestDef(10), 0, 9999, 0, &m_me))
      << "maximum level 10000 keeps it at every level";
}

TEST_F(RunnableQuestPanelTest, FiveRowsScrollOneAtATimeAndATabSwitchReturnsToTheTop) {
  std::vector<QuestSpec> specs;
  for (int i = 0; i < 8; ++i) specs.push_back({20 + i, 1, uint16_t(1 + i), 10000, 0});
  // At level 300 the near band starts at 200, so this quest alone is near, while the eight low
  // ones show only under the other tab.
  specs.push_back({40, 1, 300, 10000, 0});
  List(specs);
  m_me.m_wLevel = 300;
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_nearQuests.size(), 1u);
  ASSERT_EQ(m_panel.m_allQuests.size(), 9u);
  // An opening starts on the near tab. The last check of this test relies on that.
  EXPECT_EQ(m_panel.m_pTabNear->GetCheck(), 1);
  SetPanelFilterByIndex(1, RUNNABLE_QUEST_PANEL_ID, nullptr);
  EXPECT_EQ(m_panel.m_iFilter, RUNNABLE_FILTER_ALL);
  EXPECT_EQ(m_panel.m_pTabAll->GetCheck(), 1);
  EXPECT_EQ(m_panel.m_pTabNear->GetCheck(), 0);
  // Nine quests less five visible rows leave 4 as the highest first row.
  EXPECT_EQ(m_panel.m_scrollBar.m_iLast, 4);
  // "Up" is the direction the rows move in: m_iFirst grows by one and a later quest comes in at
  // the bottom.
  PanelListUpByIndex(0, RUNNABLE_QUEST_PANEL_ID, nullptr);  // the down arrow
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 1);
  // Ten more steps would lead to 11, but the first row stops at 4, so the last page stays full.
  for (int i = 0; i < 10; ++i) PanelListUpByIndex(0, RUNNABLE_QUEST_PANEL_ID, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 4);
  PanelListDownByIndex(0, RUNNABLE_QUEST_PANEL_ID, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 3);
  // Going to the near tab and back is a real switch each time, so the first row drops from 3 to 0.
  SetPanelFilterByIndex(0, RUNNABLE_QUEST_PANEL_ID, nullptr);
  SetPanelFilterByIndex(1, RUNNABLE_QUEST_PANEL_ID, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 0);
  // The same tab again only sets the tabs.
  m_panel.m_pTabAll->SetCheck(0);
  SetPanelFilterByIndex(1, RUNNABLE_QUEST_PANEL_ID, nullptr);
  EXPECT_EQ(m_panel.m_pTabAll->GetCheck(), 1);
  // A second opening changes nothing; the next one after a close starts over.
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_iFilter, RUNNABLE_FILTER_ALL);
}

TEST_F(RunnableQuestPanelTest, TheNpcColumnAsksToWalkInsideItsEdgesOnly) {
  List({{50, 1, 1, 10000, 0}, {51, 1, 2, 10000, 0}});
  m_me.m_wLevel = 5;
  m_panel.OpenWith(0);
  const int x = m_panel.m_iLeft, y = m_panel.m_iTop;
  // The row tops are offsets from the window's top, so the window's own position has to be added
  // for a screen point.
  const int row1 = y + RUNNABLE_QUEST_ROW_TOPS[1];
  // Both bounds are exclusive. Within a row the column answers for x offsets 214 to 379 and y
  // offsets 17 to 53, so the four points on the edges miss and (214, 17) below is the first corner
  // that hits.
  EXPECT_EQ(m_panel.NpcColumnAt(x + 213, row1 + 30), nullptr) << "the left edge";
  EXPECT_EQ(m_panel.NpcColumnAt(x + 380, row1 + 30), nullptr) << "the right edge";
  EXPECT_EQ(m_panel.NpcColumnAt(x + 300, row1 + 16), nullptr) << "the top edge";
  EXPECT_EQ(m_panel.NpcColumnAt(x + 300, row1 + 54), nullptr) << "the bottom edge";
  ASSERT_NE(m_panel.NpcColumnAt(x + 214, row1 + 17), nullptr);
  EXPECT_EQ(m_panel.NpcColumnAt(x + 214, row1 + 17)->m_iQuestId, 51);
  EXPECT_EQ(m_panel.NpcColumnAt(x + 300, y + RUNNABLE_QUEST_ROW_TOPS[2] + 30), nullptr) << "no third row";
  // The question is asked on release of the button, with no press before it.
  EXPECT_EQ(m_panel.OnLButtonUp(x + 300, row1 + 30), 1);
  // With player and NPC in the same zone the text is built from "[", the name, "]" and text 1394.
  EXPECT_EQ(BoxText(), "[Sage]T1394");
  // Closed first, so the text read after the next release can't be left over from this one.
  g_bcUI.CloseMsgBox();
  // The NPC stays in zone 4, so now the zones differ and the box shows plain text 1393 without a
  // name.
  g_iCurrentZone = 9;
  m_panel.OnLButtonUp(x + 300, row1 + 30);
  EXPECT_EQ(BoxText(), "T1393");
}

TEST_F(RunnableQuestPanelTest, TheWalkIsRefusedForAnNpcWithoutAPlace) {
  // Yes for an NPC the position table lacks leaves the window open.
  m_panel.StoreVisible(1);
  // The window travels as an integer in the callback's second argument. The callback returns 1
  // here even though no walk begins.
  EXPECT_EQ(WalkToNpcOk(11003, reinterpret_cast<intptr_t>(&m_panel), nullptr), 1);
  EXPECT_EQ(m_panel.m_bVisible, 1);
}

TEST_F(RunnableQuestPanelTest, TheTitleStripMovesTheWindowWithItsTabsAndScrollBar) {
  std::vector<QuestSpec> specs;
  for (int i = 0; i < 8; ++i) specs.push_back({60 + i, 1, uint16_t(1 + i), 10000, 0});
  List(specs);
  m_me.m_wLevel = 10;
  m_panel.OpenWith(0);
  const int left = m_panel.m_iLeft, top = m_panel.m_iTop;
  const int tabLeft = m_panel.m_pTabNear->m_iLeft, trackTop = m_panel.m_scrollBar.m_iTrackTop;
  // The move handler reads this global to learn whether the button is still down, so a call of
  // OnLButtonDown alone would not keep the drag going.
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  // Taken at (100, 10) and moved to (130, 50), so the window shifts by (30, 40).
  m_panel.OnLButtonDown(left + 100, top + 10);
  m_panel.OnMouseMove(left + 130, top + 50);
  EXPECT_EQ(m_panel.m_iLeft, left + 30);
  EXPECT_EQ(m_panel.m_iTop, top + 40);
  // Tabs and scroll track hold screen coordinates of their own. If they weren't shifted by the
  // same amount, they would stay behind and take clicks at the old place.
  EXPECT_EQ(m_panel.m_pTabNear->m_iLeft, tabLeft + 30);
  EXPECT_EQ(m_panel.m_scrollBar.m_iTrackTop, trackTop + 40);
  // Released outside the window: the next move ends the drag.
  g_dwMouseButtons = 0;
  m_panel.OnMouseMove(left + 500, top + 500);
  EXPECT_EQ(m_panel.m_bMoving, 0);
  // Pressed again without OnLButtonDown: the drag must not resume. The left edge still at +30 also
  // shows that the move which ended the drag did not shift the window.
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  m_panel.OnMouseMove(left + 600, top + 600);
  EXPECT_EQ(m_panel.m_iLeft, left + 30);
}

TEST_F(RunnableQuestPanelTest, TheThumbDragsToTheFirstAndLastRows) {
  std::vector<QuestSpec> specs;
  for (int i = 0; i < 12; ++i) specs.push_back({70 + i, 1, uint16_t(1 + i), 10000, 0});
  List(specs);
  m_me.m_wLevel = 20;
  m_panel.OpenWith(0);
  // A reference, so each check below reads the bar as it is after the latest mouse call.
  const BCScrollBar& bar = m_panel.m_scrollBar;
  // With the first row at 0 the thumb sits at the top of the track, so a point two pixels inside
  // the track's corner takes hold of it.
  ASSERT_EQ(m_panel.OnLButtonDown(bar.m_iTrackX + 2, bar.m_iTrackTop + 2), 1);
  ASSERT_EQ(m_panel.m_bThumbDrag, 1);
  // Far past the end of the track, so the row is clamped: twelve quests less five rows give 7. The
  // move to the other side stops at 0 in the same way.
  m_panel.OnMouseMove(bar.m_iTrackX, bar.m_iTrackTop + 1000);
  EXPECT_EQ(bar.m_iFirst, 7);
  m_panel.OnMouseMove(bar.m_iTrackX, bar.m_iTrackTop - 1000);
  EXPECT_EQ(bar.m_iFirst, 0);
  // The release is far away from the thumb and still ends the drag.
  m_panel.OnLButtonUp(0, 0);
  EXPECT_EQ(m_panel.m_bThumbDrag, 0);
}
TEST_F(RunnableQuestPanelTest, OpenNpcListOpensTheListWhenItExists) {
  // No panel is registered under 84 yet, so nothing can open and the result is 0.
  EXPECT_EQ(OpenNpcList(), 0);
  struct List : BCPanel {
    List() : BCPanel(84) {}
    void OpenWith(int id) override {
      opened = id;
      StoreVisible(1);
    }
    // Starts at -1 so that the expected argument 0 differs from never having been called.
    int opened = -1;
  } list;
  g_bcUI.SetPanel(84, &list);
  EXPECT_EQ(OpenNpcList(), 1);
  EXPECT_EQ(list.opened, 0);
  EXPECT_EQ(list.m_bVisible, 1);
  // The list lives on this function's stack, so g_bcUI must forget it before the test returns.
  g_bcUI.SetPanel(84, nullptr);
}
}  // namespace

// ---- the rows' texts, laid out on change ----

// The rows' texts are kept between frames: each change below shows at the
// next frame, as a window that kept nothing lays the same rows out.
class RunnableQuestTextTest : public RunnableQuestPanelTest {
 protected:
  void SetUp() override {
    RunnableQuestPanelTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_TRUE(MakeWrapFont(9));
    // The table holds plain pointers, so the old one is kept here and put back in TearDown.
    m_savedZone = g_warpDestTable[4].pszName;
    g_warpDestTable[4].pszName = "Zone four";
    g_warpDestTable[5].pszName = "Zone five";
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, with the base fixture last.
    g_warpDestTable[4].pszName = m_savedZone;
    g_warpDestTable[5].pszName = nullptr;
    FreeWrapFont();
    m_fonts.Release();
    RunnableQuestPanelTest::TearDown();
  }
  // Every text the kept rows draw, with its place from the window's corner.
  static std::vector<std::string> Shown(const BCRunnableQuestPanel& panel) {
    std::vector<std::string> out;
    // Reads the kept rows themselves and draws nothing. An entry is the row, a space, the place
    // and the text, as in "0 20,35 Sage", so two equal results agree in text, place, row and
    // order.
    for (int k = 0; k < RUNNABLE_QUEST_ROWS; ++k)
      for (const BCRunnableQuestPanel::RowText& t : panel.m_aKeptRows[k].texts)
        out.push_back(std::to_string(k) + " " + std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return out;
  }
  // The rows a window with nothing kept lays out for the same list and
  // scroll.
  std::vector<std::string> Fresh() const {
    // The fresh panel has no Init and no Draw. Its copied lists point to the same definitions, so
    // it sees each change a test makes to them, and places counted from the corner compare equal
    // wherever the two windows stand.
    BCRunnableQuestPanel fresh{RUNNABLE_QUEST_PANEL2_ID};
    fresh.m_allQuests = m_panel.m_allQuests;
    fresh.m_nearQuests = m_panel.m_nearQuests;
    fresh.m_iFilter = m_panel.m_iFilter;
    fresh.m_scrollBar.m_iFirst = m_panel.m_scrollBar.m_iFirst;
    fresh.m_scrollBar.m_iLast = m_panel.m_scrollBar.m_iLast;
    fresh.LayOutRows();
    return Shown(fresh);
  }
  // Whether a drawn text (after its row and place) begins with text.
  static bool Has(const std::vector<std::string>& shown, const std::string& text) {
    for (const std::string& s : shown)
      if (s.substr(s.find(' ', s.find(' ') + 1) + 1).find(text) == 0) return true;
    return false;
  }
  UiFontSet m_fonts;
  const char* m_savedZone = nullptr;
};

TEST_F(RunnableQuestTextTest, AChangeOfWhatARowShowsShowsAtTheNextFrame) {
  std::string title = "The first quest of a title long enough to wrap";
  std::string other = "Another quest";
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* shown;  // the start of a text the frame after the change draws
  };
  // The lambdas capture by reference and act on the state rebuilt for their own case. The in-place
  // change swaps nine letters for nine, so the title's pointer and length stay the same and only a
  // comparison of the text itself can notice it. The font cases change no text, so for them the
  // comparison with Fresh does the work.
  const Case cases[] = {
      {"nothing", [] {}, "Sage"},
      {"the title", [&] { m_panel.m_allQuests[0]->m_pszTitle = other.c_str(); }, "Another quest"},
      {"the title's bytes in place", [&] { title.replace(0, 9, "The final"); }, "The final"},
      {"the NPC's zone", [&] { m_panel.m_allQuests[0]->m_byNpcZone = 5; }, "Zone five"},
      {"the NPC's name", [&] { m_npc->m_name = "Elder"; }, "Elder"},
      {"the minimum level", [&] { m_panel.m_allQuests[0]->m_wMinLevel = 7; }, " 7"},
      {"the scroll", [&] { m_panel.ListUp(); }, " 6"},
      {"the tab", [&] { m_panel.SetQuestFilter(RUNNABLE_FILTER_NEAR); }, " 300"},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }, "Sage"},
      {"the row font", [] { ASSERT_TRUE(MakeDxFont(6, 14)); }, "Sage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case starts from scratch, because the previous one may have altered a definition, the
    // name, the title or a font. The manager is emptied first since List only adds.
    g_bcQuestManager.Clear();
    std::vector<QuestSpec> specs;
    // Minimum levels 1 to 8, of which the five rows show 1 to 5 at first. So " 6" can only appear
    // by scrolling, " 7" only by the changed level and " 300" only by the other tab.
    for (int i = 0; i < 8; ++i) specs.push_back({20 + i, 1, uint16_t(1 + i), 10000, 0});
    specs.push_back({40, 1, 300, 10000, 0});
    List(specs);
    m_npc->m_name = "Sage";
    title = "The first quest of a title long enough to wrap";
    ASSERT_TRUE(MakeWrapFont(9));
    ASSERT_TRUE(MakeDxFont(6, 9));
    m_me.m_wLevel = 300;
    Reopen(0);
    m_panel.SetQuestFilter(RUNNABLE_FILTER_ALL);
    ASSERT_EQ(m_panel.m_allQuests.size(), 9u);
    // The definition borrows the string's buffer, so the pointer is taken again after the title
    // was assigned anew. Entry 0 is in the top row, where a change to it is visible.
    m_panel.m_allQuests[0]->m_pszTitle = title.c_str();
    m_panel.Draw();
    const std::vector<std::string> before = Shown(m_panel);
    ASSERT_EQ(before, Fresh());
    // Makes sure there is something on the rows: two empty results would also be equal.
    ASSERT_TRUE(Has(before, "Zone four"));
    // The panel isn't told of most of these changes, so Draw has to find out for itself that its
    // kept rows are out of date.
    c.change();
    m_panel.Draw();
    const std::vector<std::string> after = Shown(m_panel);
    EXPECT_EQ(after, Fresh());
    // Equality with Fresh alone would also hold if the change had reached neither window, so the
    // new text is looked for as well.
    EXPECT_TRUE(Has(after, c.shown)) << c.shown;
  }
}

TEST_F(RunnableQuestTextTest, AnNpcWithoutAPlaceLosesItsPlaceLine) {
  List({{1, 1, 1, 10000, 0}});
  m_me.m_wLevel = 10;
  m_panel.OpenWith(0);
  m_panel.Draw();
  const std::vector<std::string> placed = Shown(m_panel);
  ASSERT_EQ(placed.size(), 4u) << "zone, NPC, place and level lines (no title)";
  // The quest and its NPC stay as they are. Only this global changes, so the kept row has to
  // depend on it too.
  g_iNationCode = 5;  // an edition without an NPC table
  m_panel.Draw();
  EXPECT_EQ(Shown(m_panel).size(), 3u);
  EXPECT_EQ(Shown(m_panel), Fresh());
  // Set back before the last draw, which must bring the place line back exactly as it was, and so
  // that later tests find the usual value.
  g_iNationCode = 0;
  m_panel.Draw();
  EXPECT_EQ(Shown(m_panel), placed);
}
