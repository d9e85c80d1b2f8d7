// The rainbow-Dal (43), pumpkin-mask (67) and world-cup flag (91) exchange
// windows against the test server: request 148 with the typed count at
// offset 128 and the two requests 57 as the server reads them, byte for
// byte, and the scripted answers 149 and 58 as the windows take them (an
// unknown item shows nothing; a closed window shows nothing and its next
// opening drops the answer; 149 after the world-cup request goes to the
// open rainbow-Dal window, which shares its mailbox).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "card_window_fixture.h"
#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/input/ui_locks.h"
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"
#include "windows/itemproc/exchange_rainbow_dal_panel.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"

namespace {
constexpr int kRainbow = 49102, kMaskA = 49331, kMaskC = 49333, kFlag = 48450;
constexpr int kPrize = 45100;
constexpr int kLeft = 100, kTop = 20;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"dal_answers":[{"code":0,"value":45100,"count":7},{"code":0,"value":45999,"count":2}],)"
    R"("exchange_answers":[{"code":0,"value":45100},{"answer":149,"code":0,"value":45100,"count":3}]}}])";

std::string T(int id) { return "text " + std::to_string(id); }

class NamedExchangeServerTest : public CardWindowWorld {
 protected:
  NamedExchangeServerTest() { m_bCapture = false; }
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {54, 55, 159, 160, 263, 393, 494, 633, 634, 1015, 1666};
    InsertNumberedTexts(kTexts);
    ASSERT_NO_FATAL_FAILURE(ConnectServerWorld(m_server, kScript));
    for (ItemProcPanel* window : Windows()) {
      PlaceWindow(*window, kLeft, kTop);
      g_bcUI.SetPanel(window->Spec().iPanelId, window);
    }
  }
  void TearDown() override {
    EndServerWorld(Windows());
    CardWindowWorld::TearDown();
  }
  std::vector<ItemProcPanel*> Windows() { return {&m_rainbow, &m_pumpkin, &m_flag}; }
  static bool BoxOpen() { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; }
  static bool Pending(const PanelResult& mailbox) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    return mailbox.iValue != PANEL_RESULT_NONE;
  }
  // The count box's OK with that text typed.
  void Count(const char* typed) {
    g_bcUI.OpenInputBox3();
    Type(3, typed);
    ConfirmRainbowDalCount(0, 0, nullptr);
  }

  TestServerProcess m_server;
  BCExchangeRainbowDalPanel m_rainbow;
  BCExchangePumpkinMask2ScrollPanel m_pumpkin;
  BCExchangeWorldCupFlagPanel m_flag;
};

TEST_F(NamedExchangeServerTest, RequestsByteForByteAndTheScriptedAnswers) {
  Def(kRainbow, {.stackable = 1, .name = "Rainbow"});
  Def(kPrize, {.name = "Prize"});
  for (int id : {kMaskA, kMaskC, kFlag}) Def(id);
  Put(kRainbow, 17, {.count = 5});
  Put(kMaskA, 40);
  Put(kMaskC, 41);
  Put(kMaskA, 42);
  Put(kFlag, 60);

  // Rainbow-Dal: 6 of 5 pieces is refused, 5 goes out; 149 names the
  // prize and its count.
  m_rainbow.OpenWith(0);
  ASSERT_EQ(m_rainbow.m_bVisible, 1);
  DropOnSlot(m_rainbow, kLeft, kTop, 17, 0);
  PressButton(m_rainbow.m_apButtons[1]);
  Count("6");
  EXPECT_EQ(TakeBox(), "box:'Rainbow'" + T(634));
  PlatAdvanceFakeClock(1001);
  Count("5");
  const std::string received = "'Prize 7" + T(263) + "'" + T(494);
  ASSERT_TRUE(UpdateUiUntil(BoxOpen));
  EXPECT_EQ(TakeBox(), "box:" + received);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{received});
  EXPECT_EQ(m_rainbow.m_inputSlots[0].iItemId, 0) << "the answer empties the slot";

  // Again: the answer names an unknown item; the slot empties, nothing is shown.
  PlatAdvanceFakeClock(1001);
  DropOnSlot(m_rainbow, kLeft, kTop, 17, 0);
  Count("2");
  ASSERT_TRUE(UpdateUiUntil([&] { return m_rainbow.m_inputSlots[0].iItemId == 0; }));
  EXPECT_FALSE(BoxOpen());
  EXPECT_TRUE(TakeSystemChatLines().empty());

  // Pumpkin masks: three go out and the window closes; the answer 58 waits
  // unseen and the next opening drops it. A second request within 1000 ms
  // sends nothing and still closes the window.
  m_pumpkin.OpenWith(0);
  ASSERT_EQ(m_pumpkin.m_bVisible, 1);
  DropOnSlot(m_pumpkin, kLeft, kTop, 40, 0);
  DropOnSlot(m_pumpkin, kLeft, kTop, 41, 1);
  DropOnSlot(m_pumpkin, kLeft, kTop, 42, 2);
  PressButton(m_pumpkin.m_apButtons[1]);
  EXPECT_EQ(m_pumpkin.m_bVisible, 0);
  ASSERT_TRUE(UpdateUiUntil([] { return Pending(g_eventExchangeResult); }));
  EXPECT_FALSE(BoxOpen()) << "a closed window shows no answer";
  m_pumpkin.OpenWith(0);
  EXPECT_FALSE(Pending(g_eventExchangeResult)) << "opening drops it";
  DropOnSlot(m_pumpkin, kLeft, kTop, 40, 0);
  DropOnSlot(m_pumpkin, kLeft, kTop, 41, 1);
  DropOnSlot(m_pumpkin, kLeft, kTop, 42, 2);
  PressButton(m_pumpkin.m_apButtons[1]);
  EXPECT_EQ(m_pumpkin.m_bVisible, 0);

  // The world-cup flag: 57 with entry 0 only, the window closes, and the
  // scripted 149 is shown by the open rainbow-Dal window.
  m_flag.OpenWith(0);
  ASSERT_EQ(m_flag.m_bVisible, 1);
  DropOnSlot(m_flag, kLeft, kTop, 60, 0);
  PressButton(m_flag.m_apButtons[1]);
  EXPECT_EQ(m_flag.m_bVisible, 0);
  const std::string flagPrize = "'Prize 3" + T(263) + "'" + T(494);
  ASSERT_TRUE(UpdateUiUntil(BoxOpen));
  EXPECT_EQ(TakeBox(), "box:" + flagPrize);

  ASSERT_EQ(m_server.WaitEvents("packet", 4, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 4u);
  std::vector<uint32_t> dal(41, 0);
  dal[1] = kRainbow;
  dal[11] = 17;
  dal[32] = 5;
  std::vector<uint32_t> dal2 = dal;
  dal2[32] = 2;
  const std::pair<std::string, std::string> expected[] = {
      {"148", Hex(WordBytes(dal))},
      {"148", Hex(WordBytes(dal2))},
      {"57", Hex(WordBytes({kMaskA, kMaskC, kMaskA, 0, 40, 41, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
      {"57", Hex(WordBytes({kFlag, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
  };
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), expected[i].first);
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i].second);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
