// The card (22), Santa (58) and swim (63) exchange windows against the test
// server: each window's request 57 as the server reads it (64 bytes: ids,
// cells and sources in slot order, a zero fourth entry), one message per
// press within the 1000 ms and 500 ms guards, and the scripted answers 58
// and server notice 12 shown (or not) as the windows' polls take them.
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
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/server_notice.h"
#include "windows/itemproc/exchange_card_panel.h"
#include "windows/itemproc/seasonal_exchange_panels.h"

namespace {
constexpr int kCardC = 48018, kCardD = 48019, kReward = 49599;
constexpr int kSantaA = 30218, kSantaB = 30219, kSantaC = 30318;
constexpr int kSwimA = 30227, kSwimB = 30228, kSwimC = 30229;
constexpr int kLeft = 100, kTop = 20;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"exchange_answers":[{"code":0,"value":49599},{"notice":12},{"code":2,"value":7},)"
    R"({"code":1,"value":7}]}}])";

std::string T(int id) { return "text " + std::to_string(id); }

class ExchangeWindowsServerTest : public CardWindowWorld {
 protected:
  ExchangeWindowsServerTest() { m_bCapture = false; }
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {54, 55, 159, 160, 163, 168, 247, 609, 816, 831, 997};
    InsertNumberedTexts(kTexts);
    // The server notices (86) are the app's family; 12 is the one this
    // window's mailbox hears.
    RegisterServerNoticeMsgHandler(GetMsgHandlerTable());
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
  std::vector<ItemProcPanel*> Windows() { return {&m_card, &m_santa, &m_swim}; }
  static bool BoxOpen() { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; }
  static bool AnswerPending() {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    return g_eventExchangeResult.iValue != PANEL_RESULT_NONE;
  }

  TestServerProcess m_server;
  BCExchangeCardPanel m_card;
  BCExchangeSanta2XMasMarblePanel m_santa;
  BCExchangeSwim2BigWaterMelonPanel m_swim;
};

TEST_F(ExchangeWindowsServerTest, EachWindowSendsItsSetAndTheAnswersActAsScripted) {
  Def(kCardC, {.itemClass = 5, .stackable = 1});
  Def(kCardD, {.itemClass = 9, .stackable = 1});
  Def(kReward, {.name = "Dal"});
  for (int id : {kSantaA, kSantaB, kSantaC, kSwimA, kSwimB, kSwimC}) Def(id);
  Put(kCardC, 30);
  Put(kCardD, 9);
  Put(kSantaA, 40);
  Put(kSantaB, 41);
  Put(kSantaC, 42);
  Put(kSwimA, 50);
  Put(kSwimB, 51);
  Put(kSwimC, 52);

  // The card set 48018 + 48019 (row 11); two presses send one request.
  m_card.OpenWith(0);
  ASSERT_EQ(m_card.m_bVisible, 1);
  DropOnSlot(m_card, kLeft, kTop, 30, 0);
  DropOnSlot(m_card, kLeft, kTop, 9, 2);
  PressButton(m_card.m_apButtons[1]);
  PressButton(m_card.m_apButtons[1]);
  ASSERT_TRUE(UpdateUiUntil(BoxOpen));
  EXPECT_EQ(TakeBox(), "box:Dal" + T(159));
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"Dal" + T(159)});
  EXPECT_EQ(m_card.m_inputSlots[0].iItemId, 0) << "the answer empties the slots";

  // Again after the guard: the notice 12 answers, closing the open box
  // and emptying the slots without a text of the window.
  PlatAdvanceFakeClock(1001);
  DropOnSlot(m_card, kLeft, kTop, 30, 0);
  DropOnSlot(m_card, kLeft, kTop, 9, 2);
  PressButton(m_card.m_apButtons[1]);
  ReportBox(163);
  ASSERT_TRUE(UpdateUiUntil([&] { return m_card.m_inputSlots[0].iItemId == 0; }));
  EXPECT_FALSE(BoxOpen()) << "999 closed the box";
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(609)});
  m_card.Close();

  // The Santa window sends and closes; its answer waits in the mailbox
  // while no window of it is shown, and opening the swim window drops it.
  m_santa.OpenWith(0);
  ASSERT_EQ(m_santa.m_bVisible, 1);
  DropOnSlot(m_santa, kLeft, kTop, 40, 0);
  DropOnSlot(m_santa, kLeft, kTop, 41, 1);
  DropOnSlot(m_santa, kLeft, kTop, 42, 2);
  PressButton(m_santa.m_apButtons[1]);
  EXPECT_EQ(m_santa.m_bVisible, 0);
  ASSERT_TRUE(UpdateUiUntil(AnswerPending));
  EXPECT_FALSE(BoxOpen()) << "no window took the answer";

  // The swim window: Enter twice sends once, then asks for three items.
  m_swim.OpenWith(0);
  EXPECT_FALSE(AnswerPending());
  for (int cell : {50, 51, 52}) m_swim.OnRButtonUp(CellX(kLeft, cell % 8), CellY(kTop, cell / 8));
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(TakeBox(), "box:" + T(997));
  ASSERT_TRUE(UpdateUiUntil(BoxOpen));
  EXPECT_EQ(TakeBox(), "box:" + T(160));
  EXPECT_EQ(m_swim.m_bVisible, 1);

  ASSERT_EQ(m_server.WaitEvents("packet", 4, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 4u);
  const std::string card = Hex(WordBytes({kCardC, 0, kCardD, 0, 30, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::string bodies[] = {card, card,
                                Hex(WordBytes({kSantaA, kSantaB, kSantaC, 0, 40, 41, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0})),
                                Hex(WordBytes({kSwimA, kSwimB, kSwimC, 0, 50, 51, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0}))};
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), "57");
    EXPECT_EQ(JsonField(packets[i], "body"), bodies[i]);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
