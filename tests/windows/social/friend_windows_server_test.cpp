// The friend window's requests at the test server, byte for byte: the list
// (169, empty), the removal (171: 8 zero bytes, the own name, the friend's
// name), the move to the friend (12001: the zone, then the name) and the
// campaign confirmation (217: the own name, the typed name).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/friend_menu_actions.h"
#include "windows/social/friend_panel.h"

namespace {

class FriendWindowsServerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    g_iCurrentZone = 3;
    g_iNationCode = 0;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    m_me.m_wLevel = 99;
    m_me.m_i64Money = 100000;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_me.m_unitPD->m_mainBag.m_wHandDefId = 49264;
    g_bcMyUnit.Set(&m_me);
    m_panel.Init(nullptr, 0);
    g_bcUI.SetPanel(FRIEND_PANEL_ID, &m_panel);
    ASSERT_NO_FATAL_FAILURE(ConnectAndWaitAccepted(m_server, g_bcMsgThread, "", false));
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcUI.SetPanel(FRIEND_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_chinguList.Clear();
    TempDirTest::TearDown();
  }
  std::vector<std::string> Finish(size_t count) { return CloseAndTakePackets(m_server, g_bcMsgThread, count); }

  BCVoUnit m_me;
  BCShowChinguInfoPanel m_panel;
  TestServerProcess m_server;
};

TEST_F(FriendWindowsServerTest, TheWindowsRequestsLeaveByteForByte) {
  ASSERT_EQ(ToggleChinguInfoPanel(), 1);
  BSChinguList list{};
  list.byCount = 2;
  std::strcpy(list.aszNames[0], "Brann");
  list.awValue4[0] = FRIEND_ZONE_OFFLINE;
  std::strcpy(list.aszNames[1], "Ann");
  list.awValue4[1] = 4;
  g_chinguList.Write(list);
  m_panel.Poll();
  // Ann is in the game: the first row. Her right click, then the move.
  const int x = m_panel.m_iLeft + 50, y = m_panel.m_iTop + 60;
  m_panel.OnRButtonUp(x, y);
  ASSERT_STREQ(g_selectedFriend.szName, "Ann");
  OnFriendGoTo(0, 0, nullptr);
  m_panel.ConfirmFriendRow(1);
  OnFriendRemoveYes(0, 0, nullptr);
  // The campaign confirmation's yes: 217 with the own and the typed name.
  std::strcpy(g_szCampaignName, "Cid");
  OnNameRequest217Yes(0, 0, nullptr);

  const std::vector<std::string> packets = Finish(4);
  const struct {
    const char* id;
    std::string body;
  } expected[] = {
      {"169", ""},
      {"201", "00" + HexLe32(0x0A0B0C0D) + HexLe32(12001) + HexLe32(0x01020304) + HexLe32(4) + HexName17("Ann") +
                  std::string(6, '0')},
      {"171", std::string(16, '0') + HexName17("Hero") + HexName17("Brann")},
      {"217", HexName17("Hero") + HexName17("Cid")},
  };
  ASSERT_EQ(packets.size(), std::size(expected));
  for (size_t i = 0; i < packets.size(); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), expected[i].id) << i;
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i].body) << i;
  }
}

}  // namespace
