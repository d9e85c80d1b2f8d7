// The guild information window on the null device: what Poll takes from
// the answer (150 members at most, sorted, the master, the two lists), the
// member limit and the upgrade button, the expel buttons by job and the
// expel round with its 76, the job menu over a row, the upgrade's boxes and
// its 7063 at most once in 2000 ms, the answer 526 as UI event 55, and
// server values that index tables.
#include "windows/social/guild_info_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/unit_cmd.h"
#include "rules/tables/warp_dest_table.h"
#include "support/game_conn_capture.h"
#include "support/guild_window_fixture.h"
#include "ui/button.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui_event.h"

namespace {

using GuildInfoPanelTest = GuildWindowTest;

// The request drops an older answer before it goes out; the window lists
// nothing until the answer arrives, also when it arrived while the window
// was still opening.
TEST_F(GuildInfoPanelTest, TheRequestClearsTheOldAnswerAndTheWindowWaitsForTheNew) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  WriteInfo(Numbered(4));
  WriteBoard(3);
  ASSERT_EQ(g_bcUI.RequestGuildInfo(), 1);
  EXPECT_EQ(conn.Next().iMsgId, 74);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, 0);
  EXPECT_EQ(m_panel->m_iFirst, 1);
  EXPECT_EQ(m_panel->m_iLast, 0);
  EXPECT_EQ(Shown(12), 1);  // the master may write
  EXPECT_EQ(Shown(15), 0);
  m_panel->Close();
  // The answer in before the window opened is still shown.
  WriteInfo(Numbered(4));
  m_panel->Open();
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, 4);
  EXPECT_EQ(m_panel->m_iLast, 3);
  EXPECT_EQ(m_panel->m_iBoardCount, 3);
  EXPECT_EQ(m_panel->m_iBoardLast, 2);
  EXPECT_STREQ(m_panel->m_szMaster, "m100");
}

TEST_F(GuildInfoPanelTest, WriteButtonOnlyForJobsOneAndThree) {
  for (int job : {1, 2, 3, 4, 6}) {
    m_me.m_byGuildRank = uint8_t(job);
    m_panel->Open();
    EXPECT_EQ(Shown(12), job == 1 || job == 3) << job;
    m_panel->Close();
  }
}

// Nine members: no thumb and both arrows keep rows 0 to 8; twelve scroll by
// one up to the end and show the thumb.
TEST_F(GuildInfoPanelTest, NineMembersKeepTheirRowsTwelveScroll) {
  OpenWith(Numbered(9));
  EXPECT_EQ(m_panel->MemberThumbOffset(), -1);
  for (int i = 0; i < 3; ++i) m_panel->ScrollDown();
  EXPECT_EQ(m_panel->m_iFirst, 0);
  EXPECT_EQ(m_panel->m_iLast, 8);
  m_panel->ScrollUp();
  EXPECT_EQ(m_panel->m_iFirst, 0);
  m_panel->Close();

  OpenWith(Numbered(12));
  EXPECT_EQ(m_panel->MemberThumbOffset(), 0);
  for (int i = 0; i < 5; ++i) m_panel->ScrollDown();
  EXPECT_EQ(m_panel->m_iFirst, 3);
  EXPECT_EQ(m_panel->m_iLast, 11);
  EXPECT_EQ(m_panel->MemberThumbOffset(), 163);
  m_panel->ScrollUp();
  EXPECT_EQ(m_panel->m_iFirst, 2);
}

TEST_F(GuildInfoPanelTest, MemberLimitAndUpgradeButtonByLevel) {
  struct Case {
    int level, upgrades, limit, allowed, shown;
  };
  const Case cases[] = {{1, 0, 8, 0, 0},     {10, 0, 80, 0, 0},    {11, 0, 80, 0, 0},  {20, 0, 80, 1, 1},
                        {20, 1, 85, 1, 0},   {50, 3, 95, 4, 1},    {99, 8, 120, 8, 0}, {100, 8, 120, 9, 1},
                        {100, 9, 130, 9, 0}, {200, 12, 130, 9, 0}, {255, 9, 130, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.upgrades);
    EXPECT_EQ(GuildMemberLimit(c.level, c.upgrades), c.limit);
    EXPECT_EQ(GuildUpgradesAllowed(c.level), c.allowed);
    OpenWith(Numbered(3), c.level, c.upgrades);
    m_panel->Draw();
    EXPECT_EQ(Shown(15), c.shown);
    m_panel->Close();
  }
}

// Ties of job and level go to the smaller class, then the name without
// regard to case; an unconnected master comes after every connected one;
// a job or class outside its table sorts last of its rule.
TEST_F(GuildInfoPanelTest, SortingTiesAndServerValuesOutsideTheTables) {
  OpenWith({{"zed", 2, 30, 6, 3},
            {"Boss", 0, 90, 1, GUILD_MEMBER_OFFLINE},
            {"amy", 2, 30, 6, 3},
            {"Bea", 2, 30, 6, 3},
            {"cal", 1, 30, 6, 3},
            {"odd", 0, 30, 9, 3},
            {"neg", 0, 30, -1, 3},
            {"cls", 7, 30, 6, 3},
            {"low", 0, 29, 6, 3},
            {"vice", 3, 5, 3, 3},
            {"far", 0, 99, 6, 500}});
  EXPECT_EQ(Sorted(),
            (std::vector<std::string>{"vice", "cal", "amy", "Bea", "zed", "cls", "low", "neg", "odd", "Boss", "far"}));
  EXPECT_STREQ(m_panel->m_szMaster, "Boss");
}

TEST_F(GuildInfoPanelTest, AtMostOneHundredFiftyMembersAreHeldWhateverTheCount) {
  auto members = Numbered(GUILD_MEMBER_MAX);
  m_panel->Open();
  WriteInfo(members, 5, 0, 99999);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, GUILD_INFO_KEPT_MEMBERS);
  EXPECT_EQ(m_panel->MemberAt(GUILD_INFO_KEPT_MEMBERS), nullptr);
  for (int i = 0; i < 200; ++i) m_panel->ScrollDown();
  EXPECT_EQ(m_panel->m_iLast, GUILD_INFO_KEPT_MEMBERS - 1);
  m_panel->Draw();
  m_panel->Close();
  m_panel->Open();
  WriteInfo(members, 5, 0, -5);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, 0);
  EXPECT_EQ(m_panel->m_iLast, -1);
  m_panel->ConfirmGuildMemberRow(0);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(GuildInfoPanelTest, BoardListIsBoundedAndFollowsTheChangedFlag) {
  m_panel->Open();
  WriteBoard(2, 9999);
  WriteInfo(Numbered(3));
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iBoardCount, GUILD_BOARD_MAX);
  for (int i = 0; i < 600; ++i) m_panel->ScrollDown2();
  EXPECT_EQ(m_panel->m_iBoardLast, GUILD_BOARD_MAX - 1);
  m_panel->Draw();
  WriteBoard(7);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iBoardCount, 7);
  EXPECT_EQ(m_panel->m_iBoardFirst, 0);
  EXPECT_EQ(m_panel->m_iBoardLast, 4);
  EXPECT_EQ(m_panel->BoardThumbOffset(), 0);
}

TEST_F(GuildInfoPanelTest, LabelsAndZonesOutsideTheirTablesDrawNothing) {
  EXPECT_STREQ(GuildJobText(1), "T196");
  EXPECT_STREQ(GuildJobText(6), "T197");
  for (int job : {0, 7, -1, 255}) EXPECT_EQ(GuildJobText(job), nullptr) << job;
  EXPECT_STREQ(GuildClassText(3), "T20");
  for (int c : {4, -1}) EXPECT_EQ(GuildClassText(c), nullptr) << c;
  const char* saved0 = g_warpDestTable[0].pszName;
  g_warpDestTable[0].pszName = "Zone0";
  EXPECT_STREQ(GuildMemberZoneName(-7), "Zone0");
  EXPECT_EQ(GuildMemberZoneName(GUILD_MEMBER_OFFLINE), nullptr);
  EXPECT_EQ(GuildMemberZoneName(WARP_DEST_COUNT), nullptr);
  g_warpDestTable[0].pszName = saved0;
  EXPECT_EQ(GuildJobOrderKey(9), 256);
  EXPECT_GT(GuildJobOrderKey(9), GuildJobOrderKey(0));
}

// A job-3 player may expel neither the master nor another job 3; a job-1
// player everybody but the master; the others nobody.
TEST_F(GuildInfoPanelTest, ExpelButtonsByThePlayersJob) {
  const std::vector<GuildMemberRow> rows = {
      {"Boss", 0, 90, 1, 3}, {"Vice", 0, 80, 3, 3}, {"Four", 0, 70, 4, 3}, {"Six", 0, 60, 6, 3}};
  struct Case {
    int job;
    std::vector<int> shown;  // rows 0..8
  };
  const Case cases[] = {{1, {0, 1, 1, 1, 0, 0, 0, 0, 0}},
                        {3, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
                        {4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                        {2, {0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    m_me.m_byGuildRank = uint8_t(c.job);
    OpenWith(rows);
    m_panel->Draw();
    for (int k = 0; k < GUILD_MEMBER_ROWS; ++k) EXPECT_EQ(Shown(GUILD_EXPEL_BUTTON0 + k), c.shown[size_t(k)]) << k;
    m_panel->Close();
  }
}

TEST_F(GuildInfoPanelTest, ExpelAsksByNameAndYesSends76AndOpensTheWait) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  OpenWith(Numbered(12));
  m_panel->ConfirmGuildMemberRow(0);  // the master: nothing
  EXPECT_EQ(BoxText(), "");
  m_panel->ScrollDown();
  m_panel->ConfirmGuildMemberRow(2);  // first + 2 = row 3
  EXPECT_EQ(BoxText(), "[m103]T198");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_YES_NO);
  EXPECT_STREQ(g_szGuildExpelName, "m103");
  m_panel->ConfirmGuildMemberRow(9);
  EXPECT_STREQ(g_szGuildExpelName, "m103");
  OnExpelMemberConfirmed(0, 0, nullptr);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(m_wait.m_bVisible, 1);
  EXPECT_EQ(m_wait.m_iMode, 3);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_EXPEL_GUILD_MEMBER);
  std::string expected(GUILD_EXPEL_BODY_SIZE, '\0');
  expected.replace(4, 4, "Hero");
  expected.replace(21, 4, "m103");
  EXPECT_EQ(p.body, expected);
  conn.Close();
}

class GuildInfoPanelGlobalTest : public GuildWindowTest {
 protected:
  GuildInfoPanelGlobalTest() { m_pszText198 = "Expel<BR>for good?"; }
};

TEST_F(GuildInfoPanelGlobalTest, GlobalEditionPutsTheQuotedNameBetweenTheTwoLines) {
  g_iNationCode = 4;
  OpenWith(Numbered(3));
  m_panel->ConfirmGuildMemberRow(1);
  const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  std::string all;
  for (const auto& line : box->m_aszLines) all += line;
  EXPECT_EQ(all, "Expel'm101'for good?");
}

// A long name from the server is cut to 16 bytes for the expel buffer.
TEST_F(GuildInfoPanelTest, NamesAreCopiedAtMostTheirWidth) {
  m_panel->Open();
  auto info = std::make_unique<BSGuildInfo>();
  std::memset(info->szName, 'G', sizeof info->szName);  // no zero in the field
  info->byB = 5;
  info->iMemberCount = 2;
  info->aMembers[0] = Member({"Boss", 0, 9, 1, 3});
  std::memset(info->aMembers[1].szName, 'x', GUILD_MEMBER_NAME_SIZE);
  info->aMembers[1].iValue2 = 6;
  info->aMembers[1].iValue3 = 3;
  g_guildInfo.Write(*info);
  m_panel->Poll();
  m_panel->Draw();
  m_panel->ConfirmGuildMemberRow(1);
  EXPECT_EQ(std::string(g_szGuildExpelName), std::string(16, 'x'));
}

TEST_F(GuildInfoPanelTest, RightReleaseOverARowOpensTheJobMenuButNotForTheMaster) {
  OpenWith({{"Boss", 0, 90, 1, 3}, {"Vice", 0, 80, 3, 3}, {"Six", 0, 60, 6, 3}});
  const int x = m_panel->m_iLeft + m_panel->m_imageOffset[0].x + 320;
  const int y0 = m_panel->m_iTop + m_panel->m_imageOffset[0].y + 210;
  g_guildJobChange = PendingGuildJobChange{};
  EXPECT_EQ(m_panel->MemberRowAt(x, y0), 0);
  EXPECT_EQ(m_panel->OnRButtonUp(x, y0), 0);  // the master: not consumed
  EXPECT_EQ(m_jobMenu.m_iPopups, 0);
  EXPECT_EQ(m_panel->OnRButtonUp(x, y0 + 48), 1);
  EXPECT_EQ(m_jobMenu.m_iPopups, 1);
  EXPECT_EQ(m_jobMenu.m_iPopupX, x);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 34) << "the menu in front of the guild window";
  EXPECT_STREQ(g_guildJobChange.szMember, "Six");
  EXPECT_EQ(g_guildJobChange.iJobKind, 6);
  // Outside the area and below the last row: nothing.
  EXPECT_EQ(m_panel->MemberRowAt(x + 40, y0), -1);
  EXPECT_EQ(m_panel->MemberRowAt(x, y0 + 72), -1);
}

TEST_F(GuildInfoPanelTest, ResultOneShowsText54OnceAndClearsTheFlag) {
  m_panel->Open();
  WriteInfo({}, 5, 0, 0, 1);
  m_panel->Poll();
  m_panel->Poll();
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"T54"});
  EXPECT_EQ(BoxText(), "T54");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
  EXPECT_EQ(m_panel->m_iCount, 0);
}

// Results other than 0 and 1 are ignored: the window keeps its answer.
TEST_F(GuildInfoPanelTest, OtherResultsLeaveTheWindowAsItWas) {
  OpenWith(Numbered(4), 30, 1);
  WriteInfo(Numbered(7), 50, 3, 7, 2);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, 4);
  EXPECT_EQ(m_panel->m_info->byB, 30);
  EXPECT_EQ(m_panel->m_info->iMemberCount, 4);
  EXPECT_EQ(BoxText(), "");
  EXPECT_TRUE(SystemLines().empty());
}

TEST_F(GuildInfoPanelTest, UpgradeRefusalsThenOne7063PerTwoSeconds) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  OpenWith(Numbered(3), 100, 2);
  m_me.m_byGuildRank = 4;
  EXPECT_EQ(OnMemberCountUpgradeButton(0, 0, nullptr), 0);
  EXPECT_EQ(BoxText(), "T1713");
  m_me.m_byGuildRank = 3;
  m_me.m_i64Money = GUILD_UPGRADE_PRICE - 1;
  EXPECT_EQ(OnMemberCountUpgradeButton(0, 0, nullptr), 0);
  EXPECT_EQ(BoxText(), "T12");
  m_me.m_i64Money = GUILD_UPGRADE_PRICE;
  EXPECT_EQ(OnMemberCountUpgradeButton(0, 0, nullptr), 1);
  EXPECT_EQ(BoxText(), "T1712");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_YES_NO);
  EXPECT_EQ(OnMemberCountUpgradeConfirmed(0, 0, nullptr), 1);
  EXPECT_EQ(BoxText(), "T1711");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_NOTICE);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, 201);
  ASSERT_GE(p.body.size(), size_t(UNIT_CMD_SIZE));
  BSUnitCmd cmd;
  std::memcpy(&cmd, p.body.data(), UNIT_CMD_SIZE);
  // Copies: the packed record's fields are not aligned for a reference.
  const uint32_t code = cmd.m_iCmdCode, actor = cmd.m_iActorId;
  EXPECT_EQ(code, UNIT_CMD_GUILD_MEMBER_UPGRADE);
  EXPECT_EQ(actor, 0x01020304u);
  // A second yes at once is dropped without a word.
  EXPECT_EQ(OnMemberCountUpgradeConfirmed(0, 0, nullptr), 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(GuildInfoPanelTest, Answer526ReachesTheWindowAsEvent55) {
  OpenWith(Numbered(3), 100, 2);
  struct Case {
    int result, count;
    std::string box;
    int upgrades;
  };
  const Case cases[] = {{0, 7, "T1710", 7}, {1, 9, "T1708", 7}, {2, 9, "T1709", 7}, {3, 9, "", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    g_bcUI.ShowMsgBox("wait", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    g_bcUI.PostUIEventInt2(UIE_GUILD_INFO_RESULT, c.result, c.count);
    g_bcUI.Update();
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(m_panel->m_info->byI, c.upgrades);
  }
  // Closed: the answer changes nothing.
  m_panel->Close();
  g_bcUI.PostUIEventInt2(UIE_GUILD_INFO_RESULT, 0, 1);
  g_bcUI.Update();
  EXPECT_EQ(m_panel->m_info->byI, 7);
}

TEST_F(GuildInfoPanelTest, NothingWithoutThePlayersUnit) {
  g_bcMyUnit.ClearUnit();
  m_panel->Open();
  EXPECT_EQ(m_panel->m_bVisible, 0);
  g_bcMyUnit.Set(&m_me);
  OpenWith(Numbered(3));
  g_bcMyUnit.ClearUnit();
  WriteInfo(Numbered(5));
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iCount, 3);
  m_panel->ConfirmGuildMemberRow(1);
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(OnExpelMemberConfirmed(0, 0, nullptr), 0);
  EXPECT_EQ(OnMemberCountUpgradeConfirmed(0, 0, nullptr), 0);
}

TEST_F(GuildInfoPanelTest, EscapeClosesOnlyWithoutAnOpenWriterOrReader) {
  m_me.m_byGuildGrade = 5;
  OpenWith(Numbered(3));
  m_panel->OpenGuildMsgWriter();
  m_panel->CloseTopmost();
  EXPECT_EQ(m_panel->m_bVisible, 1);
  m_panel->CloseGuildMsgWriter();
  m_panel->OpenGuildMsgReader();
  m_panel->CloseTopmost();
  EXPECT_EQ(m_panel->m_bVisible, 1);
  m_panel->CloseGuildMsgReader();
  m_panel->CloseTopmost();
  EXPECT_EQ(m_panel->m_bVisible, 0);
}
}  // namespace
