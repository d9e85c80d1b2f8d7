// A bad server at every step of the front end: the screens in-process on the
// null device, over the real connection to the scripted test server, with
// one fault at one request. Each case runs its screens to their end in fake
// time and checks the text shown, the screen its box leads to, that no more
// than the wait's time-out went by, and that the option file is untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/state/client_options.h"
#include "core/state/command_line.h"
#include "front_end_menu_fixture.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/login_requests.h"
#include "frontend/second_pw_dialog.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_status.h"
#include "net/msg_ids.h"
#include "support/loopback_peer.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "ui/message_menu.h"

namespace {

// The screens' waits (the character changes 60 s, the logins and the list 100 s).
constexpr uint32_t kLoginWait = 100000;
constexpr uint32_t kChangeWait = 60000;
// Fake time that one pass of the screen loop stands for.
constexpr uint32_t kStepMs = 250;

enum Phase { PHASE_LOGIN, PHASE_SERVER, PHASE_CREATE, PHASE_DELETE, PHASE_SLOT };

enum Screen {
  SCREEN_LOGIN = SC_MENU_ID_LOGIN,
  SCREEN_SERVERS = SC_MENU_ID_SEL_SERVER,
  SCREEN_VIEW = SC_MENU_ID_SEL_CHAR
};

struct Case {
  const char* name;
  int request;         // the request that meets the fault
  const char* fault;   // the fault's JSON
  Phase phase;         // the screen step the fault lies in
  const char* text;    // the text shown at the end ("" none)
  int screen;          // where the screen is once its box is closed
  uint32_t atLeastMs;  // the fake time the step waited at least
  uint32_t atMostMs;   // and at most
};

const char* kClose = R"({"kind":"close"})";
const char* kStall = R"({"kind":"silent"})";
const char* kShort = R"({"kind":"short","keep":1})";
const char* kUnknown = R"({"kind":"unknown","id":4000,"body":"0102"})";

// At once: within some passes of the loop. The worker and the server run on
// real time (at least 2 ms a pass), so a loaded machine needs a margin; 80
// passes stay far below the 60 s and 100 s waits the cases tell apart.
constexpr uint32_t kAtOnce = 80 * kStepMs;

const Case kCases[] = {
    // The login server's answer (457).
    {"login close", MSG_REQ_LOGIN_MD5, kClose, PHASE_LOGIN, "T96", SCREEN_LOGIN, 0, kAtOnce},
    {"login stall", MSG_REQ_LOGIN_MD5, kStall, PHASE_LOGIN, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"login short", MSG_REQ_LOGIN_MD5, kShort, PHASE_LOGIN, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"login unknown first", MSG_REQ_LOGIN_MD5, kUnknown, PHASE_LOGIN, "", SCREEN_SERVERS, 0, kAtOnce},
    // The game server's login answer (0).
    {"game login close", MSG_REQ_LOGIN, kClose, PHASE_SERVER, "T96", SCREEN_LOGIN, 0, kAtOnce},
    {"game login stall", MSG_REQ_LOGIN, kStall, PHASE_SERVER, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"game login short", MSG_REQ_LOGIN, kShort, PHASE_SERVER, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"game login unknown first", MSG_REQ_LOGIN, kUnknown, PHASE_SERVER, "", SCREEN_VIEW, 0, kAtOnce},
    // The character list (5).
    {"list close", MSG_REQ_CHAR_LIST, kClose, PHASE_SERVER, "T96", SCREEN_LOGIN, 0, kAtOnce},
    {"list stall", MSG_REQ_CHAR_LIST, kStall, PHASE_SERVER, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"list short", MSG_REQ_CHAR_LIST, kShort, PHASE_SERVER, "T96", SCREEN_LOGIN, kLoginWait, kLoginWait + kAtOnce},
    {"list unknown first", MSG_REQ_CHAR_LIST, kUnknown, PHASE_SERVER, "", SCREEN_VIEW, 0, kAtOnce},
    // Creating a character (7).
    {"create close", MSG_REQ_CREATE_CHAR, kClose, PHASE_CREATE, "T90", SCREEN_LOGIN, 0, kAtOnce},
    {"create stall", MSG_REQ_CREATE_CHAR, kStall, PHASE_CREATE, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"create short", MSG_REQ_CREATE_CHAR, kShort, PHASE_CREATE, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"create unknown first", MSG_REQ_CREATE_CHAR, kUnknown, PHASE_CREATE, "T89", SCREEN_VIEW, 0, kAtOnce},
    // Deleting one (274).
    {"delete close", MSG_REQ_DELETE_CHAR, kClose, PHASE_DELETE, "T90", SCREEN_LOGIN, 0, kAtOnce},
    {"delete stall", MSG_REQ_DELETE_CHAR, kStall, PHASE_DELETE, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"delete short", MSG_REQ_DELETE_CHAR, kShort, PHASE_DELETE, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"delete unknown first", MSG_REQ_DELETE_CHAR, kUnknown, PHASE_DELETE, "T94", SCREEN_VIEW, 0, kAtOnce},
    // Moving one to another slot (537).
    {"slot close", MSG_REQ_CHANGE_SLOT_POS, kClose, PHASE_SLOT, "T90", SCREEN_LOGIN, 0, kAtOnce},
    {"slot stall", MSG_REQ_CHANGE_SLOT_POS, kStall, PHASE_SLOT, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"slot short", MSG_REQ_CHANGE_SLOT_POS, kShort, PHASE_SLOT, "T90", SCREEN_LOGIN, kChangeWait,
     kChangeWait + kAtOnce},
    {"slot unknown first", MSG_REQ_CHANGE_SLOT_POS, kUnknown, PHASE_SLOT, "T1759", SCREEN_VIEW, 0, kAtOnce},
};

std::string Script(const Case& c) {
  return std::string(R"([{"op":"login",
    "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10}],
    "account":{"name":"player","password":"secret",
      "characters":[{"name":"Hero","slot":0,"class":0,"level":12},
                    {"name":"Mage","slot":1,"class":3,"level":30}]},
    "faults":{")") +
         std::to_string(c.request) + "\":" + c.fault + "}}]";
}

class BadServerMatrixTest : public SelCharMenuTest, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    SelCharMenuTest::SetUp();
    {
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * (CHAR_SLOT_COUNT + 1));
    }
    // An option file the player wrote: no fault may touch it.
    ClientOptions options;
    options.SetDefaults();
    options.m_iWindowed = 1;
    options.m_iMusicLevel = 3;
    std::filesystem::create_directories("img/inter/option");
    m_options.assign(reinterpret_cast<const char*>(&options), sizeof options);
    std::ofstream("img/inter/option/orun.opt", std::ios::binary) << m_options;
  }
  void TearDown() override {
    CloseGameConn();
    m_server.Stop();
    SelCharMenuTest::TearDown();
  }

  // Passes of the screen loop, each kStepMs of fake time, until done() holds
  // or limitMs of fake time went by; answers the fake time spent.
  uint32_t RunUntil(const std::function<bool()>& done, uint32_t limitMs) {
    const uint32_t start = m_clock;
    auto realDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && m_clock - start <= limitMs && std::chrono::steady_clock::now() < realDeadline) {
      // As the screen loop does: the worker's inbox, then the screen.
      Menu().ProcessNetEvents();
      if (Menu().m_iState == MENU_STATE_OPEN) Menu().Update();
      if (done()) break;
      // The worker runs on real time: give it a moment between passes.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      m_clock += kStepMs;
      PlatSetFakeClock(m_clock);
    }
    return m_clock - start;
  }
  static bool Ended() {
    return Menu().m_iState == MENU_STATE_MODE_CHANGED ||
           (Menu().m_iSubMode == SC_MENU_MODE_NONE && Menu().m_pMessageBox->m_iState == MENU_STATE_OPEN &&
            BoxType() == MESSAGE_TYPE_OK);
  }
  // The next screen once a mode change is pending.
  static void Reopen() {
    Menu().RunDeferredRelease();
    Menu().Open();
  }
  int ServerCount(int msgId) {
    int n = 0;
    for (const std::string& line : m_server.Events("packet")) n += JsonField(line, "id") == std::to_string(msgId);
    return n;
  }

  // The login screen up to its end; 1 when it reached server selection.
  uint32_t LoginStep() {
    OpenMode(SC_MENU_ID_LOGIN);
    Menu().m_apEditBoxes[0]->SetText("player");
    Menu().m_apEditBoxes[1]->SetText("secret");
    Menu().DoLogin();
    return RunUntil(Ended, kLoginWait + kAtOnce);
  }
  // Server selection's Enter on the first row, up to the character view or a box.
  uint32_t ServerStep() {
    Reopen();
    Menu().OnEnter();
    return RunUntil(Ended, 2 * kLoginWait + kAtOnce);
  }
  // The character view, reached without faults.
  void ToTheView() {
    ASSERT_EQ(LoginStep() <= kAtOnce, true);
    ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
    ServerStep();
    ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
    Reopen();
    ASSERT_EQ(Menu().CountCharacters(), 2);
  }
  uint32_t ChangeStep(Phase phase) {
    if (phase == PHASE_CREATE) {
      BeginCreateChar(SC_MENU_ID_MAKE_CHAR, 0, nullptr);
      Reopen();
      Menu().m_apEditBoxes[0]->SetText("Rook");
      Menu().MakeNickName();
    } else if (phase == PHASE_DELETE) {
      Menu().SelectSlot(1);
      Menu().SendDeleteChar();
    } else {
      Menu().m_bSlotChangeSent = 0;  // the once-a-second guard of an earlier case
      Menu().SendChangeSlot(1, 2);
    }
    return RunUntil(Ended, kChangeWait + kAtOnce);
  }

  TestServerProcess m_server;
  std::string m_options;
  uint32_t m_clock = kNow;
};

TEST_P(BadServerMatrixTest, EndsWithItsTextOnItsScreenWithinItsWait) {
  const Case& c = GetParam();
  ASSERT_NE(m_server.Start(Script(c), {"--accept", "4"}), 0);
  g_iLoginPort = uint16_t(m_server.m_iPort);
  PlatSetFakeClock(m_clock);

  uint32_t spent = 0;
  if (c.phase == PHASE_LOGIN) {
    spent = LoginStep();
  } else if (c.phase == PHASE_SERVER) {
    ASSERT_LE(LoginStep(), kAtOnce);
    ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
    spent = ServerStep();
  } else {
    ToTheView();
    if (HasFatalFailure()) return;
    spent = ChangeStep(c.phase);
  }
  EXPECT_EQ(ServerCount(c.request), 1) << "the faulted request went out once";
  ASSERT_TRUE(Ended()) << "the screen is still waiting after " << spent << " ms";
  EXPECT_GE(spent, c.atLeastMs);
  EXPECT_LE(spent, c.atMostMs);
  EXPECT_EQ(BoxText(), c.text);
  // The box's OK (where one is shown) leads to the step's screen.
  if (Menu().m_pMessageBox->m_iState == MENU_STATE_OPEN) Menu().m_pMessageBox->OnEnterKey();
  if (Menu().m_iState == MENU_STATE_MODE_CHANGED) Reopen();
  EXPECT_EQ(Menu().m_iMode, c.screen);
  EXPECT_EQ(Menu().m_iState, MENU_STATE_OPEN);

  std::ifstream in("img/inter/option/orun.opt", std::ios::binary);
  std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, m_options) << "the option file is untouched";
}

INSTANTIATE_TEST_SUITE_P(Steps, BadServerMatrixTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A connect that nothing answers, at the login server and at the chosen
// game server: the screen says the server does not answer at once, and the
// game server's box leads back to the login screen.
TEST_F(BadServerMatrixTest, RefusedConnectsSayTheServerDoesNotAnswer) {
  g_iLoginPort = uint16_t(UnusedLoopbackPort());
  PlatSetFakeClock(m_clock);
  uint32_t spent = LoginStep();
  EXPECT_LE(spent, kAtOnce);
  EXPECT_EQ(BoxText(), "T96");
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  Menu().CloseMessageBox();
  Menu().ClearControls();

  const std::string dead = std::to_string(UnusedLoopbackPort());
  ASSERT_NE(m_server.Start(R"([{"op":"login","servers":[{"name":"Osrin","address":"127.0.0.1","port":)" + dead +
                               R"(,"group":0,"load":10}],"account":{"name":"player","password":"secret"}}])",
                           {"--accept", "2"}),
            0);
  g_iLoginPort = uint16_t(m_server.m_iPort);
  ASSERT_LE(LoginStep(), kAtOnce);
  ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
  spent = ServerStep();
  EXPECT_LE(spent, kAtOnce);
  EXPECT_EQ(BoxText(), "T96");
  if (Menu().m_pMessageBox->m_iState == MENU_STATE_OPEN) Menu().m_pMessageBox->OnEnterKey();
  if (Menu().m_iState == MENU_STATE_MODE_CHANGED) Reopen();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
  std::ifstream in("img/inter/option/orun.opt", std::ios::binary);
  std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, m_options);
}

// The second password's check (469): its wait box stays until the answer,
// as the dialog does; a server that closes or stays silent ends it as the
// logins' waits end (text 96 at once or after 100 s, back to the login
// screen); a message of an unknown id first changes nothing.
TEST_F(BadServerMatrixTest, SecondPasswordCheckEndsLikeALogin) {
  struct Check {
    const char* fault;
    const char* text;
    int screen;
    uint32_t atLeastMs, atMostMs;
  } checks[] = {{kClose, "T96", SC_MENU_ID_LOGIN, 0, kAtOnce},
                {kStall, "T96", SC_MENU_ID_LOGIN, kLoginWait, kLoginWait + kAtOnce},
                {kShort, "T96", SC_MENU_ID_LOGIN, kLoginWait, kLoginWait + kAtOnce},
                {kUnknown, "", SC_MENU_ID_SEL_CHAR, 0, kAtOnce}};
  for (const Check& check : checks) {
    SCOPED_TRACE(check.fault);
    ResetSecondPwStatus();
    ResetSecondPwCheckGuard();
    ASSERT_NE(m_server.Start(std::string(R"([{"op":"login",
      "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10}],
      "account":{"name":"player","password":"secret","second_pw":"1234",
        "characters":[{"name":"Hero","slot":0,"class":0,"level":12},
                      {"name":"Mage","slot":1,"class":3,"level":30}]},
      "faults":{"469":)") + check.fault +
                                 "}}]",
                             {"--accept", "4"}),
              0);
    g_iLoginPort = uint16_t(m_server.m_iPort);
    PlatSetFakeClock(m_clock);
    ToTheView();
    SecondPwDialog* dialog = Menu().GetSecondPwDialog(SECOND_PW_DIALOG_INPUT);
    ASSERT_NE(dialog, nullptr) << "the view asks for the second password";
    dialog->SetBoxText(0, "1234");
    Menu().OnSecondPwButton(SECOND_PW_DIALOG_INPUT, SECOND_PW_ACTION_OK);
    EXPECT_EQ(BoxText(), "T1555");
    const bool unknown = check.fault == kUnknown;
    const uint32_t spent = RunUntil(
        [unknown] {
          return unknown ? Menu().GetSecondPwDialog(SECOND_PW_DIALOG_INPUT) == nullptr : BoxText() != "T1555";
        },
        kLoginWait + kAtOnce);
    EXPECT_GE(spent, check.atLeastMs);
    EXPECT_LE(spent, check.atMostMs);
    EXPECT_EQ(ServerCount(469), 1);
    EXPECT_EQ(BoxText(), check.text);
    if (Menu().m_pMessageBox->m_iState == MENU_STATE_OPEN) Menu().m_pMessageBox->OnEnterKey();
    if (Menu().m_iState == MENU_STATE_MODE_CHANGED) Reopen();
    EXPECT_EQ(Menu().m_iMode, check.screen);
    EXPECT_EQ(Menu().GetSecondPwDialog(SECOND_PW_DIALOG_INPUT), nullptr);
    std::ifstream in("img/inter/option/orun.opt", std::ios::binary);
    std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, m_options);
    CloseGameConn();
    m_server.Stop();
    Menu().CloseMessageBox();
    Menu().FreeSecondPwDialogs();
    Menu().ClearControls();
  }
  ResetSecondPwStatus();
  ResetSecondPwCheckGuard();
}

// The guild marks (114), asked for when the game server's login answer
// names new mark versions: a close ends the wait at once with text 96 and
// back to the login screen; silence has no time-out, but the box's skip
// button goes on to the character list; an unknown id first changes nothing.
TEST_F(BadServerMatrixTest, GuildMarksWaitEndsOnLossOrBySkipping) {
  struct Marks {
    const char* fault;
    const char* text;  // at the end of the wait ("T375" still waiting)
    uint32_t atLeastMs, atMostMs;
  } marks[] = {{kClose, "T96", 0, kAtOnce},
               {kStall, "T375", kLoginWait, kLoginWait + kAtOnce},
               {kShort, "T375", kLoginWait, kLoginWait + kAtOnce},  // a cut answer is no answer: the wait goes on
               {kUnknown, "", 0, kAtOnce}};
  for (const Marks& m : marks) {
    SCOPED_TRACE(m.fault);
    ASSERT_NE(m_server.Start(std::string(R"([{"op":"login","versions":[1,2],
      "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10}],
      "account":{"name":"player","password":"secret",
        "characters":[{"name":"Hero","slot":0,"class":0,"level":12}]},
      "faults":{"114":)") + m.fault +
                                 "}}]",
                             {"--accept", "4"}),
              0);
    g_iLoginPort = uint16_t(m_server.m_iPort);
    PlatSetFakeClock(m_clock);
    ASSERT_LE(LoginStep(), kAtOnce);
    ASSERT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_SERVER);
    Reopen();
    Menu().OnEnter();
    ASSERT_TRUE(RunUntil([] { return BoxText() == "T375"; }, kAtOnce) <= kAtOnce) << BoxText();
    const uint32_t spent = RunUntil(Ended, kLoginWait);
    EXPECT_EQ(ServerCount(MSG_REQ_GUILD_MARK), 1);
    EXPECT_GE(spent, m.atLeastMs);
    EXPECT_LE(spent, m.atMostMs);
    EXPECT_EQ(BoxText(), m.text);
    if (m.fault == kStall || m.fault == kShort) {
      // The skip button: on to the character list and the view.
      BCButton* skip = Menu().m_pMessageBox->m_apButtons[0];
      ASSERT_NE(skip, nullptr);
      skip->m_pfnLCallback(skip->m_iLArg1, skip->m_iLArg2, skip);
      RunUntil(Ended, kAtOnce);
      EXPECT_EQ(ServerCount(MSG_REQ_CHAR_LIST), 1);
    } else if (Menu().m_pMessageBox->m_iState == MENU_STATE_OPEN) {
      Menu().m_pMessageBox->OnEnterKey();
    }
    if (Menu().m_iState == MENU_STATE_MODE_CHANGED) Reopen();
    EXPECT_EQ(Menu().m_iMode, m.fault == kClose ? SC_MENU_ID_LOGIN : SC_MENU_ID_SEL_CHAR);
    CloseGameConn();
    m_server.Stop();
    Menu().CloseMessageBox();
    Menu().ClearControls();
  }
}

// Garbage instead of an answer: random whole frames of ids the client
// handles. Whatever they say, the screen ends within its wait and the
// process goes on; the option file stays as it was.
TEST_F(BadServerMatrixTest, GarbageAtEveryStepEndsWithinTheWait) {
  struct G {
    int request;
    Phase phase;
    uint32_t wait;
  } steps[] = {{MSG_REQ_LOGIN_MD5, PHASE_LOGIN, kLoginWait},     {MSG_REQ_LOGIN, PHASE_SERVER, kLoginWait},
               {MSG_REQ_CHAR_LIST, PHASE_SERVER, kLoginWait},    {MSG_REQ_CREATE_CHAR, PHASE_CREATE, kChangeWait},
               {MSG_REQ_DELETE_CHAR, PHASE_DELETE, kChangeWait}, {MSG_REQ_CHANGE_SLOT_POS, PHASE_SLOT, kChangeWait}};
  for (const G& g : steps) {
    for (int seed : {1, 7, 23}) {
      SCOPED_TRACE(std::to_string(g.request) + " seed " + std::to_string(seed));
      Case c{"garbage", g.request, nullptr, g.phase, "", 0, 0, 0};
      const std::string fault = R"({"kind":"garbage","size":512,"seed":)" + std::to_string(seed) + "}";
      c.fault = fault.c_str();
      ASSERT_NE(m_server.Start(Script(c), {"--accept", "4"}), 0);
      g_iLoginPort = uint16_t(m_server.m_iPort);
      uint32_t spent = 0;
      if (g.phase == PHASE_LOGIN) {
        spent = LoginStep();
      } else if (g.phase == PHASE_SERVER) {
        LoginStep();
        if (Menu().m_iMode != SC_MENU_ID_SEL_SERVER) ADD_FAILURE() << "no server list";
        spent = ServerStep();
      } else {
        ToTheView();
        spent = ChangeStep(g.phase);
      }
      EXPECT_TRUE(Ended()) << spent;
      EXPECT_LE(spent, 2 * g.wait + kAtOnce);
      std::ifstream in("img/inter/option/orun.opt", std::ios::binary);
      std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(now, m_options);
      CloseGameConn();
      m_server.Stop();
      Menu().CloseMessageBox();
      Menu().ClearControls();
    }
  }
}

}  // namespace
