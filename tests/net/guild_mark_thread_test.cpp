/*
 * Feeds raw bytes into the receive ring of a BCGuildMarkThread with FeedRecv and takes packets out
 * one at a time with DispatchPacket, so no socket is needed. An upload answer leaves its value in
 * the global g_guildMarkValue, where -1 means that none has come. The second test reads that
 * global and the process-wide connection in their resting state, so the first has to put -1 back.
 */
#include "net/guild_mark_thread.h"

#include <gtest/gtest.h>

#include <string>

#include "net/msg_ids.h"

namespace {
// The header length counts the body alone, so a 46-byte body makes a packet of 50 bytes in the
// ring.
std::string Packet(uint16_t id, const std::string& body) {
  std::string p;
  const uint16_t length = uint16_t(body.size());
  p += char(length & 0xFF);
  p += char(length >> 8);
  p += char(id & 0xFF);
  p += char(id >> 8);
  return p + body;
}
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char(v >> (8 * i) & 0xFF);
  return s;
}
}  // namespace

TEST(GuildMarkThreadTest, AnAnswerStraddlingTheRingsEndIsReadWholeAndOtherIdsPass) {
  BCGuildMarkThread conn;
  constexpr int kRing = 64;
  ASSERT_EQ(conn.Create(kRing, kRing, 1), 1);
  g_guildMarkValue = -1;
  EXPECT_EQ(conn.DispatchPacket(), 0) << "an empty ring";
  // 50 bytes of another id first, so that the answer runs past the end.
  const std::string other = Packet(99, std::string(46, 'x'));
  ASSERT_EQ(conn.FeedRecv(other.data(), int(other.size())), 1);
  ASSERT_EQ(conn.DispatchPacket(), 1);
  EXPECT_EQ(g_guildMarkValue.load(), -1) << "another id is passed over";
  // 8 bytes at 50..57, then the answer: its length word at 58, its value
  // across the end (62..63 and 0..1).
  const std::string filler = Packet(7, std::string(4, 'y'));
  ASSERT_EQ(conn.FeedRecv(filler.data(), int(filler.size())), 1);
  ASSERT_EQ(conn.DispatchPacket(), 1);
  const std::string answer = Packet(MSG_ANS_UPLOAD_GUILD_MARK, Le32(1));
  // Five bytes are the header and one byte of the value. DispatchPacket must return 0 and leave
  // them in the ring, or the last three could not complete the packet.
  ASSERT_EQ(conn.FeedRecv(answer.data(), 5), 1);
  EXPECT_EQ(conn.DispatchPacket(), 0) << "not whole yet";
  ASSERT_EQ(conn.FeedRecv(answer.data() + 5, int(answer.size()) - 5), 1);
  EXPECT_EQ(conn.DispatchPacket(), 1);
  EXPECT_EQ(g_guildMarkValue.load(), 1);
  EXPECT_EQ(conn.DispatchPacket(), 0);
  // A disabled connection takes nothing.
  const std::string refused = Packet(MSG_ANS_UPLOAD_GUILD_MARK, Le32(0));
  ASSERT_EQ(conn.FeedRecv(refused.data(), int(refused.size())), 1);
  // Disabling holds the packet back without discarding it: once the connection is enabled again,
  // the same packet is delivered and sets the value to 0.
  conn.SetEnabled(0);
  EXPECT_EQ(conn.DispatchPacket(), 0);
  conn.SetEnabled(1);
  EXPECT_EQ(conn.DispatchPacket(), 1);
  EXPECT_EQ(g_guildMarkValue.load(), 0);
  conn.Close();
  g_guildMarkValue = -1;
}

TEST(GuildMarkThreadTest, TheProcessWideConnectionRestsEnabledAndUnconnected) {
  EXPECT_EQ(g_bcGuildMarkThread.IsEnabled(), 1);
  EXPECT_EQ(g_bcGuildMarkThread.IsConnected(), 0);
  EXPECT_EQ(g_guildMarkValue.load(), -1);
}
