// The talk's requests checked byte for byte at the test server: the talk
// request (189) as the talk command sends it, a line typed into a whisper
// window and sent with Enter (204, chat type 12, to the partner), and the
// close notices of the close button and of a zone leave (194).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/player_menu_actions.h"
#include "uimgr/ui.h"
#include "windows/social/one2one_talk_list.h"

namespace {

class TalkWindowsServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    g_iNationCode = 0;
    m_me.SetNickName("Kim");
    g_bcMyUnit.Set(&m_me);
    ASSERT_NE(m_server.Start(""), 0);
    TempDirTest::SetUp();
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    m_list.Release();
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    g_bcMyUnit.ClearUnit();
    TempDirTest::TearDown();
  }
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
  BCOne2OneTalkList m_list;
};

TEST_F(TalkWindowsServerTest, TheTalkRequestALineAndTheCloseNoticesLeaveAsTheServerReadsThem) {
  struct Want {
    std::string id, body;
  };
  std::vector<Want> want;
  const std::string kim = FixedField("Kim", 17), brann = FixedField("Brann", 17);
  ASSERT_EQ(SendPlayerRequest189("Brann"), 1);
  want.push_back({"189", Hex(std::string(8, '\0') + kim + brann)});
  BCOne2OneTalkPanel* w = m_list.FindOrOpen("Brann");
  ASSERT_NE(w, nullptr);
  for (char c : std::string("hello there")) w->OnChar(c);
  ASSERT_EQ(w->OnKeyDown(13), 1);
  want.push_back({"204", Hex(std::string("\x0c") + Counted("Brann") + Counted("hello there"))});
  // A slash line sends nothing.
  for (char c : std::string("/who")) w->OnChar(c);
  ASSERT_EQ(w->OnKeyDown(13), 1);
  // The close button's notice, then a zone leave's for both windows.
  const BCButton* close = w->m_apButtons[TALK_BUTTON_CLOSE];
  w->OnLButtonDown(close->m_iLeft, close->m_iTop);
  ASSERT_EQ(w->OnLButtonUp(close->m_iLeft, close->m_iTop), 1);
  want.push_back({"194", Hex(std::string(8, '\0') + kim + brann)});
  ASSERT_NE(m_list.FindOrOpen("Ann"), nullptr);
  m_list.SendCloseNotices();
  want.push_back({"194", Hex(std::string(8, '\0') + kim + FixedField("Ann", 17))});
  want.push_back({"194", Hex(std::string(8, '\0') + kim + brann)});

  const std::vector<std::string> packets = Finish(want.size());
  ASSERT_EQ(packets.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), want[i].id);
    EXPECT_EQ(JsonField(packets[i], "body"), want[i].body);
    EXPECT_EQ(JsonField(packets[i], "checksum_ok"), "true");
  }
}

}  // namespace
