// The front-end menu on the recording null device with the fake clock: the
// loop's ends, the deferred release, Escape and Enter, the inbox, and the
// login and server screens' answers as tables of cases. The game connection
// is a loopback peer without a worker, so a test reads exactly what was
// sent and sets the reply fields itself.
#include "frontend/sel_char_menu.h"

#include <gtest/gtest.h>

#include "front_end_menu_fixture.h"

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/front_end_hooks.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_menus.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "platform/system/local_time.h"
#include "platform/window/message_queue.h"
#include "support/game_conn_capture.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_list_box.h"
#include "ui/message_menu.h"

namespace {

// ---- The loop ----------------------------------------------------------------

// WM_CLOSE ends the loop at once, whatever waits; the entry point then
// closes the game connection.
TEST_F(SelCharMenuTest, CloseEndsTheLoopAtOnceEvenWhileARequestWaits) {
  Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_SERVER_LOGIN);
  PlatPostMessage(nullptr, WM_CLOSE, 0, 0);
  EXPECT_EQ(Menu().RunModal(), 0);
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_SERVER_LOGIN);

  g_iLoginPort = uint16_t(m_capture.m_peer.m_iPort);
  PlatPostMessage(nullptr, WM_QUIT, 0, 0);
  char name[FRONT_END_NAME_SIZE] = "unchanged";
  int zone = -5;
  EXPECT_EQ(RunServerSelectMenu(0, 0, name, &zone), 0);
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
  EXPECT_STREQ(name, "unchanged");
  EXPECT_EQ(zone, -5);
}

// An inactive window: messages are still pumped, but nothing opens,
// updates or draws.
TEST_F(SelCharMenuTest, InactiveWindowPumpsButNeitherOpensNorDraws) {
  g_bAppActive = 0;
  Menu().ChangeMode(SC_MENU_ID_LOGIN);
  Menu().SetResult(MENU_RESULT_GO_ON);  // would end the loop at once if it ran
  auto* device = static_cast<GfxNullDevice*>(GfxGetDevice());
  const uint32_t presentsBefore = device->Counts().present;
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PlatPostMessage(nullptr, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(Menu().RunModal(), 0);
  closer.join();
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED) << "no Open ran";
  EXPECT_EQ(device->Counts().present, presentsBefore);
}

// The loop ends by the result; the hand-back gives the character of the
// selected slot: its name (16 characters at most), value A sign-extended
// as the zone, and its class; no character there answers 0.
TEST_F(SelCharMenuTest, ResultOneHandsBackTheSelectedCharacter) {
  Menu().m_iMode = SC_MENU_ID_SEL_CHAR;
  Menu().m_iState = MENU_STATE_OPEN;
  Menu().SetResult(MENU_RESULT_GO_ON);
  EXPECT_EQ(Menu().RunModal(), 1);
  Menu().SetResult(MENU_RESULT_QUIT);
  EXPECT_EQ(Menu().RunModal(), 0);

  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    CharSlotInfo& slot = g_charSlots[3];
    std::memset(slot.szName, 'H', sizeof slot.szName);  // no terminator in the record
    slot.bUsed = 1;
    slot.bySlot = 7;
    slot.byClass = 2;
    slot.iValueA = 0xFFFE;
  }
  char name[FRONT_END_NAME_SIZE];
  int zone = 0;
  Menu().m_iSelectedSlot = 3;
  EXPECT_EQ(HandBackSelectedChar(name, &zone), 0) << "no record has slot number 3";
  Menu().m_iSelectedSlot = 7;
  g_iChosenCharClass = 0;
  ASSERT_EQ(HandBackSelectedChar(name, &zone), 1);
  EXPECT_EQ(std::string(name), std::string(16, 'H'));
  EXPECT_EQ(zone, -2);
  EXPECT_EQ(g_iChosenCharClass, 2);
}

// ---- Deferred release ----------------------------------------------------------

// A button that changes the mode from its own callback: the handler still
// finds the screen's controls; they are freed once it returned.
TEST_F(SelCharMenuTest, ReleaseAskedByAButtonRunsAfterTheHandler) {
  ServerRows(2);
  OpenMode(SC_MENU_ID_SEL_SERVER);
  ASSERT_NE(Menu().m_pServerList, nullptr);
  static int s_iSeen;
  s_iSeen = -1;
  ButtonDef row;
  row.iId = 5;
  row.x = 10;
  row.y = 10;
  row.pfnLCallback = [](intptr_t, intptr_t, BCButton* self) -> int32_t {
    GoToFrontEndMode(SC_MENU_ID_LOGIN, 0, self);
    // Still in its slot and the list still there: nothing was freed.
    s_iSeen = g_bcSelCharMenu.m_apButtons[2] == self && g_bcSelCharMenu.m_pServerList != nullptr && self->m_iId == 5;
    return 1;
  };
  ButtonDef rows[2] = {row, ButtonDef{}};
  Menu().CreateButtons(rows);
  ASSERT_NE(Menu().m_apButtons[2], nullptr);
  Menu().OnLButtonDown(10, 10);
  Menu().OnLButtonUp(10, 10);
  EXPECT_EQ(s_iSeen, 1);
  EXPECT_NE(Menu().m_bReleasePending, 0);
  EXPECT_NE(Menu().m_pServerList, nullptr);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
  Menu().RunDeferredRelease();
  EXPECT_EQ(Menu().m_pServerList, nullptr);
  EXPECT_EQ(Menu().m_apButtons[0], nullptr);
  EXPECT_EQ(Menu().m_bReleasePending, 0);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED) << "the mode change still waits for its Open";
}

// ---- Escape and Enter ------------------------------------------------------------

TEST_F(SelCharMenuTest, EscapeByModeAndEdition) {
  struct Case {
    int nation, mode;
    int result, nextMode, nextState;
  } cases[] = {
      {0, SC_MENU_ID_SEL_CHAR, MENU_RESULT_RUNNING, SC_MENU_ID_SEL_SERVER, MENU_STATE_MODE_CHANGED},
      {4, SC_MENU_ID_SEL_CHAR, MENU_RESULT_QUIT, SC_MENU_ID_SEL_CHAR, MENU_STATE_IDLE},
      {0, SC_MENU_ID_MAKE_CHAR, MENU_RESULT_RUNNING, SC_MENU_ID_SEL_CHAR, MENU_STATE_MODE_CHANGED},
      {0, SC_MENU_ID_LOAD_CHAR, MENU_RESULT_RUNNING, SC_MENU_ID_SEL_CHAR, MENU_STATE_MODE_CHANGED},
      {0, SC_MENU_ID_LOGIN, MENU_RESULT_QUIT, SC_MENU_ID_LOGIN, MENU_STATE_IDLE},
      {2, SC_MENU_ID_SEL_SERVER, MENU_RESULT_RUNNING, SC_MENU_ID_LOGIN, MENU_STATE_MODE_CHANGED},
      {4, SC_MENU_ID_SEL_SERVER, MENU_RESULT_QUIT, SC_MENU_ID_SEL_SERVER, MENU_STATE_IDLE},
      {0, SC_MENU_ID_CREDIT, MENU_RESULT_RUNNING, SC_MENU_ID_LOGIN, MENU_STATE_MODE_CHANGED},
      {0, SC_MENU_ID_MAKE_ID, MENU_RESULT_RUNNING, SC_MENU_ID_MAKE_ID, MENU_STATE_OPEN},
      {1, SC_MENU_ID_NOTICE_18, MENU_RESULT_RUNNING, SC_MENU_ID_NOTICE_18, MENU_STATE_OPEN},
      {1, SC_MENU_ID_NOTICE_PK, MENU_RESULT_RUNNING, SC_MENU_ID_NOTICE_PK, MENU_STATE_OPEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + "/" + std::to_string(c.mode));
    g_iNationCode = c.nation;
    Menu().m_iMode = c.mode;
    Menu().m_iState = MENU_STATE_OPEN;
    Menu().m_iResult = MENU_RESULT_RUNNING;
    FrontEndEscapeKey();
    EXPECT_EQ(Menu().m_iResult, c.result);
    EXPECT_EQ(Menu().m_iMode, c.nextMode);
    EXPECT_EQ(Menu().m_iState, c.nextState);
  }
}

// Enter in the character view with a box open presses the box's first
// button and does not start the game.
TEST_F(SelCharMenuTest, EnterWithABoxOpenPressesItsButtonOnly) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::strcpy(g_charSlots[0].szName, "Hero");
    g_charSlots[0].bUsed = 1;
  }
  Menu().m_iMode = SC_MENU_ID_SEL_CHAR;
  Menu().m_iState = MENU_STATE_OPEN;
  Menu().m_iSelectedSlot = 0;
  static int s_iPressed;
  s_iPressed = 0;
  Menu().ShowQuestion(
      "sure?", [](intptr_t, intptr_t, BCButton*) -> int32_t { return ++s_iPressed; }, 0, 0, nullptr);
  OnFrontEndEnterKey();
  EXPECT_EQ(s_iPressed, 1);
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_RUNNING);

  // Without the box the same Enter starts the selected character.
  Menu().CloseMessageBox();
  OnFrontEndEnterKey();
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_GO_ON);
}

// Enter on the server screen starts the server action only while nothing
// waits.
TEST_F(SelCharMenuTest, EnterOnTheServerScreenWhileARequestWaitsDoesNothing) {
  ServerRows(1);
  OpenMode(SC_MENU_ID_SEL_SERVER);
  std::strcpy(g_szAccount, "player");
  for (int subMode :
       {SC_MENU_MODE_WAITING_SERVER_LOGIN, SC_MENU_MODE_WAITING_CHAR_LIST, SC_MENU_MODE_WAITING_GUILD_MARKS}) {
    g_iSelectedServer.store(-1);
    Menu().m_iSubMode = subMode;
    OnFrontEndEnterKey();
    EXPECT_EQ(g_iSelectedServer.load(), -1) << subMode;
    EXPECT_EQ(Menu().m_iSubMode, subMode);
  }
  Menu().m_iSubMode = SC_MENU_MODE_NONE;
  OnFrontEndEnterKey();
  EXPECT_EQ(g_iSelectedServer.load(), 0);
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_SERVER_LOGIN);
  EXPECT_EQ(BoxText(), "T84");
}

// ---- Inbox -----------------------------------------------------------------------

TEST_F(SelCharMenuTest, InboxHandlesFiftyRecordsAPass) {
  for (int i = 0; i < 60; ++i) {
    FrontEndNetEvent* event = Menu().NewNetEvent();
    ASSERT_NE(event, nullptr);
    event->iKind = FRONT_END_NET_PW_REGISTERED;
    event->iResult = 0;
    Menu().PushNetEvent(event);
  }
  Menu().ProcessNetEvents();
  int left = 0;
  while (FrontEndNetEvent* event = Menu().TakeNetEvent()) {
    ++left;
    Menu().FreeNetEvent(event);
  }
  EXPECT_EQ(left, 10);
  EXPECT_EQ(g_iSecondPwState.load(), 4);
  EXPECT_EQ(BoxText(), "T1552");
}

TEST_F(SelCharMenuTest, InboxRecordsShowTheirTexts) {
  struct Case {
    int kind, result;
    const char* text;
    int state;
  } cases[] = {
      {FRONT_END_NET_PW_CHANGE, 0, "T1559", 4},     {FRONT_END_NET_PW_CHANGE, 1, "T1558", 0},
      {FRONT_END_NET_PW_RESET, 0, "T1664", 4},      {FRONT_END_NET_PW_RESET, 2, "T1663", 0},
      {FRONT_END_NET_PW_REGISTERED, 1, "T1553", 0}, {FRONT_END_NET_PW_CHECKED, 1, "T1556", 0},
      {FRONT_END_NET_PW_CHECKED, 0, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.result));
    g_iSecondPwState.store(0);
    g_iSecondPwFailures.store(0);
    Menu().ShowMessage("old", 1);
    FrontEndNetEvent* event = Menu().NewNetEvent();
    event->iKind = c.kind;
    event->iResult = c.result;
    Menu().PushNetEvent(event);
    Menu().ProcessNetEvents();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(g_iSecondPwState.load(), c.state);
  }
}

// ---- Login screen -----------------------------------------------------------------

// The login action's checks, in order: account, password, the name test.
TEST_F(SelCharMenuTest, LoginAsksForTheAccountBeforeThePassword) {
  ASSERT_GT(m_capture.m_peer.Listen(), 0);
  g_iLoginPort = uint16_t(m_capture.m_peer.m_iPort);
  OpenMode(SC_MENU_ID_LOGIN);
  ASSERT_NE(Menu().m_apEditBoxes[0], nullptr);
  ASSERT_NE(Menu().m_apEditBoxes[1], nullptr);
  ASSERT_EQ(m_capture.m_peer.Accept(2000), 1);
  struct Case {
    const char *account, *password, *text;
  } cases[] = {{"", "", "T79"}, {"", "secret", "T79"}, {"player", "", "T80"}, {"pla yer", "secret", "T95"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + "/" + c.password);
    Menu().m_apEditBoxes[0]->SetText(c.account);
    Menu().m_apEditBoxes[1]->SetText(c.password);
    Menu().DoLogin();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE) << "nothing was sent";
  }
  // A refused name leaves the process and the screen as they were.
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
}

// Without a login server the action says so at once instead of waiting.
TEST_F(SelCharMenuTest, LoginWithoutAServerShowsNoAnswerAtOnce) {
  ASSERT_GT(m_capture.m_peer.Listen(), 0);
  g_iLoginPort = uint16_t(m_capture.m_peer.m_iPort);
  m_capture.m_peer.CloseListener();
  OpenMode(SC_MENU_ID_LOGIN);
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
  Menu().m_apEditBoxes[0]->SetText("player");
  Menu().m_apEditBoxes[1]->SetText("secret");
  Menu().DoLogin();
  EXPECT_EQ(BoxText(), "T96");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
}

// Every login result code, and the time-out.
TEST_F(SelCharMenuTest, LoginAnswersByCode) {
  struct Case {
    int subMode, code;
    uint32_t after;
    const char* text;
    int mode, subModeAfter, codeAfter;
  } cases[] = {
      {3, 0, 0, "", SC_MENU_ID_SEL_SERVER, 0, -1},     {3, 1, 0, "T95", SC_MENU_ID_LOGIN, 0, -1},
      {3, 2, 0, "T85", SC_MENU_ID_LOGIN, 0, -1},       {3, 3, 0, "T862", SC_MENU_ID_LOGIN, 0, -1},
      {3, 4, 0, "T863", SC_MENU_ID_LOGIN, 0, -1},      {3, 5, 0, "T864", SC_MENU_ID_LOGIN, 0, -1},
      {3, 6, 0, "T865", SC_MENU_ID_LOGIN, 0, -1},      {3, 7, 0, "T1331", SC_MENU_ID_LOGIN, 0, -1},
      {3, 8, 0, "T1595", SC_MENU_ID_LOGIN, 0, -1},     {3, 9, 0, "", SC_MENU_ID_LOGIN, 0, -1},
      {3, -1, 99999, "T81", SC_MENU_ID_LOGIN, 3, -1},  {3, -1, 100000, "T96", SC_MENU_ID_LOGIN, 0, -1},
      {3, 42, 100000, "T96", SC_MENU_ID_LOGIN, 0, -1}, {13, 1, 0, "T1781", SC_MENU_ID_LOGIN, 0, -1},
      {13, 0, 0, "", SC_MENU_ID_SEL_SERVER, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.subMode) + "/" + std::to_string(c.code) + "/" + std::to_string(c.after));
    Waiting(SC_MENU_ID_LOGIN, c.subMode);
    Menu().ShowMessageText(81, 0);
    g_bcMsgThread.m_iReplyResult.store(c.code);
    PlatSetFakeClock(kNow + c.after);
    Menu().Update();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(Menu().m_iMode, c.mode);
    EXPECT_EQ(Menu().m_iSubMode, c.subModeAfter);
    EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), c.codeAfter);
  }
}

// A login connection that closes ends the wait at once.
TEST_F(SelCharMenuTest, LoginWaitEndsWhenTheConnectionCloses) {
  Waiting(SC_MENU_ID_LOGIN, SC_MENU_MODE_WAITING_LOGIN);
  Menu().Update();
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_LOGIN);
  g_bcMsgThread.Close();
  Menu().Update();
  EXPECT_EQ(BoxText(), "T96");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
}

// Tab moves the focus between the two boxes.
TEST_F(SelCharMenuTest, TabMovesTheFocusBetweenTheBoxes) {
  g_iLoginPort = 1;  // nothing listens there
  OpenMode(SC_MENU_ID_LOGIN);
  BCMenuEditBox* account = Menu().m_apEditBoxes[0];
  BCMenuEditBox* password = Menu().m_apEditBoxes[1];
  EXPECT_EQ(account->IsEnabled(), 1) << "the account box starts with the focus";
  EXPECT_EQ(password->IsEnabled(), 0);
  FrontEndTabKey();
  EXPECT_EQ(account->IsEnabled(), 0);
  EXPECT_EQ(password->IsEnabled(), 1);
  FrontEndCharInput('x');
  EXPECT_STREQ(password->GetTextBuffer(), "x");
  EXPECT_STREQ(account->GetTextBuffer(), "");
  FrontEndTabKey();
  EXPECT_EQ(account->IsEnabled(), 1);
  account->SetEnabled(0);
  FrontEndTabKey();
  EXPECT_EQ(account->IsEnabled(), 1) << "without a focused box the account box takes it";
}

// ---- Server selection ----------------------------------------------------------------

// An empty list has no row to join.
TEST_F(SelCharMenuTest, ServerActionWithAnEmptyListDoesNothing) {
  ServerRows(0);
  OpenMode(SC_MENU_ID_SEL_SERVER);
  std::strcpy(g_szAccount, "player");
  Menu().EnterSelectedServer();
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  EXPECT_EQ(g_iSelectedServer.load(), -1);
  EXPECT_EQ(BoxText(), "");
}

// A refused name is told, and the screen stays.
TEST_F(SelCharMenuTest, ServerActionWithARefusedNameShowsTheRefusal) {
  ServerRows(2);
  OpenMode(SC_MENU_ID_SEL_SERVER);
  std::strcpy(g_szAccount, "pl\xA1\xA1yer");
  Menu().EnterSelectedServer();
  EXPECT_EQ(BoxText(), "T95");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
}

// The game-server login's answers.
TEST_F(SelCharMenuTest, ServerLoginAnswersByCode) {
  struct Case {
    int code;
    uint32_t after;
    const char* text;
    int subModeAfter;
  } cases[] = {
      {1, 0, "T95", 0},      {2, 0, "T85", 0},       {8, 0, "T1595", 0},    {3, 0, "T84", 4},
      {5, 0, "T84", 4},      {7, 99999, "T84", 4},   {3, 100000, "T96", 0}, {7, 100000, "T96", 0},
      {-1, 99999, "T84", 4}, {-1, 100000, "T96", 0}, {0, 0, "T97", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.after));
    Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_SERVER_LOGIN);
    Menu().ShowMessageText(84, 0);
    g_bGuildMarksReady.store(0);
    g_bcMsgThread.m_iReplyResult.store(c.code);
    PlatSetFakeClock(kNow + c.after);
    Menu().Update();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(Menu().m_iSubMode, c.subModeAfter);
    EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
    if (c.code == 0) {
      SentPacket p = m_capture.Next();
      EXPECT_EQ(p.iMsgId, MSG_REQ_CHAR_LIST);
      EXPECT_EQ(p.body, std::string(1, '\0'));
    }
  }
}

// Silence past the login screen ends on the login screen: the box's OK
// closes the game connection and opens it.
TEST_F(SelCharMenuTest, ServerTimeOutLeadsBackToLogin) {
  Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_CHAR_LIST);
  PlatSetFakeClock(kNow + 100000);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T96");
  ASSERT_NE(Menu().m_pMessageBox->m_apButtons[0], nullptr);
  EXPECT_EQ(Menu().m_pMessageBox->OnEnterKey(), 1);
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 0);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
}

// A closed connection ends the waits of sub-modes 4, 5 and 8 at once.
TEST_F(SelCharMenuTest, ServerWaitsEndWhenTheConnectionCloses) {
  for (int subMode :
       {SC_MENU_MODE_WAITING_SERVER_LOGIN, SC_MENU_MODE_WAITING_CHAR_LIST, SC_MENU_MODE_WAITING_GUILD_MARKS}) {
    SCOPED_TRACE(subMode);
    Waiting(SC_MENU_ID_SEL_SERVER, subMode);
    Menu().Update();
    EXPECT_EQ(Menu().m_iSubMode, subMode) << "still connected: it waits";
    m_capture.Close();
    Menu().Update();
    EXPECT_EQ(BoxText(), "T96");
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  }
}

// The character list: refusal keeps the screen, success opens the view.
TEST_F(SelCharMenuTest, CharListAnswers) {
  Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_CHAR_LIST);
  g_bcMsgThread.m_iReplyStatus.store(-1);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T99");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);

  Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_CHAR_LIST);
  g_bcMsgThread.m_iReplyStatus.store(1);
  Menu().Update();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);
}

// New marks lead through text 375 to message 114; a second batch sends 114
// again without a new box; the box's button asks for the list.
TEST_F(SelCharMenuTest, GuildMarksLeadThroughTheirBoxToTheList) {
  ServerRows(1);
  g_iSelectedServer.store(0);
  std::filesystem::create_directories("gmark/1");
  {
    std::ofstream out("gmark/1/agmthids.b3a", std::ios::binary);
    out << U32(0x01020304) << U32(0x0A0B0C0D);
  }
  Waiting(SC_MENU_ID_SEL_SERVER, SC_MENU_MODE_WAITING_SERVER_LOGIN);
  g_bGuildMarksReady.store(1);
  g_bcMsgThread.m_iReplyResult.store(0);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T375");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_JUMP);
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_GUILD_MARKS);
  EXPECT_EQ(g_bGuildMarksReady.load(), 0);
  SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_GUILD_MARK);
  EXPECT_EQ(p.body, U32(0x01020304) + U32(0x0A0B0C0D));

  // The answer brought more marks: 114 again with the file's new versions.
  {
    std::ofstream out("gmark/1/agmthids.b3a", std::ios::binary);
    out << U32(7) << U32(8);
  }
  BCButton* button = Menu().m_pMessageBox->m_apButtons[0];
  g_bGuildMarksReady.store(1);
  g_bcMsgThread.m_iReplyResult.store(1);
  PlatSetFakeClock(kNow + 500000);  // no time-out in this wait
  Menu().Update();
  p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_GUILD_MARK);
  EXPECT_EQ(p.body, U32(7) + U32(8));
  EXPECT_EQ(Menu().m_pMessageBox->m_apButtons[0], button) << "the same box stays";
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_GUILD_MARKS);

  // The box's button goes straight to the character list.
  const int x = (button->m_iLeft + button->m_iRight) / 2, y = (button->m_iTop + button->m_iBottom) / 2;
  Menu().OnLButtonDown(x, y);
  Menu().OnLButtonUp(x, y);
  EXPECT_EQ(BoxText(), "T97");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_CHAR_LIST);
  EXPECT_EQ(g_iSecondPwState.load(), 3);
  p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CHAR_LIST);
}

// The cursor keys move the list's selection with wrapping.
TEST_F(SelCharMenuTest, CursorKeysMoveTheServerSelection) {
  ServerRows(3);
  OpenMode(SC_MENU_ID_SEL_SERVER);
  ASSERT_EQ(Menu().m_pServerList->m_iRowCount, 3);
  EXPECT_EQ(Menu().m_pServerList->m_iSelected, 0);
  FrontEndUpKey();
  EXPECT_EQ(Menu().m_pServerList->m_iSelected, 2);
  FrontEndDownKey();
  FrontEndDownKey();
  EXPECT_EQ(Menu().m_pServerList->m_iSelected, 1);
}

// ---- Age check -------------------------------------------------------------------------

TEST_F(SelCharMenuTest, AgeCheckAtExactlyEighteenYears) {
  PlatSystemTime now;
  PlatGetLocalTime(&now);
  char today[16], tomorrow[16];
  std::snprintf(today, sizeof today, "%04d%02d%02d", now.wYear - 18, now.wMonth, now.wDay);
  // A day after today's date, eighteen years back (the 32nd counts as after).
  std::snprintf(tomorrow, sizeof tomorrow, "%04d%02d%02d", now.wYear - 18, now.wMonth, now.wDay + 1);
  char nextMonth[16];
  std::snprintf(nextMonth, sizeof nextMonth, "%04d%02d%02d", now.wYear - 18, now.wMonth + 1, 1);
  char nextYear[16];
  std::snprintf(nextYear, sizeof nextYear, "%04d%02d%02d", now.wYear - 17, 1, 1);
  struct Case {
    std::string number;
    int under18;
    int changed;
  } cases[] = {
      {std::string("123456") + today, 0, 1},
      {std::string("123456") + tomorrow, 1, 1},
      {std::string("123456") + nextMonth, 1, 1},
      {std::string("123456") + nextYear, 1, 1},
      {"1234561990x101", -1, 0},
      {"123456", 0, 1},  // empty parts count as 0: born in year 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    g_iNationCode = 1;
    OpenMode(SC_MENU_ID_NOTICE_18);
    ASSERT_NE(Menu().m_apEditBoxes[1], nullptr);
    Menu().m_apEditBoxes[1]->SetText(c.number.c_str());
    g_bUnder18 = -1;
    Menu().CheckAge();
    EXPECT_EQ(g_bUnder18, c.under18);
    EXPECT_EQ(Menu().m_iMode, c.changed ? SC_MENU_ID_NOTICE_PK : SC_MENU_ID_NOTICE_18);
  }
}
}  // namespace

namespace {
// ---- Process ends ------------------------------------------------------------------------

// The play session's forced-logout count-down ends the process from the
// front end's loop too, once 30 000 ms have passed since it started (the
// fake clock advances by the idle passes' 1 ms sleeps; the hook reports
// the last times it was asked at).
TEST_F(SelCharMenuTest, LogoutCountdownEndsTheProcessAfterThirtySeconds) {
  Menu().m_iMode = SC_MENU_ID_NOTICE_PK;
  Menu().m_iState = MENU_STATE_OPEN;
  g_frontEndHooks.pfnGetLogoutCountdown = [](uint32_t* start) {
    *start = kNow - 29990;
    const uint32_t elapsed = timeGetTime() - *start;
    if (elapsed >= 29999) std::fprintf(stderr, "elapsed %u\n", elapsed);
    return 1;
  };
  EXPECT_EXIT(Menu().RunModal(), testing::ExitedWithCode(0), "elapsed 29999\n(elapsed 29999\n)*elapsed 30000\n$");
}

TEST_F(SelCharMenuTest, TenthSecondPasswordRefusalEndsTheProcess) {
  for (int kind : {FRONT_END_NET_PW_CHANGE, FRONT_END_NET_PW_RESET}) {
    g_iSecondPwFailures.store(8);
    FrontEndNetEvent* event = Menu().NewNetEvent();
    event->iKind = kind;
    event->iResult = 1;
    Menu().PushNetEvent(event);
    Menu().ProcessNetEvents();
    EXPECT_EQ(g_iSecondPwFailures.load(), 9) << "the ninth only shows its text";
    event = Menu().NewNetEvent();
    event->iKind = kind;
    event->iResult = 1;
    Menu().PushNetEvent(event);
    EXPECT_EXIT(Menu().ProcessNetEvents(), testing::ExitedWithCode(SECOND_PW_LOCKOUT_EXIT_CODE), "") << kind;
    // Only the death test's child handled the tenth: the parent still holds
    // it, and handling it here would end this process.
    Menu().FreeNetEvent(Menu().TakeNetEvent());
  }
  FrontEndNetEvent* event = Menu().NewNetEvent();
  event->iKind = FRONT_END_NET_PW_TOO_MANY;
  event->iResult = 1;
  Menu().PushNetEvent(event);
  // A lockout is a failure: it ends with a code of its own, not a quit's 0.
  EXPECT_EXIT(Menu().ProcessNetEvents(), testing::ExitedWithCode(SECOND_PW_LOCKOUT_EXIT_CODE), "");
}

// Quit: the front end's result 2; the edition without its launcher ends
// with exit code 1.
TEST_F(SelCharMenuTest, QuitButtonByEdition) {
  g_iNationCode = 0;
  EXPECT_EQ(QuitFrontEnd(0, 0, nullptr), 1);
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_QUIT);
  g_iNationCode = 1;
  EXPECT_EXIT(QuitFrontEnd(0, 0, nullptr), testing::ExitedWithCode(1), "");
}

// The sign-up button does nothing without an address.
TEST_F(SelCharMenuTest, SignUpWithoutAnAddressDoesNothing) {
  g_szSignUpPage[0] = '\0';
  EXPECT_EQ(OpenSignUpPage(0, 0, nullptr), 1);
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_RUNNING);
}

// ---- Scene -----------------------------------------------------------------------------

// The camera anchors are the positions of the scene model's three frames.
TEST_F(SelCharMenuTest, SceneModelFramesGiveTheCameraAnchors) {
  Menu().UnloadScene();
  const float places[3][3] = {{10.0f, 20.0f, 30.0f}, {40.0f, 50.0f, 60.0f}, {70.0f, 80.0f, 90.0f}};
  const model_writer::File file = model_writer::MakeMarkerFrames({"stand01", "stand02", "stand03"}, places);
  std::filesystem::create_directories("img/inter/sel_char");
  {
    std::ofstream out("img/inter/sel_char/stand.B3D", std::ios::binary);
    out << model_writer::Write(file);
  }
  Menu().LoadScene();
  Menu().RefreshCameraAnchors();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Menu().m_avAnchors[i].x, places[i][0]) << i;
    EXPECT_FLOAT_EQ(Menu().m_avAnchors[i].y, places[i][1]) << i;
    EXPECT_FLOAT_EQ(Menu().m_avAnchors[i].z, places[i][2]) << i;
  }
  // A device reset puts the screen back in its open state with nothing
  // waiting.
  Menu().m_iMode = SC_MENU_ID_SEL_SERVER;
  Menu().m_iState = MENU_STATE_MODE_CHANGED;
  Menu().m_iSubMode = SC_MENU_MODE_WAITING_CHAR_LIST;
  Menu().SetModeCamera();
  EXPECT_EQ(Menu().m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
}

// Every Open sets the front end's fog, clear colour and light.
TEST_F(SelCharMenuTest, OpenSetsTheSceneValues) {
  OpenMode(SC_MENU_ID_NOTICE_PK);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_OPEN);
  EXPECT_FLOAT_EQ(Menu().m_fFogStart, 1850.0f);
  EXPECT_FLOAT_EQ(Menu().m_fFogEnd, 8000.0f);
  EXPECT_EQ(Menu().m_dwClearColour, 0xFF222F45u);
  EXPECT_FLOAT_EQ(Menu().m_vLightDiffuse.z, 0.4f);
}
}  // namespace

namespace {
// With the fake clock an idle pass advances time by its 1 ms sleep: over one
// second the loop draws a frame every 33 ms, each cleared, begun and
// presented once (the count-down hook reports and ends the run).
TEST_F(SelCharMenuTest, FramesAreDrawnAtMostEvery33Ms) {
  Menu().m_iMode = SC_MENU_ID_NOTICE_PK;
  Menu().m_iState = MENU_STATE_OPEN;
  g_frontEndHooks.pfnGetLogoutCountdown = [](uint32_t* start) {
    *start = kNow - 29000;
    if (timeGetTime() - *start >= 30000) {
      const GfxNullCounts& c = static_cast<GfxNullDevice*>(GfxGetDevice())->Counts();
      std::fprintf(stderr, "frames %u %u %u %u\n", c.clear, c.beginScene, c.endScene, c.present);
    }
    return 1;
  };
  EXPECT_EXIT(Menu().RunModal(), testing::ExitedWithCode(0), "frames 31 31 31 31");
}
}  // namespace

namespace {
// Drawing the credits changes nothing, however late the frame: the picture
// runs out in the update step, which changes to the login screen once its
// period has passed (a frame drawn or skipped must not change the screen).
TEST_F(SelCharMenuTest, TheCreditsChangeToTheLoginScreenInTheUpdateNotTheDraw) {
  OpenMode(SC_MENU_ID_CREDIT);
  ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_CREDIT);
  ASSERT_EQ(Menu().m_iState, MENU_STATE_OPEN);
  PlatSetFakeClock(kNow + FRONT_END_CREDIT_PERIOD - 1);
  Menu().Update();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_CREDIT);

  PlatSetFakeClock(kNow + FRONT_END_CREDIT_PERIOD + 5000);
  GfxBeginScene(0);
  Menu().Draw();
  Menu().Draw();
  GfxEndScene();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_CREDIT);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(Menu().m_iCreditIndex, 0);

  Menu().Update();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
  EXPECT_EQ(Menu().m_iCreditIndex, 0);
  EXPECT_EQ(Menu().m_dwCreditTime, kNow + FRONT_END_CREDIT_PERIOD + 5000);
}
}  // namespace
