// The make-500 (46) and make-500-to-400 (47) windows against the test
// server: requests 160 (one step with an empty material slot, then the
// chooser's 1500) and 163 as the server reads them, and the scripted
// answers 161 and 164 shown by each window through UI events 60 and 63.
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
#include "windows/itemproc/make_500_item_panels.h"

namespace {
constexpr int kUp400 = 41004, kUp500 = 41005, kDown1500 = 42015, kDown1400 = 42014;
constexpr int kLeft = 100, kTop = 20;

// The answers are used in order: the first request 160 gets code 1 with value 1, the second code 0
// with value 0, and request 163 gets code 5. The test must therefore send the one-step request
// before the chooser's.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"grade_answers":{"160":{"codes":[1,0],"values":[1,0]},"163":{"codes":[5]}}}}])";

std::string T(int id) { return "text " + std::to_string(id); }

class Make500WindowsServerTest : public CardWindowWorld {
 protected:
  // Set in the constructor so that it already holds when the base class's SetUp runs.
  Make500WindowsServerTest() { m_bCapture = false; }
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 55, 522, 525, 893, 894, 1788};
    InsertNumberedTexts(kTexts);
    // A failed assertion inside the helper would only leave the helper; this wrapper ends SetUp as
    // well, before the windows are registered.
    ASSERT_NO_FATAL_FAILURE(ConnectServerWorld(m_server, kScript));
    for (BCGradeChangePanel* window : Windows()) {
      PlaceWindow(*window, kLeft, kTop);
      window->SetupGradeBox();
      g_bcUI.SetPanel(window->Spec().iPanelId, window);
    }
  }
  void TearDown() override {
    EndServerWorld(Windows());
    CardWindowWorld::TearDown();
  }
  std::vector<BCGradeChangePanel*> Windows() { return {&m_up, &m_down}; }
  static bool WaitForAnswerBox() {
    // An open box from an earlier answer would end the wait at once, so the test takes each box
    // before it sends the next request.
    return UpdateUiUntil([] { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; });
  }
  void RightClick(BCGradeChangePanel& window, int cell) {
    window.OnRButtonUp(CellX(kLeft, cell % 8), CellY(kTop, cell / 8));
  }
  void Grade(int id, int grade, int next) {
    Def(id, {.grade = grade});
    // The cast is unchecked, so this relies on the Def call above having made an equipment
    // definition under the same id.
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_iNextGradeDefId = next;
  }

  TestServerProcess m_server;
  BCMake500ItemPanel m_up;
  BCMake500To400ItemPanel m_down;
};

TEST_F(Make500WindowsServerTest, RequestsArriveByteForByteAndTheAnswersShowTheirTexts) {
  Grade(kUp400, 400, kUp500);
  Grade(kUp500, 500, 0);
  Grade(kDown1500, 1500, kDown1400);
  Grade(kDown1400, 1400, 0);
  Def(49135);
  Def(49136);
  Put(49135, 0);
  Put(kUp400, 9);
  Put(49136, 1);
  Put(kDown1500, 10);
  // Exactly the eleven-step fee from 400 to 1500. The one-step request goes first, so neither it
  // nor its answer may lower the money held here.
  m_me.m_i64Money = 11000000000;

  // One step up, the material slot empty: 161 code 1 value 1 gives 894.
  m_up.OpenAt(0, 0);
  ASSERT_EQ(m_up.m_bVisible, 1);
  RightClick(m_up, 0);
  RightClick(m_up, 9);
  PressButton(m_up.m_apButtons[1]);
  ASSERT_TRUE(WaitForAnswerBox());
  EXPECT_EQ(TakeBox(), "box:" + T(894));
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(894)});
  EXPECT_EQ(m_up.m_inputSlots[0].iItemId, 0);

  // The chooser's OK with 1500 preselected: code 0 gives 522 and closes it.
  RightClick(m_up, 0);
  RightClick(m_up, 9);
  // Button 1 sends the one-step change straight away, while button 2 opens the chooser and nothing
  // is sent until its OK.
  PressButton(m_up.m_apButtons[2]);
  ASSERT_TRUE(m_up.IsGradeBoxOpen());
  ASSERT_EQ(m_up.GetChosenGrade(), 1500);
  OnMake500GradeOk(0, 0, nullptr);
  ASSERT_TRUE(WaitForAnswerBox());
  EXPECT_EQ(TakeBox(), "box:" + T(522));
  EXPECT_FALSE(m_up.IsGradeBoxOpen());
  m_up.Close();

  // One step down: 164 code 5 gives 1788.
  m_down.OpenAt(0, 0);
  ASSERT_EQ(m_down.m_bVisible, 1);
  RightClick(m_down, 1);
  RightClick(m_down, 10);
  PressButton(m_down.m_apButtons[1]);
  ASSERT_TRUE(WaitForAnswerBox());
  EXPECT_EQ(TakeBox(), "box:" + T(1788));
  EXPECT_EQ(m_down.m_mainSlot.iItemId, 0);

  // The order matters: the server must have logged all three packets before the connection closes,
  // and its exit is awaited before the log is read.
  ASSERT_EQ(m_server.WaitEvents("packet", 3, 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 3u);
  // The first two bodies differ only in the last word, 0 for one step and 1500 for the chosen
  // grade. The zero before it is the empty material slot.
  const std::string bodies[] = {Hex(WordBytes({49135, 0, 0, kUp400, 9, 0, 0, 0})),
                                Hex(WordBytes({49135, 0, 0, kUp400, 9, 0, 0, 1500})),
                                Hex(WordBytes({49136, 1, 0, kDown1500, 10, 0, 0, 0}))};
  const char* ids[] = {"160", "160", "163"};
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), ids[i]);
    EXPECT_EQ(JsonField(packets[i], "body"), bodies[i]);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
