// The NPC list: opening at the top of the table, scrolling by the arrows,
// the rows' hit areas with their edges left out, the walk question for an
// NPC of the current zone and the refusal for another zone, the question's
// yes when no walk can start, and moving the window by its top strip.
#include "windows/social/npc_info_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_info_table.h"

namespace {

char* Owned(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Gives a record's text a new copy, freeing the one it held.
void Replace(char*& field, const std::string& text) {
  delete[] field;
  field = Owned(text);
}

class NpcInfoPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iCurrentZone = 3;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1393, "T1393");
    g_bcTextList.Insert(1394, "T1394");
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    g_npcInfoDefs.Clear();
    g_npcWalkDestination = NpcWalkDestination{};
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(NPC_INFO_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    g_bcUI.SetPanel(NPC_INFO_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_npcInfoDefs.Clear();
    g_dwMouseButtons = 0;
    g_iCurrentZone = 0;
    UIManagerTest::TearDown();
  }
  // count records; record i stands in zone (i % 2 ? 4 : 3) on cell (i, 2i).
  static void AddRecords(int count) {
    for (int i = 0; i < count; ++i) {
      auto* def = new NpcInfoDef;
      def->m_iNpcKind = 18000 + i;
      def->m_iZone = i % 2 ? 4 : 3;
      def->m_iTileX = i;
      def->m_iTileY = 2 * i;
      def->m_pszRoleText = Owned("role " + std::to_string(i));
      def->m_pszDescription = Owned("about " + std::to_string(i));
      g_npcInfoDefs.Add(def);
    }
  }
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  void Click(int x, int y) {
    m_panel.OnLButtonDown(x, y);
    m_panel.OnLButtonUp(x, y);
  }
  BCVoUnit m_me;
  BCNpcInfoPanel m_panel;
};

TEST_F(NpcInfoPanelTest, TwentyRecordsScrollOneRowAtATimeAndStopAtTheEnd) {
  AddRecords(20);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 0);
  EXPECT_EQ(m_panel.m_scrollBar.m_iLast, 7);
  NpcInfoLineDown(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 1);
  EXPECT_EQ(m_panel.m_scrollBar.m_iLast, 8);
  for (int i = 0; i < 12; ++i) NpcInfoLineDown(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 12);
  EXPECT_EQ(m_panel.m_scrollBar.m_iLast, 19);
  NpcInfoLineUp(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 11);
  // Each opening starts at the top again.
  CloseNpcInfoPanel(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_scrollBar.m_iFirst, 0);
}

TEST_F(NpcInfoPanelTest, NothingOpensWithoutThePlayerAndFewRecordsShowOnlyThemselves) {
  AddRecords(3);
  g_bcMyUnit.ClearUnit();
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  g_bcMyUnit.Set(&m_me);
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_scrollBar.m_iLast, 2);
  NpcInfoRowHit hit;
  EXPECT_EQ(m_panel.RowAt(100, NPC_INFO_ROW_TOPS[3] + 20, &hit), 0) << "no record behind slot 3";
}

TEST_F(NpcInfoPanelTest, RowsAreHitInsideTheirEdgesOnly) {
  AddRecords(20);
  m_panel.OpenWith(0);
  NpcInfoLineDown(0, 0, nullptr);  // slot k shows record k + 1
  const struct Case {
    int x, y, record;  // -1: no row
  } cases[] = {
      {100, 65, 1},   {100, 64, -1},  {100, 106, -1}, {100, 105, 1},  {17, 80, 1},
      {16, 80, -1},   {745, 80, 1},   {746, 80, -1},  {100, 194, -1}, {100, 195, -1},
      {100, 196, -1}, {100, 197, -1}, {100, 198, 4},  {100, 373, 8},  {100, 414, -1},
  };
  for (const Case& c : cases) {
    NpcInfoRowHit hit;
    const int found = m_panel.RowAt(c.x, c.y, &hit);
    EXPECT_EQ(found, c.record >= 0 ? 1 : 0) << c.x << "," << c.y;
    if (c.record >= 0) {
      EXPECT_EQ(hit.kind, 18000 + c.record) << c.x << "," << c.y;
      EXPECT_EQ(hit.cellX, c.record);
      EXPECT_EQ(hit.cellY, 2 * c.record);
    } else {
      EXPECT_EQ(hit.kind, 0);
    }
  }
}

TEST_F(NpcInfoPanelTest, AnNpcOfTheCurrentZoneOffersTheWalkAndAnotherZoneRefuses) {
  AddRecords(4);
  m_panel.OpenWith(0);
  // Record 1 stands in zone 4: only the refusal, nothing pending.
  Click(100, NPC_INFO_ROW_TOPS[1] + 20);
  EXPECT_EQ(BoxText(), "T1393");
  EXPECT_EQ(g_npcWalkDestination.bPending, 0);
  g_bcUI.CloseMsgBox();
  // Record 2 stands here, on cell (2, 4): its centre is pending and the
  // question asks (the NPC kind has no loaded definition: no name).
  Click(100, NPC_INFO_ROW_TOPS[2] + 20);
  EXPECT_EQ(BoxText(), "[]T1394");
  ASSERT_EQ(g_npcWalkDestination.bPending, 1);
  EXPECT_FLOAT_EQ(g_npcWalkDestination.x, 2 * 128 + 64);
  EXPECT_FLOAT_EQ(g_npcWalkDestination.z, 4 * 128 + 64);
  // A release between two rows asks nothing more.
  g_bcUI.CloseMsgBox();
  Click(100, 196);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(NpcInfoPanelTest, AYesThatStartsNoWalkLeavesTheBoxAndTheWindowOpen) {
  AddRecords(4);
  m_panel.OpenWith(0);
  // Nothing pending: nothing happens.
  g_bcUI.ShowMsgBox("other", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(OnNpcWalkConfirmed(18000, reinterpret_cast<intptr_t>(&m_panel), nullptr), 1);
  EXPECT_EQ(BoxText(), "other");
  EXPECT_EQ(m_panel.m_bVisible, 1);
  // The player already stands on the NPC's cell centre: no walk starts.
  Click(100, NPC_INFO_ROW_TOPS[0] + 20);
  ASSERT_EQ(BoxText(), "[]T1394");
  m_me.m_vPos.x = 64;
  m_me.m_vPos.z = 64;
  EXPECT_EQ(OnNpcWalkConfirmed(18000, reinterpret_cast<intptr_t>(&m_panel), nullptr), 1);
  EXPECT_EQ(BoxText(), "[]T1394");
  EXPECT_EQ(m_panel.m_bVisible, 1);
}

TEST_F(NpcInfoPanelTest, TheTopStripMovesTheWindowWithItsButtonsAndBar) {
  AddRecords(20);
  m_panel.OpenWith(0);
  BCButton* close = m_panel.m_apButtons[0];
  ASSERT_NE(close, nullptr);
  const int closeX = close->m_iLeft, upY = m_panel.m_scrollBar.m_upArrow.m_iTop;
  const int trackTop = m_panel.m_scrollBar.m_iTrackTop;
  // Without the left button held the pointer only passes over.
  m_panel.OnLButtonDown(200, 10);
  m_panel.OnMouseMove(230, 50);
  EXPECT_EQ(m_panel.m_iLeft, 0);
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  m_panel.OnMouseMove(230, 50);
  m_panel.OnMouseMove(240, 60);
  EXPECT_EQ(m_panel.m_iLeft, 40);
  EXPECT_EQ(m_panel.m_iTop, 50);
  EXPECT_EQ(close->m_iLeft, closeX + 40);
  EXPECT_EQ(m_panel.m_scrollBar.m_upArrow.m_iTop, upY + 50);
  EXPECT_EQ(m_panel.m_scrollBar.m_iTrackTop, trackTop + 50);
  // The rows follow.
  m_panel.OnLButtonUp(240, 60);
  NpcInfoRowHit hit;
  EXPECT_EQ(m_panel.RowAt(40 + 100, 50 + NPC_INFO_ROW_TOPS[0] + 20, &hit), 1);
  EXPECT_EQ(hit.kind, 18000);
  // A press below the strip does not move it.
  m_panel.OnLButtonDown(300, 50 + 30);
  m_panel.OnMouseMove(320, 100);
  EXPECT_EQ(m_panel.m_iLeft, 40);
}

}  // namespace

// ---- the second texts, wrapped on change ----

class NpcInfoTextTest : public NpcInfoPanelTest {
 protected:
  void SetUp() override {
    NpcInfoPanelTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_TRUE(MakeWrapFont(9));
  }
  void TearDown() override {
    FreeWrapFont();
    m_fonts.Release();
    NpcInfoPanelTest::TearDown();
  }
  // The wrapped second texts the last frame of the window drew, by row.
  static std::vector<std::vector<std::string>> Shown(const BCNpcInfoPanel& panel) {
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k <= panel.m_scrollBar.m_iLast - panel.m_scrollBar.m_iFirst && k < NPC_INFO_VISIBLE_ROWS; ++k) {
      std::vector<std::string> lines;
      for (int j = 0; j < panel.m_aWrapped[k].Count(); ++j) lines.emplace_back(panel.m_aWrapped[k].Line(j));
      out.push_back(lines);
    }
    return out;
  }
  // The same rows drawn by a window that kept nothing.
  std::vector<std::vector<std::string>> Fresh() const {
    BCNpcInfoPanel fresh;
    EXPECT_EQ(fresh.Init(nullptr, 0), 1);
    fresh.OpenWith(0);
    fresh.m_scrollBar.m_iFirst = m_panel.m_scrollBar.m_iFirst;
    fresh.m_scrollBar.m_iLast = m_panel.m_scrollBar.m_iLast;
    fresh.Draw();
    return Shown(fresh);
  }
  UiFontSet m_fonts;
};

TEST_F(NpcInfoTextTest, AChangeOfARowsSecondTextShowsAtTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the text's bytes in place", [] { std::memcpy(g_npcInfoDefs.GetAt(0)->m_pszDescription, "ABOUT", 5); }},
      {"another text", [] { Replace(g_npcInfoDefs.GetAt(0)->m_pszDescription, "Sells bows"); }},
      {"the wrap font", [] { ASSERT_TRUE(MakeWrapFont(14)); }},
      {"the scroll", [this] { m_panel.LineDown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_npcInfoDefs.Clear();
    AddRecords(12);
    Replace(g_npcInfoDefs.GetAt(0)->m_pszDescription,
            "about the first NPC, a text long enough to take the second of its two lines");
    ASSERT_TRUE(MakeWrapFont(9));
    m_panel.Close();
    m_panel.OpenWith(0);
    m_panel.Draw();
    const auto before = Shown(m_panel);
    ASSERT_EQ(before, Fresh());
    ASSERT_EQ(before[0].size(), 2u);
    c.change();
    m_panel.Draw();
    const auto after = Shown(m_panel);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Fresh());
  }
}
