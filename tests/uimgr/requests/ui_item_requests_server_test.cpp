// Every message of the item-processing, card and exchange requests and of
// the two unit-action requests, as the test server reads it after the real
// SendGameMsg and the connection worker: the id, the body byte for byte,
// and a sequence number and checksum the server accepts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "core/util/item_id_family.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "rules/item_rule_functions.h"
#include "support/test_server_process.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/item_request_fixture.h"

namespace {
// Runs the g_bcUI request methods over a loopback connection to a test server and compares what it
// logged with what each call should have sent. Every request is followed by an Expect or
// ExpectAction that appends its id and hex body to m_expected, and the comparison waits until the
// end, when the connection is closed. Packet i is matched with expectation i, so the order of the
// calls is part of the test and a request without its expectation shifts all later pairs. Windows,
// bags and money are set so that no request is refused, since a refusal sends nothing.
ItemSlotRecord S(int id, int cell, uint8_t source = 0, int second = 0) { return {id, second, cell, source}; }

class ItemRequestsServerTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    // The send sequence is a global and outlives a test, while the server sees a new connection,
    // so it goes back to 0 before anything is sent.
    g_iSendSeq = 0;
    // Far above the sum of the fees below, so money refuses none of these requests.
    m_me.m_i64Money = 1000000000000;
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    // Waits until the server has taken the connection; a fatal failure in SetUp keeps the test
    // body from running without one.
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // Each request is expected to send exactly this.
  void Expect(int msgId, const std::vector<uint32_t>& words) { m_expected.push_back({msgId, Hex(WordBytes(words))}); }
  // A unit action is message 201 with one zero byte and nine 32-bit words, 37 bytes in all, so the
  // code lies at offset 5. The byte is built with the count constructor because a "\0" literal
  // would give an empty string.
  void ExpectAction(uint32_t code) {
    m_expected.push_back(
        {201, Hex(std::string(1, '\0') + WordBytes({kServerTick, code, kServerId, 0, 0, 0, 0, 0, 0}))});
  }
  // Clears the clock past every guard between two requests.
  void Next() { PlatAdvanceFakeClock(5000); }

  TestServerProcess m_server;
  // Id and hex body in the order of the calls; the index is also the index of the packet.
  std::vector<std::pair<int, std::string>> m_expected;
};

// Builds a body of n zero words with a few set. The positions count words, not bytes: {11, 130}
// puts 130 at byte 44. They must be below n, as the index is not checked.
std::vector<uint32_t> Words(size_t n, std::initializer_list<std::pair<size_t, uint32_t>> set) {
  std::vector<uint32_t> words(n, 0);
  for (const auto& [at, value] : set) words[at] = value;
  return words;
}

TEST_F(ItemRequestsServerTest, EveryRequestArrivesByteForByte) {
  // Creature windows: three-slot bodies.
  for (int index : {13, 18, 45, 97}) {
    ItemTestWindow& w = W(index);
    // The last argument is the second id. It appears in no body below, where each slot is its id,
    // cell and source.
    w.a = S(47200, 3, 0, 19001);
    w.b = S(47201, 4, 1, 14244);
    w.c = S(47202, 5, 2);
  }
  // The evolution is refused without a stone in the bag. Cell 100 is used by nothing else in this
  // test.
  Put(49134, 100);
  g_bcUI.RequestAlggagi();
  Expect(37, {47200, 3, 0, 47201, 4, 1, 47202, 5, 2});
  g_bcUI.RequestSohwansuBuhwal();
  Expect(49, {0, 0, 0, 47201, 4, 1, 0, 0, 0});
  g_bcUI.RequestSohwansuJinhwa();
  Expect(158, {0, 0, 0, 47201, 4, 1, 0, 0, 0});
  g_bcUI.RequestSohwansuRJinhwa();
  Expect(548, {0, 0, 0, 47201, 4, 1, 0, 0, 0});

  // Conversion and make windows: two-slot bodies.
  Def(48004, {.fee = 10});
  Def(47100, {.itemClass = 2});
  Def(47101, {.itemClass = 3});
  Def(47816, {.fee = 10});
  Def(49167);
  Def(47300);
  Def(49100, {.fee = 10});
  auto two = [&](int index, int main, int input) {
    ItemTestWindow& w = W(index);
    w.main = S(main, 1, 0);
    w.in0 = S(input, 2, 1);
    // Two different bytes, so a dropped extra or a swapped byte order shows in the body.
    w.extra = 0x0102;
  };
  two(16, 48004, 47100);
  g_bcUI.RequestJewel2Item();
  Expect(45, {48004, 1, 0, 47100, 2, 1, 0x0102});
  two(68, 47816, 47100);
  g_bcUI.RequestCrystal2Item();
  Expect(329, {47816, 1, 0, 47100, 2, 1, 0x0102});
  // The window still has its extra set, yet message 224 carries 0 there.
  two(56, 49167, 47101);
  g_bcUI.RequestJokerLuckyMarble();
  Expect(224, {49167, 1, 0, 47101, 2, 1, 0});
  two(38, 47300, 47300);
  g_bcUI.RequestMake400Item();
  Expect(132, {47300, 1, 0, 47300, 2, 1, 0x0102});
  // Message 226 drops both the main slot and the extra that the window holds.
  two(57, 47300, 47300);
  g_bcUI.RequestMake500ToHeroTears();
  Expect(226, {0, 0, 0, 47300, 2, 1, 0});
  // The rainbow make reads the in0 item's level byte in the bag.
  two(39, 49100, 47300);
  // Moves in0 from source 1 to the bag cell filled below, where the request finds the level byte.
  W(39).in0.bySource = 0;
  W(39).in0.iCell = 60;
  Put(47300, 60, {.levelByte = 1});
  m_me.m_wLevel = 1500;
  // The request and its expectation are skipped together if the band does not fit, which keeps the
  // later pairs aligned while the test still fails.
  if (IsRainbowItemId(49100) && IsRainbowLevelBand(49100, 1)) {
    g_bcUI.RequestMakeRainbowItem();
    Expect(134, {49100, 1, 0, 47300, 60, 0, 0x0102});
  } else {
    ADD_FAILURE() << "49100 with level byte 1 is no rainbow band";
  }

  // Copy and merge windows: 40-byte requests.
  Def(47001, {.grade = 300, .itemClass = 2, .equipKind = 1, .fee = 10});
  Def(47004, {.grade = 305, .itemClass = 2, .equipKind = 1});
  Def(49400, {.fee = 10});
  auto three = [&](int index, int main, int in0, int in1) {
    ItemTestWindow& w = W(index);
    w.main = S(main, 1);
    w.in0 = S(in0, 2, 1);
    w.in1 = S(in1, 3, 2);
    w.extra = 0x0203;
  };
  three(17, 48089, 47001, 47001);
  g_bcUI.RequestMergeItem();
  Expect(51, {48089, 1, 0, 47001, 2, 1, 47001, 3, 2, 0});
  three(37, 47300, 49400, 49400);
  // The merge sends the in1 slot, cell 3 and source 0, followed by a 1, and wants the jewel twice
  // in the bag.
  W(37).in1.bySource = 0;
  Put(49400, 3);
  Put(49400, 4);
  g_bcUI.RequestMerge2Jewel();
  Expect(129, {47300, 1, 0, 49400, 3, 0, 1, 0, 0, 0x0203});
  three(31, 47300, 47001, 47004);
  g_bcUI.RequestCopyJewel(true);
  Expect(102, {47300, 1, 0, 47001, 2, 1, 47004, 3, 2, 0});
  Def(44200);
  Def(44201);
  three(52, 49149, 44200, 44201);
  g_bcUI.RequestCopySohwansuLevel();
  Expect(198, {49149, 1, 0, 44200, 2, 1, 44201, 3, 2, 0});
  // The same request follows on the same window, so the clock has to pass its guard first.
  Next();
  // The remote flag changes the message from 198 to 431 and leaves the body alone.
  W(52).remote = 1;
  g_bcUI.RequestCopySohwansuLevel();
  Expect(431, {49149, 1, 0, 44200, 2, 1, 44201, 3, 2, 0});
  three(42, 47835, 47001, 47004);
  W(42).in0.bySource = 0;
  W(42).in0.iCell = 70;
  // A level byte of 0 on in0 would have the grade copy refused.
  Put(47001, 70, {.levelByte = 2});
  g_bcUI.RequestCopyItemGrade(true);
  Expect(146, {47835, 1, 0, 47001, 70, 0, 47004, 3, 2, 0});
  three(36, 47708, 47001, 47004);
  g_bcUI.RequestCopyRare(true);
  Expect(126, {47708, 1, 0, 47001, 2, 1, 47004, 3, 2, 0});

  // Single-item windows: only the triple at offset 12, the splits' count
  // at offset 28.
  Def(47400, {.grade = 50, .durability = 100, .repairBase = 100});
  // One item serves all three windows: the wear gives the repair a price and the option byte gives
  // the rare option exchange something to exchange.
  Put(47400, 80, {.wear = 5, .optionByte = 2});
  for (int index : {32, 40, 41}) W(index).in0 = S(47400, 80);
  g_bcUI.RequestRepairItem();
  Expect(105, {0, 0, 0, 47400, 80, 0, 0, 0, 0, 0});
  g_bcUI.RequestExchangeGradeItem();
  Expect(140, {0, 0, 0, 47400, 80, 0, 0, 0, 0, 0});
  g_bcUI.RequestExchangeRareOption();
  Expect(142, {0, 0, 0, 47400, 80, 0, 0, 0, 0, 0});
  Def(48030, {.stackable = 1});
  Def(49587, {.stackable = 1});
  Put(48030, 90, {.count = 7});
  Put(49587, 91, {.count = 9});
  W(49).in0 = S(48030, 90);
  W(92).in0 = S(49587, 91);
  Type(4, "6");
  ConfirmSplitDalCount(0, 0, nullptr);
  Expect(173, {0, 0, 0, 48030, 90, 0, 0, 6, 0, 0});
  // The whole stack of 9 may be split off.
  Type(5, "9");
  ConfirmSplitMagicStoneCount(0, 0, nullptr);
  Expect(518, {0, 0, 0, 49587, 91, 0, 0, 9, 0, 0});

  // Card windows: 164-byte trades, 36-byte merges.
  Def(48015, {.grade = 10, .stackable = 1});
  Def(49101, {.stackable = 1});
  // Trade value i travels as word i + 1, because word 0 is the kind; value 39 is therefore the
  // last word, 40.
  W(20).trade.aiValues[0] = 48015;
  W(20).trade.aiValues[10] = 130;
  W(20).trade.aiValues[39] = 0x11223344;
  g_bcUI.RequestCardTrade();
  Expect(53, Words(41, {{1, 48015}, {11, 130}, {40, 0x11223344}}));
  Put(49101, 92, {.count = 4});
  W(43).trade.aiValues[0] = 49101;
  W(43).trade.aiValues[5] = 0x55;
  Type(3, "4");
  ConfirmRainbowDalCount(0, 0, nullptr);
  Expect(148, Words(41, {{1, 49101}, {6, 0x55}, {32, 4}}));
  // A merge uses two cards for each one counted, so a count of 3 needs 6 in the bag.
  Put(48015, 93, {.count = 6});
  ItemTestWindow& cards = W(21);
  cards.craft.m_aiSlots[0] = 48015;
  cards.craft.m_aiSlots[2] = 0x77;
  cards.hasCount = 1;
  cards.count = 3;
  cards.extra = 0x99;
  g_bcUI.RequestMergeCard(true);
  Expect(55, {48015, 0, 0x77, 0, 0, 0, 3, 0, 0x99});
  W(44).craft.m_aiSlots[0] = 49101;
  W(44).extra = 0x42;
  g_bcUI.RequestMergeRainbow();
  Expect(150, {49101, 0, 0, 0, 0, 0, 0, 0, 0x42});

  // A seasonal exchange: 64 bytes.
  ItemTestWindow& flag = W(91);
  // The event words are sent as they stand, with no kind in front, and word 0 has to be a flag.
  flag.event.auWords[0] = 48441;
  flag.event.auWords[1] = 3;
  flag.event.auWords[15] = 0xFEDC;
  g_bcUI.RequestExchangeWorldCupFlag();
  Expect(57, Words(16, {{0, 48441}, {1, 3}, {15, 0xFEDC}}));

  // The unit actions: repair of everything worn from either bag, the
  // mount's evolution.
  g_bcUI.RequestRepairAll(false);
  ExpectAction(1016);
  g_bcUI.RequestRepairAll(true);
  ExpectAction(1026);
  InstallObjHandleHooks();
  // The registry must be up before the mount is added, and the mount added before the player
  // refers to it.
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  auto* mount = new BCVoUnit;
  mount->m_iDefId = 12100;
  ASSERT_NE(g_bcInstMgr.Add(mount), 0);
  m_me.SetCompanion(mount);
  m_me.SetHasCompanion(1);
  m_me.m_iDefId = 12000;
  const int next = GetNextMountUnitId(12100);
  ASSERT_NE(next, 0);
  auto* stage = new BCVoUnitDef(&g_bcVoDefMgr, next);
  stage->m_iDefId = next;
  // Level and fee of the next stage are both within what the player has by now, level 1500 and
  // most of the money.
  stage->m_iLevel1 = 100;
  stage->m_iValue5 = 5000;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(stage, uint32_t(next)), 1);
  g_bcUI.RequestMountEvolution();
  ExpectAction(5056);

  // Waits for the full count before Close, so that the worker has passed on everything queued.
  ASSERT_EQ(m_server.WaitEvents("packet", m_expected.size(), 10000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  // The player lets go of the mount before the registry is cleared.
  m_me.SetCompanion(nullptr);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  const std::vector<std::string> packets = m_server.Events("packet");
  // Stops on a different count, since the loop indexes both lists with one i.
  ASSERT_EQ(packets.size(), m_expected.size());
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE("message " + std::to_string(m_expected[i].first));
    EXPECT_EQ(JsonField(packets[i], "id"), std::to_string(m_expected[i].first));
    EXPECT_EQ(JsonField(packets[i], "body"), m_expected[i].second);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
}
}  // namespace
