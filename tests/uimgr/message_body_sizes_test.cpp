// Every message of the families against its table: the test server's own
// writers make each body from the message's layout (fixed bodies with their
// fields zero, the lists and counted blocks with sample entries, every
// sub-type of the server notice), and each one goes through the client's
// dispatcher in a zone. A handler that reads more than its table gives
// refuses a well-formed message as short; none may.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "rules/name_list.h"
#include "rules/server_event_banners.h"
#include "support/death_test_child.h"
#include "support/error_logs.h"
#include "support/message_body_cases.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/messages/result_notice_msgs.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/guild_msg_handlers.h"
#include "windows/social/party_msg_handlers.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

// Each handler runs behind a wrapper that notes how much of its body it left
// unread.
MsgHandlerFn g_apfnHandlers[MSG_ID_HIGHEST_HANDLED + 1];
int g_iBytesLeft = -1;
void NoteBytesLeft(MsgContext& ctx) {
  g_apfnHandlers[ctx.m_iMsgId](ctx);
  g_iBytesLeft = MsgBytesLeft(ctx.m_in);
}

class MessageBodySizesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    MsgHandlerTable& table = GetMsgHandlerTable();
    RegisterTimedEventMsgHandler(table);
    RegisterServerEventMsgHandlers(table);
    RegisterNameListMsgHandlers(table);
    RegisterChatMsgHandlers(table);
    RegisterSocialPartyMsgHandlers(table);
    RegisterSocialGuildMsgHandlers(table);
    RegisterItemProcessingMsgHandlers(table);
    RegisterTradeAnswerMsgHandlers(table);
    RegisterNoticeMsgHandlers(table);
    RegisterEventMsgHandlers(table);
    RegisterServerNoticeMsgHandler(table);
    InitChatQueues();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    InitChatQueues();
    ClearServerNotices();
    TakeEvents();
    g_bcClientEventMgr.Reset();
    TempDirTest::TearDown();
  }
  static void Dispatch(BCVoMsgThread& conn, int id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(uint16_t(id));
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  static std::vector<UIEvent> TakeEvents() {
    std::vector<UIEvent> events(UI_EVENT_QUEUE_SIZE);
    events.resize(size_t(g_bcUI.TakePendingEvents(events.data(), UI_EVENT_QUEUE_SIZE)));
    return events;
  }
  void TakeEveryBody();
};

}  // namespace

// The bodies fill every handler's records, lists and mailboxes: they go in
// a child process of their own (started afresh), so that no later test of
// the binary reads what they left.
TEST_F(MessageBodySizesTest, EveryWellFormedBodyIsTakenWhole) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TakeEveryBody();
        EndDeathTestChild();
      },
      ::testing::ExitedWithCode(0), "");
}

void MessageBodySizesTest::TakeEveryBody() {
  const std::vector<MessageBodyCase>& cases = MessageBodyCases();
  ASSERT_GT(cases.size(), 300u);
  std::vector<std::string> refused, unread;
  std::set<int> ids;
  MsgHandlerTable& table = GetMsgHandlerTable();
  for (const MessageBodyCase& c : cases) {
    if (ids.insert(c.iMsgId).second && table.Get(c.iMsgId) != nullptr) {
      g_apfnHandlers[c.iMsgId] = table.Get(c.iMsgId);
      table.Set(c.iMsgId, NoteBytesLeft);
    }
    BCVoMsgThread conn;
    g_iBytesLeft = -1;
    Dispatch(conn, c.iMsgId, c.body);
    const std::string what = c.name + " " + std::to_string(c.iMsgId) + " (" + std::to_string(c.body.size()) + " bytes)";
    if (conn.GetServerFaultCount(SERVER_FAULT_SHORT) != 0 || conn.GetServerFaultCount(SERVER_FAULT_UNKNOWN) != 0)
      refused.push_back(what);
    // A handler may read nothing by rule (its window is not open), or stop
    // at its list's bound before the end mark; one that stops inside the
    // body otherwise reads another layout.
    const bool atBound = c.name.size() > 6 && c.name.compare(c.name.size() - 6, 6, "_bound") == 0;
    if (g_iBytesLeft > 0 && g_iBytesLeft < int(c.body.size()) && !(atBound && g_iBytesLeft == 1))
      unread.push_back(what + " " + std::to_string(g_iBytesLeft) + " left");
    conn.ClearServerFaults();
    InitChatQueues();
    TakeEvents();
    g_bcClientEventMgr.Reset();
  }
  // The server notice is read on the main thread, sub-type by sub-type.
  for (const MessageBodyCase& c : cases) {
    if (c.iMsgId != MSG_ANS_SERVER_NOTICE) continue;
    const std::string frame = WireBuilder().Bytes(c.body).Frame(MSG_ANS_SERVER_NOTICE);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    HandleServerNotice(packet.data());
  }
  auto list = [](const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& r : rows) all += r + "\n";
    return all;
  };
  EXPECT_TRUE(refused.empty()) << list(refused);
  EXPECT_TRUE(unread.empty()) << list(unread);
  // No handler logged a short body of its own either (the sample world has
  // no item definitions: their misses are logged and are no fault here).
  const std::string logs = JoinedErrorLogs();
  EXPECT_EQ(logs.find("hort"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("NewInstance"), std::string::npos) << logs;
  EXPECT_GT(ids.size(), 200u);
}

TEST_F(MessageBodySizesTest, TheNameResultOfItsTableShowsItsAnswer) {
  // 285: u8 code, a 17-byte name, 34 bytes not used (52 bytes in all).
  const std::string body = WireBuilder().U8(200).Field("guild", 17).Bytes(std::string(34, '\x7F')).Body();
  ASSERT_EQ(body.size(), 52u);
  BCVoMsgThread conn;
  Dispatch(conn, MSG_RESULT_285, body);
  EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_SHORT), 0u);
  const std::vector<UIEvent> events = TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_TEXT951_RESULT);
  EXPECT_EQ(events[0].a, 200);
  EXPECT_STREQ(events[0].name1(), "guild");
  // One byte less is short and shows nothing.
  Dispatch(conn, MSG_RESULT_285, body.substr(0, 51));
  EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_SHORT), 1u);
  EXPECT_TRUE(TakeEvents().empty());
}
