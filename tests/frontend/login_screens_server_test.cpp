// The login and server screens against the scripted test server: the login
// sends 457 with the password's lowercase digest, byte for byte; the answer
// lists two servers; Enter joins the chosen row at its port with the
// versions of its guild-mark file; two characters open the character view;
// and the character list asked for again without an answer opens the login
// screen with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/state/command_line.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_hooks.h"
#include "frontend/front_end_menus.h"
#include "frontend/login_requests.h"
#include "game_server_menu_fixture.h"
#include "net/msg_ids.h"
#include "platform/system/clock.h"
#include "platform/window/message_queue.h"
#include "support/loopback_peer.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_list_box.h"

namespace {
const char* kWorld = R"([{"op":"login",
  "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10},
             {"name":"Velmor","address":"127.0.0.1","port":0,"group":1,"load":500}],
  "account":{"name":"player","password":"secret",
    "characters":[{"name":"Hero","slot":0,"class":1,"level":12,"value_a":4},
                  {"name":"Sage","slot":3,"class":2,"level":30,"value_a":4}]})";

class LoginRoadTest : public ServerMenuTest {
 protected:
  int Start(const std::string& extra = "") {
    const int port = m_server.Start(std::string(kWorld) + extra + "}]", {"--accept", "6"});
    g_iLoginPort = uint16_t(port);
    return port;
  }
  // Runs the screen's Update, as the loop does, until done() holds.
  int UpdateUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return 0;
      if (Menu().m_iState == MENU_STATE_OPEN) Menu().Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 1;
  }
  // Logs in through the login screen up to the open server list.
  void LogInToServerList() {
    PlatClearFakeClock();
    OpenMode(SC_MENU_ID_LOGIN);
    ASSERT_EQ(g_bcMsgThread.IsConnected(), 1);
    Menu().m_apEditBoxes[0]->SetText("player");
    Menu().m_apEditBoxes[1]->SetText("secret");
    Menu().DoLogin();
    ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iState == MENU_STATE_MODE_CHANGED; }), 1);
    ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
    Menu().RunDeferredRelease();
    Menu().Open();
    ASSERT_NE(Menu().m_pServerList, nullptr);
  }
  // The packets of one request id the server logged, in order.
  std::vector<std::string> Packets(int msgId) { return Packets(m_server, msgId); }
  static std::vector<std::string> Packets(const TestServerProcess& server, int msgId) {
    std::vector<std::string> out;
    for (const std::string& line : server.Events("packet"))
      if (JsonField(line, "id") == std::to_string(msgId)) out.push_back(line);
    return out;
  }
  int WaitPackets(int msgId, size_t count) { return WaitPackets(m_server, msgId, count); }
  static int WaitPackets(const TestServerProcess& server, int msgId, size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Packets(server, msgId).size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
  }
};

TEST_F(LoginRoadTest, LogInListTheServersJoinOneAndListTheCharacters) {
  // Velmor is a game server of its own, at its own port. The client numbers
  // its packets in one series across connections: the login (457) was 1.
  TestServerProcess velmor;
  const int velmorPort = velmor.Start(std::string(kWorld) + "}]", {"--accept", "2", "--first-seq", "2"});
  ASSERT_NE(velmorPort, 0);
  ASSERT_NE(Start(R"(,"servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10},
                                 {"name":"Velmor","address":"127.0.0.1","port":)" +
                  std::to_string(velmorPort) + R"(,"group":1,"load":500}])"),
            0);
  PlatClearFakeClock();
  OpenMode(SC_MENU_ID_LOGIN);
  ASSERT_EQ(g_bcMsgThread.IsConnected(), 1) << "the login screen connects to the login server";
  Menu().m_apEditBoxes[0]->SetText("player");
  Menu().m_apEditBoxes[1]->SetText("secret");
  Menu().DoLogin();
  EXPECT_EQ(BoxText(), "T81");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_LOGIN);
  ASSERT_EQ(WaitPackets(MSG_REQ_LOGIN_MD5, 1), 1);
  const std::string login = Packets(MSG_REQ_LOGIN_MD5)[0];
  EXPECT_EQ(JsonField(login, "body"), Hex(Counted("player") + Counted(Digest("secret"))));
  EXPECT_EQ(Digest("secret"), "5ebe2294ecd0e0f08eab7690d2a6ee69") << "the lowercase hexadecimal digest";
  EXPECT_EQ(JsonField(login, "ok"), "true");

  ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iState == MENU_STATE_MODE_CHANGED; }), 1);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
  EXPECT_EQ(BoxText(), "");
  Menu().RunDeferredRelease();
  Menu().Open();
  ASSERT_NE(Menu().m_pServerList, nullptr);
  ASSERT_EQ(Menu().m_pServerList->m_iRowCount, 2);
  EXPECT_STREQ(Menu().m_pServerList->m_aszRows[0], "Osrin");
  EXPECT_STREQ(Menu().m_pServerList->m_aszRows[1], "Velmor");
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 0) << "server selection closes the login connection";

  // Velmor's marks live in folder 2 (the named worlds' folders).
  std::filesystem::create_directories("gmark/2");
  {
    std::ofstream out("gmark/2/agmthids.b3a", std::ios::binary);
    out << U32(0x11223344) << U32(0x55667788);
  }
  Menu().ServerListDown();
  Menu().OnEnter();
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_SERVER_LOGIN);
  EXPECT_EQ(g_iSelectedServer.load(), 1);
  EXPECT_EQ(BoxText(), "T84");
  ASSERT_EQ(WaitPackets(velmor, MSG_REQ_LOGIN, 1), 1);
  const std::string game = Packets(velmor, MSG_REQ_LOGIN)[0];
  EXPECT_EQ(JsonField(game, "body"),
            Hex(Counted("player") + Counted(Digest("secret")) + U32(0x11223344) + U32(0x55667788)));
  EXPECT_EQ(JsonField(game, "ok"), "true");
  EXPECT_TRUE(Packets(MSG_REQ_LOGIN).empty()) << "nothing went to the login server's port";

  ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iMode == SC_MENU_ID_SEL_CHAR; }), 1);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
  ASSERT_EQ(Packets(velmor, MSG_REQ_CHAR_LIST).size(), 1u);
  EXPECT_EQ(JsonField(Packets(velmor, MSG_REQ_CHAR_LIST)[0], "body"), "00");
  EXPECT_TRUE(velmor.Events("bad_request").empty());
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  EXPECT_STREQ(FindCharSlot(0)->szName, "Hero");
  EXPECT_STREQ(FindCharSlot(3)->szName, "Sage");
  EXPECT_EQ(GetHighestCharSlotNumber(), 3);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

// A login screen that found no server connects at the login action, so the
// login is sent rather than waited for.
TEST_F(LoginRoadTest, LoginConnectsFirstWhenTheScreenFoundNoServer) {
  PlatClearFakeClock();
  LoopbackPeer dead;
  g_iLoginPort = uint16_t(dead.Listen());
  dead.CloseListener();
  OpenMode(SC_MENU_ID_LOGIN);
  ASSERT_EQ(g_bcMsgThread.IsConnected(), 0);
  ASSERT_NE(Start(), 0);
  Menu().m_apEditBoxes[0]->SetText("player");
  Menu().m_apEditBoxes[1]->SetText("secret");
  Menu().DoLogin();
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_LOGIN);
  EXPECT_EQ(BoxText(), "T81");
  ASSERT_EQ(WaitPackets(MSG_REQ_LOGIN_MD5, 1), 1);
  ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iMode == SC_MENU_ID_SEL_SERVER; }), 1);
}

// A refused login keeps the login screen with its text.
TEST_F(LoginRoadTest, RefusedLoginKeepsTheLoginScreen) {
  ASSERT_NE(Start(), 0);
  PlatClearFakeClock();
  OpenMode(SC_MENU_ID_LOGIN);
  Menu().m_apEditBoxes[0]->SetText("player");
  Menu().m_apEditBoxes[1]->SetText("wrong");
  Menu().DoLogin();
  ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iSubMode == SC_MENU_MODE_NONE; }), 1);
  EXPECT_EQ(BoxText(), "T95");
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_OPEN);
}

// The character list asked for again after a zone: without a list the
// login screen opens with the reason (99 for a refusal, else 96) instead of
// the process ending.
TEST_F(LoginRoadTest, CharSelectAgainWithoutAListOpensTheLoginScreen) {
  struct Case {
    const char* faults;
    const char* text;
  } cases[] = {
      {R"(,"faults":{"5":{"kind":"fail","code":3}})", "T99"},
      {R"(,"faults":{"5":{"kind":"close"}})", "T96"},
      {nullptr, "T96"},  // no connection at all: the send fails
  };
  PlatClearFakeClock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.faults) {
      ASSERT_NE(Start(c.faults), 0);
      ASSERT_EQ(ConnectGameConn("127.0.0.1", g_iLoginPort), 1);
    }
    PlatPostMessage(nullptr, WM_CLOSE, 0, 0);  // ends the login screen's loop at once
    char name[FRONT_END_NAME_SIZE] = {};
    int zone = 0;
    EXPECT_EQ(RunCharSelectAgain(0, 0, name, &zone), 0);
    EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
    EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
    Menu().CloseMessageBox();
    m_server.Stop();
  }
}
// A game server silent on the list asked for again: the wait keeps the
// window answering (its messages are taken every pass) and opens the login
// screen with text 96 after 60 s; closing the window meanwhile ends it.
int g_iWaitPumps = 0;
int g_iCloseAtPump = -1;
int PumpAdvancingClock() {
  ++g_iWaitPumps;
  if (g_iWaitPumps == g_iCloseAtPump) return 0;
  // Real time for the answer that never comes, fake time for the wait.
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  PlatAdvanceFakeClock(250);
  return 1;
}

TEST_F(LoginRoadTest, CharSelectAgainWaitsAnsweringTheWindowThenShows96) {
  for (int closeAt : {-1, 5}) {
    SCOPED_TRACE(closeAt);
    ASSERT_NE(Start(R"(,"faults":{"5":{"kind":"silent"}})"), 0);
    ASSERT_EQ(ConnectGameConn("127.0.0.1", g_iLoginPort), 1);
    PlatSetFakeClock(1000);
    g_iWaitPumps = 0;
    g_iCloseAtPump = closeAt;
    g_frontEndHooks.pfnPumpWaitMessage = PumpAdvancingClock;
    if (closeAt < 0) PlatPostMessage(nullptr, WM_CLOSE, 0, 0);  // ends the login screen's loop at once
    char name[FRONT_END_NAME_SIZE] = {};
    int zone = 0;
    EXPECT_EQ(RunCharSelectAgain(0, 0, name, &zone), 0);
    g_frontEndHooks.pfnPumpWaitMessage = nullptr;
    PlatClearFakeClock();
    if (closeAt < 0) {
      EXPECT_GE(g_iWaitPumps, int(FRONT_END_CHAR_LIST_AGAIN_TIMEOUT / 250) - 1);
      EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
      EXPECT_EQ(BoxText(), "T96");
    } else {
      EXPECT_EQ(g_iWaitPumps, closeAt);
    }
    EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
    Menu().CloseMessageBox();
    m_server.Stop();
  }
}

// A game server that closes the connection instead of answering ends the
// wait at once with text 96, and the box leads back to the login screen.
TEST_F(LoginRoadTest, GameServerClosingEndsTheWaitAtOnce) {
  ASSERT_NE(Start(R"(,"faults":{"0":{"kind":"close"}})"), 0);
  LogInToServerList();
  const auto started = std::chrono::steady_clock::now();
  Menu().OnEnter();
  ASSERT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_SERVER_LOGIN);
  ASSERT_EQ(UpdateUntil([] { return g_bcSelCharMenu.m_iSubMode == SC_MENU_MODE_NONE; }), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(BoxText(), "T96");
  EXPECT_EQ(Packets(MSG_REQ_LOGIN).size(), 1u) << "the login went out; the server closed";
  EXPECT_EQ(Menu().m_pMessageBox->OnEnterKey(), 1);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
}

// An account name with a space is refused on the screen; nothing is sent
// and the process goes on.
TEST_F(LoginRoadTest, AccountNameWithASpaceIsRefusedOnTheScreen) {
  ASSERT_NE(Start(), 0);
  PlatClearFakeClock();
  OpenMode(SC_MENU_ID_LOGIN);
  Menu().m_apEditBoxes[0]->SetText("pla yer");
  Menu().m_apEditBoxes[1]->SetText("secret");
  Menu().DoLogin();
  EXPECT_EQ(BoxText(), "T95");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Packets(MSG_REQ_LOGIN_MD5).empty());
}

// A login answer without servers: the server action joins nothing.
TEST_F(LoginRoadTest, EmptyServerListJoinsNothing) {
  ASSERT_NE(Start(R"(,"servers":[])"), 0);
  LogInToServerList();
  EXPECT_EQ(Menu().m_pServerList->m_iRowCount, 0);
  Menu().OnEnter();
  Menu().EnterSelectedServer();
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
  EXPECT_EQ(BoxText(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Packets(MSG_REQ_LOGIN).empty());
}
}  // namespace
