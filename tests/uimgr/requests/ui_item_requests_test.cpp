// The item-processing, card and seasonal exchange requests, family by
// family: each row sets up the window and the player, runs the request and
// names what must follow (the refusal's line and box, or the message and
// its body as SendGameMsg put it on the wire), so a check out of order, a
// wrong text or a wrong word shows as that row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "support/game_conn_capture.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/request_throttle.h"
#include "uimgr/requests/ui_item_requests.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_event.h"

namespace {
// Calls the request methods of g_bcUI on prepared windows, bags and money and checks the system
// line, the message box and the one packet each call leaves. Most tests are tables: Run takes each
// row through Fresh, its setup, its request and Take, then compares. Definitions made with Def
// before a table serve all its rows, while windows, bags, money, level and edition start again
// with each row. Tests that depend on the clock, on a box's yes callback or on registered objects
// call the requests directly and use Take after them. Take also empties what it reads, so each
// request needs its own Take before the next one is judged.
constexpr uint16_t kMarker = 4444;

// What one request left behind. A msgId of -1 means that the marker came first, so nothing was
// sent.
struct Outcome {
  std::string line;
  std::string box;
  int msgId = -1;
  std::string body;
};

// One row: the setup, the request and what must follow.
struct Row {
  const char* name;
  std::function<void()> setup;
  // Runs after setup and may hold expectations of its own about the window, which is still there
  // at that point.
  std::function<void()> request;
  std::string line;  // the system line ("" none)
  std::string box;   // "box:text 41", "ask:text 775", "wait:text 40" or ""
  int msgId = -1;    // -1: nothing sent
  // The body as 32-bit words; not looked at when msgId is -1.
  std::vector<uint32_t> words = {};
};

std::string T(int id) { return "text " + std::to_string(id); }
std::string BoxOf(int id) { return "box:" + T(id); }

class ItemRequestsTest : public ItemRequestWorld {
 protected:
  // The base fixture comes up before the connection, and TearDown takes them down in the opposite
  // order.
  void SetUp() override {
    ItemRequestWorld::SetUp();
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    ItemRequestWorld::TearDown();
  }

  // Every row starts from empty bags and no money, the Korean edition, no
  // windows, and a clock far past every guard.
  void Fresh() {
    // The panels are taken out of g_bcUI before the windows are cleared, so it keeps no pointer to
    // a window that is gone.
    for (auto& [index, window] : m_windows) g_bcUI.SetPanel(index, nullptr);
    m_windows.clear();
    // Initialising a bag again empties it. These are fatal checks, which is why Run wraps the call
    // in ASSERT_NO_FATAL_FAILURE: a fatal failure in a helper leaves only the helper.
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND), 1);
    m_me.m_i64Money = 0;
    m_me.m_wLevel = 300;
    g_iNationCode = 0;
    // The guards' time stamps are not reset between rows, so the clock moves instead; the guards
    // tested below last 1000 and 500 ms.
    PlatAdvanceFakeClock(10000);
    // Drops lines and a box left by an earlier row, which would otherwise count as this row's
    // outcome.
    TakeSystemChatLines();
    TakeBox();
  }

  // What the request left: the line, the box and the one packet (a marker
  // sent behind it tells "nothing" from "not yet").
  Outcome Take() {
    Outcome out;
    // Several lines are joined with a bar, so an unexpected second line makes the comparison fail
    // and is not lost.
    for (const std::string& line : TakeSystemChatLines()) out.line += (out.line.empty() ? "" : "|") + line;
    out.box = TakeBox();
    // The marker follows the request on the same connection, so whatever the request sent comes
    // out before it, and no timeout is needed to tell that nothing was sent.
    SendRequestBody(kMarker, nullptr, 0);
    SentPacket packet = m_conn.Next();
    // A first packet that is not the marker belongs to the request. The next one then has to be
    // the marker, which also leaves the connection empty for the following Take.
    if (packet.iMsgId != kMarker) {
      out.msgId = packet.iMsgId;
      out.body = packet.body;
      EXPECT_EQ(m_conn.Next().iMsgId, kMarker) << "one request sends one message";
    }
    return out;
  }

  void Run(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // Names the row in every failure below, since all rows share the same expectations.
      SCOPED_TRACE(row.name);
      ASSERT_NO_FATAL_FAILURE(Fresh());
      row.setup();
      row.request();
      const Outcome out = Take();
      EXPECT_EQ(out.line, row.line);
      EXPECT_EQ(out.box, row.box);
      EXPECT_EQ(out.msgId, row.msgId);
      // A packet where none was expected already fails on msgId, so there is no body to compare
      // with.
      if (row.msgId >= 0) {
        EXPECT_EQ(Hex(out.body), Hex(WordBytes(row.words)));
      }
    }
  }

  GameConnCapture m_conn;
};

// A slot record.
ItemSlotRecord S(int id, int cell, uint8_t source = 0, int second = 0) { return {id, second, cell, source}; }

// ---------------------------------------------------------------------------

TEST_F(ItemRequestsTest, CreatureFamily) {
  constexpr int kCreature = 14244;  // its evolution costs 100,000,000
  // The cost comes from the game's own function, so the rows test one below it and exactly it
  // without repeating the number.
  const int64_t cost = GetSohwansuEvolveCost(kCreature);
  ASSERT_GT(cost, 0);
  // Slot B holds the creature as its second id, and that creature sets the price of the
  // evolutions.
  auto creatureWindow = [&](int index) {
    ItemTestWindow& w = W(index);
    w.a = S(47200, 3, 0, 19001);
    w.b = S(47201, 4, 1, kCreature);
    w.c = S(47202, 5, 2);
  };
  // The flag is handed to Put, so a row can choose between the two places a stone may lie.
  auto stone = [&](int id, bool third) { Put(id, 10, {}, third); };
  // The revival and both evolutions send slot B in its usual place and zeros for A and C, although
  // the window has all three filled.
  const std::vector<uint32_t> bOnly = {0, 0, 0, 47201, 4, 1, 0, 0, 0};
  const std::vector<Row> rows = {
      {"game: the three slots and the wait box",
       [&] { creatureWindow(13); },
       [] { g_bcUI.RequestAlggagi(); },
       "",
       "wait:" + T(40),
       37,
       {47200, 3, 0, 47201, 4, 1, 47202, 5, 2}},
      {"game: an empty slot C is sent as zeros",
       [&] {
         creatureWindow(13);
         // Slot C may be empty: its triple becomes zeros and the request still goes out.
         W(13).c = {};
       },
       [] { g_bcUI.RequestAlggagi(); },
       "",
       "wait:" + T(40),
       37,
       {47200, 3, 0, 47201, 4, 1, 0, 0, 0}},
      {"game: slot A empty does nothing",
       [&] {
         creatureWindow(13);
         // Slot A may not be empty. The request ends without a line, a box or a packet.
         W(13).a = {};
       },
       [] { g_bcUI.RequestAlggagi(); }, "", ""},
      {"game: a hidden window does nothing",
       [&] {
         creatureWindow(13);
         // All three slots are still filled, so only the hidden window can stop the request.
         W(13).m_bVisible = 0;
       },
       [] { g_bcUI.RequestAlggagi(); }, "", ""},
      {"revival: only slot B", [&] { creatureWindow(18); }, [] { g_bcUI.RequestSohwansuBuhwal(); }, "",
       "wait:" + T(142), 49, bOnly},
      {"evolution: no stone", [&] { creatureWindow(45); }, [] { g_bcUI.RequestSohwansuJinhwa(); }, T(514), BoxOf(514)},
      {"evolution: short of the creature's cost",
       [&] {
         creatureWindow(45);
         stone(49134, false);
         // One below the cost, with a stone in the bag, so the refusal is about money and not
         // about the stone.
         m_me.m_i64Money = cost - 1;
       },
       [] { g_bcUI.RequestSohwansuJinhwa(); }, T(12), BoxOf(12)},
      {"evolution: the cost paid",
       [&] {
         creatureWindow(45);
         stone(47836, true);
         // Having exactly the cost is enough.
         m_me.m_i64Money = cost;
       },
       [] { g_bcUI.RequestSohwansuJinhwa(); }, "", "", 158, bOnly},
      {"evolution, Kel: the second stone alone waives the cost",
       [&] {
         creatureWindow(45);
         stone(47836, false);
         // Fresh left no money, so the packet shows that this edition asks nothing when only 47836
         // is held.
         g_iNationCode = 3;
       },
       [] { g_bcUI.RequestSohwansuJinhwa(); }, "", "", 158, bOnly},
      {"evolution, Kel: with the first stone the cost is asked",
       [&] {
         creatureWindow(45);
         stone(47836, false);
         // Holding 49134 as well brings the cost back, and with no money the request is refused
         // with text 12 as line and box.
         Put(49134, 41);
         g_iNationCode = 3;
       },
       [] { g_bcUI.RequestSohwansuJinhwa(); }, T(12), BoxOf(12)},
      {"second evolution: short of the cost", [&] { creatureWindow(97); }, [] { g_bcUI.RequestSohwansuRJinhwa(); },
       T(12), BoxOf(12)},
      {"second evolution: paid",
       [&] {
         creatureWindow(97);
         // No stone is put in the bag here; the second evolution looks only at the money.
         m_me.m_i64Money = cost;
       },
       [] { g_bcUI.RequestSohwansuRJinhwa(); }, "", "", 548, bOnly},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, ConversionFamily) {
  // The definitions differ mainly in item class, which decides the main and input pairs that fit.
  Def(48004, {.fee = 100});  // a first-kind Dal
  Def(48028);                // a fifth- or other-kind main, see rows
  Def(47100, {.itemClass = 2});
  Def(47101, {.itemClass = 3});
  Def(47102, {.itemClass = 11});
  Def(49212, {.itemClass = 2});
  Def(49296, {.itemClass = 5});
  Def(49125, {.fee = 10});
  Def(49138, {.fee = 10});
  Def(44285, {.itemClass = 9});
  Def(48325, {.fee = 10});
  Def(48326, {.fee = 10});
  Def(47816, {.fee = 10});
  Def(49167);
  Def(49174);
  Def(49883);
  Def(49903);
  // The input has source 1 and the extra is 77, so both can be told from zero in the body.
  auto window = [&](int index, int main, int input) {
    ItemTestWindow& w = W(index);
    w.main = S(main, 1);
    w.in0 = S(input, 2, 1);
    w.extra = 77;
  };
  const std::vector<Row> rows = {
      {"jewel: a first-kind Dal takes class 2",
       [&] {
         window(16, 48004, 47100);
         // Exactly the fee of 48004 passes.
         m_me.m_i64Money = 100;
       },
       [] { g_bcUI.RequestJewel2Item(); },
       "",
       "",
       45,
       {48004, 1, 0, 47100, 2, 1, 77}},
      {"jewel: a first-kind Dal refuses class 3", [&] { window(16, 48004, 47101); }, [] { g_bcUI.RequestJewel2Item(); },
       "", BoxOf(41)},
      {"jewel: a first-kind Dal refuses 49212 whatever its class", [&] { window(16, 48004, 49212); },
       [] { g_bcUI.RequestJewel2Item(); }, "", BoxOf(41)},
      {"jewel: the price is checked after the input",
       [&] {
         window(16, 48004, 47100);
         // One below the fee. The rows above have no money at all and still show text 41, so the
         // input is judged before the price.
         m_me.m_i64Money = 99;
       },
       [] { g_bcUI.RequestJewel2Item(); }, "", BoxOf(12)},
      {"jewel: 49125 wants 49296-49299", [&] { window(16, 49125, 47100); }, [] { g_bcUI.RequestJewel2Item(); }, "",
       BoxOf(998)},
      {"jewel: 49138 wants an item without attack range",
       [&] {
         window(16, 49138, 44285);
         // Class 9 goes through with 49138, while the class 2 item in the next row is refused with
         // text 1306.
         m_me.m_i64Money = 10;
       },
       [] { g_bcUI.RequestJewel2Item(); },
       "",
       "",
       45,
       {49138, 1, 0, 44285, 2, 1, 77}},
      {"jewel: 49138 refuses others", [&] { window(16, 49138, 47100); }, [] { g_bcUI.RequestJewel2Item(); }, "",
       BoxOf(1306)},
      {"jewel: an empty input does nothing",
       [&] {
         window(16, 48004, 47100);
         // Ends silently even though there is no money, so an empty input is noticed before the
         // price.
         W(16).in0 = {};
       },
       [] { g_bcUI.RequestJewel2Item(); }, "", ""},
      {"crystal: class 2 mains refuse class 3", [&] { window(68, 48325, 47101); }, [] { g_bcUI.RequestCrystal2Item(); },
       "", BoxOf(1128)},
      {"crystal: class 3 mains refuse class 2", [&] { window(68, 48326, 47100); }, [] { g_bcUI.RequestCrystal2Item(); },
       "", BoxOf(1129)},
      {"crystal: message 329",
       [&] {
         window(68, 47816, 47100);
         // The same kind of input as for the jewel, but the crystal window sends message 329 with
         // the same layout.
         m_me.m_i64Money = 10;
       },
       [] { g_bcUI.RequestCrystal2Item(); },
       "",
       "",
       329,
       {47816, 1, 0, 47100, 2, 1, 77}},
      {"rare jewel: the 50,000 floor comes first",
       [&] {
         window(65, 48004, 47100);
         // The pair itself would fit; one below 50,000 gives the money text before anything else
         // is said.
         m_me.m_i64Money = 49999;
       },
       [] { g_bcUI.RequestRareJewel2Item(); }, "", BoxOf(12)},
      {"rare jewel: a class without rare options does nothing",
       [&] {
         window(65, 48004, 47102);
         // Exactly at the floor, so the silence comes from class 11 and not from the money.
         m_me.m_i64Money = 50000;
       },
       [] { g_bcUI.RequestRareJewel2Item(); }, "", ""},
      {"rare jewel: option 16 does not fit class 3",
       [&] {
         // 49883 stands for option 16, which class 3 cannot take, so the request stops before it
         // asks the window.
         window(65, 49883, 47101);
         m_me.m_i64Money = 50000;
       },
       [] { g_bcUI.RequestRareJewel2Item(); }, "", BoxOf(1009)},
      {"rare jewel: the window must pick the jewel",
       [&] {
         window(65, 49883, 47100);
         // The pair fits, but pick is unset, so the window does not confirm the jewel and text
         // 1008 follows.
         m_me.m_i64Money = 50000;
       },
       [] { g_bcUI.RequestRareJewel2Item(); }, "", BoxOf(1008)},
      {"rare jewel: sends once the window picked option 16",
       [&] {
         window(65, 49883, 47100);
         // With pick set the window accepts the option it is asked about, and the request
         // continues.
         W(65).pick = 1;
         m_me.m_i64Money = 50000;
       },
       [&] {
         g_bcUI.RequestRareJewel2Item();
         // Read inside the request step because the next row's Fresh removes the window.
         EXPECT_EQ(W(65).pickedOption, 16);
       },
       "",
       "",
       45,
       {49883, 1, 0, 47100, 2, 1, 77}},
      {"made rare jewel: the 500,000 floor",
       [&] {
         window(66, 49903, 47100);
         // The made jewel has a floor of its own, ten times that of the plain rare jewel.
         m_me.m_i64Money = 499999;
       },
       [] { g_bcUI.RequestMakeRareJewel2Item(); }, "", BoxOf(12)},
      {"made rare jewel: a picked jewel is refused",
       [&] {
         window(66, 49903, 47100);
         // Here the pick works the other way round: a jewel the window picks is refused with text
         // 1010, and one it does not pick is sent.
         W(66).pick = 1;
         m_me.m_i64Money = 500000;
       },
       [] { g_bcUI.RequestMakeRareJewel2Item(); }, "", BoxOf(1010)},
      {"made rare jewel: sends",
       [&] {
         window(66, 49903, 47100);
         m_me.m_i64Money = 500000;
       },
       [] { g_bcUI.RequestMakeRareJewel2Item(); },
       "",
       "",
       45,
       {49903, 1, 0, 47100, 2, 1, 77}},
      {"joker: class 3 input needs its mains", [&] { window(56, 49174, 47101); },
       [] { g_bcUI.RequestJokerLuckyMarble(); }, "", BoxOf(636)},
      {"joker: class 2 input needs its mains", [&] { window(56, 49167, 47100); },
       [] { g_bcUI.RequestJokerLuckyMarble(); }, "", BoxOf(635)},
      {"joker: message 224 with a zero extra",
       [&] { window(56, 49167, 47101); },
       [] { g_bcUI.RequestJokerLuckyMarble(); },
       "",
       "",
       224,
       {49167, 1, 0, 47101, 2, 1, 0}},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, MakeFamily) {
  Def(47300);
  Def(49100, {.fee = 1000});  // a rainbow item
  // The input points at bag cell 9, so rows that put 47300 there decide what the request finds in
  // it.
  auto window = [&](int index) {
    ItemTestWindow& w = W(index);
    w.main = S(47300, 1);
    w.in0 = S(47300, 9);
    w.extra = 5;
  };
  // A rainbow item in main and an in0 item in the bag with its level byte
  // and bonus level.
  auto rainbow = [&](int levelByte, int bonus) {
    window(39);
    // Only the main item changes; the input stays 47300 in cell 9, the item whose level byte is
    // checked against the main item's band.
    W(39).main.iItemId = 49100;
    Put(47300, 9, {.levelReduction = bonus, .levelByte = levelByte});
  };
  const std::vector<Row> rows = {
      {"400: short of 3,000,000", [&] { window(38), m_me.m_i64Money = 2999999; }, [] { g_bcUI.RequestMake400Item(); },
       "", BoxOf(12)},
      {"400: a locked input in the bag",
       [&] {
         window(38);
         m_me.m_i64Money = 3000000;
         // A bonus on the input counts as locked. The fee is covered, so text 1689 is about the
         // item.
         Put(47300, 9, {.defencePlus = 1});
       },
       [] { g_bcUI.RequestMake400Item(); }, "", BoxOf(1689)},
      {"400: an input with options",
       [&] {
         window(38);
         m_me.m_i64Money = 3000000;
         // Options refuse the input with the same text as a bonus does.
         Put(47300, 9, {.optionByte = 3});
       },
       [] { g_bcUI.RequestMake400Item(); }, "", BoxOf(1689)},
      {"400: sends",
       [&] {
         window(38);
         // Exactly the fee, and an input without bonus or options, is accepted.
         m_me.m_i64Money = 3000000;
         Put(47300, 9);
       },
       [] { g_bcUI.RequestMake400Item(); },
       "",
       "",
       132,
       {47300, 1, 0, 47300, 9, 0, 5}},
      {"400, Kel: the fee is 10,000,000",
       [&] {
         window(38);
         g_iNationCode = 3;
         // Three times enough for the fee outside this edition, yet one short here.
         m_me.m_i64Money = 9999999;
       },
       [] { g_bcUI.RequestMake400Item(); }, "", BoxOf(12)},
      {"hero tears: empty main and zero extra",
       [&] {
         window(57);
         // The window has its main slot and an extra of 5 filled; both leave as zeros.
         m_me.m_i64Money = 10000000;
       },
       [] { g_bcUI.RequestMake500ToHeroTears(); },
       "",
       "",
       226,
       {0, 0, 0, 47300, 9, 0, 0}},
      {"hero tears, global: 100,000",
       [&] {
         window(57);
         g_iNationCode = 4;
         // The global edition asks 100,000 where the Korean row above paid 10,000,000.
         m_me.m_i64Money = 99999;
       },
       [] { g_bcUI.RequestMake500ToHeroTears(); }, "", BoxOf(12)},
      {"rainbow: a main that is no rainbow item does nothing", [&] { window(39); },
       [] { g_bcUI.RequestMakeRainbowItem(); }, "", ""},
      {"rainbow: the level byte outside the item's band",
       [&] {
         rainbow(12, 0);
         // Level 500 is past the minimum, so text 479 is about level byte 12 alone.
         m_me.m_wLevel = 500;
       },
       [] { g_bcUI.RequestMakeRainbowItem(); }, "", BoxOf(479)},
      {"rainbow: a player below 400",
       [&] {
         // The bonus of 50 would bring the sum to 449, but the minimum of 400 is asked of the
         // player's own level.
         rainbow(5, 50);
         m_me.m_wLevel = 399;
       },
       [] { g_bcUI.RequestMakeRainbowItem(); }, "", BoxOf(13)},
      {"rainbow: level and bonus below the band's top grade",
       [&] {
         // Level and bonus add up to 414, which is one too few: the rows below pass with 400 + 15
         // = 415, the top grade of the band for level byte 9.
         rainbow(9, 14);
         m_me.m_wLevel = 400;
       },
       [] { g_bcUI.RequestMakeRainbowItem(); }, "", BoxOf(13)},
      {"rainbow: short of the taxed price",
       [&] {
         rainbow(9, 15);
         m_me.m_wLevel = 400;
         // One below the price, which equals the plain fee of 1000 under the tax in force here.
         m_me.m_i64Money = 999;
       },
       [] { g_bcUI.RequestMakeRainbowItem(); }, "", BoxOf(12)},
      {"rainbow: sends",
       [&] {
         rainbow(9, 15);
         m_me.m_wLevel = 400;
         m_me.m_i64Money = 1000;
       },
       [] { g_bcUI.RequestMakeRainbowItem(); },
       "",
       "",
       134,
       {49100, 1, 0, 47300, 9, 0, 5}},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, CopyAndMergeFamily) {
  // The grades are chosen for their differences: 47001 and 47004 are 10 apart, 47001 and 47002 are
  // 60 apart, and 47007 and 47008 lie on either side of the 400 limit.
  Def(47001, {.grade = 300, .itemClass = 2, .equipKind = 1, .fee = 100});
  Def(47002, {.grade = 360, .itemClass = 2, .equipKind = 1});
  Def(47003, {.grade = 300, .itemClass = 3, .equipKind = 3, .fee = 100});
  Def(47004, {.grade = 310, .itemClass = 2});
  Def(47005, {.grade = 400, .itemClass = 2, .premium = 1});
  Def(47006, {.grade = 410, .itemClass = 2, .premium = 1});
  Def(47007, {.grade = 390, .itemClass = 2});
  Def(47008, {.grade = 400, .itemClass = 2});
  Def(49400, {.fee = 20});  // a jewel
  // The first input has source 0 and is looked up in the bag at cell 2. The second has source 1,
  // so rows that want its bag record read must set the source to 0 and fill cell 3.
  auto three = [&](int index, int main, int in0, int in1) {
    ItemTestWindow& w = W(index);
    w.main = S(main, 1);
    w.in0 = S(in0, 2);
    w.in1 = S(in1, 3, 1);
    w.extra = 9;
  };
  const std::vector<Row> rows = {
      {"merge: inputs differ", [&] { three(17, 48089, 47001, 47003); }, [] { g_bcUI.RequestMergeItem(); }, "",
       BoxOf(151)},
      {"merge: kind 1 wants 48089 or 47788", [&] { three(17, 49099, 47001, 47001); }, [] { g_bcUI.RequestMergeItem(); },
       "", BoxOf(466)},
      {"merge: kind 3 wants 49099 or 49845", [&] { three(17, 48089, 47003, 47003); }, [] { g_bcUI.RequestMergeItem(); },
       "", BoxOf(467)},
      {"merge, global: kind 1 needs its skill",
       [&] {
         three(17, 48089, 47001, 47001);
         // Without the skill the global edition answers with a system line and no box.
         g_iNationCode = 4;
       },
       [] { g_bcUI.RequestMergeItem(); }, T(1142), ""},
      {"merge: short of the fee",
       [&] {
         three(17, 48089, 47001, 47001);
         // One below the fee of 100, which comes from the input's definition.
         m_me.m_i64Money = 99;
       },
       [] { g_bcUI.RequestMergeItem(); }, "", BoxOf(12)},
      {"merge: an input with options asks first",
       [&] {
         three(17, 48089, 47001, 47001);
         m_me.m_i64Money = 100;
         // The fee is covered, so the options bring up a question; nothing is sent until it is
         // answered.
         Put(47001, 2, {.optionByte = 1});
       },
       [] { g_bcUI.RequestMergeItem(); }, "", "ask:" + T(775)},
      {"merge: sends with a zero extra",
       [&] {
         // The window's extra is 9, but the merge sends 0 in its place.
         three(17, 48089, 47001, 47001);
         m_me.m_i64Money = 100;
       },
       [] { g_bcUI.RequestMergeItem(); },
       "",
       "",
       51,
       {48089, 1, 0, 47001, 2, 0, 47001, 3, 1, 0}},
      {"two jewels: the bag must hold the jewel twice",
       [&] {
         three(37, 47300, 49400, 49400);
         // One jewel is not enough even though both input slots are filled.
         Put(49400, 3);
       },
       [] { g_bcUI.RequestMerge2Jewel(); }, "", BoxOf(436)},
      {"two jewels: the in1 slot wins",
       [&] {
         three(37, 47300, 49400, 49400);
         Put(49400, 3);
         // The jewels lie in cells 3 and 4 and none in cell 2, where in0 points: the bag is
         // counted by item id and not by slot. The packet then takes the in1 slot, cell 3 and
         // source 1.
         Put(49400, 4);
         m_me.m_i64Money = 20;
       },
       [] { g_bcUI.RequestMerge2Jewel(); },
       "",
       "",
       129,
       {47300, 1, 0, 49400, 3, 1, 1, 0, 0, 9}},
      {"copy jewel: a tie on one input only",
       [&] {
         three(31, 47300, 47001, 47004);
         // There is no money either, so the tie is checked before the price.
         Put(47001, 2, {.tieFlag = 1, .tieValue = 7});
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", BoxOf(1735)},
      {"copy jewel: ties of different values",
       [&] {
         three(31, 47300, 47001, 47004);
         // Makes the request read in1 from the bag as well; otherwise only one side would show its
         // tie.
         W(31).in1.bySource = 0;
         Put(47001, 2, {.tieFlag = 1, .tieValue = 7});
         Put(47004, 3, {.tieFlag = 1, .tieValue = 8});
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", BoxOf(1737)},
      {"copy jewel: short of grade x 5000",
       [&] {
         three(31, 47300, 47001, 47004);
         // The price follows 47001's grade: 300 x 5000 = 1,500,000. From 47004's grade it would be
         // 1,550,000, and the box would show that.
         m_me.m_i64Money = 300 * 5000 - 1;
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", "box:1500000text 309"},
      {"copy jewel: classes differ",
       [&] {
         three(31, 47300, 47001, 47003);
         // The fee is covered, so text 310 comes from class 2 meeting class 3.
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", BoxOf(310)},
      {"copy jewel: 49003 allows a difference of 10",
       [&] {
         // The grades are 300 and 310, so a difference equal to the limit of 10 still passes.
         three(31, 49003, 47001, 47004);
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestCopyJewel(true); },
       "",
       "",
       102,
       {49003, 1, 0, 47001, 2, 0, 47004, 3, 1, 0}},
      {"copy jewel: remote mode pays ten times and sends extra 1",
       [&] {
         three(31, 47300, 47001, 47004);
         W(31).remote = 1;
         // Ten times 1,500,000. The packet's last word is 1 for remote mode and not the window's
         // 9.
         m_me.m_i64Money = 15000000;
       },
       [] { g_bcUI.RequestCopyJewel(true); },
       "",
       "",
       102,
       {47300, 1, 0, 47001, 2, 0, 47004, 3, 1, 1}},
      {"copy jewel: difference past 50",
       [&] {
         // The difference is 360 - 300 = 60, past the 50 that this main item allows.
         three(31, 47300, 47001, 47002);
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", BoxOf(406)},
      {"copy jewel: a locked in1 asks on the first pass",
       [&] {
         three(31, 47300, 47001, 47004);
         W(31).in1.bySource = 0;
         // The bonus on in1 is only seen because its source was set to 0.
         Put(47004, 3, {.attackPlus = 2});
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", "ask:" + T(1290)},
      {"copy jewel: not on the second pass",
       [&] {
         three(31, 47300, 47001, 47004);
         W(31).in1.bySource = 0;
         Put(47004, 3, {.attackPlus = 2});
         // The same state as in the row above. Only the false argument differs; it leaves the
         // question out, and the packet goes.
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestCopyJewel(false); },
       "",
       "",
       102,
       {47300, 1, 0, 47001, 2, 0, 47004, 3, 0, 0}},
      {"grade copy: a grade of 400 is refused", [&] { three(42, 49110, 47001, 47008); },
       [] { g_bcUI.RequestCopyItemGrade(true); }, "", BoxOf(492)},
      {"grade copy: 390 with 400 does nothing outside Quarv", [&] { three(42, 49110, 47007, 47008); },
       [] { g_bcUI.RequestCopyItemGrade(true); }, "", ""},
      {"grade copy: the in0 level byte must be set",
       [&] {
         three(42, 47835, 47001, 47004);
         m_me.m_i64Money = 300000;
         // The item is in the bag but its level byte is 0, so there is no grade to copy and text
         // 487 follows.
         Put(47001, 2);
       },
       [] { g_bcUI.RequestCopyItemGrade(true); }, "", BoxOf(487)},
      {"grade copy: sends",
       [&] {
         three(42, 47835, 47001, 47004);
         m_me.m_i64Money = 300000;
         // With a level byte of 4 the same pair and money go through.
         Put(47001, 2, {.levelByte = 4});
       },
       [] { g_bcUI.RequestCopyItemGrade(true); },
       "",
       "",
       146,
       {47835, 1, 0, 47001, 2, 0, 47004, 3, 1, 0}},
      {"high grade copy: both under 400 refused", [&] { three(42, 49109, 47001, 47004); },
       [] { g_bcUI.RequestCopyItemGrade(true); }, "", BoxOf(493)},
      {"rare copy: one premium input",
       [&] {
         // 47005 is premium and 47004 is not, so the mixed pair is refused with text 1641.
         three(36, 47708, 47005, 47004);
         m_me.m_i64Money = 2000000;
       },
       [] { g_bcUI.RequestCopyRare(true); }, "", BoxOf(1641)},
      {"rare copy: two premium inputs want their mains",
       [&] {
         // Both inputs are premium and only 10 grades apart, so the refusal is about the main
         // item.
         three(36, 49598, 47005, 47006);
         m_me.m_i64Money = 2000000;
       },
       [] { g_bcUI.RequestCopyRare(true); }, "", BoxOf(1642)},
      {"rare copy: 49797 looks only at the grades",
       [&] {
         // Neither input is premium. Grades 300 and 360 are refused here, while 300 and 310 pass
         // in the next row, as neither is above 350.
         three(36, 49797, 47001, 47002);
         m_me.m_i64Money = 2000000;
       },
       [] { g_bcUI.RequestCopyRare(true); }, "", BoxOf(1740)},
      {"rare copy: 49797 passes grades of 350 or less with any difference",
       [&] {
         three(36, 49797, 47001, 47004);
         m_me.m_i64Money = 2000000;
       },
       [] { g_bcUI.RequestCopyRare(true); },
       "",
       "",
       126,
       {49797, 1, 0, 47001, 2, 0, 47004, 3, 1, 0}},
      {"rare copy: 47823 allows 30",
       [&] {
         // Grades 300 and 360 are 60 apart, twice what 47823 allows.
         three(36, 47823, 47001, 47002);
         m_me.m_i64Money = 2000000;
       },
       [] { g_bcUI.RequestCopyRare(true); }, "", BoxOf(486)},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, CopySohwansuLevelPaysByTheHigherCreature) {
  const std::vector<Row> rows = {
      {"short of 120 x 50,000",
       [&] {
         ItemTestWindow& w = W(52);
         w.main = S(49149, 1);
         w.in0 = S(44200, 2);
         w.in1 = S(44201, 3);
         Put(44200, 2, {.creatureLevel = 80});
         Put(44201, 3, {.creatureLevel = 120});
         // The higher level counts: 120 x 50,000 = 6,000,000, and this is one below it. At level
         // 80 the price would be 4,000,000 and the request would pass.
         m_me.m_i64Money = 120 * 50000 - 1;
       },
       [] { g_bcUI.RequestCopySohwansuLevel(); }, "", "box:'6000000'text 309"},
      {"remote: message 431 at 100,000 a level",
       [&] {
         ItemTestWindow& w = W(52);
         w.main = S(49149, 1);
         w.in0 = S(44200, 2);
         w.in1 = S(44201, 3);
         // Remote mode doubles the price per level and changes the message, while the body keeps
         // the layout of the local one.
         w.remote = 1;
         Put(44200, 2, {.creatureLevel = 80});
         Put(44201, 3, {.creatureLevel = 120});
         m_me.m_i64Money = 120 * 100000;
       },
       [] { g_bcUI.RequestCopySohwansuLevel(); },
       "",
       "",
       431,
       {49149, 1, 0, 44200, 2, 0, 44201, 3, 0, 0}},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, SingleItemFamily) {
  // With a base of 3000 over a durability of 1000, each point of wear costs 3.
  Def(47400, {.grade = 200, .durability = 1000, .repairBase = 3000, .name = "Stone"});
  Def(48030, {.stackable = 1, .name = "Dal"});
  Def(49587, {.stackable = 1, .name = "Magic"});
  // The item always sits at cell 6, where the rows put its bag record.
  auto single = [&](int index, int id, uint8_t source = 0) { W(index).in0 = S(id, 6, source); };
  const std::vector<Row> rows = {
      {"repair: 3000 / 1000 x wear 333 = 999",
       [&] {
         single(32, 47400);
         Put(47400, 6, {.wear = 333});
         // One short of 3 x 333 = 999, the amount the box names.
         m_me.m_i64Money = 998;
       },
       [] { g_bcUI.RequestRepairItem(); }, "", "box:999text 309"},
      {"repair: sends the triple at offset 12",
       [&] {
         single(32, 47400);
         Put(47400, 6, {.wear = 333});
         m_me.m_i64Money = 999;
       },
       [] { g_bcUI.RequestRepairItem(); },
       "",
       "",
       105,
       {0, 0, 0, 47400, 6, 0, 0, 0, 0, 0}},
      {"grade exchange: a worn item is refused silently",
       [&] {
         single(40, 47400, 1);
         // Plenty of money, so the silence comes from source 1, an item that does not lie in the
         // bag.
         m_me.m_i64Money = 1 << 30;
       },
       [] { g_bcUI.RequestExchangeGradeItem(); }, "", ""},
      {"grade exchange: level byte 10 refused",
       [&] {
         single(40, 47400);
         // Level byte 10 is already too high; 9 in the next row is the highest shown to pass.
         Put(47400, 6, {.levelByte = 10});
         m_me.m_i64Money = 200000;
       },
       [] { g_bcUI.RequestExchangeGradeItem(); }, "", BoxOf(1610)},
      {"grade exchange: sends",
       [&] {
         single(40, 47400);
         Put(47400, 6, {.levelByte = 9});
         m_me.m_i64Money = 200000;
       },
       [] { g_bcUI.RequestExchangeGradeItem(); },
       "",
       "",
       140,
       {0, 0, 0, 47400, 6, 0, 0, 0, 0, 0}},
      {"rare option exchange: no options does nothing",
       [&] {
         single(41, 47400);
         // The record exists but its option byte is 0, so the request ends before any word about
         // the missing money.
         Put(47400, 6);
       },
       [] { g_bcUI.RequestExchangeRareOption(); }, "", ""},
      {"rare option exchange: options x 500,000",
       [&] {
         single(41, 47400);
         Put(47400, 6, {.optionByte = 3});
         // Three options cost 3 x 500,000 = 1,500,000; this is one below.
         m_me.m_i64Money = 1499999;
       },
       [] { g_bcUI.RequestExchangeRareOption(); }, "", "box:1500000text 309"},
      {"split: a count of 0",
       [&] {
         single(49, 48030);
         Type(4, "0");
       },
       [] { g_bcUI.RequestSplitDal(); }, "", BoxOf(633)},
      {"split: more than the bag holds",
       [&] {
         single(49, 48030);
         Put(48030, 6, {.count = 2});
         // Asks for 3 of 2. The box names the item before the text, and the missing money is not
         // mentioned, so the stock is checked first.
         Type(4, "3");
       },
       [] { g_bcUI.RequestSplitDal(); }, "", "box:'Dal'text 634"},
      {"split: short of n x 500,000",
       [&] {
         single(49, 48030);
         Put(48030, 6, {.count = 3});
         Type(4, "3");
         // The stack of 3 suffices, so only the price of 3 x 500,000 is left to refuse.
         m_me.m_i64Money = 1499999;
       },
       [] { g_bcUI.RequestSplitDal(); }, "", "box:1500000text 309"},
      {"split: the count at offset 28",
       [&] {
         single(49, 48030);
         Put(48030, 6, {.count = 3});
         Type(4, "3");
         // Exactly the price. In the body the item is words 3 to 5 and the count is word 7, at
         // byte 28.
         m_me.m_i64Money = 1500000;
       },
       [] { g_bcUI.RequestSplitDal(); },
       "",
       "",
       173,
       {0, 0, 0, 48030, 6, 0, 0, 3, 0, 0}},
      {"magic stone split, from its count box: 1,000,000 each, 64-bit",
       [&] {
         single(92, 49587);
         Put(49587, 6, {.count = 5000});
         Type(5, "5000");
         // 5000 x 1,000,000 = 5,000,000,000 does not fit in 32 bits, where it would wrap to
         // 705,032,704. Both the fee and the comparison with the money have to be 64-bit.
         m_me.m_i64Money = 5000000000;
       },
       [] { ConfirmSplitMagicStoneCount(0, 0, nullptr); },
       "",
       "",
       518,
       {0, 0, 0, 49587, 6, 0, 0, 5000, 0, 0}},
      {"magic stone split, global: the fee between the two lines of the unit text",
       [&] {
         single(92, 49587);
         Put(49587, 6, {.count = 3000});
         Type(5, "3000");
         g_iNationCode = 4;
         // The fee is 3,000,000,000. The unit text "text 309" has no line break in this row, so
         // the box shows the whole text with the amount behind it.
         m_me.m_i64Money = 2999999999;
       },
       [] { g_bcUI.RequestSplitMagicStone(); }, "", "box:text 3093000000000"},
  };
  Run(rows);
}

// Calls the requests without Run, because Fresh would move the clock past the very guards this
// test measures.
TEST_F(ItemRequestsTest, GuardsLetOneOfTwoQuickClicksThrough) {
  Def(48004, {.fee = 0});
  Def(47100, {.itemClass = 2});
  ItemTestWindow& w = W(16);
  w.main = S(48004, 1);
  w.in0 = S(47100, 2);
  g_bcUI.RequestJewel2Item();
  EXPECT_EQ(Take().msgId, 45);
  // Exactly 1000 ms after the send is still blocked, so this guard includes its limit.
  PlatAdvanceFakeClock(1000);
  g_bcUI.RequestJewel2Item();
  const Outcome blocked = Take();
  EXPECT_EQ(blocked.msgId, -1) << "1000 ms or less after the send";
  EXPECT_EQ(blocked.box, "");
  EXPECT_EQ(blocked.line, "");
  // The blocked click did not start the guard again: 1001 ms after the first send the request goes
  // out.
  PlatAdvanceFakeClock(1);
  g_bcUI.RequestJewel2Item();
  EXPECT_EQ(Take().msgId, 45);

  // The two-jewel merge blocks only below its 500 ms.
  Def(49400);
  ItemTestWindow& j = W(37);
  j.main = S(47300, 1);
  j.in0 = S(49400, 3);
  Put(49400, 3);
  Put(49400, 4);
  g_bcUI.RequestMerge2Jewel();
  EXPECT_EQ(Take().msgId, 129);
  // This guard excludes its limit: 499 ms blocks and 500 ms lets the click through, unlike the
  // jewel conversion above.
  PlatAdvanceFakeClock(499);
  g_bcUI.RequestMerge2Jewel();
  EXPECT_EQ(Take().msgId, -1);
  PlatAdvanceFakeClock(1);
  g_bcUI.RequestMerge2Jewel();
  EXPECT_EQ(Take().msgId, 129);
}

TEST_F(ItemRequestsTest, CardAndEventFamily) {
  Def(48015, {.grade = 30, .stackable = 1, .name = "Card"});
  Def(48027, {.grade = 30, .stackable = 1});
  Def(47500, {.grade = 400});
  Def(48441, {.name = "Flag"});
  Def(49101, {.stackable = 1, .name = "Rainbow Dal"});
  auto trade = [&](int card, int cell) {
    ItemTestWindow& w = W(20);
    w.trade.aiValues[0] = card;
    w.trade.aiValues[1] = 7;
    // Puts the cell at trade value 10, which is word 11 of the body behind the kind in word 0.
    w.trade.aiValues[CardTradeValue(CARD_TRADE_CELL_OFFSET)] = cell;
  };
  auto tradeWords = [](int32_t kind, uint32_t card, uint32_t cell) {
    std::vector<uint32_t> words(41, 0);
    // The kind is signed, and as a word -4 becomes 0xFFFFFFFC.
    words[0] = uint32_t(kind);
    words[1] = card;
    words[2] = 7;
    words[11] = cell;
    return words;
  };
  auto merge = [&](int card, int64_t count) {
    ItemTestWindow& w = W(21);
    w.craft.m_aiSlots[0] = card;
    w.craft.m_aiSlots[1] = 0x55;
    // Fills in the optional count; the request takes it from the window and sends it as word 6,
    // with the extra as word 8.
    w.hasCount = 1;
    w.count = count;
    w.extra = 0x99;
  };
  auto event = [&](int index, uint32_t first) {
    // The first word decides whether the world cup request accepts the set. The last is marked so
    // that a body cut short would show.
    ItemTestWindow& w = W(index);
    w.event.auWords[0] = first;
    w.event.auWords[15] = 0xABCD;
  };
  std::vector<uint32_t> eventWords(16, 0);
  eventWords[0] = 48441;
  eventWords[15] = 0xABCD;
  const std::vector<Row> rows = {
      {"trade: no card", [&] { trade(0, 0); }, [] { g_bcUI.RequestCardTrade(); }, "", BoxOf(835)},
      {"trade: a stack above its limit",
       [&] {
         trade(48015, 20);
         // The overfull stack lies in cell 30 while the trade points at cell 20, so the limit is
         // held against the card's other stacks too.
         Put(48015, 30, {.count = INV_BAG_CARD_STACK_LIMIT + 1});
       },
       [] { g_bcUI.RequestCardTrade(); }, "", BoxOf(1792)},
      {"trade: a locked card shows line 1592 even with the fee mode on",
       [&] {
         trade(48015, 20);
         W(20).paid = 1;
         // The card is locked by its level reduction. Money and paid mode are both in order, so
         // the line is about the lock, and it comes without a box.
         Put(48015, 20, {.levelReduction = 1});
         m_me.m_i64Money = 1 << 30;
       },
       [] { g_bcUI.RequestCardTrade(); }, T(1592), ""},
      {"trade: options of 100 or more ask",
       [&] {
         trade(47501, 20);
         // An option byte of exactly 100 is enough to bring up the question.
         Put(47501, 20, {.optionByte = 100});
       },
       [] { g_bcUI.RequestCardTrade(); }, "", "ask:" + T(1593)},
      {"trade: a grade item with a level byte asks",
       [&] {
         trade(47500, 20);
         // 47500 has grade 400 and a set level byte, which leads to another question, text 777.
         Put(47500, 20, {.levelByte = 1});
       },
       [] { g_bcUI.RequestCardTrade(); }, "", "ask:" + T(777)},
      {"trade: the paid trade is short of grade x 10,000",
       [&] {
         trade(48015, 20);
         W(20).paid = 1;
         // Grade 30 x 10,000 = 300,000, and this is one below. The shortage is reported as a
         // system line only.
         m_me.m_i64Money = 299999;
       },
       [] { g_bcUI.RequestCardTrade(); }, T(12), ""},
      {"trade: the paid trade sends kind -4 and waits",
       [&] {
         trade(48015, 20);
         // The paid flag is what turns the kind in word 0 into -4; an ordinary trade sends 0
         // there.
         W(20).paid = 1;
         m_me.m_i64Money = 300000;
       },
       [] { g_bcUI.RequestCardTrade(); }, "", "wait:" + T(158), 53, tradeWords(-4, 48015, 20)},
      {"merge card: not the same material", [&] { W(21).sameMaterial = 0; }, [] { g_bcUI.RequestMergeCard(false); }, "",
       BoxOf(161)},
      {"merge card: an empty count does nothing", [&] { merge(48015, 0); }, [] { g_bcUI.RequestMergeCard(false); }, "",
       ""},
      {"merge card: the bag must hold twice the count",
       [&] {
         merge(48015, 1);
         // A count of 1 needs two cards, and only one is held.
         Put(48015, 0, {.count = 1});
       },
       [] { g_bcUI.RequestMergeCard(false); }, "", BoxOf(1706)},
      {"merge card: 48027 one at a time",
       [&] {
         merge(48027, 2);
         // Four cards cover twice the count and the money is ample, so what refuses is the limit
         // of one at a time for 48027.
         Put(48027, 0, {.count = 4});
         m_me.m_i64Money = 1LL << 40;
       },
       [] { g_bcUI.RequestMergeCard(false); }, "", BoxOf(1705)},
      {"merge card: 48027 with a count of 1 sends count and extra",
       [&] {
         merge(48027, 1);
         // Fresh left no money, so merging 48027 goes through without a fee here.
         Put(48027, 0, {.count = 2});
       },
       [] { g_bcUI.RequestMergeCard(true); },
       "",
       "",
       55,
       {48027, 0x55, 0, 0, 0, 0, 1, 0, 0x99}},
      {"merge rainbow: not the same material", [&] { W(44).sameMaterial = 0; }, [] { g_bcUI.RequestMergeRainbow(); },
       "", BoxOf(499)},
      {"merge rainbow: short of 300,000", [&] { m_me.m_i64Money = 299999, W(44); },
       [] { g_bcUI.RequestMergeRainbow(); }, "", BoxOf(12)},
      {"merge rainbow: the extra at 32",
       [&] {
         // Exactly the 300,000 that the row above misses by one.
         m_me.m_i64Money = 300000;
         W(44).craft.m_aiSlots[0] = 49101;
         W(44).extra = 3;
       },
       [] { g_bcUI.RequestMergeRainbow(); },
       "",
       "",
       150,
       {49101, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"card set: no input", [&] { W(22).anyInput = 0; }, [] { g_bcUI.RequestExchangeCard(); }, "", BoxOf(163)},
      {"card set: no reward for the set", [&] { event(22, 1); }, [] { g_bcUI.RequestExchangeCard(); }, "", BoxOf(168)},
      {"christmas: no input", [&] { W(58).anyInput = 0; }, [] { g_bcUI.RequestExchangeSanta2XMasMarble(); }, "",
       BoxOf(831)},
      {"water melon: no input", [&] { W(63).anyInput = 0; }, [] { g_bcUI.RequestExchangeSwim2BigWaterMelon(); }, "",
       BoxOf(997)},
      {"pumpkin: no input", [&] { W(67).anyInput = 0; }, [] { g_bcUI.RequestExchangePumpkinMask2Scroll(); }, "",
       BoxOf(1015)},
      {"world cup: word 0 must be a flag", [&] { event(91, 48000); }, [] { g_bcUI.RequestExchangeWorldCupFlag(); }, "",
       BoxOf(1666)},
      {"world cup: the 64 bytes", [&] { event(91, 48441); }, [] { g_bcUI.RequestExchangeWorldCupFlag(); }, "", "", 57,
       eventWords},
      {"christmas: the 64 bytes", [&] { event(58, 48441); }, [] { g_bcUI.RequestExchangeSanta2XMasMarble(); }, "", "",
       57, eventWords},
      {"rainbow Dal: a count of 0",
       [&] {
         W(43).trade.aiValues[0] = 49101;
         // An empty count field is read as 0 and gets the same text as a typed 0.
         Type(3, "");
       },
       [] { g_bcUI.RequestExchangeRainbowDal(); }, "", BoxOf(633)},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, RainbowDalRefusedForItsCountStillHoldsTheNextClickBack) {
  Def(49101, {.stackable = 1, .name = "Rainbow Dal"});
  ItemTestWindow& w = W(43);
  w.trade.aiValues[0] = 49101;
  Put(49101, 8, {.count = 2});
  // Five of two held: the request is refused, but it has already started the guard.
  Type(3, "5");
  g_bcUI.RequestExchangeRainbowDal();
  EXPECT_EQ(Take().box, "box:'Rainbow Dal'" + T(634));
  Type(3, "2");
  // The count is valid now, yet the click is dropped without a box, because the refused one
  // happened exactly 1000 ms ago.
  PlatAdvanceFakeClock(1000);
  g_bcUI.RequestExchangeRainbowDal();
  const Outcome held = Take();
  EXPECT_EQ(held.box, "");
  EXPECT_EQ(held.msgId, -1);
  PlatAdvanceFakeClock(1);
  // At 1001 ms the count box's handler gets through, and it leads to the same request as the
  // direct call.
  ConfirmRainbowDalCount(0, 0, nullptr);
  const Outcome sent = Take();
  ASSERT_EQ(sent.msgId, 148);
  std::vector<uint32_t> words(41, 0);
  words[1] = 49101;
  words[32] = 2;  // offset 128
  EXPECT_EQ(Hex(sent.body), Hex(WordBytes(words)));
}

TEST_F(ItemRequestsTest, CardCollectionExchanges) {
  // These exchanges share message 53 with the card trade and differ in the negative kind in word
  // 0: -1 for the set, -2 for the bundle and -3 for the count.
  auto kind = [](int32_t k, uint32_t count) {
    std::vector<uint32_t> words(41, 0);
    words[0] = uint32_t(k);
    words[31] = count;  // offset 124
    return words;
  };
  const std::vector<Row> rows = {
      {"set: one of the 32 missing",
       [&] {
         // 49060 to 49090 are 31 cards, one in each cell from 0; the last one, 49091, is missing.
         for (int id = 49060; id <= 49090; ++id) Put(id, id - 49060);
       },
       [] { g_bcUI.RequestCardTradeSet(); }, "", BoxOf(448)},
      {"set: all 32",
       [&] {
         // One id further makes the 32, and the set needs no count, so word 31 stays 0.
         for (int id = 49060; id <= 49091; ++id) Put(id, id - 49060);
       },
       [] { g_bcUI.RequestCardTradeSet(); }, "", "", 53, kind(-1, 0)},
      {"bundle: exactly 7 is refused", [&] { Put(49163, 0, {.count = 7}); }, [] { g_bcUI.RequestCardTradeBundle(); },
       "", BoxOf(616)},
      {"bundle: 8 sends", [&] { Put(49163, 0, {.count = 8}); }, [] { g_bcUI.RequestCardTradeBundle(); }, "", "", 53,
       kind(-2, 0)},
      {"count: fewer than asked", [&] { Put(49270, 0, {.count = 4}); }, [] { g_bcUI.RequestCardTradeCount(5); }, "",
       BoxOf(673)},
      {"count: the count at offset 124", [&] { Put(49270, 0, {.count = 5}); }, [] { g_bcUI.RequestCardTradeCount(5); },
       "", "", 53, kind(-3, 5)},
  };
  Run(rows);
}

TEST_F(ItemRequestsTest, UnitActionRequests) {
  // Repair of everything worn: nothing worn costs nothing, so it sends.
  g_bcUI.RequestRepairAll(false);
  Outcome out = Take();
  ASSERT_EQ(out.msgId, 201);
  const std::string expected = std::string(1, '\0') + WordBytes({kServerTick, 1016, kServerId, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Hex(out.body), Hex(expected));
  g_bcUI.RequestRepairAll(true);
  out = Take();
  ASSERT_EQ(out.msgId, 201);
  // The code follows the zero byte and the four-byte tick, so it starts at offset 5. Only the code
  // differs between the two repair calls.
  EXPECT_EQ(Hex(out.body.substr(5, 4)), Hex(WordBytes({1026})));

  // Mount evolution: another kind is refused; without a companion nothing.
  m_me.m_iDefId = 13000;
  g_bcUI.RequestMountEvolution();
  EXPECT_EQ(Take().box, BoxOf(1148));
  m_me.m_iDefId = 14000;
  g_bcUI.RequestMountEvolution();
  EXPECT_EQ(Take().box, BoxOf(1148)) << "kind 14000 is the second method's";
  // The kind 14000 is accepted by this method, which then ends silently because the player has no
  // companion.
  g_bcUI.RequestMountEvolution2();
  const Outcome none = Take();
  EXPECT_EQ(none.box, "");
  EXPECT_EQ(none.msgId, -1);
}

// The money unit text with its line break, as the global edition's texts
// carry it.
void UseSplitMoneyUnit() { SetMoneyUnitText("Pay <BR> gold"); }
// Fresh does not touch the unit text, so a row that depends on it sets it itself and does not rely
// on the row before.
void UsePlainMoneyUnit() { SetMoneyUnitText("text 309"); }

TEST_F(ItemRequestsTest, GlobalFeeTextsPutTheAmountBetweenTheUnitTextsLines) {
  Def(47001, {.grade = 300, .itemClass = 2});
  Def(47004, {.grade = 305, .itemClass = 2});
  Def(49587, {.stackable = 1});
  const std::vector<Row> rows = {
      {"copy jewel: grade x 50",
       [&] {
         UseSplitMoneyUnit();
         g_iNationCode = 4;
         ItemTestWindow& w = W(31);
         w.main = S(47300, 1);
         w.in0 = S(47001, 2, 1);
         w.in1 = S(47004, 3, 1);
         // The global edition asks 300 x 50 = 15,000, and this is one below. The amount takes the
         // place of the break, so "Pay <BR> gold" becomes "Pay 15000 gold".
         m_me.m_i64Money = 14999;
       },
       [] { g_bcUI.RequestCopyJewel(true); }, "", "box:Pay 15000 gold"},
      {"magic stone split: a fee past 32 bits",
       [&] {
         UseSplitMoneyUnit();
         g_iNationCode = 4;
         W(92).in0 = S(49587, 6);
         Put(49587, 6, {.count = 5000});
         Type(5, "5000");
         // The fee is 5000 x 1,000,000 = 5,000,000,000; the box must print it in full, so the
         // formatting has to be 64-bit as well.
         m_me.m_i64Money = 1;
       },
       [] { g_bcUI.RequestSplitMagicStone(); }, "", "box:Pay 5000000000 gold"},
      {"other editions: the amount before the whole unit text",
       [&] {
         UsePlainMoneyUnit();
         W(92).in0 = S(49587, 6);
         Put(49587, 6, {.count = 5000});
         Type(5, "5000");
         // The same shortage in the Korean edition, which Fresh selected: the amount comes first
         // and the unit text follows whole.
         m_me.m_i64Money = 1;
       },
       [] { g_bcUI.RequestSplitMagicStone(); }, "", "box:5000000000text 309"},
  };
  Run(rows);
}

// The unit-action requests, with a registry for the mount and worn items.
class UnitActionRequestTest : public ItemRequestsTest {
 protected:
  // Adds a registered mount and the definition of its next stage to the base fixture. The mount is
  // not yet the player's companion; a case calls Ride for that.
  void SetUp() override {
    ItemRequestsTest::SetUp();
    InstallObjHandleHooks();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    m_mount = new BCVoUnit;
    ASSERT_NE(g_bcInstMgr.Add(m_mount), 0);
    auto* stage = new BCVoUnitDef(&g_bcVoDefMgr, kNext);
    stage->m_iDefId = kNext;
    stage->m_iLevel1 = 200;         // the level the next stage asks
    stage->m_iValue5 = 5000000000;  // its fee, past 32 bits
    ASSERT_EQ(g_bcVoDefMgr.AddDef(stage, uint32_t(kNext)), 1);
    // Makes sure that the game's own table leads from kMount to kNext; otherwise the level and fee
    // set above would belong to a stage nobody asks for.
    ASSERT_EQ(GetNextMountUnitId(kMount), kNext);
  }
  void TearDown() override {
    // The player's reference goes first, then the registry's objects and the registry, and the
    // base fixture last.
    m_me.SetCompanion(nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    ItemRequestsTest::TearDown();
  }
  // Makes the one registered mount the player's companion under the given id. The player also gets
  // a kind that the first evolution method accepts.
  void Ride(int mountId) {
    m_mount->m_iDefId = mountId;
    m_me.SetCompanion(m_mount);
    m_me.SetHasCompanion(1);
    m_me.m_iDefId = 12001;
  }
  static constexpr int kMount = 12100;
  static constexpr int kNext = 12105;
  // Added to the registry in SetUp and left to ClearAll; the fixture does not delete it.
  BCVoUnit* m_mount = nullptr;
};

TEST_F(UnitActionRequestTest, ChecksInOrderAndSendsTheUnitAction) {
  // The expected body in hex: "00" for the leading byte, then the nine words with 5056 as the
  // action code.
  const std::string action = "00" + Hex(WordBytes({kServerTick, 5056, kServerId, 0, 0, 0, 0, 0, 0}));
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string line, box;
    bool sends;
  };
  const Case cases[] = {
      {"no mount: nothing", [&] { m_me.m_iDefId = 12000; }, "", "", false},
      {"no stone", [&] { Ride(kMount); }, T(514), BoxOf(514), false},
      {"the last stage",
       [&] {
         // The stone is there, so text 566 is about 12000 having no further stage.
         Ride(12000);
         Put(49134, 0);
       },
       "", BoxOf(566), false},
      {"below the stage's level",
       [&] {
         Ride(kMount);
         Put(47836, 0, {}, true);
         // One below the level of 200 set in SetUp. The money is 0 as well, so the level is
         // checked before the fee.
         m_me.m_wLevel = 199;
       },
       "", "box:'200'" + T(11), false},
      {"below the stage's level, global",
       [&] {
         Ride(kMount);
         Put(49134, 0);
         m_me.m_wLevel = 199;
         // The global edition writes the text first and the number after it, without quotes.
         g_iNationCode = 4;
       },
       "", "box:" + T(11) + " 200", false},
      {"short of the 64-bit fee",
       [&] {
         Ride(kMount);
         Put(49134, 0);
         m_me.m_wLevel = 200;
         // One below 5,000,000,000. Cut to 32 bits the fee would be 705,032,704, and this money
         // would pass.
         m_me.m_i64Money = 4999999999;
       },
       "", "box:5000000000" + T(309), false},
      {"short of the fee, global: between the unit text's lines",
       [&] {
         // Fresh left no money, so the fee box appears, and its unit text carries the break that
         // the amount replaces.
         UseSplitMoneyUnit();
         Ride(kMount);
         Put(49134, 0);
         m_me.m_wLevel = 200;
         g_iNationCode = 4;
       },
       "", "box:Pay 5000000000 gold", false},
      {"Kel with the second stone only: no fee",
       [&] {
         Ride(kMount);
         Put(47836, 0);
         m_me.m_wLevel = 200;
         // There is no money, so the packet shows that the fee is waived when only 47836 is held.
         g_iNationCode = 3;
       },
       "", "", true},
      {"Kel with the first stone: the fee is asked",
       [&] {
         Ride(kMount);
         Put(49134, 0);
         // Both stones are held, and 49134 makes the fee due again even in this edition.
         Put(47836, 1);
         m_me.m_wLevel = 200;
         g_iNationCode = 3;
       },
       "", "box:5000000000" + T(309), false},
      {"paid",
       [&] {
         Ride(kMount);
         Put(49134, 0);
         m_me.m_wLevel = 200;
         m_me.m_i64Money = 5000000000;
       },
       "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Fresh());
    // Fresh knows nothing of companions, the player's kind or the unit text, so the loop puts
    // these back itself; a mount or text from one case would otherwise reach the next.
    m_me.SetCompanion(nullptr);
    m_me.SetHasCompanion(0);
    m_me.m_iDefId = 12000;
    UsePlainMoneyUnit();
    c.setup();
    g_bcUI.RequestMountEvolution();
    const Outcome out = Take();
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(out.box, c.box);
    // The mount evolution goes out as the common unit action 201; the code inside the body tells
    // it from the repairs.
    EXPECT_EQ(out.msgId, c.sends ? 201 : -1);
    if (c.sends) {
      EXPECT_EQ(Hex(out.body), action);
    }
  }
}

TEST_F(UnitActionRequestTest, RepairAllChecksTheCostOutsideTheKelEdition) {
  // Each point of wear costs 1000 / 100 = 10, so the durability of 50 set below makes a repair of
  // 500.
  Def(40500, {.itemClass = 2, .durability = 100, .repairBase = 1000});
  auto* worn = new BCEquipment;
  worn->m_pDef = g_bcVoDefMgr.FindDef(40500)->AsEquipmentDef();
  worn->m_iDefId = 40500;
  worn->SetDurability(50);
  // The item is registered before the equipment handle is set to it.
  ASSERT_NE(g_bcInstMgr.Add(worn), 0);
  m_me.m_hEquip[0].Set(worn);
  // Checks the cost by itself first, so that a wrong price is not mistaken for a wrong refusal.
  ASSERT_EQ(m_me.GetRepairCost(), 500);
  m_me.m_i64Money = 499;
  g_bcUI.RequestRepairAll(false);
  Outcome out = Take();
  EXPECT_EQ(out.box, "box:500" + T(309));
  EXPECT_EQ(out.msgId, -1);
  // The money is still 499, one below the cost, so only the edition explains why the next call
  // sends.
  g_iNationCode = 3;
  g_bcUI.RequestRepairAll(true);
  out = Take();
  EXPECT_EQ(out.box, "");
  ASSERT_EQ(out.msgId, 201) << "the Kel edition sends without looking at the money";
  EXPECT_EQ(Hex(out.body), "00" + Hex(WordBytes({kServerTick, 1026, kServerId, 0, 0, 0, 0, 0, 0})));
  // The handle is emptied here because TearDown clears the registry that holds the item.
  m_me.m_hEquip[0].Set(nullptr);
}

TEST_F(ItemRequestsTest, QuestionsAnswerYesWithTheSameRequestWithoutTheQuestion) {
  Def(47001, {.grade = 300, .itemClass = 2, .equipKind = 1});
  Def(47004, {.grade = 305, .itemClass = 2});
  Def(47501);
  // Enough for every fee below, so the requests get as far as their questions.
  m_me.m_i64Money = 1LL << 40;

  // The merge's question: its yes is the merge window's OK.
  ItemTestWindow& merge = W(17);
  merge.main = S(48089, 1);
  merge.in0 = S(47001, 2);
  merge.in1 = S(47001, 3);
  Put(47001, 2, {.attackPlus = 1});
  g_bcUI.RequestMergeItem();
  // The callback is read while the question is still up; Take removes the box.
  EXPECT_EQ(YesCallback(), &OnMergeItemOk);
  EXPECT_EQ(Take().box, "ask:" + T(775));

  // The card trade's questions: their yes is the card-trade window's
  // request.
  ItemTestWindow& cards = W(20);
  cards.trade.aiValues[0] = 47501;
  cards.trade.aiValues[CardTradeValue(CARD_TRADE_CELL_OFFSET)] = 40;
  // The record is in cell 40, the same cell the trade values name, and 120 options are over the
  // 100 that bring up the question.
  Put(47501, 40, {.optionByte = 120});
  g_bcUI.RequestCardTrade();
  EXPECT_EQ(YesCallback(), &OnCardTradeRequest);
  EXPECT_EQ(Take().box, "ask:" + T(1593));

  // The jewel copy's question: its yes runs the copy again without it and
  // closes the box.
  ItemTestWindow& copy = W(31);
  copy.main = S(47300, 1);
  copy.in0 = S(47001, 5, 1);
  copy.in1 = S(47004, 6);
  // The bonus is on in1, in the bag at cell 6. The first input has source 1, so the question comes
  // from in1 alone.
  Put(47004, 6, {.attackPlus = 1});
  g_bcUI.RequestCopyJewel(true);
  ASSERT_EQ(YesCallback(), &OnCopyJewelConfirm);
  // The clock has not moved since the question, so asking must not have started a guard, or the
  // answer would be held back.
  EXPECT_EQ(OnCopyJewelConfirm(0, 0, nullptr), 1);
  const Outcome yes = Take();
  EXPECT_EQ(yes.box, "") << "the question box is closed";
  ASSERT_EQ(yes.msgId, 102);
  EXPECT_EQ(Hex(yes.body), Hex(WordBytes({47300, 1, 0, 47001, 5, 1, 47004, 6, 0, 0})));
  // The window is reset once over both passes; asking and then sending must not reset it twice.
  EXPECT_EQ(copy.resets, 1);

  // The grade and rare copies ask the same way.
  ItemTestWindow& grade = W(42);
  grade.main = S(47835, 1);
  grade.in0 = S(47001, 7);
  grade.in1 = S(47004, 8);
  // Needed for the copy to be possible at all; the level byte on in1 below is what raises the
  // question.
  Put(47001, 7, {.levelByte = 1});
  Put(47004, 8, {.levelByte = 1});
  g_bcUI.RequestCopyItemGrade(true);
  EXPECT_EQ(YesCallback(), &OnCopyItemGradeConfirm);
  EXPECT_EQ(Take().box, "ask:" + T(1291));
  ItemTestWindow& rare = W(36);
  rare.main = S(47708, 1);
  rare.in0 = S(47001, 7);
  rare.in1 = S(47004, 9);
  // Cell 9 is apart from the grade copy's cell 8, so this item has options and no level byte.
  Put(47004, 9, {.optionByte = 1});
  g_bcUI.RequestCopyRare(true);
  EXPECT_EQ(YesCallback(), &OnCopyRareConfirm);
  EXPECT_EQ(Take().box, "ask:" + T(1292));
  // The window and both items stay as they were, so the edition alone decides that the copy is
  // sent at once.
  g_iNationCode = 1;
  g_bcUI.RequestCopyRare(true);
  EXPECT_EQ(Take().msgId, 126) << "only the Korean edition asks";
}

TEST(RequestThrottleTest, BlocksByTheUnsignedDifference) {
  RequestThrottle stamp;
  // The difference from a stamp of 0 would be 5, well inside 1000, so a stamp that was never set
  // needs a case of its own or early clicks would be lost.
  EXPECT_FALSE(stamp.Blocks(5, 1000)) << "a stamp that never sent";
  // Close to the top of the 32-bit range: 1000 ms later the clock reads 744, and the unsigned
  // difference is still 1000.
  stamp.MarkSent(0xFFFFFF00u);
  EXPECT_TRUE(stamp.Blocks(0xFFFFFF00u + 1000, 1000)) << "the clock wrapped";
  EXPECT_FALSE(stamp.Blocks(0xFFFFFF00u + 1001, 1000));
  // The third argument makes the limit exclusive, so 499 blocks and 500 does not; without it a
  // difference equal to the limit blocks.
  EXPECT_TRUE(stamp.Blocks(0xFFFFFF00u + 499, 500, true));
  EXPECT_FALSE(stamp.Blocks(0xFFFFFF00u + 500, 500, true));
}

}  // namespace
