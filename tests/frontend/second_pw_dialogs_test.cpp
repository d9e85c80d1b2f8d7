// The second-password dialogs on the recording null device with the fake
// clock: the rules of the register, change and reset dialogs as tables, the
// check's guard, the requests' bytes on a loopback game connection, the
// answers the inbox hands over, the login with a second password, the
// layout from the backgrounds, focus, Tab and the caret, and the dialogs'
// hold on the events below them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "front_end_menu_fixture.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_input.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_requests.h"
#include "frontend/second_pw_status.h"
#include "net/msg_ids.h"
#include "platform/window/virtual_keys.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/server_test_helpers.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/text_input_mgr.h"

namespace {
void WritePicture(const std::string& path, int width, int height) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << WriteTga(width, height, std::vector<uint32_t>(size_t(width * height), 0xFF336699u));
}

class SecondPwTest : public SelCharMenuTest {
 protected:
  void SetUp() override {
    SelCharMenuTest::SetUp();
    ResetSecondPwStatus();
    ResetSecondPwCheckGuard();
    {
      std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
      std::strcpy(g_szAccount, "player");
    }
    ASSERT_EQ(m_capture.Open(), 1);
    Menu().m_iMode = SC_MENU_ID_SEL_CHAR;
    Menu().m_iState = MENU_STATE_OPEN;
  }
  // The next packet on the wire, or id -1 within a short wait.
  SentPacket Sent(int timeoutMs = 300) { return m_capture.Next(timeoutMs); }
  static void Type(SecondPwDialog* dialog, int box, const char* text) {
    dialog->FocusBox(box);
    for (const char* p = text; *p; ++p) Menu().OnChar(static_cast<unsigned char>(*p));
  }
  static void PushEvent(int kind, int result) {
    FrontEndNetEvent* event = Menu().NewNetEvent();
    ASSERT_NE(event, nullptr);
    event->iKind = kind;
    event->iResult = result;
    Menu().PushNetEvent(event);
  }
  static SecondPwDialog* Dialog(int kind) { return Menu().GetSecondPwDialog(kind); }
  static void CloseMessageBoxForTest() { Menu().CloseMessageBox(); }
};

// ---- The rules --------------------------------------------------------------------

// Register and change refuse a short password before the confirmation is
// read, a confirmation that differs and one repeated digit; whatever passes
// goes out and closes the dialog.
TEST_F(SecondPwTest, NewPasswordRulesOfRegisterAndChange) {
  struct Case {
    const char* fresh;
    const char* confirm;
    std::string box;  // the message box's text
    int sent;
  } cases[] = {
      {"123", "", "T762", 0},  // three digits: refused before the confirmation is looked at
      {"123", "123", "T762", 0},       {"1234", "1235", "T761", 0},
      {"1111", "1111", "T1551", 0},    {"1112", "1112", "", 1},  // one digit differs: accepted, the waiting text stays
      {"00000001", "00000001", "", 1},
  };
  for (int kind : {int(SECOND_PW_DIALOG_REGISTER), int(SECOND_PW_DIALOG_CHANGE)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(kind) + ":" + c.fresh + "/" + c.confirm);
      SecondPwDialog* dialog = Menu().OpenSecondPwDialog(kind);
      const int first = kind == SECOND_PW_DIALOG_CHANGE ? 1 : 0;
      if (kind == SECOND_PW_DIALOG_CHANGE) Type(dialog, 0, "9876");
      Type(dialog, first, c.fresh);
      Type(dialog, first + 1, c.confirm);
      Menu().OnSecondPwButton(kind, SECOND_PW_ACTION_OK);
      const std::string waiting = kind == SECOND_PW_DIALOG_CHANGE ? "T1557" : "T1554";
      EXPECT_EQ(BoxText(), c.sent ? waiting : c.box);
      EXPECT_EQ(dialog->IsShown(), c.sent ? 0 : 1);
      EXPECT_STREQ(dialog->BoxText(first), c.fresh) << "a refusal leaves the boxes as they were";
      SentPacket packet = Sent();
      if (!c.sent) {
        EXPECT_EQ(packet.iMsgId, -1);
        continue;
      }
      if (kind == SECOND_PW_DIALOG_REGISTER) {
        EXPECT_EQ(packet.iMsgId, MSG_REQ_SECOND_PW_REGISTER);
        EXPECT_EQ(packet.body, FixedField("player", 16) + FixedField(c.fresh, 8));
      } else {
        EXPECT_EQ(packet.iMsgId, MSG_REQ_SECOND_PW_CHANGE);
        EXPECT_EQ(packet.body, FixedField("player", 16) + FixedField("9876", 8) + FixedField(c.fresh, 8));
      }
    }
  }
}

// The reset: tests 1 and 2, then an empty identity text does nothing and
// says nothing, then test 3; what passes sends the identity's digest.
TEST_F(SecondPwTest, ResetRulesAndTheEmptyIdentity) {
  struct Case {
    const char* identity;
    const char* fresh;
    const char* confirm;
    std::string box;
    int sent;
  } cases[] = {
      {"", "12", "12", "T762", 0},                                         // the length comes before the identity
      {"", "1234", "4321", "T761", 0},       {"", "1234", "1234", "", 0},  // nothing at all
      {"", "5555", "5555", "", 0},  // the identity comes before the repeated digit
      {"my id", "5555", "5555", "T1551", 0}, {"my id", "5556", "5556", "T1662", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identity) + "/" + c.fresh);
    CloseMessageBoxForTest();
    SecondPwDialog* dialog = Menu().OpenResetDialog();
    dialog->SetBoxText(0, c.identity);
    dialog->SetBoxText(1, c.fresh);
    dialog->SetBoxText(2, c.confirm);
    Menu().OnSecondPwButton(SECOND_PW_DIALOG_RESET, SECOND_PW_ACTION_OK);
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(dialog->IsShown(), c.sent ? 0 : 1);
    SentPacket packet = Sent();
    if (!c.sent) {
      EXPECT_EQ(packet.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(packet.iMsgId, MSG_REQ_SECOND_PW_RESET);
    EXPECT_EQ(packet.body, FixedField("player", 16) + FixedField(Digest("my id"), 128) + FixedField(c.fresh, 8));
  }
}

// Two checks within 500 ms send one 469; an empty box sends none; the
// dialog stays open for the answer.
TEST_F(SecondPwTest, CheckGuardAndEmptyBox) {
  SecondPwDialog* dialog = Menu().OpenInputDialog();
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_INPUT, SECOND_PW_ACTION_OK);
  EXPECT_EQ(Sent().iMsgId, -1) << "an empty box checks nothing";
  EXPECT_EQ(BoxText(), "");
  Type(dialog, 0, "12345678");
  struct Step {
    uint32_t at;
    int sent;
  } steps[] = {{kNow, 1}, {kNow + 200, 0}, {kNow + 500, 0}, {kNow + 501, 1}, {kNow + 600, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at - kNow);
    PlatSetFakeClock(step.at);
    Menu().OnKeyDown(VK_RETURN);  // Enter does what the OK button does
    SentPacket packet = Sent(step.sent ? 2000 : 200);
    if (step.sent) {
      EXPECT_EQ(packet.iMsgId, MSG_REQ_SECOND_PW_CHECK);
      // Eight digits fill the field without a terminator.
      EXPECT_EQ(packet.body, FixedField("player", 16) + "12345678");
      EXPECT_EQ(BoxText(), "T1555");
      EXPECT_EQ(BoxType(), int(MESSAGE_TYPE_NOTICE));
    } else {
      EXPECT_EQ(packet.iMsgId, -1);
    }
    CloseMessageBoxForTest();
    EXPECT_EQ(dialog->IsShown(), 1);
  }
}

// A request that cannot be sent replaces the waiting text with text 98 and
// leaves the dialog open.
TEST_F(SecondPwTest, UnsentRequestSaysSoAndKeepsTheDialog) {
  m_capture.Close();
  SecondPwDialog* dialog = Menu().OpenRegisterDialog();
  dialog->SetBoxText(0, "2580");
  dialog->SetBoxText(1, "2580");
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_REGISTER, SECOND_PW_ACTION_OK);
  EXPECT_EQ(BoxText(), "T98");
  EXPECT_EQ(BoxType(), int(MESSAGE_TYPE_OK));
  EXPECT_EQ(dialog->IsShown(), 1);
}

// ---- The requests -----------------------------------------------------------------

// Fixed fields: the text, zeros up to the width, no terminator when full,
// cut at the width when longer.
TEST_F(SecondPwTest, RequestFieldsAreFixedAndZeroFilled) {
  const std::string account16 = "abcdefghijklmnop";
  ASSERT_EQ(SendSecondPwRegister(account16.c_str(), "1234"), 1);
  SentPacket p = Sent(2000);
  EXPECT_EQ(p.iMsgId, 467);
  EXPECT_EQ(p.body, account16 + std::string("1234\0\0\0\0", 8));
  ASSERT_EQ(SendSecondPwCheck("me", "123456789"), 1);  // one digit too many is cut
  p = Sent(2000);
  EXPECT_EQ(p.iMsgId, 469);
  EXPECT_EQ(p.body, FixedField("me", 16) + "12345678");
  ASSERT_EQ(SendSecondPwChange("me", "0000", "87654321"), 1);
  p = Sent(2000);
  EXPECT_EQ(p.iMsgId, 471);
  EXPECT_EQ(p.body.size(), 32u);
  EXPECT_EQ(p.body, FixedField("me", 16) + FixedField("0000", 8) + "87654321");
  const std::string digest = Digest("id");
  ASSERT_EQ(SendSecondPwReset("me", digest.c_str(), "4321"), 1);
  p = Sent(2000);
  EXPECT_EQ(p.iMsgId, 514);
  ASSERT_EQ(p.body.size(), 152u);
  EXPECT_EQ(p.body.substr(16, 32), digest);
  EXPECT_EQ(p.body.substr(48, 96), std::string(96, '\0'));
  ASSERT_EQ(SendLoginWithSecondPw("me", Digest("pw").c_str(), digest.c_str()), 1);
  p = Sent(2000);
  EXPECT_EQ(p.iMsgId, 539);
  EXPECT_EQ(p.body, Counted("me") + Counted(Digest("pw")) + digest);
  // Too long an account or a short second digest sends nothing.
  EXPECT_EQ(SendLoginWithSecondPw("abcdefghijklmnopq", Digest("pw").c_str(), digest.c_str()), 0);
  EXPECT_EQ(SendLoginWithSecondPw("me", Digest("pw").c_str(), "abc"), 0);
  EXPECT_EQ(Sent().iMsgId, -1);
}

// ---- The answers ------------------------------------------------------------------

TEST_F(SecondPwTest, AnswersThroughTheInbox) {
  struct Case {
    int kind, result;
    std::string box;
    int state;        // the state after
    int failures;     // the count after
    int changeShown;  // a new change dialog is shown
    int resetShown;
  } cases[] = {
      {FRONT_END_NET_PW_REGISTERED, 0, "T1552", SECOND_PW_STATE_ACCEPTED, 0, 0, 0},
      {FRONT_END_NET_PW_REGISTERED, 1, "T1553", SECOND_PW_STATE_HAS_ONE, 0, 0, 0},
      {FRONT_END_NET_PW_CHECKED, 1, "T1556", SECOND_PW_STATE_HAS_ONE, 0, 0, 0},  // counted by the worker
      {FRONT_END_NET_PW_CHANGE, 0, "T1559", SECOND_PW_STATE_ACCEPTED, 0, 0, 0},
      {FRONT_END_NET_PW_CHANGE, 1, "T1558", SECOND_PW_STATE_HAS_ONE, 1, 1, 0},
      {FRONT_END_NET_PW_RESET, 0, "T1664", SECOND_PW_STATE_ACCEPTED, 0, 0, 0},
      {FRONT_END_NET_PW_RESET, 1, "T1663", SECOND_PW_STATE_HAS_ONE, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.result));
    Menu().FreeSecondPwDialogs();
    g_iSecondPwState.store(SECOND_PW_STATE_HAS_ONE);
    g_iSecondPwFailures.store(0);
    SecondPwDialog* input = Menu().OpenInputDialog();
    PushEvent(c.kind, c.result);
    Menu().ProcessNetEvents();
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(g_iSecondPwState.load(), c.state);
    EXPECT_EQ(g_iSecondPwFailures.load(), c.failures);
    EXPECT_EQ(Dialog(SECOND_PW_DIALOG_INPUT), input);
    EXPECT_EQ(Dialog(SECOND_PW_DIALOG_CHANGE) && Dialog(SECOND_PW_DIALOG_CHANGE)->IsShown(), c.changeShown != 0);
    EXPECT_EQ(Dialog(SECOND_PW_DIALOG_RESET) && Dialog(SECOND_PW_DIALOG_RESET)->IsShown(), c.resetShown != 0);
  }
  // An accepted check frees the input dialog and closes the waiting box.
  Menu().ShowMessageText(1555, 0);
  PushEvent(FRONT_END_NET_PW_CHECKED, 0);
  Menu().ProcessNetEvents();
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_INPUT), nullptr);
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_ACCEPTED);
}

// The tenth refused check: the worker shows nothing itself, queues the
// refusal and the lockout; the main thread shows 1556, then the process
// ends with the lockout's own code. The ninth only shows its text.
TEST_F(SecondPwTest, TenthRefusedCheckEndsTheProcessAfterItsText) {
  Menu().OpenInputDialog();
  g_iSecondPwFailures.store(8);
  PushEvent(FRONT_END_NET_PW_CHECKED, 1);  // the ninth, as the worker queues it
  Menu().ProcessNetEvents();
  EXPECT_EQ(BoxText(), "T1556");
  EXPECT_NE(Dialog(SECOND_PW_DIALOG_INPUT), nullptr);
  CloseMessageBoxForTest();
  PushEvent(FRONT_END_NET_PW_CHECKED, 1);  // the tenth
  PushEvent(FRONT_END_NET_PW_TOO_MANY, 1);
  EXPECT_EXIT(
      {
        std::atexit([] { std::fprintf(stderr, "box[%s]\n", BoxText().c_str()); });
        Menu().ProcessNetEvents();
      },
      testing::ExitedWithCode(SECOND_PW_LOCKOUT_EXIT_CODE), "box\\[T1556\\]");
}

// ---- The login with a second password -------------------------------------------------

// Code 9: the login dialog with the answer's notice; its OK sends 539 and
// waits in sub-mode 13; code 0 there closes the dialog before the server
// list; code 1 there shows 1781.
TEST_F(SecondPwTest, LoginCodeNineOpensTheDialogAndItsOkSends539) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::strcpy(g_szLoginNotice, "Come back");
    std::strcpy(g_szPasswordDigest, Digest("secret").c_str());
  }
  for (int endCode : {0, 1}) {
    SCOPED_TRACE(endCode);
    Waiting(SC_MENU_ID_LOGIN, SC_MENU_MODE_WAITING_LOGIN);
    Menu().ShowMessageText(81, 0);
    g_bcMsgThread.m_iReplyResult.store(9);
    Menu().Update();
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
    EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), -1);
    SecondPwDialog* dialog = Dialog(SECOND_PW_DIALOG_LOGIN);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->IsShown(), 1);
    EXPECT_STREQ(dialog->m_label.m_szText, "Come back");
    EXPECT_EQ(dialog->m_label.m_iX, dialog->m_iLeft + 145);
    EXPECT_EQ(dialog->m_label.m_iY, dialog->m_iTop + 72);

    // An empty box sends nothing.
    Menu().OnSecondPwButton(SECOND_PW_DIALOG_LOGIN, SECOND_PW_ACTION_OK);
    EXPECT_EQ(Sent().iMsgId, -1);
    Type(dialog, 0, "my id");
    Menu().OnSecondPwButton(SECOND_PW_DIALOG_LOGIN, SECOND_PW_ACTION_OK);
    SentPacket packet = Sent(2000);
    EXPECT_EQ(packet.iMsgId, MSG_REQ_LOGIN_SECOND_PW);
    EXPECT_EQ(packet.body, Counted("player") + Counted(Digest("secret")) + Digest("my id"));
    EXPECT_EQ(BoxText(), "T1782");
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_LOGIN_PASSWORD2);

    g_bcMsgThread.m_iReplyResult.store(endCode);
    Menu().Update();
    if (endCode == 0) {
      // The dialog was closed before the mode changed; the change frees it.
      EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
      EXPECT_EQ(Dialog(SECOND_PW_DIALOG_LOGIN), nullptr);
      EXPECT_EQ(BoxText(), "");
    } else {
      EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
      EXPECT_EQ(BoxText(), "T1781");
      EXPECT_EQ(BoxType(), int(MESSAGE_TYPE_OK));
    }
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  }
}

// Sub-mode 13 on a closed connection says so at once (text 96).
TEST_F(SecondPwTest, WaitForTheSecondPasswordLoginOnALostLink) {
  Waiting(SC_MENU_ID_LOGIN, SC_MENU_MODE_WAITING_LOGIN_PASSWORD2);
  m_capture.Close();
  Menu().Update();
  EXPECT_EQ(BoxText(), "T96");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
}

// ---- Layout, focus and drawing -----------------------------------------------------------

// Laid out from the background's size, centred; a background that does not
// load is logged and the dialog is laid out as 460 by 200.
TEST_F(SecondPwTest, LayoutFromTheBackgroundOrTheFallback) {
  WritePicture("img/inter/npc_dialog/2nd_pwd_input.tga", 300, 150);
  SecondPwDialog* input = Menu().OpenInputDialog();
  EXPECT_EQ(input->m_iLeft, (1024 - 300) / 2);
  EXPECT_EQ(input->m_iTop, (768 - 150) / 2);
  EXPECT_EQ(input->m_iRight - input->m_iLeft, 300);
  ASSERT_NE(input->m_apBoxes[0], nullptr);
  EXPECT_EQ(input->m_apBoxes[0]->m_iX, input->m_iLeft + 101);
  EXPECT_EQ(input->m_apBoxes[0]->m_iY, input->m_iTop + 69);
  ASSERT_NE(input->m_apButtons[2], nullptr);
  EXPECT_EQ(input->m_apButtons[2]->m_iLeft, input->m_iLeft + 203);
  EXPECT_EQ(input->m_apButtons[2]->m_iTop, input->m_iTop + 109);
  EXPECT_FALSE(ErrorLogged("2nd_pwd_input"));

  SecondPwDialog* change = Menu().OpenChangeDialog();
  EXPECT_EQ(change->m_bBackgroundLoaded, 0);
  EXPECT_EQ(change->m_iLeft, (1024 - 460) / 2);
  EXPECT_EQ(change->m_iTop, (768 - 200) / 2);
  EXPECT_EQ(change->m_apBoxes[2]->m_iX, change->m_iLeft + 184);
  EXPECT_TRUE(ErrorLogged("Cannot Load[.\\img\\inter\\npc_dialog\\2nd_pwd_change.tga]"));
  // Drawn without its background, it still draws (nothing of a missing picture).
  change->Draw();
}

// Open empties every box and focuses the first; password boxes take digits
// only and show stars; a press in a click rectangle moves the focus; Tab
// wraps through the boxes; the caret blinks every 500 ms in the focused box
// only.
TEST_F(SecondPwTest, BoxesFocusTabAndCaret) {
  SecondPwDialog* change = Menu().OpenChangeDialog();
  EXPECT_EQ(change->Focus(), 0);
  for (const char* p = "1a2 3!0"; *p; ++p) Menu().OnChar(*p);
  EXPECT_STREQ(change->BoxText(0), "1230") << "digits only, a 0 anywhere";
  EXPECT_EQ(change->m_apBoxes[0]->m_bPassword, 1);
  // Tab: 0 -> 1 -> 2 -> 0.
  for (int expected : {1, 2, 0}) {
    Menu().OnKeyDown(VK_TAB);
    EXPECT_EQ(change->Focus(), expected);
  }
  // A press inside the third box's rectangle (181, 139)-(330, 164).
  Menu().OnLButtonDown(change->m_iLeft + 200, change->m_iTop + 150);
  Menu().OnLButtonUp(change->m_iLeft + 200, change->m_iTop + 150);
  EXPECT_EQ(change->Focus(), 2);
  Menu().OnChar('7');
  EXPECT_STREQ(change->BoxText(2), "7");
  // A press outside every rectangle keeps the focus.
  Menu().OnLButtonDown(change->m_iLeft + 5, change->m_iTop + 5);
  EXPECT_EQ(change->Focus(), 2);

  // The caret: on at Open, off after 500 ms, on again after 1000 ms.
  struct Blink {
    uint32_t at;
    int on;
  } blinks[] = {{kNow, 1}, {kNow + 499, 1}, {kNow + 500, 0}, {kNow + 999, 0}, {kNow + 1000, 1}};
  for (const Blink& b : blinks) {
    PlatSetFakeClock(b.at);
    change->Draw();
    EXPECT_EQ(change->m_apBoxes[2]->m_bCaretBlink, b.on) << b.at - kNow;
    EXPECT_EQ(change->m_apBoxes[0]->m_bCaretBlink, 0);
  }

  // The input dialog has no Tab order; the reset dialog's identity box
  // takes any text and the input method follows its focus.
  // The change dialog's reset button closes it before the reset dialog
  // opens; a change dialog still shown would take the keys first.
  change->Close();
  SecondPwDialog* reset = Menu().OpenResetDialog();
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 1);
  for (const char* p = "ab c"; *p; ++p) Menu().OnChar(*p);
  Menu().OnKeyDown(VK_TAB);
  EXPECT_EQ(reset->Focus(), 1);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 0);
  Menu().OnKeyDown(VK_TAB);
  Menu().OnKeyDown(VK_TAB);
  EXPECT_EQ(reset->Focus(), 0);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 1);
  EXPECT_STREQ(reset->BoxText(0), "ab c");
}

// Each opener replaces a dialog of its kind; clearing the front end's
// controls frees all five.
TEST_F(SecondPwTest, OpenersReplaceAndClearingFreesAll) {
  SecondPwDialog* first = Menu().OpenInputDialog();
  first->SetBoxText(0, "1234");
  SecondPwDialog* second = Menu().OpenInputDialog();
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_INPUT), second);
  EXPECT_STREQ(second->BoxText(0), "");
  Menu().OpenRegisterDialog();
  Menu().OpenChangeDialog();
  Menu().OpenResetDialog();
  Menu().OpenLoginDialog();
  Menu().ClearControls();
  for (int kind = 0; kind < SECOND_PW_DIALOG_COUNT; ++kind) EXPECT_EQ(Dialog(kind), nullptr) << kind;
}

// The buttons' actions: change from the input dialog, reset from the
// change dialog, cancel back to the input dialog, and cancel of the input
// dialog back to server selection.
TEST_F(SecondPwTest, ButtonsLeadBetweenTheDialogs) {
  SecondPwDialog* input = Menu().OpenInputDialog();
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_INPUT, SECOND_PW_ACTION_TO_CHANGE);
  EXPECT_EQ(input->IsShown(), 0);
  ASSERT_NE(Dialog(SECOND_PW_DIALOG_CHANGE), nullptr);
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_CHANGE, SECOND_PW_ACTION_TO_RESET);
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_CHANGE)->IsShown(), 0);
  ASSERT_NE(Dialog(SECOND_PW_DIALOG_RESET), nullptr);
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_RESET)->IsShown(), 1);
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_RESET, SECOND_PW_ACTION_TO_INPUT);
  ASSERT_NE(Dialog(SECOND_PW_DIALOG_INPUT), nullptr);
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_INPUT)->IsShown(), 1);

  // A real click on the input dialog's cancel: the mode changes once the
  // handler returned, and the release it asked for frees the dialogs.
  SecondPwDialog* again = Dialog(SECOND_PW_DIALOG_INPUT);
  const int x = again->m_apButtons[1]->m_iLeft, y = again->m_apButtons[1]->m_iTop;
  Menu().OnLButtonDown(x, y);
  Menu().OnLButtonUp(x, y);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_MODE_CHANGED);
  ASSERT_NE(Menu().m_bReleasePending, 0);
  Menu().RunDeferredRelease();
  EXPECT_EQ(Dialog(SECOND_PW_DIALOG_INPUT), nullptr);
}

// ---- The dialogs hold the events ---------------------------------------------------------

int g_iScreenButtonPresses = 0;
int32_t CountPress(intptr_t, intptr_t, BCButton*) {
  ++g_iScreenButtonPresses;
  return 1;
}

// While a dialog is shown, a click beside it reaches no control of the
// screen and Enter starts nothing below it; without the dialog the same
// click and Enter do.
TEST_F(SecondPwTest, ShownDialogHoldsClicksAndEnter) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(g_charSlots, 0, sizeof g_charSlots);
    g_charSlots[0].bUsed = 1;
    g_charSlots[0].bySlot = 0;
    std::strcpy(g_charSlots[0].szName, "Hero");
  }
  ButtonDef rows[2];
  rows[0].iId = 0;
  rows[0].x = 10;
  rows[0].y = 10;
  rows[0].pfnLCallback = CountPress;
  Menu().CreateButtons(rows);
  ASSERT_NE(Menu().m_apButtons[0], nullptr);
  Menu().m_apButtons[0]->SetRect(10, 10, 60, 40);
  Menu().m_iSelectedSlot = 0;

  for (int shown : {1, 0}) {
    SCOPED_TRACE(shown);
    g_iScreenButtonPresses = 0;
    Menu().SetResult(MENU_RESULT_RUNNING);
    if (shown)
      Menu().OpenInputDialog();
    else
      Menu().FreeSecondPwDialogs();
    Menu().OnMouseMove(20, 20);
    Menu().OnLButtonDown(20, 20);
    Menu().OnLButtonUp(20, 20);
    EXPECT_EQ(g_iScreenButtonPresses, shown ? 0 : 1);
    OnFrontEndEnterKey();
    EXPECT_EQ(Menu().m_iResult, shown ? MENU_RESULT_RUNNING : MENU_RESULT_GO_ON);
  }
  EXPECT_EQ(Sent().iMsgId, -1);
}

// ---- The character view asks --------------------------------------------------------------

TEST_F(SecondPwTest, CharacterViewAsksByStateAndEdition) {
  struct Case {
    int nation, ask, state;
    int expectedKind;  // -1: none
  } cases[] = {
      {0, 1, SECOND_PW_STATE_NONE, SECOND_PW_DIALOG_REGISTER},
      {0, 1, SECOND_PW_STATE_HAS_ONE, SECOND_PW_DIALOG_INPUT},
      {0, 1, SECOND_PW_STATE_ACCEPTED, -1},
      {0, 0, SECOND_PW_STATE_HAS_ONE, -1},  // back from a zone
      {2, 1, SECOND_PW_STATE_HAS_ONE, -1},  // other editions have none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + "/" + std::to_string(c.ask) + "/" + std::to_string(c.state));
    Menu().FreeSecondPwDialogs();
    g_iNationCode = c.nation;
    g_bAskSecondPassword = c.ask;
    g_iSecondPwState.store(c.state);
    OpenMode(SC_MENU_ID_SEL_CHAR);
    for (int kind = 0; kind < SECOND_PW_DIALOG_COUNT; ++kind) {
      const SecondPwDialog* dialog = Dialog(kind);
      EXPECT_EQ(dialog != nullptr && dialog->IsShown(), kind == c.expectedKind) << kind;
    }
  }
  g_iNationCode = 0;
}

// ResetSecondPwStatus: state 0, ask 1, count 0; requesting the character
// list resets it and marks the state 3.
TEST_F(SecondPwTest, StatusResets) {
  g_iSecondPwState.store(4);
  g_bAskSecondPassword = 0;
  g_iSecondPwFailures.store(7);
  ResetSecondPwStatus();
  EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_RESET);
  EXPECT_EQ(g_bAskSecondPassword, 1);
  EXPECT_EQ(g_iSecondPwFailures.load(), 0);
  g_iSecondPwFailures.store(7);
  g_bAskSecondPassword = 0;
  Menu().RequestCharList();
  EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_LISTING);
  EXPECT_EQ(g_bAskSecondPassword, 1);
  EXPECT_EQ(g_iSecondPwFailures.load(), 0);
  EXPECT_EQ(Sent(2000).iMsgId, MSG_REQ_CHAR_LIST);
}
}  // namespace
