// The battlefield side choice on the null device: its option places by
// nation code, the 17-pixel option spans, the kept choice, the opening by
// the NPC's action 76, and its two buttons' requests as they leave the
// connection.
#include "windows/quest/join_battlefield_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "uimgr/npc/npc_service_entries.h"
#include "uimgr/ui.h"

namespace {

constexpr int kLeft = 402, kTop = 316;

class JoinBattleFieldPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    g_iSendSeq = 0;
    // The tick and the player's server id are fixed at recognisable values, since the request test
    // compares the packet's body byte for byte.
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    for (const char* name : {"choice", "cancel"})
      for (int frame = 0; frame < 3; ++frame)
        WriteFile("img/inter/common/" + std::string(name) + std::to_string(frame) + ".tga",
                  WriteTga(60, 20, std::vector<uint32_t>(60 * 20, 0xFF3070B0u)));
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    Build();
  }
  void TearDown() override {
    g_bcUI.SetPanel(JOIN_BATTLEFIELD_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_iNationCode = m_savedNation;
    UIManagerTest::TearDown();
  }
  void Build() {
    // The old panel is destroyed by the assignment below, so the manager must let go of it first.
    // The nation test calls Build again after changing the code, so that each panel is initialised
    // under the code being tested.
    g_bcUI.SetPanel(JOIN_BATTLEFIELD_PANEL_ID, nullptr);
    m_panel = std::make_unique<BCJoinBattleFieldPanel>();
    PanelDef def;
    def.iPanelId = JOIN_BATTLEFIELD_PANEL_ID;
    def.x = kLeft;
    def.y = kTop;
    def.iWidth = 220;
    def.iHeight = 136;
    m_def = def;
    // An ASSERT in a helper leaves only the helper: after a failed Init the panel is not
    // registered, but the function that called Build goes on.
    ASSERT_EQ(m_panel->Init(&m_def, 0), 1);
    g_bcUI.SetPanel(JOIN_BATTLEFIELD_PANEL_ID, m_panel.get());
  }
  void Press(int x, int y) {
    m_panel->OnLButtonDown(x, y);
    m_panel->OnLButtonUp(x, y);
  }
  void ClickButton(int id) {
    // Button 0 sends the choice and button 1 cancels; two pixels in from the corner is inside
    // either.
    const BCButton* b = m_panel->m_apButtons[id];
    Press(b->m_iLeft + 2, b->m_iTop + 2);
  }

  int m_savedNation = 0;
  BCVoUnit m_me;
  PanelDef m_def;
  std::unique_ptr<BCJoinBattleFieldPanel> m_panel;
};

TEST_F(JoinBattleFieldPanelTest, TheOptionPlacesFollowTheNationAndTheButtonsDoNot) {
  struct Case {
    int nation;
    int x1, x2, y;
  };
  // Only code 4 of those tried moves the options; the buttons keep one place for all four.
  const Case cases[] = {{0, 46, 126, 77}, {1, 46, 126, 77}, {3, 46, 126, 77}, {4, 17, 103, 56}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    Build();
    SCOPED_TRACE(c.nation);
    EXPECT_EQ(m_panel->m_aptOptionTopLeft[0].x, kLeft + c.x1);
    EXPECT_EQ(m_panel->m_aptOptionTopLeft[1].x, kLeft + c.x2);
    EXPECT_EQ(m_panel->m_aptOptionTopLeft[1].y, kTop + c.y);
    // The bottom right corner belongs to the option, so 16 more than the top left makes a span of
    // 17 pixels; in the same way the window's right edge is 402 + 219 for a width of 220.
    EXPECT_EQ(m_panel->m_aptOptionBottomRight[1].x, kLeft + c.x2 + 16);
    EXPECT_EQ(m_panel->m_aptOptionBottomRight[1].y, kTop + c.y + 16);
    ASSERT_NE(m_panel->m_apButtons[0], nullptr);
    EXPECT_EQ(m_panel->m_apButtons[0]->m_iLeft, kLeft + 20);
    EXPECT_EQ(m_panel->m_apButtons[0]->m_iTop, kTop + 95);
    EXPECT_EQ(m_panel->m_apButtons[1]->m_iLeft, kLeft + 117);
    EXPECT_EQ(m_panel->m_apButtons[1]->m_iTop, kTop + 95);
    EXPECT_EQ(m_panel->m_apButtons[2], nullptr);
    EXPECT_EQ(m_panel->m_iRight, kLeft + 219);
    EXPECT_EQ(m_panel->m_iBottom, kTop + 135);
  }
}

// The spans are 17 by 17: + 16 still selects, + 17 does not; a click
// beside both options keeps the choice.
TEST_F(JoinBattleFieldPanelTest, OptionSpansAreSeventeenPixelsAndOtherClicksKeepTheChoice) {
  const int x2 = kLeft + 126, y = kTop + 77;
  struct Case {
    int dx, dy;
    int hit, option;
  };
  const Case cases[] = {{0, 0, 1, 2}, {16, 16, 1, 2}, {17, 0, 0, 0}, {0, 17, 0, 0}, {-1, 0, 0, 0}, {8, -1, 0, 0}};
  for (const Case& c : cases) {
    // The result starts at -1 so that a miss is seen to write 0 into it; option numbers start at
    // 1.
    int option = -1;
    EXPECT_EQ(m_panel->HitTestOption(x2 + c.dx, y + c.dy, &option), c.hit) << c.dx << "," << c.dy;
    EXPECT_EQ(option, c.option) << c.dx << "," << c.dy;
  }
  // Before any click option 1 is the choice. The window is opened before the presses because a
  // closed one ignores the mouse.
  EXPECT_EQ(m_panel->GetChoice(), 1);
  m_panel->OpenWith(0);
  Press(x2 + 16, y + 16);
  EXPECT_EQ(m_panel->GetChoice(), 2);
  Press(x2 + 17, y);  // beside option 2
  Press(kLeft + 5, kTop + 5);
  EXPECT_EQ(m_panel->GetChoice(), 2);
  Press(kLeft + 46, y);
  EXPECT_EQ(m_panel->GetChoice(), 1);
  // Closing and reopening keeps the last choice.
  Press(x2, y);
  m_panel->Close();
  m_panel->OpenWith(0);
  EXPECT_EQ(m_panel->GetBattleFieldChoice(), 2);
}

TEST_F(JoinBattleFieldPanelTest, ClosedOrWithoutThePlayerTheMouseDoesNothing) {
  EXPECT_EQ(m_panel->OnLButtonDown(kLeft + 126, kTop + 77), 0);
  EXPECT_EQ(m_panel->GetChoice(), 1);
  EXPECT_EQ(m_panel->HitTest(kLeft + 5, kTop + 5), 0);
  m_panel->OpenWith(0);
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(m_panel->OnLButtonDown(kLeft + 126, kTop + 77), 0);
  EXPECT_EQ(m_panel->OnMouseMove(kLeft + 126, kTop + 77), 0);
  EXPECT_EQ(m_panel->GetChoice(), 1);
  // Nothing is checked here but that drawing without a player returns. The same press works once
  // the player is back, so it was the missing player that blocked it.
  m_panel->Draw();
  g_bcMyUnit.Set(&m_me);
  EXPECT_EQ(m_panel->OnLButtonDown(kLeft + 126, kTop + 77), 1);
  EXPECT_EQ(m_panel->GetChoice(), 2);
}

// The NPC's action 76 opens the window in front; option 2 and the choice
// button send 5073 with 2 and close it; the cancel button closes without a
// request.
TEST_F(JoinBattleFieldPanelTest, TheNpcActionOpensAndTheChoiceButtonSendsTheSide) {
  // The capture has to be open before the buttons are clicked; a message id of -1 from Next means
  // that nothing came within the given time.
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  NpcActionJoinBattleField(0, 0, nullptr);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], JOIN_BATTLEFIELD_PANEL_ID);
  ClickButton(1);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  NpcActionJoinBattleField(0, 0, nullptr);
  // (130, 80) lies inside option 2, which spans 126 to 142 across and 77 to 93 down.
  Press(kLeft + 130, kTop + 80);
  ClickButton(0);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  const SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_UNIT_CMD);
  WireBuilder w;
  // After a leading byte come the tick, the command 5073, the player's server id, the side and two
  // zeros; twelve zero bytes close the body, 37 bytes in all.
  w.U8(0).U32(0x0A0B0C0D).U32(5073).U32(0x01020304).U32(2).U32(0).U32(0);
  EXPECT_EQ(p.body, w.Body() + std::string(12, '\0'));
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

}  // namespace
