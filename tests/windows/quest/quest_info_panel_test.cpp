// The quest tracker on the null device: what the per-frame rebuild counts
// and lists (completed, exchange and unknown quests left out), the short
// requirement lines, the scroll position kept across rebuilds and clamped
// when quests go, a click on a requirement line opening the journal on its
// quest, the separator and the blocking windows doing nothing, the shift,
// and no drawing while hidden or in zones 37 and 38.
#include "windows/quest/quest_info_panel.h"

#include <gtest/gtest.h>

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
#include "support/ui_manager_fixture.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_panel.h"

namespace {
constexpr int kHerb = 40001;

class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(uint32_t id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_name(name) {}
  const char* GetName() override { return m_name.c_str(); }
  std::string m_name;
};

struct Held {
  int id, state;
};

class QuestInfoPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1413, "Quests");
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    g_bcQuestManager.Clear();
    m_herb = new NamedDef(kHerb, "Herb");
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_herb, kHerb), 1);
    g_bQuestInfoShown = 1;
    g_bHudNoticeShown = 0;
    ASSERT_EQ(m_tracker.Init(nullptr, 0), 1);
    ASSERT_EQ(m_journal.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(QUEST_PANEL_ID, &m_journal);
  }
  void TearDown() override {
    g_bcUI.SetPanel(QUEST_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_bcQuestManager.Clear();
    g_bcVoDefMgr.RemoveDef(m_herb);
    g_iCurrentZone = 0;
    g_bQuestInfoShown = 1;  // shown, as at start
    UIManagerTest::TearDown();
  }
  // A quest asking for three herbs.
  BSQuestDef* AddQuest(int id, uint8_t exchange = 0) {
    auto* def = new BSQuestDef;
    def->m_iQuestId = id;
    def->m_bExchange = exchange;
    m_titles[id] = "Quest " + std::to_string(id);
    def->m_pszTitle = m_titles[id].c_str();
    def->m_abyReqKind[0] = 1;
    def->m_aReqSlots[0][0] = BSQuestReqEntry{kHerb, 0, 3};
    g_bcQuestManager.SetQuestDef(id, def);
    return def;
  }
  void Hold(const std::vector<Held>& held) {
    std::vector<uint8_t> bytes(held.size() * QUEST_RECORD_BYTES, 0);
    for (size_t i = 0; i < held.size(); ++i) {
      bytes[i * QUEST_RECORD_BYTES + 1] = uint8_t(held[i].id & 0xFF);
      bytes[i * QUEST_RECORD_BYTES + 2] = uint8_t(held[i].id >> 8);
      bytes[i * QUEST_RECORD_BYTES + 3] = uint8_t(held[i].state);
    }
    ASSERT_EQ(m_me.SetQuestList(int(held.size()), bytes.data()), 1);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < m_tracker.m_details.m_iCount; ++i) out.push_back(m_tracker.m_details.Line(i).szText);
    return out;
  }
  // Without a font each row is one pixel high at the list's origin plus
  // the shift: the point of visible row r.
  int RowX() const { return m_tracker.m_iListX + m_tracker.m_iShiftX; }
  int RowY(int r) const { return m_tracker.m_iListY + m_tracker.m_iShiftY + r; }

  BCVoUnit m_me;
  NamedDef* m_herb = nullptr;
  BCQuestInfoPanel m_tracker;
  BCQuestPanel m_journal;
  std::map<int, std::string> m_titles;
};

TEST_F(QuestInfoPanelTest, OnlyDefinedQuestsInProgressThatAreNoExchangeAreCountedAndListed) {
  AddQuest(7);
  AddQuest(8);
  AddQuest(9, 1);
  Hold({{7, 0}, {8, 1}, {9, 0}, {1200, 0}});
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_iQuestCount, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Quest 7", "Herb (0/3)", ""}));
  EXPECT_EQ(m_tracker.m_details.Line(0).iValue, 7);
  EXPECT_EQ(m_tracker.m_details.Line(1).iValue, 7);
  EXPECT_EQ(m_tracker.m_details.Line(0).dwColor, 0xFFD1AF0Fu);
  EXPECT_EQ(m_tracker.m_details.Line(1).dwColor, 0xFFC8C8C8u);
  EXPECT_EQ(m_tracker.m_details.GetThumbOffset(), -1);
}

TEST_F(QuestInfoPanelTest, NoQuestsInProgressLeaveAnEmptyListAndNoThumb) {
  AddQuest(7);
  Hold({{7, 1}});
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_iQuestCount, 0);
  EXPECT_EQ(m_tracker.m_details.m_iCount, 0);
  EXPECT_EQ(m_tracker.m_details.GetThumbOffset(), -1);
}

TEST_F(QuestInfoPanelTest, TheScrollPositionSurvivesTheRebuildAndIsClampedWhenQuestsGo) {
  std::vector<Held> many;
  for (int i = 0; i < 20; ++i) {
    AddQuest(100 + i);
    many.push_back({100 + i, 0});
  }
  Hold(many);
  m_tracker.Draw();
  ASSERT_EQ(m_tracker.m_details.m_iCount, 60);
  // Without a font the 215 pixels hold the most rows a list has.
  ASSERT_EQ(m_tracker.m_details.m_iRows, MSG_WINDOW_MAX_ROWS);
  EXPECT_NE(m_tracker.m_details.GetThumbOffset(), -1);
  for (int i = 0; i < 25; ++i) m_tracker.QuestListDown();
  EXPECT_EQ(m_tracker.m_details.m_iFirst, 25);
  m_tracker.Draw();
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_details.m_iFirst, 25);
  // Five quests are left: fifteen lines, all of which fit in the rows.
  Hold({many.begin(), many.begin() + 5});
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_details.m_iFirst, 0);
  EXPECT_EQ(m_tracker.m_details.GetThumbOffset(), -1);
  // Fifteen quests: 45 lines, so the first line can be at most 15.
  Hold({many.begin(), many.begin() + 15});
  m_tracker.Draw();
  for (int i = 0; i < 25; ++i) m_tracker.QuestListDown();
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_details.m_iFirst, 15);
  Hold({many.begin(), many.begin() + 12});
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_details.m_iFirst, 6) << "36 lines, 30 rows";
}

TEST_F(QuestInfoPanelTest, ARequirementLineOpensTheJournalOnItsQuestAndTheSeparatorDoesNothing) {
  for (int id : {20, 21, 22, 23, 24}) AddQuest(id);
  Hold({{20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0}});
  m_tracker.Draw();
  // Rows: 0 title 20, 1 its line, 2 separator, 3 title 21, ... 13 the
  // requirement of quest 24.
  EXPECT_EQ(m_tracker.OnLButtonUp(RowX(), RowY(2)), 0) << "the empty separator";
  EXPECT_EQ(m_journal.m_bVisible, 0);
  EXPECT_EQ(m_tracker.OnLButtonUp(RowX(), RowY(13)), 1);
  ASSERT_EQ(m_journal.m_bVisible, 1);
  EXPECT_EQ(m_journal.GetSelectedQuest(), 24);
  EXPECT_EQ(m_journal.m_iListFirst, 2);
  // A title line does the same, with the journal already open.
  EXPECT_EQ(m_tracker.OnLButtonUp(RowX(), RowY(3)), 1);
  EXPECT_EQ(m_journal.GetSelectedQuest(), 21);
  EXPECT_EQ(m_journal.m_bVisible, 1);
}

TEST_F(QuestInfoPanelTest, ABlockingWindowOrAHiddenTrackerTakesNoClick) {
  AddQuest(20);
  Hold({{20, 0}});
  m_tracker.Draw();
  BCPanel inventory(0);
  inventory.m_bVisible = 1;
  g_bcUI.SetPanel(0, &inventory);
  EXPECT_EQ(m_tracker.OnLButtonUp(RowX(), RowY(0)), 0);
  g_bcUI.SetPanel(0, nullptr);
  g_bQuestInfoShown = 0;
  EXPECT_EQ(m_tracker.OnLButtonUp(RowX(), RowY(0)), 0);
  EXPECT_EQ(m_journal.m_bVisible, 0);
}

TEST_F(QuestInfoPanelTest, TheShiftFollowsTheHudNoticeAndAnEmptyParty) {
  AddQuest(20);
  Hold({{20, 0}});
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_iShiftX, 27);
  EXPECT_EQ(m_tracker.m_iShiftY, -66);
  g_bHudNoticeShown = 1;
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_iShiftY, 0);
  EXPECT_EQ(m_tracker.m_details.m_iOffsetX, 27);
  EXPECT_EQ(m_tracker.m_iListX, 1024 - 192);
}

TEST_F(QuestInfoPanelTest, NothingIsRebuiltWhileHiddenOrInZones37And38) {
  AddQuest(20);
  Hold({{20, 0}});
  g_bQuestInfoShown = 0;
  m_tracker.Draw();
  EXPECT_EQ(m_tracker.m_details.m_iCount, 0);
  g_bQuestInfoShown = 1;
  BCQuestInfoPanel& member = g_bcUI.m_questInfoPanel;
  ASSERT_EQ(member.Init(nullptr, 0), 1);
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    g_bcUI.DrawQuestInfo();
    EXPECT_EQ(member.m_details.m_iCount, 0) << zone;
  }
  g_iCurrentZone = 36;
  g_bcUI.DrawQuestInfo();
  EXPECT_EQ(member.m_details.m_iCount, 3);
}
}  // namespace
