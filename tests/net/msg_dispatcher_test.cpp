/*
 * Drives the message dispatcher through a real loopback connection and checks which server frames
 * get a handler, which count as faults and what the error log says of them. Where a connection is
 * opened, the order is Listen, InstallMsgDispatcher, Create, Connect, Accept, and then the peer
 * sends raw frames that the connection's worker dispatches by itself. The tests poll a reply field
 * or a fault counter under a deadline, then call Close and read the log files in the temporary
 * directory.
 */
#include "net/msg_dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "net/msg_thread.h"
#include "support/error_logs.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"

namespace {
// The base class supplies m_dir, the directory where the tests below count and delete the log
// files.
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
  // The result frame is the last in the stream, so seeing its 7 in m_iReplyResult proves that the
  // four frames before it were stepped over at the right lengths.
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
  // The left value is the body size without the 4-byte header: 3 for "abc", 0 for the empty body
  // and 1 for "z".
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[564] left[3]"), std::string::npos);
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[0] left[0]"), std::string::npos);
  EXPECT_NE(log.find("DispatchServerPacket Unknown message[65535] left[1]"), std::string::npos);
  // Id 200 has an entry in the handler table, so it must not be reported as unknown.
  EXPECT_EQ(log.find("[200]"), std::string::npos);
}

TEST_F(MsgDispatcherTest, AFloodOfBadFramesWritesAFewLinesAndClosesAtOnce) {
  // 4,000 tiny frames: unknown ids (each a different one) and short results.
  std::string flood;
  // Odd i gives 2000 unknown ids, all different, and even i gives 2000 empty results. At 6 and 4
  // bytes a frame the flood is 20,000 bytes, which fits whole in the 65536-byte receive ring
  // below.
  for (int i = 0; i < 4000; ++i)
    flood += i % 2 ? ServerFrame(uint16_t(MSG_ID_HIGHEST_HANDLED + 1 + i), "ab") : ServerFrame(MSG_ANS_RESULT, "");
  // The first pass waits for all the faults before closing; the second closes as soon as one of
  // each kind is counted, while the flood may still be running.
  for (int closeEarly : {0, 1}) {
    // Both passes log to the same directory, so the first pass's files would spoil the second's
    // count.
    for (auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove(entry.path());
    LoopbackPeer peer;
    ASSERT_NE(peer.Listen(), 0);
    BCVoMsgThread conn;
    InstallMsgDispatcher(conn);
    ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
    ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(peer.Accept(2000), 1);
    ASSERT_EQ(peer.SendAll(flood), 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    uint32_t wanted = closeEarly ? 1 : 2000;
    while ((conn.GetServerFaultCount(SERVER_FAULT_UNKNOWN) < wanted ||
            conn.GetServerFaultCount(SERVER_FAULT_SHORT) < wanted) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The counters have to be read before Close, which sets them back to zero.
    if (!closeEarly) {
      EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_UNKNOWN), 2000u);
      EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_SHORT), 2000u);
    }
    auto start = std::chrono::steady_clock::now();
    conn.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << closeEarly;
    int files = 0;
    // Files stand for log lines here; rfind with position 0 matches only names that begin with the
    // prefix.
    for (auto& entry : std::filesystem::directory_iterator(m_dir))
      files += entry.path().filename().string().rfind("ORUN_ERR", 0) == 0;
    // One line per id up to the connection's limit, and the summary.
    EXPECT_LE(files, SERVER_FAULT_LINES_MAX + 1) << closeEarly;
    std::string log = JoinedErrorLogs();
    EXPECT_NE(log.find("DispatchServerPacket Short message[" + std::to_string(MSG_ANS_RESULT) + "] length[0]"),
              std::string::npos);
    // A summary follows only when some fault had no line of its own.
    if (log.find("BCVoMsgThread::Close Server Faults[unknown ") == std::string::npos) {
      EXPECT_TRUE(closeEarly) << log;
    }
    if (!closeEarly) {
      EXPECT_NE(log.find("Server Faults[unknown 2000,short 2000,refused 0] short[" + std::to_string(MSG_ANS_RESULT) +
                         "]x2000"),
                std::string::npos)
          << log;
    }
  }
}

TEST_F(MsgDispatcherTest, FaultLinesAreCountedPerConnectionAndStartAfreshOnClose) {
  // This connection is never created or connected: fault logging and the summary on Close work
  // without a socket.
  BCVoMsgThread conn;
  // Only the first refusal for id 309 writes a line; the other two just raise the count to 3. The
  // short fault gets its own line although the id is the same, because lines are tracked by kind
  // and id together.
  for (int i = 0; i < 3; ++i) conn.LogServerFault(SERVER_FAULT_REFUSED, 309, "refused %d", i);
  conn.LogServerFault(SERVER_FAULT_SHORT, 309, "short");
  EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_REFUSED), 3u);
  EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_SHORT), 1u);
  conn.Close();
  EXPECT_EQ(JoinedErrorLogs(),
            "refused 0\nshort\nBCVoMsgThread::Close Server Faults[unknown 0,short 1,refused 3] "
            "refused[309]x3 short[309]x1\n");
  // A fresh connection logs the same fault again; no repeat, no summary.
  for (auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove(entry.path());
  conn.LogServerFault(SERVER_FAULT_REFUSED, 309, "again");
  conn.Close();
  EXPECT_EQ(JoinedErrorLogs(), "again\n");
  EXPECT_EQ(conn.GetServerFaultCount(SERVER_FAULT_REFUSED), 0u);
}

TEST_F(MsgDispatcherTest, EveryHandledIdHasAnEntry) {
  const MsgHandlerTable& table = GetMsgHandlerTable();
  int handled = 0;
  // Walks the whole 16-bit id range, so an entry added or lost anywhere changes the total.
  for (int id = 0; id <= 65535; ++id) handled += table.Get(id) != nullptr;
  EXPECT_EQ(handled, 260);  // 259 and the team event (112); the game registers the server notice (86)
  // These are gaps, among them both ends of the range and 564, just past 563, which does have an
  // entry.
  for (int id : {0, 2, 4, 564, 65535}) EXPECT_EQ(table.Get(id), nullptr) << id;
  for (int id : {1, 200, 309, 563}) EXPECT_NE(table.Get(id), nullptr) << id;
}
}  // namespace
