// The fixtures of the front-end tests that run against the scripted test
// server: ServerMenuTest, the menu fixture with the server stopped at the
// end; GameServerMenuTest, that on the real clock (the connection worker's
// timers run on it), an empty character table, the account "player", the
// login on the game server with the character list read, and the server's
// log of the requests it was sent.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "front_end_menu_fixture.h"

#include "frontend/char_slots.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"

// The menu fixture with a scripted test server, whose connection is closed
// and the server stopped at the end.
class ServerMenuTest : public SelCharMenuTest {
 protected:
  void TearDown() override {
    CloseGameConn();
    m_server.Stop();
    SelCharMenuTest::TearDown();
  }
  TestServerProcess m_server;
};

class GameServerMenuTest : public ServerMenuTest {
 protected:
  void SetUp() override {
    ServerMenuTest::SetUp();
    PlatClearFakeClock();  // the worker's timers run on the real clock
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * (CHAR_SLOT_COUNT + 1));
    std::strcpy(g_szAccount, "player");
  }
  // Logged in as "player" with the password "secret" on the game server the
  // script runs, with the character list read.
  void LoggedIn(const char* script) {
    ASSERT_NE(m_server.Start(script, {"--accept", "1"}), 0);
    g_bLoginFromLoginScreen = 0;
    g_iSelectedServer = 0;
    g_bcMsgThread.m_iReplyResult.store(-1);
    ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "player", Digest("secret").c_str(), 0), 1);
    ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() != -1; }));
    g_bcMsgThread.m_iReplyStatus.store(0);
    ASSERT_EQ(SendCharListRequest(), 1);
    ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyStatus.load() == 1; }));
    g_bcMsgThread.m_iReplyStatus.store(0);
  }
  // The bodies of every logged request of the id, in order.
  std::vector<std::string> Logged(int id) {
    std::vector<std::string> bodies;
    for (const std::string& line : m_server.Events("packet"))
      if (JsonField(line, "id") == std::to_string(id)) bodies.push_back(JsonField(line, "body"));
    return bodies;
  }
};
