// The result and notice messages through the dispatcher: every id with its
// listed codes, an unlisted code and a short body, in and out of a zone, in
// the Korean and the global edition, with the exact lines; every fixed body
// cut at every length; a line cut on a character boundary; and the lines of
// every id sent by the test server over a real connection.
#include "uimgr/messages/result_notice_msgs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "support/error_logs.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"
#include "uimgr/messages/notice_lines.h"

namespace {

// kSword gets a definition in SetUp and kMissingItem gets none, so the pair covers item messages
// with a name to show and those that must stay silent.
constexpr int kSword = 40001;
constexpr int kMissingItem = 40999;
const char kDbcsPair[] = "\xB0\xA1";  // one double-byte character of code page 949

// What the chat shows: system lines as their text, notice lines (kind 11)
// as "notice:" and their text.
using Lines = std::vector<std::string>;

// 1,200 bytes, more than the 1,023 a line can hold, so any line containing this text has to be
// cut.
std::string LongDbcsText() {
  std::string text;
  for (int i = 0; i < 600; ++i) text += kDbcsPair;
  return text;
}

// Feeds raw message bodies to the dispatcher and reads the result back from the chat queues. Every
// text is its own id, so an expected line such as "T1494AnnT1495" shows directly which texts were
// used and in what order.
class ResultNoticeMsgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT inside a helper returns from the helper alone. This wrapper also stops SetUp, so
    // no test runs on a half-filled text list.
    ASSERT_NO_FATAL_FAILURE(FillTexts(""));
    // The definition is handed to the manager, and the tests do not delete it; TearDown empties
    // the manager instead.
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kSword);
    def->m_iDefId = kSword;
    def->m_pszName = "Sword";
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kSword)), 1);
    // The fixture's definition has no record behind it, which it logs.
    RemoveErrorLogs();
    InitChatQueues();
    g_iNationCode = 0;
    // Zone 3 is also the default zone of a Case. Zone 28 is the one that changes an expected line,
    // for message 228.
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
  }
  // Every text reads as its id ("T<id>"), three split at a line break;
  // text 551 is `text551` when one is given.
  static void FillTexts(const std::string& text551) {
    // Static, so the character pointers passed to the text list stay valid after this function
    // returns and across tests.
    static std::vector<std::string> texts;
    static std::string long551;
    if (texts.empty()) {
      texts.reserve(2000);
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
      // These three hold a line break because some messages put a value between the two halves:
      // 1158 with 42 becomes "T1158a42T1158b". Where a text is used unsplit, the "<BR>" stays in
      // the expected line.
      texts[756] = "T756a<BR>T756b";
      texts[1158] = "T1158a<BR>T1158b";
      texts[244] = "T244a<BR>T244b";
    }
    // The assignment may move the old string's storage, so the list is initialised again and
    // refilled right after it.
    long551 = text551;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id)
      g_bcTextList.TryInsert(id, id == 551 && !long551.empty() ? long551.c_str() : texts[size_t(id)].c_str());
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    g_iNationCode = 0;
    g_bcVoDefMgr.Clear();
    // The queues are emptied here as well, so lines from a test that stopped early do not reach
    // the next one.
    InitChatQueues();
    RemoveErrorLogs();
  }

  // Dispatches the body as message id from a buffer of exactly its size.
  static void Dispatch(BCVoMsgThread& conn, uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    // The vector has exactly the size of the frame, so a handler that reads past the body leaves
    // the allocation, where a memory checker can notice it, rather than reading spare bytes.
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }

  // The lines the chat queues took, oldest first; the queues start empty.
  static Lines TakeLines() {
    Lines lines;
    // The queue is walked from newest to oldest; inserting at the front puts the oldest first.
    for (const ChatLine* line = g_bcSystemChatQueue.GetNewest(); line; line = line->pNext)
      lines.insert(lines.begin(), line->szText);
    // This second walk also inserts at the front, so any notice lines end up before the system
    // lines, whatever the order of arrival.
    for (const ChatLine* line = g_bcChatQueue.GetNewest(); line; line = line->pNext) {
      // The messages tested here add nothing but notices to this queue, so kind, colour, flag and
      // empty sender are checked on every line instead of being repeated in each case.
      EXPECT_EQ(line->iKind, CHAT_KIND_NOTICE);
      EXPECT_EQ(line->dwColour, 0xFFF8E85Fu);
      EXPECT_EQ(line->byFlag, 1);
      EXPECT_STREQ(line->szSender, "");
      lines.insert(lines.begin(), std::string("notice:") + line->szText);
    }
    // Reading also empties both queues, so each result belongs to one Run and nothing carries
    // over.
    InitChatQueues();
    return lines;
  }

  // A fresh connection object that is never connected: the dispatcher gets it as the packet's
  // source, and no state kept per connection passes from one case to the next.
  Lines Run(uint16_t id, const std::string& body) {
    BCVoMsgThread conn;
    Dispatch(conn, id, body);
    return TakeLines();
  }
};

// The brackets keep an empty line apart from no line at all: {""} gives "[]" and {} gives "". The
// case for message 483 with code 7 depends on this.
std::string Join(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += "[" + line + "]";
  return out;
}

WireBuilder B() { return WireBuilder(); }
std::string U32(uint32_t v) { return B().U32(v).Body(); }
std::string U8(uint32_t v) { return B().U8(v).Body(); }
// The low half goes first. 1099511627776 is 2^40, so it is sent as 0 and then 256; -5 is sent as
// 0xFFFFFFFB and then 0xFFFFFFFF. A reader that takes 32 bits, or drops the sign, gives a
// different line.
std::string I64(int64_t v) { return B().U32(uint32_t(uint64_t(v))).U32(uint32_t(uint64_t(v) >> 32)).Body(); }
std::string Name(const std::string& name) { return B().Field(name, 17).Body(); }
// A u8 length and the bytes, no zero byte.
std::string Counted(const std::string& s) { return B().U8(uint32_t(s.size())).Bytes(s).Body(); }

// The ids whose body is one u32 code and whose codes each show one text,
// written from the message tables: code -> text.
struct CodeTableRow {
  uint16_t id;
  // Keyed by code, so a code can appear once in a row; the value is the number of the text it
  // shows.
  std::map<uint32_t, int> texts;
};
// No row lists code 2, which lets Cases() use it as the unlisted code for all of them. A row that
// gains code 2 needs another value there.
const std::vector<CodeTableRow> kCodeTables = {
    {231, {{4, 676}, {0, 677}, {1, 678}}},
    {260, {{4, 849}, {0, 850}, {1, 851}}},
    {272, {{4, 877}, {0, 878}, {1, 879}}},
    {323, {{4, 1097}, {0, 1098}, {1, 1099}}},
    {325, {{4, 1105}, {0, 1106}, {1, 1107}}},
    {327, {{4, 1109}, {0, 1110}, {1, 1111}}},
    {356, {{4, 1155}, {0, 1156}, {1, 1157}}},
    {401, {{4, 1673}, {0, 1674}, {1, 1675}}},
    {411, {{4, 1303}, {0, 1304}, {1, 1305}}},
    {415, {{4, 1315}, {0, 1316}, {1, 1317}}},
    {417, {{4, 1320}, {0, 1321}, {1, 1322}}},
    {513, {{4, 1659}, {0, 1660}, {1, 1661}}},
    {551, {{4, 1820}, {0, 1821}, {1, 1822}}},
    {553, {{4, 1824}, {0, 1825}, {1, 1826}}},
    {555, {{4, 1828}, {0, 1829}, {1, 1830}}},
    {557, {{4, 1833}, {0, 1834}, {1, 1835}}},
    {434, {{4, 1439}, {0, 1440}, {1, 1441}, {3, 1448}}},
    {497, {{4, 1605}, {0, 1606}, {1, 1607}, {3, 1448}}},
    {503, {{4, 1621}, {0, 1622}, {1, 1623}, {3, 1448}}},
    {386, {{8, 1204}, {0, 1205}, {7, 1206}}},
    {559, {{0, 1837}, {7, 1838}}},
    {561, {{0, 1842}, {7, 1843}}},
};

// One message with its expected lines. nation -1: the same in editions 0
// and 4.
struct Case {
  const char* what;
  uint16_t id;
  std::string body;
  // The lines expected inside a zone, oldest first. An empty list means the message must show
  // nothing, which is the expectation for unlisted codes and missing item definitions.
  Lines lines;
  int nation = -1;
  // Set as the current zone before the case runs.
  int zone = 3;
};

// Builds the full list of bodies and expected lines that three of the tests share. Bytes a handler
// should ignore are mostly filled with non-zero junk such as 'x', 'z' or 0x09, and unused names
// with "Nope", so reading the wrong offset changes the line. Messages 377 and 381 both have 52
// bytes, but one shows the name right after the code and the other the name after that.
std::vector<Case> Cases() {
  // Two counted names, one after the other, as messages 210, 211, 236, 248 and 250 carry them.
  const std::string ab = Counted("Ann") + Counted("Bob");
  // Minutes round up: 60 s gives 1, 61 s gives 2, and 4294967295 s gives 71582789, which needs
  // arithmetic wider than 32 bits once 59 is added. The same four bytes 0xFFFFFFFF print as
  // 4294967295 for the item count of 174 and as -1 for the number of 357, so signedness matters
  // per message. Messages 128 (code 5) and 222 need a case for each edition, because the name or
  // number moves to another place in the line.
  std::vector<Case> c = {
      // 302 and 493: a kind, then (kind 4) the code.
      {"302 241", 302, U32(4) + U32(241), {"T999"}},
      {"302 242", 302, U32(4) + U32(242), {"T1000"}},
      {"302 246", 302, U32(4) + U32(246), {"T1001"}},
      {"302 261", 302, U32(4) + U32(261), {"T1067"}},
      {"302 266", 302, U32(4) + U32(266), {"T1067"}},
      {"302 384", 302, U32(4) + U32(384), {"T1067"}},
      {"302 288", 302, U32(4) + U32(288), {"T1134"}},
      {"302 392", 302, U32(4) + U32(392), {"T1594"}},
      {"302 unlisted 267", 302, U32(4) + U32(267), {}},
      {"302 kind 3 reads nothing more", 302, U32(3), {}},
      {"493 241", 493, U32(4) + U32(241), {"T999"}},
      {"493 392", 493, U32(4) + U32(392), {"T1594"}},
      {"493 unlisted", 493, U32(4) + U32(5), {}},
      // 240 and 252: minutes rounded up.
      {"240 kind 4", 240, U32(4), {"T710"}},
      {"240 kind 6 61 s", 240, U32(6) + U32(61), {"T828[T384: 2T421]"}},
      {"240 kind 6 60 s", 240, U32(6) + U32(60), {"T828[T384: 1T421]"}},
      {"240 kind 6 top seconds", 240, U32(6) + U32(0xFFFFFFFFu), {"T828[T384: 71582789T421]"}},
      {"240 unlisted kind", 240, U32(5), {}},
      {"252 kind 6", 252, U32(6) + U32(121), {"T828[T384: 3T421]"}},
      // 0xFFFFFFC5 + 59 is 2^32: 0 minutes if it wrapped.
      {"252 kind 6 top", 252, U32(6) + U32(0xFFFFFFC5u), {"T828[T384: 71582788T421]"}},
      {"252 kind 4 156", 252, U32(4) + U32(156), {"T827"}},
      {"252 kind 4 other", 252, U32(4) + U32(155), {}},
      {"252 unlisted kind", 252, U32(5), {}},
      // Codes in the first byte of a fixed body.
      {"100 0", 100, U8(0) + std::string(3, '\x09'), {"T287"}},
      {"100 1", 100, U8(1) + std::string(3, '\0'), {"T284"}},
      {"100 2", 100, U8(2) + std::string(3, '\0'), {"T12"}},
      {"100 3", 100, U8(3) + std::string(3, '\0'), {"T286"}},
      {"100 4", 100, U8(4) + std::string(3, '\0'), {"T246"}},
      {"100 5", 100, U8(5) + std::string(3, '\0'), {"T54"}},
      {"100 unlisted", 100, U8(6) + std::string(3, '\0'), {}},
      {"212 0", 212, U8(0), {"T587"}},
      {"212 unlisted", 212, U8(1), {}},
      {"287 1", 287, U8(9) + U8(1), {"T954"}},
      {"287 2", 287, U8(0) + U8(2), {"T955"}},
      {"287 unlisted", 287, U8(1) + U8(0), {}},
      {"289", 289, U8(7), {"T959"}},
      {"311 non-zero", 311, U32(0x80000000u), {"T1187"}},
      {"311 zero", 311, U32(0), {"T1013"}},
      {"363 non-zero", 363, U32(2), {"T1175"}},
      {"363 zero", 363, U32(0), {"T1692"}},
      {"454 0", 454, U8(0) + U32(7), {"T1499"}},
      {"454 3", 454, U8(3) + U32(0), {"T1500"}},
      {"454 2", 454, U8(2) + U32(0), {"T12"}},
      {"454 unlisted", 454, U8(1) + U32(0), {}},
      {"517 0", 517, U8(0), {"T1667"}},
      {"517 3", 517, U8(3), {"T246"}},
      {"517 unlisted", 517, U8(4), {}},
      // 509: 64-bit money.
      {"509 0", 509, U32(0) + I64(1099511627776LL), {"[1099511627776T58]T1639"}},
      {"509 0 negative", 509, U32(0) + I64(-5), {"[-5T58]T1639"}},
      {"509 4", 509, U32(4) + I64(1), {"T1638"}},
      {"509 1", 509, U32(1) + I64(1), {"T1640"}},
      {"509 unlisted", 509, U32(2) + I64(1), {}},
      // 377 and 381: a name in a 52-byte record.
      {"377 0", 377, U8(0) + Name("Cid") + std::string(34, 'x'), {"T1494CidT1495T1189"}},
      {"377 unlisted", 377, U8(1) + Name("Cid") + std::string(34, 'x'), {}},
      {"381 0", 381, U8(0) + Name("Nope") + Name("Dan") + std::string(17, 'x'), {"T1494DanT1495T1194"}},
      {"381 1", 381, U8(1) + Name("Nope") + Name("Dan") + std::string(17, 'x'), {"T54"}},
      {"381 unlisted", 381, U8(0xFF) + Name("Nope") + Name("Dan") + std::string(17, 'x'), {}},
      // 174: item and count, the count as read.
      {"174 0", 174, U8(0) + U32(kSword) + U32(3), {"[Sword] 3T263 -- T537"}},
      {"174 0 top count", 174, U8(0) + U32(kSword) + U32(0xFFFFFFFFu), {"[Sword] 4294967295T263 -- T537"}},
      {"174 0 no definition", 174, U8(0) + U32(kMissingItem) + U32(3), {}},
      {"174 4", 174, U8(4) + U32(0) + U32(0), {"T246"}},
      {"174 2", 174, U8(2) + U32(0) + U32(0), {"T12"}},
      {"174 unlisted", 174, U8(1) + U32(kSword) + U32(3), {}},
      // Notices with names.
      {"128 3", 128, U8(3) + std::string(8, 'z') + Name("One") + Name("Two"), {"T1494OneT1495T124"}},
      {"128 2", 128, U8(2) + std::string(8, 'z') + Name("One") + Name("Two"), {"T1494TwoT1495T414"}},
      {"128 4", 128, U8(4) + std::string(8, 'z') + Name("One") + Name("Two"), {"T519"}},
      {"128 5", 128, U8(5) + std::string(8, 'z') + Name("One") + Name("Two"), {"T1494TwoT1495T756a<BR>T756b"}, 0},
      {"128 5 global", 128, U8(5) + std::string(8, 'z') + Name("One") + Name("Two"), {"T756aTwoT756b"}, 4},
      {"128 unlisted", 128, U8(1) + std::string(8, 'z') + Name("One") + Name("Two"), {}},
      {"172", 172, std::string(26, 'r') + Name("Eve"), {"T1494EveT1495T536"}},
      {"186", 186, Name("Fay"), {"[Fay] T551"}},
      {"210", 210, ab, {"T1494AnnT1495 vs T1494BobT1495 T583"}},
      {"211 0",
       211,
       U8(0) + ab + Counted("Cat"),
       {"[Bob]T181 T1494AnnT1495T588", "T1494BobT1495 vs T1494CatT1495 T584"}},
      {"211 unlisted", 211, U8(1), {}},
      {"236", 236, ab, {"[Ann]T181 T1494BobT1495T708"}},
      {"248", 248, ab, {"[Ann]T181 T1494BobT1495T818"}},
      {"250 49547", 250, ab + U32(49547) + U32(1) + U32(2), {"[Ann]T181 T1494BobT1495T823"}},
      {"250 49548", 250, ab + U32(49548) + U32(0) + U32(0), {"[Ann]T181 T1494BobT1495T824"}},
      {"250 49549", 250, ab + U32(49549) + U32(0) + U32(0), {"[Ann]T181 T1494BobT1495T825"}},
      {"250 49778", 250, ab + U32(49778) + U32(0) + U32(0), {"[Ann]T181 T1494BobT1495T1728"}},
      {"250 item 49000", 250, ab + U32(49000) + U32(0) + U32(0), {}},
      {"256 0", 256, U8(0) + Name("Gus"), {"T1494GusT1495T840"}},
      {"256 4", 256, U8(4) + Name("Gus"), {"T1494GusT1495T841"}},
      {"256 10", 256, U8(10) + Name("Gus"), {"T1494GusT1495T1069"}},
      {"256 11", 256, U8(11) + Name("Gus"), {"T1494GusT1495T1070"}},
      {"256 12", 256, U8(12) + Name("Gus"), {"T1494GusT1495T1071"}},
      {"256 23", 256, U8(23) + Name("Gus"), {"T1494GusT1495T1746"}},
      {"256 unlisted", 256, U8(5) + Name("Gus"), {}},
      {"262 5", 262, U8(5) + Name("Hal"), {"T1494HalT1495T855"}},
      {"262 unlisted", 262, U8(0) + Name("Hal"), {}},
      {"223 1", 223, Name("Ivy") + U32(1), {"T1494IvyT1495T630"}},
      {"223 unlisted", 223, Name("Ivy") + U32(0), {}},
      {"483 0", 483, U8(0) + Counted("Jon"), {"T1494JonT1495T1573"}},
      {"483 19", 483, U8(19) + Counted("Jon"), {"T1494JonT1495T92"}},
      {"483 20", 483, U8(20) + Counted("Jon"), {"T1494JonT1495T1583"}},
      {"483 21", 483, U8(21) + Counted("Jon"), {"T1582"}},
      {"483 other adds an empty line", 483, U8(7) + Counted("Jon"), {""}},
      {"357", 357, U32(42), {"T1158a42T1158b"}},
      {"357 top", 357, U32(0xFFFFFFFFu), {"T1158a-1T1158b"}},
      {"222 item", 222, U8(1) + U32(kSword), {"T1496SwordT1493T245", "T621"}, 0},
      {"222 item global", 222, U8(1) + U32(kSword), {"T245 T1496SwordT1493", "T621"}, 4},
      {"222 item no definition", 222, U8(1) + U32(kMissingItem), {}},
      {"222 number", 222, U8(0) + U32(12), {"T149612T1493T244a<BR>T244b", "T621"}, 0},
      {"222 number global", 222, U8(0) + U32(12), {"T244a12T244b", "T621"}, 4},
      {"222 unlisted flag", 222, U8(2) + U32(12), {}},
      {"228", 228, Name("Kim") + U32(kSword) + std::string(2, 'q'), {"notice:[Sword] - T1494KimT1495T642"}},
      {"228 zone 28", 228, Name("Kim") + U32(kSword) + std::string(2, 'q'), {"notice:[Sword] - T1487"}, -1, 28},
      {"228 no definition", 228, Name("Kim") + U32(kMissingItem) + std::string(2, 'q'), {}},
      {"446", 446, Name("Lee") + U32(kSword) + std::string(2, 'q'), {"notice:[Sword] - T1494LeeT1495T642"}},
      // A 17-byte name ends at its 17th byte; a counted name is cut to 16.
      {"186 full name", 186, std::string(17, 'n'), {"[" + std::string(16, 'n') + "] T551"}},
      {"210 long names",
       210,
       Counted(std::string(30, 'a')) + Counted("Bob"),
       {"T1494" + std::string(16, 'a') + "T1495 vs T1494BobT1495 T583"}},
  };
  // Each row adds one case per listed code and two silent ones, so a new row in the table is
  // tested without further work here.
  for (const CodeTableRow& row : kCodeTables) {
    for (const auto& [code, text] : row.texts)
      c.push_back({"code table", row.id, U32(code), {"T" + std::to_string(text)}});
    c.push_back({"code table unlisted", row.id, U32(2), {}});
    // The low byte is 4, a listed code in most rows. A handler that looked at one byte instead of
    // the whole u32 would wrongly show that text.
    c.push_back({"code table unlisted high", row.id, U32(0x80000004u), {}});
  }
  return c;
}

}  // namespace

// Runs each case in editions 0 and 4, first inside a zone and then outside it, and finally checks
// that no body was logged as too short.
TEST_F(ResultNoticeMsgsTest, EveryIdAndCodeShowsItsLineInAZoneOnly) {
  for (const Case& c : Cases()) {
    for (int nation : {0, 4}) {
      // A case tied to one edition is skipped in the other; -1 runs in both with the same expected
      // lines.
      if (c.nation != -1 && c.nation != nation) continue;
      g_iNationCode = nation;
      g_iCurrentZone = c.zone;
      // Set again on every pass, because the second half of the pass turns it off.
      g_bZoneActive = 1;
      // The joined strings are compared so that a failure prints every line at once, with the case
      // and edition beside it.
      EXPECT_EQ(Join(Run(c.id, c.body)), Join(c.lines)) << c.what << " id " << c.id << " nation " << nation;
      // Outside a zone the message is consumed without effect.
      g_bZoneActive = 0;
      EXPECT_EQ(Join(Run(c.id, c.body)), "") << c.what << " id " << c.id << " out of zone";
    }
  }
  // No case is short.
  EXPECT_EQ(JoinedErrorLogs().find("Short message"), std::string::npos);
}

// Ties the message table to the cases: each id in the table must have this handler registered and
// at least one case that shows a line.
TEST_F(ResultNoticeMsgsTest, EveryIdOfTheTableIsRegisteredAndTested) {
  int count = 0;
  const ResultMsgRow* rows = GetResultMsgRows(&count);
  // A new id changes this number, and also the 54 in the cut test and the 54 in the server test,
  // which need a body and a script entry for it.
  EXPECT_EQ(count, 54);
  std::map<int, int> tested;
  // Cases that expect silence do not count, since an id with no working handler would pass those
  // as well.
  for (const Case& c : Cases())
    if (!c.lines.empty()) ++tested[c.id];
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(GetMsgHandlerTable().Get(rows[i].iMsgId), OnResultNoticeMsg) << rows[i].iMsgId;
    EXPECT_GT(tested[rows[i].iMsgId], 0) << rows[i].iMsgId;
  }
  // Message 86 stays with the server notice.
  EXPECT_NE(GetMsgHandlerTable().Get(86), OnResultNoticeMsg);
}

TEST_F(ResultNoticeMsgsTest, EveryBodyCutAtEveryLengthShowsNothingAndLogsOnce) {
  // For each id, the longest body that shows a line. The length can depend on the code: message
  // 240 has 4 bytes with kind 4 but 8 with kind 6, and the longer one reaches every read of the
  // handler.
  std::map<int, std::string> longest;
  for (const Case& c : Cases())
    if (!c.lines.empty() && c.body.size() > longest[c.id].size()) longest[c.id] = c.body;
  ASSERT_EQ(longest.size(), 54u);
  for (const auto& [id, body] : longest) {
    // The logs are cleared per id, so the count below covers the cuts of this id alone.
    RemoveErrorLogs();
    // A connection of its own, so each id's line is its first.
    BCVoMsgThread conn;
    // Every length from 0 up to one byte less than the full body. For an 8-byte body that is eight
    // messages, and none of them may show a partial line.
    for (size_t n = 0; n < body.size(); ++n) {
      Dispatch(conn, uint16_t(id), body.substr(0, n));
      EXPECT_EQ(Join(TakeLines()), "") << "id " << id << " cut at " << n;
    }
    const std::vector<std::string> logs = ReadErrorLogs();
    // One entry for all the cuts together: a repeated short message with the same id on the same
    // connection is not logged again.
    ASSERT_EQ(logs.size(), 1u) << "id " << id;
    EXPECT_NE(logs[0].find("Short message[" + std::to_string(id) + "]"), std::string::npos) << logs[0];
  }
}

TEST_F(ResultNoticeMsgsTest, AFullLineIsCutOnACharacterBoundary) {
  // "[abc] " and text 551, 600 double-byte characters: a cut at 1,023 bytes
  // would fall inside a character, so the line keeps 508 whole ones.
  ASSERT_NO_FATAL_FAILURE(FillTexts(LongDbcsText()));
  // "[abc] " takes 6 of the 1,023 bytes and leaves 1,017. That is 508 pairs and one odd byte, so
  // the line ends at 6 + 1,016 = 1,022.
  const Lines lines = Run(186, Name("abc"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 1022u);
  EXPECT_EQ(lines[0].substr(0, 6), "[abc] ");
  // The last two bytes form a complete pair, which shows that the cut did not leave a lone lead
  // byte at the end.
  EXPECT_EQ(lines[0].substr(1020), kDbcsPair);
  // The shared form cuts the same way with the name in the middle.
  const NoticeLine quoted = QuotedNameLine("xy", 551);
  // "T1494xyT1495" is 12 bytes: 505 whole characters follow.
  EXPECT_EQ(std::strlen(quoted.sz), size_t(1022));
  // The name and both quote texts stay whole; only the long text after them is shortened. With
  // "xyz" the front part is 13 bytes, leaving 1,010, which is exactly 505 pairs.
  EXPECT_EQ(std::string(quoted.sz).substr(0, 12), "T1494xyT1495");
  // With 13 bytes in front the whole buffer is used.
  EXPECT_EQ(std::strlen(QuotedNameLine("xyz", 551).sz), size_t(1023));
}

// Here the server builds the bodies from named fields, so its layout and the handlers' layout are
// checked against each other, where the other tests check handlers against bodies written in this
// file.
TEST_F(ResultNoticeMsgsTest, EveryIdFromTheTestServerLandsInTheChat) {
  // Every id of the table once, written by the test server's own writers.
  std::string script = "[";
  struct Sent {
    int id;
    // The inside of a JSON object, without its braces; they are added when the script is put
    // together.
    std::string fields;
    Lines lines;
  };
  // One entry per id, choosing a code that shows a line. Item 40001 is the kSword definition from
  // SetUp, so the server test depends on that number staying the same.
  const std::vector<Sent> sent = {
      {231, R"("code":1)", {"T678"}},
      {260, R"("code":4)", {"T849"}},
      {272, R"("code":0)", {"T878"}},
      {323, R"("code":1)", {"T1099"}},
      {325, R"("code":1)", {"T1107"}},
      {327, R"("code":1)", {"T1111"}},
      {356, R"("code":1)", {"T1157"}},
      {401, R"("code":1)", {"T1675"}},
      {411, R"("code":1)", {"T1305"}},
      {415, R"("code":1)", {"T1317"}},
      {417, R"("code":1)", {"T1322"}},
      {513, R"("code":1)", {"T1661"}},
      {551, R"("code":1)", {"T1822"}},
      {553, R"("code":1)", {"T1826"}},
      {555, R"("code":1)", {"T1830"}},
      {557, R"("code":1)", {"T1835"}},
      {434, R"("code":3)", {"T1448"}},
      {497, R"("code":3)", {"T1448"}},
      {503, R"("code":3)", {"T1448"}},
      {386, R"("code":8)", {"T1204"}},
      {559, R"("code":7)", {"T1838"}},
      {561, R"("code":7)", {"T1843"}},
      {302, R"("kind":4,"code":288)", {"T1134"}},
      {493, R"("kind":4,"code":392)", {"T1594"}},
      {240, R"("kind":6,"seconds":61)", {"T828[T384: 2T421]"}},
      {252, R"("kind":4,"value":156)", {"T827"}},
      {100, R"("code":3)", {"T286"}},
      {212, R"("code":0)", {"T587"}},
      {287, R"("code":2)", {"T955"}},
      {289, R"("ignored":1)", {"T959"}},
      {311, R"("value":5)", {"T1187"}},
      {363, R"("value":0)", {"T1692"}},
      {454, R"("code":3)", {"T1500"}},
      {517, R"("code":3)", {"T246"}},
      {509, R"("code":0,"value":1099511627776)", {"[1099511627776T58]T1639"}},
      {377, R"("code":0,"name":"Cid")", {"T1494CidT1495T1189"}},
      {381, R"("code":0,"name":"Dan")", {"T1494DanT1495T1194"}},
      {174, R"("code":0,"item":40001,"count":3)", {"[Sword] 3T263 -- T537"}},
      {128, R"("sub":3,"name1":"One","name2":"Two")", {"T1494OneT1495T124"}},
      {172, R"("name":"Eve")", {"T1494EveT1495T536"}},
      {186, R"("name":"Fay")", {"[Fay] T551"}},
      {210, R"("name_a":"Ann","name_b":"Bob")", {"T1494AnnT1495 vs T1494BobT1495 T583"}},
      {211,
       R"("code":0,"name_a":"Ann","name_b":"Bob","name_c":"Cat")",
       {"[Bob]T181 T1494AnnT1495T588", "T1494BobT1495 vs T1494CatT1495 T584"}},
      {236, R"("name_a":"Ann","name_b":"Bob")", {"[Ann]T181 T1494BobT1495T708"}},
      {248, R"("name_a":"Ann","name_b":"Bob")", {"[Ann]T181 T1494BobT1495T818"}},
      {250, R"("name_a":"Ann","name_b":"Bob","item":49778)", {"[Ann]T181 T1494BobT1495T1728"}},
      {256, R"("code":23,"name":"Gus")", {"T1494GusT1495T1746"}},
      {262, R"("code":5,"name":"Hal")", {"T1494HalT1495T855"}},
      {223, R"("name":"Ivy","value":1)", {"T1494IvyT1495T630"}},
      {483, R"("code":20,"name":"Jon")", {"T1494JonT1495T1583"}},
      {357, R"("number":42)", {"T1158a42T1158b"}},
      {222, R"("flag":1,"value":40001)", {"T1496SwordT1493T245", "T621"}},
      {228, R"("name":"Kim","item":40001)", {"notice:[Sword] - T1494KimT1495T642"}},
      {446, R"("name":"Lee","item":40001)", {"notice:[Sword] - T1494LeeT1495T642"}},
  };
  ASSERT_EQ(sent.size(), 54u);
  // System lines alone, in sending order. Messages 211 and 222 give two lines each, while 228 and
  // 446 give notices that are left out, so the 54 messages make 54 system lines.
  Lines expected;
  for (size_t i = 0; i < sent.size(); ++i) {
    // Each entry becomes one send_named step of a JSON array, with a comma before all but the
    // first.
    script += std::string(i ? "," : "") + R"({"op":"send_named","msg":)" + std::to_string(sent[i].id) +
              R"(,"fields":{)" + sent[i].fields + "}}";
    for (const std::string& line : sent[i].lines)
      if (line.rfind("notice:", 0) != 0) expected.push_back(line);
  }
  script += "]";
  TestServerProcess server;
  BCVoMsgThread conn;
  // The dispatcher is installed before connecting, so it is already in place when the first
  // scripted message arrives.
  InstallMsgDispatcher(conn);
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, conn, script.c_str()));
  // A steady clock does not jump when the system time is changed. If lines are missing, the loop
  // ends after ten seconds and the comparisons below report which ones.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Both queues have to fill, because the two notices go to the chat queue and the rest to the
  // system queue; waiting for one of them could close the connection too early.
  while ((g_bcSystemChatQueue.GetCount() < int(expected.size()) || g_bcChatQueue.GetCount() < 2) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Closed before the queues are read, so no further message is handled while TakeLines walks and
  // empties them.
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  Lines got = TakeLines();
  // The notice lines come first in the read-back; the system lines keep
  // their order.
  Lines system, notices;
  // Splits the read-back by queue. The order within each queue can be compared, but the order
  // between the two is lost in TakeLines.
  for (const std::string& line : got) (line.rfind("notice:", 0) == 0 ? notices : system).push_back(line);
  EXPECT_EQ(Join(system), Join(expected));
  EXPECT_EQ(Join(notices), "[notice:[Sword] - T1494KimT1495T642][notice:[Sword] - T1494LeeT1495T642]");
  // Nothing may be logged at all, so a body from the server that is too short for its handler
  // fails here even if its line looked right.
  EXPECT_EQ(JoinedErrorLogs(), "");
}
