// The chat-ban list window on the null device: a list not loaded, nine and
// ten names with their scrolling and thumb, the sorted order, the thumb
// drag, the unban buttons and their 543, the refresh within a frame once
// the answer changed the list, the edition shift, and a list count beyond
// the 50 entries, which the window never reads past.
#include "windows/social/chat_ban_info_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/social_requests.h"

namespace {

class ChatBanInfoPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    ResetChatBanState();
    g_receivedChatBanList.Clear();
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(CHAT_BAN_INFO_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    g_bcUI.SetPanel(CHAT_BAN_INFO_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_receivedChatBanList.Clear();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  // The server's list merged as its answer would be.
  static void SetList(const std::vector<std::string>& names) {
    ReceivedChatBanList list{};
    for (const std::string& name : names)
      std::strncpy(list.aszNames[list.iCount++], name.c_str(), CHAT_BAN_NAME_SIZE - 1);
    StoreReceivedChatBanList(list);
    MergeServerChatBanList();
  }
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("p" + std::to_string(10 + i));
    return names;
  }
  std::vector<std::string> ShownRows() const {
    std::vector<std::string> out;
    for (int row = m_panel.m_iFirst; row <= m_panel.m_iLast; ++row) {
      const char* name = m_panel.SortedName(row);
      out.push_back(name ? name : "<null>");
    }
    return out;
  }
  int ShownButtons() const {
    int n = 0;
    for (int k = 0; k < CHAT_BAN_VISIBLE_ROWS; ++k) n += m_panel.m_apButtons[CHAT_BAN_ROW_CONTROLS + k]->m_bShown;
    return n;
  }
  BCVoUnit m_me;
  BCShowChatBanInfoPanel m_panel;
};

TEST_F(ChatBanInfoPanelTest, TheRowsScrollingAndThumbForEachListSize) {
  struct Case {
    int names;  // -1: not loaded
    int first, last, thumb;
    int afterDownFirst, afterDownThumb;
    int afterTwoDownsFirst;
  };
  const Case cases[] = {
      {-1, 0, -2, -1, 0, -1, 0},  // opened empty: no row, no button, no thumb
      {0, 0, -1, -1, 0, -1, 0},  {9, 0, 8, -1, 0, -1, 0}, {10, 0, 8, 0, 1, 167, 1}, {12, 0, 8, 0, 1, 55, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    m_panel.Close();
    ResetChatBanState();
    if (c.names >= 0) SetList(Numbered(c.names));
    m_panel.Open();
    ASSERT_EQ(m_panel.m_bVisible, 1);
    EXPECT_EQ(m_panel.m_iCount, c.names);
    EXPECT_EQ(m_panel.m_iFirst, c.first);
    EXPECT_EQ(m_panel.m_iLast, c.last);
    EXPECT_EQ(m_panel.ThumbOffset(), c.thumb);
    EXPECT_EQ(ShownButtons(), c.names > 9 ? 9 : (c.names > 0 ? c.names : 0));
    m_panel.ScrollDown();
    EXPECT_EQ(m_panel.m_iFirst, c.afterDownFirst);
    EXPECT_EQ(m_panel.ThumbOffset(), c.afterDownThumb);
    m_panel.ScrollDown();
    EXPECT_EQ(m_panel.m_iFirst, c.afterTwoDownsFirst);
    // With nine names or fewer both directions keep the top.
    m_panel.ScrollUp();
    m_panel.ScrollUp();
    m_panel.ScrollUp();
    EXPECT_EQ(m_panel.m_iFirst, 0);
    EXPECT_EQ(m_panel.m_iLast, c.last < 0 ? c.names - 1 : c.last);
    m_panel.Draw();  // draws what it holds, reads nothing out of range
  }
}

TEST_F(ChatBanInfoPanelTest, NamesAreShownInAlphabeticalOrderWithoutRegardToCase) {
  SetList({"bob", "Alice", "carol"});
  m_panel.Open();
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Alice", "bob", "carol"}));
  // The copy keeps the list's own order.
  EXPECT_STREQ(m_panel.m_aszNames[0], "bob");
  EXPECT_EQ(ShownButtons(), 3);
}

TEST_F(ChatBanInfoPanelTest, AnUnbanSends543AndTheAnswerShowsOneNameFewerFromTheTop) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  SetList(Numbered(10));
  m_panel.Open();
  m_panel.ScrollDown();
  ASSERT_EQ(m_panel.m_iFirst, 1);
  // The button of the last shown row: sorted position 1 + 8 = 9.
  BCButton* last = m_panel.m_apButtons[CHAT_BAN_ROW_CONTROLS + 8];
  ASSERT_NE(last->m_pfnLCallback, nullptr);
  last->m_pfnLCallback(last->m_iLArg1, last->m_iLArg2, last);
  SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_CHAT_BAN_DEL);
  EXPECT_EQ(p.body, std::string("Hero") + std::string(13, '\0') + "p19" + std::string(14, '\0'));
  // Nothing changes before the answer.
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_iFirst, 1);
  EXPECT_EQ(m_panel.m_iCount, 10);
  OnChatBanDelAnswer("Hero", "p19", CHAT_BAN_RESULT_OK);
  g_bcUI.Update();  // polls every window
  EXPECT_EQ(m_panel.m_iCount, 9);
  EXPECT_EQ(m_panel.m_iFirst, 0);
  EXPECT_EQ(m_panel.m_iLast, 8);
  EXPECT_EQ(m_panel.ThumbOffset(), -1);
  // A row beyond the shown ones, and a closed window, send nothing.
  m_panel.UnbanRow(9);
  m_panel.UnbanRow(-1);
  m_panel.Close();
  m_panel.UnbanRow(0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(ChatBanInfoPanelTest, HasChangedSeesCountAndNamesButNotCase) {
  SetList({"Ann", "Bob"});
  m_panel.Open();
  EXPECT_EQ(m_panel.HasChanged(), 0);
  std::strcpy(g_chatBanNames[1], "BOB");
  EXPECT_EQ(m_panel.HasChanged(), 0);
  std::strcpy(g_chatBanNames[1], "Cid");
  EXPECT_EQ(m_panel.HasChanged(), 1);
  m_panel.Poll();
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Ann", "Cid"}));
  AddChatBanName("Dan");
  EXPECT_EQ(m_panel.HasChanged(), 1);
  // A closed window keeps its copy until the next Open.
  m_panel.Close();
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_iCount, 2);
  m_panel.Open();
  EXPECT_EQ(m_panel.m_iCount, 3);
}

TEST_F(ChatBanInfoPanelTest, TheThumbDragsOverItsTrack) {
  SetList(Numbered(20));
  m_panel.Open();
  const int x = m_panel.m_iLeft + m_panel.m_imageOffset[0].x, y = m_panel.m_iTop + m_panel.m_imageOffset[0].y;
  // Outside the hit area the press goes to the controls: no drag.
  m_panel.OnLButtonDown(x + 302, y + 90);
  EXPECT_EQ(m_panel.m_bThumbDrag, 0);
  m_panel.OnLButtonDown(x + 310, y + 90);
  ASSERT_EQ(m_panel.m_bThumbDrag, 1);
  m_panel.OnMouseMove(x + 310, y + 400);  // clamped to the track's end
  EXPECT_EQ(m_panel.m_iFirst, 11);
  EXPECT_EQ(m_panel.m_iLast, 19);
  EXPECT_EQ(m_panel.ThumbOffset(), 167);
  // Half way: trunc(11 * 83 / 166 + 0.49) = 5.
  m_panel.OnMouseMove(x + 310, y + 84 + 83);
  EXPECT_EQ(m_panel.m_iFirst, 5);
  m_panel.OnLButtonUp(x + 310, y + 90);
  EXPECT_EQ(m_panel.m_bThumbDrag, 0);
  m_panel.OnMouseMove(x + 310, y + 84);
  EXPECT_EQ(m_panel.m_iFirst, 5);
  // SetFirstRow keeps nine rows inside the list.
  m_panel.SetFirstRow(12);
  EXPECT_EQ(m_panel.m_iFirst, 5);
  m_panel.SetFirstRow(11);
  EXPECT_EQ(m_panel.m_iLast, 19);
}

TEST_F(ChatBanInfoPanelTest, TheEditionShiftMovesEveryControl) {
  const int x = m_panel.m_iLeft + m_panel.m_imageOffset[0].x;
  const int plain = m_panel.m_apButtons[0]->m_iLeft;
  for (const auto& [nation, shift] : {std::pair{1, 30}, std::pair{4, 46}, std::pair{2, 0}}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    m_panel.Layout(1);
    EXPECT_EQ(m_panel.m_apButtons[0]->m_iLeft - plain, shift);
    EXPECT_EQ(m_panel.m_apButtons[CHAT_BAN_ROW_CONTROLS]->m_iLeft, m_panel.m_apButtons[0]->m_iLeft - 309 + 238);
  }
  EXPECT_EQ(plain - x, 309);
}

TEST_F(ChatBanInfoPanelTest, ACountBeyondFiftyIsNeverReadPastTheList) {
  SetList(Numbered(50));
  g_iChatBanCount = 60;  // no answer gives this; the window still stops at 50
  m_panel.Open();
  for (int i = 50; i < 60; ++i) EXPECT_EQ(m_panel.SortedName(i), nullptr) << i;
  EXPECT_STREQ(m_panel.SortedName(49), "p59");
  for (int i = 0; i < 60; ++i) m_panel.ScrollDown();
  m_panel.Draw();
  m_panel.UnbanRow(8);  // position 59: nothing there, nothing sent
}

TEST_F(ChatBanInfoPanelTest, TheToggleNeedsThePlayerUnit) {
  g_bcUI.ToggleChatBanInfoPanel();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  g_bcUI.ToggleChatBanInfoPanel();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  g_bcMyUnit.ClearUnit();
  g_bcUI.ToggleChatBanInfoPanel();
  EXPECT_EQ(m_panel.m_bVisible, 0);
}

}  // namespace
