#include "frontend/login_requests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "frontend/login_state.h"
#include "net/msg_thread.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"

namespace {
class LoginRequestsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iNationCode = 0;
    g_iSelectedServer = -1;
  }
  void TearDown() override {
    CloseGameConn();
    CloseStatusConn();
    m_server.Stop();
    TempDirTest::TearDown();
  }
  // Starts a server that waits for n packets, and connects to it.
  void Serve(int n) {
    ASSERT_NE(m_server.Start("[{\"op\":\"wait\",\"count\":" + std::to_string(n) + ",\"timeout\":5}]"), 0);
  }
  // The bodies the server received, after the client closed.
  std::vector<std::string> Received() {
    CloseGameConn();
    m_server.WaitExit(10000);
    std::vector<std::string> bodies;
    for (auto& line : m_server.Events("packet"))
      bodies.push_back(JsonField(line, "id") + ":" + JsonField(line, "body"));
    return bodies;
  }
  TestServerProcess m_server;
};

TEST_F(LoginRequestsTest, TooLongAccountSendsNothingAndKeepsTheConnection) {
  Serve(1);
  EXPECT_EQ(ConnectAndLogin("127.0.0.1", m_server.m_iPort, std::string(17, 'a').c_str(), "pw", 0), 0);
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 1);
  EXPECT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "acc", std::string(33, 'd').c_str(), 0), 0);
  EXPECT_TRUE(Received().empty());
}

TEST_F(LoginRequestsTest, LoginCarriesTheGuildMarkVersions) {
  // No server chosen: two zero versions and no folder made.
  Serve(2);
  ASSERT_EQ(ConnectAndLogin("127.0.0.1", m_server.m_iPort, "ab", "cd", 0), 1);
  auto bodies = Received();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "0:03616200036364000000000000000000");
  EXPECT_FALSE(Exists("gmark"));

  // The chosen row's version file holds (1, 2).
  g_iSelectedServer = 4;
  g_aiServerMarkDir[4] = 6;
  WriteFile("gmark/6/agmthids.b3a", std::string("\x01\0\0\0\x02\0\0\0", 8));
  TestServerProcess second;
  ASSERT_NE(second.Start("[{\"op\":\"wait\",\"count\":1,\"timeout\":5}]", {"--first-seq", "-1"}), 0);
  ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", second.m_iPort, "ab", "0123456789abcdef0123456789abcdef", 0), 1);
  CloseGameConn();
  second.WaitExit(10000);
  auto packets = second.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  std::string body = JsonField(packets[0], "body");
  EXPECT_EQ(body.substr(body.size() - 16), "0100000002000000");
  EXPECT_EQ(body.substr(0, 8), "03616200");
}

TEST_F(LoginRequestsTest, WithoutMarksFlagNoVersionsFollow) {
  Serve(1);
  ASSERT_EQ(ConnectAndLogin("127.0.0.1", m_server.m_iPort, "ab", "cd", 1), 1);
  auto bodies = Received();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "0:0361620003636400");
}

TEST_F(LoginRequestsTest, LoginRequestByEdition) {
  struct Case {
    int nation;
    const char* expected;
  } cases[] = {
      {0, "0:0361620003636400"},
      {1, "441:036162000363640034"},  // the edition byte: the low byte of the command line's number
      {3, "0:0361620003636400"},
  };
  g_iTestConnection = 0x1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    TestServerProcess server;
    ASSERT_NE(server.Start("[{\"op\":\"wait\",\"count\":1,\"timeout\":5}]", {"--first-seq", "-1"}), 0);
    ASSERT_EQ(ConnectGameConn("127.0.0.1", server.m_iPort), 1);
    ASSERT_EQ(SendLoginRequest("ab", "cd"), 1);
    CloseGameConn();
    server.WaitExit(10000);
    auto packets = server.Events("packet");
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(JsonField(packets[0], "id") + ":" + JsonField(packets[0], "body"), c.expected);
  }
}

TEST_F(LoginRequestsTest, TicketRequests) {
  Serve(1);
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_EQ(SendLoginTicketRequest(), 1);
  auto bodies = Received();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "333:");

  TestServerProcess second;
  ASSERT_NE(second.Start("[{\"op\":\"wait\",\"count\":1,\"timeout\":5}]", {"--first-seq", "-1"}), 0);
  uint8_t block[LOGIN_TICKET_BLOCK_SIZE];
  for (int i = 0; i < LOGIN_TICKET_BLOCK_SIZE; ++i) block[i] = uint8_t(i);
  ASSERT_EQ(ConnectAndLoginTicket("127.0.0.1", second.m_iPort, 7, 0x01020304, block), 1);
  CloseGameConn();
  second.WaitExit(10000);
  auto packets = second.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  std::string body = JsonField(packets[0], "body");
  ASSERT_EQ(body.size(), size_t(2 * (8 + LOGIN_TICKET_BLOCK_SIZE + 8)));
  EXPECT_EQ(body.substr(0, 16), "0700000004030201");
  EXPECT_EQ(body.substr(16, 4), "0001");
  EXPECT_EQ(body.substr(body.size() - 16), "0000000000000000");
}

TEST_F(LoginRequestsTest, OneStatusRequestAtATime) {
  ASSERT_NE(m_server.Start("[{\"op\":\"wait\",\"count\":1,\"timeout\":5}]", {"--first-seq", "-1"}), 0);
  ASSERT_EQ(RequestServerStatus("127.0.0.1", m_server.m_iPort), 1);
  EXPECT_EQ(RequestServerStatus("127.0.0.1", m_server.m_iPort), 0);
  ASSERT_EQ(m_server.WaitEvents("packet", 1, 5000), 1);
  EXPECT_EQ(CloseStatusConn(), 1);
  m_server.WaitExit(10000);
  auto packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "269");
  EXPECT_EQ(JsonField(packets[0], "seq"), "1");
  // A failed connect leaves no status connection behind.
  EXPECT_EQ(RequestServerStatus("127.0.0.1", 1), 0);
  EXPECT_EQ(g_bcStatusMsgThread.IsCreated(), 0);
}
}  // namespace
