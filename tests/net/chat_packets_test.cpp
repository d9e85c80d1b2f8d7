// The chat requests byte for byte: 204 and 449 for the kinds 0 to 5, 7 and
// 15, with and without a target and links; kind 7 never carries links; the
// two-name form; a length byte always counts the bytes sent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/chat_packets.h"
#include "net/wire_format.h"
#include "support/wire_builder.h"

namespace {

int g_iLinkCount = 0;
int g_iShiftedBy = 0;
int g_iShiftCalls = 0;
const uint8_t kLinkBytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

int FakeGetLinks(uint8_t* outCount, uint8_t* outBytes) {
  if (outBytes) std::memcpy(outBytes, kLinkBytes, size_t(g_iLinkCount) * 4);
  if (outCount) *outCount = uint8_t(g_iLinkCount);
  return g_iLinkCount;
}
int FakeShift(int delta) {
  g_iShiftedBy = delta;
  ++g_iShiftCalls;
  return g_iLinkCount;
}

class ChatPacketsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = g_chatLinkHooks;
    g_chatLinkHooks.pfnGetItemLinks = FakeGetLinks;
    g_chatLinkHooks.pfnShiftItemLinks = FakeShift;
    g_iLinkCount = 0;
    g_iShiftedBy = g_iShiftCalls = 0;
  }
  void TearDown() override { g_chatLinkHooks = m_saved; }
  ChatLinkHooks m_saved;
};

// What the packet holds: header and body.
std::string Packet(const std::vector<uint8_t>& buffer) {
  const int length = buffer[0] | (buffer[1] << 8);
  return std::string(buffer.begin(), buffer.begin() + PACKET_HEADER_SIZE + length);
}

TEST_F(ChatPacketsTest, EveryKindWithAndWithoutATargetAndLinks) {
  for (int kind : {0, 1, 2, 3, 4, 5, 7, 15})
    for (int withTarget = 0; withTarget < 2; ++withTarget)
      for (int links : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " target " << withTarget << " links " << links);
        g_iLinkCount = links;
        std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE, 0xEE);
        ASSERT_EQ(MakeChatPacket("hello", kind, withTarget ? "Bob" : nullptr, buffer.data(), 0), 1);
        const bool linked = links > 0 && kind != 7;
        WireBuilder body;
        body.U8(uint32_t(kind));
        if (withTarget) body.Counted("Bob");
        body.Counted("hello");
        if (linked) body.U8(2).Bytes(std::string(reinterpret_cast<const char*>(kLinkBytes), 8));
        EXPECT_EQ(Packet(buffer), body.Frame(linked ? 449 : 204));
      }
  EXPECT_EQ(g_iShiftCalls, 0);  // a shift of 0 moves nothing
}

TEST_F(ChatPacketsTest, AShiftMovesTheLinksFirstOnlyForTheKindsThatCarryThem) {
  g_iLinkCount = 1;
  std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE);
  MakeChatPacket("x", 7, nullptr, buffer.data(), 3);
  EXPECT_EQ(g_iShiftCalls, 0);
  MakeChatPacket("x", 2, nullptr, buffer.data(), -3);
  EXPECT_EQ(g_iShiftCalls, 1);
  EXPECT_EQ(g_iShiftedBy, -3);
  // Without the hooks (no chat input): no links.
  g_chatLinkHooks = ChatLinkHooks{};
  MakeChatPacket("x", 0, "", buffer.data(), 1);
  EXPECT_EQ(Packet(buffer), WireBuilder().U8(0).Counted("x").Frame(204));
}

TEST_F(ChatPacketsTest, TheTwoNameForm) {
  std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE);
  EXPECT_EQ(MakeChatPacketEx("hi", 7, "Ann", "", buffer.data(), 0), 0);
  EXPECT_EQ(MakeChatPacketEx("hi", 7, nullptr, "Bob", buffer.data(), 0), 0);
  ASSERT_EQ(MakeChatPacketEx("hi", 9, "Ann", "Bob", buffer.data(), 0), 1);
  EXPECT_EQ(Packet(buffer), WireBuilder().U8(9).Counted("Ann").Counted("Bob").Counted("hi").Frame(204));
  // Links for every kind, kind 7 too.
  g_iLinkCount = 3;
  ASSERT_EQ(MakeChatPacketEx("hi", 7, "Ann", "Bob", buffer.data(), 2), 1);
  EXPECT_EQ(g_iShiftedBy, 2);
  EXPECT_EQ(Packet(buffer), WireBuilder()
                                .U8(7)
                                .Counted("Ann")
                                .Counted("Bob")
                                .Counted("hi")
                                .U8(3)
                                .Bytes(std::string(reinterpret_cast<const char*>(kLinkBytes), 12))
                                .Frame(449));
}

TEST_F(ChatPacketsTest, ALongTextIsCutSoItsLengthByteCountsTheBytesSent) {
  std::vector<uint8_t> buffer(PACKET_BUFFER_SIZE);
  // 300 bytes of double-byte characters: cut to 254 whole bytes (127 pairs).
  std::string text;
  for (int i = 0; i < 150; ++i) text += "\xB0\xA1";
  ASSERT_EQ(MakeChatPacket(text.c_str(), 0, nullptr, buffer.data(), 0), 1);
  EXPECT_EQ(Packet(buffer), WireBuilder().U8(0).Counted(text.substr(0, 254)).Frame(204));
  // A lead byte at the cut is left out with its character.
  text = "a" + text;
  ASSERT_EQ(MakeChatPacket(text.c_str(), 0, nullptr, buffer.data(), 0), 1);
  EXPECT_EQ(Packet(buffer), WireBuilder().U8(0).Counted(text.substr(0, 253)).Frame(204));
}

}  // namespace
