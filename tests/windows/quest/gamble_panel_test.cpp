// The gamble box on the null device with a fake clock: its twelve buttons
// at their places, the three open modes, the picks and finish requests as
// they leave the connection, the server's results (message 414 through the
// UI event queue), the bomb's fade, the bonus result and its OK, and the
// edge cases of the prize sums and of out-of-range values.
#include "windows/quest/gamble_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

constexpr int kLeft = 334, kTop = 213;

class GamblePanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    PlatSetFakeClock(100000);
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(GAMBLE_TEXT_BOMB, "T1307");
    const std::vector<uint32_t> pixels(34 * 34, 0xFF30A030u);
    for (int frame = 0; frame < 3; ++frame) {
      const std::string n = std::to_string(frame) + ".tga";
      WriteFile("img/inter/pshop/gamble_box_but" + n, WriteTga(34, 34, pixels));
      WriteFile("img/inter/pshop/gamble_box_bonus1_b" + n, WriteTga(34, 34, pixels));
      WriteFile("img/inter/common/new_ok" + n, WriteTga(34, 34, pixels));
    }
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    PanelDef def;
    def.iPanelId = GAMBLE_PANEL_ID;
    def.x = kLeft;
    def.y = kTop;
    def.iWidth = 355;
    def.iHeight = 342;
    m_def = def;
    ASSERT_EQ(m_panel.Init(&m_def, 0), 1);
    g_bcUI.SetPanel(GAMBLE_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(GAMBLE_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    ReleaseChatQueues();
    PlatClearFakeClock();
    UIManagerTest::TearDown();
  }
  static void Dispatch(uint16_t id, const std::string& body) {
    BCVoMsgThread conn;
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    g_bcUI.Update();
  }
  // Message 414: box index, bomb flag, result type, ten box kinds.
  static void Result(int32_t index, int32_t bomb, int32_t type, const std::string& kinds) {
    WireBuilder w;
    w.U32(uint32_t(index)).U32(uint32_t(bomb)).U32(uint32_t(type));
    Dispatch(MSG_GAMBLE_RESULT, w.Body() + kinds);
  }
  static std::string Kinds(std::vector<uint8_t> k) {
    k.resize(GAMBLE_BOX_COUNT, 0);
    return std::string(k.begin(), k.end());
  }
  // The 37-byte unit command body of a unit action of the player.
  static std::string Action(uint32_t code, uint32_t p1) {
    WireBuilder w;
    w.U8(0).U32(0x0A0B0C0D).U32(code).U32(0x01020304).U32(p1).U32(0).U32(0);
    return w.Body() + std::string(12, '\0');
  }
  void ClickAt(int button) {
    const BCButton* b = m_panel.m_apButtons[button];
    const int x = b->m_iLeft + 2, y = b->m_iTop + 2;
    m_panel.OnLButtonDown(x, y);
    m_panel.OnLButtonUp(x, y);
  }
  void ExpectSent(const std::vector<std::string>& bodies) {
    for (const std::string& body : bodies) {
      const SentPacket p = m_conn.Next();
      EXPECT_EQ(p.iMsgId, MSG_REQ_UNIT_CMD);
      EXPECT_EQ(p.body, body);
    }
    EXPECT_EQ(m_conn.Next(200).iMsgId, -1);
  }
  // 'o' enabled, '.' disabled: boxes 0 to 9, then bonus and OK.
  std::string Enabled() const {
    std::string out;
    for (int id = 0; id < GAMBLE_BUTTON_COUNT; ++id) out += m_panel.IsButtonEnabled(id) ? 'o' : '.';
    return out;
  }
  // Opens a fresh game and fills nine boxes with prizes, box 9 closed.
  void NinePrizes() {
    g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
    g_bcUI.Update();
    Result(8, 0, 0, Kinds({2, 3, 4, 5, 6, 7, 8, 9, 2}));
  }

  BCVoUnit m_me;
  PanelDef m_def;
  BCGameGamblePanel m_panel;
  GameConnCapture m_conn;
};

TEST_F(GamblePanelTest, TheTwelveButtonsSitAtTheirPlaces) {
  const int places[GAMBLE_BUTTON_COUNT][2] = {{198, 27}, {268, 78}, {295, 160}, {268, 240}, {198, 292}, {119, 292},
                                              {50, 241}, {23, 160}, {50, 78},   {118, 27},  {140, 209}, {140, 209}};
  for (int id = 0; id < GAMBLE_BUTTON_COUNT; ++id) {
    ASSERT_NE(m_panel.m_apButtons[id], nullptr) << id;
    EXPECT_EQ(m_panel.m_apButtons[id]->m_iId, id + 1);
    EXPECT_EQ(m_panel.m_apButtons[id]->m_iLeft, kLeft + places[id][0]) << id;
    EXPECT_EQ(m_panel.m_apButtons[id]->m_iTop, kTop + places[id][1]) << id;
  }
  EXPECT_EQ(m_panel.m_apButtons[GAMBLE_BUTTON_COUNT], nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  // The background is loaded only while open.
  EXPECT_EQ(m_panel.m_apImages[0], nullptr);
}

TEST_F(GamblePanelTest, TheOpenModesSetTheButtonsAndTheState) {
  struct Case {
    int kind;
    int mode, state;
    const char* enabled;
  };
  const Case cases[] = {
      {UIE_GAMBLE_STATE0, 0, GAMBLE_STATE_PICKING, "oooooooooo.."},
      {UIE_GAMBLE_STATE1, 1, GAMBLE_STATE_BONUS_OFFERED, "..........o."},
      {UIE_GAMBLE_STATE2, 2, GAMBLE_STATE_BONUS_OFFERED, "..........o."},
  };
  for (const Case& c : cases) {
    m_panel.Close();
    m_panel.m_abyBoxKind[3] = 7;
    m_panel.m_aiBoxAnim[3] = 4;
    g_bcUI.PostUIEventKind(c.kind);
    g_bcUI.Update();
    ASSERT_EQ(m_panel.m_bVisible, 1) << c.mode;
    EXPECT_EQ(m_panel.m_iMode, c.mode);
    EXPECT_EQ(m_panel.m_iState, c.state);
    EXPECT_EQ(Enabled(), c.enabled) << c.mode;
    EXPECT_EQ(m_panel.m_abyBoxKind[3], 0);
    EXPECT_EQ(m_panel.m_aiBoxAnim[3], -1);
    EXPECT_EQ(m_panel.IsComplete(), c.mode != 0);
  }
  // Opening while open keeps the state but takes the mode.
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_iMode, 0);
  EXPECT_EQ(m_panel.m_iState, GAMBLE_STATE_BONUS_OFFERED);
  // Without the player's unit nothing opens.
  m_panel.Close();
  g_bcMyUnit.ClearUnit();
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
}

// Two picks within 200 ms: only the first leaves; the next after the guard
// does. Each result disables the picked box and shows its prize.
TEST_F(GamblePanelTest, PicksLeaveByteForByteWithTheGuard) {
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  g_bcUI.Update();
  ClickAt(4);
  EXPECT_EQ(m_panel.m_aiBoxAnim[4], 0);
  PlatAdvanceFakeClock(200);
  ClickAt(5);
  EXPECT_EQ(m_panel.m_aiBoxAnim[5], -1);
  PlatAdvanceFakeClock(1);
  ClickAt(5);
  ExpectSent({Action(GAMBLE_PICK_ACTION, 4), Action(GAMBLE_PICK_ACTION, 5)});
  Result(4, 0, 0, Kinds({0, 0, 0, 0, 5}));
  EXPECT_EQ(Enabled(), "oooo.ooooo..");
  EXPECT_EQ(m_panel.ExperienceSum(), 120);
  m_panel.Draw();  // draws and advances the opening animations
  EXPECT_EQ(m_panel.m_aiBoxAnim[4], 1);
  // Escape during the unfinished game neither closes nor sends.
  m_panel.CloseTopmost();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  ExpectSent({});
}

TEST_F(GamblePanelTest, ABombShowsItsTextFadesAfterHalfASecondAndCloses) {
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  g_bcUI.Update();
  Result(2, 1, 0, Kinds({0, 0, 1}));
  EXPECT_EQ(m_panel.m_iState, GAMBLE_STATE_FAILED);
  EXPECT_EQ(m_panel.m_iFade, 255);
  const ChatLine* line = g_bcSystemChatQueue.GetNewest();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->szText, "T1307");
  PlatAdvanceFakeClock(499);
  for (int i = 0; i < 5; ++i) m_panel.Draw();
  EXPECT_EQ(m_panel.m_iFade, 255);
  PlatAdvanceFakeClock(1);
  m_panel.Draw();
  EXPECT_EQ(m_panel.m_iFade, 245);
  // 255 in steps of 10: the 26th drawn frame reaches 0 or less and closes.
  for (int i = 1; i < 25; ++i) m_panel.Draw();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  m_panel.Draw();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[0], nullptr);
  ExpectSent({});
}

// After nine prizes picks are ignored; Escape and the bonus button send the
// finish request; the bonus result enables OK, whose click sends 5096.
TEST_F(GamblePanelTest, NinePrizesFinishThenTheBonusResultEnds) {
  NinePrizes();
  EXPECT_TRUE(m_panel.IsComplete());
  ClickAt(9);
  EXPECT_EQ(m_panel.Pick(9), 0);
  m_panel.CloseTopmost();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  Result(0, 0, 1, Kinds({2, 3, 4, 5, 6, 7, 8, 9, 2}));
  EXPECT_EQ(m_panel.m_iState, GAMBLE_STATE_BONUS_OFFERED);
  EXPECT_EQ(Enabled(), ".ooooooo.oo.");  // the result's index 0 too
  m_panel.Draw();
  m_panel.Draw();
  EXPECT_EQ(m_panel.m_iRouletteFrame, 2);
  ClickAt(GAMBLE_BONUS_BUTTON);
  Result(3, 0, 2, Kinds({}));
  EXPECT_EQ(m_panel.m_iState, GAMBLE_STATE_BONUS_RESULT);
  EXPECT_EQ(m_panel.m_iBonusNumber, 3);
  EXPECT_EQ(Enabled(), ".ooooooo.o.o");
  // The result type 2 keeps the boxes.
  EXPECT_EQ(m_panel.m_abyBoxKind[0], 2);
  ClickAt(GAMBLE_OK_BUTTON);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  ExpectSent({Action(GAMBLE_PICK_ACTION, uint32_t(-1)), Action(GAMBLE_PICK_ACTION, uint32_t(-1)),
              Action(GAMBLE_END_ACTION, 0)});
}

TEST_F(GamblePanelTest, EscapeInTheBonusResultSendsTheEndAndCloses) {
  NinePrizes();
  Result(0, 0, 1, Kinds({}));
  Result(1, 0, 2, Kinds({}));
  m_panel.CloseTopmost();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  ExpectSent({Action(GAMBLE_END_ACTION, 0)});
}

// The play screen's Space acts as Esc while the window is open: it is used
// (1) only when it sent the finish or the end.
TEST_F(GamblePanelTest, SpaceFinishesOnlyAFinishedGame) {
  EXPECT_EQ(UITakesSpaceKey(), 0);
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  g_bcUI.Update();
  EXPECT_EQ(UITakesSpaceKey(), 0);
  Result(8, 0, 0, Kinds({2, 3, 4, 5, 6, 7, 8, 9, 2}));
  EXPECT_EQ(UITakesSpaceKey(), 1);
  Result(2, 0, 2, Kinds({}));
  EXPECT_EQ(UITakesSpaceKey(), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  ExpectSent({Action(GAMBLE_PICK_ACTION, uint32_t(-1)), Action(GAMBLE_END_ACTION, 0)});
}

// In modes 1 and 2 picks never leave; the finish carries -2 or -3.
TEST_F(GamblePanelTest, TheBonusModesNeverPickAndFinishWithTheirCode) {
  for (int mode : {1, 2}) {
    m_panel.Close();
    m_panel.OpenWith(mode);
    EXPECT_EQ(m_panel.Pick(0), 0);
    m_panel.CloseTopmost();
    ClickAt(GAMBLE_BONUS_BUTTON);
  }
  ExpectSent({Action(GAMBLE_PICK_ACTION, uint32_t(-2)), Action(GAMBLE_PICK_ACTION, uint32_t(-2)),
              Action(GAMBLE_PICK_ACTION, uint32_t(-3)), Action(GAMBLE_PICK_ACTION, uint32_t(-3))});
}

TEST_F(GamblePanelTest, ThePrizeSumsCountOnlyKindsTwoToNine) {
  struct Case {
    std::vector<uint8_t> kinds;
    int experience, luck;
    bool complete;
  };
  const Case cases[] = {
      {{}, 0, 0, false},
      {{2, 3, 4, 5}, 200, 0, false},
      {{6, 7, 8, 9}, 0, 100, false},
      {{1, 10, 255, 2, 6}, 10, 10, false},
      {{2, 3, 4, 5, 6, 7, 8, 9, 2, 1}, 210, 100, true},
      // Nine boxes neither closed nor the bomb, unknown kinds among them.
      {{2, 2, 2, 2, 2, 2, 2, 10, 11}, 70, 0, true},
      {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 100, 0, false},
  };
  m_panel.OpenWith(0);
  for (const Case& c : cases) {
    std::vector<uint8_t> kinds = c.kinds;
    kinds.resize(GAMBLE_BOX_COUNT, 0);
    std::memcpy(m_panel.m_abyBoxKind, kinds.data(), GAMBLE_BOX_COUNT);
    EXPECT_EQ(m_panel.ExperienceSum(), c.experience);
    EXPECT_EQ(m_panel.LuckSum(), c.luck);
    EXPECT_EQ(m_panel.IsComplete(), c.complete);
    m_panel.Draw();  // unknown kinds draw nothing, and nothing fails
  }
  EXPECT_EQ(GambleBoxPrize(-1), 0);
  EXPECT_EQ(GambleBoxPrize(200), 0);
}

// An index outside 0 to 9 changes no button, the bonus and OK buttons
// (10 and 11) above all, tried while the bonus button is enabled; a bonus
// number outside 1 to 4 is kept but draws no number; a closed window
// ignores results.
TEST_F(GamblePanelTest, OutOfRangeValuesChangeNoButton) {
  Result(1, 0, 0, Kinds({7}));
  EXPECT_EQ(m_panel.m_abyBoxKind[0], 0);
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  g_bcUI.Update();
  const int32_t outside[] = {-1, 10, 11, 12, 0x7FFFFFFF, int32_t(0x80000000)};
  for (int32_t index : outside) {
    Result(index, 0, 0, Kinds({6}));
    EXPECT_EQ(Enabled(), "oooooooooo..") << index;
  }
  EXPECT_EQ(m_panel.m_abyBoxKind[0], 6);
  // Box 0 opened with the bonus offered: the bonus button is on.
  Result(0, 0, 1, Kinds({6}));
  ASSERT_EQ(Enabled(), ".oooooooooo.");
  for (int32_t index : outside) {
    Result(index, 0, 0, Kinds({6}));
    EXPECT_EQ(Enabled(), ".oooooooooo.") << index;
  }
  m_panel.OpenWith(1);
  for (int32_t number : {0, 5, -7}) {
    Result(number, 0, 2, Kinds({}));
    EXPECT_EQ(m_panel.m_iBonusNumber, number);
    m_panel.Draw();
  }
  EXPECT_EQ(m_panel.m_bVisible, 1);
}

}  // namespace
