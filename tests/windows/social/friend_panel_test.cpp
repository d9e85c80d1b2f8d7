// The friend window on the null device: the list it takes from the worker's
// record (online first, never past 40), scrolling and the thumb, the remove
// box and its 171, the right click that chooses a friend, the toggle, and
// the move to a friend's zone: its refusals in order, then 12001 as it
// leaves the connection.
#include "windows/social/friend_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/unit_cmd.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/friend_menu_actions.h"

namespace {

struct Friend {
  const char* name;
  uint8_t charClass;
  uint16_t level;
  uint8_t rank;
  uint16_t zone;
};

void WriteList(const std::vector<Friend>& friends, int countByte = -1) {
  BSChinguList list{};
  for (size_t i = 0; i < friends.size() && i < CHINGU_MAX; ++i) {
    std::strncpy(list.aszNames[i], friends[i].name, CHINGU_NAME_SIZE - 1);
    list.abyValue1[i] = friends[i].charClass;
    list.awValue2[i] = friends[i].level;
    list.abyValue3[i] = friends[i].rank;
    list.awValue4[i] = friends[i].zone;
  }
  list.byCount = uint8_t(countByte >= 0 ? countByte : int(friends.size()));
  g_chinguList.Write(list);
}

std::vector<Friend> Numbered(int n, uint16_t zone = 3) {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < n; ++i) names.push_back("f" + std::to_string(i));
  std::vector<Friend> out;
  for (int i = 0; i < n; ++i) out.push_back({names[size_t(i)].c_str(), 0, 10, 0, zone});
  return out;
}

class FriendPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    const struct {
      int id;
      const char* text;
    } texts[] = {{11, "T11"},     {12, "T12"},   {124, "T124"},   {535, "T535"},   {550, "T550"}, {686, "T686"},
                 {730, "T730"},   {970, "T970"}, {1056, "T1056"}, {1470, "T1470"}, {1494, "["},   {1495, "]"},
                 {1815, "T1815"}, {317, "R0"},   {324, "R7"},     {17, "C0"},      {20, "C3"}};
    for (const auto& t : texts) g_bcTextList.Insert(t.id, t.text);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    m_me.m_wLevel = 60;
    m_me.m_i64Money = 100000;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_me.m_unitPD->m_mainBag.m_wHandDefId = 47847;
    g_bcMyUnit.Set(&m_me);
    g_chinguList.Clear();
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(FRIEND_PANEL_ID, &m_panel);
    std::memset(&g_selectedFriend, 0, sizeof g_selectedFriend);
    g_iSelectedFriendZone = 0;
  }
  void TearDown() override {
    g_bcUI.SetPanel(FRIEND_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_chinguList.Clear();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static std::string NewestLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  void OpenWith(const std::vector<Friend>& friends, int countByte = -1) {
    m_panel.Open();
    ASSERT_EQ(m_panel.m_bVisible, 1);
    WriteList(friends, countByte);
    m_panel.Poll();
  }
  BCVoUnit m_me;
  BCShowChinguInfoPanel m_panel;
};

// The request empties the stored list before it asks for the new one, so
// the window shows nothing of the old list; an answer that comes back
// before the window has opened (a near server) is kept and shown.
TEST_F(FriendPanelTest, TheRequestClearsTheOldListAndAnEarlyAnswerIsShown) {
  WriteList(Numbered(4));
  ASSERT_EQ(RequestFriendList(), 1);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_iCount, 0);
  EXPECT_EQ(m_panel.m_iLast, -1);
  BSChinguList stored{};
  EXPECT_EQ(g_chinguList.Read(&stored), 0);
  WriteList(Numbered(3));
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_iCount, 3);
  EXPECT_EQ(m_panel.m_iLast, 2);

  m_panel.Close();
  WriteList(Numbered(4));  // the answer, before the window opens
  m_panel.Open();
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_iCount, 4);
}

// Twelve friends, five in the game, arriving offline first: the five come
// first in received order, then the seven others in received order.
TEST_F(FriendPanelTest, TwelveFriendsFiveOnlineComeFirstInReceivedOrder) {
  const uint16_t off = FRIEND_ZONE_OFFLINE;
  OpenWith({{"o0", 0, 1, 0, off},
            {"n0", 0, 1, 0, 3},
            {"o1", 0, 1, 0, off},
            {"n1", 0, 1, 0, 5},
            {"o2", 0, 1, 0, off},
            {"o3", 0, 1, 0, off},
            {"n2", 0, 1, 0, 0},
            {"n3", 0, 1, 0, 7},
            {"o4", 0, 1, 0, off},
            {"o5", 0, 1, 0, off},
            {"n4", 0, 1, 0, 2},
            {"o6", 0, 1, 0, off}});
  const char* expected[12] = {"n0", "n1", "n2", "n3", "n4", "o0", "o1", "o2", "o3", "o4", "o5", "o6"};
  ASSERT_EQ(m_panel.m_iCount, 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_STREQ(m_panel.m_list.aszNames[i], expected[i]) << i;
    EXPECT_EQ(m_panel.m_list.awValue4[i] == off, i >= 5) << i;
  }
  EXPECT_EQ(m_panel.m_iFirst, 0);
  EXPECT_EQ(m_panel.m_iLast, 8);
  EXPECT_EQ(m_panel.ThumbOffset(), 0);
  m_panel.ScrollDown();
  m_panel.ScrollDown();
  m_panel.ScrollDown();
  m_panel.ScrollDown();  // already at the end
  EXPECT_EQ(m_panel.m_iFirst, 3);
  EXPECT_EQ(m_panel.m_iLast, 11);
  EXPECT_EQ(m_panel.ThumbOffset(), FRIEND_THUMB_TRAVEL);
  m_panel.ScrollUp();
  EXPECT_EQ(m_panel.m_iFirst, 2);
  EXPECT_EQ(m_panel.ThumbOffset(), 2 * FRIEND_THUMB_TRAVEL / 3);
}

TEST_F(FriendPanelTest, ExactlyNineFriendsDrawNoThumbAndTheArrowsKeepTheTop) {
  OpenWith(Numbered(9));
  EXPECT_EQ(m_panel.ThumbOffset(), -1);
  m_panel.ScrollDown();
  EXPECT_EQ(m_panel.m_iFirst, 0);
  EXPECT_EQ(m_panel.m_iLast, 8);
  m_panel.ScrollUp();
  EXPECT_EQ(m_panel.m_iFirst, 0);
  m_panel.ScrollTo(1);  // 1 + 9 > 9: ignored
  EXPECT_EQ(m_panel.m_iFirst, 0);
}

// Whatever count the record holds, the window never reads past 40.
TEST_F(FriendPanelTest, TheListIsNeverReadPastFortyEntries) {
  OpenWith(Numbered(40), 200);
  EXPECT_EQ(m_panel.m_iCount, CHINGU_MAX);
  for (int i = 0; i < 31; ++i) m_panel.ScrollDown();
  EXPECT_EQ(m_panel.m_iLast, CHINGU_MAX - 1);
  m_panel.Draw();
}

TEST_F(FriendPanelTest, ServerValuesOutsideTheirTablesGiveNothing) {
  struct Case {
    int value;
    bool rank, cls;
  } cases[] = {{-1, false, false}, {0, true, true},   {3, true, true},    {4, true, false},
               {7, true, false},   {8, false, false}, {255, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(FriendRankText(c.value) != nullptr, c.rank) << c.value;
    EXPECT_EQ(FriendClassText(c.value) != nullptr, c.cls) << c.value;
  }
  EXPECT_STREQ(FriendRankText(7), "R7");
  EXPECT_STREQ(FriendClassText(3), "C3");
  const char* saved = g_warpDestTable[WARP_DEST_COUNT - 1].pszName;
  g_warpDestTable[WARP_DEST_COUNT - 1].pszName = "Last";
  EXPECT_STREQ(FriendZoneName(WARP_DEST_COUNT - 1), "Last");
  g_warpDestTable[WARP_DEST_COUNT - 1].pszName = saved;
  for (int zone : {-1, WARP_DEST_COUNT, 900, int(FRIEND_ZONE_OFFLINE)})
    EXPECT_EQ(FriendZoneName(zone), nullptr) << zone;
  OpenWith({{"odd", 9, 1, 200, 900}});
  m_panel.Draw();  // draws what it can, reads no table out of range
}

TEST_F(FriendPanelTest, RemoveAsksByNameAndYesSends171AndClosesTheWindow) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  OpenWith(Numbered(12));
  m_panel.ScrollDown();
  m_panel.ConfirmFriendRow(2);  // row first + 2 = 3
  EXPECT_EQ(BoxText(), "[f3]T535");
  EXPECT_STREQ(g_szFriendToRemove, "f3");
  m_panel.ConfirmFriendRow(9);  // no such visible row
  EXPECT_STREQ(g_szFriendToRemove, "f3");
  OnFriendRemoveYes(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_FRIEND_REMOVE);
  std::string expected(FRIEND_REMOVE_BODY_SIZE, '\0');
  expected.replace(8, 4, "Hero");
  expected.replace(25, 2, "f3");
  EXPECT_EQ(p.body, expected);
  conn.Close();
}

TEST_F(FriendPanelTest, RightClickOnARowChoosesThatFriend) {
  OpenWith({{"away", 0, 1, 0, FRIEND_ZONE_OFFLINE}, {"near", 1, 2, 3, 5}, {"far", 0, 1, 0, 7}});
  const int x = m_panel.m_iLeft + 100, row1 = m_panel.m_iTop + 57 + 24;
  EXPECT_EQ(m_panel.RowAt(x, row1), 1);
  EXPECT_EQ(m_panel.RowAt(m_panel.m_iLeft + 224, row1), -1);
  EXPECT_EQ(m_panel.RowAt(x, m_panel.m_iTop + 57 + 24 * 3), -1);  // past the last row
  EXPECT_EQ(m_panel.OnRButtonUp(x, row1), 1);
  EXPECT_STREQ(g_selectedFriend.szName, "far");  // online first: near, far, away
  EXPECT_EQ(g_selectedFriend.iRow, 1);
  EXPECT_EQ(g_iSelectedFriendZone, 7);
}

TEST_F(FriendPanelTest, TheToggleSends169OpensAndClosesAndWaitsOutATrade) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  EXPECT_EQ(ToggleChinguInfoPanel(), 1);
  EXPECT_EQ(m_panel.m_bVisible, 1);
  const SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_FRIEND_LIST);
  EXPECT_EQ(p.body, "");
  EXPECT_EQ(ToggleChinguInfoPanel(), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

// The move's refusals in their order: each case breaks one more check than
// the one after it, so the first failing check is the one shown.
TEST_F(FriendPanelTest, GoToFriendRefusesInOrderThenSends12001) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  std::strcpy(g_selectedFriend.szName, "Pal");
  const int okZone = 3;
  const uint16_t savedOk = g_warpDestTable[okZone].wMinLevel, saved30 = g_warpDestTable[30].wMinLevel;
  g_warpDestTable[okZone].wMinLevel = 10;
  g_warpDestTable[30].wMinLevel = 99;
  struct Case {
    const char* what;
    int pk, zone, nation;
    int64_t money;
    int level, item, current;
    std::string box, line;
  } cases[] = {
      {"pk", 10, FRIEND_ZONE_OFFLINE, 0, 0, 1, 0, 37, "T1815", ""},
      {"offline", 9, FRIEND_ZONE_OFFLINE, 0, 0, 1, 0, 37, "", "[Pal]T124"},
      {"outside the table", 0, WARP_DEST_COUNT, 0, 0, 1, 0, 37, "", "[Pal]T124"},
      {"money", 0, 30, 0, 4999, 1, 0, 37, "", "T12"},
      {"Kel has no money test", 0, 30, 3, 4999, 1, 0, 37, "T1056", ""},
      {"zone 30 before level", 0, 30, 0, 5000, 1, 0, 37, "T1056", ""},
      {"zone 24", 0, 24, 0, 5000, 1, 0, 37, "T686", ""},
      {"zone 28", 0, 28, 0, 5000, 1, 0, 37, "T970", ""},
      {"zone 35", 0, 35, 0, 5000, 1, 0, 37, "T1470", ""},
      {"level", 0, okZone, 0, 5000, 9, 0, 37, "10T11", ""},
      {"level global", 0, okZone, 4, 5000, 9, 0, 37, "T11 10", ""},
      {"item", 0, okZone, 0, 5000, 10, 0, 37, "", "T550"},
      {"current zone", 0, okZone, 0, 5000, 10, 49264, 38, "", "T730"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitChatQueues();
    g_bcUI.m_pMsgMenu[0]->m_iState = MENU_STATE_OPEN - 1;
    m_me.m_sPkProtectCount = int16_t(c.pk);
    g_iSelectedFriendZone = c.zone;
    g_iNationCode = c.nation;
    m_me.m_i64Money = c.money;
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(c.item);
    g_iCurrentZone = c.current;
    OnFriendGoTo(0, 0, nullptr);
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(NewestLine(), c.line);
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);

  // Every check passed: 12001 with the zone and the name in 16 bytes.
  g_iNationCode = 0;
  g_iCurrentZone = 5;
  g_iServerTick = 0x0A0B0C0D;
  std::strcpy(g_selectedFriend.szName, "ABCDEFGHIJKLMNOP");  // the longest name: 16 bytes
  OnFriendGoTo(0, 0, nullptr);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, 201);
  const uint8_t head[17] = {0, 0x0D, 0x0C, 0x0B, 0x0A, 0xE1, 0x2E, 0, 0, 0x04, 0x03, 0x02, 0x01, 3, 0, 0, 0};
  std::string expected(reinterpret_cast<const char*>(head), sizeof head);
  expected += "ABCDEFGHIJKLMNOP";
  expected += std::string(UNIT_CMD_SIZE - 33, '\0');
  EXPECT_EQ(p.body, expected);
  conn.Close();
  g_warpDestTable[okZone].wMinLevel = savedOk;
  g_warpDestTable[30].wMinLevel = saved30;
}

}  // namespace
