#include "net/request_send.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/packet_checksum.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"

namespace {
std::string Hex(const void* data, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = static_cast<const uint8_t*>(data)[i];
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

class RequestSendTest : public ::testing::Test {
 protected:
  void Connect(BCVoMsgThread& conn, TestServerProcess& server, const std::string& script,
               const std::vector<std::string>& args = {}, int sendRing = NET_SEND_RING_SIZE,
               int recvRing = NET_RECV_RING_SIZE, int blocking = 1) {
    ASSERT_NE(server.Start(script, args), 0);
    ASSERT_EQ(conn.Create(sendRing, recvRing, blocking), 1);
    ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);
  }
  // Closes the connection and lets the server finish its log.
  void Finish(BCVoMsgThread& conn, TestServerProcess& server) {
    conn.Close();
    EXPECT_EQ(server.WaitExit(10000), 1);
  }
  // The series is process-wide; each test starts it afresh, as a new process would.
  void SetUp() override { g_iSendSeq = 0; }
  void TearDown() override {
    SetUnitCmdSendRule(nullptr);
    g_bcMsgThread.SetPacketHandler(nullptr);
  }
  TestServerProcess m_server;
};

BSUnitCmd MoveCmd(uint32_t tick) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = tick;
  cmd.m_iCmdCode = UNIT_CMD_MOVE_TO_POS;
  cmd.m_iActorId = 0x01020304;
  cmd.m_iParam1 = 77;
  cmd.m_iParam2 = 0xFFFFFFFF;
  cmd.m_iParam3 = 5;
  cmd.m_fX = 1.0f;
  cmd.m_fY = -2.0f;
  cmd.m_fZ = 0.5f;
  return cmd;
}
}  // namespace

TEST_F(RequestSendTest, UnitCommandsArriveNumberedAndChecksummed) {
  Connect(g_bcMsgThread, m_server, "");
  for (uint32_t tick = 10; tick < 13; ++tick) {
    uint8_t packet[PACKET_BUFFER_SIZE];
    ASSERT_EQ(MakeUnitCmdPacket(MoveCmd(tick), packet), 1);
    ASSERT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 1);
  }
  // A packet whose checksum is altered on the way is reported.
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(MoveCmd(13), packet);
  StoreU16(packet, 37 + 8);
  StoreU32(packet + 41, 4);
  StoreU32(packet + 45, PacketChecksum(packet, 45) + 1);
  ASSERT_EQ(g_bcMsgThread.Send(packet, 49), 1);
  ASSERT_EQ(m_server.WaitEvents("packet", 4, 5000), 1);
  Finish(g_bcMsgThread, m_server);

  std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(packets[size_t(i)]);
    EXPECT_EQ(JsonField(packets[size_t(i)], "id"), "201");
    EXPECT_EQ(JsonField(packets[size_t(i)], "size"), "49");
    EXPECT_EQ(JsonField(packets[size_t(i)], "seq"), std::to_string(i + 1));
    EXPECT_EQ(JsonField(packets[size_t(i)], "seq_ok"), "true");
    EXPECT_EQ(JsonField(packets[size_t(i)], "checksum_ok"), i < 3 ? "true" : "false");
  }
  // The body laid out by the record's own table: reserved, tick, code,
  // actor, three parameters, x, y, z.
  EXPECT_EQ(JsonField(packets[0], "body"),
            "00"
            "0a000000"
            "be0b0000"
            "04030201"
            "4d000000"
            "ffffffff"
            "05000000"
            "0000803f"
            "000000c0"
            "0000003f");
  std::vector<std::string> end = m_server.Events("end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(JsonField(end[0], "bad"), "1");
  EXPECT_EQ(g_iSendSeq, 3u);
}

TEST_F(RequestSendTest, EmptyAndLargestBodies) {
  Connect(g_bcMsgThread, m_server, "");
  uint8_t empty[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(empty);
  ASSERT_EQ(coder.SetHeader(77), 4);
  ASSERT_EQ(SendGameMsg(empty, SEND_ORIGIN_OTHER), 1);
  // The largest body the coder takes, with its trailer, in a buffer of
  // exactly the size every request buffer has (a heap block, so that a write
  // past it is caught).
  std::vector<uint8_t> largest(PACKET_BUFFER_SIZE);
  CCoder big;
  big.AttachWriter(largest.data());
  std::vector<uint8_t> body(10232);
  for (size_t i = 0; i < body.size(); ++i) body[i] = uint8_t(i * 13);
  ASSERT_NE(big.PutBytes(body.data(), 10232), 0);
  ASSERT_EQ(big.SetHeader(78), 10236);
  ASSERT_EQ(SendGameMsg(largest.data(), SEND_ORIGIN_OTHER), 1);
  ASSERT_EQ(m_server.WaitEvents("packet", 2, 5000), 1);
  Finish(g_bcMsgThread, m_server);
  std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "size"), "12");
  EXPECT_EQ(JsonField(packets[0], "length"), "8");
  EXPECT_EQ(JsonField(packets[0], "ok"), "true");
  EXPECT_EQ(JsonField(packets[1], "length"), "10240");
  EXPECT_EQ(JsonField(packets[1], "ok"), "true");
}

TEST_F(RequestSendTest, PacketTooLongForItsTrailerIsRefused) {
  Connect(g_bcMsgThread, m_server, "");
  std::vector<uint8_t> buffer(70000);
  CCoder coder;
  coder.Attach(buffer.data(), 70000);
  std::vector<uint8_t> body(65530);
  ASSERT_NE(coder.PutBytes(body.data(), int(body.size())), 0);
  ASSERT_NE(coder.SetHeader(5), 0);
  EXPECT_EQ(SendGameMsg(buffer.data(), SEND_ORIGIN_OTHER), 0);
  EXPECT_EQ(g_iSendSeq, 0u);
  Finish(g_bcMsgThread, m_server);
  EXPECT_TRUE(m_server.Events("packet").empty());
}

TEST_F(RequestSendTest, SeriesContinuesAcrossServersAndStatusUsesOne) {
  Connect(g_bcMsgThread, m_server, "");
  uint8_t packet[PACKET_BUFFER_SIZE];
  for (int i = 0; i < 2; ++i) {
    CCoder coder;
    coder.AttachWriter(packet);
    coder.PutU32(uint32_t(i));
    coder.SetHeader(3);
    ASSERT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 1);
  }
  ASSERT_EQ(m_server.WaitEvents("packet", 2, 5000), 1);
  Finish(g_bcMsgThread, m_server);

  // A server move: the new server's first packet carries 3.
  TestServerProcess next;
  Connect(g_bcMsgThread, next, "", {"--first-seq", "3"});
  TestServerProcess status;
  Connect(g_bcStatusMsgThread, status, "");
  for (int i = 0; i < 2; ++i) {
    CCoder coder;
    coder.AttachWriter(packet);
    coder.SetHeader(MSG_REQ_SERVER_STATUS);
    ASSERT_EQ(SendStatusMsg(packet), 1);
    ASSERT_EQ(status.WaitEvents("packet", size_t(i + 1), 5000), 1);
  }
  CCoder coder;
  coder.AttachWriter(packet);
  coder.SetHeader(4);
  ASSERT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 1);
  ASSERT_EQ(next.WaitEvents("packet", 1, 5000), 1);
  Finish(g_bcMsgThread, next);
  Finish(g_bcStatusMsgThread, status);

  std::vector<std::string> moved = next.Events("packet");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(JsonField(moved[0], "seq"), "3");
  EXPECT_EQ(JsonField(moved[0], "ok"), "true");
  std::vector<std::string> statusPackets = status.Events("packet");
  ASSERT_EQ(statusPackets.size(), 2u);
  for (const std::string& line : statusPackets) {
    EXPECT_EQ(JsonField(line, "seq"), "1");
    EXPECT_EQ(JsonField(line, "checksum_ok"), "true");
  }
  EXPECT_EQ(g_iSendSeq, 3u);
}

namespace {
void AnswerChallenge(BCVoMsgThread*, uint8_t* pPacket, int) {
  CCoder reader;
  reader.AttachReader(pPacket);
  uint16_t length, id;
  reader.GetHeader(&length, &id);
  if (id != MSG_HANDSHAKE_CHALLENGE) return;
  uint8_t challenge[HANDSHAKE_CHALLENGE_SIZE];
  reader.GetBytes(challenge, sizeof challenge);
  uint8_t answer[HANDSHAKE_ANSWER_SIZE];
  ComputeHandshakeAnswer(challenge, answer);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder writer;
  writer.AttachWriter(packet);
  writer.PutBytes(answer, sizeof answer);
  writer.SetHeader(MSG_HANDSHAKE_ANSWER);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);  // from the worker, under the receive lock
}
}  // namespace

TEST_F(RequestSendTest, HandshakeAnswerMatchesTheServers) {
  g_bcMsgThread.SetPacketHandler(AnswerChallenge);
  Connect(g_bcMsgThread, m_server,
          R"([{"op":"challenge","hex":"0301010211223344556677ff"},{"op":"wait","count":1},
              {"op":"challenge","hex":"9a42c7101f2e3d4c5b6a7988"},{"op":"wait","count":2}])");
  ASSERT_EQ(m_server.WaitEvents("packet", 2, 5000), 1);
  Finish(g_bcMsgThread, m_server);
  std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 2u);
  for (const std::string& line : packets) {
    EXPECT_EQ(JsonField(line, "id"), "443");
    EXPECT_EQ(JsonField(line, "handshake_ok"), "true");
    EXPECT_EQ(JsonField(line, "ok"), "true");
  }
}

namespace {
std::vector<BSUnitCmd> g_ruleSeen;
int RefuseAttacks(const BSUnitCmd& cmd, int iOrigin) {
  g_ruleSeen.push_back(cmd);
  return cmd.m_iCmdCode != 9001 || iOrigin == SEND_ORIGIN_WALK_TO_TARGET;
}
}  // namespace

TEST_F(RequestSendTest, RefusedUnitCommandIsNotSentNorNumbered) {
  Connect(g_bcMsgThread, m_server, "");
  SetUnitCmdSendRule(RefuseAttacks);
  BSUnitCmd attack = MoveCmd(1);
  attack.m_iCmdCode = 9001;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(attack, packet);
  EXPECT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 0);
  ASSERT_EQ(g_ruleSeen.size(), 1u);
  // Packed fields are copied out before comparing (no reference to them).
  uint32_t actor = g_ruleSeen[0].m_iActorId;
  float z = g_ruleSeen[0].m_fZ;
  EXPECT_EQ(actor, 0x01020304u);
  EXPECT_EQ(z, 0.5f);
  MakeUnitCmdPacket(attack, packet);
  EXPECT_EQ(SendGameMsg(packet, SEND_ORIGIN_WALK_TO_TARGET), 1);
  ASSERT_EQ(m_server.WaitEvents("packet", 1, 5000), 1);
  Finish(g_bcMsgThread, m_server);
  std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "seq"), "1");
}

namespace {
std::mutex g_csEchoes;
std::vector<std::string> g_echoes;
void CollectEcho(BCVoMsgThread*, uint8_t* pPacket, int iSize) {
  std::lock_guard<std::mutex> lock(g_csEchoes);
  g_echoes.emplace_back(reinterpret_cast<char*>(pPacket), size_t(iSize));
}
}  // namespace

// 10,000 packets of random sizes go out through small rings on a
// non-blocking socket (so both rings fill, wrap and drain) and come back as
// the server's frames, in order and intact.
TEST_F(RequestSendTest, TenThousandRandomPacketsBothWays) {
  constexpr int kCount = 10000;
  g_bcMsgThread.SetPacketHandler(CollectEcho);
  Connect(g_bcMsgThread, m_server, R"([{"op":"echo"},{"op":"wait","count":10000,"timeout":60}])", {},
          NET_SEND_RING_SIZE, 8191, 0);
  std::mt19937 random(12345);
  std::vector<std::string> sent;
  sent.reserve(kCount);
  int queuedSends = 0;
  for (int i = 0; i < kCount; ++i) {
    int bodySize = int(random() % 2000);
    uint16_t id = uint16_t(random() % 600);
    uint8_t packet[PACKET_BUFFER_SIZE];
    CCoder coder;
    coder.AttachWriter(packet);
    for (int b = 0; b < bodySize; ++b) coder.PutU8(uint8_t(random()));
    ASSERT_EQ(coder.SetHeader(id), bodySize + 4);
    sent.emplace_back(reinterpret_cast<char*>(packet), size_t(bodySize + 4));
    // Wait for room rather than lose a numbered packet to a full ring.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_bcMsgThread.GetSendQueued() + bodySize + 12 > NET_SEND_RING_SIZE &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 1) << "packet " << i;
    if (g_bcMsgThread.GetSendQueued() > 0) ++queuedSends;
  }
  // The send ring was in use (the socket's buffer filled now and then).
  EXPECT_GT(queuedSends, 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(g_csEchoes);
      if (g_echoes.size() >= size_t(kCount)) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Finish(g_bcMsgThread, m_server);
  ASSERT_EQ(g_echoes.size(), size_t(kCount));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(Hex(g_echoes[size_t(i)].data(), g_echoes[size_t(i)].size()),
              Hex(sent[size_t(i)].data(), sent[size_t(i)].size()))
        << "packet " << i;
  std::vector<std::string> end = m_server.Events("end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(JsonField(end[0], "packets"), "10000");
  EXPECT_EQ(JsonField(end[0], "bad"), "0");
}
