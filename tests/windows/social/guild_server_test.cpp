// The guild family against the test server: the guild information of the
// script's guild (three members, two board rows), the board's register,
// read, edit and delete rounds, the siege, castle-tax and alliance answers
// in their records, and the creation answer whose acknowledgement the
// server logs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/server_notice_values.h"
#include "windows/social/controlled_server_connect.h"
#include "windows/social/guild_records.h"

namespace {
// The script holds one login with a single character, Hero, and the server's social answers. The
// tests compare against these literals, so a value changed here has to change in the expectations
// too. Board id 7 comes before id 8, and the row checks depend on that order.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"guild":{"name":"Knights","a":1,"b":4,"c":2,"d":10,"e":20,"f":30,"g":1,"h":99,"i":2,)"
    R"("members":[{"rank":1,"value":40,"name":"Hero","value2":1,"value3":3},)"
    R"({"rank":2,"value":35,"name":"Ann","value2":3,"value3":32767},)"
    R"({"rank":0,"value":12,"name":"Bob","value2":6,"value3":5}],)"
    R"("board":[{"id":7,"writer":"Ann","date":[2026,12,1,10,20,30],"title":"Welcome","text":"Hello all"},)"
    R"({"id":8,"writer":"Bob","title":"Rules","text":"Be kind"}]},)"
    R"("siege":{"attacker":"Wolves","defender":"Knights","names":["Wolves","Bears","Knights"]},)"
    R"("castle_tax":[5,1],)"
    R"("alliance":{"code":0,"alliance":"Union","leader":"Hero","third":"Knights",)"
    R"("pairs":[["Knights","Hero"],["Bears","Cid"]]}}}])";

// Polls about every 10 ms, up to 500 times, so a missing answer fails after five seconds or a
// little more. The loop only sleeps and pumps nothing, so the answers have to be handled on
// another thread.
template <class F>
bool WaitUntil(F condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last check after the final sleep, so an answer that lands during it still counts.
  return condition();
}

WireBuilder B() { return WireBuilder(); }
// The requests' counted strings carry their zero byte in the count.
std::string Str(const std::string& s) { return B().Counted(s).Body(); }
// The same with a 16-bit count, used for message texts. "Siege at dawn" has 13 characters, so the
// count is 14 and the zero byte follows the text.
std::string Str16(const std::string& s) {
  return B().U16(uint32_t(s.size() + 1)).Bytes(s + std::string(1, '\0')).Body();
}

// Writes the body into a stack buffer, closes it with the header and sends it. An empty body skips
// PutBytes. The ASSERT returns only from this helper: the failure is recorded and nothing is sent,
// but the calling test runs on to its next wait.
void Send(uint16_t id, const std::string& body) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  if (!body.empty()) out.PutBytes(body.data(), int(body.size()));
  ASSERT_NE(out.SetHeader(id), 0);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

// Takes a snapshot of a record on the heap. Later answers do not show in it, so the tests call
// this again after each change they wait for.
template <class T>
std::unique_ptr<T> Get(BCWorkerRecord<T>& record) {
  auto value = std::make_unique<T>();
  record.Read(value.get());
  return value;
}

// The queue is walked from the newest line, and inserting at the front turns that into oldest
// first. So back() is the latest line and index 1 the second one queued.
std::vector<std::string> SystemLines() {
  std::vector<std::string> lines;
  for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
  return lines;
}

class GuildServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Each text is "T" plus its id, so a chat line shows which text was chosen. All four strings
    // exist before the first c_str() is taken, because a later push_back could move them and leave
    // a pointer dangling.
    for (int id : {543, 544, 545, 554}) {
      m_texts.push_back("T" + std::to_string(id));
    }
    g_bcTextList.Insert(543, m_texts[0].c_str());
    g_bcTextList.Insert(544, m_texts[1].c_str());
    g_bcTextList.Insert(545, m_texts[2].c_str());
    g_bcTextList.Insert(554, m_texts[3].c_str());
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    PublishPlayerUnitName("Hero");
    InitChatQueues();
    CreateUILocks();
    // The waits for IsReady() == 1 need records that hold nothing from an earlier test, so this
    // comes before the connection that can fill them.
    ClearGuildRecords();
    // Zero stands for "not answered yet" in the castle-tax wait.
    g_iCastleTaxTotal = 0;
    // A fatal failure inside the helper would only return from the helper; the wrapper ends SetUp
    // as well, and the test body is then skipped.
    ASSERT_NO_FATAL_FAILURE(ConnectWithControl(m_server, m_control, kScript));
  }
  // The connection is closed before the records and queues it feeds are emptied, since a late
  // answer could otherwise fill them again. Two of the tests have already closed it by now, so
  // Close runs a second time there.
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_control.Close();
    PublishPlayerUnitName(nullptr);
    ClearGuildRecords();
    InitChatQueues();
    g_bZoneActive = 0;
  }
  // Declared before the server and the control, so it is destroyed after them and the text
  // pointers stay valid while those two shut down.
  std::vector<std::string> m_texts;
  TestServerProcess m_server;
  TestServerControl m_control;
};

TEST_F(GuildServerTest, GuildInformationAndTheBoardRounds) {
  Send(74, "");
  ASSERT_TRUE(WaitUntil([] { return g_guildInfo.IsReady() == 1; }));
  auto info = Get(g_guildInfo);
  EXPECT_EQ(info->iResult, 0);
  EXPECT_STREQ(info->szName, "Knights");
  EXPECT_EQ(info->byA, 1);
  EXPECT_EQ(info->byB, 4);
  EXPECT_EQ(info->byC, 2);
  EXPECT_EQ(info->dwD, 10u);
  EXPECT_EQ(info->dwE, 20u);
  EXPECT_EQ(info->dwF, 30u);
  EXPECT_EQ(info->byG, 1);
  EXPECT_EQ(info->dwH, 99u);
  EXPECT_EQ(info->byI, 2);
  ASSERT_EQ(info->iMemberCount, 3);
  EXPECT_STREQ(info->aMembers[0].szName, "Hero");
  EXPECT_EQ(info->aMembers[1].iRank, 2);
  EXPECT_EQ(info->aMembers[1].iValue, 35);
  EXPECT_STREQ(info->aMembers[1].szName, "Ann");
  EXPECT_EQ(info->aMembers[1].iValue2, 3);
  EXPECT_EQ(info->aMembers[1].iValue3, 32767);
  EXPECT_STREQ(info->aMembers[2].szName, "Bob");
  // The board gets no wait of its own: the test relies on it being filled by the time the guild
  // information turns ready.
  auto board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 2);
  EXPECT_EQ(board->aRows[0].dwId, 7u);
  EXPECT_STREQ(board->aRows[0].szWriter, "Ann");
  EXPECT_STREQ(board->aRows[0].szTitle, "Welcome");
  // The date's first word, the year.
  EXPECT_EQ(board->aRows[0].abyDate[0] | (board->aRows[0].abyDate[1] << 8), 2026);
  EXPECT_STREQ(board->aRows[1].szTitle, "Rules");

  // 175: the new message at the top, text 544.
  const uint32_t serial = g_guildBoard.GetSerial();
  // The order is writer, guild, title, then the text with its 16-bit count.
  Send(175, Str("Hero") + Str("Knights") + Str("News") + Str16("Siege at dawn"));
  // The board has been ready since the first answer, so only a changed serial marks the new list.
  // The serial is read before the send; read afterwards, it could already include the answer and
  // the wait would run out.
  ASSERT_TRUE(WaitUntil([serial] { return g_guildBoard.GetSerial() != serial; }));
  board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 3);
  EXPECT_STREQ(board->aRows[0].szTitle, "News");
  EXPECT_STREQ(board->aRows[0].szWriter, "Hero");
  // The id is not in the script, so it is taken from the row for the requests that follow.
  const uint32_t newId = board->aRows[0].dwId;
  // Comparing the whole list also shows that request 74 queued no system line.
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"T544"});

  // 179: the message opened; an unknown id answers code 0, text 543.
  Send(179, Str("Hero") + Str("Knights") + B().U32(newId).Body());
  ASSERT_TRUE(WaitUntil([] { return g_guildBoardMessage.IsReady() == 1; }));
  auto msg = Get(g_guildBoardMessage);
  EXPECT_EQ(msg->dwId, newId);
  EXPECT_STREQ(msg->szTitle, "News");
  EXPECT_STREQ(msg->szText, "Siege at dawn");
  Send(179, Str("Hero") + Str("Knights") + B().U32(4242).Body());
  // No board change is awaited here, so the second system line is the signal that the refusal
  // arrived.
  ASSERT_TRUE(WaitUntil([] { return SystemLines().size() == 2; }));
  EXPECT_EQ(SystemLines()[1], "T543");

  // 187: the edited title in the list, text 554.
  const uint32_t serial2 = g_guildBoard.GetSerial();
  Send(187, Str("Hero") + Str("Knights") + Str("Rules v2") + Str16("Be kinder") + B().U32(8).Body());
  ASSERT_TRUE(WaitUntil([serial2] { return g_guildBoard.GetSerial() != serial2; }));
  board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 3);
  // The rows are now the new message, 7 and 8, so id 8 sits at index 2 and the edit leaves its
  // place unchanged.
  EXPECT_STREQ(board->aRows[2].szTitle, "Rules v2");
  EXPECT_EQ(SystemLines().back(), "T554");

  // 181: the message gone, text 545.
  const uint32_t serial3 = g_guildBoard.GetSerial();
  // Id 7 is the middle row; the checks below show that its neighbours stay and close up.
  Send(181, Str("Hero") + Str("Knights") + B().U32(7).Body());
  ASSERT_TRUE(WaitUntil([serial3] { return g_guildBoard.GetSerial() != serial3; }));
  board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 2);
  EXPECT_EQ(board->aRows[0].dwId, newId);
  EXPECT_EQ(board->aRows[1].dwId, 8u);
  EXPECT_EQ(SystemLines().back(), "T545");

  // Every request reached the server as it parses it.
  g_bcMsgThread.Close();
  // The connection is closed first and the server's exit awaited, so the events are read from a
  // finished run.
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

TEST_F(GuildServerTest, SiegeCastleTaxAndAllianceAnswersInTheirRecords) {
  Send(366, "");
  ASSERT_TRUE(WaitUntil([] { return g_siegeInfo.IsReady() == 1; }));
  auto siege = Get(g_siegeInfo);
  EXPECT_STREQ(siege->szAttacker, "Wolves");
  EXPECT_STREQ(siege->szDefender, "Knights");
  ASSERT_EQ(siege->iCount, 3);
  EXPECT_STREQ(siege->aszNames[1], "Bears");

  // This request takes fixed 17-byte names instead of counted strings.
  Send(372, B().Field("Hero", 17).Field("Knights", 17).Body());
  // The script's pair [5,1] gives 1 * 4294967296 + 5 = 4294967301, so a non-zero total marks the
  // answer.
  ASSERT_TRUE(WaitUntil([] { return g_iCastleTaxTotal.load() != 0; }));
  // The two 32-bit halves, the low one first.
  EXPECT_EQ(g_iCastleTaxTotal.load(), (int64_t(1) << 32) + 5);

  Send(378, "");
  ASSERT_TRUE(WaitUntil([] { return g_allianceInfo.IsReady() == 1; }));
  auto a = Get(g_allianceInfo);
  EXPECT_EQ(a->iCode, 0);
  EXPECT_STREQ(a->szName1, "Union");
  EXPECT_STREQ(a->szName2, "Hero");
  EXPECT_STREQ(a->szName3, "Knights");
  ASSERT_EQ(a->iPairCount, 2);
  // The second pair is checked, which a wrong step between entries would spoil.
  EXPECT_STREQ(a->aszPairs[1][0], "Bears");
  EXPECT_STREQ(a->aszPairs[1][1], "Cid");
}

TEST_F(GuildServerTest, CreationAnswerIsAcknowledgedWithValueOne) {
  Send(63, B().U32(0).Field("Hero", 17).Field("Knights", 17).Field("", 17).Body());
  // The wait tells something only while the cleared result holds a code other than 0.
  ASSERT_TRUE(WaitUntil([] { return CopyGuildResult().chCode == 0; }));
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  std::vector<std::string> acks;
  for (const std::string& p : m_server.Events("packet"))
    if (JsonField(p, "id") == "72") acks.push_back(JsonField(p, "body"));
  // Exactly one acknowledgement: a repeated one fails as surely as a missing one.
  ASSERT_EQ(acks.size(), 1u);
  // Value 1 and 34 zero bytes, then the answer's name (the server names the
  // player it learns at the zone entry, which this connection skips).
  ASSERT_EQ(acks[0].size(), 110u);
  // The body is logged as hex, two digits a byte, so 110 digits are 55 bytes. The first 8 digits
  // are the value 1 with its low byte first; the other 102 are 51 zero bytes, 34 plus a 17-byte
  // empty name.
  EXPECT_EQ(acks[0].substr(0, 8), "01000000");
  EXPECT_EQ(acks[0].substr(8), std::string(102, '0'));
}
}  // namespace
