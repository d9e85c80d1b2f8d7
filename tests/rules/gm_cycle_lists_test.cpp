/*
 * Presses GM keys through RunGmCycleKey and checks, message by message, what the player's
 * connection sent. A press sends the id at the key's position in g_aiGmCycleIndex and then moves
 * that position, so the expectations form a queue that must be read in press order. The styles
 * differ in how a round ends: some lists wrap straight to the start, others take one extra press
 * that repeats an id. Which list a key uses can also depend on the player's kind and on whether it
 * is riding. Lists, positions, access code and GM mode are global state, so the fixture sets them
 * before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/input/input_facade.h"
#include "key_test_window.h"
#include "platform/input/scan_codes.h"
#include "play_control_fixture.h"
#include "rules/gm_cycle_lists.h"
#include "support/error_logs.h"
#include "support/sdl_event_push.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"

namespace {
constexpr int kAnimalDriver = 12000;
constexpr int kKind13000 = 13000;
constexpr int kSoldier = 14000;
constexpr int kMecaDriver = 10000;
// Seven letters and digits, the form LoadGmAccessCode accepts; CodeBody copies exactly seven bytes
// of it.
constexpr const char* kCode = "Ab3dE7z";

class GmCycleTest : public PlayControlTest {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    // Whole lists and no access code, whatever an earlier test in this
    // process pruned or read (this test's folder holds no gm.ini).
    ResetGmCycleLists();
    LoadGmAccessCode();
    // Positions outlive a test, and the expectations below count from index 0.
    ResetGmCycleIndices();
    g_bGmMode = 1;
    m_me->m_iDefId = kAnimalDriver;
  }
  void TearDown() override {
    // The pruning test empties the shared lists, so they are filled again for whatever runs next.
    ResetGmCycleLists();
    g_bGmMode = 0;
    PlayControlTest::TearDown();
  }
  // The GM command message's body for the id, the code at offset 49.
  static std::string CodeBody(uint32_t id, const char* code = kCode) {
    // The whole body is compared, so the bytes not set below must be zero in the sent message too:
    // 8 to 11, 16 to 48 and 56 to 65.
    std::string body(66, '\0');
    std::memcpy(&body[0], "\x05\0\0\0", 4);
    const uint32_t me = kMe;
    std::memcpy(&body[4], &me, 4);
    std::memcpy(&body[12], &id, 4);
    std::memcpy(&body[49], code, 7);
    return body;
  }
  void ExpectCodeMsg(uint32_t id) {
    // Takes the next message off the connection, so calls must follow the order of sending.
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, 59);
    EXPECT_EQ(p.body, CodeBody(id));
  }
};

TEST_F(GmCycleTest, PairListSendsEachIdThenTheLastWithTheLastCodeThenStartsOver) {
  int n = 0;
  const int32_t* list = GetGmCycleList(GM_KEY_D, &n);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(list[0], 43000);
  for (int round = 0; round < 2; ++round) {
    // A round is n + 1 = 4 presses: three ids under 5001, then the last id again under 5003. The
    // second round shows that the fourth press put the position back to 0.
    for (int press = 0; press < n + 1; ++press) RunGmCycleKey(GM_KEY_D);
    ExpectCmd(Mine(5001, 43000));
    ExpectCmd(Mine(5001, 43001));
    ExpectCmd(Mine(5001, 43002));
    ExpectCmd(Mine(5003, 43002));
  }
  ExpectNothingSent();
}

TEST_F(GmCycleTest, LongPairListCountsUpFromItsThirdId) {
  int n = 0;
  const int32_t* list = GetGmCycleList(GM_KEY_A, &n);
  ASSERT_EQ(n, 42);
  EXPECT_EQ(list[0], 45543);
  EXPECT_EQ(list[1], 45544);
  EXPECT_EQ(list[2], 45500);
  EXPECT_EQ(list[41], 45539);
  // The list ends in -1, which the count of 42 leaves out.
  EXPECT_EQ(list[42], -1);
  for (int i = 0; i < n; ++i) RunGmCycleKey(GM_KEY_A);
  for (int i = 0; i < n; ++i) ExpectCmd(Mine(5001, uint32_t(list[i])));
  RunGmCycleKey(GM_KEY_A);
  ExpectCmd(Mine(5003, 45539));
}

TEST_F(GmCycleTest, DirectListWrapsToItsFirstId) {
  for (int i = 0; i < 5; ++i) RunGmCycleKey(GM_KEY_L);
  for (uint32_t id : {32035u, 32037u, 32003u, 32035u, 32037u}) ExpectCmd(Mine(5002, id));
  // Three ids and no closing press: five presses leave the position at 5 - 3 = 2.
  EXPECT_EQ(g_aiGmCycleIndex[GM_KEY_L], 2);
}

TEST_F(GmCycleTest, CarrierListsFollowTheRiddenCarrier) {
  BoxUnit* horse = AddBoxUnit(1, 1000, 1000, 800);
  horse->m_iDefId = 10101;  // not a horse or tiger id in this build: nothing
  m_me->SetCompanion(horse);
  m_me->SetHasCompanion(1);
  m_me->m_iDefId = kSoldier;
  RunGmCycleKey(GM_KEY_B);  // kind 14000 riding: the carrier pair codes
  ExpectCmd(Mine(5030, 44231));
  m_me->SetHasCompanion(0);
  RunGmCycleKey(GM_KEY_B);  // not riding: no list, nothing
  RunGmCycleKey(GM_KEY_E);
  // This being the next message shows that the B press made without a carrier sent nothing.
  ExpectCmd(Mine(5001, 44062));
  ExpectNothingSent();
}

TEST_F(GmCycleTest, WWithTheLeftShiftStepsBackAndWrapsToTheLastIndex) {
  ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
  int n = 0;
  const int32_t* list = GetGmCycleList(GM_KEY_W, &n);
  ASSERT_EQ(n, 3);
  PushKey(PlatScancodeFromDik(DIK_LSHIFT), 0, true);
  // The pushed event becomes key state only when polled, so the poll has to come before the key is
  // run.
  PollKeyboard();
  RunGmCycleKey(GM_KEY_W);  // sends index 0, goes to the last index
  EXPECT_EQ(g_aiGmCycleIndex[GM_KEY_W], n - 1);
  RunGmCycleKey(GM_KEY_W);
  EXPECT_EQ(g_aiGmCycleIndex[GM_KEY_W], n - 2);
  PushKey(PlatScancodeFromDik(DIK_LSHIFT), 0, false);
  PushKey(PlatScancodeFromDik(DIK_RSHIFT), 0, true);
  PollKeyboard();
  RunGmCycleKey(GM_KEY_W);  // the right Shift steps forward
  // The id is sent before the position moves. The positions go 0, 2, 1 with the left Shift and
  // back to 2 with the right one, so the ids sent are those at 0, 2 and 1.
  EXPECT_EQ(g_aiGmCycleIndex[GM_KEY_W], n - 1);
  ExpectCmd(Mine(5001, uint32_t(list[0])));
  ExpectCmd(Mine(5001, uint32_t(list[n - 1])));
  ExpectCmd(Mine(5001, uint32_t(list[n - 2])));
  DestroyKeyboard();
}

TEST_F(GmCycleTest, CodeMessageRoundOfNPlusOnePressesWithTheCodeFromTheSetting) {
  WriteFile("gm.ini", std::string("[GM]\r\nCODE=") + kCode + "\r\n");
  ASSERT_EQ(LoadGmAccessCode(), 1);
  int n = 0;
  const int32_t* list = GetGmCycleList(GM_KEY_S, &n);  // kind 12000: style C, 9 ids
  ASSERT_EQ(n, 9);
  for (int i = 0; i < n + 1; ++i) RunGmCycleKey(GM_KEY_S);
  for (int i = 0; i < n; ++i) ExpectCodeMsg(uint32_t(list[i]));
  // The tenth press closes the round with the first id, where a pair list repeats its last one.
  ExpectCodeMsg(uint32_t(list[0]));
  ExpectNothingSent();
  // The access code must not reach the error logs.
  EXPECT_EQ(JoinedErrorLogs().find(kCode), std::string::npos);
}

TEST_F(GmCycleTest, CodeKeysSendNothingWithoutAValidCode) {
  m_me->m_iDefId = kKind13000;  // M: style C
  // Refused here are codes of six and eight characters, one with a hyphen, and a well-formed one
  // under another section.
  for (const char* file : {"", "[GM]\r\nCODE=\r\n", "[GM]\r\nCODE=Ab3dE7\r\n", "[GM]\r\nCODE=Ab3dE7zz\r\n",
                           "[GM]\r\nCODE=Ab3-E7z\r\n", "[OTHER]\r\nCODE=Ab3dE7z\r\n"}) {
    if (*file) WriteFile("gm.ini", file);
    EXPECT_EQ(LoadGmAccessCode(), 0) << file;
    EXPECT_EQ(HasGmAccessCode(), 0) << file;
    RunGmCycleKey(GM_KEY_M);
  }
  ExpectNothingSent();
}

TEST_F(GmCycleTest, NothingOutsideGmModeWhileTypingOrWithoutAPlayer) {
  g_bGmMode = 0;
  RunGmCycleKey(GM_KEY_D);
  g_bGmMode = 1;
  g_pChatInput = new TextInputMgr(80, 0, 0, nullptr, nullptr, nullptr);
  g_pChatInput->m_bActive = 1;
  RunGmCycleKey(GM_KEY_D);
  delete g_pChatInput;
  g_pChatInput = nullptr;
  // An ignored press must not move the position either.
  EXPECT_EQ(g_aiGmCycleIndex[GM_KEY_D], 0);
  ExpectNothingSent();
}

TEST_F(GmCycleTest, ComputedListsOfKeyT) {
  m_me->m_iDefId = kSoldier;
  for (int i = 0; i < 7; ++i) RunGmCycleKey(GM_KEY_T);
  // Here the round opens with the last id under 5003, then counts through the five ids under 5001.
  // The seventh press starts the next round.
  ExpectCmd(Mine(5003, 45204));
  for (uint32_t id = 45200; id <= 45204; ++id) ExpectCmd(Mine(5001, id));
  ExpectCmd(Mine(5003, 45204));
  m_me->m_iDefId = kMecaDriver;
  // The seven presses above stopped inside a second round; the 13 below are one whole round of 1 +
  // 12.
  ResetGmCycleIndices();
  for (int i = 0; i < 13; ++i) RunGmCycleKey(GM_KEY_T);
  ExpectCmd(Mine(5003, 45311));
  for (uint32_t id = 45300; id <= 45311; ++id) ExpectCmd(Mine(5001, id));
}

TEST_F(GmCycleTest, PrunedEmptyListsSendNothingInEveryStyle) {
  // No definitions are loaded: every id is missing, every list empties.
  PruneGmCycleLists();
  WriteFile("gm.ini", std::string("[GM]\r\nCODE=") + kCode + "\r\n");
  // With a valid code loaded, the silence of key S can only come from its empty list.
  ASSERT_EQ(LoadGmAccessCode(), 1);
  int n = -1;
  GetGmCycleList(GM_KEY_D, &n);
  EXPECT_EQ(n, 0);
  // Three rounds also cover the closing press, which with n = 0 would otherwise come at once.
  for (int round = 0; round < 3; ++round) {
    RunGmCycleKey(GM_KEY_D);  // style P
    RunGmCycleKey(GM_KEY_L);  // style D
    RunGmCycleKey(GM_KEY_S);  // style C
  }
  ExpectNothingSent();
}
}  // namespace
