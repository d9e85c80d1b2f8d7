// The player menu's actions: the name requests at the test server byte for
// byte, the refusals, and the entries whose target has gone.
#include "ui/player_menu_actions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {
// The player menu as the by-name entries read it.
class FakePlayerMenu : public BCPanel {
 public:
  const char* GetTargetName() override { return m_pszName; }
  // Only counts the call and leaves the menu in place, so one fake can serve several entries in a
  // row and show that each closed it once.
  void Close() override { ++m_iCloses; }
  const char* m_pszName = "";
  int m_iCloses = 0;
};

// Builds the hex of a fixed-size name field: two digits a byte, stopping after field bytes, then
// zeros up to the field's end. "Guild" in 17 bytes gives 10 digits and 24 zeros. A text of 17
// bytes or more would leave no NUL at the end, so the tests pass 16 at most.
std::string HexText(const char* text, size_t field) {
  std::string out;
  for (const char* p = text; *p && out.size() < 2 * field; ++p) {
    char b[3];
    // Without the cast a byte of 0x80 or more could be sign-extended and print as eight digits, of
    // which the three-byte buffer would keep only "ff".
    std::snprintf(b, sizeof(b), "%02x", uint8_t(*p));
    out += b;
  }
  return out + std::string(2 * field - out.size(), '0');
}

class PlayerMenuActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(10, "T10");
    g_bcTextList.Insert(182, "T182");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "SixteenCharsHero");
    std::strcpy(m_me.m_szGuildName, "Guild");
    m_me.m_byGuildRank = 1;
    // The holder refers to m_me itself: tests change the rank after this call and expect the new
    // value to count. TearDown therefore clears the holder while the member still exists.
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    m_menu.m_bVisible = 1;
    g_bcUI.SetPanel(10, &m_menu);
    // The order matters: the port is read from the started server, the thread is created before it
    // connects, and the wait for "accepted" lets a test begin only with a live connection.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcUI.SetPanel(10, nullptr);
    g_bcMyUnit.ClearUnit();
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
  }
  // Ends the session and returns the packets the server saw. It waits for the expected number
  // before closing, so the close cannot overtake a send, and counts again after the server has
  // exited, so a surplus packet fails too. With 0 there is nothing to wait for, and the final
  // count alone proves that nothing was sent.
  std::vector<std::string> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> packets = m_server.Events("packet");
    EXPECT_EQ(packets.size(), count);
    return packets;
  }
  // A closed box gives an empty string, so a line left over from an earlier message is not taken
  // for a shown one.
  static std::string Shown() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }

  BCVoUnit m_me;
  FakePlayerMenu m_menu;
  TestServerProcess m_server;
};

TEST_F(PlayerMenuActionsTest, NameRequestsCarryFullNameFieldsWithTheNulLast) {
  m_menu.m_pszName = "TargetNameIsLong";  // 16 bytes
  EXPECT_EQ(RequestPlayer189(0, 0, nullptr), 1);
  EXPECT_EQ(m_menu.m_iCloses, 1);
  // The name has 22 bytes and must arrive as its first 16 plus a NUL, the same field that the
  // 16-byte name gives.
  EXPECT_EQ(SendGuildInvite("TargetNameIsLongAndCut"), 1);
  EXPECT_EQ(SendMsg82WithOwnName(), 1);
  std::vector<std::string> packets = Finish(3);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(JsonField(packets[0], "id"), "189");
  EXPECT_EQ(JsonField(packets[0], "body"),
            std::string(16, '0') + HexText("SixteenCharsHero", 17) + HexText("TargetNameIsLong", 17));
  EXPECT_EQ(JsonField(packets[1], "id"), "67");
  // The body is 11 zero bytes, then the sender, guild and target fields of 17 bytes each: 62
  // bytes, or 124 digits.
  EXPECT_EQ(JsonField(packets[1], "body"), std::string(22, '0') + HexText("SixteenCharsHero", 17) +
                                               HexText("Guild", 17) + HexText("TargetNameIsLong", 17));
  EXPECT_EQ(JsonField(packets[2], "id"), "82");
  EXPECT_EQ(JsonField(packets[2], "body"), HexText("SixteenCharsHero", 17));
}

TEST_F(PlayerMenuActionsTest, GuildInviteNeedsARankAndAZoneThatAllowsIt) {
  m_me.m_byGuildRank = 2;
  EXPECT_EQ(SendGuildInvite("Other"), 0);
  EXPECT_EQ(Shown(), "T182");
  m_me.m_byGuildRank = 3;
  for (int zone : {26, 28, 30, 37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(SendGuildInvite("Other"), 0) << zone;
  }
  g_iCurrentZone = 1;
  EXPECT_EQ(SendGuildInvite(""), 0);
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(SendGuildInvite("Other"), 0);
  // Returns 1 even with no unit set, so the return value does not tell whether a packet left; the
  // count of 0 below does.
  EXPECT_EQ(SendMsg82WithOwnName(), 1);
  Finish(0);
}

TEST_F(PlayerMenuActionsTest, InvitingOneselfDoesNothing) {
  // The name differs from the player's own only in case, so the comparison has to ignore case.
  EXPECT_EQ(AskPartyInvite("sixteencharshero"), 0);
  EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(AskPartyInvite("Other"), 1);
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
  Finish(0);
}

TEST_F(PlayerMenuActionsTest, ByIndexEntriesWithTheTargetGoneOnlyCloseTheMenu) {
  using Entry = int32_t (*)(intptr_t, intptr_t, BCButton*);
  const Entry entries[] = {CopyPlayerNameByIndex, AskPlayerInfoByIndex, RequestPlayer189ByIndex,
                           OfferTradeByIndex,     InvitePartyByIndex,   ConfirmNameByIndex};
  int closes = 0;
  for (Entry entry : entries) {
    EXPECT_EQ(entry(12345, 23456, nullptr), 1);
    EXPECT_EQ(m_menu.m_iCloses, ++closes);
  }
  EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
  // Without the menu the by-name forms refuse.
  g_bcUI.SetPanel(10, nullptr);
  EXPECT_EQ(RequestPlayer189(0, 0, nullptr), 0);
  EXPECT_EQ(OfferTrade(0, 0, nullptr), 0);
  Finish(0);
}

TEST_F(PlayerMenuActionsTest, ConfirmGuildInviteFromBoxSendsTheBoxsName) {
  g_bcUI.m_pMsgMenu[0]->SetExtraText(0, "Invitee");
  EXPECT_EQ(ConfirmGuildInviteFromBox(0, 0, nullptr), 1);
  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "67");
  // Skips the 11 leading bytes and the sender and guild fields: 11 + 17 + 17 = 45 bytes, or 90
  // digits. The invited name is what remains.
  EXPECT_EQ(JsonField(packets[0], "body").substr(90), HexText("Invitee", 17));
}

TEST_F(PlayerMenuActionsTest, FrontEndTextKeepsFiftyBytesOnACharacterBoundary) {
  const std::string sixty(60, 'x');
  StoreFrontEndText(sixty.c_str());
  EXPECT_EQ(std::string(g_szFrontEndText), std::string(50, 'x'));
  StoreFrontEndText(nullptr);
  EXPECT_EQ(g_szFrontEndText[0], '\0');
  Finish(0);
}
}  // namespace
