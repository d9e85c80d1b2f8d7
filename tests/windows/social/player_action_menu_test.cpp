// The player action menu on the null device: its three refusals and the
// long-name refusal, the balloon replaced on each opening, the duel entry's
// switch to the match-leave choice, the arguments of both forms, the duel
// request's pacing and zone, the whisper choice and the click outside.
#include "windows/social/player_action_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/chat_channel.h"
#include "Share/unit/vo_unit.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "ui/message_menu.h"
#include "ui/player_menu_actions.h"
#include "ui/text_input_mgr.h"
#include "ui/txt_button.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {

// Far from zero on purpose: SetUp clears the last duel request time to 0, so the first request of
// a test comes 500000 ms later and is not held back by the ten-second pacing.
constexpr uint32_t kStart = 500000;

// Adds nothing to BCPanel; a test only switches its m_bVisible to play an open or closed trade
// window.
class VisiblePanel : public BCPanel {};

class PlayerActionMenuTest : public ::testing::Test {
 protected:
  // Sets up the global state in dependency order: the texts before a menu can be labelled, and the
  // instance manager before Player, which registers each unit there and needs Add to succeed.
  void SetUp() override {
    ASSERT_EQ(m_conn.Open(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    static const struct {
      int id;
      const char* text;
    } kTexts[] = {{59, "Party"},  {60, "Trade"},          {207, "Duel"},  {213, "Leave"},
                  {529, "Who"},   {556, "Talk"},          {1395, "Copy"}, {1491, "Whisper"},
                  {181, "Guild"}, {1490, "Leave match?"}, {1840, "Wait"}};
    for (const auto& t : kTexts) g_bcTextList.Insert(t.id, t.text);
    InitChatQueues();
    g_bZoneActive = 1;
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    m_me = Player("Hero", 0, 0);
    m_me->m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(m_me);
    m_other = Player("Bob", 10, 10);
    g_bcUI.SetPanel(USER_P2P_MENU_PANEL_ID, &m_menu);
    // Slot 11 is where the menu looks for the trade window, so m_trade.m_bVisible decides that
    // refusal.
    g_bcUI.SetPanel(11, &m_trade);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The screen size is a global shared with other tests. It is saved here and put back in
    // TearDown, while the balloon is placed on a fixed 1024 by 768 screen.
    m_iScreenWidth = g_iScreenWidth;
    m_iScreenHeight = g_iScreenHeight;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    g_iCurrentZone = 3;
    g_dwLastDuelRequestTime = 0;
    ClearDuelNames();
    PlatSetFakeClock(kStart);
  }
  // The panel slots hold the addresses of fixture members, so they are emptied here, before those
  // members are destroyed. The player holder lets go of its unit before the instance manager
  // clears the units.
  void TearDown() override {
    PlatClearFakeClock();
    g_iScreenWidth = m_iScreenWidth;
    g_iScreenHeight = m_iScreenHeight;
    m_conn.Close();
    g_bcUI.SetPanel(USER_P2P_MENU_PANEL_ID, nullptr);
    g_bcUI.SetPanel(11, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    // Deleting null does nothing, so tests that made no chat line pass through here too.
    delete g_pChatInput;
    g_pChatInput = nullptr;
    ClearDuelNames();
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcTextList.Release();
  }
  BCVoUnit* Player(const char* name, float x, float z) {
    BCVoUnit* u = new BCVoUnit;
    u->m_iDefId = 10000;
    u->m_vPos = Vec3{x, 0, z};
    u->SetNickName(name);
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    u->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    return u;
  }
  // Sends a keep-alive, 353, behind whatever the test caused and reads up to it. If 353 comes
  // first nothing was sent, and an empty SentPacket with id -1 is returned. Otherwise the packet
  // must be followed directly by 353, so a second unexpected packet fails the test.
  SentPacket NextOrNothing() {
    SendKeepAlive();
    SentPacket p = m_conn.Next();
    if (p.iMsgId == 353) return SentPacket{};
    EXPECT_EQ(m_conn.Next().iMsgId, 353);
    return p;
  }
  // Null while no balloon exists, so ASSERT_NE on the result catches both a missing balloon and a
  // missing choice. The index is not checked; the tests use 0 to 7.
  BCTxtButton* Choice(int i) const { return m_menu.m_pBalloon ? m_menu.m_pBalloon->m_apChoices[i] : nullptr; }
  static std::string NewestSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // The record holds two 17-byte names, at 0 and at 17, each with room for 16 letters and a zero.
  // A longer first name would run into the second.
  void SetDuel(const char* a, const char* b) {
    uint8_t bytes[36] = {};
    std::strcpy(reinterpret_cast<char*>(bytes), a);
    std::strcpy(reinterpret_cast<char*>(bytes + 17), b);
    SetDuelNames(bytes);
  }

  GameConnCapture m_conn;
  BCUserP2PMenuPanel m_menu;
  VisiblePanel m_trade;
  BCVoUnit* m_me = nullptr;
  BCVoUnit* m_other = nullptr;
  int m_iScreenWidth = 0;
  int m_iScreenHeight = 0;
};

// Both opening forms are tried under each refusal. Every round sets the panel, the command and the
// unit anew, so one case's refusal cannot explain the next one's result.
TEST_F(PlayerActionMenuTest, TheMenuStaysClosedWhenRefused) {
  struct Case {
    const char* name;
    int busyCmd;
    int tradeOpen;
    bool noUnit;
    const char* target;
  } cases[] = {{"trade window open", 0, 1, false, "Bob"},
               {"busy command", 1015, 0, false, "Bob"},
               {"no player unit", 0, 0, true, "Bob"},
               {"a name over 16 bytes", 0, 0, false, "SeventeenBytesLng"}};
  for (const Case& c : cases) {
    m_menu.m_bVisible = 0;
    m_trade.m_bVisible = uint8_t(c.tradeOpen);
    m_me->m_cmd.m_iCmdCode = uint32_t(c.busyCmd);
    if (c.noUnit) g_bcMyUnit.Reset();
    m_menu.OpenPlayerMenuByName(10, 20, c.target);
    EXPECT_EQ(m_menu.m_bVisible, 0) << c.name;
    m_menu.OpenPlayerMenuOnUnits(10, 20, m_me->m_iRegIndex, m_other->m_iRegIndex);
    // The unit form takes its target from the register index, here Bob, so the 17-byte name never
    // reaches it and its result is left unchecked in that case.
    if (std::strlen(c.target) <= 16) {
      EXPECT_EQ(m_menu.m_bVisible, 0) << c.name;
    }
    // Undoes the Reset of the case without a unit.
    g_bcMyUnit.Set(m_me);
  }
  m_trade.m_bVisible = 0;
  m_me->m_cmd.m_iCmdCode = 0;
  m_menu.OpenPlayerMenuByName(10, 20, "SixteenBytesLong");
  EXPECT_EQ(m_menu.m_bVisible, 1) << "sixteen bytes is a whole name";
  EXPECT_STREQ(m_menu.GetTargetName(), "SixteenBytesLong");
}

TEST_F(PlayerActionMenuTest, EachOpeningReplacesTheBalloonAndTheSecondPositionWins) {
  m_menu.OpenPlayerMenuByName(100, 300, "Bob");
  ASSERT_NE(m_menu.m_pBalloon, nullptr);
  // Copied as a number because the next opening replaces the balloon, after which the old one must
  // not be read. Moving x from 100 to 400 has to move the left edge by exactly 300.
  const int firstLeft = m_menu.m_pBalloon->m_iLeft;
  m_menu.OpenPlayerMenuByName(400, 300, "Bob");
  ASSERT_NE(m_menu.m_pBalloon, nullptr);
  EXPECT_EQ(m_menu.m_pBalloon->m_iLeft - firstLeft, 300);
  const char* expected[] = {"Party", "Trade", "Duel", "Who", "Talk", "Copy", "Whisper", "Guild"};
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(Choice(i), nullptr) << i;
    EXPECT_STREQ(Choice(i)->m_szText, expected[i]) << i;
    EXPECT_EQ(Choice(i)->m_iLArg1, 0) << "the name form's choices get (0, 0)";
    EXPECT_EQ(Choice(i)->m_iLArg2, 0);
  }
  EXPECT_EQ(Choice(2)->m_pfnLCallback, &OnMenuDuelByName);
  // The unit form gives its choices the two register indices, mine first, and connects them to
  // other callbacks than the name form, which leaves both arguments 0.
  m_menu.OpenPlayerMenuOnUnits(50, 300, m_me->m_iRegIndex, m_other->m_iRegIndex);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Choice(i)->m_iLArg1, m_me->m_iRegIndex) << i;
    EXPECT_EQ(Choice(i)->m_iLArg2, m_other->m_iRegIndex) << i;
  }
  EXPECT_EQ(Choice(0)->m_pfnLCallback, &InvitePartyByIndex);
  EXPECT_EQ(Choice(2)->m_pfnLCallback, &OnMenuDuel);
  EXPECT_EQ(Choice(6)->m_pfnLCallback, &OnMenuWhisper);
}

TEST_F(PlayerActionMenuTest, TheDuelEntryBecomesTheMatchLeaveWithTheOpponent) {
  // The stored opponent is in lower case, while the unit is called Bob and the name form below
  // asks for BOB. Both must match, so the comparison ignores case. Carl is not in the pair and
  // gets the ordinary duel entry back.
  SetDuel("Hero", "bob");
  m_menu.OpenPlayerMenuOnUnits(50, 300, m_me->m_iRegIndex, m_other->m_iRegIndex);
  EXPECT_STREQ(Choice(2)->m_szText, "Leave");
  EXPECT_EQ(Choice(2)->m_pfnLCallback, &OnMenuDuelLeave);
  m_menu.OpenPlayerMenuByName(50, 300, "BOB");
  EXPECT_EQ(Choice(2)->m_pfnLCallback, &OnMenuDuelLeave);
  m_menu.OpenPlayerMenuByName(50, 300, "Carl");
  EXPECT_STREQ(Choice(2)->m_szText, "Duel");
  // The leave choice asks first; its yes sends 82 with the player's name.
  EXPECT_EQ(OnMenuDuelLeave(0, 0, nullptr), 1);
  EXPECT_EQ(m_menu.m_bVisible, 0);
  // Choosing to leave only opens the question; no packet may go out before it is answered.
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_STREQ(box->m_aszLines[0], "Leave match?");
}

TEST_F(PlayerActionMenuTest, TwoDuelChoicesWithinTenSecondsSendOneRequest) {
  m_menu.OpenPlayerMenuOnUnits(50, 300, m_me->m_iRegIndex, m_other->m_iRegIndex);
  EXPECT_EQ(OnMenuDuel(m_me->m_iRegIndex, m_other->m_iRegIndex, nullptr), 1);
  EXPECT_EQ(m_menu.m_bVisible, 0) << "every choice closes the menu";
  SentPacket p = NextOrNothing();
  ASSERT_EQ(p.iMsgId, 78);
  // The body is two halves of 21 bytes, each four zero bytes and a 17-byte name: the names
  // therefore start at 4 and at 4 + 17 + 4 = 25, and 25 + 17 gives 42.
  std::string expected(42, '\0');
  std::memcpy(&expected[4], "Hero", 4);
  std::memcpy(&expected[25], "Bob", 3);
  EXPECT_EQ(p.body, expected);
  // One millisecond short of ten seconds after the first request. The refusal shows text 1840 as a
  // system line, and the pacing holds across both forms.
  PlatSetFakeClock(kStart + 9999);
  m_menu.OpenPlayerMenuByName(50, 300, "Bob");
  EXPECT_EQ(OnMenuDuelByName(0, 0, nullptr), 1);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  EXPECT_EQ(NewestSystemLine(), "Wait");
  // In zone 35 the choice only closes the menu.
  PlatSetFakeClock(kStart + 60000);
  // The clock now stands a full minute after the request, so the silence here and for the missing
  // target below cannot come from the pacing.
  g_iCurrentZone = 35;
  OnMenuDuel(m_me->m_iRegIndex, m_other->m_iRegIndex, nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  // A vanished target does nothing either.
  g_iCurrentZone = 3;
  OnMenuDuel(m_me->m_iRegIndex, 4095, nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
}

TEST_F(PlayerActionMenuTest, TheWhisperChoicePutsTheNameIntoTheChatLineOnTheWhisperTab) {
  g_pChatInput = new TextInputMgr(80, 0, 0, nullptr, nullptr, nullptr);
  g_iChatChannel = 0;
  g_pChatInput->SetText("typed");
  g_pChatInput->m_bActive = 1;
  m_menu.OpenPlayerMenuByName(50, 300, "Bob");
  EXPECT_EQ(OnMenuWhisperByName(0, 0, nullptr), 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Bob ") << "the name form starts a fresh line";
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  EXPECT_EQ(g_iChatChannel, 2);
  g_pChatInput->SetText("kept");
  // Puts the caret behind the fourth letter of "kept", so that the name lands after the typed
  // text.
  g_pChatInput->m_iCaret = 4;
  OnMenuWhisper(m_me->m_iRegIndex, m_other->m_iRegIndex, nullptr);
  EXPECT_STREQ(g_pChatInput->GetText(), "kept\"Bob ") << "the unit form keeps the typed text";
  // The channel is a global and TearDown does not reset it.
  g_iChatChannel = 0;
}

TEST_F(PlayerActionMenuTest, AClickOutsideTheBalloonClosesTheMenu) {
  EXPECT_EQ(m_menu.OnLButtonUp(5, 5), 0) << "a closed menu takes no mouse";
  m_menu.OpenPlayerMenuByName(300, 300, "Bob");
  ASSERT_EQ(m_menu.m_bVisible, 1);
  const BCBalloonMsgMenu* balloon = m_menu.m_pBalloon;
  EXPECT_EQ(m_menu.OnLButtonDown(balloon->m_iLeft + 1, balloon->m_iTop + 1), 1);
  EXPECT_EQ(m_menu.OnLButtonUp(balloon->m_iLeft + 1, balloon->m_iTop + 1), 1);
  EXPECT_EQ(m_menu.m_bVisible, 1) << "a release inside keeps it open";
  // The release that closes the menu is still reported as taken, so the caller gets 1 here as it
  // does for one inside.
  EXPECT_EQ(m_menu.OnLButtonUp(balloon->m_iRight + 50, balloon->m_iBottom + 50), 1);
  EXPECT_EQ(m_menu.m_bVisible, 0);
}

}  // namespace
