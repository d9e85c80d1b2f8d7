// The alliance's creation and information windows on the null device: the
// creation answer's texts (code 6's number negated whole), the name box's
// request 263, the information window's rows and expel buttons for the
// leader and the members, the three-row bound and the expel request 380.
#include "windows/social/alliance_panels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"
#include "windows/social/word_filters.h"

namespace {

// Pads a name with NULs to the fixed field size, so an expected packet body compares whole fields,
// padding included. A longer name would be cut.
std::string Name(const std::string& name) {
  std::string field = name;
  field.resize(GUILD_NAME_SIZE, '\0');
  return field;
}

// The panels and the unit are members whose addresses go into global holders, so TearDown has to
// take them out before the members die. The message box is made on the heap in SetUp and deleted
// by hand.
class AlliancePanelsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    static const int kIds[] = {54, 55, 480, 859, 899, 900, 901, 1493, 1494, 1495, 1496, 1796};
    // Each text is "T" and its id, so an expected string reads as ids in order. Static storage
    // keeps the characters alive after SetUp, whether or not the list copies them.
    static std::string s_texts[std::size(kIds)];
    for (size_t i = 0; i < std::size(kIds); ++i) {
      s_texts[i] = "T" + std::to_string(kIds[i]);
      g_bcTextList.Insert(kIds[i], s_texts[i].c_str());
    }
    // These two carry a <br> because the tag is met in two ways: left inside a longer text, or, in
    // edition 4, as the place where a name or number goes in.
    g_bcTextList.Insert(1326, "T1326a<br>T1326b");
    g_bcTextList.Insert(1193, "Q1<br>Q2");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Hawks");
    m_me.m_iDefId = 10000;
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The name box is made only over its picture.
    WriteFile("img/inter/guild/guild_make2.tga", WriteTga(220, 120, std::vector<uint32_t>(220 * 120, 0xFF336699u)));
    PlatFlushPathCache();
    ASSERT_EQ(m_make.Init(nullptr, 0), 1);
    ASSERT_EQ(m_info.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(MAKE_ALLIANCE_PANEL_ID, &m_make);
    g_bcUI.SetPanel(ALLIANCE_INFO_PANEL_ID, &m_info);
    // Poll acts on what these shared records hold, so an answer left by an earlier test must go
    // first.
    ResetGuildResult();
    g_allianceInfo.Clear();
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(MAKE_ALLIANCE_PANEL_ID, nullptr);
    g_bcUI.SetPanel(ALLIANCE_INFO_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    ClearGuildRecords();
    g_chatWordFilter.Clear();
    UIManagerTest::TearDown();
  }
  static std::string Box() { return g_bcUI.m_pMsgMenu[0]->m_aszLines[0]; }
  // The box's lines joined with "|" (the box breaks a text at its tags).
  static std::string BoxLines() {
    std::string all;
    for (const auto& line : g_bcUI.m_pMsgMenu[0]->m_aszLines) {
      if (!line[0]) break;
      all += (all.empty() ? "" : "|") + std::string(line);
    }
    return all;
  }
  static int BoxOpen() { return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN; }
  static std::string NewestChat() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  void Type(const char* text) {
    // Feeds the letters one by one, so the box's own refusal of characters, such as the space,
    // applies. The cast keeps a byte above 127 from arriving negative.
    for (const char* p = text; *p; ++p) m_make.OnChar(uint8_t(*p));
  }
  // The answer to 378 as the dispatcher stores it.
  static void StoreAlliance(int code, const char* leader, int count) {
    BSAllianceInfo a{};
    a.iCode = code;
    std::strcpy(a.szName1, leader);
    std::strcpy(a.szName2, "Hawks");
    std::strcpy(a.szName3, "Union");
    // Each row is a guild and its leader, the player's own guild first. The rows are filled
    // whatever the count says, so 9 or -4 tests the bound and not missing data.
    const char* rows[3][2] = {{"Hawks", "Hero"}, {"Owls", "Olga"}, {"Crows", "Carl"}};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(a.aszPairs[i][0], rows[i][0]);
      std::strcpy(a.aszPairs[i][1], rows[i][1]);
    }
    a.iPairCount = count;
    g_allianceInfo.Write(a);
  }
  int Shown(int k) const { return m_info.m_apButtons[ALLIANCE_EXPEL_BUTTON0 + k]->m_bShown; }
  BCVoUnit m_me;
  BCMakeGuildYonhabPanel m_make;
  BCShowGuildInfoYonhabPanel m_info;
  GameConnCapture m_conn;
};

TEST_F(AlliancePanelsTest, TheCreationAnswerShowsItsTextAndClosesTheWindow) {
  auto number = [](int32_t v) { return Le32Bytes(uint32_t(v)); };
  // "first" holds the raw start of the name field, which for code 6 is a number: -5000 shows as
  // 5000 between texts 1496 and 1493, or in edition 4 in place of text 1326's tag. INT_MIN must
  // come out as 2147483648, which a 32-bit int cannot hold, so a plain int negation would not do.
  struct Case {
    int8_t code;
    std::string first;
    int nation;
    std::string text;
  } cases[] = {
      {0, "Union", 0, "T1494UnionT1495T899"},
      {0, "ABCDEFGHIJKLMNOPQ", 0, "T1494ABCDEFGHIJKLMNOPQT1495T899"},
      {1, "", 0, "T900"},
      {2, "", 0, "T901"},
      {3, "", 0, "T54"},
      {6, number(-5000), 0, "T14965000T1493T1326a<br>T1326b"},
      {6, number(INT_MIN), 0, "T14962147483648T1493T1326a<br>T1326b"},
      {6, number(-5000), 4, "T1326a5000T1326b"},
      {4, "", 0, "T55"},
      {5, "", 0, "T55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
    g_iNationCode = c.nation;
    m_make.OpenWith(0);
    m_make.Poll();
    EXPECT_EQ(m_make.m_bVisible, 1);
    BSGuildResult r{};
    r.chCode = c.code;
    // Copied by length and not as a C string, since INT_MIN's little-endian bytes begin with
    // zeros.
    std::memcpy(r.szName, c.first.data(), std::min(c.first.size(), size_t(GUILD_NAME_SIZE)));
    StoreGuildResult(r);
    m_make.Poll();
    EXPECT_EQ(m_make.m_bVisible, 0);
    EXPECT_EQ(NewestChat(), c.text);
    // The poll that shows an answer also uses it up, or the next poll would close a newly opened
    // window with the old one.
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
    EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_OK);
  }
}

TEST_F(AlliancePanelsTest, TheTypedNameIsCheckedThenSentAs263) {
  ASSERT_EQ(m_conn.Open(), 1);
  g_chatWordFilter.AddWord("evil");
  struct Case {
    const char* name;
    std::string box;  // "": sent
  } cases[] = {
      {"", "T859"},
      {"Evil Union", ""},  // the box takes no space: "EvilUnion"
      {"My.Union", "[.] --> T480"},
      {"NiceUnion", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_make.Close();
    g_bcUI.CloseMsgBox();
    m_make.OpenWith(0);
    Type(c.name);
    // Handled apart because its empty box text would mean "sent". The space is dropped while
    // typing, and the filter then finds "evil" inside "EvilUnion" whatever its case, so the
    // callback returns 0.
    if (std::string(c.name) == "Evil Union") {
      EXPECT_STREQ(m_make.GetUnionNameInput(), "EvilUnion");
      EXPECT_EQ(m_make.m_box.m_apButtons[0]->m_pfnLCallback(0, 0, nullptr), 0);
      EXPECT_EQ(Box(), "'evil' T1796");
      continue;
    }
    // A stale answer is planted to show that sending clears it; otherwise the next poll could take
    // code 5 as the reply to this request.
    BSGuildResult pending{};
    pending.chCode = 5;
    StoreGuildResult(pending);
    const int sent = m_make.m_box.m_apButtons[0]->m_pfnLCallback(0, 0, nullptr);
    EXPECT_EQ(sent, c.box.empty() ? 1 : 0);
    if (!c.box.empty()) {
      EXPECT_EQ(Box(), c.box);
      continue;
    }
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, 263);
    // Four zero bytes come first, then the player, his guild and the new union, each padded to its
    // full field.
    EXPECT_EQ(p.body, std::string(4, '\0') + Name("Hero") + Name("Hawks") + Name(c.name));
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
    EXPECT_EQ(m_make.m_bVisible, 1) << "the window waits for the answer";
  }
  // Cancel closes the window.
  m_make.m_box.m_apButtons[1]->m_pfnLCallback(0, 0, nullptr);
  EXPECT_EQ(m_make.m_bVisible, 0);
  EXPECT_EQ(m_conn.Next(100).iMsgId, -1);
}

TEST_F(AlliancePanelsTest, TheLeaderMayExpelTheOtherGuildsButNotHisOwn) {
  // "HERO" against the unit's "Hero" shows that the leader's name is compared without regard to
  // case. "listed" is the count after bounding: 9 becomes 3 and -4 becomes 0.
  struct Case {
    const char* name;
    const char* leader;
    int count;
    int shown[3];
    int listed;
  } cases[] = {
      {"leader", "HERO", 3, {0, 1, 1}, 3},
      {"member", "Olga", 3, {0, 0, 0}, 3},
      {"one guild", "Hero", 1, {0, 0, 0}, 1},
      {"two guilds", "Hero", 2, {0, 1, 0}, 2},
      // The record holds three rows whatever count it was given.
      {"nine rows", "Hero", 9, {0, 1, 1}, 3},
      {"negative", "Hero", -4, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_info.Close();
    m_info.Open();
    ASSERT_EQ(m_info.m_bVisible, 1);
    m_info.Draw();
    EXPECT_EQ(Shown(0) + Shown(1) + Shown(2), 0) << "nothing listed before the answer";
    StoreAlliance(0, c.leader, c.count);
    m_info.Poll();
    EXPECT_EQ(g_allianceInfo.IsReady(), 0);
    EXPECT_EQ(m_info.m_iCount, c.listed);
    // First and last are both inclusive, so an empty list has its last one below its first: 0 - 1
    // + 1 = 0.
    EXPECT_EQ(m_info.m_iLast - m_info.m_iFirst + 1, c.listed);
    m_info.Draw();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(k), c.shown[k]) << k;
  }
}

TEST_F(AlliancePanelsTest, ARefusedAnswerShowsText54AndListsNothing) {
  m_info.Open();
  // Three rows come with the refusal code, so the empty list below shows that the code decides
  // before the count.
  StoreAlliance(1, "Hero", 3);
  m_info.Poll();
  EXPECT_EQ(Box(), "T54");
  EXPECT_EQ(NewestChat(), "T54");
  EXPECT_EQ(m_info.m_iCount, 0);
  EXPECT_EQ(m_info.m_iLast, 0);
  EXPECT_EQ(m_info.m_iFirst, 1);
}

TEST_F(AlliancePanelsTest, ExpellingAGuildAsksThenSends380AndCloses) {
  ASSERT_EQ(m_conn.Open(), 1);
  m_info.Open();
  StoreAlliance(0, "Hero", 3);
  m_info.Poll();
  m_info.ConfirmUnionMemberRow(3);  // no such row
  EXPECT_FALSE(BoxOpen());
  m_info.ConfirmUnionMemberRow(2);
  EXPECT_EQ(BoxLines(), "T1494CrowsT1495Q1|Q2");
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
  // The callback gets zeros and no row, yet the packet names Crows: the choice has to be
  // remembered from ConfirmUnionMemberRow.
  EXPECT_EQ(OnExpelAllianceGuildConfirmed(0, 0, nullptr), 1);
  EXPECT_EQ(m_info.m_bVisible, 0);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 380);
  EXPECT_EQ(p.body, std::string(4, '\0') + Name("Hero") + Name("Crows") + Name(""));
  // The global edition puts the name between the text's two lines.
  g_iNationCode = 4;
  // The confirmation closed the window and the first answer was used up, so both steps are
  // repeated before another row can be asked about.
  m_info.Open();
  StoreAlliance(0, "Hero", 3);
  m_info.Poll();
  m_info.ConfirmUnionMemberRow(1);
  EXPECT_EQ(Box(), "Q1T1494OwlsT1495Q2");
}

}  // namespace
