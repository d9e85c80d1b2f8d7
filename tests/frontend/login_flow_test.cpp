// The login road against the scripted test server: the login server's
// answer with the server list, the reconnect to the chosen game server with
// its guild marks, and the character list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/guild_mark_folders.h"
#include "frontend/char_slots.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "net/guild_mark_thread.h"
#include "net/msg_thread.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"

namespace {
// Each test gets its own server process, since gtest builds a new fixture for every test.
class LoginFlowTest : public TempDirTest {
 protected:
  // The client closes its connection before the server is stopped, and the base class's teardown
  // runs last.
  void TearDown() override {
    CloseGameConn();
    m_server.Stop();
    TempDirTest::TearDown();
  }
  TestServerProcess m_server;
};

// Port 0 in the first row stands for the server's own port, which the test expects to read back.
// The hex strings are raw little-endian bytes: e8070100 is the year 0x07E8 = 2024 and the month 1.
const char* kLoginScript = R"([{"op":"login",
  "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10},
             {"name":"Tavik","address":"10.9.9.9","port":9999,"group":1,"load":3,"closed":1}],
  "play_time_mode":1,
  "marks":[{"name":"alpha","hex":"424d0101"},{"name":"..\\x","hex":"424d0202"},{"name":"beta","hex":"424d0303"}],
  "versions":[3,4],
  "characters":[{"name":"Hero","class":1,"slot":2,"level":12,"looks":["b80b00000100000000000000"]},
                {"name":"Sage","class":2,"slot":5,"level":30,"delete_time":"e8070100020003000400050000000000"}],
  "second_pw":1}])";

TEST_F(LoginFlowTest, LoginServerListGuildMarksAndCharacters) {
  // Two connections are accepted because the flow connects twice, first as to the login server and
  // then as to the game server.
  ASSERT_NE(m_server.Start(kLoginScript, {"--accept", "2"}), 0);
  std::string digest = Digest("secret");

  // The login screen: digest login at the login server, answered by the list.
  g_bLoginFromLoginScreen = 1;
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_EQ(SendLoginMd5Request2("player", digest.c_str()), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() == 0; }));
  {
    // The network thread fills these tables, so they are read under their lock.
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    ASSERT_EQ(g_iServerCount, 2);
    EXPECT_STREQ(g_serverTable[0].szName, "Osrin");
    EXPECT_STREQ(g_serverTable[0].szAddress, "127.0.0.1");
    EXPECT_EQ(g_serverTable[0].iPort, m_server.m_iPort);
    EXPECT_STREQ(g_serverTable[1].szName, "Tavik");
    EXPECT_EQ(g_serverTable[1].iPort, 9999);
    EXPECT_EQ(g_aiServerLoad[0], 10);
    EXPECT_EQ(g_aiServerClosed[1], 1);
    EXPECT_EQ(g_aiServerMarkDir[0], 1);
    // Tavik is in group 1, yet its folder is 3 and not 2: here the name picks the folder, not the
    // group.
    EXPECT_EQ(g_aiServerMarkDir[1], 3);
  }
  EXPECT_EQ(g_iPlayTimeMode.load(), 1);

  // Server selection: reconnect to row 0 and log in there; its answer brings
  // the guild marks.
  CreateGuildMarkFolders();
  // The selected row decides the mark folder, row 0 giving gmark/1, so it is set before the login
  // whose answer carries the marks.
  g_iSelectedServer = 0;
  g_bLoginFromLoginScreen = 0;
  g_bGuildMarksReady = 0;
  ASSERT_EQ(CloseGameConn(), 1);
  ASSERT_EQ(ConnectAndLoginMd5(g_serverTable[0].szAddress, g_serverTable[0].iPort, "player", digest.c_str(), 0), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() == 0; }));
  // The mark pictures are written by the guild-mark writer, off the network
  // thread.
  ASSERT_EQ(g_bcGuildMarkThread.WaitMarkFilesWritten(20000), 1);
  EXPECT_EQ(ReadFile("gmark/1/alpha.BMP"), std::string("BM\x01\x01"));
  EXPECT_EQ(ReadFile("gmark/1/beta.BMP"), std::string("BM\x03\x03"));
  // The refused name ..\x would leave an x in some file name, whether the backslash counted as a
  // separator or as a letter. No expected name has one.
  for (auto& entry : std::filesystem::recursive_directory_iterator(m_dir))
    EXPECT_EQ(entry.path().filename().string().find('x'), std::string::npos) << entry.path();
  // The length 8 is given because the text holds zero bytes; without it the string would end after
  // its first byte.
  EXPECT_EQ(ReadFile("gmark/1/agmthids.b3a"), std::string("\x03\0\0\0\x04\0\0\0", 8));
  EXPECT_EQ(g_bGuildMarksReady.load(), 1);

  // The character list.
  ASSERT_EQ(SendCharListRequest(), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyStatus.load() == 1; }));
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    EXPECT_STREQ(g_charSlots[2].szName, "Hero");
    EXPECT_EQ(g_charSlots[2].byClass, 1);
    EXPECT_EQ(g_charSlots[2].iLevel, 12);
    EXPECT_EQ(g_charSlotLooks[2].abyEntries[0][0], 0xB8);
    EXPECT_EQ(g_charSlotLooks[2].abyEntries[0][1], 0x0B);
    EXPECT_STREQ(g_charSlots[5].szName, "Sage");
    EXPECT_EQ(g_charSlots[5].aiDeleteTime[0], 2024);
    EXPECT_EQ(g_charSlots[5].aiDeleteTime[1], 1);
    int used = 0;
    for (int i = 0; i < CHAR_SLOT_COUNT; ++i) used += g_charSlots[i].bUsed;
    EXPECT_EQ(used, 2);
  }
  EXPECT_EQ(g_iSecondPwState.load(), 2);

  CloseGameConn();
  // Waiting for the exit first makes the packet count below final.
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  auto packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 3u);
  // 457 carries the account and the digest, never the password itself.
  EXPECT_EQ(JsonField(packets[0], "id"), "457");
  // The length bytes count the closing zero: 07 is six letters and a zero, and 0x21 = 33 is the 32
  // digest characters and a zero.
  EXPECT_EQ(JsonField(packets[0], "body"), "07" + Hex(std::string("player", 7)) + "21" + Hex(digest) + "00");
  EXPECT_EQ(JsonField(packets[1], "id"), "0");
  // No version file existed yet: both versions 0.
  std::string body = JsonField(packets[1], "body");
  // Sixteen hex digits are eight bytes, the two 32-bit versions.
  EXPECT_EQ(body.substr(body.size() - 16), "0000000000000000");
  EXPECT_EQ(JsonField(packets[2], "id"), "5");
  for (auto& line : m_server.LogLines()) {
    EXPECT_EQ(line.find(Hex("secret")), std::string::npos);
    if (JsonField(line, "event") == "packet") {
      EXPECT_EQ(JsonField(line, "ok"), "true") << line;
    }
  }
}

// Result 2 for 457 reaches m_iReplyResult as it is, while the failed character list shows as
// status -1. Both requests use one connection, so a refused login does not end it.
TEST_F(LoginFlowTest, ScriptedFailuresReachTheReplyFields) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","servers":[{"name":"Osrin"}],"fail":{"457":2,"5":1}}])"), 0);
  g_bLoginFromLoginScreen = 1;
  g_iServerCount = 0;
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_EQ(SendLoginMd5Request2("player", Digest("pw").c_str()), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() == 2; }));
  EXPECT_EQ(g_iServerCount, 0);
  ASSERT_EQ(SendCharListRequest(), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyStatus.load() == -1; }));
}

// The test sends nothing itself: packet 443 is the client's own answer to the 12 challenge bytes,
// and the server reports its verdict in handshake_ok.
TEST_F(LoginFlowTest, HandshakeChallengeIsAnswered) {
  ASSERT_NE(m_server.Start(R"([{"op":"challenge","hex":"0102030405060708090a0b0c"},{"op":"wait","count":1}])"), 0);
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_EQ(m_server.WaitEvents("packet", 1, 10000), 1);
  auto packets = m_server.Events("packet");
  EXPECT_EQ(JsonField(packets[0], "id"), "443");
  EXPECT_EQ(JsonField(packets[0], "handshake_ok"), "true");
}
}  // namespace
