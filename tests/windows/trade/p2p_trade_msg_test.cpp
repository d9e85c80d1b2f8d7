// Message 36 through the dispatcher, its bodies written by the test
// server's own trade writer (tests/server/serverlib/families.py, from the
// same tables): the cases of the own and the partner's record, the splits,
// the defaults of clear bits, the names and their cut, the sub-codes' window
// steps, a body cut inside the record, and a record read back field by
// field. And the worker decoding at full rate while the main thread copies
// the shared records (run under ThreadSanitizer by the tsan preset).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "rules/tables/p2p_trade_offer.h"
#include "support/error_logs.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

// An empty short bag: seven 4-byte bitsets, 24 option records, 24 wears.
const std::string kEmptyShortBag(size_t(7 * 4 + 24 * 23 + 24 * 2) * 2, '0');

// The bytes of a Python expression over the writer module `f`.
std::string WriterBytes(const std::string& expr) {
  // The script travels inside double quotes on a shell command line, so the expressions passed in
  // quote their strings with single quotes. SB carries the empty short bag as hex text, ready for
  // an expression to use by name.
  const std::string script = "import sys; sys.path.insert(0, '" + SourceDir() +
                             "/tests/server'); from serverlib import families as f; "
                             "SB = '" +
                             kEmptyShortBag + "'; print((" + expr + ").hex())";
  const std::string command = "python3 -c \"" + script + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  // When popen fails the result is an empty string, and the same comes back when the Python
  // expression raises: its traceback goes to stderr, which this pipe does not carry, so hex stays
  // empty.
  if (pipe == nullptr) return {};
  std::string hex;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) hex.append(buffer, n);
  pclose(pipe);
  std::string bytes;
  // Two hex digits make one byte, and the walk ends at the newline that print adds. For "0a1f" and
  // a newline it gives 0x0A and 0x1F.
  for (size_t i = 0; i + 1 < hex.size() && hex[i] != '\n'; i += 2)
    bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Sends one body through the real dispatcher on the calling thread. The tests read the shared
// records right after it, and the thread test calls it from its worker. Each call has its own
// connection object, which matters to the tests that count log lines.
void Feed(const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(MSG_P2P_TRADE);
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  BCVoMsgThread conn;
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
}

// The request types queued, oldest first; empties the list.
std::vector<int> TakeRequests() {
  // Each popped type is put in front of those before it, so the result is the pop order reversed.
  // Emptying the list here also lets the next case of a loop start from nothing.
  std::vector<int> types;
  NetUIRequest request;
  while (g_bcNetUIEventList.PopEvent(&request)) types.insert(types.begin(), request.byType);
  return types;
}

// Feeds message 36 into the two shared offers. Since those are globals, SetUp puts back the fields
// that the tests compare without setting them first.
class P2PTradeMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    ASSERT_EQ(g_bcNetUIEventList.Init(), 1);
    // The records are taken only while a zone is active; OutsideAZoneNothingHappens sets this to 0
    // and sees its messages ignored.
    g_bZoneActive = 1;
    g_bP2PMyOfferChanged = 0;
    g_bP2PPartnerOfferChanged = 0;
    // The offers live for the process: an earlier test's worn ids and money
    // would read as this test's.
    for (BSP2PTradeOffer* offer : {&g_p2pMyOffer, &g_p2pPartnerOffer}) {
      std::fill(std::begin(offer->m_awEquipIds), std::end(offer->m_awEquipIds), uint16_t(0));
      std::fill(std::begin(offer->m_awBodyIds), std::end(offer->m_awBodyIds), uint16_t(0));
      offer->m_i64Money = 0;
      // Nor its bags (the trade window's tests make them).
      offer->m_mainBag.Free();
      offer->m_bag2.Free();
    }
    // Known old names let a test tell "not read" from "read": a name that still says Old1 was left
    // alone by the record.
    std::strcpy(g_szP2PName1, "Old1");
    std::strcpy(g_szP2PName2, "Old2");
    ResetErrorLogs();
  }
  void TearDown() override {
    g_bcNetUIEventList.Release();
    g_bZoneActive = 0;
    RemoveErrorLogs();
  }
  // An own record (sub-code 0) with the first-packet flag, an offer dict
  // and optionally a second set and names, in Python.
  static std::string Own(int first, const std::string& offer, const std::string& second = "None",
                         const std::string& names = "None") {
    // Builds one call of the writer. Own(1, "money=500") evaluates f.trade(1, 0, dict(money=500,
    // second_bag=SB), None, None). The offer text needs at least one entry, because an empty one
    // would leave a comma right after the bracket and break the Python.
    return WriterBytes("f.trade(" + std::to_string(first) + ", 0, dict(" + offer + ", second_bag=SB), " + second +
                       ", " + names + ")");
  }
};

// The names are put into the body in all three cases, yet they replace the old ones only when the
// first value is 0. The offer itself is read and its change flag set in each case.
TEST_F(P2PTradeMsgTest, OwnRecordCases) {
  struct Case {
    const char* what;
    int first;
    const char* second;
    int expectOpen;
    const char* name1;
  };
  const Case cases[] = {
      {"first packet, names read, window opened", 0, "None", 1, "Alice"},
      {"result 3: no names, nothing opened", 3, "None", 0, "Old1"},
      {"a later packet: no names, nothing opened", 1, "None", 0, "Old1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves "Alice" behind, so the old name has to be put back before the cases
    // that expect it untouched.
    std::strcpy(g_szP2PName1, "Old1");
    g_bP2PMyOfferChanged = 0;
    // A value the record does not carry. It must survive, since the body brings no second set.
    g_p2pMyOffer.m_awCompanionEquipIds[3] = 777;
    // Cleared so that the 40001 checked below comes from this round's record and not from the one
    // before.
    g_p2pMyOffer.m_awEquipIds[0] = 0;
    Feed(Own(c.first, "worn_ids={11: 40001, 0: 41000}", c.second, "('Alice', 'Bob')"));
    // The writer numbers the worn ids in one row: keys 0 to 10 are the body ids and keys from 11
    // on are the equip ids. Key 11 therefore lands in equip slot 0, and key 0 in body slot 0.
    EXPECT_EQ(g_p2pMyOffer.m_awEquipIds[0], 40001);
    EXPECT_EQ(g_p2pMyOffer.m_awBodyIds[0], 41000);
    // The second-set byte 0 keeps the old second set.
    EXPECT_EQ(g_p2pMyOffer.m_awCompanionEquipIds[3], 777);
    EXPECT_EQ(g_bP2PMyOfferChanged.load(), 1);
    EXPECT_EQ(g_bP2PPartnerOfferChanged.load(), 0);
    EXPECT_STREQ(g_szP2PName1, c.name1);
    EXPECT_EQ(TakeRequests(), c.expectOpen ? std::vector<int>{UI_REQUEST_TRADE_START} : std::vector<int>{});
  }
}

// A bonus above its cap is stored in two fields: the plus field holds the part up to the cap, the
// level field the rest. Attack splits at 300 and defence at 200, so an attack of 450 becomes 300
// and 150, and a defence of 201 becomes 200 and 1.
TEST_F(P2PTradeMsgTest, BonusesAreSplitAtTheirCaps) {
  struct Case {
    int sent;
    int cap;
    int bonus, excess;
  };
  // Values at the cap, just above it and far above it. At exactly 300 or 200 the excess must be 0,
  // which a split that starts one too early would miss.
  const Case cases[] = {{450, 300, 300, 150}, {350, 300, 300, 50}, {300, 300, 300, 0},
                        {201, 200, 200, 1},   {200, 200, 200, 0},  {7, 200, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const std::string v = std::to_string(c.sent);
    // One number goes into the attack and defence fields alike, and the cap column then picks
    // which family is checked. Part 10 and grid cell 31 are the last of their arrays, so an array
    // read one entry short would show here.
    Feed(Own(1, "attack={2: " + v + "}, defence={2: " + v + "}, attack_parts={10: " + v + "}, grid_attack={31: " + v +
                    "}, grid_defence={5: " + v + "}"));
    if (c.cap == 300) {
      EXPECT_EQ(g_p2pMyOffer.m_equip.attackPlus[2], c.bonus);
      EXPECT_EQ(g_p2pMyOffer.m_equip.attackLevel[2], c.excess);
      EXPECT_EQ(g_p2pMyOffer.m_body.attackPlus[10], c.bonus);
      EXPECT_EQ(g_p2pMyOffer.m_body.attackLevel[10], c.excess);
      EXPECT_EQ(g_p2pMyOffer.m_gridValues.attackPlus[31], c.bonus);
      EXPECT_EQ(g_p2pMyOffer.m_gridValues.attackLevel[31], c.excess);
    } else {
      EXPECT_EQ(g_p2pMyOffer.m_equip.defencePlus[2], c.bonus);
      EXPECT_EQ(g_p2pMyOffer.m_equip.defenceLevel[2], c.excess);
      EXPECT_EQ(g_p2pMyOffer.m_gridValues.defencePlus[5], c.bonus);
      EXPECT_EQ(g_p2pMyOffer.m_gridValues.defenceLevel[5], c.excess);
    }
  }
}

// A record describes the whole offer, so a slot whose bit is clear must be reset and not keep its
// earlier value. The fields are filled with leftovers first, and then a record is fed that sets
// just the two counts of slot 0.
TEST_F(P2PTradeMsgTest, ClearBitsGiveTheDefaults) {
  // Every value a clear bit resets, set beforehand.
  g_p2pMyOffer.m_awEquipIds[4] = 9;
  g_p2pMyOffer.m_awEquipCounts[4] = 5;
  g_p2pMyOffer.m_aEquipCreatures[4].creatureDefId = 16001;
  g_p2pMyOffer.m_equip.attackPlus[4] = 12;
  g_p2pMyOffer.m_equip.grade[4] = 3;
  g_p2pMyOffer.m_aGrid[6].defId = 40001;
  g_p2pMyOffer.m_aiGridCounts[6] = 5;
  g_p2pMyOffer.m_aGridCreatures[6].hp = 4;
  g_p2pMyOffer.m_gridValues.levelReduction[6] = 2;
  Feed(Own(1, "counts={0: 3}, grid_counts={0: 8}"));
  EXPECT_EQ(g_p2pMyOffer.m_awEquipIds[4], 0);
  // The two count arrays have different defaults: a worn slot without a count gets 0xFFFF, a grid
  // cell gets -1.
  EXPECT_EQ(g_p2pMyOffer.m_awEquipCounts[4], 0xFFFF);
  EXPECT_EQ(g_p2pMyOffer.m_awEquipCounts[0], 3);
  // The unary plus passes a copy of the value. EXPECT_EQ takes its arguments by reference, and a
  // packed field could not be bound that way.
  EXPECT_EQ(+g_p2pMyOffer.m_aEquipCreatures[4].creatureDefId, 0u);
  EXPECT_EQ(g_p2pMyOffer.m_equip.attackPlus[4], 0);
  EXPECT_EQ(g_p2pMyOffer.m_equip.grade[4], 0);
  EXPECT_EQ(g_p2pMyOffer.m_aGrid[6].defId, 0);
  EXPECT_EQ(g_p2pMyOffer.m_aiGridCounts[6], -1);
  EXPECT_EQ(g_p2pMyOffer.m_aiGridCounts[0], 8);
  EXPECT_EQ(+g_p2pMyOffer.m_aGridCreatures[6].hp, 0u);
  EXPECT_EQ(g_p2pMyOffer.m_gridValues.levelReduction[6], 0);
}

// These sub-codes come without a record. Codes 2 and 3 just queue a window step; 4 clears the
// partner's mark and 5 the own mark, each raising the change flag of that side so that the window
// refreshes. An unknown code such as 9 does nothing.
TEST_F(P2PTradeMsgTest, SubCodesStepTheWindowAndClearTheMarks) {
  struct Case {
    int sub;
    std::vector<int> requests;
    int ownMark, partnerMark;
    int ownChanged, partnerChanged;
  };
  const Case cases[] = {
      {2, {UI_REQUEST_TRADE_DONE}, 1, 1, 0, 0},
      {3, {UI_REQUEST_TRADE_CANCELLED}, 1, 1, 0, 0},
      {4, {}, 1, 0, 0, 1},
      {5, {UI_REQUEST_NOTICE_183}, 0, 1, 1, 0},
      {9, {}, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    // Both marks start set, so the one that a sub-code clears stands out against the one it must
    // leave.
    g_p2pMyOffer.m_byConfirm = 1;
    g_p2pPartnerOffer.m_byConfirm = 1;
    g_bP2PMyOfferChanged = 0;
    g_bP2PPartnerOfferChanged = 0;
    Feed(WriterBytes("f.trade(0, " + std::to_string(c.sub) + ")"));
    EXPECT_EQ(TakeRequests(), c.requests);
    EXPECT_EQ(g_p2pMyOffer.m_byConfirm, c.ownMark);
    EXPECT_EQ(g_p2pPartnerOffer.m_byConfirm, c.partnerMark);
    EXPECT_EQ(g_bP2PMyOfferChanged.load(), c.ownChanged);
    EXPECT_EQ(g_bP2PPartnerOfferChanged.load(), c.partnerChanged);
  }
}

TEST_F(P2PTradeMsgTest, OutsideAZoneNothingHappens) {
  g_bZoneActive = 0;
  g_p2pMyOffer.m_byConfirm = 1;
  // Inside a zone this sub-code would clear the own mark and queue notice 183, so the mark still
  // at 1 and the empty list prove it was dropped.
  Feed(WriterBytes("f.trade(0, 5)"));
  Feed(Own(0, "worn_ids={11: 40001}", "None", "('Alice', 'Bob')"));
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(g_p2pMyOffer.m_byConfirm, 1);
  EXPECT_EQ(g_p2pMyOffer.m_awEquipIds[0], 0);
}

// The name buffer takes 19 bytes and a closing zero, so the 26 letters end at S. The first value
// is 0 because names are read from such a packet alone. The second name and the money must still
// come out right beside the cut one.
TEST_F(P2PTradeMsgTest, NamesKeepNineteenBytesAndTheirZero) {
  Feed(Own(0, "money=1", "None", "('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'Bob')"));
  EXPECT_STREQ(g_szP2PName1, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_STREQ(g_szP2PName2, "Bob");
  EXPECT_EQ(g_p2pMyOffer.m_i64Money, 1);
}

// A record is published whole or not at all: a body that ends early must leave the offer, the
// names, the change flags and the request list as they were, and log one line.
TEST_F(P2PTradeMsgTest, ABodyCutInsideTheRecordPublishesNothing) {
  // A whole record lays down the values that must survive the cut ones.
  Feed(Own(1, "money=500, worn_ids={11: 40001}, grid_counts={3: 4}"));
  ASSERT_EQ(g_p2pMyOffer.m_i64Money, 500);
  g_bP2PMyOfferChanged = 0;
  // The logs are removed after the good record, so that the four lines counted at the end belong
  // to the four cut bodies: three own and one partner's.
  RemoveErrorLogs();
  // Money, worn id and grid count all differ from the first record (900 for 500, 40002 for 40001,
  // 9 for 4), so a half-published decode would show in at least one of them. The first value 0
  // would also open the window if the body were whole.
  const std::string whole = Own(0, "money=900, worn_ids={11: 40002}, grid_counts={3: 9}", "None", "('Al', 'Bo')");
  const std::string partner = WriterBytes("f.trade(0, 1, dict(money=77, grid_counts={1: 2}))");
  g_p2pPartnerOffer.m_i64Money = 5;
  // Cut in the grid, in the hand item and inside the names; the partner's
  // record cut before its mark.
  for (size_t cut : {whole.size() - 200, whole.size() - 20, whole.size() - 2}) {
    SCOPED_TRACE(cut);
    Feed(whole.substr(0, cut));
    EXPECT_EQ(g_p2pMyOffer.m_i64Money, 500);
    EXPECT_EQ(g_p2pMyOffer.m_awEquipIds[0], 40001);
    EXPECT_EQ(g_p2pMyOffer.m_aiGridCounts[3], 4);
    EXPECT_STREQ(g_szP2PName1, "Old1");
  }
  // One byte short is enough to reject the partner's whole record, although its money came earlier
  // in the body.
  Feed(partner.substr(0, partner.size() - 1));
  EXPECT_EQ(g_p2pPartnerOffer.m_i64Money, 5);
  EXPECT_EQ(g_p2pPartnerOffer.m_aiGridCounts[1], -1);
  EXPECT_EQ(g_bP2PMyOfferChanged.load(), 0);
  EXPECT_EQ(g_bP2PPartnerOfferChanged.load(), 0);
  EXPECT_TRUE(TakeRequests().empty());
  // One line per message id and connection; each run is a new connection.
  const std::string logs = JoinedErrorLogs();
  EXPECT_NE(logs.find("the body ends inside the record"), std::string::npos) << logs;
  EXPECT_EQ(ReadErrorLogs().size(), 4u) << logs;
}

// Gives nearly each field its own value, so that a field read from a neighbour's place or with its
// bytes swapped fails its own line below.
TEST_F(P2PTradeMsgTest, TheServersOfferReadsBackToItsFields) {
  const std::string offer =
      "worn_ids={0: 41001, 10: 41010, 11: 40001, 33: 40033}, counts={22: 99}, creatures={1: "
      "bytes(range(22))}, defence_parts={3: 150}, reductions={5: 2}, grades_parts={7: 4}, "
      "options=bytes([1]) * 529, durability_parts=bytes([2, 1]) * 11, grid_items={0: bytes([0x41, 0x9C, 1, 0, 2, "
      "0, 3, 4])}, grid_counts={0: 12}, grid_creatures={4: bytes([9] * 22)}, grid_reductions={8: 6}, "
      "grid_grades={9: 7}, grid_options=bytes([5]) * 736, grid_durability=bytes([0, 1]) * 32, money=1234567890123, "
      "mark=1, hand_item=bytes([0x42, 0x9C, 0, 0, 0, 0, 0, 5]), hand_creature=bytes([1]) + bytes(21), "
      "hand_count=3";
  const std::string second = "dict(worn_ids={12: 40100}, counts={1: 6}, attack={0: 301}, grades_parts={0: 9})";
  Feed(Own(0, offer, second, "('Alice', 'Bob')"));
  const BSP2PTradeOffer& o = g_p2pMyOffer;
  EXPECT_EQ(o.m_awBodyIds[0], 41001);
  EXPECT_EQ(o.m_awBodyIds[10], 41010);
  EXPECT_EQ(o.m_awEquipIds[0], 40001);
  EXPECT_EQ(o.m_awEquipIds[22], 40033);
  EXPECT_EQ(o.m_awEquipCounts[22], 99);
  // The 22 creature bytes count up from 0, and the id is the first four of them, low byte first:
  // 00 01 02 03 reads as 0x03020100.
  EXPECT_EQ(+o.m_aEquipCreatures[1].creatureDefId, 0x03020100u);
  EXPECT_EQ(o.m_body.defencePlus[3], 150);
  EXPECT_EQ(o.m_equip.levelReduction[5], 2);
  EXPECT_EQ(o.m_body.grade[7], 4);
  // 529 option bytes are 23 slots of 23, so [22][22] is the very last one.
  EXPECT_EQ(o.m_equip.options[22][22], 1);
  EXPECT_EQ(o.m_body.wear[10], 0x0102);
  EXPECT_EQ(o.m_byAfterCreatures, 1);
  // The second set uses the same numbering as the first: key 12 is equip slot 1, since 12 - 11 =
  // 1.
  EXPECT_EQ(o.m_awCompanionEquipIds[1], 40100);
  EXPECT_EQ(o.m_awCompanionEquipCounts[1], 6);
  // The second set's bonuses are split like the first's: 301 is 300 and 1.
  EXPECT_EQ(o.m_companionEquip.attackPlus[0], 300);
  EXPECT_EQ(o.m_companionEquip.attackLevel[0], 1);
  EXPECT_EQ(o.m_companionBody.grade[0], 9);
  // The eight item bytes are 41 9C, 01 00, 02 00, 03 and 04: the id 0x9C41 = 40001, two 16-bit
  // values, then two single bytes. The hand item further down has the same form, with 0x9C42 =
  // 40002.
  EXPECT_EQ(o.m_aGrid[0].defId, 40001);
  EXPECT_EQ(o.m_aGrid[0].target, 1);
  EXPECT_EQ(o.m_aGrid[0].anchor, 2);
  EXPECT_EQ(o.m_aGrid[0].byte, 3);
  EXPECT_EQ(o.m_aGrid[0].destination, 4);
  EXPECT_EQ(o.m_aiGridCounts[0], 12);
  EXPECT_EQ(+o.m_aGridCreatures[4].level, 0x0909);
  EXPECT_EQ(o.m_gridValues.levelReduction[8], 6);
  EXPECT_EQ(o.m_gridValues.grade[9], 7);
  EXPECT_EQ(o.m_gridValues.options[31][22], 5);
  // Wear is 16 bits, low byte first, so the pair 0, 1 reads as 0x0100.
  EXPECT_EQ(o.m_gridValues.wear[31], 0x0100);
  EXPECT_EQ(o.m_i64Money, 1234567890123);
  EXPECT_EQ(o.m_byConfirm, 1);
  EXPECT_EQ(o.m_pending.defId, 40002);
  EXPECT_EQ(o.m_pending.destination, 5);
  EXPECT_EQ(+o.m_pending.creature.creatureDefId, 1u);
  EXPECT_EQ(o.m_pending.count, 3);
  EXPECT_STREQ(g_szP2PName1, "Alice");
  EXPECT_STREQ(g_szP2PName2, "Bob");
  EXPECT_TRUE(ReadErrorLogs().empty()) << JoinedErrorLogs();
}

// The record the test server starts an accepted trade with when its world
// names no bags: both bags empty in their own forms, read whole.
TEST_F(P2PTradeMsgTest, TheServersDefaultOfferReadsWhole) {
  Feed(WriterBytes("f.trade(0, 0, {'money': 3}, names=('Hero', 'Brann'))"));
  EXPECT_EQ(g_p2pMyOffer.m_i64Money, 3);
  EXPECT_STREQ(g_szP2PName2, "Brann");
  EXPECT_EQ(g_bP2PMyOfferChanged.load(), 1);
  EXPECT_EQ(TakeRequests(), std::vector<int>{UI_REQUEST_TRADE_START});
  EXPECT_TRUE(ReadErrorLogs().empty()) << JoinedErrorLogs();
}

// The partner's record carries the grid, the money and the mark but no worn ids, hand item or
// bags. Values planted in those fields must still be there afterwards.
TEST_F(P2PTradeMsgTest, ThePartnersShortRecordLeavesItsBagsAndWornItems) {
  g_p2pPartnerOffer.m_awEquipIds[2] = 40005;
  g_p2pPartnerOffer.m_pending.defId = 40006;
  Feed(
      WriterBytes("f.trade(0, 1, dict(grid_items={2: bytes([0x43, 0x9C]) + bytes(6)}, grid_attack={2: 350}, "
                  "money=42, mark=1))"));
  // The bytes 43 9C are 0x9C43, which is 40003.
  EXPECT_EQ(g_p2pPartnerOffer.m_aGrid[2].defId, 40003);
  EXPECT_EQ(g_p2pPartnerOffer.m_gridValues.attackPlus[2], 300);
  EXPECT_EQ(g_p2pPartnerOffer.m_gridValues.attackLevel[2], 50);
  EXPECT_EQ(g_p2pPartnerOffer.m_i64Money, 42);
  EXPECT_EQ(g_p2pPartnerOffer.m_byConfirm, 1);
  EXPECT_EQ(g_p2pPartnerOffer.m_awEquipIds[2], 40005);
  EXPECT_EQ(g_p2pPartnerOffer.m_pending.defId, 40006);
  // SetUp freed the bags, and the short record must not create them.
  EXPECT_FALSE(g_p2pPartnerOffer.m_mainBag.HasArrays());
  EXPECT_EQ(g_bP2PPartnerOfferChanged.load(), 1);
  EXPECT_EQ(g_bP2PMyOfferChanged.load(), 0);
}

// The worker decodes both records at full rate while the main thread copies
// them: the copy never overlaps a decode (ThreadSanitizer reports none), and
// every copy holds one whole record (money and mark written together).
class P2PTradeThreadTest : public P2PTradeMsgTest {
 protected:
  void SetUp() override {
    P2PTradeMsgTest::SetUp();
    // No money an earlier test's record left: a copy taken before the
    // first decode holds none.
    g_p2pMyOffer.m_i64Money = 0;
    g_p2pPartnerOffer.m_i64Money = 0;
  }
};

// Money and grid count 0 are equal within each body, 1000 or 2000. A copy that mixed two decodes
// could show one number from each and fail the comparison.
TEST_F(P2PTradeThreadTest, DecodingAtFullRateWhileTheMainThreadCopies) {
  std::vector<std::string> bodies;
  for (int k = 1; k <= 2; ++k) {
    const std::string v = std::to_string(k * 1000);
    // The bodies are made before the worker starts, because each one runs Python; the loop then
    // spends its time decoding. The first value 1 keeps the names and the request list out of the
    // run.
    bodies.push_back(Own(1, "money=" + v + ", grid_counts={0: " + v + "}"));
    bodies.push_back(WriterBytes("f.trade(0, 1, dict(money=" + v + ", grid_counts={0: " + v + "}))"));
  }
  std::atomic<int> done{0};
  std::thread worker([&] {
    // Index i % 4 alternates own and partner records, with 1000 and then 2000, so both shared
    // offers change all the time.
    for (int i = 0; i < 400; ++i) Feed(bodies[size_t(i) % bodies.size()]);
    done = 1;
  });
  int copies = 0;
  BSP2PTradeOffer mine, partner;
  // Runs until the worker has finished and at least 50 copies were made, whichever comes later, so
  // a fast worker cannot end the test with hardly a copy taken.
  while (!done.load() || copies < 50) {
    g_p2pMyOffer.CopyTo(&mine, 1);
    g_p2pPartnerOffer.CopyTo(&partner, 1);
    for (const BSP2PTradeOffer* o : {&mine, &partner})
      if (o->m_i64Money != 0) {
        EXPECT_EQ(o->m_aiGridCounts[0], o->m_i64Money);
      }
    ++copies;
    g_bP2PMyOfferChanged = 0;
  }
  // The worker uses bodies and done by reference, and a std::thread destroyed while still joinable
  // ends the process, so the join must come before this scope ends.
  worker.join();
  EXPECT_GE(copies, 50);
}

}  // namespace
