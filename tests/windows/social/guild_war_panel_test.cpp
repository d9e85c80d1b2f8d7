// The guild war declaration window on the null device: the minutes and the
// Alt rule at their bounds, the two options and the radio rows, the option
// texts' wrapping, and the OK that sends 195 with the minutes alone.
#include "windows/social/guild_war_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/input/scan_codes.h"
#include "platform/window/window.h"
#include "support/game_conn_capture.h"
#include "support/le_bytes.h"
#include "support/sdl_event_push.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/set_button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui.h"

namespace {

// Gives a name its fixed width on the wire: shorter names are filled with zero bytes, longer ones
// would be cut at GUILD_NAME_SIZE.
std::string Name(const std::string& name) {
  std::string field = name;
  field.resize(GUILD_NAME_SIZE, '\0');
  return field;
}

class GuildWarPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Texts 590 and 591 become the two options; 592 is in the list as well but must not count as a
    // third.
    g_bcTextList.Insert(590, "Option one");
    g_bcTextList.Insert(591, "Option two");
    g_bcTextList.Insert(592, "Too short");
    m_me.InitFromDef(nullptr);
    // The names and the guild values are set after InitFromDef, so that the initialisation cannot
    // overwrite them.
    std::strcpy(m_me.m_szNickName, "Kim");
    std::strcpy(m_me.m_szGuildName, "Hawks");
    m_me.m_byGuildRank = 1;
    m_me.m_byGuildGrade = 5;
    g_bcMyUnit.Set(&m_me);
    // The test owns this menu and deletes it in TearDown.
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_war.Init(nullptr, 0), 1);
    // The manager gets the address of a fixture member, so TearDown has to take it out again
    // before the fixture is destroyed.
    g_bcUI.SetPanel(GUILD_WAR_PANEL_ID, &m_war);
  }
  void TearDown() override {
    m_conn.Close();
    // Only the Alt test creates a keyboard, hence the check.
    if (g_pKeyboard) DestroyKeyboard();
    g_bcUI.SetPanel(GUILD_WAR_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    UIManagerTest::TearDown();
  }
  // The plus (3) and minus (4) buttons' left and right clicks.
  int Left(int button) {
    // Goes through the button's stored callback and argument, so the wiring done by Init is tested
    // along with the arithmetic.
    return m_war.m_apButtons[button]->m_pfnLCallback(m_war.m_apButtons[button]->m_iLArg1, 0, nullptr);
  }
  int Right(int button) {
    return m_war.m_apButtons[button]->m_pfnRCallback(m_war.m_apButtons[button]->m_iRArg1, 0, nullptr);
  }
  BCVoUnit m_me;
  BCRequestGuildWarPanel m_war;
  GameConnCapture m_conn;
};

TEST_F(GuildWarPanelTest, OpeningStartsFromTenMinutesWithTwoOptions) {
  m_war.OpenWithName("Rivals");
  ASSERT_EQ(m_war.m_bVisible, 1);
  EXPECT_STREQ(m_war.GetWarTargetName(), "Rivals");
  EXPECT_EQ(m_war.GetWarMinutes(), 10);
  EXPECT_EQ(m_war.GetWarHours(), 0);
  EXPECT_EQ(m_war.m_iOptionCount, 2);
  EXPECT_STREQ(m_war.m_apszOptionText[0], "Option one");
  EXPECT_STREQ(m_war.m_apszOptionText[1], "Option two");
  // The sum of 2 means both rows with an option show their radio button.
  EXPECT_EQ(m_war.m_apRadios[0]->m_bShown + m_war.m_apRadios[1]->m_bShown, 2);
  EXPECT_EQ(m_war.m_apRadios[2]->m_bShown, 0);
  EXPECT_EQ(m_war.m_apRadios[0]->GetCheck(), 1);
  // The choice outlives the window; the minutes do not.
  m_war.SelectWarRow(1);
  // A plain right click on plus adds ten, 10 to 20, which gives the reopened window a changed
  // value to reset.
  Right(3);
  EXPECT_EQ(m_war.GetWarMinutes(), 20);
  m_war.Close();
  m_war.OpenWithName("Rivals");
  EXPECT_EQ(m_war.GetWarMinutes(), 10);
  EXPECT_EQ(m_war.GetWarTarget(), 1);
  EXPECT_EQ(m_war.m_apRadios[1]->GetCheck(), 1);
  EXPECT_EQ(m_war.m_apRadios[0]->GetCheck(), 0);
  // Two options: the list arrows keep rows 0 and 1.
  m_war.WarListDown();
  // With only two options there is nothing to scroll to, so the visible range stays 0 to 1.
  EXPECT_EQ(m_war.m_iFirst, 0);
  EXPECT_EQ(m_war.m_iLast, 1);
  // A row without an option selects nothing.
  m_war.SelectWarRow(2);
  EXPECT_EQ(m_war.GetWarTarget(), 1);
}

// A step past a bound lands on the bound and is not refused: 15 - 10 would be 5 and gives 10, 4315
// + 10 would be 4325 and gives 4320.
TEST_F(GuildWarPanelTest, TheMinutesStayBetweenTenAnd4320) {
  struct Case {
    const char* name;
    int start;
    int button;  // 3 plus, 4 minus
    bool right;
    int want;
  } cases[] = {
      {"minus at 10", 10, 4, false, 10},       {"minus 10 at 15", 15, 4, true, 10},
      {"plus at 10", 10, 3, false, 11},        {"plus 10 at 10", 10, 3, true, 20},
      {"plus at 4320", 4320, 3, true, 4320},   {"plus 10 at 4315", 4315, 3, true, 4320},
      {"minus at 4320", 4320, 4, false, 4319}, {"minus at 11", 11, 4, false, 10},
  };
  m_war.OpenWithName("Rivals");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value is written directly, so no case depends on the result of the one before.
    m_war.m_iMinutes = c.start;
    c.right ? Right(c.button) : Left(c.button);
    EXPECT_EQ(m_war.GetWarMinutes(), c.want);
  }
}

// The minutes run 10, 110, 111, 11 and, with Alt released, 21.
TEST_F(GuildWarPanelTest, AltMakesARightClickAHundredMinutes) {
  ASSERT_EQ(CreateKeyboard(nullptr, CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; }), 0),
            1);
  m_war.OpenWithName("Rivals");
  PushKey(PlatScancodeFromDik(DIK_LMENU), 0, true);
  // The pushed key event counts only once the keyboard has been polled, so each press or release
  // is followed by a poll.
  PollKeyboard();
  Right(3);
  EXPECT_EQ(m_war.GetWarMinutes(), 110);
  Left(3);
  EXPECT_EQ(m_war.GetWarMinutes(), 111) << "a left click stays one minute";
  Right(4);
  EXPECT_EQ(m_war.GetWarMinutes(), 11);
  PushKey(PlatScancodeFromDik(DIK_LMENU), 0, false);
  PollKeyboard();
  Right(3);
  EXPECT_EQ(m_war.GetWarMinutes(), 21);
}

TEST_F(GuildWarPanelTest, OkSendsTheOptionAndTheMinutesAndCloses) {
  ASSERT_EQ(m_conn.Open(), 1);
  m_war.OpenWithName("Rivals");
  m_war.SelectWarRow(1);
  // One right click and two left clicks make 10 + 10 + 1 + 1 = 22, the value expected in the
  // packet.
  Right(3);
  Left(3);
  Left(3);
  EXPECT_EQ(m_war.m_apButtons[6]->m_pfnLCallback(0, 0, nullptr), 1);
  EXPECT_EQ(m_war.m_bVisible, 0);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 195);
  // After 11 zero bytes come the player, his guild and the target, each at full width, then the
  // option as one byte and three 32-bit values, low byte first. Only the first of these is set, to
  // the 22 minutes.
  EXPECT_EQ(p.body, std::string(11, '\0') + Name("Kim") + Name("Hawks") + Name("Rivals") + "\x01" + Le32Bytes(22) +
                        Le32Bytes(0) + Le32Bytes(0));
  // An empty target sends nothing.
  m_war.OpenWithName("");
  // A refused OK returns 0 and leaves the window open.
  EXPECT_EQ(m_war.m_apButtons[6]->m_pfnLCallback(0, 0, nullptr), 0);
  EXPECT_EQ(m_war.m_bVisible, 1);
  // An id of -1 means that no packet was captured.
  EXPECT_EQ(m_conn.Next(100).iMsgId, -1);
}

TEST_F(GuildWarPanelTest, HoursAreCappedAt72WhichClearsTheMinutes) {
  m_war.OpenWithName("Rivals");
  m_war.AddWarHours(71);
  EXPECT_EQ(m_war.GetWarHours(), 71);
  EXPECT_EQ(m_war.GetWarMinutes(), 10);
  // 71 + 5 would be 76; the cap makes it 72 and sets the minutes to 0, below the ten that the
  // minus button stops at.
  m_war.AddWarHours(5);
  EXPECT_EQ(m_war.GetWarHours(), 72);
  EXPECT_EQ(m_war.GetWarMinutes(), 0);
  // Taking off more hours than there are stops at 0.
  m_war.SubWarHours(100);
  EXPECT_EQ(m_war.GetWarHours(), 0);
}

// A line ends at forty bytes or at the pixel width, whichever comes first. At 10 pixels a byte, a
// width of 269 holds 26 bytes, so thirty split into 26 and 4; a width of 1000 leaves only the byte
// limit. Of a hundred bytes, two lines keep eighty and the rest is dropped.
TEST(GuildWarOptionWrapTest, TextsWrapIntoTwoLinesOfFortyBytes) {
  auto perChar = [](const char* t) { return int(std::strlen(t)) * 10; };  // 10 pixels a byte
  struct Case {
    const char* name;
    std::string text;
    int width;
    // False passes no measuring function, which leaves only the byte limit.
    bool measured;
    std::string first, second;
  } cases[] = {
      {"short", "Fight", 269, true, "Fight", ""},
      {"control bytes skipped", "Fi\nght\t", 269, true, "Fight", ""},
      {"forty bytes", std::string(40, 'a'), 1000, true, std::string(40, 'a'), ""},
      {"forty-one bytes", std::string(41, 'a'), 1000, true, std::string(40, 'a'), "a"},
      {"too wide", std::string(30, 'b'), 269, true, std::string(26, 'b'), std::string(4, 'b')},
      {"cut after two lines", std::string(100, 'c'), 1000, false, std::string(40, 'c'), std::string(40, 'c')},
      {"double-byte kept whole", std::string(39, 'd') + "\xB0\xA1" + "e", 1000, true, std::string(39, 'd'),
       "\xB0\xA1"
       "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One byte more than the limit for the closing zero. The buffers start uninitialised, so the
    // function has to end the second line even when the text needs only one.
    char lines[2][GUILD_WAR_LINE_BYTES + 1];
    // The plus turns the lambda into a plain function pointer, which the conditional needs to find
    // a common type with nullptr. In the double-byte case the pair would fill bytes 40 and 41, so
    // it moves whole to the second line and the first keeps 39.
    const int n = WrapGuildWarOption(c.text.c_str(), c.width, c.measured ? +perChar : nullptr, lines);
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], c.second);
    EXPECT_EQ(n, c.second.empty() ? 1 : 2);
  }
}

}  // namespace
