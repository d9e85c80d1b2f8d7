// A server flooding the mailbox answers over the real connection: a thousand
// each of mail lists (a hundred rows each), mail bodies, friend lists and ban
// lists, written by the test server's own writers, as fast as the worker
// takes them. The client events stay within their queue's bound, which is
// checked before the pools; what the pools cannot give is refused with a
// line through the connection's capped fault log, so the flood ends with at
// most that log's error files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "net/client_event_manager.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/error_logs.h"
#include "support/loopback_peer.h"
#include "support/message_body_cases.h"
#include "support/temp_dir.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/party_msg_handlers.h"

namespace {

std::string Body(const std::string& name, int id) {
  for (const MessageBodyCase& c : MessageBodyCases())
    if (c.name == name && c.iMsgId == id) return c.body;
  ADD_FAILURE() << "no body " << name << " " << id;
  return {};
}

class ClientEventFloodTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    RegisterChatMsgHandlers(GetMsgHandlerTable());
    RegisterSocialPartyMsgHandlers(GetMsgHandlerTable());
    InstallServerFaultRoute();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    g_bZoneActive = 1;
    ResetErrorLogs();
    ASSERT_NE(m_peer.Listen(), 0);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Create(10240, 1 << 20, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_peer.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_peer.Accept(2000), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcClientEventMgr.Reset();
    g_errorLogHooks = {};
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  LoopbackPeer m_peer;
};

}  // namespace

TEST_F(ClientEventFloodTest, AFloodOfMailboxAnswersEndsWithinTheFaultLogsFiles) {
  const std::string list = ServerFrame(MSG_IMSG_LIST, Body("imsg_list_bound", MSG_IMSG_LIST));
  const std::string body = ServerFrame(MSG_IMSG_BODY, Body("imsg_body_message", MSG_IMSG_BODY));
  const std::string friends = ServerFrame(MSG_ANS_CHINGU_LIST, Body("friend_list_two", MSG_ANS_CHINGU_LIST));
  const std::string bans = ServerFrame(MSG_ANS_CHAT_BAN_LIST, Body("chat_ban_list_two", MSG_ANS_CHAT_BAN_LIST));
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += list + body + friends + bans;
  // The peer may see its writes refused once the client has dropped it; it
  // closes its side when done, and the worker ends there either way.
  std::thread sender([&] {
    m_peer.SendAll(flood);
    m_peer.CloseClient();
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (g_bcMsgThread.HasWorker() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  sender.join();
  EXPECT_EQ(g_bcMsgThread.HasWorker(), 0);
  // Nothing took the events meanwhile: the queue holds no more than its bound.
  EXPECT_LE(g_bcClientEventMgr.GetQueuedCount(), CLIENT_EVENT_QUEUE_MAX);
  g_bcMsgThread.Close();
  const size_t files = ReadErrorLogs().size();
  std::printf("error files after the flood: %zu\n", files);
  EXPECT_LE(files, size_t(SERVER_FAULT_FILES_MAX)) << JoinedErrorLogs();
  // The flood went past what the payload pool gives, and the faults
  // without a line of their own were summed up at the close.
  EXPECT_TRUE(ErrorLogged("BCFreeListMgr::NewInstance Error #1")) << JoinedErrorLogs();
  EXPECT_TRUE(ErrorLogged("BCVoMsgThread::Close Server Faults")) << JoinedErrorLogs();
}

namespace {
// A handler adding one event with a payload, as a mail list's row does.
void AddRowEvent(MsgContext&) {
  ClientEvent event{};
  event.iType = CLIENT_EVENT_IM_ROW;
  const uint8_t row[INSTANT_MSG_ROW_SIZE] = {7};
  g_bcClientEventMgr.AddEvent(event, row, INSTANT_MSG_ROW_SIZE);
}
}  // namespace

class ClientEventBoundTest : public TempDirTest {};

TEST_F(ClientEventBoundTest, AFullQueueEndsTheConnectionBeforeAnyPoolIsAsked) {
  ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
  // Every payload the pool gives, then plain events up to the bound.
  ClientEvent event{};
  event.iType = CLIENT_EVENT_IM_ROW;
  const uint8_t row[INSTANT_MSG_ROW_SIZE] = {};
  int payloads = 0;
  while (g_bcClientEventMgr.AddEvent(event, row, INSTANT_MSG_ROW_SIZE)) ++payloads;
  RemoveErrorLogs();
  ASSERT_LT(payloads, CLIENT_EVENT_QUEUE_MAX);
  while (g_bcClientEventMgr.GetQueuedCount() < CLIENT_EVENT_QUEUE_MAX)
    ASSERT_EQ(g_bcClientEventMgr.AddEvent(ClientEvent{}, nullptr, 0), 1);
  // A message adding a row to the full queue ends its connection, with the
  // one line of the full list and none of a pool.
  const MsgHandlerFn kept = GetMsgHandlerTable().Get(MSG_ID_HIGHEST_HANDLED);
  GetMsgHandlerTable().Set(MSG_ID_HIGHEST_HANDLED, AddRowEvent);
  BCVoMsgThread conn;
  const std::string frame = ServerFrame(MSG_ID_HIGHEST_HANDLED, "");
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  GetMsgHandlerTable().Set(MSG_ID_HIGHEST_HANDLED, kept);
  EXPECT_EQ(conn.WasDroppedForFault(), 1);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), CLIENT_EVENT_QUEUE_MAX);
  EXPECT_TRUE(ErrorLogged("BCClientEventManager::AddEvent Error[full]")) << JoinedErrorLogs();
  EXPECT_FALSE(ErrorLogged("NewInstance")) << JoinedErrorLogs();
  g_bcClientEventMgr.Reset();
}
