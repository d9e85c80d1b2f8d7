// The friend window and the campaign dialogs over a real connection to the
// scripted test server: the script's friends arrive as 170 and the window
// shows them online first; a removal (171) is answered with the shorter
// list; the campaign confirmation (217) is answered with 218, whose result
// shows as a box.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/campaign_apply_panels.h"
#include "windows/social/friend_menu_actions.h"
#include "windows/social/friend_panel.h"
#include "windows/social/friend_record.h"
#include "windows/social/guild_records.h"

namespace {

std::string Script(int campaignCode) {
  return R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3}],)"
         R"("social":{"friends":[{"name":"Brann","class":0,"level":14,"rank":1,"zone":32767},)"
         R"({"name":"Ann","class":2,"level":30,"rank":2,"zone":4},)"
         R"({"name":"Cid","class":1,"level":7,"rank":0,"zone":32767}],)"
         R"("codes":{"217":)" +
         std::to_string(campaignCode) + "}}}]";
}

class FriendAnswersServerTest : public TempDirTest {
 protected:
  void Start(int campaignCode) {
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    g_iCurrentZone = 3;
    g_iNationCode = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The text list keeps the texts it is given, not copies.
    static const struct {
      int id;
      const char* text;
    } kTexts[] = {{603, "<603>"}, {605, "<605>"}, {610, "<610>"}, {611, "<611>"}, {617, "<617>"}};
    for (const auto& t : kTexts) g_bcTextList.Insert(t.id, t.text);
    InitChatQueues();
    CreateUILocks();
    ClearGuildRecords();
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    m_me.m_wLevel = 99;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    m_friends.Init(nullptr, 0);
    m_campaign.Init(nullptr, 0);
    g_bcUI.SetPanel(FRIEND_PANEL_ID, &m_friends);
    g_bcUI.SetPanel(m_campaign.m_iPanelId, &m_campaign);
    ASSERT_NE(m_server.Start(Script(campaignCode)), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    g_bcUI.SetPanel(FRIEND_PANEL_ID, nullptr);
    g_bcUI.SetPanel(m_campaign.m_iPanelId, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_chinguList.Clear();
    ClearGuildRecords();
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  // The main thread's UI update (the event drain and the two windows'
  // Polls) until the condition holds; false after five seconds.
  bool UpdateUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
      g_bcUI.ProcessEvents();
      m_friends.Poll();
      m_campaign.Poll();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }

  BCVoUnit m_me;
  BCShowChinguInfoPanel m_friends;
  BCApplyChinguCampaignPanel m_campaign;
  TestServerProcess m_server;
};

TEST_F(FriendAnswersServerTest, TheScriptsFriendsShowOnlineFirstAndARemovalShortensTheList) {
  Start(0);
  ASSERT_EQ(ToggleChinguInfoPanel(), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_friends.m_iCount == 3; }));
  EXPECT_STREQ(m_friends.m_list.aszNames[0], "Ann") << "the one in the game first";
  EXPECT_EQ(m_friends.m_list.awValue4[0], 4);
  EXPECT_STREQ(m_friends.m_list.aszNames[1], "Brann");
  EXPECT_STREQ(m_friends.m_list.aszNames[2], "Cid");
  EXPECT_EQ(m_friends.m_list.awValue2[2], 7) << "Cid's level";

  // Brann's row, removed: the server answers with the two left. The yes
  // closes the window; opening it again asks for the list anew.
  m_friends.ConfirmFriendRow(1);
  OnFriendRemoveYes(0, 0, nullptr);
  ASSERT_EQ(m_server.WaitEvents("packet", 2, 5000), 1);
  ASSERT_EQ(ToggleChinguInfoPanel(), 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_friends.m_iCount == 2; }));
  EXPECT_STREQ(m_friends.m_list.aszNames[0], "Ann");
  EXPECT_STREQ(m_friends.m_list.aszNames[1], "Cid");
}

// 218's result as the UI manager shows it while the campaign dialog is
// open: its text in a box; the dialog closes on success (0) only.
TEST_F(FriendAnswersServerTest, TheCampaignAnswerShowsItsResultsTextAndClosesTheDialogOnSuccess) {
  const struct {
    int code;
    const char* line;
    int stillOpen;
  } cases[] = {{0, "<611>", 0}, {2, "<603>", 1}, {3, "<605>", 1}, {4, "<610>", 1}, {5, "<617>", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Start(c.code);
    m_campaign.OpenWith(0);
    ASSERT_EQ(m_campaign.m_bVisible, 1);
    std::strcpy(g_szCampaignName, "Cid");
    OnNameRequest217Yes(0, 0, nullptr);
    ASSERT_TRUE(UpdateUntil([&] { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }));
    EXPECT_EQ(BoxLine(), c.line);
    EXPECT_EQ(m_campaign.m_bVisible, c.stillOpen);
    TearDown();
    TempDirTest::SetUp();
  }
}

}  // namespace
