// The test server's control line through its C++ helper: a named message
// reaches the game connection byte for byte, a request's record is waited
// for, the second player acts, and refused commands answer 0.
#include "support/test_server_control.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "support/test_server_process.h"

namespace {

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"second_player":{"name":"Brann","id":150,"level":14}}}])";

// A plain loopback socket in the game client's place.
class RawClient {
 public:
  ~RawClient() {
    if (m_fd >= 0) close(m_fd);
  }
  bool Connect(int port) {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  }
  // One whole server frame (header and body), "" after 5 s.
  std::string Frame() {
    std::string head = Read(4);
    if (head.size() < 4) return "";
    size_t length = size_t(uint8_t(head[0])) | size_t(uint8_t(head[1])) << 8;
    return head + Read(length);
  }
  // A client packet: header, body and an 8-byte trailer (sequence 1; the
  // server logs a wrong checksum but still reads the request).
  void Send(uint16_t id, const std::string& body) {
    std::string trailer = std::string("\1\0\0\0\0\0\0\0", 8);
    uint16_t length = uint16_t(body.size() + trailer.size());
    std::string packet = {char(length & 0xFF), char(length >> 8), char(id & 0xFF), char(id >> 8)};
    packet += body + trailer;
    ASSERT_EQ(send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL), ssize_t(packet.size()));
  }

 private:
  std::string Read(size_t n) {
    std::string out;
    while (out.size() < n) {
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      char buf[4096];
      ssize_t got = recv(m_fd, buf, std::min(sizeof(buf), n - out.size()), 0);
      if (got <= 0) break;
      out.append(buf, size_t(got));
    }
    return out;
  }
  int m_fd = -1;
};

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Name17(const std::string& name) { return name + std::string(17 - name.size(), '\0'); }

TEST(TestServerControlTest, NamedMessagesActsAndWaits) {
  TestServerProcess server;
  ASSERT_NE(server.Start(kScript), 0);
  TestServerControl control;
  ASSERT_EQ(control.Connect(server), 1);
  RawClient client;
  ASSERT_TRUE(client.Connect(server.m_iPort));
  ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);

  // A party notice of sub-type 7 for "Bo": 22 bytes behind the header.
  ASSERT_EQ(control.Send("MSG_PARTY_NOTICE", R"({"sub":7,"name":"Bo"})"), 1) << control.m_lastAnswer;
  EXPECT_EQ(Hex(client.Frame()), "16001900" + Hex(std::string("\x07\0\0\0\0", 5) + Name17("Bo")));
  ASSERT_EQ(control.SendRaw(351, ""), 1);
  EXPECT_EQ(Hex(client.Frame()), "00005f01");

  // A chat line of type 0 comes back as the chat-lines message 205 (no zone
  // entered: no sender name).
  EXPECT_EQ(control.Count(R"({"event":"packet","id":204})"), 0);
  client.Send(204, std::string("\x00\x03hi\x00", 5));
  ASSERT_EQ(control.WaitFor(R"({"event":"packet","id":204})", 1, 5000), 1);
  EXPECT_EQ(Hex(client.Frame()), "0800cd00" + Hex(std::string("\1\0\0\0\0\2hi", 8)));
  // The server may log its answer after the frame went out: wait for it.
  EXPECT_EQ(control.WaitFor(R"({"event":"answered","id":205,"role":"social"})", 1, 5000), 1);
  EXPECT_EQ(control.Count(R"({"event":"answered","id":205,"role":"social"})"), 1);
  EXPECT_EQ(control.WaitFor(R"({"event":"packet","id":205})", 1, 300), 0);

  // The second player speaks.
  ASSERT_EQ(control.Act("chat", R"({"text":"yo"})"), 1) << control.m_lastAnswer;
  EXPECT_EQ(Hex(client.Frame()), "0d00cd00" + Hex(std::string("\1\0\0\0\5Brann\2yo", 13)));
  ASSERT_EQ(control.SetWorld("answers", R"({"24":"refuse"})"), 1);

  EXPECT_EQ(control.Send("MSG_NO_SUCH"), 0);
  EXPECT_EQ(control.Act("fly"), 0);
  EXPECT_NE(control.m_lastAnswer.find("\"error\""), std::string::npos);
  control.Close();
  EXPECT_EQ(control.Send("MSG_PARTY_NOTICE"), 0);
  EXPECT_EQ(JsonQuote("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
}

}  // namespace
