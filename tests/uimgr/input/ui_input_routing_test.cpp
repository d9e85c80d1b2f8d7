// The mouse routers over a started UI manager: the exclusive receivers,
// the general passes with their order and answers, the window passes and
// the option flag, the chat line's click and the world-click queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/ui_routing_fixture.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/ui_input_routing.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/quest_info_panel.h"
#include "windows/social/chat_input.h"

namespace {
using Lines = std::vector<std::string>;

int g_iPressedBox = -1;
int32_t NoteBox(intptr_t box, intptr_t, BCButton*) {
  g_iPressedBox = int(box);
  return 1;
}

class UIMouseRoutingTest : public UIRoutingTest {
 protected:
  void SetUp() override {
    UIRoutingTest::SetUp();
    g_iCurrentZone = 1;
    g_iPressedBox = -1;
  }
  void TearDown() override {
    DeleteChatInput();
    UIRoutingTest::TearDown();
  }
  // Every routed event at one point, as the play screen offers them.
  void AllEvents(int x, int y) {
    g_bcUI.OnLButtonDown(x, y);
    g_bcUI.OnLButtonUp(x, y);
    g_bcUI.OnRButtonDown(x, y);
    g_bcUI.OnRButtonUp(x, y);
  }
};

TEST_F(UIMouseRoutingTest, ReleaseGoesToBoxSixteenAndPressToBoxEighteen) {
  g_bcUI.OpenInputBox16();
  g_bcUI.OpenBuyCountBox(7);
  BCButton* b16 = g_bcUI.GetInputBox(16)->m_apButtons[0];
  BCButton* b18 = g_bcUI.GetInputBox(18)->m_apButtons[0];
  ASSERT_NE(b16, nullptr);
  ASSERT_NE(b18, nullptr);
  // Both first buttons over the same place, each naming its box.
  b16->m_iLeft = b18->m_iLeft = 400;
  b16->m_iTop = b18->m_iTop = 300;
  b16->m_iRight = b18->m_iRight = 440;
  b16->m_iBottom = b18->m_iBottom = 320;
  b16->m_iParentOffsetX = b18->m_iParentOffsetX = b16->m_iParentOffsetY = b18->m_iParentOffsetY = 0;
  b16->m_pfnLCallback = b18->m_pfnLCallback = NoteBox;
  b16->m_iLArg1 = 16;
  b18->m_iLArg1 = 18;
  UIRecordingWindow* behind = Put(4, true, 0, 0, 1023, 767);

  EXPECT_EQ(g_bcUI.OnLButtonDown(410, 310), 1);
  EXPECT_EQ(b18->m_bPressed, 1);
  EXPECT_EQ(b16->m_bPressed, 0);
  b16->m_bPressed = b18->m_bPressed = 1;
  EXPECT_EQ(g_bcUI.OnLButtonUp(410, 310), 1);
  EXPECT_EQ(g_iPressedBox, 16);
  EXPECT_EQ(b18->m_bPressed, 1);
  // The right button follows the press's order, and no window behind sees
  // any of it.
  b16->m_bRPressed = b18->m_bRPressed = 0;
  g_bcUI.OnRButtonDown(410, 310);
  EXPECT_EQ(b18->m_bRPressed, 1);
  EXPECT_EQ(b16->m_bRPressed, 0);
  EXPECT_TRUE(JournalOf(m_journal, behind->m_iPanelId).empty());
}

TEST_F(UIMouseRoutingTest, RightClickOutsideTheUIAnswersZeroUnlessTheTradeWindowIsUnderIt) {
  struct Case {
    const char* what;
    bool tradeShown;
    int x, y;
    int answer;
  };
  const Case cases[] = {
      {"nothing under the point", false, 150, 150, 0},
      {"trade window shown under it", true, 150, 150, 1},
      {"trade window shown elsewhere", true, 600, 600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAs(0);
    m_journal.clear();
    Put(11, c.tradeShown);
    UIRecordingWindow* other = Put(19, false);
    EXPECT_EQ(g_bcUI.OnRButtonUp(c.x, c.y), c.answer);
    EXPECT_EQ(g_bcUI.OnRButtonDown(c.x, c.y), c.answer);
    // When it is handled, every window gets it, hidden ones too.
    EXPECT_EQ(JournalOf(m_journal, other->m_iPanelId).size(), c.answer ? 2u : 0u);
  }
  // Over another shown window the click is the UI's as well.
  StartAs(0);
  Put(19, true);
  EXPECT_EQ(g_bcUI.OnRButtonUp(150, 150), 1);
  EXPECT_EQ(g_bcUI.OnRButtonDown(150, 150), 1);
}

TEST_F(UIMouseRoutingTest, PressOverTwoOverlappingWindowsReachesTheFrontOneOnly) {
  UIRecordingWindow* back = Put(27, true, 100, 100, 300, 300);
  UIRecordingWindow* front = Put(28, true, 200, 200, 400, 400);
  g_bcUI.BringPanelToFront(27);
  g_bcUI.BringPanelToFront(28);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 28);
  m_journal.clear();
  EXPECT_EQ(g_bcUI.OnLButtonDown(250, 250), 1);
  EXPECT_EQ(JournalOf(m_journal, front->m_iPanelId), (Lines{"28 LDown 250"}));
  EXPECT_TRUE(JournalOf(m_journal, back->m_iPanelId).empty());
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 28);

  // A press on the back window where it shows brings it forward, and then
  // the other one lies behind it.
  m_journal.clear();
  EXPECT_EQ(g_bcUI.OnLButtonDown(150, 150), 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 27);
  EXPECT_EQ(JournalOf(m_journal, back->m_iPanelId), (Lines{"27 LDown 150"}));
  m_journal.clear();
  g_bcUI.OnLButtonDown(250, 250);
  EXPECT_EQ(JournalOf(m_journal, back->m_iPanelId), (Lines{"27 LDown 250"}));
  EXPECT_TRUE(JournalOf(m_journal, front->m_iPanelId).empty());
}

TEST_F(UIMouseRoutingTest, WindowsInFrontOfTheFirstHitGetThePressToo) {
  // None of these takes a focus click, so the depths stay as they are.
  UIRecordingWindow* back = Put(27, true, 100, 100, 300, 300);
  UIRecordingWindow* target = Put(28, true, 100, 100, 300, 300);
  UIRecordingWindow* elsewhere = Put(60, true, 600, 600, 700, 700);
  for (UIRecordingWindow* w : {back, target, elsewhere}) w->m_bRefuseFocus = 1;
  g_bcUI.BringPanelToFront(27);
  g_bcUI.BringPanelToFront(28);
  g_bcUI.BringPanelToFront(60);
  m_journal.clear();
  // Both windows under the point count as hits.
  EXPECT_EQ(g_bcUI.OnPanelsLButtonDown(150, 150), 2);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 60);
  EXPECT_EQ(JournalOf(m_journal, elsewhere->m_iPanelId), (Lines{"60 LDown 150"}));
  EXPECT_EQ(JournalOf(m_journal, target->m_iPanelId), (Lines{"28 LDown 150"}));
  EXPECT_TRUE(JournalOf(m_journal, back->m_iPanelId).empty());
  // A press that hits nothing reaches every window.
  m_journal.clear();
  EXPECT_EQ(g_bcUI.OnPanelsLButtonDown(900, 50), 0);
  EXPECT_EQ(m_journal.size(), 3u);
}

TEST_F(UIMouseRoutingTest, EveryWindowSeesALeftReleaseAndTheOptionFlagOnlyDuringAPass) {
  UIRecordingWindow* a = Put(27, true, 100, 100, 200, 200);
  UIRecordingWindow* b = Put(28, false, 500, 500, 600, 600);
  UIRecordingWindow* pickup = Put(55, true, 700, 100, 800, 200);
  EXPECT_EQ(g_bcUI.OnPanelsLButtonUp(150, 150), 1);
  EXPECT_EQ(JournalOf(m_journal, 27).size(), 1u);
  EXPECT_EQ(JournalOf(m_journal, 28).size(), 1u);
  EXPECT_EQ(JournalOf(m_journal, 55).size(), 1u);
  EXPECT_EQ(a->m_seenOptionFlag, (std::vector<int>{1}));
  EXPECT_EQ(g_bOptionPanelOpen, 0);
  // The same through the router, with the pick-up window hidden: 0 in the pass.
  pickup->m_bVisible = 0;
  g_bcUI.OnLButtonUp(150, 150);
  EXPECT_EQ(b->m_seenOptionFlag, (std::vector<int>{1, 0}));
  // The potion window raises it for the right button and the left press, not
  // for the release or a move.
  Put(64, true, 900, 100, 950, 150);
  g_bcUI.OnPanelsRButtonUp(150, 150);
  g_bcUI.OnPanelsRButtonDown(150, 150);
  g_bcUI.OnPanelsLButtonDown(150, 150);
  g_bcUI.OnPanelsLButtonUp(150, 150);
  g_bcUI.OnPanelsMouseMove(150, 150);
  EXPECT_EQ(a->m_seenOptionFlag, (std::vector<int>{1, 0, 1, 1, 1, 0, 0}));
  EXPECT_EQ(g_bOptionPanelOpen, 0);
  pickup->m_bVisible = 1;
  g_bcUI.OnPanelsMouseMove(150, 150);
  EXPECT_EQ(a->m_seenOptionFlag.back(), 0);
}

TEST_F(UIMouseRoutingTest, FishingGaugeTakesClicksAlonButNotMoves) {
  UIRecordingWindow* window = Put(27, true, 100, 100, 200, 200);
  // The player fishes with a fish on the line (phase byte 1).
  BCVoUnit me;
  me.InitFromDef(nullptr);
  me.m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  me.m_cmd.m_iParam1 = 1;
  g_bcMyUnit.Set(&me);
  g_bcUI.m_fishingGauge.m_bActive = 1;
  AllEvents(150, 150);
  EXPECT_TRUE(m_journal.empty());
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 0);
  EXPECT_EQ(g_bcUI.OnMouseMove(150, 150), 1);
  EXPECT_EQ(m_journal, (Lines{"27 Move 150"}));
  // Over the gauge the answer is the gauge's own (the left button is not its).
  EXPECT_EQ(g_bcUI.OnLButtonDown(150, 150), 0);
  // Waiting for a bite (phase 0) the windows have the mouse again.
  me.m_cmd.m_iParam1 = 0;
  m_journal.clear();
  AllEvents(150, 150);
  EXPECT_EQ(JournalOf(m_journal, window->m_iPanelId).size(), 4u);
  g_bcMyUnit.ClearUnit();
  g_bcUI.m_fishingGauge.m_bActive = 0;
}

TEST_F(UIMouseRoutingTest, QuestInfoPanelGetsNoMouseInZones37And38) {
  const struct {
    int zone;
    bool reached;
  } cases[] = {{36, true}, {37, false}, {38, false}, {39, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    StartAs(0);
    g_iCurrentZone = c.zone;
    // A tracker whose list overflows, so that its thumb shows at the top
    // of its track.
    BCQuestInfoPanel& tracker = g_bcUI.m_questInfoPanel;
    tracker.m_bVisible = 1;
    g_bQuestInfoShown = 1;
    for (int i = 0; i < 60; ++i) tracker.m_details.AddLine("line", 0xFFFFFFFFu, 0, nullptr, 1, nullptr, nullptr);
    tracker.m_details.ScrollTo(0);
    ASSERT_EQ(tracker.m_details.GetThumbOffset(), 0);
    g_bcUI.OnLButtonDown(tracker.m_iThumbX, tracker.m_iThumbY);
    EXPECT_EQ(tracker.m_iDragMode, c.reached ? 1 : 0);
    tracker.m_iDragMode = 1;
    g_bcUI.OnMouseMove(tracker.m_iThumbX, tracker.m_iThumbY + tracker.m_iThumbTrack);
    EXPECT_EQ(tracker.m_details.m_iFirst, c.reached ? 30 : 0);
    g_bcUI.OnLButtonUp(tracker.m_iThumbX, tracker.m_iThumbY + tracker.m_iThumbTrack);
    EXPECT_EQ(tracker.m_iDragMode, c.reached ? 0 : 1);
    tracker.m_details.Clear();
    tracker.m_iDragMode = 0;
    tracker.m_bVisible = 0;
  }
}

TEST_F(UIMouseRoutingTest, ClickThatClosesTheFriendCampaignWindowCountsAsHandled) {
  HideAll();
  UIRecordingWindow* first = Put(54, true, 100, 100, 200, 200);
  UIRecordingWindow* second = Put(61, true, 300, 100, 400, 200);
  // Outside both and outside all UI, but the click closes the first.
  first->m_bCloseOnLButtonUp = 1;
  EXPECT_EQ(g_bcUI.OnLButtonUp(600, 600), 1);
  EXPECT_EQ(first->m_bVisible, 0);
  // A click that leaves both open, outside them, is not the UI's.
  first->m_bVisible = 1;
  first->m_bCloseOnLButtonUp = 0;
  EXPECT_EQ(g_bcUI.OnLButtonUp(600, 600), 0);
  // Inside one and closing it: the hit and the close both count.
  second->m_bCloseOnLButtonUp = 1;
  EXPECT_EQ(g_bcUI.OnLButtonUp(350, 150), 2);
  // While one shows, the other one hidden counts too.
  EXPECT_EQ(g_bcUI.OnLButtonUp(600, 600), 1);
  // With neither shown nothing is counted.
  first->m_bVisible = 0;
  EXPECT_EQ(g_bcUI.OnLButtonUp(600, 600), 0);
}

TEST_F(UIMouseRoutingTest, ExclusiveChainOrder) {
  UIRecordingWindow* window = Put(27, true, 0, 0, 1023, 767);
  // A shown message box takes the right button and moves, not the left.
  BCMessageMenu* box1 = g_bcUI.GetMsgBox(1);
  box1->ShowMessage("x", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_bcUI.OnRButtonUp(5, 5), 1);
  EXPECT_EQ(g_bcUI.OnRButtonDown(5, 5), 1);
  EXPECT_EQ(g_bcUI.OnMouseMove(5, 5), 1);
  EXPECT_TRUE(m_journal.empty());
  g_bcUI.OnLButtonDown(5, 5);
  EXPECT_EQ(JournalOf(m_journal, 27), (Lines{"27 LDown 5"}));
  box1->Close();
  // Box 4, the quit notice, is never consulted.
  m_journal.clear();
  g_bcUI.GetMsgBox(4)->ShowMessage("x", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
  g_bcUI.OnMouseMove(5, 5);
  EXPECT_EQ(m_journal, (Lines{"27 Move 5"}));
  g_bcUI.GetMsgBox(4)->Close();
  // The instant-message editor takes clicks but not moves.
  m_journal.clear();
  g_bcUI.m_instantMsgInput.m_bVisible = 1;
  AllEvents(5, 5);
  EXPECT_TRUE(m_journal.empty());
  g_bcUI.OnMouseMove(5, 5);
  EXPECT_EQ(m_journal, (Lines{"27 Move 5"}));
  g_bcUI.m_instantMsgInput.m_bVisible = 0;
  // The modal popup takes everything and answers 1.
  m_journal.clear();
  BCUIObject popup;
  g_bcUI.m_pModalPopup = &popup;
  EXPECT_EQ(g_bcUI.OnLButtonUp(5, 5), 1);
  EXPECT_EQ(g_bcUI.OnLButtonDown(5, 5), 1);
  EXPECT_EQ(g_bcUI.OnMouseMove(5, 5), 1);
  EXPECT_TRUE(m_journal.empty());
  EXPECT_EQ(g_bcUI.IsWorldClickFree(), 0);
  g_bcUI.m_pModalPopup = nullptr;
  (void)window;
}

TEST_F(UIMouseRoutingTest, MessageBoxLeftButtonFront) {
  int32_t (*yes)(intptr_t, intptr_t, BCButton*) = NoteBox;
  BCMessageMenu* box0 = g_bcUI.GetMsgBox(0);
  BCMessageMenu* box2 = g_bcUI.GetMsgBox(2);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonDown(5, 5), 0);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(5, 5), 0);
  box2->ShowMessage("two", MESSAGE_TYPE_OK, yes, nullptr, 2, 0, nullptr, 0, 0, 0, 0, 0);
  BCButton* ok2 = box2->m_apButtons[0];
  ASSERT_NE(ok2, nullptr);
  const int x = ok2->m_iLeft + ok2->m_iParentOffsetX, y = ok2->m_iTop + ok2->m_iParentOffsetY;
  // Box 2 answers with its button's result.
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonDown(x, y), 1);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(x, y), 1);
  EXPECT_EQ(g_iPressedBox, 2);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(1, 1), 0);
  // Box 0 comes first and always answers 1.
  box2->ShowMessage("two", MESSAGE_TYPE_OK, yes, nullptr, 2, 0, nullptr, 0, 0, 0, 0, 0);
  box0->ShowMessage("zero", MESSAGE_TYPE_OK, yes, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
  g_iPressedBox = -1;
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonDown(x, y), 1);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(x, y), 1);
  EXPECT_EQ(g_iPressedBox, 0);
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(1, 1), 1);
}

TEST_F(UIMouseRoutingTest, ReceiversAfterTheWindowsInOrder) {
  Put(27, true, 0, 0, 100, 100);
  g_bcUI.m_apNpcDialogs[2]->m_bVisible = 1;
  // A talk window whose drag strip holds (50, 50).
  BCOne2OneTalkPanel* talk = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(talk, nullptr);
  talk->MoveBy(40 - talk->m_iLeft, 40 - talk->m_iTop);
  talk->ClearFocus();
  // The shown dialog is told of the release first: its thumb drag ends.
  g_bcUI.m_apNpcDialogs[2]->m_bDragging = 1;
  EXPECT_EQ(g_bcUI.OnLButtonUp(50, 50), 1);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[2]->m_bDragging, 0);
  EXPECT_EQ(talk->HasFocus(), 1) << "the release that no button took focuses the window";
  g_bcUI.OnLButtonDown(50, 50);
  EXPECT_EQ(talk->m_bMoving, 1);
  g_bcUI.OnRButtonUp(50, 50);
  g_bcUI.OnRButtonDown(50, 50);
  g_dwMouseButtons |= MOUSE_BUTTON_LEFT;
  g_bcUI.OnMouseMove(53, 52);
  g_dwMouseButtons = 0;
  EXPECT_EQ(talk->m_iLeft, 43);
  EXPECT_EQ(talk->m_iTop, 42);
  g_bcUI.m_talkWindows.Release();
  g_bcUI.OnMouseMove(50, 50);
  // Nothing of the UI under the point: the move answers 0, the press too.
  EXPECT_EQ(g_bcUI.OnMouseMove(600, 600), 0);
  EXPECT_EQ(g_bcUI.OnLButtonDown(600, 600), 0);
}

TEST_F(UIMouseRoutingTest, ChatLineClickSwitchesTheInputMethodOn) {
  CreateChatInput();
  g_pChatInput->m_bActive = 0;
  g_bcImeMgr.m_bEnabled = 0;
  // A focused talk window out of the way of the line.
  BCOne2OneTalkPanel* talk = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(talk, nullptr);
  talk->MoveBy(100 - talk->m_iLeft, 100 - talk->m_iTop);
  g_bcImeMgr.m_bEnabled = 0;
  UIRecordingWindow* window = Put(27, true, 0, 0, 1023, 767);
  const LayoutRect& r = g_rcChatInputArea;
  ASSERT_LT(r.left, r.right);
  g_iChatChannel = 0;
  EXPECT_EQ(g_bcUI.OnLButtonDown(r.left + 5, r.top + 3), 1);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 1);
  EXPECT_EQ(g_pChatInput->m_bMouseSelecting, 1);
  EXPECT_EQ(g_bcUI.m_talkWindows.HasActiveInput(), 0);
  EXPECT_TRUE(JournalOf(m_journal, window->m_iPanelId).empty());

  // On the whisper channel the line is activated with the partner's name.
  g_pChatInput->Clear();
  g_pChatInput->m_bActive = 0;
  g_pChatInput->m_bMouseSelecting = 0;
  g_iChatChannel = CHAT_CHANNEL_WHISPER;
  std::snprintf(g_szLastWhisperName, sizeof g_szLastWhisperName, "%s", "Mira");
  EXPECT_EQ(g_bcUI.OnLButtonDown(r.left + 5, r.top + 3), 1);
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Mira ");
  // Already active: only a selection starts, the talk windows keep their focus.
  talk->SetFocus();
  EXPECT_EQ(g_bcUI.OnLButtonDown(r.left + 5, r.top + 3), 1);
  EXPECT_EQ(g_pChatInput->m_bMouseSelecting, 1);
  EXPECT_EQ(g_bcUI.m_talkWindows.HasActiveInput(), 1);
  // Just outside the line, the windows get the press.
  g_iChatChannel = 0;
  g_bcUI.OnLButtonDown(r.right + 1, r.top + 3);
  EXPECT_EQ(JournalOf(m_journal, window->m_iPanelId).size(), 1u);
}

TEST_F(UIMouseRoutingTest, WorldClickFreeByTheShownWindow) {
  // Init shows the chat window (8), which leaves the world clickable.
  EXPECT_EQ(g_bcUI.IsWorldClickFree(), 2);
  const struct {
    int slot;
    int free;
  } cases[] = {{0, 2}, {5, 2}, {19, 2}, {25, 2}, {64, 2}, {96, 2}, {80, 2},
               {2, 0}, {3, 0}, {11, 0}, {15, 0}, {26, 0}, {54, 0}, {97, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    g_bcUI.GetPanel(c.slot)->StoreVisible(1);  // shown as such, whatever its own Open does
    EXPECT_EQ(g_bcUI.IsWorldClickFree(), c.free);
    g_bcUI.GetPanel(c.slot)->Close();
  }
  // A shown dialog blocks the world too.
  g_bcUI.m_apNpcDialogs[2]->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.IsWorldClickFree(), 0);
}

TEST_F(UIMouseRoutingTest, MouseHoldMoveFreeByTheShownWindow) {
  g_wMouseX = 900;
  g_wMouseY = 700;
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 1);
  const struct {
    int slot;
    int free;
  } cases[] = {{5, 1}, {8, 1}, {12, 1}, {14, 1}, {98, 1}, {83, 1}, {0, 0}, {1, 0}, {4, 0}, {19, 0}, {27, 0}, {80, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // Shown as such: the inventory's own Open does nothing.
    g_bcUI.GetPanel(c.slot)->StoreVisible(1);
    EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), c.free);
    g_bcUI.GetPanel(c.slot)->Close();
  }
  // Other things that stop it.
  g_bcUI.OpenSerialBox();
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 0);
  g_bcUI.CloseInputBox22();
  g_bcUI.m_apNpcDialogs[0]->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 0);
  g_bcUI.m_apNpcDialogs[0]->m_bVisible = 0;
  // The hot-slot bar's own hit test under the mouse, though it is hidden.
  UIRecordingWindow* bar = Put(5, false, 850, 650, 950, 750);
  bar->m_bHitWhenHidden = 1;
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 0);
  g_wMouseX = 10;
  EXPECT_EQ(g_bcUI.IsMouseHoldMoveFree(), 1);
}

TEST_F(UIMouseRoutingTest, QuestFromInfoOnlyWithoutBlockingWindows) {
  EXPECT_EQ(g_bcUI.CanOpenQuestFromInfo(), 1);
  for (int slot : {0, 4, 15, 25, 84, 85, 93, 11, 30, 78, 79}) {
    SCOPED_TRACE(slot);
    g_bcUI.GetPanel(slot)->StoreVisible(1);
    EXPECT_EQ(g_bcUI.CanOpenQuestFromInfo(), 0);
    g_bcUI.GetPanel(slot)->Close();
  }
  g_bcUI.GetPanel(27)->Open();
  EXPECT_EQ(g_bcUI.CanOpenQuestFromInfo(), 1);
}

TEST(ItemGroup47788Test, OnlyTheFourIds) {
  for (int id : {47788, 48089, 49099, 49845}) EXPECT_EQ(IsItemGroup47788(id), 1) << id;
  for (int id : {47787, 47789, 48088, 49100, 49844, 0, -47788}) EXPECT_EQ(IsItemGroup47788(id), 0) << id;
}
}  // namespace
