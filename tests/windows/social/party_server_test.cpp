// The party family against the test server: the second player's invitation
// comes through the UI request list's drain to its box, the yes reaches the
// server byte for byte, the server's party record names both players, and
// the friend list request brings back the script's friends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"
#include "windows/social/controlled_server_connect.h"
#include "windows/social/friend_record.h"

namespace {
// The checks below trace back to these values: id 150 returns as 96000000 in the answer, and Ann's
// four numbers land in the friend list's value fields. Bob carries only a level, so just his name
// and level are compared.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"second_player":{"name":"Brann","id":150,"level":14},)"
    R"("friends":[{"name":"Ann","class":1,"level":20,"rank":2,"zone":3},{"name":"Bob","level":7}]}}])";

// Polls until the condition holds or 5 s pass.
template <class F>
bool WaitUntil(F condition) {
  // 500 rounds of 10 ms make the 5 s. The check after the loop catches a condition that became
  // true during the last sleep.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class PartyServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(46, "T46");
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    PublishPlayerUnitName("Hero");
    PublishCharacterName("Hero");
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The hook table is global. It is saved for TearDown and emptied, so that only what
    // InstallNetDrainHooks sets is in force during the test.
    m_savedHooks = g_netDrainHooks;
    g_netDrainHooks = NetDrainHooks{};
    InstallNetDrainHooks();
    ClearRefusedNames();
    // A record left by an earlier test in this process could satisfy the waits for two members or
    // a ready friend list before the server has answered.
    g_partyInfo.Clear();
    g_chinguList.Clear();
    g_bcNetUIEventList.Init();
    // Connecting comes last, when the hooks, lists and message box are in place for whatever
    // arrives. The macro is needed because a fatal failure inside the helper returns only from the
    // helper.
    ASSERT_NO_FATAL_FAILURE(ConnectWithControl(m_server, m_control, kScript));
  }
  void TearDown() override {
    // The connection closes first, so that no late packet meets a unit, box or hook table that is
    // already being taken down.
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_control.Close();
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    PublishCharacterName(nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_netDrainHooks = m_savedHooks;
    g_partyInfo.Clear();
    g_bZoneActive = 0;
  }
  BCVoUnit m_me;
  TestServerProcess m_server;
  TestServerControl m_control;
  NetDrainHooks m_savedHooks;
};

TEST_F(PartyServerTest, TheSecondPlayersInvitationIsAnsweredYesAndBothNamesAreInTheParty) {
  ASSERT_EQ(m_control.Act("party_invite"), 1);
  ASSERT_TRUE(WaitUntil([] { return g_bcNetUIEventList.GetCount() > 0; }));
  // The box opens during this call on the test's own thread, which is why the wait above watches
  // the list's count and not the box.
  g_bcNetUIEventList.Drain();
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
  // Texts 1494 and 1495 enclose the inviter's name and text 46 follows: "[" + "Brann" + "]" +
  // "T46".
  EXPECT_STREQ(box->m_aszLines[0], "[Brann]T46");
  BCButton* yes = box->m_apButtons[0];
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->m_pfnLCallback(yes->m_iLArg1, yes->m_iLArg2, yes), 1);

  ASSERT_TRUE(WaitUntil([] { return GetPartyMemberCount() == 2; }));
  // One copy serves all the checks, so they compare a single state of the record.
  const BSPartyState party = CopyPartyState();
  EXPECT_STREQ(party.info.aszMembers[0], "Brann");
  // The player's own name the server learns at the zone entry, which this
  // connection skips: its field stays empty.
  EXPECT_STREQ(party.info.aszMembers[1], "");
  EXPECT_STREQ(party.info.szLeader, "Brann");

  // The friend list request (169, no body).
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  ASSERT_NE(out.SetHeader(169), 0);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  ASSERT_TRUE(WaitUntil([] { return IsChinguListReady() == 1; }));
  BSChinguList list;
  ASSERT_EQ(g_chinguList.Read(&list), 1);
  ASSERT_EQ(list.byCount, 2);
  EXPECT_STREQ(list.aszNames[0], "Ann");
  EXPECT_STREQ(list.aszNames[1], "Bob");
  // Value 1 is the script's class, value 2 the level, value 3 the rank and value 4 the zone.
  EXPECT_EQ(list.abyValue1[0], 1);
  EXPECT_EQ(list.awValue2[0], 20);
  EXPECT_EQ(list.abyValue3[0], 2);
  EXPECT_EQ(list.awValue4[0], 3);
  EXPECT_EQ(list.awValue2[1], 7);

  // The server's packet events are read after it has exited, so the list is complete.
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  std::vector<std::string> answers;
  for (const std::string& p : m_server.Events("packet"))
    if (JsonField(p, "id") == "25") answers.push_back(JsonField(p, "body"));
  // Exactly one answer may have left; a second would fail here. Its body is 1 + 4 + 17 = 22 bytes:
  // the five letters of the name are followed by 12 zero bytes, written as 24 digits.
  ASSERT_EQ(answers.size(), 1u);
  // Answer 1, the inviter's id 150, his name.
  EXPECT_EQ(answers[0],
            "01"
            "96000000"
            "4272616e6e" +
                std::string(24, '0'));
}
}  // namespace
