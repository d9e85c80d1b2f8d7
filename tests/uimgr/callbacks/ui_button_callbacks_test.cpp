// The UI manager's button, box and NPC menu callbacks with a player on a
// loopback connection: what each shows, opens and sends, byte for byte.
#include "uimgr/callbacks/ui_button_callbacks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/guild_mark_thread.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "rules/move_scroll_list.h"
#include "rules/npc_action_table.h"
#include "rules/npc_actions.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/npc/ui_npc_menu_entries.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/item_request_window.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/guild_records.h"
#include "windows/social/word_filters.h"

namespace {

// A window that answers the getters the callbacks read and notes its
// money-box closing.
class CallbackPanel : public NpcRecordingPanel, public ItemRequestWindow {
 public:
  using NpcRecordingPanel::NpcRecordingPanel;
  // The getters answer straight from the public fields below, so a test sets what the player
  // entered by plain assignment. The returned pointer is good only until the test assigns the
  // string again.
  const char* GetWarTargetName() override { return warName.c_str(); }
  int GetWarHours() override { return hours; }
  // The stake is kept in `minutes`; the declaration adds it to the hours, so 1 hour and 0 minutes
  // go out as 60.
  int64_t GetWarStake() override { return minutes; }
  int GetWarTarget() override { return kind; }
  void AddWarStake(int value) override { minutes += value; }
  void SubWarStake(int value) override { minutes -= value; }
  void SelectWarRow(int row) override { selectedRow = row; }
  int GetBattleFieldChoice() override { return choice; }
  int64_t GetMoneyAmount() override { return amount; }
  void CloseMoneyBox() override { ++moneyBoxClosed; }
  // The campaign name and the guild name share the field `name`. They do not collide, because the
  // tests read them from different windows: slot 54 for the campaign and slot 23 for the guild.
  const char* GetCampaignNameInput() override { return name.c_str(); }
  const char* GetGuildNameInput() override { return name.c_str(); }
  int GetResultCode() override { return resultCode; }
  int IsRemoteMode() override { return remote; }

  std::string warName, name;
  // `selectedRow` starts at -1, which is no row, so a selection that never reached the window can
  // be told from row 0.
  int hours = 0, kind = 0, choice = 0, resultCode = 0, remote = 0, selectedRow = -1, moneyBoxClosed = 0;
  // Both are 64-bit because the trade test enters amounts such as 5000000000, which do not fit 32
  // bits.
  int64_t minutes = 0, amount = 0;
};

// The texts the callbacks show, each "text <id>"; the two quote marks
// around a member's name are short so a line stays whole.
const int kTexts[] = {39,  49,  101, 170, 171, 180, 220, 221,  309,  362,  363,  379,  380, 381, 382,
                      397, 480, 571, 592, 600, 602, 604, 612,  623,  625,  627,  629,  643, 644, 645,
                      646, 650, 651, 673, 941, 953, 956, 1190, 1192, 1197, 1518, 1626, 1647};

// The fixture puts recording windows into the global UI manager on top of the NPC action fixture.
// A test calls a callback directly, then checks four outputs: the return value, the packets on the
// connection, the message box or chat text, and the journal in which the windows note their calls.
class UIButtonCallbacksTest : public NpcActionTest {
 protected:
  void SetUp() override {
    NpcActionTest::SetUp();
    // The strings are static and a map never moves its nodes, so every pointer handed to the text
    // table stays valid for the whole run, whether or not the table keeps it.
    static std::map<int, std::string> texts;
    for (int id : kTexts) {
      if (!texts.count(id)) texts[id] = T(id);
      g_bcTextList.Insert(id, texts[id].c_str());
    }
    // These two are the quote marks around a member's name, which is why the job tests expect
    // "[Member]".
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    m_me.SetNickName("Me");
    m_me.SetGuildName("Guild");
    m_me.SetGuildYonhabName("Union");
    // Only these seven slots get a window with settable answers. The manager is handed a raw
    // pointer while `m_windows` keeps the ownership, so a window must not be erased from the map
    // while the manager can still reach it.
    for (int slot : {11, 23, 31, 35, 53, 54, 62}) {
      m_windows[slot] = std::make_unique<CallbackPanel>(slot, &m_journal);
      g_bcUI.SetPanel(slot, m_windows[slot].get());
    }
    // What follows is global state that outlives a test. Left alone, a castle guild name or a
    // running mark wait from one test would change the result of the next.
    g_iGuildJobTarget = 0;
    std::memset(g_szGuildJobTargetName, 0, sizeof g_szGuildJobTargetName);
    g_guildInfo.Clear();
    g_szCastleGuild[0] = 0;
    g_dwMarkUploadTime = 0;
    // -1 stands for "no answer yet", and an upload time of 0 for "no wait running"; the mark wait
    // tests rely on both.
    g_guildMarkValue.store(-1);
    ClearWordFilters();
  }
  void TearDown() override {
    // The words added by the guild name test would otherwise go on refusing names in later tests.
    ClearWordFilters();
    g_guildInfo.Clear();
    g_szCastleGuild[0] = 0;
    NpcActionTest::TearDown();
  }
  // Valid for the slots filled in SetUp only. For another slot the map would add an empty pointer,
  // and the dereference would fail.
  CallbackPanel& W(int slot) { return *m_windows[slot]; }
  // The next packet must be this message with this body.
  void ExpectMessage(int msgId, const std::string& body) {
    // Taking a packet uses it up, so a test must list its expectations in the order of sending.
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, msgId);
    EXPECT_EQ(p.body, body);
  }
  // A 17-byte name field.
  static std::string Name(const std::string& name) {
    std::string field = name;
    // The resize pads with zeros and also cuts. "Me" becomes 2 letters and 15 zeros, and a
    // 16-letter name keeps a single closing zero.
    field.resize(17, '\0');
    return field;
  }
  static std::string Zeros(size_t n) { return std::string(n, '\0'); }
  // Brings the box, the dialogs, the journal and the chat lines back to their starting state
  // between cases, since a successful callback hides the dialog. Packets are not drained and
  // player fields are not restored: an unexpected packet stays queued for a later check, and each
  // case must set the rank or level it depends on.
  void Reset() {
    g_bcUI.CloseMsgBox();
    for (BCNpcDialog* d : m_apDialogs) d->m_bVisible = 1;
    TakeJournal();
    TakeChatLines();
  }
  // The members' jobs; every class is 3, so that a count of classes in
  // place of jobs fails the limits.
  void SetMembers(std::vector<int> jobs) {
    static BSGuildInfo info;
    // The record is static, so it is emptied first; otherwise members of a longer earlier list
    // would remain behind the new count.
    info = BSGuildInfo{};
    info.iMemberCount = int(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
      info.aMembers[i].iRank = 3;
      info.aMembers[i].iValue2 = jobs[i];
    }
    g_guildInfo.Write(info);
  }
  std::map<int, std::unique_ptr<CallbackPanel>> m_windows;
};

// Comparing the whole journal with a single entry also catches a callback that closes a second
// window or closes its own twice.
TEST_F(UIButtonCallbacksTest, CloseButtonsCloseTheirWindows) {
  struct Case {
    UIButtonCallback close;
    int slot;
  } cases[] = {{OnJokerLuckyMarbleClose, 56}, {OnMergeItemClose, 17},         {OnMerge2JewelClose, 37},
               {OnCopyJewelClose, 31},        {OnCopySohwansuLevelClose, 52}, {OnCopyItemGradeClose, 42},
               {OnCopyRareClose, 36},         {OnRepairItemClose, 32},        {OnMergeCardClose, 21},
               {OnExchangeCardClose, 22},     {OnCampaignClose, 54},          {OnGuildWarClose, 53}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Reset();
    EXPECT_EQ(c.close(0, 0, nullptr), 1);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{std::to_string(c.slot) + " Close"});
  }
  // The battlefield window's close also puts the dialog and the inventory
  // away; the campaign close answers 0 without its window.
  Reset();
  EXPECT_EQ(OnJoinBattleFieldClose(0, 0, nullptr), 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"62 Close", "0 Deactivate"}));
  EXPECT_EQ(DialogShown(), 0);
  // An empty slot is the case of a window that does not exist; the callback has to test for it
  // before it closes anything.
  g_bcUI.SetPanel(54, nullptr);
  EXPECT_EQ(OnCampaignClose(0, 0, nullptr), 0);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheCountBoxOksCloseTheirBoxesAfterTheRequest) {
  struct Case {
    UIButtonCallback ok;
    int box;
  } cases[] = {{OnRainbowDalCountOk, 3}, {OnSplitDalCountOk, 4}, {OnSplitMagicStoneCountOk, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // All three boxes are opened before each press, so the check shows that an OK closes its own
    // box and leaves the other two open.
    for (int box : {3, 4, 5}) g_bcUI.m_inputBox[box].m_bOpen = 1;
    EXPECT_EQ(c.ok(0, 0, nullptr), 1);
    for (int box : {3, 4, 5}) EXPECT_EQ(g_bcUI.m_inputBox[box].m_bOpen, box == c.box ? 0 : 1) << box;
  }
  // After the last case boxes 3 and 4 are still open. The manager is global, so they are closed by
  // hand here.
  for (int box : {3, 4, 5}) g_bcUI.m_inputBox[box].m_bOpen = 0;
  // Without their windows the requests send nothing.
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheCashButtonTogglesTheCashTradeOutsideTheArenaZones) {
  // In zones 37 and 38 the button answers 0 with a chat line, and the empty journal shows that the
  // window was not touched.
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(OnMinibarCashButton(0, 0, nullptr), 0);
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{T(1518)});
    EXPECT_TRUE(TakeJournal().empty());
  }
  g_iCurrentZone = 1;
  EXPECT_EQ(OnMinibarCashButton(0, 0, nullptr), 1);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"35 Open"});
  // The same call closes the window this time, because the first press left it open; the two
  // presses must stay in this order.
  EXPECT_EQ(OnMinibarCashButton(0, 0, nullptr), 1);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"35 Close"});
  // Without the window the button still answers 1 and says nothing, unlike the refusal in the
  // arena zones.
  g_bcUI.SetPanel(35, nullptr);
  EXPECT_EQ(OnMinibarCashButton(0, 0, nullptr), 1);
  EXPECT_TRUE(TakeChatLines().empty());
}

TEST_F(UIButtonCallbacksTest, TheWarWindowsButtonsReachTheWindow) {
  CallbackPanel& war = W(53);
  war.minutes = 10;
  // The callback's first argument is the amount of the step: 10 + 100 gives 110, and the step down
  // by 10 gives 100. For the row callback the same argument is the row.
  EXPECT_EQ(OnGuildWarStakeUp(100, 0, nullptr), 1);
  EXPECT_EQ(war.minutes, 110);
  EXPECT_EQ(OnGuildWarStakeDown(10, 0, nullptr), 1);
  EXPECT_EQ(war.minutes, 100);
  EXPECT_EQ(OnGuildWarRowSelect(3, 0, nullptr), 1);
  EXPECT_EQ(war.selectedRow, 3);
}

TEST_F(UIButtonCallbacksTest, TheWarDeclarationNeedsTenMinutesARankAndGuildLevelFive) {
  CallbackPanel& war = W(53);
  war.warName = "Rivals";
  war.kind = 1;
  // Rank 3 and guild level 5 both pass, so in the loop only the length of the war decides.
  m_me.m_byGuildRank = 3;
  m_me.m_byGuildGrade = 5;
  struct Case {
    int hours;
    int64_t minutes;
    bool sends;
  } cases[] = {{0, 10, true}, {0, 9, false}, {1, 0, true}, {0, 0, false}};
  // The limit applies to hours and minutes together: 0h 10m is just enough, 0h 9m is refused, and
  // 1h 0m passes as 60 minutes although its minutes are 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + "h " + std::to_string(c.minutes) + "m");
    Reset();
    war.hours = c.hours;
    war.minutes = c.minutes;
    EXPECT_EQ(OnGuildWarOk(0, 0, nullptr), c.sends ? 1 : 0);
    if (!c.sends) {
      EXPECT_EQ(OpenBoxText(), T(592));
      // The refusal shows the same text twice, in the box and in the chat, and leaves the war
      // window open so that the entry can be corrected.
      EXPECT_EQ(TakeChatLines(), std::vector<std::string>{T(592)});
      EXPECT_TRUE(TakeJournal().empty());
      continue;
    }
    // The single byte after the names is the war target kind, set to 1 above. The size adds up as
    // 11 zeros, three names of 17, this byte and three 32-bit words: 11 + 51 + 1 + 12 = 75.
    std::string body = Zeros(11) + Name("Me") + Name("Guild") + Name("Rivals") + std::string(1, '\1');
    PutLe32(body, uint32_t(c.hours * 60 + c.minutes));
    PutLe32(body, 0);
    PutLe32(body, 0);
    ASSERT_EQ(body.size(), 75u);
    ExpectMessage(195, body);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"53 Close"});
  }
  // The declaration itself: rank and guild level; an empty target sends
  // nothing and shows nothing.
  Reset();
  war.minutes = 30;
  // The guild level is still 5 here, so text 571 can only come from the rank. The next step turns
  // this round with rank 1 and level 4, which gives text 600.
  m_me.m_byGuildRank = 4;
  EXPECT_EQ(SendGuildWarDeclaration("Rivals", 0, 30, 0, 0), 0);
  EXPECT_EQ(OpenBoxText(), T(571));
  Reset();
  m_me.m_byGuildRank = 1;
  m_me.m_byGuildGrade = 4;
  EXPECT_EQ(SendGuildWarDeclaration("Rivals", 0, 30, 0, 0), 0);
  EXPECT_EQ(OpenBoxText(), T(600));
  Reset();
  // The level is still 4, yet no box with text 600 appears: an empty target ends the call before
  // the level is judged.
  war.warName = "";
  EXPECT_EQ(OnGuildWarOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "");
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheChatCommandRequestsCheckTheRankAndCutTheName) {
  m_me.m_byGuildRank = 1;
  m_me.m_unitPD->m_byAllianceFlag = 1;
  // Fifteen letters and a double-byte character: the field keeps the
  // fifteen, the character does not fit whole.
  const std::string longName = "ABCDEFGHIJKLMNO\xB0\xA1";
  // The name is 17 bytes long, while the field holds 16 and a closing zero. A plain cut at 16
  // would keep the first half of the last character, so the expected field stops after 15 letters
  // and has two zeros.
  EXPECT_EQ(SendYonhabInvite(longName.c_str()), 1);
  ExpectMessage(282, Zeros(11) + Name("Me") + Name("Union") + Name("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(SendGuildCommand197(), 1);
  ExpectMessage(197, "");
  // The invitation needs both the alliance flag and rank 1. Each is taken away in turn, and both
  // refusals give text 941.
  m_me.m_unitPD->m_byAllianceFlag = 0;
  EXPECT_EQ(SendYonhabInvite("Friend"), 0);
  EXPECT_EQ(OpenBoxText(), T(941));
  Reset();
  m_me.m_byGuildRank = 3;
  m_me.m_unitPD->m_byAllianceFlag = 1;
  EXPECT_EQ(SendYonhabInvite("Friend"), 0);
  EXPECT_EQ(OpenBoxText(), T(941));
  Reset();
  // Message 197 has a wider rule than the invitation: ranks 1 and 3 may send it, rank 2 may not.
  EXPECT_EQ(SendGuildCommand197(), 1);
  ExpectMessage(197, "");
  m_me.m_byGuildRank = 2;
  EXPECT_EQ(SendGuildCommand197(), 0);
  EXPECT_EQ(OpenBoxText(), T(571));
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, DisbandingRefusesAnAllianceAndTheCastleGuild) {
  struct Case {
    int rank;
    int alliance;
    const char* castle;
    int box;  // 0: sent
  } cases[] = {{2, 0, "", 180}, {1, 1, "", 1190}, {1, 0, "GUILD", 1197}, {1, 0, "Other", 0}, {1, 0, "", 0}};
  // The player's guild is "Guild" and the castle's is "GUILD", so the third case shows that the
  // comparison ignores case. "Other" and an empty castle name do not stop the disbanding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Reset();
    m_me.m_byGuildRank = uint8_t(c.rank);
    m_me.m_unitPD->m_byAllianceFlag = uint8_t(c.alliance);
    std::strcpy(g_szCastleGuild, c.castle);
    EXPECT_EQ(OnBreakGuildConfirm(0, 0, nullptr), c.box ? 0 : 1);
    if (c.box) {
      EXPECT_EQ(OpenBoxText(), T(c.box));
      EXPECT_TRUE(TakeJournal().empty());
      EXPECT_EQ(DialogShown(), 1);
      continue;
    }
    // The body is 55 bytes: a 32-bit word and three 17-byte names, with the player in the first
    // name. The leave request, message 69, has the same size but puts the player in the second,
    // after 4 + 17 = 21 zeros.
    ExpectMessage(65, Zeros(4) + Name("Me") + Zeros(34));
    // The result window is opened before its result is set. The number tells the requests apart: 0
    // for disbanding, 1 for leaving and 4 for a mark upload.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"24 OpenWith 0", "24 SetBreakResult 0"}));
    EXPECT_EQ(DialogShown(), 0);
    EXPECT_EQ(OpenBoxText(), "");
  }
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, LeavingAsksMembersOnlyAndSendsTheName) {
  struct Case {
    int rank;
    int result;
    int text;
  } cases[] = {{1, 0, 190}, {0, 0, 194}, {3, 1, 191}};
  // The case that asks must stay last, because the yes pressed after the loop answers the box that
  // it leaves open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    Reset();
    m_me.m_byGuildRank = uint8_t(c.rank);
    EXPECT_EQ(NpcActionLeaveGuild(kNpcId, kParameter, &m_line), c.result);
    EXPECT_EQ(OpenBoxText(), T(c.text));
  }
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
  ExpectNothingSent();
  EXPECT_EQ(PressYes(), 1);
  ExpectMessage(69, Zeros(21) + Name("Me") + Zeros(17));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"24 OpenWith 0", "24 SetBreakResult 1"}));
  EXPECT_EQ(DialogShown(), 0);
  EXPECT_EQ(OpenBoxText(), "");
  // Disbanding asks first.
  Reset();
  // The rank is still 3 here and the question appears all the same. The rank is judged only on the
  // yes, in OnBreakGuildConfirm.
  EXPECT_EQ(NpcActionBreakGuild(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(OpenBoxText(), T(177));
  ExpectNothingSent();
}

// The checks work on two ranks: the player's own, and the job the member holds now, kept in
// `g_iGuildJobTarget`. The cases on each side of a limit pin the numbers: two members in job 3,
// six in job 4 and ten in job 5 are full, one fewer still asks.
TEST_F(UIButtonCallbacksTest, TheJobChoiceChecksRankHeldJobAndCountsBeforeItAsks) {
  std::strcpy(g_szGuildJobTargetName, "Member");
  struct Case {
    const char* name;
    int myRank, held, job;
    std::vector<int> members;
    int result;
    std::string box;  // the box's text ("" none)
    bool asks;
  } cases[] = {
      // A job-3 player may not touch a job-1 member, even with the counts full.
      {"rank 3 on a master", 3, 1, 4, {4, 4, 4, 4, 4, 4}, 0, T(646), false},
      {"rank 3 on rank 3", 3, 3, 5, {}, 0, T(646), false},
      {"held job", 1, 4, 4, {}, 0, "[Member]" + T(643), false},
      {"held job 6", 1, 6, 6, {}, 0, "[Member]" + T(379), false},
      {"held master", 1, 1, 1, {}, 0, "", false},
      {"two of job 3", 1, 2, 3, {3, 3, 4}, 0, "[Member]" + T(397), false},
      {"one of job 3", 1, 2, 3, {3, 4}, 1, "[Member]" + T(382), true},
      {"six of job 4", 1, 2, 4, {4, 4, 4, 4, 4, 4}, 0, "[Member]" + T(650), false},
      {"five of job 4", 1, 2, 4, {4, 4, 4, 4, 4}, 1, "[Member]" + T(625), true},
      {"ten of job 5", 1, 2, 5, std::vector<int>(10, 5), 0, "[Member]" + T(651), false},
      {"nine of job 5", 3, 2, 5, std::vector<int>(9, 5), 1, "[Member]" + T(627), true},
      {"master", 1, 2, 1, {}, 1, "[Member]" + T(623), true},
      {"job 2", 3, 4, 2, {}, 1, "[Member]" + T(629), true},
      {"not an officer", 2, 4, 2, {}, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    m_me.m_byGuildRank = uint8_t(c.myRank);
    // This global first holds the member's present job and is overwritten with the chosen one when
    // the question is asked, so it has to be set again for each case.
    g_iGuildJobTarget = c.held;
    SetMembers(c.members);
    EXPECT_EQ(OnGuildJobChoice(c.job, 0, nullptr), c.result);
    EXPECT_EQ(OpenBoxText(), c.box);
    // The yes handler sends whatever job stands in this global. A refused choice must therefore
    // leave the held job in place.
    EXPECT_EQ(g_iGuildJobTarget, c.asks ? c.job : c.held);
    if (c.asks) {
      EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
    }
    // The popup closes once the player may change jobs at all.
    EXPECT_EQ(TakeJournal(), c.myRank == 2 ? std::vector<std::string>{} : std::vector<std::string>{"34 Close"});
  }
  ExpectNothingSent();
  // The yes sends the chosen job with both names.
  Reset();
  m_me.m_byGuildRank = 1;
  // The last case left an empty member list, so no limit refuses job 4 here.
  g_iGuildJobTarget = 2;
  ASSERT_EQ(OnGuildJobChoice(4, 0, nullptr), 1);
  EXPECT_EQ(PressYes(), 1);
  std::string body;
  // The word is the new job, not the held one. It is followed by the player, the member and an
  // empty third name.
  PutLe32(body, 4);
  body += Name("Me") + Name("Member") + Zeros(17);
  ExpectMessage(116, body);
}

TEST_F(UIButtonCallbacksTest, TheGlobalEditionPutsTheNameBetweenTheJobTextsLines) {
  g_iNationCode = 4;
  // A fresh table: the global edition's texts have their line breaks.
  g_bcTextList.Init(2000);
  // The line break marks where the quoted name goes. In the other editions the name is put in
  // front of the text, as "[Member]" in the test above.
  g_bcTextList.Insert(623, "Make<BR>the master?");
  // The new table has lost the quote marks from SetUp, so they are inserted again.
  g_bcTextList.Insert(1494, "[");
  g_bcTextList.Insert(1495, "]");
  std::strcpy(g_szGuildJobTargetName, "Member");
  m_me.m_byGuildRank = 1;
  g_iGuildJobTarget = 2;
  EXPECT_EQ(OnGuildJobChoice(1, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), "Make[Member]the master?");
}

TEST_F(UIButtonCallbacksTest, TheCampaignNeedsTheLevelAndAnotherName) {
  CallbackPanel& campaign = W(54);
  struct Case {
    int nation, level;
    const char* name;
    int box;  // 0: asked
  } cases[] = {{0, 49, "Friend", 602}, {0, 50, "", 101},     {0, 50, "mE", 604},
               {2, 29, "Friend", 602}, {2, 30, "Friend", 0}, {0, 50, "Friend", 0}};
  // The level limit depends on the edition: 50 for nation 0, 30 for nation 2. "mE" is refused as
  // the player's own name "Me", so that comparison ignores case. The last case must be one that
  // asks, since its box and stored name are used after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.level) + " " + c.name);
    Reset();
    g_iNationCode = c.nation;
    m_me.m_wLevel = uint16_t(c.level);
    campaign.name = c.name;
    EXPECT_EQ(OnCampaignApplyOk(0, 0, nullptr), c.box ? 0 : 1);
    EXPECT_EQ(OpenBoxText(), T(c.box ? c.box : 612));
  }
  ExpectNothingSent();
  // The form's yes sends both names and closes the box.
  EXPECT_STREQ(g_szCampaignName, "Friend");
  EXPECT_EQ(PressYes(), 1);
  ExpectMessage(217, Name("Me") + Name("Friend"));
  EXPECT_EQ(OpenBoxText(), "");
  // The second form's yes sends nothing.
  g_bcUI.ShowCampaignInvite2("Other", 70);
  // The second form shows the same text and stores its name and value, but its yes answers 0.
  EXPECT_EQ(OpenBoxText(), T(612));
  EXPECT_EQ(PressYes(), 0);
  EXPECT_STREQ(g_szCampaignName, "Other");
  EXPECT_EQ(g_iCampaignValue, 70);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheBattlefieldEntryChecksJobChoiceAndEntry) {
  CallbackPanel& window = W(62);
  struct Case {
    int rank, choice, team;
    int result, box;
    bool sends;
  } cases[] = {{3, 1, 0, 0, 953, false}, {0, 0, 0, 0, 0, false}, {1, 3, 0, 0, 0, false},
               {1, 2, 1, 0, 956, false}, {1, 2, 0, 1, 0, true},  {0, 1, 0, 1, 0, true}};
  // Each refused row breaks one rule: rank 3 gives text 953, a choice other than 1 or 2 is dropped
  // without a text, and a team already set gives text 956. Ranks 0 and 1 both get in.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " " + std::to_string(c.choice) + " " + std::to_string(c.team));
    Reset();
    m_me.m_byGuildRank = uint8_t(c.rank);
    window.choice = c.choice;
    m_me.m_iBattleTeam = c.team;
    EXPECT_EQ(OnJoinBattleFieldOk(0, 0, nullptr), c.result);
    EXPECT_EQ(OpenBoxText(), c.box ? T(c.box) : "");
    if (c.sends) {
      ExpectAction(Action(5073, uint32_t(c.choice)));
      EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"62 Close", "0 Deactivate"}));
    } else {
      // A refusal leaves the battlefield window and the inventory as they are.
      EXPECT_TRUE(TakeJournal().empty());
    }
  }
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TradeMoneyGoesInTwoHalvesUpToThePlayersMoney) {
  CallbackPanel& trade = W(11);
  trade.m_bVisible = 1;
  m_me.m_i64Money = 5000000000LL;
  // The amount equals the player's money, which is still allowed.
  trade.amount = 5000000000LL;
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  // The halves are split at 4000000000, not at 2 to the power of 32: 5000000000 becomes 1 and
  // 1000000000. The next amount, 3999999999, is one below the split and goes out as 0 and
  // 3999999999.
  ExpectAction(Action(7038, 1, 1000000000u));
  EXPECT_EQ(trade.moneyBoxClosed, 1);
  trade.amount = 3999999999LL;
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  ExpectAction(Action(7038, 0, 3999999999u));
  // One more than the money: the notice names the money, in 64 bits.
  trade.amount = 5000000001LL;
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), "5000000000" + T(39));
  // The count stays at 2 from the two accepted amounts, so a refused amount leaves the money box
  // open.
  EXPECT_EQ(trade.moneyBoxClosed, 2);
  Reset();
  g_iNationCode = 4;
  g_bcTextList.Init(2000);
  // In this edition the number replaces the line break inside the text instead of standing in
  // front of it.
  g_bcTextList.Insert(39, "You hold <BR> only.");
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), "You hold 5000000000 only.");
  ExpectNothingSent();
  // A negative amount sends nothing.
  Reset();
  trade.amount = -1;
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), "");
  ExpectNothingSent();
  // A hidden trade window gives no amount.
  Reset();
  // The amount is still -1, yet a request with 0 and 0 goes out: with the window hidden its getter
  // is not used and 0 takes its place. The money box is not closed either, as the unchanged count
  // shows.
  trade.m_bVisible = 0;
  EXPECT_EQ(OnPlayerTradeMoneyOk(0, 0, nullptr), 1);
  ExpectAction(Action(7038, 0, 0));
  EXPECT_EQ(trade.moneyBoxClosed, 2);
}

TEST_F(UIButtonCallbacksTest, TheMoneyBoxShowsSixtyFourBitAmounts) {
  // Cut to 32 bits this amount would read 1410065408, so the box text shows that the full value is
  // printed.
  EXPECT_EQ(ShowMoneyAmountBox(10000000000LL), 1);
  EXPECT_EQ(OpenBoxText(), "10000000000" + T(309));
  g_iNationCode = 4;
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(309, "Need <BR> money");
  EXPECT_EQ(ShowMoneyAmountBox(5), 1);
  EXPECT_EQ(OpenBoxText(), "Need 5 money");
}

// Prepares the move scroll box: a destination list in which the tests know each row's zone, known
// minimum levels, and an open input on dialog 1. The list and the level table are global, so the
// fixture saves what it changes and writes it back.
class MoveBoxTest : public UIButtonCallbacksTest {
 protected:
  void SetUp() override {
    UIButtonCallbacksTest::SetUp();
    m_savedList = std::make_unique<MoveScrollDest[]>(MAX_MOVE_SCROLL_POS_COUNT);
    std::memcpy(m_savedList.get(), g_moveScrollList, sizeof g_moveScrollList);
    // The order matters: index 0 is the level of zone 2 and index 1 that of zone 1, and TearDown
    // reads them back the same way.
    m_savedLevels = {g_warpDestTable[2].wMinLevel, g_warpDestTable[1].wMinLevel};
    // Every row leads to zone 2, which has 256 cells. A row that is refused is then refused for
    // its number and not for its contents.
    for (int i = 0; i < MAX_MOVE_SCROLL_POS_COUNT; ++i) g_moveScrollList[i] = MoveScrollDest{{}, 2, 0};
    g_moveScrollList[1].iZone = 1;  // a 128-cell zone
    g_warpDestTable[2].wMinLevel = 30;
    g_warpDestTable[1].wMinLevel = 0;
    g_iMoveRow = 0;
    // This item number only has to reappear unchanged in the sent action.
    g_iMoveItem = 4711;
    m_apDialogs[1]->m_bInputOpen = 1;
  }
  void TearDown() override {
    std::memcpy(g_moveScrollList, m_savedList.get(), sizeof g_moveScrollList);
    g_warpDestTable[2].wMinLevel = m_savedLevels[0];
    g_warpDestTable[1].wMinLevel = m_savedLevels[1];
    g_iMoveRow = 0;
    g_iMoveItem = 0;
    UIButtonCallbacksTest::TearDown();
  }
  // Writes the two input fields of the portal dialog directly, x first and then y. The texts must
  // fit the dialog's buffers, since the copy has no length check.
  void Type(const char* x, const char* y) {
    std::strcpy(m_apDialogs[1]->m_szInputText1, x);
    std::strcpy(m_apDialogs[1]->m_szInputText2, y);
  }
  std::unique_ptr<MoveScrollDest[]> m_savedList;
  std::vector<uint16_t> m_savedLevels;
};

// A cell becomes the position of its middle, cell * 128 + 64, with x in the low 16 bits and y in
// the high 16. Cell 255 gives 32704, cell 127 gives 16320 and cell 0 gives 64. Row 0 leads to a
// zone of 256 cells and row 1 to one of 128, so the same number can be valid in one and refused in
// the other.
TEST_F(MoveBoxTest, TheTypedCellMustLieInTheZone) {
  struct Case {
    int row;
    const char *x, *y;
    int box;        // 0: sent
    uint32_t cell;  // the sent position word
  } cases[] = {
      {0, "255", "0", 0, 32704u | (64u << 16)},
      {0, "0", "255", 0, 64u | (32704u << 16)},
      {0, "256", "0", 363, 0},
      {0, "0", "256", 363, 0},
      {0, "-1", "3", 363, 0},
      {0, "1x", "3", 363, 0},
      {1, "127", "127", 0, 16320u | (16320u << 16)},
      {1, "128", "0", 363, 0},
      {0, "", "3", 362, 0},
      {0, "3", "", 362, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.x + "," + c.y);
    Reset();
    // Reset shows the dialogs again but does not reopen the input, which a sent move closes.
    m_apDialogs[1]->m_bInputOpen = 1;
    g_iMoveRow = c.row;
    Type(c.x, c.y);
    EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), c.box ? 0 : 1);
    if (c.box) {
      EXPECT_EQ(OpenBoxText(), T(c.box));
      // After a refused cell the dialog stays up, so the player can type another one.
      EXPECT_EQ(DialogShown(1), 1);
      continue;
    }
    ExpectAction(Action(8011, uint32_t(g_moveScrollList[c.row].iZone), 4711, c.cell));
    EXPECT_EQ(DialogShown(1), 0);
    EXPECT_EQ(m_apDialogs[1]->m_bInputOpen, 0);
  }
  ExpectNothingSent();
}

TEST_F(MoveBoxTest, ARowOutsideTheEditionsListSendsNothing) {
  // The cell is valid in either zone, which leaves the row as the only reason for a refusal.
  Type("10", "10");
  struct Case {
    int nation, row;
  } cases[] = {{0, 68}, {0, -1}, {0, 100000}, {4, 65}, {4, 67}};
  // Edition 4 has a shorter list: row 64 is its last, and rows 65 and 67 are refused although the
  // table holds a usable destination there. Row 100000 lies far outside the array, so the row has
  // to be checked before the table is read.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " row " + std::to_string(c.row));
    Reset();
    g_iNationCode = c.nation;
    g_iMoveRow = c.row;
    EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 0);
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(1), 1);
  }
  ExpectNothingSent();
  // The last row of each edition still moves.
  g_iNationCode = 4;
  g_iMoveRow = 64;
  EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 1);
  // Cell 10 in both directions gives 10 * 128 + 64 = 1344.
  ExpectAction(Action(8011, 2, 4711, 1344u | (1344u << 16)));
}

TEST_F(MoveBoxTest, TheLevelAndTheBusyStatesRefuse) {
  Type("1", "1");
  // One below the 30 that SetUp gave zone 2; the notice starts with the level that is needed.
  m_me.m_wLevel = 29;
  EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "30" + T(11));
  Reset();
  m_me.m_wLevel = 30;
  // The level is enough now, so the open trade window is what refuses the move, and it does so
  // without a text.
  W(11).m_bVisible = 1;
  EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "");
  W(11).m_bVisible = 0;
  ExpectNothingSent();
  // Without the player the box and the portal dialog close.
  g_bcMyUnit.Reset();
  EXPECT_EQ(OnMoveBoxOk(0, 0, nullptr), 1);
  EXPECT_EQ(DialogShown(1), 0);
  EXPECT_EQ(m_apDialogs[1]->m_bInputOpen, 0);
  // The player is put back for the fixture's own tear-down.
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

// Zones have 256 or 128 cells a side, and edition 3 differs for some: zone 13 shrinks from 256 to
// 128, while zone 19 grows from 128 to 256.
TEST(MoveBoxZoneCells, SmallZonesAndTheKelEdition) {
  struct Case {
    int nation, zone, cells;
  } cases[] = {{0, 0, 256},  {0, 1, 128},  {0, 2, 256},  {0, 3, 128},  {0, 4, 128},  {0, 13, 256},
               {0, 14, 128}, {0, 19, 128}, {0, 23, 128}, {0, 24, 256}, {0, 26, 128}, {0, 28, 128},
               {0, 35, 128}, {0, 42, 128}, {0, 43, 256}, {3, 13, 128}, {3, 19, 256}, {3, 20, 128}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    EXPECT_EQ(GetMoveBoxZoneCells(c.zone), c.cells) << c.nation << " zone " << c.zone;
  }
  // This test has no fixture to restore the edition, so it does that itself. The loop uses EXPECT,
  // which carries on after a failure, so this line is reached in any case.
  g_iNationCode = 0;
}

TEST_F(UIButtonCallbacksTest, TheCompanionKeepersServeTheirKindsOnly) {
  struct Case {
    int npc, kind, page;
  } cases[] = {{18006, 10000, 12}, {18006, 14000, 12}, {18101, 12000, 503}, {18101, 12001, 503}, {18301, 10010, 509}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.npc) + " " + std::to_string(c.kind));
    Reset();
    m_me.m_iDefId = c.kind;
    // The action answers 0 both when it serves and when it refuses. What tells them apart is the
    // queued event on one side and the box with text 136 on the other.
    EXPECT_EQ(NpcActionCompanion(c.npc, kParameter, &m_line), 0);
    EXPECT_EQ(DialogShown(), 0);
    UIEvent events[2];
    // There is room for two events, so a dialog opened twice would give 2 here instead of passing
    // unnoticed.
    ASSERT_EQ(g_bcUI.TakePendingEvents(events, 2), 1);
    EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_OPEN);
    EXPECT_EQ(events[0].a, c.npc);
    EXPECT_EQ(events[0].c, c.page);
    EXPECT_EQ(OpenBoxText(), "");
  }
  // A served kind without a companion.
  for (const Case& c : {Case{18006, 12001, 0}, Case{18101, 10010, 0}, Case{18301, 14000, 0}, Case{18005, 10000, 0}}) {
    // These kinds are served by one of the other keepers, so the refusal depends on the pair of
    // keeper and kind, not on the kind alone.
    SCOPED_TRACE(c.npc);
    Reset();
    m_me.m_iDefId = c.kind;
    EXPECT_EQ(NpcActionCompanion(c.npc, kParameter, &m_line), 0);
    EXPECT_EQ(OpenBoxText(), T(136));
    EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  }
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheCardCountIsTheOneOfTheLineThatAsked) {
  // Three cards in the bag put the limit between the two requests below, for 4 and for 3.
  PutItems(MainBag(), 49270, 3);
  EXPECT_EQ(NpcActionCardTradeCount(kNpcId, 4, &m_line), 1);
  EXPECT_EQ(OpenBoxText(), T(672));
  // The count from the dialog line is stored when the question is asked, because the yes carries
  // no count of its own. The bag is compared with it only after the yes: 4 against 3 cards gives
  // text 673.
  EXPECT_EQ(g_iCardTradeCount, 4);
  EXPECT_EQ(PressYes(), 1);
  EXPECT_EQ(OpenBoxText(), T(673));
  ExpectNothingSent();
  Reset();
  // Asking again must replace the stored 4 with 3, otherwise this yes would be refused as well.
  EXPECT_EQ(NpcActionCardTradeCount(kNpcId, 3, &m_line), 1);
  EXPECT_EQ(PressYes(), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 53);
  EXPECT_EQ(DialogShown(), 0);
}

TEST_F(UIButtonCallbacksTest, GuildAndAllianceInformationNeedTheirGuild) {
  m_me.m_byGuildRank = 0;
  EXPECT_EQ(g_bcUI.RequestGuildInfo(), 0);
  EXPECT_EQ(OpenBoxText(), T(194));
  EXPECT_EQ(g_bcUI.RequestGuildYonhabInfo(), 0);
  EXPECT_EQ(OpenBoxText(), T(1192));
  EXPECT_TRUE(TakeJournal().empty());
  ExpectNothingSent();
  Reset();
  // Any of the guild's ranks should do here, so a low one is used: rank 4 may see the guild
  // information, while the alliance information still needs the alliance flag.
  m_me.m_byGuildRank = 4;
  EXPECT_EQ(NpcActionGuildInfo(kNpcId, kParameter, &m_line), 1);
  ExpectMessage(74, "");
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"25 Open"});
  EXPECT_EQ(DialogShown(), 0);
  EXPECT_EQ(g_bcUI.RequestGuildYonhabInfo(), 0);
  EXPECT_EQ(OpenBoxText(), T(1192));
  Reset();
  m_me.m_unitPD->m_byAllianceFlag = 1;
  EXPECT_EQ(g_bcUI.RequestGuildYonhabInfo(), 1);
  ExpectMessage(378, "");
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"76 Open"});
  EXPECT_EQ(DialogShown(), 0);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheTradeDoneNoticeNeedsTheTradeWindow) {
  // The trade window is hidden at first, and the notice must then neither show a box nor close
  // anything.
  g_bcUI.NotifyP2PTradeWindow();
  EXPECT_EQ(OpenBoxText(), "");
  EXPECT_TRUE(TakeJournal().empty());
  W(11).m_bVisible = 1;
  g_bcUI.NotifyP2PTradeWindow();
  EXPECT_EQ(OpenBoxText(), T(49));
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"11 Close"});
  EXPECT_EQ(W(11).m_bVisible, 0);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheGuildNameIsCheckedBeforeMessage63) {
  CallbackPanel& make = W(23);
  make.m_bVisible = 1;
  // Four different bytes make the byte order visible: the word goes out as 44 33 22 11.
  make.resultCode = 0x11223344;
  g_chatWordFilter.AddWord("evil");
  g_invNickWordFilter.AddWord("admin");
  // The Cinder Vale filter matches the name as typed (normalised, not
  // lower-cased).
  g_cfilterWordFilter.AddWord("Bad");
  struct Case {
    int nation;
    const char* name;
    std::string box;  // "": sent
  } cases[] = {
      {0, "", T(170)},
      {0, "Seventeen-Letters", "[s] --> " + T(480)},
      {0, "Bad Name", "[ ] --> " + T(480)},
      {0, "My.Guild", "[.] --> " + T(480)},
      {0, "MyEvilGuild", "'evil' " + T(1647)},
      {0, "AdminGuild", "'admin' " + T(1647)},
      {2, "EvilGuild", "'evil' " + T(1647)},
      {0, "BadGuild", ""},
      {2, "BadGuild", T(480)},
      {0, "Sixteen-Letters!", ""},
  };
  // The name may have 16 bytes. "Seventeen-Letters" has 17 and the box names the first letter too
  // many, "s"; "Sixteen-Letters!" just fits. Words of the chat and nickname filters match in any
  // case, "Evil" as "evil". The third filter counts in nation 2 only, so "BadGuild" is sent in
  // nation 0 and refused in nation 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    g_iNationCode = c.nation;
    make.name = c.name;
    // An old result is planted before each press. A refusal must leave it alone, while a sent
    // request must clear it, so that it is not taken for the answer to the new request.
    BSGuildResult pending{};
    pending.chCode = 5;
    StoreGuildResult(pending);
    EXPECT_EQ(OnMakeGuildOk(0, 0, nullptr), c.box.empty() ? 1 : 0);
    if (!c.box.empty()) {
      EXPECT_EQ(OpenBoxText(), c.box);
      EXPECT_EQ(CopyGuildResult().chCode, 5);
      continue;
    }
    std::string body;
    PutLe32(body, 0x11223344u);
    body += Name("Me") + Zeros(17) + Name(c.name);
    ExpectMessage(63, body);
    EXPECT_EQ(OpenBoxText(), T(171));
    EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_NOTICE);
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  }
  ExpectNothingSent();
  // A hidden founding window answers nothing.
  Reset();
  // The name and the edition left by the last case would be sent, so the hidden window alone makes
  // the call answer 0.
  make.m_bVisible = 0;
  EXPECT_EQ(OnMakeGuildOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "");
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheMarkWaitEndsOnTheAnswerOrAfterThirtySeconds) {
  struct Case {
    int value;
    uint32_t wait;
    int waiting;
    std::string box;
  } cases[] = {{-1, 0, 1, ""},     {1, 0, 0, T(220)},      {0, 10, 0, T(221)},   {7, 100, 0, ""},
               {-1, 29999, 1, ""}, {-1, 30000, 0, T(221)}, {1, 30000, 0, T(221)}};
  // An answer of 1 gives text 220, 0 gives text 221, and another value such as 7 ends the wait
  // without a text. The time limit is reached at exactly 30000 ms and comes before the answer: a 1
  // that is read at 30000 still gives text 221.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " after " + std::to_string(c.wait));
    Reset();
    // The start is taken from the clock that the test moves forward, so the time waited is exactly
    // `c.wait`.
    g_dwMarkUploadTime = timeGetTime();
    g_guildMarkValue.store(c.value);
    PlatAdvanceFakeClock(c.wait);
    EXPECT_EQ(StepGuildMarkWait(), c.waiting);
    EXPECT_EQ(OpenBoxText(), c.box);
    if (c.waiting) {
      EXPECT_NE(g_dwMarkUploadTime, 0u);
      EXPECT_TRUE(TakeJournal().empty());
      continue;
    }
    // The end of a wait resets both globals. A value left behind would be taken for the answer to
    // the next upload.
    EXPECT_EQ(g_dwMarkUploadTime, 0u);
    EXPECT_EQ(g_guildMarkValue.load(), -1);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"24 Close"});
  }
  // No wait, no step.
  Reset();
  g_dwMarkUploadTime = 0;
  g_guildMarkValue.store(1);
  EXPECT_EQ(StepGuildMarkWait(), 0);
  EXPECT_EQ(OpenBoxText(), "");
  // With no wait running the value is not consumed.
  EXPECT_EQ(g_guildMarkValue.load(), 1);
}

TEST_F(UIButtonCallbacksTest, AMarkFileDeletedAfterTheWindowOpenedEndsInText221) {
  // The file has to be a proper 16 by 16 image at this point, or the upload window would not open;
  // 256 is its number of pixels.
  WriteProgramFile("MARK.BMP", WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF204080u)));
  ASSERT_EQ(NpcActionRegisterGuildMark(kNpcId, kParameter, &m_line), 1);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"26 OpenWith 0"});
  RemoveProgramFile("MARK.BMP");
  // Rank and guild level are set so that the missing file is the only thing wrong with the upload.
  m_me.m_byGuildRank = 1;
  m_me.m_byGuildGrade = 3;
  // The callback answers 1 and starts the wait even though the file is gone and nothing is sent.
  // No answer can arrive, so the player learns of the failure only through the time limit.
  EXPECT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"26 Close", "24 OpenWith 0", "24 SetBreakResult 4"}));
  ExpectNothingSent();
  // Two steps of 29999 and 1 ms test both sides of the 30000 ms limit.
  PlatAdvanceFakeClock(29999);
  EXPECT_EQ(StepGuildMarkWait(), 1);
  EXPECT_EQ(OpenBoxText(), "");
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(StepGuildMarkWait(), 0);
  EXPECT_EQ(OpenBoxText(), T(221));
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"24 Close"});
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, AMarkFileThatCannotBeReadGivesText218) {
  // A directory with the mark's name exists but cannot be read as a file, which separates this
  // case from a missing file.
  ASSERT_EQ(mkdir((m_dir + "/MARK.BMP").c_str(), 0755), 0);
  // The directory was made with a direct system call, so cached path lookups are dropped before
  // the name is searched.
  PlatFlushPathCache();
  EXPECT_EQ(NpcActionRegisterGuildMark(kNpcId, kParameter, &m_line), 0);
  EXPECT_EQ(OpenBoxText(), T(218));
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(DialogShown(), 1);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, TheTalkAndFriendRequests) {
  BCOne2OneTalkPanel talk;
  std::strcpy(talk.m_szName, "Partner");
  // The talk window itself comes in as the third argument, and its partner name goes into the
  // message. An empty name or a null window answers 0 and sends nothing.
  EXPECT_EQ(OnTalkWindowClose(0, 0, &talk), 1);
  ExpectMessage(194, Zeros(8) + Name("Me") + Name("Partner"));
  UIEvent events[2];
  // Besides the message to the server, the close queues an event with the partner's name.
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 2), 1);
  EXPECT_EQ(events[0].kind, UIE_TALK_WINDOW_CLOSE);
  EXPECT_STREQ(events[0].name1(), "Partner");
  talk.m_szName[0] = 0;
  EXPECT_EQ(OnTalkWindowClose(0, 0, &talk), 0);
  EXPECT_EQ(OnTalkWindowClose(0, 0, nullptr), 0);
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  ExpectNothingSent();
  EXPECT_EQ(OnFriendInfoKey(0, 0, nullptr), 1);
  ExpectMessage(169, "");
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"48 Open"});
  EXPECT_EQ(DialogShown(), 0);
  g_bcMyUnit.Reset();
  EXPECT_EQ(OnFriendInfoKey(0, 0, nullptr), 0);
  // The name was emptied above and is set again, so the missing player is the only reason left for
  // the refusal.
  std::strcpy(talk.m_szName, "Partner");
  EXPECT_EQ(OnTalkWindowClose(0, 0, &talk), 0);
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

TEST_F(UIButtonCallbacksTest, ARemoteJewelCopyAsksFirst) {
  W(31).remote = 1;
  // Both modes answer 1, so the return value does not tell whether the copy was started or only
  // asked about; the box does. A missing window answers 0.
  EXPECT_EQ(OnCopyJewelButton(0, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), T(1626));
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
  Reset();
  W(31).remote = 0;
  EXPECT_EQ(OnCopyJewelButton(0, 0, nullptr), 1);
  EXPECT_EQ(OpenBoxText(), "");
  g_bcUI.SetPanel(31, nullptr);
  EXPECT_EQ(OnCopyJewelButton(0, 0, nullptr), 0);
  ExpectNothingSent();
}

}  // namespace
