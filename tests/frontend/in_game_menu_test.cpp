/*
 * Drives the in-game menu and its choice dialog with mode changes, frame steps, clicks and a fake
 * clock, then checks states, texts, layout, the next action and the packets sent. A typical test
 * sets globals such as the zone or the edition, calls ChangeMode and lets RunModal do the opening,
 * because the change alone just marks the menu. Clicks enter through the menu's own mouse
 * handlers, so routing is tested together with the callbacks. The menu, the clock and the flags
 * are globals that outlive a test, so the fixture puts them back before each one and detaches its
 * unit afterwards. The two tests at the end need no fixture and check how rank rows are ordered
 * and named.
 */
#include "frontend/in_game_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "Share/price_fee_tables.h"
#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/next_action.h"
#include "core/state/zone_orders.h"
#include "core/text/text_list.h"
#include "engine/text/ui_fonts.h"
#include "frontend/in_game_menu_actions.h"
#include "frontend/rank_rows.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "net/unit_cmd.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/def_writer.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/res_writer.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "ui/txt_button.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
// Ids of the texts the tests load. SetUp stores each as "T" plus its number, so an expected
// "T1207" names the text directly, whatever the real wording is. A test that checks a further text
// needs its id added here.
const int kTexts[] = {12,   58,   145,  146,  148,  149,  150,  169,  401,  690,  731,  888,  889,  890, 1002,
                      1060, 1061, 1062, 1063, 1064, 1065, 1207, 1514, 1515, 1516, 1543, 1544, 1547, 1560};

// The service pages of the zones: 533 holds a fee line, an absent entry, a
// quest line and the exit; the others start with the free return.
constexpr int kQuestOnPage = 5;
// One label fills all five text slots, so the entry reads the same whichever slot the edition
// picks. Value 0 is the action number and value 1 its argument, such as the quest number of a
// quest line.
ScriptEntrySpec Entry(const std::string& label, int action, int argument = 0) {
  ScriptEntrySpec e;
  e.texts = {label, label, label, label, label};
  e.values[0] = action;
  e.values[1] = argument;
  return e;
}
// A script record whose five page texts are the same, with "NULL" in the five texts that follow
// them.
std::string Page(const std::string& text, const std::vector<ScriptEntrySpec>& entries) {
  return ScriptRecordBytes(0, 0, {text, text, text, text, text}, {"NULL", "NULL", "NULL", "NULL", "NULL"}, entries);
}

// Fixture with a ready UI, fonts, numbered texts, four service pages and a unit. The unit is not
// put into g_bcMyUnit here: tests of the choice dialog do that themselves, since without a unit
// the dialog stays closed.
class InGameMenuTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The strings live in m_texts because the list is given bare character pointers. A deque does
    // not move its elements when it grows at the end, so pointers handed over earlier stay valid;
    // a vector could move short strings and break them.
    for (int id : kTexts) g_bcTextList.Insert(id, m_texts.emplace_back("T" + std::to_string(id)).c_str());
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    ASSERT_TRUE(m_fonts.Create());
    ResFileWriter script;
    // Page 533 covers the different kinds of line: free return, paid return with its fee, an empty
    // entry that must not take a row, a quest line that may be hidden, and the exit.
    script.Add(533, Page("Where to?<br>Choose.", {Entry("Return", 24), Entry("Paid return", 25), ScriptEntrySpec{},
                                                  Entry("Quest", 18, kQuestOnPage), Entry("Exit", 86)}));
    // These pages carry the free return alone, so an automatic choice on one of them shows up as a
    // single 3002 command.
    for (int page : {794, 1362, 1440}) script.Add(uint32_t(page), Page("Page", {Entry("Return", 24)}));
    WriteFile("res/script.RES", script.Build());
    ASSERT_EQ(LoadScript(SCRIPT_FILE_NAME), 1);
    // A fixed start time makes every delay in the tests exact: it passes only when a test advances
    // the clock.
    PlatSetFakeClock(100000);
    g_iCurrentZone = 12;
    g_bcInGameMenu.Reset();
    g_bcInGameMenu.m_bExitRequested = 0;
    g_bLogoutNotice1 = g_bLogoutNotice2 = 0;
    g_bInGameMenuContinueA = g_bInGameMenuContinueB = 0;
    SetNextAction(NEXT_ACTION_NONE);
    m_me.m_iServerId = 4242;
    g_iServerTick = 777;
    g_bZoneActive = 1;
  }
  void TearDown() override {
    // Detached first, because the holder points at m_me, which is destroyed with the fixture.
    g_bcMyUnit.Set(nullptr);
    g_bZoneActive = 0;
    g_bcInGameMenu.Reset();
    g_bcScriptTable.Clear();
    g_bcQuestManager.Clear();
    m_fonts.Release();
    // The list is released while m_texts still exists, as the strings it was filled from belong to
    // this fixture.
    g_bcTextList.Release();
    UIManagerTest::TearDown();
  }
  // A mode change and the frame step that opens it.
  static void OpenMode(int mode) {
    // ChangeMode leaves the menu in MENU_STATE_MODE_CHANGED; RunModal then builds the screen and
    // moves it to MENU_STATE_OPEN. A test that wants to see the request alone must call ChangeMode
    // without this helper.
    g_bcInGameMenu.ChangeMode(mode);
    g_bcInGameMenu.RunModal();
  }
  // Presses and releases at the button's top left corner, so the menu has to find the button by
  // position. The assertion on an empty slot leaves just this helper; the calling test carries on
  // and reports its own failures.
  static void ClickButton(BCMenu& menu, int slot) {
    BCButton* button = menu.m_apButtons[slot];
    ASSERT_NE(button, nullptr) << slot;
    menu.OnLButtonDown(button->m_iLeft, button->m_iTop);
    menu.OnLButtonUp(button->m_iLeft, button->m_iTop);
  }
  // An empty string means that the queue has no line at all.
  static std::string NewestSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  static std::string BoxLine(BCMessageMenu* box) { return box ? box->m_aszLines[0] : ""; }
  // The command's fields, copied out of the packed wire record.
  struct Cmd {
    // Plain aligned copies are needed because the gtest macros take their arguments by reference,
    // and a reference cannot be bound to a field of a packed record.
    uint32_t m_iServerTick, m_iCmdCode, m_iActorId, m_iParam1, m_iParam2, m_iParam3;
    float m_fX, m_fY, m_fZ;
  };
  // Checks that the body is exactly one command long before using it; a body shorter than that is
  // not parsed.
  static Cmd ReadCmd(const SentPacket& packet) {
    BSUnitCmd wire;
    EXPECT_EQ(packet.body.size(), size_t(UNIT_CMD_SIZE));
    if (packet.body.size() >= size_t(UNIT_CMD_SIZE))
      ReadUnitCmd(reinterpret_cast<const uint8_t*>(packet.body.data()), &wire);
    return Cmd{wire.m_iServerTick, wire.m_iCmdCode, wire.m_iActorId, wire.m_iParam1, wire.m_iParam2,
               wire.m_iParam3,     wire.m_fX,       wire.m_fY,       wire.m_fZ};
  }
  static BCNpcDialog& Dialog() { return *g_bcInGameMenu.GetDialog(); }
  static std::string RowText(int k) {
    const BCTxtButton* row = Dialog().GetRow(k);
    return row ? row->m_szText : "<none>";
  }
  BCVoUnit m_me;
  std::deque<std::string> m_texts;
  UiFontSet m_fonts;
};
}  // namespace

// Each case starts from a closed zone notice unless it names a mode to open. If the key is
// accepted the mode becomes the main menu; if it is ignored the notice is still there, closing,
// which tells the two outcomes apart.
TEST_F(InGameMenuTest, TheMenuKeyOpensOnlyWhenNothingHoldsThePlayer) {
  struct Case {
    const char* what;
    int openMode;  // -1: the menu is closed
    // The last field is the number of the consignment window to show, 78 or 79, or 0 for neither.
    int exitRequested, notice1, notice2, consignment;
    // What OnMenuButton returns, then the menu's mode and state after it. The return value does
    // not say whether the menu opened: it is 1 even when an exit request or a logout notice makes
    // the key do nothing, and 0 when a consignment window is shown.
    int result, mode, state;
  };
  const Case cases[] = {
      {"closed", -1, 0, 0, 0, 0, 1, IN_GAME_MENU_MAIN, MENU_STATE_MODE_CHANGED},
      {"main menu open closes", IN_GAME_MENU_MAIN, 0, 0, 0, 0, 1, IN_GAME_MENU_MAIN, MENU_STATE_CLOSING},
      {"result screen stays", IN_GAME_MENU_PLAYER_RANKING, 0, 0, 0, 0, 1, IN_GAME_MENU_PLAYER_RANKING, MENU_STATE_OPEN},
      {"after the exit request", -1, 1, 0, 0, 0, 1, IN_GAME_MENU_ZONE_NOTICE, MENU_STATE_CLOSING},
      {"logout notice A pending", -1, 0, 1, 0, 0, 1, IN_GAME_MENU_ZONE_NOTICE, MENU_STATE_CLOSING},
      {"logout notice B pending", -1, 0, 0, 1, 0, 1, IN_GAME_MENU_ZONE_NOTICE, MENU_STATE_CLOSING},
      {"a consignment window shown", -1, 0, 0, 0, 78, 0, IN_GAME_MENU_ZONE_NOTICE, MENU_STATE_CLOSING},
      {"the other consignment window", -1, 0, 0, 0, 79, 0, IN_GAME_MENU_ZONE_NOTICE, MENU_STATE_CLOSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_bcInGameMenu.Reset();
    if (c.openMode >= 0) {
      OpenMode(c.openMode);
    } else {
      // A closed zone notice: a mode the key would replace.
      OpenMode(IN_GAME_MENU_ZONE_NOTICE);
      // Close keeps the mode and sets MENU_STATE_CLOSING, which is what the refused cases expect
      // to find unchanged.
      g_bcInGameMenu.Close();
    }
    g_bcInGameMenu.m_bExitRequested = c.exitRequested;
    g_bLogoutNotice1 = c.notice1;
    g_bLogoutNotice2 = c.notice2;
    // Both windows are set in every case, so the one shown by the case before is hidden again.
    for (int window : {78, 79})
      if (BCPanel* panel = g_bcUI.GetPanel(window)) panel->m_bVisible = window == c.consignment;
    EXPECT_EQ(OnMenuButton(0, 0, nullptr), c.result);
    EXPECT_EQ(g_bcInGameMenu.GetMode(), c.mode);
    EXPECT_EQ(g_bcInGameMenu.m_iState, c.state);
  }
  // The loop passes over a panel that does not exist, so this confirms that window 78 was really
  // there to be shown.
  ASSERT_NE(g_bcUI.GetPanel(78), nullptr);
}

// Panel 11 being visible is what makes IsTransactionPending answer 1. The three parts cover
// opening during a trade, closing during a trade, and opening once it has ended; the chat line
// count shows that only the first one prints a message.
TEST_F(InGameMenuTest, TheMenuKeyIsRefusedWithText1207WhileATradeBetweenPlayersRuns) {
  BCPanel* trade = g_bcUI.GetPanel(11);
  ASSERT_NE(trade, nullptr);
  trade->m_bVisible = 1;
  EXPECT_EQ(IsTransactionPending(), 1);
  int lines = g_bcSystemChatQueue.GetCount();
  UIToggleInGameMainMenu();
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines + 1);
  EXPECT_EQ(NewestSystemLine(), "T1207");
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_IDLE);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_IDLE) << "nothing opens on the next frame either";
  EXPECT_EQ(g_bcInGameMenu.GetMessageMenu()->m_iState, MENU_STATE_IDLE);

  // An open main menu still closes with the key, trade or not, and says
  // nothing.
  trade->m_bVisible = 0;
  // The trade is hidden for this step because the main menu could not be opened otherwise.
  UIToggleInGameMainMenu();
  g_bcInGameMenu.RunModal();
  ASSERT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  trade->m_bVisible = 1;
  lines = g_bcSystemChatQueue.GetCount();
  UIToggleInGameMainMenu();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);

  // Once the trade ends the key opens the menu.
  trade->m_bVisible = 0;
  EXPECT_EQ(IsTransactionPending(), 0);
  // The menu is still closing from the toggle before, with no frame step in between, and the key
  // must bring it back from that state.
  UIToggleInGameMainMenu();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_MODE_CHANGED);
  EXPECT_EQ(g_bcInGameMenu.GetMode(), IN_GAME_MENU_MAIN);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
}

// Modes 3, 4, 6 and 7 keep their screen and stay open, with ChangeMode returning 0. Mode 5 gives
// way to the dialog although it has a continue button like they do.
TEST_F(InGameMenuTest, TheChoiceDialogIsRefusedOnlyOverTheResultScreens) {
  struct Case {
    int mode;
    int refused;
  };
  const Case cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The menu is not reset between cases, so each mode also has to open over whatever the case
    // before left behind.
    OpenMode(c.mode);
    EXPECT_EQ(g_bcInGameMenu.ChangeMode(IN_GAME_MENU_CHOICE), c.refused ? 0 : 1);
    EXPECT_EQ(g_bcInGameMenu.GetMode(), c.refused ? c.mode : IN_GAME_MENU_CHOICE);
    EXPECT_EQ(g_bcInGameMenu.m_iState, c.refused ? MENU_STATE_OPEN : MENU_STATE_MODE_CHANGED);
  }
}

// The ten seconds run from the frame step that shows the button, not from the opening of the
// screen. Here the clock starts at 100000 and the signal is seen at 120000, so 129999 does nothing
// and 130000 continues.
TEST_F(InGameMenuTest, TopThreeContinuesByItselfTenSecondsAfterItsButtonShows) {
  OpenMode(IN_GAME_MENU_TOP_THREE);
  BCButton* proceed = g_bcInGameMenu.m_apButtons[0];
  ASSERT_NE(proceed, nullptr);
  EXPECT_EQ(proceed->m_bShown, 0);
  // Twice the delay passes without the server's signal, which proves that waiting alone does not
  // start the countdown.
  PlatAdvanceFakeClock(20000);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE) << "no signal from the server yet";
  g_bInGameMenuContinueA = 1;
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(proceed->m_bShown, 1);
  PlatAdvanceFakeClock(9999);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  PlatAdvanceFakeClock(1);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_REENTER);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
}

TEST_F(InGameMenuTest, ContinueButtonsLeadWhereTheirScreenSays) {
  struct Case {
    int mode;
    // Which of the two server signals the screen waits for: 1 for g_bInGameMenuContinueB, used by
    // mode 5, and 0 for g_bInGameMenuContinueA, used by the others.
    int flagB;
    int action;
  };
  const Case cases[] = {{3, 0, NEXT_ACTION_REENTER},
                        {4, 0, NEXT_ACTION_REENTER},
                        {5, 1, NEXT_ACTION_REENTER2},
                        {6, 0, NEXT_ACTION_REENTER},
                        {7, 0, NEXT_ACTION_DISCONNECT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetNextAction(NEXT_ACTION_NONE);
    // Cleared before the screen opens, since a signal left from the case before would show the
    // button at once and spoil the check of the hidden one.
    g_bInGameMenuContinueA = g_bInGameMenuContinueB = 0;
    OpenMode(c.mode);
    g_bInGameMenuContinueA = !c.flagB;
    g_bInGameMenuContinueB = c.flagB;
    // Hidden until the frame step sees the signal.
    ASSERT_NE(g_bcInGameMenu.m_apButtons[0], nullptr);
    // The button object already exists but is hidden, so a click on its place must have no effect.
    ClickButton(g_bcInGameMenu, 0);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
    g_bcInGameMenu.RunModal();
    ClickButton(g_bcInGameMenu, 0);
    EXPECT_EQ(GetNextAction(), c.action);
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  }
}

// Modes 3, 6 and 7 share one place and modes 4 and 5 another. Nation 4 moves the button 39 pixels
// to the right in both groups, 508 to 547 and 106 to 145, and leaves its height alone.
TEST_F(InGameMenuTest, ContinueButtonSitsByTheScreenAndEdition) {
  struct Case {
    int mode, nation, dx, dy;
  };
  // No background pictures: a 0 by 0 picture at the centre (512, 384).
  const Case cases[] = {{3, 0, 508, 349}, {6, 0, 508, 349}, {7, 0, 508, 349}, {4, 0, 106, 123},
                        {5, 0, 106, 123}, {4, 4, 145, 123}, {3, 4, 547, 349}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.nation);
    g_iNationCode = c.nation;
    OpenMode(c.mode);
    ASSERT_NE(g_bcInGameMenu.m_apButtons[0], nullptr);
    EXPECT_EQ(g_bcInGameMenu.m_apButtons[0]->m_iLeft, 512 + c.dx);
    EXPECT_EQ(g_bcInGameMenu.m_apButtons[0]->m_iTop, 384 + c.dy);
  }
}

// Nation 0 has six buttons at its own uneven heights; the other editions have five, 32 pixels
// apart. A button's slot therefore depends on the edition: quit is slot 4 for nation 0 and slot 3
// for nation 1.
TEST_F(InGameMenuTest, MainButtonsFollowTheEditionsSpacing) {
  const int nation0[] = {49, 77, 105, 132, 161, 189};
  const int others[] = {49, 81, 113, 145, 177};
  for (int nation : {0, 1, 3, 4}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    OpenMode(IN_GAME_MENU_MAIN);
    const int* ys = nation == 0 ? nation0 : others;
    const int count = nation == 0 ? 6 : 5;
    for (int i = 0; i < count; ++i) {
      ASSERT_NE(g_bcInGameMenu.m_apButtons[i], nullptr) << i;
      EXPECT_EQ(g_bcInGameMenu.m_apButtons[i]->m_iLeft, 512 + 26);
      EXPECT_EQ(g_bcInGameMenu.m_apButtons[i]->m_iTop, 384 + ys[i]) << i;
    }
    // The slot after the last button must be empty. Going from nation 0 to nation 1 this also
    // shows that the sixth button of the earlier opening has been removed.
    EXPECT_EQ(g_bcInGameMenu.m_apButtons[count], nullptr);
  }
}

// Two boxes take part: the menu's own message menu asks the question, and the UI's message box 0
// shows the waiting text after yes. The request goes out with an empty body, and m_bExitRequested
// is set with it.
TEST_F(InGameMenuTest, CharacterSelectionYesAsksTheServerToLetThePlayerLeave) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  OpenMode(IN_GAME_MENU_MAIN);
  ClickButton(g_bcInGameMenu, 0);
  BCMessageMenu* prompt = g_bcInGameMenu.GetMessageMenu();
  EXPECT_EQ(prompt->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(BoxLine(prompt), "T149");
  // A message id of -1 means that no packet came within the wait.
  EXPECT_EQ(capture.Next(200).iMsgId, -1) << "nothing before yes";
  ClickButton(*prompt, 0);  // yes, routed through the menu
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(prompt->m_iState, MENU_STATE_CLOSING);
  const SentPacket sent = capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_GO_CHAR_SELECT);
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(g_bcInGameMenu.m_bExitRequested, 1);
  EXPECT_EQ(BoxLine(g_bcUI.GetMsgBox(0)), "T145");
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(prompt->m_iState, MENU_STATE_IDLE) << "the closed box is cleared by the frame step";
  capture.Close();
}

// In nation 3 the yes opens a timed box first and the request is sent when that runs out: 4990 ms
// is too early, and 40 ms more makes 5030, past the limit of 5000.
TEST_F(InGameMenuTest, TheKelEditionLeavesForCharacterSelectionAfterAFiveSecondBox) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_iNationCode = 3;
  OpenMode(IN_GAME_MENU_MAIN);
  ClickButton(g_bcInGameMenu, 0);
  ClickButton(*g_bcInGameMenu.GetMessageMenu(), 0);
  BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
  // The text only has to occur in the line, so the box may put more around it.
  EXPECT_NE(std::string(box->m_aszLines[0]).find("T888"), std::string::npos) << box->m_aszLines[0];
  PlatAdvanceFakeClock(4990);
  box->Tick();
  EXPECT_EQ(capture.Next(200).iMsgId, -1);
  // The flag must follow the request and not the yes, because the menu key is ignored once it is
  // set.
  EXPECT_EQ(g_bcInGameMenu.m_bExitRequested, 0);
  PlatAdvanceFakeClock(40);  // past the box's tick period too
  box->Tick();
  EXPECT_EQ(capture.Next().iMsgId, MSG_REQ_GO_CHAR_SELECT);
  EXPECT_EQ(g_bcInGameMenu.m_bExitRequested, 1);
  capture.Close();
}

// Zone 37 stands for these zones. The refusal comes at the button itself: no yes or no prompt
// opens, and text 1560 goes to the UI's message box instead.
TEST_F(InGameMenuTest, CharacterSelectionIsRefusedInTheSideWarZones) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_iCurrentZone = 37;
  OpenMode(IN_GAME_MENU_MAIN);
  ClickButton(g_bcInGameMenu, 0);
  EXPECT_EQ(g_bcInGameMenu.GetMessageMenu()->m_iState, MENU_STATE_IDLE);
  EXPECT_EQ(BoxLine(g_bcUI.GetMsgBox(0)), "T1560");
  EXPECT_EQ(capture.Next(200).iMsgId, -1);
  EXPECT_EQ(g_bcInGameMenu.m_bExitRequested, 0);
  capture.Close();
}

TEST_F(InGameMenuTest, PromptsOfTheMainMenu) {
  // Server selection: at once outside the Kel edition, after a five-second
  // box in it; quitting always waits for its five-second box.
  struct Case {
    int nation, button;
    // The next action right after yes, and the one after the box has run out. With no box expected
    // the two are the same.
    int atOnce, afterBox;
    // The text the timed box must contain; an empty string means that the case has no such box.
    const char* boxText;
  };
  const Case cases[] = {{0, 1, NEXT_ACTION_TO_SERVER_SELECT, NEXT_ACTION_TO_SERVER_SELECT, ""},
                        {3, 1, NEXT_ACTION_NONE, NEXT_ACTION_TO_SERVER_SELECT, "T889"},
                        {0, 4, NEXT_ACTION_NONE, NEXT_ACTION_QUIT, "T890"},
                        {1, 3, NEXT_ACTION_NONE, NEXT_ACTION_QUIT, "T890"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation * 10 + c.button);
    g_iNationCode = c.nation;
    SetNextAction(NEXT_ACTION_NONE);
    // Empties the box so that a text or countdown from the case before cannot satisfy this one.
    g_bcUI.GetMsgBox(0)->ClearControls();
    OpenMode(IN_GAME_MENU_MAIN);
    ClickButton(g_bcInGameMenu, c.button);
    BCMessageMenu* prompt = g_bcInGameMenu.GetMessageMenu();
    ASSERT_EQ(prompt->m_iState, MENU_STATE_OPEN);
    ClickButton(*prompt, 0);
    EXPECT_EQ(GetNextAction(), c.atOnce);
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    if (c.boxText[0]) {
      EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
      EXPECT_NE(std::string(box->m_aszLines[0]).find(c.boxText), std::string::npos) << box->m_aszLines[0];
      // Exactly 5000 ms is enough for the box to run out.
      PlatAdvanceFakeClock(5000);
      box->Tick();
    }
    EXPECT_EQ(GetNextAction(), c.afterBox);
  }
}

// After no, the main menu stays open for another choice, and neither the next action nor the UI's
// own message box is touched.
TEST_F(InGameMenuTest, NoOfAPromptOnlyClosesTheBox) {
  OpenMode(IN_GAME_MENU_MAIN);
  ClickButton(g_bcInGameMenu, 4);  // quit
  BCMessageMenu* prompt = g_bcInGameMenu.GetMessageMenu();
  ASSERT_EQ(BoxLine(prompt), "T146");
  ClickButton(*prompt, 1);
  EXPECT_EQ(prompt->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  EXPECT_EQ(g_bcUI.GetMsgBox(0)->m_iState, MENU_STATE_IDLE);
}

// The first flag gives text 148 and the second text 169; the button leads back to the login in
// both cases.
TEST_F(InGameMenuTest, LogoutNoticeNamesItsCauseAndReturnsToLogin) {
  for (int noticeB : {0, 1}) {
    SCOPED_TRACE(noticeB);
    SetNextAction(NEXT_ACTION_NONE);
    g_bLogoutNotice1 = !noticeB;
    g_bLogoutNotice2 = noticeB;
    OpenMode(IN_GAME_MENU_LOGOUT_NOTICE);
    BCMessageMenu* box = g_bcInGameMenu.GetMessageMenu();
    EXPECT_EQ(BoxLine(box), noticeB ? "T169" : "T148");
    ClickButton(*box, 0);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_TO_LOGIN);
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  }
}

TEST_F(InGameMenuTest, AReleaseAskedWhileAMouseEventIsRoutedWaitsForTheNextFrame) {
  OpenMode(IN_GAME_MENU_MAIN);
  BCButton* first = g_bcInGameMenu.m_apButtons[0];
  // Set by hand to imitate a button callback in progress. Deleting the controls then would destroy
  // the button whose code is running, so both calls below must be put off.
  g_bcInGameMenu.m_bRouting = 1;
  g_bcInGameMenu.ClearControls();
  g_bcInGameMenu.Release();
  EXPECT_EQ(g_bcInGameMenu.m_bReleasePending, 1);
  EXPECT_EQ(g_bcInGameMenu.m_apButtons[0], first) << "the running button stays";
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  g_bcInGameMenu.m_bRouting = 0;
  // The frame step carries out the postponed release, as no handler is on the stack at that point.
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(g_bcInGameMenu.m_bReleasePending, 0);
  EXPECT_EQ(g_bcInGameMenu.m_apButtons[0], nullptr);
  // Routing is set exactly around a handler.
  OpenMode(IN_GAME_MENU_MAIN);
  EXPECT_EQ(g_bcInGameMenu.OnMouseMove(1, 1), 1);
  EXPECT_EQ(g_bcInGameMenu.m_bRouting, 0);
}

// Close leaves the buttons in their slots, so it is the menu's state that must stop the click from
// reaching the quit button and opening its prompt.
TEST_F(InGameMenuTest, ClosedMenuTakesNoClicks) {
  OpenMode(IN_GAME_MENU_MAIN);
  g_bcInGameMenu.Close();
  ClickButton(g_bcInGameMenu, 4);
  EXPECT_EQ(g_bcInGameMenu.GetMessageMenu()->m_iState, MENU_STATE_IDLE);
}

// The zone decides which page is shown, and of the four pages only 1440 picks its first line
// without a click, 3000 ms after opening: nothing at 2999, the command one millisecond later. It
// comes last because it closes the menu, while the other cases leave it open.
TEST_F(InGameMenuTest, ChoiceDialogTakesItsFirstLineByItselfOnPage1440) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  // Without a unit nothing opens.
  OpenMode(IN_GAME_MENU_CHOICE);
  EXPECT_EQ(Dialog().m_bVisible, 0);
  g_bcMyUnit.Set(&m_me);
  struct Case {
    int zone, page, autoRuns;
  };
  const Case cases[] = {{24, 794, 0}, {31, 1362, 0}, {12, 533, 0}, {30, 1440, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    g_iCurrentZone = c.zone;
    PlatAdvanceFakeClock(5000);  // past the resend limit of the return
    OpenMode(IN_GAME_MENU_CHOICE);
    EXPECT_EQ(Dialog().m_bVisible, 1);
    EXPECT_EQ(Dialog().m_iScriptId, c.page);
    PlatAdvanceFakeClock(2999);
    g_bcInGameMenu.RunModal();
    EXPECT_EQ(capture.Next(100).iMsgId, -1);
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
    PlatAdvanceFakeClock(1);
    g_bcInGameMenu.RunModal();
    if (c.autoRuns) {
      // The first line is the free return: one 3002, and the menu closes.
      const Cmd cmd = ReadCmd(capture.Next());
      EXPECT_EQ(cmd.m_iCmdCode, 3002u);
      EXPECT_EQ(cmd.m_fX, -1.0f);
      EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
      EXPECT_EQ(Dialog().m_bVisible, 0);
      EXPECT_EQ(Dialog().GetRowCount(), 0);
    } else {
      EXPECT_EQ(capture.Next(100).iMsgId, -1);
      EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
    }
  }
  // The automatic choice has already closed the menu, so no close request is left to act on.
  EXPECT_EQ(CloseInGameMenuAfterChoice(), 0);
  capture.Close();
}

// Compares the rows at three levels. The empty entry takes no row, and the fee is printed with
// commas and text 58 after the label, 0 at level 60 and 200,000 at level 100.
TEST_F(InGameMenuTest, ChoiceDialogShowsThePageLinesAndItsChoicesRunTheirActions) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcMyUnit.Set(&m_me);
  m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  g_iCurrentZone = 12;
  // The quest line shows while its quest may be taken: first without a
  // definition (hidden), then with one.
  struct Case {
    int level;
    // Whether the quest of the quest line has a definition; without one the line is left out and
    // the exit moves up a row.
    bool questDef;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {60, false, {"Return", "Paid return(0T58)", "Exit"}},
      {100, true, {"Return", "Paid return(200,000T58)", "Quest", "Exit"}},
      {1200, false, {"Return", "Paid return(1,200,000,000T58)", "Exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    m_me.m_wLevel = uint16_t(c.level);
    g_bcQuestManager.Clear();
    if (c.questDef) g_bcQuestManager.SetQuestDef(kQuestOnPage, new BSQuestDef);
    OpenMode(IN_GAME_MENU_CHOICE);
    BCNpcDialog& dialog = Dialog();
    ASSERT_EQ(dialog.m_bVisible, 1);
    // The page text "Where to?<br>Choose." is split at its break mark into two lines.
    EXPECT_EQ(dialog.m_iLineCount, 2);
    EXPECT_STREQ(dialog.m_aszLines[0], "Where to?");
    EXPECT_STREQ(dialog.m_aszLines[1], "Choose.");
    ASSERT_EQ(dialog.GetRowCount(), int(c.rows.size()));
    const int h = TextHeightIn(g_pDxFonts[6], "A");
    ASSERT_GT(h, 0);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(RowText(int(k)), c.rows[k]) << k;
      // Below the two text lines and one empty line.
      EXPECT_EQ(dialog.GetRow(int(k))->m_iTop, dialog.m_iTop + 36 + int(2 + 1 + k) * h) << k;
      EXPECT_EQ(dialog.GetRow(int(k))->m_iLeft, dialog.m_iLeft + 14) << k;
    }
    // Text and choices share 25 lines: three rows leave 22 for the text, four leave 21.
    EXPECT_EQ(dialog.m_iVisibleLines, 25 - int(c.rows.size()));
  }
  // The dialog is centred on its picture; without one, on a 0 by 0 one.
  EXPECT_EQ(Dialog().m_iLeft, 512);
  EXPECT_EQ(Dialog().m_iTop, 384);
  WriteFile("img/inter/msg_menu/msg_menu2.tga", WriteTga(320, 200, std::vector<uint32_t>(320 * 200, 0xFF402818u)));
  // The dialog has to be opened again to take up the new picture. At 320 by 200 its corner moves
  // to (352, 284), and the rows start 14 pixels in, at 366.
  OpenMode(IN_GAME_MENU_CHOICE);
  EXPECT_EQ(Dialog().m_iLeft, (1024 - 320) / 2);
  EXPECT_EQ(Dialog().m_iTop, (768 - 200) / 2);
  EXPECT_EQ(Dialog().GetRow(0)->m_iLeft, (1024 - 320) / 2 + 14);

  // A click on the exit line sends 8020 and closes the menu on the next
  // frame step; the line's button lives through its own callback.
  BCTxtButton* exitLine = Dialog().GetRow(Dialog().GetRowCount() - 1);
  ASSERT_EQ(std::string(exitLine->m_szText), "Exit");
  g_bcInGameMenu.OnLButtonDown(exitLine->m_iLeft + 1, exitLine->m_iTop + 1);
  g_bcInGameMenu.OnLButtonUp(exitLine->m_iLeft + 1, exitLine->m_iTop + 1);
  const Cmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(cmd.m_iCmdCode, 8020u);
  EXPECT_EQ(cmd.m_iParam2, 0xFFFFFFFFu);
  // The callback only asks for the close; the menu closes and drops its rows in this frame step.
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(Dialog().GetRowCount(), 0);
  capture.Close();
}

// A choice whose action closes the dialog: its own button must live until
// the mouse pass (or the automatic choice) that runs it ends.
std::string g_sClosedBy;
// Minus one means that the callback has not run. The result goes through globals because the
// callback is a plain function pointer with no place for test data.
int g_iRowsDuringCallback = -1;
// Asks for the dialog's release from inside a choice, then counts the rows and reads the button's
// text. The order matters: both must still work after the release has been requested.
int32_t CloseDialogFromAChoice(intptr_t, intptr_t, BCButton* button) {
  BCNpcDialog* dialog = g_bcInGameMenu.GetDialog();
  dialog->ReleaseControls();
  g_iRowsDuringCallback = dialog->GetRowCount();
  g_sClosedBy = static_cast<BCTxtButton*>(button)->m_szText;
  return 1;
}

// Zone 12 runs the callback through a mouse click, zone 30 through the automatic choice in Update.
// Both paths have to hold the release back until the callback returns and then carry it out
// themselves, without waiting for another frame step.
TEST_F(InGameMenuTest, AChoiceThatClosesTheDialogKeepsItsButtonUntilItReturns) {
  g_bcMyUnit.Set(&m_me);
  for (int zone : {12, 30}) {
    SCOPED_TRACE(zone);
    g_iCurrentZone = zone;
    g_sClosedBy.clear();
    g_iRowsDuringCallback = -1;
    OpenMode(IN_GAME_MENU_CHOICE);
    BCNpcDialog& dialog = Dialog();
    BCTxtButton* first = dialog.GetRow(0);
    ASSERT_NE(first, nullptr);
    // Replaced after opening, since that is when the rows are made. The pointer must not be used
    // after the click or the Update, because the row is gone by then.
    first->m_pfnLCallback = CloseDialogFromAChoice;
    if (zone == 30) {
      PlatAdvanceFakeClock(3000);  // the automatic choice of page 1440
      dialog.Update();
    } else {
      g_bcInGameMenu.OnLButtonDown(first->m_iLeft + 1, first->m_iTop + 1);
      g_bcInGameMenu.OnLButtonUp(first->m_iLeft + 1, first->m_iTop + 1);
    }
    EXPECT_EQ(g_sClosedBy, "Return");
    EXPECT_GT(g_iRowsDuringCallback, 0) << "the rows stay while the callback runs";
    EXPECT_EQ(dialog.GetRowCount(), 0) << "and go when it returns";
    EXPECT_EQ(dialog.m_bVisible, 0);
    EXPECT_EQ(dialog.m_bReleasePending, 0);
  }
}

TEST_F(InGameMenuTest, ALongPageShowsOnlyTheLinesAboveItsChoices) {
  g_bcMyUnit.Set(&m_me);
  std::string text;
  // Builds forty lines, "L0<br>L1" up to L39, more than the dialog keeps.
  for (int i = 0; i < 40; ++i) text += (i ? "<br>L" : "L") + std::to_string(i);
  ResFileWriter script;
  script.Add(533, Page(text, {Entry("A", 24), Entry("B", 86), Entry("C", 57)}));
  WriteFile("res/script.RES", script.Build());
  ASSERT_EQ(LoadScript(SCRIPT_FILE_NAME), 1);
  OpenMode(IN_GAME_MENU_CHOICE);
  BCNpcDialog& dialog = Dialog();
  // At most 30 lines are kept; 22 show above the three choices, which take
  // the page's last three lines.
  EXPECT_EQ(dialog.m_iLineCount, 30);
  EXPECT_STREQ(dialog.m_aszLines[29], "L29");
  EXPECT_EQ(dialog.m_iVisibleLines, 22);
  const int h = TextHeightIn(g_pDxFonts[6], "A");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(dialog.GetRow(k)->m_iTop, dialog.m_iTop + 36 + (23 + k) * h) << k;
  // A zone whose page is missing opens nothing.
  g_bcScriptTable.Clear();
  OpenMode(IN_GAME_MENU_CHOICE);
  EXPECT_EQ(Dialog().m_bVisible, 0);
}

// Uses zone 30 because its page chooses by itself: if Reset left the dialog running, the 5000 ms
// below would send a return command.
TEST_F(InGameMenuTest, ZoneEntryResetClosesAnOpenChoiceDialog) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcMyUnit.Set(&m_me);
  g_iCurrentZone = 30;
  OpenMode(IN_GAME_MENU_CHOICE);
  ASSERT_EQ(Dialog().m_bVisible, 1);
  g_bcInGameMenu.Reset();
  EXPECT_EQ(Dialog().m_bVisible, 0);
  PlatAdvanceFakeClock(5000);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(capture.Next(100).iMsgId, -1) << "no automatic choice in the next zone";
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_IDLE);
  capture.Close();
}

// The limit is strict: a second call 1000 ms after the first sends nothing, and one at 1001 ms is
// sent, so a refused call does not start the second anew. The paid case begins without moving the
// clock after the free one was sent, which shows that each action keeps its own time.
TEST_F(InGameMenuTest, ReturnChoicesSendAtMostOnceASecondButAlwaysClose) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcMyUnit.Set(&m_me);
  struct Case {
    UIButtonCallback action;
    // The coordinates carry no position here; their common value tells the kind of return, -1 for
    // free and -3 for paid.
    float xyz;
  };
  const Case cases[] = {{NpcActionReturn24, -1.0f}, {NpcActionReturnPaid25, -3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xyz);
    OpenMode(IN_GAME_MENU_CHOICE);
    c.action(0, 0, nullptr);
    const Cmd cmd = ReadCmd(capture.Next());
    EXPECT_EQ(cmd.m_iCmdCode, 3002u);
    EXPECT_EQ(cmd.m_iActorId, 4242u);
    EXPECT_EQ(cmd.m_iServerTick, 777u);
    EXPECT_EQ(cmd.m_iParam1, 0u);
    EXPECT_EQ(cmd.m_iParam2, 0u);
    EXPECT_EQ(cmd.m_fX, c.xyz);
    EXPECT_EQ(cmd.m_fY, c.xyz);
    EXPECT_EQ(cmd.m_fZ, c.xyz);
    g_bcInGameMenu.RunModal();
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);

    // Again within the second: nothing sent, the menu still closes.
    OpenMode(IN_GAME_MENU_CHOICE);
    PlatAdvanceFakeClock(1000);
    c.action(0, 0, nullptr);
    EXPECT_EQ(capture.Next(200).iMsgId, -1);
    g_bcInGameMenu.RunModal();
    EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
    // Past the second it goes again.
    OpenMode(IN_GAME_MENU_CHOICE);
    PlatAdvanceFakeClock(1);
    c.action(0, 0, nullptr);
    EXPECT_EQ(capture.Next().iMsgId, MSG_REQ_UNIT_CMD);
  }
  capture.Close();
}

TEST_F(InGameMenuTest, ChoicesWhoseConditionFailsReportAndStayOpen) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcMyUnit.Set(&m_me);
  m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  m_me.m_wLevel = 61;
  // The price is the fee for the level times the level. One unit of money less is refused with
  // text 12, the exact sum is accepted.
  const int64_t fee = GetLevelServiceFee(61) * 61;
  m_me.m_i64Money = fee - 1;
  OpenMode(IN_GAME_MENU_CHOICE);
  NpcActionReturnPaid25(0, 0, nullptr);
  EXPECT_EQ(NewestSystemLine(), "T12");
  EXPECT_EQ(capture.Next(200).iMsgId, -1);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  m_me.m_i64Money = fee;
  // The clock has not moved since the refusal, so a refused choice must not count against the
  // limit of one a second.
  NpcActionReturnPaid25(0, 0, nullptr);
  EXPECT_EQ(capture.Next().iMsgId, MSG_REQ_UNIT_CMD);

  // The ticket: in neither bag, then in the second bag.
  delete m_me.m_unitPD;
  // A fresh record with empty bags, so that no ticket is found until the test puts one in.
  m_me.m_unitPD = new BSUnitPD;
  m_me.m_unitPD->m_mainBag.Init(8, 18);
  m_me.m_unitPD->m_bag2.Init(8, 3);
  OpenMode(IN_GAME_MENU_CHOICE);
  NpcActionReturnTicket26(0, 0, nullptr);
  EXPECT_EQ(NewestSystemLine(), "T401");
  EXPECT_EQ(capture.Next(200).iMsgId, -1);
  // The main bag stays empty, so the ticket can only be found by looking in the second bag as
  // well.
  m_me.m_unitPD->m_bag2.m_pItemCells[2].defId = IN_GAME_CHOICE_TICKET_ITEM;
  NpcActionReturnTicket26(0, 0, nullptr);
  const Cmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(cmd.m_fX, -2.0f);
  capture.Close();
}

// Choice 57 asks in the UI's message box first and sends 3009 only after yes; choice 86 sends 8020
// straight away.
TEST_F(InGameMenuTest, LeaveAndExitChoices) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcMyUnit.Set(&m_me);
  OpenMode(IN_GAME_MENU_CHOICE);
  NpcActionLeave57(0, 0, nullptr);
  BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  EXPECT_EQ(BoxLine(box), "T690");
  ClickButton(*box, 1);  // no
  EXPECT_EQ(box->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(capture.Next(200).iMsgId, -1);
  NpcActionLeave57(0, 0, nullptr);
  ClickButton(*box, 0);  // yes
  Cmd cmd = ReadCmd(capture.Next());
  EXPECT_EQ(cmd.m_iCmdCode, 3009u);
  // Or-ing the three together checks in one step that all of them are zero.
  EXPECT_EQ(cmd.m_iParam1 | cmd.m_iParam2 | cmd.m_iParam3, 0u);
  EXPECT_EQ(cmd.m_fX, 0.0f);
  // The yes only records the wish to close, which a later frame step carries out.
  EXPECT_EQ(g_bcInGameMenu.m_bCloseAfterChoice, 1);

  OpenMode(IN_GAME_MENU_CHOICE);
  NpcActionExit86(0, 0, nullptr);
  cmd = ReadCmd(capture.Next());
  EXPECT_EQ(cmd.m_iCmdCode, 8020u);
  EXPECT_EQ(cmd.m_iParam2, 0xFFFFFFFFu);
  EXPECT_EQ(cmd.m_iParam1 | cmd.m_iParam3, 0u);
  g_bcInGameMenu.RunModal();
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  capture.Close();
}

// Higher scores come first, and the player's side matters just for ties: with 5, 9, 7 and side
// code 0 the own side is still last. Among equal scores the own side leads and the rest keep index
// order, so 4, 4, 4 with code 5, which is index 2, gives 2, 0, 1.
TEST(RankRows, EqualSideScoresListThePlayersOwnSideFirst) {
  struct Case {
    int32_t scores[3];
    int sideCode;
    int order[3];
  };
  const Case cases[] = {
      {{5, 9, 7}, 0, {1, 2, 0}}, {{4, 4, 4}, 0, {0, 1, 2}}, {{4, 4, 4}, 1, {1, 0, 2}},
      {{4, 4, 4}, 5, {2, 0, 1}}, {{3, 8, 8}, 5, {2, 1, 0}}, {{3, 8, 8}, 7, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    // Folds the side code and the scores into one number to identify the case: code 5 with 3, 8, 8
    // prints 5388.
    SCOPED_TRACE(c.sideCode * 1000 + c.scores[0] * 100 + c.scores[1] * 10 + c.scores[2]);
    int order[3];
    SortRankSides(c.scores, RankSideIndex(c.sideCode), order);
    EXPECT_EQ(order[0], c.order[0]);
    EXPECT_EQ(order[1], c.order[1]);
    EXPECT_EQ(order[2], c.order[2]);
  }
}

TEST(RankRows, ANameIsDrawnAsAtMostSixteenBytes) {
  RankRow row;
  // Fills the whole row, so the name runs into the next bytes without an end; RankRowName has to
  // stop at 16 and add the end byte itself.
  std::memset(&row, 'A', sizeof(row));  // no end byte anywhere in the name
  char name[RANK_NAME_SIZE];
  RankRowName(row, name);
  EXPECT_EQ(std::string(name), std::string(16, 'A'));
  // The copied end byte now cuts the name short, and the letters still lying behind it must not
  // appear.
  std::strcpy(row.szName, "Bob");
  RankRowName(row, name);
  EXPECT_EQ(std::string(name), "Bob");
}
