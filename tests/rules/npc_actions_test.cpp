// The NPC actions of the rules: guild and alliance founding, the questions
// and their yes actions with the requests they send, byte for byte.
#include "rules/npc_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/player_name.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "platform/system/clock.h"
#include "rules/item_use_confirm.h"
#include "support/le_bytes.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

class NpcActionsTest : public NpcActionTest {};

// Each fee is tried one below and at its bound, except nation 2, whose row is just the refused
// one. Nations 0 and 2 refuse 1999999999, nation 1 needs 10000000 and nation 4 needs 3000000.
// Level 49 is refused even with 1 << 40 in money, and rank 3 is refused with the level and fee
// both met.
TEST_F(NpcActionsTest, GuildFoundingChecksLevelFeeByNationAndGuild) {
  struct Case {
    int nation, level;
    int64_t money;
    int rank;
    const char* box;  // null: the founding window opens
  } cases[] = {
      {0, 50, 1999999999, 0, "text 12"}, {0, 50, 2000000000, 0, nullptr},      {1, 50, 9999999, 0, "text 12"},
      {1, 50, 10000000, 0, nullptr},     {4, 50, 2999999, 0, "text 12"},       {4, 50, 3000000, 0, nullptr},
      {2, 50, 1999999999, 0, "text 12"}, {0, 49, 1LL << 40, 0, "50 text 172"}, {0, 50, 2000000000, 3, "text 175"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.money));
    g_bcUI.CloseMsgBox();
    // Drops what earlier rows recorded, so the comparison below sees this row's window calls
    // alone.
    TakeJournal();
    g_iNationCode = c.nation;
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_i64Money = c.money;
    m_me.m_byGuildRank = uint8_t(c.rank);
    EXPECT_EQ(NpcOpenMakeGuild(kNpcId, kParameter, &m_line), c.box ? 0 : 1);
    EXPECT_EQ(OpenBoxText(), c.box ? c.box : "");
    // The comparison is ordered: window 23 opens, then its break result is set, and window 0 is
    // deactivated last.
    const std::vector<std::string> opened = {"23 OpenWith 0", "23 SetBreakResult 0", "0 Deactivate"};
    EXPECT_EQ(TakeJournal(), c.box ? std::vector<std::string>{} : opened);
  }
  ExpectNothingSent();
}

// In nation 4 the level replaces the <BR> of text 172, while nation 0 in the test above puts it in
// front, as in "50 text 172".
TEST_F(NpcActionsTest, GuildFoundingLevelTextInNation4PutsTheLevelBetweenItsLines) {
  static const char kSplit[] = "Level <BR> needed";
  // The list is filled anew because the case needs a text 172 that contains a <BR> to split at.
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(172, kSplit);
  g_iNationCode = 4;
  m_me.m_wLevel = 49;
  EXPECT_EQ(NpcOpenMakeGuild(kNpcId, kParameter, &m_line), 0);
  EXPECT_EQ(OpenBoxText(), "Level 50 needed");
}

// Rank 1 alone passes: ranks 0 and 2 both get text 858. Grade 9 stops with text 857 and grade 10
// passes. The fee of 10000000000 doesn't fit in 32 bits, so the money has to stay a 64-bit value
// all the way through the check.
TEST_F(NpcActionsTest, AllianceFoundingNeedsAMasterAGuildAboveLevel9AndTenBillion) {
  struct Case {
    int rank, grade;
    int64_t money;
    const char* box;
  } cases[] = {
      {1, 10, 9999999999LL, "text 12"},   {1, 10, 10000000000LL, nullptr},   {2, 10, 10000000000LL, "text 858"},
      {0, 10, 10000000000LL, "text 858"}, {1, 9, 10000000000LL, "text 857"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " " + std::to_string(c.grade) + " " + std::to_string(c.money));
    g_bcUI.CloseMsgBox();
    TakeJournal();
    m_me.m_byGuildRank = uint8_t(c.rank);
    m_me.m_byGuildGrade = uint8_t(c.grade);
    m_me.m_i64Money = c.money;
    EXPECT_EQ(NpcOpenMakeGuildYonhab(kNpcId, kParameter, &m_line), c.box ? 0 : 1);
    EXPECT_EQ(OpenBoxText(), c.box ? c.box : "");
    const std::vector<std::string> opened = {"59 OpenWith 0", "59 SetBreakResult 0", "0 Deactivate"};
    EXPECT_EQ(TakeJournal(), c.box ? std::vector<std::string>{} : opened);
  }
  ExpectNothingSent();
}

// The questions whose yes sends 7049: each yes at the level it refuses and
// at the level it passes.
TEST_F(NpcActionsTest, ServiceQuestionsSendTheirSubCodesOnYesWithTheLevelRules) {
  struct Case {
    int32_t (*action)(intptr_t, intptr_t, BCButton*);
    int question;
    int refusedLevel;  // 0: no level rule
    const char* box;   // the refusal as a box, else as a chat line
    const char* chat;
    int passLevel;
    uint32_t subCode;
  } cases[] = {
      {NpcAsk1100, 1100, 29, "text 1096", nullptr, 30, 2},
      {NpcAsk1681, 1681, 1001, nullptr, "text 1683", 1000, 16},
      {NpcAsk1682, 1682, 0, nullptr, nullptr, 1500, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // A zero here skips the refusal half, so 1682 is tested only for its request.
    if (c.refusedLevel) {
      m_me.m_wLevel = uint16_t(c.refusedLevel);
      // The question opens and returns 1 even at a refused level; the level is looked at only when
      // yes is pressed. Level 29 fails for 1100 where 30 passes, and 1001 fails for 1681 where
      // 1000 passes.
      ASSERT_EQ(c.action(kNpcId, kParameter, &m_line), 1);
      EXPECT_EQ(OpenBoxText(), T(c.question));
      EXPECT_EQ(PressYes(), 0);
      // A refusal by box replaces the question, but a refusal by chat line leaves the question's
      // own text in the box.
      EXPECT_EQ(OpenBoxText(), c.box ? c.box : T(c.question));
      EXPECT_EQ(TakeChatLines(), c.chat ? std::vector<std::string>{c.chat} : std::vector<std::string>{});
      EXPECT_EQ(DialogShown(), 1);
      ExpectNothingSent();
      g_bcUI.CloseMsgBox();
    }
    m_me.m_wLevel = uint16_t(c.passLevel);
    ASSERT_EQ(c.action(kNpcId, kParameter, &m_line), 1);
    EXPECT_EQ(PressYes(), 1);
    ExpectAction(Action(7049, c.subCode));
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(), 0);
    // The accepted yes hid the dialog, so it is shown again by hand for the next row.
    m_apDialogs[0]->m_bVisible = 1;
    ExpectNothingSent();
  }
}

// These actions ask nothing: the level is checked in the call itself, which returns 0 on refusal
// and sends nothing. Subcodes 3, 13 and 14 start at level 100, subcodes 12 and 23 end at level
// 1000, and a refusedLevel of 0 marks a row without a level rule.
TEST_F(NpcActionsTest, DirectServiceRequestsAndTheUncalledOnes) {
  struct Case {
    int32_t (*action)(intptr_t, intptr_t, BCButton*);
    uint32_t subCode;
    int refusedLevel, passLevel;
    const char* box;
    const char* chat;
  } cases[] = {
      {NpcRequest7049Sub22, 22, 0, 1500, nullptr, nullptr},
      {NpcRequest7049Sub23, 23, 1001, 1000, nullptr, "text 1845"},
      {NpcRequest7049Sub3, 3, 99, 100, "text 1104", nullptr},
      {NpcRequest7049Sub13, 13, 99, 100, "text 1637", nullptr},
      {NpcRequest7049Sub14, 14, 99, 100, "text 1658", nullptr},
      {NpcRequest7049Sub12, 12, 1001, 1000, nullptr, "text 1625"},
      {NpcRequest7049Sub4, 4, 0, 1, nullptr, nullptr},
      {NpcRequest7049Sub5, 5, 0, 1, nullptr, nullptr},
      {NpcRequest7049Sub15, 15, 0, 1, nullptr, nullptr},
      {NpcRequest7049Sub19, 19, 0, 1, nullptr, nullptr},
      {NpcRequest7049Sub21, 21, 0, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subCode);
    if (c.refusedLevel) {
      m_me.m_wLevel = uint16_t(c.refusedLevel);
      EXPECT_EQ(c.action(kNpcId, kParameter, &m_line), 0);
      EXPECT_EQ(OpenBoxText(), c.box ? c.box : "");
      EXPECT_EQ(TakeChatLines(), c.chat ? std::vector<std::string>{c.chat} : std::vector<std::string>{});
      ExpectNothingSent();
      g_bcUI.CloseMsgBox();
    }
    m_me.m_wLevel = uint16_t(c.passLevel);
    EXPECT_EQ(c.action(kNpcId, kParameter, &m_line), 1);
    ExpectAction(Action(7049, c.subCode));
    EXPECT_EQ(DialogShown(), 0);
    m_apDialogs[0]->m_bVisible = 1;
  }
  ExpectNothingSent();
}

TEST_F(NpcActionsTest, CountBoxQuestionsOpenTheirBoxesOnYes) {
  ASSERT_EQ(NpcAsk1676(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(OpenBoxText(), T(1676));
  EXPECT_EQ(PressYes(), 1);
  EXPECT_TRUE(g_bcUI.m_inputBox[10].m_bOpen);
  // Kept for the comparison below: 1676 and 1678 open the same box 10 and differ in the callback
  // behind its OK.
  const auto choice0 = g_bcUI.m_inputBox[10].m_pfnOnOk;
  EXPECT_EQ(OpenBoxText(), "");
  EXPECT_EQ(DialogShown(), 0);
  // Box 10 must be closed here, or the open check after the next yes would pass on this one.
  g_bcUI.CloseInputBox10();

  ASSERT_EQ(NpcAsk1678(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(OpenBoxText(), T(1678));
  EXPECT_EQ(PressYes(), 1);
  EXPECT_TRUE(g_bcUI.m_inputBox[10].m_bOpen);
  EXPECT_NE(g_bcUI.m_inputBox[10].m_pfnOnOk, choice0);
  g_bcUI.CloseInputBox10();

  ASSERT_EQ(NpcAsk1700(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(OpenBoxText(), T(1700));
  EXPECT_EQ(PressYes(), 1);
  EXPECT_TRUE(g_bcUI.m_inputBox[13].m_bOpen);
  EXPECT_EQ(OpenBoxText(), "");
  g_bcUI.CloseInputBox13();
  ExpectNothingSent();
}

// Rank 0 with 200000000000 passes. Rank 1 is refused despite having the money, and rank 0 with one
// less is refused for the fee.
TEST_F(NpcActionsTest, GuildServiceClosesTheDialogAtOnceAndThrottlesItsRequest) {
  struct Refusal {
    int rank;
    int64_t money;
    const char* text;
  } refusals[] = {{1, 200000000000LL, "text 1725"}, {0, 199999999999LL, "text 12"}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    m_apDialogs[0]->m_bVisible = 1;
    m_me.m_byGuildRank = uint8_t(r.rank);
    m_me.m_i64Money = r.money;
    ASSERT_EQ(NpcAsk1727(kNpcId, kParameter, &m_line), 1);
    // The dialog is already hidden before an answer is given, unlike the 7049 questions, which
    // hide it on an accepted yes.
    EXPECT_EQ(DialogShown(), 0);
    EXPECT_EQ(PressYes(), 0);
    EXPECT_EQ(OpenBoxText(), r.text);
    // The refusal is shown twice, as a box and as a chat line.
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{r.text});
    ExpectNothingSent();
  }
  m_me.m_byGuildRank = 0;
  m_me.m_i64Money = 200000000000LL;
  ASSERT_EQ(NpcAsk1727(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(PressYes(), 1);
  ExpectAction(Action(5097));
  EXPECT_EQ(OpenBoxText(), "");
  // The wait is strict: 500 ms after the last request is still refused, 501 ms is accepted.
  PlatAdvanceFakeClock(500);
  ASSERT_EQ(NpcAsk1727(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(PressYes(), 0);
  ExpectNothingSent();
  PlatAdvanceFakeClock(1);
  // Yes is pressed again without asking anew, so the throttled yes must leave the question in
  // place.
  EXPECT_EQ(PressYes(), 1);
  ExpectAction(Action(5097));
}

TEST_F(NpcActionsTest, NameMessagesCarryASeventeenByteNameCutAtSixteen) {
  std::strcpy(g_szPlayerName, "ABCDEFGHIJKLMNOP");  // 16 bytes and the zero: the longest name
  std::string name = "ABCDEFGHIJKLMNOP";
  // The expected field is 17 bytes, so the closing zero is added to the string explicitly.
  name.push_back('\0');
  EXPECT_EQ(RequestMsg389(0, 0, nullptr), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 389);
  EXPECT_EQ(p.body, name);
  PlatAdvanceFakeClock(500);
  EXPECT_EQ(RequestMsg389(0, 0, nullptr), 0);
  ExpectNothingSent();
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(RequestMsg389(0, 0, nullptr), 1);
  EXPECT_EQ(m_conn.Next().body, name);

  // Message 385 puts the actor id, little endian, before the name. It goes out three times below
  // without the clock moving, so it doesn't share the 500 ms wait of 389.
  EXPECT_EQ(RequestMsg385(0, 0, nullptr), 1);
  p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 385);
  std::string body;
  PutLe32(body, kActor);
  EXPECT_EQ(p.body, body + name);

  // A name buffer without its zero still leaves as 16 bytes and a zero.
  std::memset(g_szPlayerName, 'Z', PLAYER_NAME_SIZE);
  EXPECT_EQ(RequestMsg385(0, 0, nullptr), 1);
  EXPECT_EQ(m_conn.Next().body, body + std::string(16, 'Z') + std::string(1, '\0'));

  // A short name ends in zeros.
  std::strcpy(g_szPlayerName, "Kim");
  EXPECT_EQ(RequestMsg385(0, 0, nullptr), 1);
  // Three letters and 14 zeros fill the 17 bytes; the rest of the longer names written earlier
  // must not leak into the field.
  EXPECT_EQ(m_conn.Next().body, body + std::string("Kim") + std::string(14, '\0'));
  ExpectNothingSent();
}

// The item id passed on opening travels as the first argument of the OK callback, and the button
// must carry the same callback and id as the box itself.
TEST_F(NpcActionsTest, MoneyNoteBoxRunsTheExchangeOnOkAndEnter) {
  EXPECT_EQ(OpenMoneyNoteExchangeBox(48473), 1);
  const BCMoneyInputBox& box = g_bcUI.m_inputBox[23];
  EXPECT_TRUE(box.m_bOpen);
  EXPECT_EQ(box.m_pfnOnOk, &ConfirmMoneyNoteExchange);
  EXPECT_EQ(box.m_iOkArg1, 48473);
  // The box may have no button object here, so the button is checked only if it exists.
  if (box.m_apButtons[0]) {
    EXPECT_EQ(box.m_apButtons[0]->m_pfnLCallback, &ConfirmMoneyNoteExchange);
    EXPECT_EQ(box.m_apButtons[0]->m_iLArg1, 48473);
  }
  // Two notes in the bag and the fee's money: the typed count is sent.
  PutItems(MainBag(), 48473, 2);
  // The money equals the fee for two notes exactly, so having just enough must be accepted.
  m_me.m_i64Money = 2 * GetMoneyNoteExchangeFee(48473);
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(7067, 48473, 2));
}

TEST_F(NpcActionsTest, HallOfFameSendsAnEmptyMessageAndOpensWindow98) {
  // Window 98 opens right after the request goes out, without any reply from the server in this
  // test.
  EXPECT_EQ(NpcShowHallOfFame(kNpcId, kParameter, &m_line), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 562);
  EXPECT_EQ(p.body, "");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"98 OpenWith 0", "0 Deactivate"}));
  EXPECT_EQ(DialogShown(), 0);
  ExpectNothingSent();
}

}  // namespace
