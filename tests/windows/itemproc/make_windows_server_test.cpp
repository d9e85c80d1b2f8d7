// The make-400 (38) and make-500-to-hero-tears (57) windows against the
// test server: requests 132 and 226 (28 bytes each) as the server reads
// them, and the scripted answers 133 and 227 shown through
// g_itemMakeResult by each window's poll.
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
#include "windows/itemproc/make_400_item_panel.h"
#include "windows/itemproc/make_hero_tears_panel.h"

namespace {
constexpr int kSword = 40300, kChain = 40500, kNext = 40501, kCommon = 47955;
constexpr int kLeft = 100, kTop = 20;

// Request 132 is answered by message 227 with code 3. The first 226 gets 133 with code 0 and the
// second gets 227 with code 4, so the lists are used up in order. Make-400 receives 227 and hero
// tears receives both, which shows that either message reaches the window that asked.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"make_answers":{"132":{"answer":[227],"codes":[3]},"226":{"answer":[133,227],"codes":[0,4]}}}}])";

std::string T(int id) { return "text " + std::to_string(id); }

class MakeWindowsServerTest : public CardWindowWorld {
 protected:
  // The constructor runs before SetUp, so CardWindowWorld::SetUp already finds the flag off.
  MakeWindowsServerTest() { m_bCapture = false; }
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 641};
    InsertNumberedTexts(kTexts);
    // A failed ASSERT inside the helper would leave only the helper. This wrapper stops SetUp as
    // well when the connection fails.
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
  std::vector<ItemProcPanel*> Windows() { return {&m_make400, &m_tears}; }
  // The answer comes over a real connection, so the UI is updated until the message box opens
  // instead of being polled once.
  static bool WaitForAnswerBox() {
    return UpdateUiUntil([] { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; });
  }
  void RightClick(ItemProcPanel& window, int cell) {
    window.OnRButtonUp(CellX(kLeft, cell % 8), CellY(kTop, cell / 8));
  }

  TestServerProcess m_server;
  BCMake400ItemPanel m_make400;
  BCMake500ToHeroTearsPanel m_tears;
};

TEST_F(MakeWindowsServerTest, RequestsArriveByteForByteAndTheAnswersShowTheirTexts) {
  Def(kSword, {.grade = 350});
  Def(MAKE_400_MATERIAL_ID);
  Def(kCommon);
  Def(kChain, {.grade = 500});
  Def(kNext, {.grade = 600});
  // Only the link is set; item 40310 itself is not defined in this test.
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kSword))->m_iUpgradeDefId = 40310;
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kChain))->m_iNextGradeDefId = kNext;
  Put(MAKE_400_MATERIAL_ID, 0);
  Put(kSword, 9);
  Put(kCommon, 2);
  Put(kChain, 33);
  m_me.m_i64Money = 50000000;

  // Make-400 with the common material: answer 227 code 3 gives text 12.
  m_make400.OpenWith(0);
  ASSERT_EQ(m_make400.m_bVisible, 1);
  RightClick(m_make400, 0);
  RightClick(m_make400, 9);
  RightClick(m_make400, 2);
  // The right click on cell 2 leaves the common material held, and this left click on the corner
  // of the extra slot puts it there.
  m_make400.OnLButtonUp(m_make400.m_rcExtraSlot.left, m_make400.m_rcExtraSlot.top);
  ASSERT_EQ(m_make400.m_extraSlot.iItemId, kCommon);
  PressButton(m_make400.m_apButtons[1]);
  ASSERT_TRUE(WaitForAnswerBox());
  EXPECT_EQ(TakeBox(), "box:" + T(12));
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(12)});
  EXPECT_EQ(m_make400.m_inputSlots[0].iItemId, 0);
  m_make400.Close();

  // Hero tears twice (no guard): 133 code 0 gives 641, 227 code 4 gives 393.
  m_tears.OpenWith(0);
  ASSERT_EQ(m_tears.m_bVisible, 1);
  // The first answer empties the input slot, so the item has to be clicked in again before the
  // second press.
  for (int text : {641, 393}) {
    SCOPED_TRACE(text);
    RightClick(m_tears, 33);
    ASSERT_EQ(m_tears.m_inputSlots[0].iItemId, kChain);
    PressButton(m_tears.m_apButtons[1]);
    ASSERT_TRUE(WaitForAnswerBox());
    EXPECT_EQ(TakeBox(), "box:" + T(text));
    EXPECT_EQ(m_tears.m_inputSlots[0].iItemId, 0);
  }

  // The server's report is read only after it has seen three packets, the connection is closed and
  // the process has ended, so a late packet or bad request cannot be missed.
  ASSERT_EQ(m_server.WaitEvents("packet", 3, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 3u);
  const std::string tears = Hex(WordBytes({0, 0, 0, kChain, 33, 0, 0}));
  // In sending order. The make-400 body has the material from cell 0, the sword from cell 9 and
  // the common material by id alone; the tears bodies leave the three material words at 0.
  const std::string bodies[] = {Hex(WordBytes({MAKE_400_MATERIAL_ID, 0, 0, kSword, 9, 0, kCommon})), tears, tears};
  const char* ids[] = {"132", "226", "226"};
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), ids[i]);
    EXPECT_EQ(JsonField(packets[i], "body"), bodies[i]);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
