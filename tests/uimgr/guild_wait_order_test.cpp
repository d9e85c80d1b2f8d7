// The disband and leave confirmations open the pending window, which
// empties the guild result mailbox, before their request leaves: an answer
// that a near server sends at once is never thrown away by the opening.
#include <gtest/gtest.h>

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"

namespace {

// The pending window's slot: records whether the request had left when it
// opened.
class OrderPanel : public BCPanel {
 public:
  explicit OrderPanel(GameConnCapture* conn) : BCPanel(24), m_pConn(conn) {}
  void OpenWith(int) override {
    m_iSentBefore = m_pConn->Next(0).iMsgId;
    StoreVisible(1);
  }
  GameConnCapture* m_pConn;
  int m_iSentBefore = -2;
};

class GuildWaitOrderTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_bZoneActive = 1;
    ASSERT_EQ(m_conn.Open(), 1);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Hawks");
    m_me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&m_me);
    g_szCastleGuild[0] = 0;
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    g_bcUI.SetPanel(24, &m_wait);
  }
  void TearDown() override {
    g_bcUI.SetPanel(24, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    m_conn.Close();
    UIManagerTest::TearDown();
  }
  GameConnCapture m_conn;
  BCVoUnit m_me;
  OrderPanel m_wait{&m_conn};
};

TEST_F(GuildWaitOrderTest, ThePendingWindowOpensBeforeTheRequestLeaves) {
  struct Case {
    const char* name;
    int job;
    UIButtonCallback yes;
    int msgId;
  } cases[] = {{"disband", 1, OnBreakGuildConfirm, 65}, {"leave", 4, OnLeaveGuildConfirm, 69}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_byGuildRank = uint8_t(c.job);
    m_wait.m_bVisible = 0;
    m_wait.m_iSentBefore = -2;
    EXPECT_EQ(c.yes(0, 0, nullptr), 1);
    EXPECT_EQ(m_wait.m_iSentBefore, -1) << "nothing had left when the window opened";
    EXPECT_EQ(m_conn.Next().iMsgId, c.msgId);
  }
}

}  // namespace
