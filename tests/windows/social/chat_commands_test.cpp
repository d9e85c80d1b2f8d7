// The chat line's commands: every game-master row byte for byte at the test
// server, the player rows with their gates, the gestures, the duel's range
// and pacing, the special rows' refusals and the developer switches, read
// as the packets on the game connection.
#include "windows/social/chat_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "support/test_server_process.h"
#include "ui/text_input_mgr.h"
#include "ui/world_overlay/world_frame_switches.h"
#include "uimgr/messages/party_record.h"
#include "windows/social/chat_input.h"
#include "windows/social/emoticons.h"
#include "windows/social/gm_switches.h"
#include "windows/social/player_action_menu.h"

namespace {

// Four different bytes, so a swapped byte order would show in the record comparisons: the id must
// appear as 04 03 02 01.
constexpr int kMyId = 0x01020304;
constexpr uint32_t kStart = 100000;

// Cuts the name to 16 bytes and fills up with zeros, so at least one zero always ends the field.
// An empty name gives a field of zeros.
std::string Field(const std::string& name) {
  std::string out = name.substr(0, 16);
  return out + std::string(GM_NAME_FIELD - out.size(), '\0');
}
// Writes the low byte first whatever the host's byte order. The shift is done on an unsigned
// value, which keeps negative numbers well defined. The string must already hold at + 4 bytes,
// because indexing does not grow it.
void PutI32(std::string* s, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = char(uint32_t(v) >> (8 * i));
}
// A 66-byte GM record as the server reads it.
std::string Record(int code, int id, int64_t v1, int32_t v2 = 0, int32_t v3 = 0, const std::string& n1 = "",
                   const std::string& n2 = "", bool wide = false) {
  // Starting from zeros matters: the gaps at bytes 8 to 11 and 24 to 31 are never written here, so
  // the comparison also requires the client to send zeros there.
  std::string s(GM_COMMAND_RECORD_SIZE, '\0');
  PutI32(&s, 0, code);
  PutI32(&s, 4, id);
  PutI32(&s, 12, int32_t(uint32_t(uint64_t(v1))));
  // A wide value spills its high half into the place of v2, and v2 is then ignored. 5000000001
  // gives 705032705 at byte 12 and 1 at byte 16; -2 gives fe ff ff ff followed by four ff bytes.
  PutI32(&s, 16, wide ? int32_t(uint32_t(uint64_t(v1) >> 32)) : v2);
  PutI32(&s, 20, v3);
  // Both replacements put in exactly as many bytes as they take out, so the record keeps its
  // length: 32 + 17 = 49 and 49 + 17 = 66.
  s.replace(32, GM_NAME_FIELD, Field(n1));
  s.replace(49, GM_NAME_FIELD, Field(n2));
  return s;
}
std::string Hex(const std::string& bytes) {
  std::string out;
  // The unsigned type is needed: a plain char of 0x80 or more could be sign-extended, and its two
  // digits would no longer fit in b.
  for (unsigned char c : bytes) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

// The player's unit, the texts of the command words and the switches at
// their start values.
class ChatCommandBase : public ::testing::Test {
 protected:
  // Puts the shared globals into a known state. It is not SetUp itself, because the derived
  // fixtures open their connections at different points around it.
  void SetUpWorld() {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    static const struct {
      int id;
      const char* text;
    } kTexts[] = {{109, "party"},       {110, "ban"},    {111, "unban"},  {112, "nop"},         {115, "gm keys on"},
                  {116, "gm keys off"}, {181, "guild"},  {207, "duel"},   {208, " is too far"}, {213, "leave duel"},
                  {234, "smile"},       {235, "dance"},  {236, "clap"},   {237, "victory"},     {238, "thank"},
                  {239, "reject"},      {240, "rest"},   {526, "heart"},  {527, "ass"},         {528, "sleep"},
                  {529, "who"},         {556, "talk"},   {564, "sebae"},  {606, "snips"},       {607, "bunch"},
                  {608, "diver"},       {1217, "korea"}, {1180, "trade"}, {1618, "refusing"},   {1840, "wait"}};
    // The tests compare against these texts, so they fix both the command words and the notices.
    // Text 208 starts with a blank because it is joined directly to a name, as in "Far is too
    // far".
    for (const auto& t : kTexts) g_bcTextList.Insert(t.id, t.text);
    InitChatQueues();
    g_bZoneActive = 1;
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    g_clientOptions.SetDefaults();
    // Set explicitly so that the party and talk rows do not depend on what the defaults choose.
    g_clientOptions.m_iRefuseRequests = 0;
    m_me.m_unitPD = new BSUnitPD;
    m_me.SetNickName("Hero");
    m_me.m_iServerId = kMyId;
    m_me.m_bGmRights = 0;
    g_bcMyUnit.Set(&m_me);
    ClearPartyInfo();
    g_iCurrentZone = 3;
    g_iNationCode = 0;
    g_bGmMode = 0;
    g_bGmPowerUser = 0;
    g_bJewelEnabled = 0;
    g_iForcedDayTime = 0;
    g_bGammaEdit = 0;
    g_bDrawOnlyTerrain = 0;
    // With the clock at 100000 and the last request at 0, the first duel of a test is already past
    // the ten-second wait.
    g_dwLastDuelRequestTime = 0;
    // The clock stands still until a test moves it, which makes the duel's limit testable to the
    // millisecond.
    PlatSetFakeClock(kStart);
  }
  void TearDownWorld() {
    PlatClearFakeClock();
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    // The holder is global and points at m_me, a member of the fixture, so it must let go before
    // the fixture is destroyed.
    g_bcMyUnit.Reset();
    ClearPartyInfo();
    g_bcTextList.Release();
    g_iNationCode = 0;
  }
  // An empty queue yields an empty string, so a test that expects a notice fails on the comparison
  // instead of reading through a null pointer.
  static std::string NewestSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // Takes the line as the player types it, with its leading slash. RunChatCommand is given the
  // same line without that first slash, so a game-master row has three slashes here and two there.
  static void Enter(const std::string& line) { OnChatEnter(line.c_str(), nullptr); }
  BCVoUnit m_me;
};

// ---------------------------------------------------------------------------
// The game-master rows at the test server.

class GmRowsAtServerTest : public ChatCommandBase {
 protected:
  void SetUp() override {
    SetUpWorld();
    g_iSendSeq = 0;
    // The order is fixed: the server has to run before its port is known, and the test waits for
    // the accepted event so that no command is sent before the connection stands.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override { TearDownWorld(); }
  // Waits for the expected number of packets before closing, so the last ones are not cut off,
  // then waits for the server to exit before reading its events. By then the log is complete, and
  // a surplus packet shows up in the caller's size check. It uses EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  std::vector<std::string> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 10000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }
  TestServerProcess m_server;
};

// One typed line and the single packet it must cause. The body is kept as raw bytes and turned to
// hex for the comparison with the server's log.
struct GmCase {
  std::string line;
  int msgId;
  std::string body;
};

// The rows run one after another on one connection, and packet i is matched with case i. That
// pairing holds because every case sends exactly one packet; the size check before the loop
// catches a silent or doubled row before the indexes can go wrong.
TEST_F(GmRowsAtServerTest, EveryRowSendsItsRecordByteForByte) {
  const std::string longName(40, 'x');  // cut to 16 bytes in a name field
  const int id = kMyId;
  // Larger than 32 bits can hold, so both halves of a wide value are non-zero and a client that
  // dropped the high half would be caught.
  const int64_t big = 5000000001LL;
  // Some rows treat their words unexpectedly. "7x" is read as 7. The bmove and hmove rows send the
  // first number but not the second. Rates are sent times 100, so 2.5 becomes 250. In "gm_buf_time
  // 20 30" the word 30 travels twice, as the second value and as the second name, and "gm_item
  // 40001 3" does the same with its 3.
  const std::vector<GmCase> cases = {
      {"///gm_money 500 bob", 59, Record(19, id, 500, 0, 0, "", "bob")},
      {"///GM_Money 7x bob", 59, Record(19, id, 7, 0, 0, "", "bob")},
      {"///gm_bmoney 5000000001 bob", 59, Record(41, id, big, 0, 0, "", "bob", true)},
      {"///gm_set_money -2 bob", 59, Record(52, id, -2, 0, 0, "", "bob", true)},
      {"///gm_level 40 3 bob", 59, Record(18, id, 40, 3, 0, "", "bob")},
      {"///gm_level 40", 59, Record(18, id, 40)},
      {"///gm_u_expa 5000000001", 59, Record(45, id, big, 0, 0, "", "", true)},
      {"///gm_u_expr 9", 59, Record(44, id, 9, 0, 0, "", "", true)},
      {"///gm_s_expa 10", 59, Record(47, id, 10, 0, 0, "", "", true)},
      {"///gm_s_expr 11", 59, Record(46, id, 11, 0, 0, "", "", true)},
      {"///gm_slevel 5 6 bob", 59, Record(17, id, 5, 6, 0, "", "bob")},
      {"///gm_powerup 3 bob", 59, Record(16, id, 3, 0, 0, "", "bob")},
      {"///gm_pcbang 1 bob", 59, Record(53, id, 1, 0, 0, "", "bob")},
      {"///gm_onekill 1 bob", 59, Record(48, id, 1, 0, 0, "", "bob")},
      {"///gm_gmon bob", 59, Record(22, id, 0, 0, 0, "", "bob")},
      {"///gm_gmoff bob", 59, Record(23, id, 0, 0, 0, "", "bob")},
      {"///gm_visible bob", 59, Record(25, id, 0, 0, 0, "", "bob")},
      {"///gm_invisible bob", 59, Record(24, id, 0, 0, 0, "", "bob")},
      {"///gm_killcount 4 bob", 59, Record(15, id, 4, 0, 0, "", "bob")},
      {"///gm_bkillcount 4 bob", 59, Record(26, id, 4, 0, 0, "", "bob")},
      {"///gm_pkcount 4 bob", 59, Record(14, id, 4, 0, 0, "", "bob")},
      {"///gm_bfcount 4 bob", 59, Record(31, id, 4, 0, 0, "", "bob")},
      {"///gm_normaluser bob", 59, Record(12, id, 0, 0, 0, "", "bob")},
      {"///gm_getsiege", 59, Record(43, id, 0)},
      {"///gm_setsiege", 59, Record(42, id, 0)},
      {"///gm_resetstat bob", 59, Record(11, id, 0, 0, 0, "", "bob")},
      {"///gm_move 10 20 bob", 59, Record(0, id, 10, 20, 0, "", "bob")},
      {"///gm_bmove 10 20 bob", 59, Record(28, id, 10, 0, 0, "", "bob")},
      {"///gm_hmove 10 20 bob", 59, Record(40, id, 10, 0, 0, "", "bob")},
      {"///gm_moveuser 1 2 ann bob", 59, Record(1, id, 1, 2, 0, "ann", "bob")},
      {"///gm_cmove ann bob", 59, Record(36, id, 0, 0, 0, "ann", "bob")},
      {"///gm_gver ann bob", 59, Record(37, id, 0, 0, 0, "ann", "bob")},
      {"///gm_gdll ann bob", 59, Record(38, id, 0, 0, 0, "ann", "bob")},
      {"///gm_lowitem 40001 bob", 59, Record(4, id, 40001, 0, 0, "", "bob")},
      {"///gm_bmon 77 bob", 59, Record(39, id, 77, 1, 0, "", "bob")},
      {"///gm_sohwan 77 bob", 59, Record(29, id, 77, 1, 0, "", "bob")},
      {"///gm_date 20 bob", 59, Record(27, id, 20, 0, 0, "", "bob")},
      {"///gm_buf_time 20 30", 59, Record(58, id, 20, 30, 0, "", "30")},
      {"///gm_bdate 20 bob", 59, Record(49, id, 20, 0, 0, "", "bob")},
      {"///gm_igrade 2 bob", 59, Record(21, id, 2, 0, 0, "", "bob")},
      {"///gm_igrade_e 2 bob", 59, Record(54, id, 2, 0, 0, "", "bob")},
      {"///gm_endu 2 bob", 59, Record(30, id, 2, 0, 0, "", "bob")},
      {"///gm_event_exp 2.5 bob", 59, Record(6, id, 250, 0, 0, "", "bob")},
      {"///gm_event_exp_o 3 bob", 59, Record(33, id, 300, 0, 0, "", "bob")},
      {"///gm_drop 1.0 bob", 59, Record(7, id, 100, 0, 0, "", "bob")},
      {"///gm_drop_o 2.9 bob", 59, Record(34, id, 290, 0, 0, "", "bob")},
      {"///gm_mdrop 1.1 bob", 59, Record(32, id, 110, 0, 0, "", "bob")},
      {"///gm_mdrop_o 1.5 bob", 59, Record(35, id, 150, 0, 0, "", "bob")},
      {"///gm_einfo bob", 59, Record(9, id, 0, 0, 0, "", "bob")},
      {"///gm_ip ann bob", 59, Record(10, id, 0, 0, 0, "ann", "bob")},
      {"///gm_user_exist ann", 59, Record(50, id, 0, 0, 0, "ann", "")},
      // The special rows.
      {"///gm_poweruser bob", 59, Record(12, id, 0, 0, 0, "", "bob")},
      {"///gm_etime 1 bob", 59, Record(8, id, 1, 0, 0, "", "bob")},
      {"///gm_etime 0 bob", 59, Record(8, id, 0, 0, 0, "", "bob")},
      {"///gm_rare cry 3 bob", 59, Record(20, id, 100, 3, 0, "", "bob")},
      {"///gm_rare_e luck 4 bob", 59, Record(55, id, 22, 4, 0, "", "bob")},
      {"///gm_item 40001 3", 59, Record(5, id, 40001, 3, -1, "", "3")},
      {"///gm_item_s 40001", 59, Record(5, id, 40001, 1, 0, "", "")},
      {"///gm_s_auto_on x bob", 59, Record(57, id, 1, 0, 0, "", "bob")},
      {"///gm_s_auto_off x bob", 59, Record(57, id, 0, 0, 0, "", "bob")},
      {"///gm_s_auto_info x bob", 59, Record(57, id, 2, 0, 0, "", "bob")},
      {"///gm_db_reload_pcbangip", 59, Record(56, 0, 0)},
      {"///gm_kick " + longName + " bob", 60, Record(0, 0, 0, 0, 0, longName, "bob")},
      {"///gm_chat_ban " + longName, 506, Field(longName)},
      {"///endless_oorun", 39, ""},
  };
  // Skips the first slash, since this call bypasses OnChatEnter.
  for (const GmCase& c : cases) RunChatCommand(c.line.c_str() + 1);
  const std::vector<std::string> packets = Finish(cases.size());
  ASSERT_EQ(packets.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), std::to_string(cases[i].msgId)) << cases[i].line;
    EXPECT_EQ(JsonField(packets[i], "body"), Hex(cases[i].body)) << cases[i].line;
  }
}

TEST_F(GmRowsAtServerTest, TheItemSpecRowsAppendTheParsedSpecToOneHundredThirtySevenBytes) {
  // The item rows ask this object whether the buffer is expanded, so the test has to create one.
  // TearDownWorld deletes it.
  g_pChatInput = new TextInputMgr(CHAT_INPUT_MAX_LENGTH, 0, 0, nullptr, nullptr, nullptr);
  Enter("///gm_mi 40001,2,Hu[3]");
  EXPECT_EQ(NewestSystemLine(), "Expand Chat Buffer!!!") << "the item spec needs the expanded buffer";
  g_pChatInput->m_bExpanded = 1;
  // Covers the key rules in one line: "au" is accepted in lower case, the unknown key Zz is
  // skipped without spoiling the rest, and keys that are not given are echoed as 0.
  Enter("///gm_mi 40001,2,Hu[3],au[4],St[5],Lk[6],SE[5000000000],IL[7],Zz[9]");
  EXPECT_EQ(NewestSystemLine(),
            "Id[40001,2]Hu[3]Au[4]Lu[0],Ch[0],Ca[0],St[5],Ws[0],Co[0],In[0],De[0],Sp[0],Cr[0],Ar[0],Av[0],Hp[0],"
            "Mp[0],Bg[0],Sm[0],Sa[0],Ms[0],Ig[0],Ma[0],Un[0],Jr[0],Lk[6],SI[0],SL[0],SE[5000000000],IL[7]");
  Enter("///gm_si 30002,1");
  Enter("///gm_mi 123,1,Hu[3]");  // neither an item nor a body component: nothing
  // Four item lines were entered but two packets are expected: the line before the buffer was
  // expanded and the one with id 123 must not reach the server.
  const std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  // The expected spec is built by offset: the two leading numbers, Hu and Au take four bytes each,
  // the stats one byte each, SE eight bytes from 59, and IL four from 67. That makes 71 bytes, and
  // with the 66-byte record 137.
  std::string spec(GM_ITEM_SPEC_SIZE, '\0');
  PutI32(&spec, 0, 40001);
  PutI32(&spec, 4, 2);
  PutI32(&spec, 8, 3);
  PutI32(&spec, 12, 4);
  // The one-byte stats follow the order of the echoed line from St on. Lk comes 19 places after
  // St, hence 31 + 19 = 50.
  spec[31] = 5;  // St
  spec[50] = 6;  // Lk
  // SE is 64 bits wide and is written as two halves: 5000000000 gives 705032704 here and 1 in the
  // next four bytes.
  PutI32(&spec, 59, int32_t(5000000000LL & 0xFFFFFFFF));
  PutI32(&spec, 63, int32_t(5000000000LL >> 32));
  PutI32(&spec, 67, 7);
  EXPECT_EQ(JsonField(packets[0], "id"), "59");
  EXPECT_EQ(JsonField(packets[0], "body"), Hex(Record(51, kMyId, 0) + spec));
  EXPECT_EQ(JsonField(packets[0], "body").size(), 2u * 137);
  std::string spec2(GM_ITEM_SPEC_SIZE, '\0');
  PutI32(&spec2, 0, 30002);
  PutI32(&spec2, 4, 1);
  // The two item rows share code 51 and differ in the record's second value: 0 for gm_mi, 1 for
  // gm_si.
  EXPECT_EQ(JsonField(packets[1], "body"), Hex(Record(51, kMyId, 0, 1) + spec2));
}

// ---------------------------------------------------------------------------
// The rows on the captured connection.

class ChatCommandsTest : public ChatCommandBase {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_conn.Open(), 1);
    SetUpWorld();
  }
  void TearDown() override {
    m_conn.Close();
    TearDownWorld();
  }
  // The next packet; an id of -1 when nothing came before the keep-alive
  // sent behind it.
  SentPacket NextOrNothing() {
    // The keep-alive serves as an end marker. Packets arrive in the order they were sent, so
    // reading 353 first proves that nothing went out before it, with no need to wait for a
    // timeout. After any other packet the marker must come next, so a command that sends two
    // packets fails here.
    SendKeepAlive();
    SentPacket p = m_conn.Next();
    if (p.iMsgId == 353) return SentPacket{};
    EXPECT_EQ(m_conn.Next().iMsgId, 353);
    return p;
  }
  static BSUnitCmd Cmd(const SentPacket& p) {
    BSUnitCmd cmd;
    // A body that is too short is not decoded, which keeps the read inside the string; the caller
    // then gets a default command.
    if (p.body.size() >= UNIT_CMD_SIZE) ReadUnitCmd(reinterpret_cast<const uint8_t*>(p.body.data()), &cmd);
    return cmd;
  }
  // Places another player at ground position x, z. The player's own unit is never moved by these
  // tests, so the coordinates set the distance directly.
  BCVoUnit* Player(const char* name, float x, float z) {
    BCVoUnit* u = new BCVoUnit;
    u->m_iDefId = 10000;
    u->m_vPos = Vec3{x, 0, z};
    u->SetNickName(name);
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    u->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    return u;
  }
  GameConnCapture m_conn;
};

TEST_F(ChatCommandsTest, WordsMatchingNoRowSendAndShowNothing) {
  // Each line falls short in its own way: one or two slashes too few before a game-master word, an
  // unknown word, a slash alone or followed by blanks, and a word with an extra letter.
  const char* lines[] = {"//gm_money 500 bob", "/nosuchword bob", "/", "/   ", "//day_noonx", "/gm_money 5 bob"};
  for (const char* line : lines) {
    // The count is compared rather than the newest text, because a repeated notice would leave the
    // text unchanged.
    const int before = g_bcSystemChatQueue.GetCount();
    Enter(line);
    EXPECT_EQ(NextOrNothing().iMsgId, -1) << line;
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before) << line;
  }
}

// The rate is matched as a word, not read as a number: 2.5 gives 250 but 2.50 is refused. The
// lists also differ between rows: gm_mdrop takes 1.1, as the table test above shows, while
// gm_mdrop_o refuses it.
TEST_F(ChatCommandsTest, RateRowsAcceptOnlyTheirListedWords) {
  struct Case {
    const char* line;
    int value;  // -1: refused
    const char* refusal;
  } cases[] = {
      {"///gm_event_exp 1.25 bob", -1, "INVALID EXP INPUT"},
      {"///gm_event_exp 2.5 bob", 250, nullptr},
      {"///gm_event_exp 3.1 bob", -1, "INVALID EXP INPUT"},
      {"///gm_event_exp 0.9 bob", -1, "INVALID EXP INPUT"},
      {"///gm_event_exp 2.50 bob", -1, "INVALID EXP INPUT"},
      {"///gm_event_exp_o 1 bob", 100, nullptr},
      {"///gm_drop 4 bob", -1, "INVALID DROP INPUT"},
      {"///gm_drop_o x bob", -1, "INVALID DROP INPUT"},
      {"///gm_mdrop 2.7 bob", 270, nullptr},
      {"///gm_mdrop_o 1.1 bob", -1, "INVALID MDROP INPUT"},
      {"///gm_mdrop_o 2.0 bob", 200, nullptr},
      {"///gm_mdrop_o 3 bob", 300, nullptr},
  };
  for (const Case& c : cases) {
    Enter(c.line);
    const SentPacket p = NextOrNothing();
    if (c.value < 0) {
      EXPECT_EQ(p.iMsgId, -1) << c.line;
      EXPECT_EQ(NewestSystemLine(), c.refusal) << c.line;
    } else {
      ASSERT_EQ(p.iMsgId, 59) << c.line;
      ASSERT_EQ(p.body.size(), size_t(GM_COMMAND_RECORD_SIZE));
      int32_t value;
      // Byte 12 is where the record carries its first value. It is copied out because the string's
      // data need not be aligned for a direct read.
      std::memcpy(&value, p.body.data() + 12, 4);
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

TEST_F(ChatCommandsTest, RowsMissingTheirWordsOrWithBadOnesSendNothing) {
  // The last line has a valid argument and still sends nothing, because the player has no
  // game-master flag in this test.
  const char* lines[] = {"///gm_money",       "///gm_move 1",         "///gm_moveuser 1 2", "///gm_cmove",
                         "///gm_kick",        "///gm_rare xyz 3 bob", "///gm_rare",         "///gm_item",
                         "///gm_etime 2 bob", "///gm_lowitem",        "///gm_bmon",         "///gm_imagae 1"};
  for (const char* line : lines) {
    Enter(line);
    EXPECT_EQ(NextOrNothing().iMsgId, -1) << line;
  }
  // The etime notice comes from the ninth line and is still the newest at the end, so the three
  // lines after it were dropped without a notice of their own.
  EXPECT_EQ(NewestSystemLine(), "INVALID EVENT TIME TYPE");
}

TEST_F(ChatCommandsTest, ThePowerUserModeNeedsTheGmFlagButTheRequestLeavesEither) {
  Enter("///gm_poweruser bob");
  EXPECT_EQ(NextOrNothing().iMsgId, 59);
  EXPECT_EQ(g_bGmPowerUser, 0) << "a player without the GM flag never skips the confirmations";
  // Nothing but the flag changes between the two halves, so the same command shows that the flag
  // decides the local mode and not the sending.
  m_me.m_bGmRights = 1;
  Enter("///gm_poweruser bob");
  EXPECT_EQ(NextOrNothing().iMsgId, 59);
  EXPECT_EQ(g_bGmPowerUser, 1);
}

TEST_F(ChatCommandsTest, LongWordsAreCutToSixteenBytesInTheirNameFields) {
  std::string word(255, 'a');
  // Marks the cut: P at index 15 is the last byte that may arrive, Q at index 16 the first that
  // must not.
  word[15] = 'P';
  word[16] = 'Q';
  RunChatCommand(("//gm_gmon " + word).c_str());
  const SentPacket p = NextOrNothing();
  ASSERT_EQ(p.iMsgId, 59);
  ASSERT_EQ(p.body.size(), size_t(GM_COMMAND_RECORD_SIZE));
  // From byte 49 to the end is the second name field: 16 bytes of the word and the closing zero.
  EXPECT_EQ(p.body.substr(49), word.substr(0, 16) + std::string(1, '\0'));
  char w[5][CHAT_COMMAND_WORD_SIZE];
  const std::string line = "  one " + std::string(300, 'b') + " three four five six";
  // The leading blanks are skipped, and the 300-letter word is cut to 255 with its rest thrown
  // away. If the rest ran on into the next word, the fifth would not be "five".
  SplitChatCommand(line.c_str(), w[0], w[1], w[2], w[3], w[4]);
  EXPECT_STREQ(w[0], "one");
  EXPECT_EQ(std::strlen(w[1]), 255u);
  EXPECT_STREQ(w[4], "five") << "text after the fifth word is dropped";
}

TEST_F(ChatCommandsTest, GesturesSendTheirNumberOutsideZone26OrForAGameMaster) {
  const char* words[] = {"smile", "dance", "clap",  "victory", "thank", "reject", "heart",
                         "ass",   "sleep", "sebae", "snips",   "bunch", "diver",  "korea"};
  // The numbers do not simply follow the word list: snips sends 11 and bunch 10. Both arrays must
  // stay in step, 14 entries each.
  const uint32_t gestures[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12, 13};
  for (size_t i = 0; i < 14; ++i) {
    Enter(std::string("/") + words[i]);
    const SentPacket p = NextOrNothing();
    ASSERT_EQ(p.iMsgId, 201) << words[i];
    const BSUnitCmd cmd = Cmd(p);
    // The plus passes a copy of the value. EXPECT_EQ takes its arguments by reference, which a
    // packed field cannot provide.
    EXPECT_EQ(+cmd.m_iCmdCode, GESTURE_ACTION);
    EXPECT_EQ(+cmd.m_iActorId, uint32_t(kMyId));
    EXPECT_EQ(+cmd.m_iParam1, gestures[i]) << words[i];
    EXPECT_EQ(+cmd.m_iParam2, 1u);
  }
  // Rest has its own command code instead of a gesture number. The capitals show that the words
  // are matched without regard to case.
  Enter("/REST");
  EXPECT_EQ(+Cmd(NextOrNothing()).m_iCmdCode, 1010u);
  g_iCurrentZone = 26;
  Enter("/clap");
  Enter("/rest");
  // One check covers both lines, since a packet from either would be read ahead of the marker.
  EXPECT_EQ(NextOrNothing().iMsgId, -1) << "zone 26 takes gestures only from a game master";
  m_me.m_bGmRights = 1;
  Enter("/clap");
  EXPECT_EQ(+Cmd(NextOrNothing()).m_iParam1, 2u);
}

// The limit is inclusive and is tested on squares: Edge at 65536 is accepted, Near at 10000 +
// 65536 = 75536 and Far at 66049 are not. A name that nobody bears gets the same notice as one out
// of range.
TEST_F(ChatCommandsTest, TheDuelWordReachesAPlayerWithin256UnitsOnceEveryTenSeconds) {
  Player("Near", 100, 256);  // 100^2 + 256^2 > 65536: too far
  Player("Edge", 0, 256);    // exactly 256
  Player("Far", 257, 0);
  Enter("/duel Far");
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  EXPECT_EQ(NewestSystemLine(), "Far is too far");
  Enter("/duel Nobody");
  EXPECT_EQ(NewestSystemLine(), "Nobody is too far");
  Enter("/duel Near");
  EXPECT_EQ(NewestSystemLine(), "Near is too far");
  Enter("/DUEL edge");
  // Also proves that the attempts on Nobody and Near sent nothing, as their packets would be read
  // first. That this duel goes out at an unchanged clock shows that refused attempts do not start
  // the wait.
  SentPacket p = NextOrNothing();
  ASSERT_EQ(p.iMsgId, 78);
  // The name travels as it was typed, "edge", although the unit it matched is called "Edge".
  EXPECT_EQ(p.body, std::string(4, '\0') + Field("Hero") + std::string(4, '\0') + Field("edge"));
  // Exactly 10000 ms after the last request is still too early; one millisecond more is enough.
  // The refused attempt does not restart the wait, or the next one would fail too.
  PlatSetFakeClock(kStart + 10000);
  Enter("/duel Edge");
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  EXPECT_EQ(NewestSystemLine(), "wait");
  PlatSetFakeClock(kStart + 10001);
  Enter("/duel Edge");
  EXPECT_EQ(NextOrNothing().iMsgId, 78);
  g_iCurrentZone = 35;
  // Far beyond the wait, so the refusal that follows can come from the zone alone.
  PlatSetFakeClock(kStart + 30000);
  Enter("/duel Edge");
  EXPECT_EQ(NextOrNothing().iMsgId, -1) << "zone 35 has no duels";
}

TEST_F(ChatCommandsTest, PlayerRowsKeepTheirGates) {
  // A refusal by zone is silent, while the player's own refuse option is told with a notice. Zone
  // 26 opens to a game master. "leave duel" is one text of two words, so it must match as a whole
  // and "/leave" alone does nothing.
  struct Case {
    const char* name;
    const char* line;
    int zone;
    int gm;
    int refuse;
    int msgId;  // -1: nothing sent
    const char* systemLine;
  } cases[] = {
      {"party", "/party Bob", 3, 0, 0, 24, nullptr},
      {"party case", "/PARTY Bob", 3, 0, 0, 24, nullptr},
      {"party refusing", "/party Bob", 3, 0, 1, -1, "refusing"},
      {"party in 28", "/party Bob", 28, 0, 0, -1, nullptr},
      {"party in 26", "/party Bob", 26, 0, 0, -1, nullptr},
      {"party in 26 GM", "/party Bob", 26, 1, 0, 24, nullptr},
      {"party no name", "/party", 3, 0, 0, -1, nullptr},
      {"name request", "/who Bob", 3, 0, 0, 347, nullptr},
      {"name request 37", "/who Bob", 37, 0, 0, -1, nullptr},
      {"talk", "/talk Bob", 3, 0, 0, 189, nullptr},
      {"talk refusing", "/talk Bob", 3, 0, 1, -1, "refusing"},
      {"half of the leave words", "/leave", 3, 0, 0, -1, nullptr},
      {"leave duel line", "/leave duel", 3, 0, 0, 82, nullptr},
      {"nothing", "/nop Bob", 3, 0, 0, -1, nullptr},
  };
  for (const Case& c : cases) {
    // Every gate is set anew for each case, so the cases do not depend on their order.
    g_iCurrentZone = c.zone;
    m_me.m_bGmRights = c.gm;
    g_clientOptions.m_iRefuseRequests = c.refuse;
    const int before = g_bcSystemChatQueue.GetCount();
    Enter(c.line);
    const SentPacket p = NextOrNothing();
    EXPECT_EQ(p.iMsgId, c.msgId) << c.name;
    // These three requests carry the target's name, which must be found in the body as a full
    // zero-filled field. The leave request is checked by its id alone.
    if (c.msgId == 24 || c.msgId == 347 || c.msgId == 189) {
      EXPECT_NE(p.body.find(Field("Bob")), std::string::npos) << c.name;
    }
    if (c.systemLine) {
      EXPECT_EQ(NewestSystemLine(), c.systemLine) << c.name;
    } else {
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before) << c.name;
    }
  }
}

// Most of these rows flip a global, so entering one twice has to bring back its start value along
// with the opposite notice.
TEST_F(ChatCommandsTest, SwitchRowsToggleAndSayWhich) {
  Enter("///gm_useall");
  EXPECT_EQ(g_bGmMode, 1);
  EXPECT_EQ(NewestSystemLine(), "gm keys on");
  Enter("///gm_useall");
  EXPECT_EQ(g_bGmMode, 0);
  EXPECT_EQ(NewestSystemLine(), "gm keys off");
  Enter("///gm_jewel");
  EXPECT_EQ(g_bJewelEnabled, 1);
  EXPECT_EQ(NewestSystemLine(), "JEWEL ENABLE");
  Enter("///gm_jewel");
  EXPECT_EQ(g_bJewelEnabled, 0);
  EXPECT_EQ(NewestSystemLine(), "JEWEL DISABLE");
  Enter("///gamma_edit");
  EXPECT_EQ(g_bGammaEdit, 1);
  EXPECT_EQ(NewestSystemLine(), "GAMMA EDIT ENABLE");
  Enter("///gamma_edit");
  EXPECT_EQ(g_bGammaEdit, 0);
  EXPECT_EQ(NewestSystemLine(), "GAMMA EDIT DISABLE");
  // Left switched on at the end of the test; SetUpWorld clears it for the next one.
  Enter("///draw_onlyterrain");
  EXPECT_EQ(g_bDrawOnlyTerrain, 1);
  struct Day {
    const char* word;
    int time;
    const char* line;
  } days[] = {{"///day_noon", 1, "DAY NOON"},
              {"///day_night", 2, "DAY NIGHT"},
              {"///day_midnight", 3, "DAY MIDNIGHT"},
              {"///day_afternoon", 4, "DAY AFTERNOON"},
              {"///day_server", 0, "DAY SERVER"}};
  // These rows set a fixed value and do not toggle. The last one returns the time of day to 0, its
  // start value.
  for (const Day& d : days) {
    Enter(d.word);
    EXPECT_EQ(g_iForcedDayTime, d.time) << d.word;
    EXPECT_EQ(NewestSystemLine(), d.line) << d.word;
  }
  Enter("///gm_cbi");
  EXPECT_EQ(NewestSystemLine(), "Chat Buffer Info[0]");
  // A single check at the end is enough for the whole test, because any packet sent earlier would
  // be read before the marker.
  EXPECT_EQ(NextOrNothing().iMsgId, -1) << "the switch rows send nothing";
}

TEST_F(ChatCommandsTest, TheItemSpecReadsItsKeysCaseBlindAndKeepsItsDefaults) {
  GmItemSpec spec;
  // The return value tells whether the leading number is an accepted id. It is separate from the
  // parsing, which fills the record even when the result is 0.
  EXPECT_EQ(ParseGmItemSpec("40001", &spec), 1);
  EXPECT_EQ(+spec.iSecond, 1) << "without a second number the record keeps 1";
  EXPECT_EQ(ParseGmItemSpec("30001,0,ca[9],sE[-3],Ar[2", &spec), 1);
  EXPECT_EQ(+spec.iSecond, 0);
  EXPECT_EQ(+spec.iCa, 9);
  EXPECT_EQ(+spec.iSE, -3);
  // Index 7 is Ar, counted from St = 0 in the order of the echoed line.
  EXPECT_EQ(+spec.abyStats[7], 0) << "a value without its closing bracket reads 0";
  EXPECT_EQ(ParseGmItemSpec("29999,1,St[4]", &spec), 0) << "neither an item nor a body component";
  EXPECT_EQ(+spec.abyStats[0], 4) << "the record is still parsed and echoed";
  EXPECT_EQ(ParseGmItemSpec("", &spec), 0);
}

TEST_F(ChatCommandsTest, TheImageActionNeedsTheGmFlagAZeroOrOneAndAnOpenZone) {
  // Each of the three refused calls breaks one condition and meets the other two: no flag here,
  // then the value 2, then zone 38. The result therefore names the gate that stopped it.
  EXPECT_EQ(SendAction8027(1), 0);
  m_me.m_bGmRights = 1;
  EXPECT_EQ(SendAction8027(2), 0);
  g_iCurrentZone = 38;
  EXPECT_EQ(SendAction8027(1), 0);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  g_iCurrentZone = 3;
  // The typed row reaches the same action once all three conditions hold, with the argument as the
  // first parameter and a fixed 255 as the second.
  Enter("///gm_imagae 1");
  const BSUnitCmd cmd = Cmd(NextOrNothing());
  EXPECT_EQ(+cmd.m_iCmdCode, GM_IMAGE_ACTION);
  EXPECT_EQ(+cmd.m_iParam1, 1u);
  EXPECT_EQ(+cmd.m_iParam2, 255u);
}

}  // namespace
