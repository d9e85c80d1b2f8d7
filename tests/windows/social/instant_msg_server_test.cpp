// The instant-message window at the test server, which keeps the player's
// messages: the opening's list request (484), a click on the unread row's
// title (486) and its contents turning the row white, the reader's Delete
// (488) and the answer leaving the list one row shorter, the sent tab
// clicked twice asking once, and the new-message check (490), each request
// byte for byte; the writer's message (482) answered by 483's line and
// listed first on the sent tab.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/ui.h"
#include "windows/social/instant_msg_input.h"
#include "windows/social/instant_msg_panel.h"
#include "windows/social/social_requests.h"

namespace {

const char* kScript =
    R"([{"op":"login","social":{"mailbox":{)"
    R"("received":[{"id":5,"name":"Brann","title":"Hi","text":"hello there","date":[2008,3,5,7,9,0,0,0],"read":0},)"
    R"({"id":6,"name":"Cid","title":"Yo","text":"x","read":1}],)"
    R"("sent":[{"id":9,"name":"Dan","title":"S","text":"s","read":1}]}}}])";

class InstantMsgServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    m_saved = g_netDrainHooks;
    InstallNetDrainHooks();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    InitChatQueues();
    g_bZoneActive = 1;
    g_iCurrentZone = 3;
    g_iNationCode = 0;
    g_bNewInstantMsg = 1;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, &m_panel);
    ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(m_server, g_bcMsgThread, kScript));
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcClientEventMgr.Reset();
    g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, nullptr);
    m_panel.Release();
    g_bcMyUnit.ClearUnit();
    g_netDrainHooks = m_saved;
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    g_bNewInstantMsg = 0;
    InitChatQueues();
    TempDirTest::TearDown();
  }
  // Waits for `count` events in the queue, then dispatches them.
  static void Take(int count) {
    ASSERT_EQ(WaitFor([count] { return g_bcClientEventMgr.GetQueuedCount() >= count; }), 1) << count;
    g_bcClientEventMgr.Dispatch();
  }
  int TitleX() const { return m_panel.m_iLeft + m_panel.m_imageOffset[0].x + 240; }
  int RowY(int k) const { return m_panel.m_iTop + m_panel.m_imageOffset[0].y + 82 + 20 * k; }

  NetDrainHooks m_saved;
  BCVoUnit m_me;
  BCShowInstantMsgPanel m_panel;
  TestServerProcess m_server;
};

TEST_F(InstantMsgServerTest, TheListReaderDeleteAndTabsAtTheServer) {
  m_panel.Open();
  Take(3);  // the list's reset and its two rows
  ASSERT_EQ(m_panel.RowCount(), 2);
  EXPECT_STREQ(m_panel.RowAt(0).szName, "Brann");
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(0)), 0xFF00FF00u);
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(1)), 0xFFFFFFFFu);

  // A click on the first row's title asks for its contents.
  m_panel.OnLButtonDown(TitleX(), RowY(0));
  m_panel.OnLButtonUp(TitleX(), RowY(0));
  Take(1);
  ASSERT_EQ(m_panel.m_reader.IsOpen(), 1);
  EXPECT_STREQ(m_panel.m_reader.Contents().szText, "hello there");
  EXPECT_EQ(m_panel.m_reader.Contents().date.wMinute, 9);
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(0)), 0xFFFFFFFFu);
  EXPECT_EQ(g_bNewInstantMsg, 0) << "no unread message left";

  // Delete: the server drops it and answers with the shorter list.
  EXPECT_EQ(DeleteShownInstantMsg(), 1);
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
  Take(2);
  ASSERT_EQ(m_panel.RowCount(), 1);
  EXPECT_STREQ(m_panel.RowAt(0).szName, "Cid");

  // The sent tab, clicked twice: one request.
  OnInstantMsgTab(1, 0, nullptr);
  g_bcClientEventMgr.Dispatch();
  Take(2);
  OnInstantMsgTab(1, 0, nullptr);
  g_bcClientEventMgr.Dispatch();
  ASSERT_EQ(m_panel.RowCount(), 1);
  EXPECT_STREQ(m_panel.RowAt(0).szName, "Dan");
  EXPECT_EQ(RequestInstantMessages(), 1);

  ASSERT_EQ(m_server.WaitEvents("packet", 5, 5000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  const std::string own = Counted("Hero");
  const struct {
    const char* id;
    std::string body;
  } expected[] = {
      {"484", FixedField("Hero", 17) + std::string(1, '\0')},
      {"486", own + std::string("\x05\0\0\0", 4) + std::string(1, '\0')},
      {"488", own + std::string("\x05\0\0\0", 4) + std::string(1, '\0')},
      {"484", FixedField("Hero", 17) + std::string(1, '\1')},
      {"490", FixedField("Hero", 17)},
  };
  ASSERT_EQ(packets.size(), std::size(expected));
  for (size_t i = 0; i < packets.size(); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), expected[i].id) << i;
    EXPECT_EQ(JsonField(packets[i], "body"), Hex(expected[i].body)) << i;
  }
}

TEST_F(InstantMsgServerTest, TheWritersMessageIsAnsweredAndListedAsSent) {
  g_bcTextList.TryInsert(1494, "T1494");
  g_bcTextList.TryInsert(1495, "T1495");
  g_bcTextList.TryInsert(1573, "T1573");
  BCInputInstantMsg& writer = g_bcUI.m_instantMsgInput;
  writer.Open("Brann");
  writer.Title().SetText("Plans");
  writer.Body().SetText("meet\rat noon");
  ASSERT_EQ(SendInstantMsg(), 1);
  EXPECT_EQ(writer.IsOpen(), 0);
  // 483 with result 0 and the receiver: text 1573 on the system lines.
  ASSERT_EQ(WaitFor([] { return g_bcSystemChatQueue.GetNewest() != nullptr; }), 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "T1494BrannT1495T1573");

  m_panel.Open();
  Take(3);
  OnInstantMsgTab(1, 0, nullptr);
  g_bcClientEventMgr.Dispatch();
  Take(3);  // the reset and the two sent messages, the new one first
  ASSERT_EQ(m_panel.RowCount(), 2);
  EXPECT_STREQ(m_panel.RowAt(0).szName, "Brann");
  EXPECT_STREQ(m_panel.RowAt(0).szTitle, "Plans");
  EXPECT_STREQ(m_panel.RowAt(1).szName, "Dan");

  ASSERT_EQ(m_server.WaitEvents("packet", 3, 5000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_GE(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "482");
  EXPECT_EQ(JsonField(packets[0], "body"),
            Hex(std::string("\x04Hero\x05") + "Brann" + "\x05Plans" + std::string("\x0C\x00", 2) + "meet\rat noon"));
}

}  // namespace
