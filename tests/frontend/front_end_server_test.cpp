// The whole front end against the scripted test server: every request of the
// login, server and character screens is taken apart by the server without a
// complaint, the dispatcher's handlers fill the server and slot tables from
// its answers, and every scripted fault reaches the client as scripted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/enter_zone_requests.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "frontend/char_slots.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "frontend/second_pw_status.h"
#include "frontend/sel_char_menu.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/tcp_socket.h"
#include "net/unit_cmd.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "windows/social/social_requests.h"

namespace {
// Requests of the character screens and second-password dialogs, which are
// not built yet: the test lays them out itself.
enum FrontEndRequestId {
  REQ_CREATE_CHAR = 7,
  REQ_GO_CHAR_SELECT = 15,
  REQ_DELETE_CHAR = 274,
  REQ_CANCEL_DELETE_CHAR = 345,
  REQ_SECOND_PW_REGISTER = 467,
  REQ_SECOND_PW_CHECK = 469,
  REQ_SECOND_PW_CHANGE = 471,
  REQ_SECOND_PW_RESET = 514,
  REQ_CHANGE_SLOT_POS = 537,
  REQ_LOGIN_SECOND_PW = 539,
};

// A request body laid out field by field from the request tables, for the
// requests whose screens are not built yet.
class Request {
 public:
  Request() { m_out.AttachWriter(m_packet); }
  Request& U8(uint8_t v) {
    m_out.PutU8(v);
    return *this;
  }
  Request& U32(uint32_t v) {
    m_out.PutU32(v);
    return *this;
  }
  // A u8 count of the bytes with their zero byte, then the bytes and the zero.
  Request& Text(const std::string& s) {
    m_out.PutU8(uint8_t(s.size() + 1));
    m_out.PutBytes(s.c_str(), int(s.size() + 1));
    return *this;
  }
  // A fixed field: the text, then zero bytes up to the width.
  Request& Field(const std::string& s, int width) {
    std::string field = s;
    field.resize(size_t(width), '\0');
    m_out.PutBytes(field.data(), width);
    return *this;
  }
  int Send(int msgId) { return m_out.SetHeader(uint16_t(msgId)) != 0 && SendGameMsg(m_packet, SEND_ORIGIN_OTHER); }

 private:
  uint8_t m_packet[PACKET_BUFFER_SIZE];
  CCoder m_out;
};

int SendCharList() { return Request().U8(0).Send(MSG_REQ_CHAR_LIST); }

FrontEndNetEvent TakeEvent() {
  FrontEndNetEvent out{-1, -1};
  WaitFor([&] {
    FrontEndNetEvent* p = g_bcSelCharMenu.TakeNetEvent();
    if (p == nullptr) return false;
    out = *p;
    g_bcSelCharMenu.FreeNetEvent(p);
    return true;
  });
  return out;
}

const char* kAccountScript = R"([{"op":"login",
  "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10},
             {"name":"Velmor","address":"10.0.0.2","port":7001,"group":4,"load":3,"closed":1}],
  "challenge":"9a42c7101f2e3d4c5b6a7988",
  "account":{"name":"player","password":"secret","second_pw":"12345678","identity":"me","enter_refused":1,
    "delete_date":[2031,2,3,4,5,6],
    "characters":[
      {"name":"Hero","slot":2,"class":1,"variant":1,"face":45400,"hair":33208,"level":12,"value_a":7,
       "value_b":99,"looks":["b80b00000100000000000000","c80b00000000000000000000"]},
      {"name":"Sage","slot":5,"class":2,"level":30,"delete_date":[2030,1,2,3,4,5]}]}}])";

class FrontEndServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iNationCode = 0;
    g_iSelectedServer = -1;
    g_bcSelCharMenu.LoadScene();
    // Answers an earlier test's connection delivered stay in the inbox, and
    // the second password's state and failure count live for the process.
    while (FrontEndNetEvent* left = g_bcSelCharMenu.TakeNetEvent()) g_bcSelCharMenu.FreeNetEvent(left);
    g_iSecondPwState.store(SECOND_PW_STATE_RESET);
    g_iSecondPwFailures.store(0);
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    // The whole field, as the login writes it: it travels whole, and a
    // longer name an earlier test left must not show past this one's end.
    std::memset(g_szAccount, 0, sizeof g_szAccount);
    std::strcpy(g_szAccount, "player");
  }
  void TearDown() override {
    CloseGameConn();
    CloseStatusConn();
    m_server.Stop();
    g_bcSelCharMenu.UnloadScene();
    TempDirTest::TearDown();
  }
  // Waits for a login answer: the reply result leaves -1.
  int WaitResult() {
    int ok = WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() != -1; });
    int result = g_bcMsgThread.m_iReplyResult.load();
    g_bcMsgThread.m_iReplyResult = -1;
    return ok ? result : -100;
  }
  // Waits for a character answer: the reply status leaves 0.
  int WaitStatus() {
    int ok = WaitFor([] { return g_bcMsgThread.m_iReplyStatus.load() != 0; });
    int status = g_bcMsgThread.m_iReplyStatus.load();
    g_bcMsgThread.m_iReplyStatus = 0;
    return ok ? status : -100;
  }
  // The login screen's connection and the game server's, as the screens open them.
  void LoginScreen() {
    g_bLoginFromLoginScreen = 1;
    ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
    g_bcMsgThread.m_iReplyResult = -1;
  }
  void GameServer() {
    CloseGameConn();
    g_bLoginFromLoginScreen = 0;
    g_iSelectedServer = 0;
    ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "player", Digest("secret").c_str(), 0), 1);
    ASSERT_EQ(WaitResult(), 0);
    ASSERT_EQ(m_server.WaitEvents("challenge", 1, 10000), 1);
  }
  CharSlotInfo Slot(int i) {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    return g_charSlots[i];
  }
  std::vector<std::string> UsedSlots() {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::vector<std::string> names;
    for (int i = 0; i < CHAR_SLOT_COUNT; ++i)
      names.push_back(g_charSlots[i].bUsed ? std::to_string(i) + ":" + g_charSlots[i].szName : "");
    return names;
  }
  TestServerProcess m_server;
};

TEST_F(FrontEndServerTest, EveryRequestOfThePathParses) {
  ASSERT_NE(m_server.Start(kAccountScript, {"--accept", "4"}), 0);
  std::string digest = Digest("secret");

  // The login screen in the editions' forms, each answered by the list.
  LoginScreen();
  ASSERT_EQ(SendLoginMd5Request2("player", digest.c_str()), 1);
  EXPECT_EQ(WaitResult(), 0);
  ASSERT_EQ(SendLoginRequest("player", "secret"), 1);
  EXPECT_EQ(WaitResult(), 0);
  ASSERT_EQ(SendLoginMd5Request("player", digest.c_str()), 1);
  EXPECT_EQ(WaitResult(), 0);
  g_iNationCode = 1;
  ASSERT_EQ(SendLoginRequest("player", "secret"), 1);
  EXPECT_EQ(WaitResult(), 0);  // read in edition 1's form before the edition goes back
  g_iNationCode = 0;
  ASSERT_EQ(SendLoginTicketRequest(), 1);
  EXPECT_EQ(WaitResult(), 0);
  ASSERT_EQ(Request().Text("player").Text(digest).Field(Digest("me"), 32).Send(REQ_LOGIN_SECOND_PW), 1);
  EXPECT_EQ(WaitResult(), 0);

  // The status request beside it.
  g_bStatusAnswered = 0;
  ASSERT_EQ(RequestServerStatus("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_TRUE(WaitFor([] { return g_bStatusAnswered.load() == 1; }));

  // The game server: login with the versions, the handshake, the characters,
  // the second password and the requests of the zone entry.
  GameServer();
  ASSERT_EQ(SendCharList(), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().U32(0).U32(0).Send(MSG_REQ_GUILD_MARK), 1);
  EXPECT_EQ(WaitResult(), 1);
  ASSERT_EQ(Request().Text("Mage").U8(0).U8(0).U8(3).U32(45008).U32(33000).Send(REQ_CREATE_CHAR), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().U8(3).Text("Mage").Send(REQ_DELETE_CHAR), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().U8(3).Text("Mage").Send(REQ_CANCEL_DELETE_CHAR), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().U8(3).U8(0).Text("Mage").U8(0).Send(REQ_CHANGE_SLOT_POS), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().U8(0).U8(2).Text("Mage").U8(1).U8(2).U8(0).Text("Hero").Send(REQ_CHANGE_SLOT_POS), 1);
  EXPECT_EQ(WaitStatus(), 1);
  ASSERT_EQ(Request().Field("player", 16).Field("1111", 8).Send(REQ_SECOND_PW_REGISTER), 1);
  ASSERT_EQ(Request().Field("player", 16).Field("12345678", 8).Send(REQ_SECOND_PW_CHECK), 1);
  ASSERT_EQ(Request().Field("player", 16).Field("12345678", 8).Field("2222", 8).Send(REQ_SECOND_PW_CHANGE), 1);
  ASSERT_EQ(Request().Field("player", 16).Field(Digest("me"), 128).Field("3333", 8).Send(REQ_SECOND_PW_RESET), 1);
  for (int i = 0; i < 4; ++i) EXPECT_NE(TakeEvent().iKind, -1) << i;
  ASSERT_EQ(SendEnterZone("Hero"), 1);
  ASSERT_EQ(SendOptionBytes(), 1);
  ASSERT_EQ(SendKeepAlive(), 1);
  ASSERT_EQ(SendOptionFlags(), 1);
  ASSERT_EQ(RequestChatBanList("Hero"), 1);
  BSUnitCmd cmd;
  cmd.m_iCmdCode = UNIT_CMD_MOVE_TO_POS;
  uint8_t packet[PACKET_BUFFER_SIZE];
  ASSERT_EQ(MakeUnitCmdPacket(cmd, packet), 1);
  ASSERT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 1);
  // Without a player unit the client sends no name; the field as the table lays it.
  ASSERT_EQ(Request().Field("Hero", 17).Send(MSG_REQ_CHARACTER_NAME), 1);
  std::atomic_ref<int>(g_iNextAction).store(0);
  g_bZoneActive = 1;  // the order back to the character list is obeyed in a zone
  ASSERT_EQ(Request().Send(REQ_GO_CHAR_SELECT), 1);
  ASSERT_TRUE(WaitFor([] { return std::atomic_ref<int>(g_iNextAction).load() == NEXT_ACTION_TO_CHAR_SELECT; }));
  g_bZoneActive = 0;

  // The ticket login of a game server, on a connection of its own.
  uint8_t block[LOGIN_TICKET_BLOCK_SIZE] = {1, 2, 3};
  CloseGameConn();
  ASSERT_EQ(ConnectAndLoginTicket("127.0.0.1", m_server.m_iPort, 5, 6, block), 1);
  EXPECT_EQ(WaitResult(), 0);
  CloseGameConn();
  CloseStatusConn();
  ASSERT_EQ(m_server.WaitExit(15000), 1);

  std::set<int> seen;
  for (const std::string& line : m_server.Events("packet")) {
    SCOPED_TRACE(line);
    seen.insert(std::stoi(JsonField(line, "id")));
    EXPECT_EQ(JsonField(line, "ok"), "true");
    EXPECT_EQ(JsonField(line, "parsed"), "true");
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
  std::set<int> path = {0,   5,   7,   12,  15,  114, 201, 269, 274, 333, 345, 351, 353,
                        423, 441, 443, 457, 467, 469, 471, 500, 514, 537, 539, 545};
  EXPECT_EQ(seen, path);
  auto end = m_server.Events("end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(JsonField(end[0], "bad"), "0");
  EXPECT_EQ(JsonField(end[0], "bad_requests"), "0");
}

TEST_F(FrontEndServerTest, AnswersFillTheServerAndSlotTables) {
  ASSERT_NE(m_server.Start(kAccountScript, {"--accept", "3"}), 0);
  LoginScreen();
  ASSERT_EQ(SendLoginMd5Request2("player", Digest("secret").c_str()), 1);
  ASSERT_EQ(WaitResult(), 0);
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    ASSERT_EQ(g_iServerCount, 2);
    EXPECT_STREQ(g_serverTable[0].szName, "Osrin");
    EXPECT_EQ(g_serverTable[0].iPort, m_server.m_iPort);
    EXPECT_STREQ(g_serverTable[1].szAddress, "10.0.0.2");
    EXPECT_EQ(g_serverTable[1].iPort, 7001);
    EXPECT_EQ(g_aiServerGroup[1], 4);
    EXPECT_EQ(g_aiServerClosed[1], 1);
    EXPECT_EQ(g_aiServerMarkDir[1], 2);  // by the row's name
    g_aiServerLoad[0] = g_aiServerLoad[1] = 0;
  }
  // A wrong digest is refused.
  ASSERT_EQ(SendLoginMd5Request2("player", Digest("wrong").c_str()), 1);
  EXPECT_EQ(WaitResult(), 1);

  // The status answer brings the loads again.
  g_bStatusAnswered = 0;
  ASSERT_EQ(RequestServerStatus("127.0.0.1", m_server.m_iPort), 1);
  ASSERT_TRUE(WaitFor([] { return g_bStatusAnswered.load() == 1; }));
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    EXPECT_EQ(g_aiServerLoad[0], 10);
    EXPECT_EQ(g_aiServerLoad[1], 3);
  }

  GameServer();
  ASSERT_EQ(SendCharList(), 1);
  ASSERT_EQ(WaitStatus(), 1);
  CharSlotInfo hero = Slot(2);
  EXPECT_STREQ(hero.szName, "Hero");
  EXPECT_EQ(hero.bUsed, 1);
  EXPECT_EQ(hero.bySlot, 2);
  EXPECT_EQ(hero.byClass, 1);
  EXPECT_EQ(hero.byVariant, 1);
  EXPECT_EQ(hero.iEquipment0, 45400);
  EXPECT_EQ(hero.iComponent0, 33208);
  EXPECT_EQ(hero.iLevel, 12);
  EXPECT_EQ(hero.iValueA, 7);
  EXPECT_EQ(hero.iValueB, 99);
  EXPECT_EQ(hero.aiDeleteTime[0], 0);
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    EXPECT_EQ(g_charSlotLooks[2].abyEntries[0][0], 0xB8);
    EXPECT_EQ(g_charSlotLooks[2].abyEntries[1][0], 0xC8);
    EXPECT_EQ(g_charSlotLooks[2].abyEntries[2][0], 0);
  }
  CharSlotInfo sage = Slot(5);
  EXPECT_STREQ(sage.szName, "Sage");
  EXPECT_EQ(sage.aiDeleteTime[0], 2030);
  EXPECT_EQ(sage.aiDeleteTime[5], 5);
  EXPECT_EQ(g_iSecondPwState.load(), 2);
  EXPECT_EQ(g_bEnterGameRefused.load(), 1);

  // Create in slot 0, mark and clear its deletion, move it, swap it back.
  ASSERT_EQ(Request().Text("Mage").U8(3).U8(1).U8(0).U32(45300).U32(33606).Send(REQ_CREATE_CHAR), 1);
  ASSERT_EQ(WaitStatus(), 1);
  EXPECT_STREQ(Slot(0).szName, "Mage");
  EXPECT_EQ(Slot(0).byClass, 3);
  EXPECT_EQ(Slot(0).iComponent0, 33606);
  EXPECT_STREQ(Slot(2).szName, "Hero");  // the whole list came again
  ASSERT_EQ(Request().Text("Mage").U8(0).U8(0).U8(1).U32(0).U32(0).Send(REQ_CREATE_CHAR), 1);
  EXPECT_EQ(WaitStatus(), -1);  // the name is taken
  EXPECT_EQ(g_bcMsgThread.m_iReplyCode.load(), 1);

  ASSERT_EQ(Request().U8(0).Text("Mage").Send(REQ_DELETE_CHAR), 1);
  ASSERT_EQ(WaitStatus(), 1);
  EXPECT_EQ(Slot(0).aiDeleteTime[0], 2031);
  EXPECT_EQ(Slot(0).aiDeleteTime[2], 3);
  ASSERT_EQ(Request().U8(0).Text("Mage").Send(REQ_CANCEL_DELETE_CHAR), 1);
  ASSERT_EQ(WaitStatus(), 1);
  EXPECT_EQ(Slot(0).aiDeleteTime[0], 0);

  ASSERT_EQ(Request().U8(0).U8(7).Text("Mage").U8(0).Send(REQ_CHANGE_SLOT_POS), 1);
  ASSERT_EQ(WaitStatus(), 1);
  std::vector<std::string> expected(CHAR_SLOT_COUNT);
  expected[2] = "2:Hero", expected[5] = "5:Sage", expected[7] = "7:Mage";
  EXPECT_EQ(UsedSlots(), expected);
  ASSERT_EQ(Request().U8(7).U8(2).Text("Mage").U8(1).U8(2).U8(7).Text("Hero").Send(REQ_CHANGE_SLOT_POS), 1);
  ASSERT_EQ(WaitStatus(), 1);
  expected[2] = "2:Mage", expected[7] = "7:Hero";
  EXPECT_EQ(UsedSlots(), expected);
  // A swap whose second slot holds someone else is refused and changes nothing.
  ASSERT_EQ(Request().U8(7).U8(5).Text("Hero").U8(1).U8(5).U8(7).Text("Mage").Send(REQ_CHANGE_SLOT_POS), 1);
  EXPECT_EQ(WaitStatus(), -1);
  EXPECT_EQ(UsedSlots(), expected);

  // The second password against the account's.
  struct PwCase {
    int msgId;
    std::string body2, body3;
    int kind, result;
  } cases[] = {
      {REQ_SECOND_PW_CHECK, "1234", "", FRONT_END_NET_PW_CHECKED, 1},
      {REQ_SECOND_PW_CHECK, "12345678", "", FRONT_END_NET_PW_CHECKED, 0},
      {REQ_SECOND_PW_REGISTER, "5555", "", FRONT_END_NET_PW_REGISTERED, 1},
      {REQ_SECOND_PW_CHANGE, "12345678", "4444", FRONT_END_NET_PW_CHANGE, 0},
      {REQ_SECOND_PW_CHANGE, "12345678", "4444", FRONT_END_NET_PW_CHANGE, 1},  // it is 4444 now
      {REQ_SECOND_PW_RESET, Digest("you"), "9999", FRONT_END_NET_PW_RESET, 1},
      {REQ_SECOND_PW_RESET, Digest("me"), "9999", FRONT_END_NET_PW_RESET, 0},
      {REQ_SECOND_PW_CHECK, "9999", "", FRONT_END_NET_PW_CHECKED, 0},
  };
  for (const PwCase& c : cases) {
    SCOPED_TRACE(c.msgId);
    Request r;
    r.Field("player", 16);
    if (c.msgId == REQ_SECOND_PW_RESET)
      r.Field(c.body2, 128);
    else
      r.Field(c.body2, 8);
    if (!c.body3.empty()) r.Field(c.body3, 8);
    ASSERT_EQ(r.Send(c.msgId), 1);
    FrontEndNetEvent event = TakeEvent();
    EXPECT_EQ(event.iKind, c.kind);
    EXPECT_EQ(event.iResult, c.result);
  }
  EXPECT_EQ(g_iSecondPwState.load(), 4);
  EXPECT_EQ(g_iSecondPwFailures.load(), 1);

  // Back to character selection.
  std::atomic_ref<int>(g_iNextAction).store(0);
  g_bZoneActive = 1;  // the order back to the character list is obeyed in a zone
  ASSERT_EQ(Request().Send(REQ_GO_CHAR_SELECT), 1);
  EXPECT_TRUE(WaitFor([] { return std::atomic_ref<int>(g_iNextAction).load() == NEXT_ACTION_TO_CHAR_SELECT; }));
  g_bZoneActive = 0;
  int answers = 0;
  for (const std::string& line : m_server.Events("packet")) {
    if (JsonField(line, "id") != "443") continue;
    ++answers;
    EXPECT_EQ(JsonField(line, "handshake_ok"), "true");
  }
  EXPECT_EQ(answers, 1);
}

TEST_F(FrontEndServerTest, LoginWithNoticeThenSecondPasswordLogin) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","login_notice":"Come back","servers":[{"name":"Osrin"}],
                                "account":{"identity":"me"}}])"),
            0);
  LoginScreen();
  ASSERT_EQ(SendLoginMd5Request2("anyone", Digest("any").c_str()), 1);
  ASSERT_EQ(WaitResult(), 9);
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    EXPECT_STREQ(g_szLoginNotice, "Come back");
    g_iServerCount = 0;
  }
  ASSERT_EQ(Request().Text("anyone").Text(Digest("any")).Field(Digest("me"), 32).Send(REQ_LOGIN_SECOND_PW), 1);
  ASSERT_EQ(WaitResult(), 0);
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  EXPECT_EQ(g_iServerCount, 1);
  EXPECT_STREQ(g_serverTable[0].szName, "Osrin");
}

// One scripted fault after another on the character list; each is logged
// and the client sees what the fault makes of the answer.
TEST_F(FrontEndServerTest, EachFaultKindReachesTheClient) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","characters":[{"name":"Hero","slot":1}],
    "faults":{"5":[{"kind":"fail","code":3,"once":true},
                   {"kind":"silent","once":true},
                   {"kind":"garbage","seed":1,"size":256,"once":true},
                   {"kind":"short","keep":3,"once":true},
                   {"kind":"unknown","id":4000,"body":"0102","once":true},
                   {"kind":"close"}]}}])"),
            0);
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };

  // A failure code: the list is refused.
  g_bcMsgThread.m_iReplyStatus = 0;
  ASSERT_EQ(SendCharList(), 1);
  EXPECT_EQ(WaitStatus(), -1);
  // No answer at all.
  ASSERT_EQ(SendCharList(), 1);
  ASSERT_EQ(m_server.WaitEvents("fault", 2, 5000), 1);
  settle();
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);
  // Garbage: whole frames of random handled ids; the client takes them and
  // goes on.
  ASSERT_EQ(SendCharList(), 1);
  ASSERT_EQ(m_server.WaitEvents("fault", 3, 5000), 1);
  settle();
  g_bcMsgThread.m_iReplyStatus = 0;
  // The answer cut to its first bytes is too short to read and is dropped.
  ASSERT_EQ(SendCharList(), 1);
  ASSERT_EQ(m_server.WaitEvents("fault", 4, 5000), 1);
  settle();
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);
  // An unknown id before the answer is passed over: the list arrives whole,
  // so the stream is still in step after the garbage and the cut answer.
  ASSERT_EQ(SendCharList(), 1);
  EXPECT_EQ(WaitStatus(), 1);
  EXPECT_STREQ(Slot(1).szName, "Hero");
  // Closing instead of answering.
  ASSERT_EQ(SendCharList(), 1);
  ASSERT_EQ(m_server.WaitEvents("server_closed", 1, 5000), 1);
  settle();
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);
  CloseGameConn();
  ASSERT_EQ(m_server.WaitExit(10000), 1);

  std::vector<std::string> kinds;
  for (const std::string& line : m_server.Events("fault")) {
    kinds.push_back(JsonField(line, "kind"));
    EXPECT_EQ(JsonField(line, "request"), "5");
    EXPECT_EQ(JsonField(line, "answer"), "6");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"fail", "silent", "garbage", "short", "unknown", "close"}));
}
}  // namespace

// Garbage of many seeds, each a run of frames of handled ids with random
// bodies, in the middle of the character screens: the client takes every
// frame and the list that follows still arrives in step.
TEST_F(FrontEndServerTest, GarbageOfManySeedsLeavesTheClientInStep) {
  constexpr int kSeeds = 40;
  std::string faults;
  for (int seed = 0; seed < kSeeds; ++seed)
    faults += (seed ? "," : "") + std::string(R"({"kind":"garbage","size":1024,"once":true,"seed":)") +
              std::to_string(seed) + "}";
  ASSERT_NE(
      m_server.Start(R"([{"op":"login","characters":[{"name":"Hero","slot":1}],"faults":{"5":[)" + faults + "]}}]"), 0);
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  for (int seed = 0; seed < kSeeds; ++seed) {
    ASSERT_EQ(SendCharList(), 1);
    ASSERT_EQ(m_server.WaitEvents("fault", size_t(seed + 1), 5000), 1) << seed;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  g_bcMsgThread.m_iReplyStatus = 0;
  ASSERT_EQ(SendCharList(), 1);
  EXPECT_EQ(WaitStatus(), 1);
  EXPECT_STREQ(Slot(1).szName, "Hero");
  CloseGameConn();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_EQ(m_server.Events("fault").size(), size_t(kSeeds));
}
