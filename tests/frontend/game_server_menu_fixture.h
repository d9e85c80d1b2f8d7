// The fixture of the front-end tests that run against the scripted test
// server: the menu fixture on the real clock (the connection worker's timers
// run on it), an empty character table, the account "player", the login on
// the game server with the character list read, and the server's log of the
// requests it was sent.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "front_end_menu_fixture.h"

#include "core/util/md5_str.h"
#include "frontend/char_slots.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "support/test_server_process.h"

// Bytes as the server's log writes them: lower-case hex, two digits a byte.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class GameServerMenuTest : public SelCharMenuTest {
 protected:
  void SetUp() override {
    SelCharMenuTest::SetUp();
    PlatClearFakeClock();  // the worker's timers run on the real clock
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * (CHAR_SLOT_COUNT + 1));
    std::strcpy(g_szAccount, "player");
  }
  void TearDown() override {
    CloseGameConn();
    m_server.Stop();
    SelCharMenuTest::TearDown();
  }
  static int WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 1;
  }
  // Logged in as "player" with the password "secret" on the game server the
  // script runs, with the character list read.
  void LoggedIn(const char* script) {
    ASSERT_NE(m_server.Start(script, {"--accept", "1"}), 0);
    char digest[MD5_STRING_LEN + 1];
    Korv::Cryption::MD5Str().GetMD5String(digest, "secret", 6);
    g_bLoginFromLoginScreen = 0;
    g_iSelectedServer = 0;
    g_bcMsgThread.m_iReplyResult.store(-1);
    ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "player", digest, 0), 1);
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
  TestServerProcess m_server;
};
