#include "net/msg_dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/msg_thread.h"
#include "support/error_logs.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"

namespace {
class MsgDispatcherTest : public TempDirTest {
 protected:
};

TEST_F(MsgDispatcherTest, UnknownIdIsConsumedAndTheNextFrameDispatched) {
  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 4096, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  WireBuilder result;
  result.U8(7);
  // Unknown ids, a known id of a family not handled yet, then a result.
  std::string frames = ServerFrame(564, "abc") + ServerFrame(0, "") + ServerFrame(65535, "z") +
                       WireBuilder().U32(1).Frame(MSG_WORLD_UPDATE) + result.Frame(MSG_ANS_RESULT);
  ASSERT_EQ(peer.SendAll(frames), 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (conn.m_iReplyResult.load() != 7 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(conn.m_iReplyResult.load(), 7);
  EXPECT_EQ(conn.GetRecvBuffered(), 0);
  conn.Close();
  std::string log = JoinedErrorLogs();
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[564] left[3]"), std::string::npos);
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[0] left[0]"), std::string::npos);
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[65535] left[1]"), std::string::npos);
  EXPECT_EQ(log.find("[200]"), std::string::npos);
}

TEST_F(MsgDispatcherTest, EveryHandledIdHasAnEntry) {
  const MsgHandlerTable& table = GetMsgHandlerTable();
  int handled = 0;
  for (int id = 0; id <= 65535; ++id) handled += table.Get(id) != nullptr;
  EXPECT_EQ(handled, 260);
  for (int id : {0, 2, 4, 564, 65535}) EXPECT_EQ(table.Get(id), nullptr) << id;
  for (int id : {1, 200, 309, 563}) EXPECT_NE(table.Get(id), nullptr) << id;
}
}  // namespace
