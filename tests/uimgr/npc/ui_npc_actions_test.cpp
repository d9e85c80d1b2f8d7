// The UI manager's NPC dialog lines: their refusals, their questions' yes
// and the requests they send, byte for byte.
#include "uimgr/npc/ui_npc_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/player_name.h"
#include "Share/quest_manager.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "rules/npc_action_table.h"
#include "rules/npc_actions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/le_bytes.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

// Each test runs a dialog line against the fixture's player, answers its question where there is
// one, and then reads the open box, the sent packets and the dialog state. The castle names, the
// player name and the block value are globals, so they are set before each test and the castle
// names and block value are cleared after it; a value left behind would change which refusal a
// later test meets.
class UiNpcActionsTest : public NpcActionTest {
 protected:
  void SetUp() override {
    NpcActionTest::SetUp();
    // The name is written anew for each test because the name-field test overwrites the whole
    // buffer, including its terminating zero.
    std::strcpy(g_szPlayerName, "Kim");
    g_szCastleGuild[0] = g_szCastleAlliance[0] = 0;
    g_playerBlockValues.awValues62[0] = 0;
  }
  void TearDown() override {
    g_szCastleGuild[0] = g_szCastleAlliance[0] = 0;
    g_playerBlockValues.awValues62[0] = 0;
    NpcActionTest::TearDown();
  }
  int32_t Run(int kind, intptr_t parameter = kParameter) { return RunNpcAction(kind, kNpcId, parameter, &m_line); }
  // Runs the line, then the yes of its question.
  int32_t RunAndYes(int kind) {
    // A result of 1 here means the question opened. A refusal that comes before the question must
    // be tested with Run instead, because this expectation would fail.
    EXPECT_EQ(Run(kind), 1);
    return PressYes();
  }
  // The 17-byte name field of a name.
  static std::string NameField(const std::string& name) { return name + std::string(17 - name.size(), '\0'); }
  // Takes one packet off the connection, so calls must follow the order of sending. A packet
  // nobody takes is caught by a later ExpectNothingSent.
  void ExpectMessage(int msgId, const std::string& body) {
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, msgId);
    EXPECT_EQ(p.body, body);
  }
  BSQuestDef* Quest() { return g_bcQuestManager.GetQuestDef(100); }
};

TEST_F(UiNpcActionsTest, ItemBatchNeedsThirtyOfItem49124AndSends156WithHeadMinusOne) {
  // 29 pieces are one short. The question still opens, and the count is checked only at its yes,
  // which puts box 508 in its place.
  PutItems(MainBag(), 49124, 29);
  EXPECT_EQ(RunAndYes(39), 0);
  EXPECT_EQ(OpenBoxText(), T(508));
  ExpectNothingSent();

  g_bcUI.CloseMsgBox();
  PutItems(MainBag(), 49124, 1, 29);
  EXPECT_EQ(RunAndYes(39), 1);
  // The body is the head -1, a first value of 1 and 39 zero values: 4 + 4 + 156 = 164 bytes.
  std::string body;
  PutLe32(body, 0xFFFFFFFFu);
  PutLe32(body, 1);
  body += std::string(39 * 4, '\0');
  ASSERT_EQ(body.size(), 164u);
  ExpectMessage(156, body);
  EXPECT_EQ(OpenBoxText(), "");
  EXPECT_EQ(DialogShown(), 0);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"0 Deactivate"});
}

TEST_F(UiNpcActionsTest, NameRequestsCarryASeventeenByteFieldCutOnACharacterBoundary) {
  m_me.m_wLevel = 29;
  EXPECT_EQ(RunAndYes(55), 0);
  EXPECT_EQ(OpenBoxText(), T(675));
  ExpectNothingSent();
  g_bcUI.CloseMsgBox();

  m_me.m_wLevel = 30;
  EXPECT_EQ(RunAndYes(55), 1);
  ExpectMessage(230, NameField("Kim"));
  EXPECT_EQ(DialogShown(), 0);

  // A double-byte character across the sixteenth byte: the field keeps the
  // fifteen before it and zeros, never half a character.
  const std::string split = std::string(15, 'A') + "\xB0\xA1";
  // memcpy and not strcpy, because the bytes must fill the buffer as they are. Bytes 0 to 14 are
  // 'A', byte 15 is 0xB0 and byte 16 is 0xA1. The field has room for 16 bytes before its zero, so
  // a plain cut would send 0xB0 alone.
  std::memcpy(g_szPlayerName, split.data(), PLAYER_NAME_SIZE);
  EXPECT_EQ(RunAndYes(85), 1);
  ExpectMessage(355, NameField(std::string(15, 'A')));
  // A buffer without its zero still leaves as sixteen bytes and a zero.
  std::memset(g_szPlayerName, 'Z', PLAYER_NAME_SIZE);
  EXPECT_EQ(RunAndYes(55), 1);
  ExpectMessage(230, NameField(std::string(16, 'Z')));
  EXPECT_EQ(RunAndYes(85), 1);
  ExpectMessage(355, NameField(std::string(16, 'Z')));
}

TEST_F(UiNpcActionsTest, AllianceRequestsCheckTheItemRecordTheStateAndTheRank) {
  // 66: state 1 and guild master, else box 1191.
  m_me.m_byGuildRank = 1;
  // Rank 1 alone is not enough: the alliance state is not yet 1, so the yes is refused. Setting
  // only the state then lets it pass.
  EXPECT_EQ(RunAndYes(66), 0);
  EXPECT_EQ(OpenBoxText(), T(1191));
  g_bcUI.CloseMsgBox();
  m_me.m_unitPD->m_byAllianceState = 1;
  EXPECT_EQ(RunAndYes(66), 1);
  std::string body(4, '\0');
  // 4 zero bytes, the 17-byte name and 34 zeros make 55 bytes, with the name at offset 4. Message
  // 284 below is also 55 bytes long but has the name at offset 21.
  body += NameField("Kim") + std::string(34, '\0');
  ExpectMessage(376, body);
  EXPECT_EQ(OpenBoxText(), "");

  // 67 in its order of refusals.
  struct Case {
    // States 1 and 0 are refused even at rank 1, each with its own box. Only state 2 gets as far
    // as the rank, where 3 fails with 949.
    int state, rank, box;
  } cases[] = {{1, 1, 947}, {0, 1, 948}, {2, 3, 949}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    g_bcUI.CloseMsgBox();
    m_me.m_unitPD->m_byAllianceState = uint8_t(c.state);
    m_me.m_byGuildRank = uint8_t(c.rank);
    // These refusals come from the line itself, before any question opens, hence Run and not
    // RunAndYes.
    EXPECT_EQ(Run(67), 0);
    EXPECT_EQ(OpenBoxText(), T(c.box));
  }
  g_bcUI.CloseMsgBox();
  m_me.m_unitPD->m_byAllianceState = 2;
  m_me.m_byGuildRank = 1;
  EXPECT_EQ(RunAndYes(67), 1);
  ExpectMessage(284, std::string(21, '\0') + NameField("Kim") + std::string(17, '\0'));
  EXPECT_EQ(DialogShown(), 0);
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, ServiceQuestionsSendTheirSubCodesWithParam2) {
  struct Case {
    int kind, level;
    uint32_t sub, param2;
    int refusal;
  } cases[] = {
      {62, 30, 0, 0, 848},
      {98, 1, 6, 0, 0},
      {99, 1, 7, 0, 0},
      {104, 100, 30011, 0, 1562},
      {120, 1500, 30014, 0, 1688},
      {122, 1500, 30014, 1, 1688},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (c.refusal) {
      m_me.m_wLevel = uint16_t(c.level - 1);
      EXPECT_EQ(RunAndYes(c.kind), 0);
      EXPECT_EQ(OpenBoxText(), T(c.refusal));
      g_bcUI.CloseMsgBox();
    }
    m_me.m_wLevel = uint16_t(c.level);
    // The accepted yes of the row before hid the dialogs. They are shown again so that the
    // DialogShown check below proves this row closed them.
    for (BCNpcDialog* d : m_apDialogs) d->m_bVisible = 1;
    EXPECT_EQ(RunAndYes(c.kind), 1);
    ExpectAction(Action(7049, c.sub, c.param2));
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(), 0);
  }
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, TheYesOfQuestion1319DoesNothingAndLeavesTheBoxOpen) {
  EXPECT_EQ(RunAndYes(100), 0);
  EXPECT_EQ(OpenBoxText(), T(1319));
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, DirectRequestsWithTheirChecks) {
  // The line's parameter travels as the first value of the request, followed by -1 and 0.
  EXPECT_EQ(Run(72, 4321), 1);
  ExpectAction(Action(8019, 4321, 0xFFFFFFFFu, 0));

  // 74: the counter at exactly 200 refuses; 199 goes on to the money.
  m_me.m_unitPD->m_iPlayerDataCounter = 200;
  EXPECT_EQ(Run(74), 0);
  EXPECT_EQ(OpenBoxText(), T(967));
  g_bcUI.CloseMsgBox();
  m_me.m_unitPD->m_iPlayerDataCounter = 199;
  m_me.m_wLevel = 60;
  // At level 60 the fee is 600,000, so this is one short. Under nation 3 the same level pays
  // 60,000, and the exact amount is enough in both cases.
  m_me.m_i64Money = 599999;
  EXPECT_EQ(Run(74), 0);
  EXPECT_EQ(OpenBoxText(), T(12));
  g_bcUI.CloseMsgBox();
  g_iNationCode = 3;  // a tenth of the fee
  m_me.m_i64Money = 60000;
  EXPECT_EQ(Run(74), 1);
  ExpectAction(Action(5075));
  g_iNationCode = 0;
  m_me.m_i64Money = 600000;
  EXPECT_EQ(Run(74), 1);
  ExpectAction(Action(5075));

  // 75: the battle side, then level 200 (Kel 150).
  m_me.m_iSide = 1;
  m_me.m_wLevel = 199;
  EXPECT_EQ(Run(75), 0);
  EXPECT_EQ(OpenBoxText(), T(962));
  g_bcUI.CloseMsgBox();
  g_iNationCode = 3;
  // Level 150 passes under nation 3, although 199 was just refused under nation 0.
  m_me.m_wLevel = 150;
  EXPECT_EQ(Run(75), 1);
  ExpectAction(Action(5074));
  g_iNationCode = 0;
  m_me.m_wLevel = 200;
  EXPECT_EQ(Run(75), 1);
  ExpectAction(Action(5074));

  // 89: message 366 with an empty body, the siege window.
  EXPECT_EQ(Run(89), 1);
  ExpectMessage(366, "");
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"74 Open"});
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, CastleNameCheck) {
  // Both names empty: nothing, the question stays.
  EXPECT_EQ(RunAndYes(91), 0);
  EXPECT_EQ(OpenBoxText(), T(1198));
  g_bcUI.CloseMsgBox();

  std::strcpy(g_szCastleAlliance, "Ravens");
  std::strcpy(g_szCastleGuild, "Hawks");
  m_me.SetGuildYonhabName("Crows");
  // The player's guild already matches the castle's, so the refusal below shows that an alliance
  // name, when there is one, decides alone.
  std::strcpy(m_me.m_szGuildName, "Hawks");
  EXPECT_EQ(RunAndYes(91), 0);
  EXPECT_EQ(OpenBoxText(), T(1199));
  g_bcUI.CloseMsgBox();
  // Differs from "Ravens" only in case, so the names must be compared without regard to case.
  // "HAWKS" below checks the same for the guild name.
  m_me.SetGuildYonhabName("rAVENS");
  EXPECT_EQ(RunAndYes(91), 1);
  ExpectAction(Action(5085));

  // Without an alliance name the guild name decides.
  g_szCastleAlliance[0] = 0;
  std::strcpy(m_me.m_szGuildName, "Owls");
  EXPECT_EQ(RunAndYes(91), 0);
  EXPECT_EQ(OpenBoxText(), T(1200));
  g_bcUI.CloseMsgBox();
  std::strcpy(m_me.m_szGuildName, "HAWKS");
  EXPECT_EQ(RunAndYes(91), 1);
  ExpectAction(Action(5085));
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, QuestAcceptanceInItsOrder) {
  struct Case {
    const char* what;
    // A maxLevel of 10000 stands for no upper bound, and the refusal then names only the lower
    // level, as in "61". With a real bound both sides give the same range text, such as "[10-50]".
    int minLevel, maxLevel, level, kind, questId;
    std::string box;
  } cases[] = {
      {"no upper bound, below", 61, 10000, 60, 0, 100, "61" + T(262)},
      {"no upper bound, far above", 10, 10000, 9000, 0, 100, ""},
      {"a bound, above it", 10, 50, 60, 0, 100, "[10-50]" + T(1068)},
      {"a bound, below it", 61, 70, 60, 0, 100, "[61-70]" + T(1068)},
      {"kind 5 from level 1500", 1, 10000, 1500, 5, 100, T(1293)},
      {"kind 10 below 1500", 1, 10000, 1499, 10, 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_bcUI.CloseMsgBox();
    // The definition is shared by the rows, so each row writes every field the checks depend on.
    Quest()->m_wMinLevel = uint16_t(c.minLevel);
    Quest()->m_wMaxLevel = uint16_t(c.maxLevel);
    Quest()->m_abyRewardKind[0] = uint8_t(c.kind);
    m_me.m_wLevel = uint16_t(c.level);
    // Events are not drained between rows and pile up, so the difference is compared and not the
    // total.
    const int pending = g_bcUI.GetPendingEventCount();
    EXPECT_EQ(Run(19), c.box.empty() ? 1 : 0);
    EXPECT_EQ(g_bcUI.GetPendingEventCount() - pending, 1);  // the dialog closes either way
    EXPECT_EQ(OpenBoxText(), c.box);
    if (c.box.empty()) ExpectAction(Action(7026, 100, 5));
  }
  // The Kel edition has no level cap on kinds 5 and 10.
  g_bcUI.CloseMsgBox();
  g_iNationCode = 3;
  // The bounds 1 to 10000 remain from the last row. Kind 5 at level 1500 was refused with 1293
  // under nation 0 and is accepted here.
  Quest()->m_abyRewardKind[0] = 5;
  m_me.m_wLevel = 1500;
  EXPECT_EQ(Run(19), 1);
  ExpectAction(Action(7026, 100, 5));
  g_iNationCode = 0;
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, QuestAcceptanceGuildAndItemQuests) {
  for (int questId : {126, 156, 384}) {
    BSQuestDef* def = new BSQuestDef;
    def->m_iQuestId = questId;
    def->m_wMaxLevel = 10000;
    g_bcQuestManager.SetQuestDef(questId, def);
  }
  // Columns 1 and 2 of row 3 are what the request carries: 126 and 9 here come back as the two
  // values of action 7026.
  m_entry.aiEntryValues[3][1] = 126, m_entry.aiEntryValues[3][2] = 9;
  // Grade 9 is high enough, so only the rank can cause box 709. Next, rank 4 passes and grade 4
  // fails with 711, one below the accepted 5.
  m_me.m_byGuildRank = 2;
  m_me.m_byGuildGrade = 9;
  EXPECT_EQ(Run(19), 0);
  EXPECT_EQ(OpenBoxText(), T(709));
  g_bcUI.CloseMsgBox();
  m_me.m_byGuildRank = 4;
  m_me.m_byGuildGrade = 4;
  EXPECT_EQ(Run(19), 0);
  EXPECT_EQ(OpenBoxText(), T(711));
  g_bcUI.CloseMsgBox();
  m_me.m_byGuildGrade = 5;
  EXPECT_EQ(Run(19), 1);
  ExpectAction(Action(7026, 126, 9));

  m_entry.aiEntryValues[3][1] = 384, m_entry.aiEntryValues[3][2] = 0;
  EXPECT_EQ(Run(19), 0);
  EXPECT_EQ(OpenBoxText(), T(1482));
  g_bcUI.CloseMsgBox();
  // One piece in the second bag is enough, so the item search must not stop at the main bag.
  PutItems(SecondBag(), 49719, 1);
  EXPECT_EQ(Run(19), 1);
  ExpectAction(Action(7026, 384, 0));

  // Without a quest definition nothing happens.
  m_entry.aiEntryValues[3][1] = 999, m_entry.aiEntryValues[3][2] = 0;
  const int pending = g_bcUI.GetPendingEventCount();
  EXPECT_EQ(Run(19), 0);
  // Unlike a refusal, a quest without a definition does not even post the event that closes the
  // dialog.
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), pending);
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, ThePlayTimeWarningNeverStopsTheAcceptance) {
  // Static so that the hook's lambda can count without a capture. It is set to zero separately
  // because a static keeps its value if the test is repeated in one process.
  static int s_shown;
  s_shown = 0;
  g_npcActionHooks.pfnShowPlayTimeWarning = [] { return ++s_shown, 0; };
  Quest()->m_wMaxLevel = 10000;
  EXPECT_EQ(Run(19), 1);
  EXPECT_EQ(s_shown, 1);
  ExpectAction(Action(7026, 100, 5));
}

TEST_F(UiNpcActionsTest, DialogEventsWaitForTheNextDrain) {
  UIEvent events[4];
  // Empties the queue first, so that the counts below cover only the events of the lines run here.
  g_bcUI.TakePendingEvents(events, 4);
  EXPECT_EQ(Run(48, 2222), 1);
  EXPECT_EQ(DialogShown(), 1);  // nothing until the drain
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 4), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_REOPEN);
  EXPECT_EQ(events[0].a, kNpcId);
  EXPECT_EQ(events[0].c, 2222);

  EXPECT_EQ(Run(18), 1);
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 4), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_PAGE);
  // The event carries the address of the entry and not a copy, so the entry must stay alive until
  // the event is handled.
  EXPECT_EQ(events[0].object, reinterpret_cast<intptr_t>(&m_entry));
  EXPECT_EQ(events[0].a, 3);
  // Without a page record 18 posts nothing.
  EXPECT_EQ(RunNpcAction(18, kNpcId, kParameter, nullptr), 1);
  EXPECT_EQ(g_bcUI.TakePendingEvents(events, 4), 0);
}

TEST_F(UiNpcActionsTest, InputBoxQuestionsSetTheirModeAndOpenTheirBox) {
  struct Case {
    int kind, box, mode;
  } cases[] = {{37, 7, 0}, {38, 7, 1}, {59, 11, -1}, {60, 12, -1}, {63, 14, -1}, {64, 15, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // 5 is none of the modes the lines set, so both a write and an untouched value can be seen.
    g_iInputBox7Mode = 5;
    for (BCNpcDialog* d : m_apDialogs) d->m_bVisible = 1;
    EXPECT_EQ(RunAndYes(c.kind), 1);
    EXPECT_EQ(g_bcUI.m_inputBox[c.box].m_bOpen, 1);
    EXPECT_EQ(g_iInputBox7Mode, c.mode < 0 ? 5 : c.mode);
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(), 0);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"0 Deactivate"});
    g_bcUI.m_inputBox[c.box].Close();
  }
  ExpectNothingSent();
}

TEST_F(UiNpcActionsTest, CompanionKeeperAndGuildPaymentYes) {
  g_playerBlockValues.awValues62[0] = 0x80;
  EXPECT_EQ(OnSohwansuKeeperYes(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), T(791));
  // Every low bit except 0x80 is set, so only that bit can be what blocks the call.
  g_playerBlockValues.awValues62[0] = 0x7F;
  EXPECT_EQ(OnSohwansuKeeperYes(0, 0, nullptr), 1);
  ExpectAction(Action(1011));
  EXPECT_EQ(DialogShown(), 0);

  struct Case {
    // Each row fails exactly one check: rank 3, grade 9, or money one short of 1,000,000,000,
    // whose box names the amount.
    int rank, grade;
    int64_t money;
    std::string box;
  } cases[] = {{3, 10, 1000000000, T(839)}, {1, 9, 1000000000, T(838)}, {1, 10, 999999999, "1000000000" + T(309)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    g_bcUI.CloseMsgBox();
    m_me.m_byGuildRank = uint8_t(c.rank);
    m_me.m_byGuildGrade = uint8_t(c.grade);
    m_me.m_i64Money = c.money;
    EXPECT_EQ(OnGuildPaymentYes(0, 0, nullptr), 0);
    EXPECT_EQ(OpenBoxText(), c.box);
  }
  // Rank 1 and grade 10 remain from the last row, so the missing unit of money is all that
  // changes.
  m_me.m_i64Money = 1000000000;
  EXPECT_EQ(OnGuildPaymentYes(0, 0, nullptr), 1);
  ExpectAction(Action(5066));
  ExpectNothingSent();
}

}  // namespace
