// The second-password dialogs against the scripted test server: what the
// dialogs send is taken apart by the server and matched byte for byte
// against the request tables, and the answers it gives come back through
// the worker and the front end's inbox as the tables' texts and states; an
// answer for another account changes nothing. Then the login that the
// server answers with code 9 and a notice, finished through the login
// dialog's 539.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "frontend/login_requests.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_requests.h"
#include "frontend/second_pw_status.h"
#include "game_server_menu_fixture.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"

namespace {
class SecondPwServerTest : public ServerMenuTest {
 protected:
  void SetUp() override {
    ServerMenuTest::SetUp();
    ResetSecondPwStatus();
    ResetSecondPwCheckGuard();
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::strcpy(g_szAccount, "player");
    std::strcpy(g_szPasswordDigest, Digest("secret").c_str());
  }
  // The body the server logged for the n-th request of an id (1-based).
  std::string LoggedBody(int msgId, size_t n) {
    if (!m_server.WaitEvents("packet", 1, 5000)) return "";
    std::string found;
    WaitFor([&] {
      size_t seen = 0;
      for (const std::string& line : m_server.Events("packet")) {
        if (JsonField(line, "id") != std::to_string(msgId)) continue;
        if (++seen == n) {
          EXPECT_EQ(JsonField(line, "ok"), "true") << line;
          EXPECT_EQ(JsonField(line, "parsed"), "true") << line;
          found = JsonField(line, "body");
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // Runs the inbox on this thread until the front end's box reads text.
  static int WaitForBox(const std::string& text) {
    return WaitFor([&] {
      Menu().ProcessNetEvents();
      return BoxText() == text;
    });
  }
};

TEST_F(SecondPwServerTest, DialogsSendTheTablesBytesAndShowTheAnswers) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","servers":[{"name":"Osrin"}],
      "account":{"name":"player","password":"secret","second_pw":"12345678","identity":"me"}}])"),
            0);
  g_bLoginFromLoginScreen = 0;
  g_iSelectedServer = 0;
  ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "player", Digest("secret").c_str(), 0), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() == 0; }));
  Menu().m_iMode = SC_MENU_ID_SEL_CHAR;
  Menu().m_iState = MENU_STATE_OPEN;
  g_iSecondPwState.store(SECOND_PW_STATE_HAS_ONE);

  struct Step {
    int kind;
    const char* boxes[3];
    int msgId;
    std::string body;
    std::string answerText;  // "" for a closed box
    int state, failures;     // after the answer; refused checks, changes and resets count
  } steps[] = {
      {SECOND_PW_DIALOG_INPUT,
       {"1234"},
       469,
       FixedField("player", 16) + FixedField("1234", 8),
       "T1556",
       SECOND_PW_STATE_HAS_ONE,
       1},
      {SECOND_PW_DIALOG_INPUT,
       {"12345678"},
       469,
       FixedField("player", 16) + "12345678",
       "",
       SECOND_PW_STATE_ACCEPTED,
       1},
      {SECOND_PW_DIALOG_REGISTER,
       {"5556", "5556"},
       467,
       FixedField("player", 16) + FixedField("5556", 8),
       "T1553",
       SECOND_PW_STATE_ACCEPTED,
       1},
      {SECOND_PW_DIALOG_CHANGE,
       {"12345678", "4445", "4445"},
       471,
       FixedField("player", 16) + "12345678" + FixedField("4445", 8),
       "T1559",
       SECOND_PW_STATE_ACCEPTED,
       1},
      {SECOND_PW_DIALOG_CHANGE,
       {"12345678", "4445", "4445"},
       471,
       FixedField("player", 16) + "12345678" + FixedField("4445", 8),
       "T1558",
       SECOND_PW_STATE_ACCEPTED,
       2},
      {SECOND_PW_DIALOG_RESET,
       {"you", "9990", "9990"},
       514,
       FixedField("player", 16) + FixedField(Digest("you"), 128) + FixedField("9990", 8),
       "T1663",
       SECOND_PW_STATE_ACCEPTED,
       3},
      {SECOND_PW_DIALOG_RESET,
       {"me", "9990", "9990"},
       514,
       FixedField("player", 16) + FixedField(Digest("me"), 128) + FixedField("9990", 8),
       "T1664",
       SECOND_PW_STATE_ACCEPTED,
       3},
  };
  std::map<int, size_t> sentOf;
  uint32_t clock = kNow;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.msgId) + " " + step.answerText);
    clock += 1000;  // past the check's guard
    PlatSetFakeClock(clock);
    Menu().FreeSecondPwDialogs();
    Menu().CloseMessageBox();
    SecondPwDialog* dialog = Menu().OpenSecondPwDialog(step.kind);
    for (int i = 0; i < 3; ++i)
      if (step.boxes[i]) dialog->SetBoxText(i, step.boxes[i]);
    Menu().OnSecondPwButton(step.kind, SECOND_PW_ACTION_OK);
    EXPECT_EQ(LoggedBody(step.msgId, ++sentOf[step.msgId]), Hex(step.body));
    if (step.answerText.empty()) {
      ASSERT_TRUE(WaitFor([] {
        Menu().ProcessNetEvents();
        return Menu().GetSecondPwDialog(SECOND_PW_DIALOG_INPUT) == nullptr;
      }));
      EXPECT_EQ(BoxText(), "");
    } else {
      ASSERT_EQ(WaitForBox(step.answerText), 1) << BoxText();
    }
    EXPECT_EQ(g_iSecondPwState.load(), step.state);
    EXPECT_EQ(g_iSecondPwFailures.load(), step.failures);
  }

  // An answer for another account: nothing reaches the inbox.
  Menu().CloseMessageBox();
  g_iSecondPwState.store(SECOND_PW_STATE_HAS_ONE);
  ASSERT_EQ(SendSecondPwCheck("someone", "1234"), 1);
  EXPECT_EQ(LoggedBody(469, ++sentOf[469]), Hex(FixedField("someone", 16) + FixedField("1234", 8)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Menu().ProcessNetEvents();
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_HAS_ONE);
  EXPECT_EQ(g_iSecondPwFailures.load(), 3);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

// The login server answers code 9 with a notice: the login dialog opens with
// it, its OK sends 539 with the digest of the dialog's text, and the server
// list follows (code 0 closes the dialog first); a wrong text is code 1 and
// text 1781.
TEST_F(SecondPwServerTest, NoticeLoginThroughTheLoginDialog) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","login_notice":"Come back","servers":[{"name":"Osrin"}],
                                "account":{"identity":"me"}}])"),
            0);
  g_bLoginFromLoginScreen = 1;
  ASSERT_EQ(ConnectGameConn("127.0.0.1", m_server.m_iPort), 1);
  Menu().m_iMode = SC_MENU_ID_LOGIN;
  Menu().m_iState = MENU_STATE_OPEN;
  Menu().m_dwRequestTime = kNow;
  g_bcMsgThread.m_iReplyResult.store(-1);
  Menu().m_iSubMode = SC_MENU_MODE_WAITING_LOGIN;
  ASSERT_EQ(SendLoginMd5Request2("player", Digest("secret").c_str()), 1);
  auto waitDialog = [] {
    return WaitFor([] {
      Menu().Update();
      const SecondPwDialog* d = Menu().GetSecondPwDialog(SECOND_PW_DIALOG_LOGIN);
      return d && d->IsShown();
    });
  };
  ASSERT_EQ(waitDialog(), 1);
  SecondPwDialog* dialog = Menu().GetSecondPwDialog(SECOND_PW_DIALOG_LOGIN);
  EXPECT_STREQ(dialog->m_label.m_szText, "Come back");

  // A wrong text first: code 1, text 1781, the dialog stays.
  dialog->SetBoxText(0, "not me");
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_LOGIN, SECOND_PW_ACTION_OK);
  EXPECT_EQ(LoggedBody(539, 1), Hex(Counted("player") + Counted(Digest("secret")) + Digest("not me")));
  ASSERT_TRUE(WaitFor([] {
    Menu().Update();
    return BoxText() == "T1781";
  }));
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  EXPECT_EQ(dialog->IsShown(), 1);

  dialog->SetBoxText(0, "me");
  Menu().OnSecondPwButton(SECOND_PW_DIALOG_LOGIN, SECOND_PW_ACTION_OK);
  EXPECT_EQ(LoggedBody(539, 2), Hex(Counted("player") + Counted(Digest("secret")) + Digest("me")));
  ASSERT_TRUE(WaitFor([] {
    Menu().Update();
    return Menu().m_iMode == SC_MENU_ID_SEL_SERVER;
  }));
  EXPECT_EQ(Menu().GetSecondPwDialog(SECOND_PW_DIALOG_LOGIN), nullptr);
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  EXPECT_EQ(g_iServerCount, 1);
  EXPECT_STREQ(g_serverTable[0].szName, "Osrin");
}
}  // namespace

namespace {
// An account without a second password: the list answer's flag gives state
// 1, the register dialog's 467 is accepted (468 with result 0: text 1552,
// state 4), and the same password registered again is refused (1553).
TEST_F(SecondPwServerTest, RegisterOnAnAccountWithoutOne) {
  ASSERT_NE(m_server.Start(R"([{"op":"login","servers":[{"name":"Osrin"}],
      "account":{"name":"player","second_pw":null,"characters":[{"name":"Hero","slot":0}]}}])"),
            0);
  g_bLoginFromLoginScreen = 0;
  g_iSelectedServer = 0;
  ASSERT_EQ(ConnectAndLoginMd5("127.0.0.1", m_server.m_iPort, "player", Digest("secret").c_str(), 0), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyResult.load() == 0; }));
  ASSERT_EQ(SendCharListRequest(), 1);
  ASSERT_TRUE(WaitFor([] { return g_bcMsgThread.m_iReplyStatus.load() == 1; }));
  EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_NONE);

  OpenMode(SC_MENU_ID_SEL_CHAR);  // asks: the register dialog
  SecondPwDialog* dialog = Menu().GetSecondPwDialog(SECOND_PW_DIALOG_REGISTER);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->IsShown(), 1);
  for (const char* answer : {"T1552", "T1553"}) {
    SCOPED_TRACE(answer);
    dialog = Menu().OpenRegisterDialog();
    dialog->SetBoxText(0, "13579");
    dialog->SetBoxText(1, "13579");
    Menu().OnSecondPwButton(SECOND_PW_DIALOG_REGISTER, SECOND_PW_ACTION_OK);
    EXPECT_EQ(dialog->IsShown(), 0);
    ASSERT_EQ(WaitForBox(answer), 1) << BoxText();
    EXPECT_EQ(g_iSecondPwState.load(), SECOND_PW_STATE_ACCEPTED);
  }
  EXPECT_EQ(LoggedBody(467, 2), Hex(FixedField("player", 16) + FixedField("13579", 8)));
}
}  // namespace
