// The casino and lottery boxes: the result opening through the UI event,
// the buttons each result shows, the ball frames, and the choices and
// next-item uses at the test server byte for byte.
#include "ui/casino_lotto_boxes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/money_input_box.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {
// Writes the value low byte first, two digits a byte, as it lies in the packet: 0x0A0B0C0D gives
// "0d0c0b0a".
std::string Hex32(uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof(out), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
  return out;
}
// Builds the whole expected body as hex: one zero byte, then tick, code, actor and two parameters
// of four bytes each, then 16 zero bytes, 37 bytes in all. The tick and the actor are the
// constants that SetUp plants, so both places must change together.
std::string UnitAction(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0) {
  return "00" + Hex32(0x0A0B0C0D) + Hex32(code) + Hex32(0x01020304) + Hex32(p1) + Hex32(p2) + std::string(32, '0');
}

// Puts a player with two empty bags and two boxes with real buttons behind the globals that the
// actions read. A test that sends calls Connect first and Finish last; the others run without a
// server.
class CasinoLottoBoxesTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    BagItemSpec one;
    // The two chance items and the prize 40100 must be added before OpenDefs. An id left out here,
    // such as 49999, has no definition in these tests.
    for (int id : {CASINO_CHANCE_ITEM, LOTTO_CHANCE_ITEM, 40100}) AddItemDef(id, one);
    ASSERT_EQ(OpenDefs(), 1);
    // The sequence number and tick are set to known values so that packets can be compared with
    // fixed bytes.
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    m_me.InitFromDef(nullptr);
    m_me.m_iServerId = 0x01020304;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    // The boxes get fresh buttons for each test, since Shown reads all CASINO_BUTTON_COUNT of them
    // without a null check. TearDown deletes them.
    for (int box : {CASINO_BOX, LOTTO_BOX}) {
      for (int i = 0; i < CASINO_BUTTON_COUNT; ++i) g_bcUI.m_inputBox[box].m_apButtons[i] = new BCButton;
    }
  }
  void TearDown() override {
    // The two boxes are the UI manager's, which lives for the process: they
    // go back closed, with no buttons, picture or ball count of this test.
    for (int box : {CASINO_BOX, LOTTO_BOX}) {
      BCMoneyInputBox& b = g_bcUI.m_inputBox[box];
      for (BCButton*& button : b.m_apButtons) {
        delete button;
        button = nullptr;
      }
      b.ReleaseBackground();
      b.m_bOpen = 0;
      b.m_iFrameCounter = b.m_iSecondCounter = 0;
    }
    PlatClearFakeClock();
    // The global holder points at m_me, a member of this fixture, so it has to let go before the
    // fixture is destroyed.
    g_bcMyUnit.ClearUnit();
    BagWorldTest::TearDown();
  }
  // Lays a single item into the cell of the main bag or, with second set, of the second bag.
  void Put(bool second, int id, int cell) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    bag.SetCellRecord(id, cell, uint16_t(cell), 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  // Gives one digit for each button in array order, 1 for shown: "0011" means that only buttons 2
  // and 3 are visible.
  static std::string Shown(int box) {
    std::string out;
    for (int i = 0; i < CASINO_BUTTON_COUNT; ++i) out += g_bcUI.m_inputBox[box].m_apButtons[i]->m_bShown ? '1' : '0';
    return out;
  }
  // The server picks the port, so it has to start before the client connects. Waiting for
  // "accepted" makes sure that the connection stands before anything is sent.
  void Connect() {
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // Waits for the packets first, as closing earlier could cut off some still on their way. The
  // list is read only after the server has ended, so a packet too many also shows up in the size
  // check.
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> packets = m_server.Events("packet");
    EXPECT_EQ(packets.size(), count);
    return packets;
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
};

TEST_F(CasinoLottoBoxesTest, TheResultEventOpensTheBoxAndASecondResultIsIgnored) {
  UIEvent event = MakeUIEvent(UIE_CASINO_OPEN);
  // Of the event's fields, a carries the result type, c the item and e the count. Update has to
  // run before the box changes, because posting only queues the event.
  event.a = 3;
  event.c = 40100;
  event.e = 6;
  g_bcUI.PostUIEvent(&event);
  g_bcUI.Update();
  const BCMoneyInputBox& box = g_bcUI.m_inputBox[CASINO_BOX];
  ASSERT_EQ(box.m_bOpen, 1);
  EXPECT_EQ(box.m_iResultType, 3);
  EXPECT_EQ(box.m_iItemId, 40100);
  EXPECT_EQ(box.m_iItemCount, 6);
  // The casino box is still open, so this type 5 without an item must leave type 3 and item 40100
  // in place.
  OpenCasinoResult(5, 0, 1);
  EXPECT_EQ(box.m_iResultType, 3);
  EXPECT_EQ(box.m_iItemId, 40100);
  // The lottery box opens although the casino box is still open: each box looks only at its own
  // state.
  event = MakeUIEvent(UIE_LOTTO_OPEN);
  event.a = 2;
  event.c = 40100;
  event.e = 1;
  g_bcUI.PostUIEvent(&event);
  g_bcUI.Update();
  EXPECT_EQ(g_bcUI.m_inputBox[LOTTO_BOX].m_bOpen, 1);
  EXPECT_EQ(g_bcUI.m_inputBox[LOTTO_BOX].m_iResultType, 2);
}

// With a prize, button 0 shows, joined by button 1 for the casino types 1 to 3 but not for type 5.
// Without a prize, button 2 shows, joined by button 3 when either bag holds the next chance item.
// In the third row a chance item lies in the bag, yet the prize still decides: "1100".
TEST_F(CasinoLottoBoxesTest, EachResultShowsItsButtons) {
  struct Case {
    bool casino;
    int type, item;
    bool mainChance, secondChance;
    const char* shown;
  } cases[] = {
      {true, 5, 40100, false, false, "1000"}, {true, 3, 40100, false, false, "1100"},
      {true, 1, 40100, true, false, "1100"},  {true, 1, 0, false, false, "0010"},
      {true, 1, 0, false, true, "0011"},      {false, 4, 0, true, false, "0011"},
      {false, 4, 0, false, false, "0010"},    {false, 5, 40100, false, false, "1000"},
      {true, 2, 49999, false, false, "1100"},  // a prize without a definition
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.item) + (c.casino ? " casino" : " lotto"));
    // Empties both bags, otherwise a chance item from an earlier row would still light button 3 in
    // a later one.
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3);
    const int chance = c.casino ? CASINO_CHANCE_ITEM : LOTTO_CHANCE_ITEM;
    if (c.mainChance) Put(false, chance, 9);
    if (c.secondChance) Put(true, chance, 4);
    const int box = c.casino ? CASINO_BOX : LOTTO_BOX;
    // An open box ignores a new result, so it is closed by hand before each row.
    g_bcUI.m_inputBox[box].m_bOpen = 0;
    if (c.casino)
      OpenCasinoResult(c.type, c.item, 1);
    else
      OpenLottoResult(c.type, c.item, 1);
    EXPECT_EQ(Shown(box), c.shown);
  }
}

TEST_F(CasinoLottoBoxesTest, TheBallStepsOnceASecond) {
  BCMoneyInputBox& box = g_bcUI.m_inputBox[CASINO_BOX];
  box.m_pBackground = new BCImage;  // empty: the frame runs, nothing is drawn
  box.m_bOpen = 1;
  box.m_iItemId = 40100;
  PlatSetFakeClock(10000);
  box.m_dwOpenTime = box.m_dwSecondTime = 10000;
  box.m_iFrameCounter = box.m_iSecondCounter = 0;  // as an opening leaves them
  std::vector<int> frames;
  // At 10999 only 999 ms have passed and the frame stays 0; at 11000 the full second is reached
  // and it becomes 1. At 13000 the counter is 3, which wraps to frame 0.
  for (uint32_t t : {10000u, 10500u, 10999u, 11000u, 11500u, 12000u, 13000u}) {
    PlatSetFakeClock(t);
    DrawCasinoBox(&box);
    frames.push_back(box.m_iFrameCounter % 3);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));
  box.m_bOpen = 0;
  PlatSetFakeClock(20000);
  DrawCasinoBox(&box);
  EXPECT_EQ(box.m_iFrameCounter, 3);  // a closed box does not step
}

TEST_F(CasinoLottoBoxesTest, ChoicesAndNextItemUsesReachTheServer) {
  Connect();
  // The casino item lies only in the second bag and the lottery item only in the main bag, so the
  // two item uses below take different paths.
  Put(true, CASINO_CHANCE_ITEM, 5);
  Put(false, LOTTO_CHANCE_ITEM, 12);
  struct Step {
    int32_t (*action)(intptr_t, intptr_t, BCButton*);
    int box;
    int answer;
  } steps[] = {
      {SendCasinoChoice1, CASINO_BOX, 1}, {SendCasinoChoice2, CASINO_BOX, 1}, {SendLottoChoice1, LOTTO_BOX, 1},
      {SendLottoChoice2, LOTTO_BOX, 1},   {UseNextCasinoItem, CASINO_BOX, 1}, {UseNextLottoItem, LOTTO_BOX, 1},
  };
  // The order of the steps is the order of the expected packets. Each box is opened by hand first,
  // so that the check after the action proves that the action closed it.
  for (const Step& s : steps) {
    g_bcUI.m_inputBox[s.box].m_bOpen = 1;
    EXPECT_EQ(s.action(0, 0, nullptr), s.answer);
    EXPECT_EQ(g_bcUI.m_inputBox[s.box].m_bOpen, 0);
  }
  // The casino item now also in the main bag: the main bag goes first.
  Put(false, CASINO_CHANCE_ITEM, 30);
  EXPECT_EQ(UseNextCasinoItem(0, 0, nullptr), 1);
  // Without a lottery item nothing is used.
  m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  // The refusal must send nothing: the six steps and the one repeated casino use make the seven
  // packets that Finish demands.
  EXPECT_EQ(UseNextLottoItem(0, 0, nullptr), 0);
  std::vector<std::string> packets = Finish(7);
  // An item use names the item and its cell. From the second bag it goes out as 8016, from the
  // main bag as 8005, which is why the casino item appears under both codes.
  const std::string expected[] = {UnitAction(3015),
                                  UnitAction(3014),
                                  UnitAction(3018),
                                  UnitAction(3017),
                                  UnitAction(8016, CASINO_CHANCE_ITEM, 5),
                                  UnitAction(8005, LOTTO_CHANCE_ITEM, 12),
                                  UnitAction(8005, CASINO_CHANCE_ITEM, 30)};
  // Bounded by both sizes, so a wrong packet count is reported by Finish and does not lead to a
  // read past either list.
  for (size_t i = 0; i < packets.size() && i < std::size(expected); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), "201") << i;
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i]) << i;
  }
}
}  // namespace
