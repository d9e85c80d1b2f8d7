// The message-box front, the input boxes' members, the window-table
// forwarders and the UI hit tests, over a started UI manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/next_action.h"
#include "core/text/text_list.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/input_box_actions.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
int32_t g_iOkCalls = 0;
// Has the signature the boxes want for their button callbacks, so it can be passed wherever one is
// needed. The tests check which box opened and how it was wired.
int32_t CountOk(intptr_t, intptr_t, BCButton*) { return ++g_iOkCalls; }

// Works on the global g_bcUI and not on a manager of its own, because free callbacks such as
// OnMsgBoxClose are given no manager and act on the global one.
class UIFrontTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The text has to be in the list before a test opens the quit notice, since that box takes its
    // first line from TEXT_QUIT_NOTICE.
    g_bcTextList.Init(2000);
    g_bcTextList.Insert(TEXT_QUIT_NOTICE, "closing soon");
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  }
  BCMessageMenu* Box(int i) { return g_bcUI.GetMsgBox(i); }
};

TEST_F(UIFrontTest, ShowMsgBoxReplacesWhatBoxZeroShowed) {
  EXPECT_EQ(g_bcUI.ShowMsgBox("first question", MESSAGE_TYPE_YES_NO, CountOk, OnMsgBoxClose, 1, 2, 0, 0, 0, 0), 1);
  EXPECT_STREQ(Box(0)->m_aszLines[0], "first question");
  // Box 0 is still open from the call above, and the new call takes it over instead of being
  // refused. The last argument, 0 above and 1 here, is the one m_bEscapeCloses is checked against.
  EXPECT_EQ(g_bcUI.ShowMsgBox("second", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1), 1);
  EXPECT_STREQ(Box(0)->m_aszLines[0], "second");
  EXPECT_EQ(Box(0)->m_iType, MESSAGE_TYPE_OK);
  EXPECT_EQ(Box(0)->m_bEscapeCloses, 1);
  EXPECT_EQ(Box(0)->m_iState, MENU_STATE_OPEN);
  // The one button only closes it.
  EXPECT_EQ(OnMsgBoxClose(0, 0, nullptr), 1);
  // Closing moves an open box to a state of its own, so code that waits for a closed box must not
  // treat "no longer open" as "already gone".
  EXPECT_EQ(Box(0)->m_iState, MENU_STATE_CLOSING);
}

TEST_F(UIFrontTest, BoxesOneAndTwoStandApart) {
  g_bcUI.ShowMsgBox("zero", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 1, 0, 0, 1);
  // This shorter call has no flag arguments, so both flags checked below have to come out as 0 by
  // themselves.
  g_bcUI.ShowMsgBox1("one", MESSAGE_TYPE_YES_NO, CountOk, nullptr, 0, 0);
  g_bcUI.ShowMsgBox2("two", MESSAGE_TYPE_OK, CountOk, nullptr, 0, 0);
  EXPECT_STREQ(Box(0)->m_aszLines[0], "zero");
  EXPECT_STREQ(Box(1)->m_aszLines[0], "one");
  EXPECT_EQ(Box(1)->m_bEnterBlocked, 0);
  EXPECT_EQ(Box(1)->m_bEscapeCloses, 0);
  // The middle box is closed first, so that a mix-up with either neighbour would show in the two
  // boxes that must stay open.
  g_bcUI.CloseMsgBox1();
  EXPECT_EQ(Box(1)->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(Box(0)->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(Box(2)->m_iState, MENU_STATE_OPEN);
  g_bcUI.CloseMsgBox2();
  EXPECT_EQ(Box(2)->m_iState, MENU_STATE_CLOSING);
  // No box 3 outside the Quarv edition: nothing happens.
  g_bcUI.CloseMsgBox3();
}

TEST_F(UIFrontTest, QuitNoticeDoesNotStackAndItsButtonQuits) {
  g_bcUI.ShowQuitNotice();
  BCMessageMenu* box = Box(4);
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_COUNTDOWN_30);
  EXPECT_STREQ(box->m_aszLines[0], "closing soon");
  ASSERT_NE(box->m_pfnTimeout, nullptr);
  // A second reminder while it shows leaves it as it is.
  std::strcpy(box->m_aszLines[0], "kept");
  // ShowQuitNotice and ShowClosingNotice share box 4. The overwritten line is the marker:
  // reopening the box would put the notice's text back over "kept".
  g_bcUI.ShowClosingNotice();
  EXPECT_STREQ(box->m_aszLines[0], "kept");
  // Cleared first, so that NEXT_ACTION_QUIT can only come from the timeout callback. The callback
  // is called directly, without waiting for the countdown to run. The next action is global, so it
  // is cleared again at the end for the tests that follow.
  SetNextAction(0);
  box->m_pfnTimeout(0, 0, &box->m_timeoutCaller);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_QUIT);
  SetNextAction(0);
}

TEST_F(UIFrontTest, MissingBoxesMakeTheMembersNoOps) {
  // After Release there are no boxes left to use. The Show members report that with 0, while
  // ShowQuitNotice and CloseMsgBox return quietly.
  g_bcUI.Release();
  EXPECT_EQ(g_bcUI.ShowMsgBox("x", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(g_bcUI.ShowMsgBox1("x", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(g_bcUI.ShowGradeNotice(nullptr), 0);
  g_bcUI.ShowQuitNotice();
  g_bcUI.CloseMsgBox();
  // The callback answers 1 even with no box to close, so its result does not tell whether anything
  // was closed.
  EXPECT_EQ(OnMsgBoxClose(0, 0, nullptr), 1);
}

TEST_F(UIFrontTest, InputBoxMembers) {
  g_bcUI.OpenInputBox0();
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 1);
  g_bcUI.CloseInputBox0();
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 0);
  // Choice 2 opens nothing and is answered as it came.
  EXPECT_EQ(g_bcUI.OpenItemCountBox(2), 2);
  EXPECT_EQ(g_bcUI.m_inputBox[10].m_bOpen, 0);
  // The choice decides the wiring as well as the return value: choice 1 opens box 10 with
  // ConfirmPartExchangeKind1 behind OK and CloseItemCountBox behind button 1.
  EXPECT_EQ(g_bcUI.OpenItemCountBox(1), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[10].m_bOpen, 1);
  EXPECT_EQ(g_bcUI.m_inputBox[10].m_pfnOnOk, &ConfirmPartExchangeKind1);
  ASSERT_NE(g_bcUI.m_inputBox[10].m_apButtons[1], nullptr);
  EXPECT_EQ(g_bcUI.m_inputBox[10].m_apButtons[1]->m_pfnLCallback, &CloseItemCountBox);
  // Called with zeros and no button, as the callback finds its box through the global manager and
  // needs none of its arguments.
  EXPECT_EQ(CloseItemCountBox(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[10].m_bOpen, 0);

  g_bcUI.OpenBuyCountBox(40001);
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 1);
  // The number given when the box was opened is kept with it and can be read back while the box is
  // up.
  EXPECT_EQ(g_bcUI.GetBuyCountValue(), 40001);
  g_bcUI.CloseBuyCountBox();
  EXPECT_EQ(g_bcUI.IsInputBox18Open(), 0);

  // The last three arguments, 7, 8 and 9, belong to the second CountOk. Checking the third of
  // them, 9 in m_iOkArg3, would catch a shift in this long argument list.
  EXPECT_EQ(g_bcUI.OpenNumberInputBox(CountOk, 1, 2, BCUI::CloseNumberInputBoxCallback, 0, 0, CountOk, 7, 8, 9), 1);
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[23].m_iOkArg3, 9);
  EXPECT_EQ(BCUI::CloseNumberInputBoxCallback(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0);

  g_bcUI.OpenItemValueBox(3, 0x1234, 55, 1);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[24].m_iValue1, 55);
  // The warehouse password box waits for the player's unit.
  g_bcUI.OpenInputBox8();
  EXPECT_EQ(g_bcUI.m_inputBox[8].m_bOpen, 0);
  EXPECT_EQ(IsInputBox2Open(g_bcUI), 0);
  // The pair boxes' texts, each input on its own.
  ASSERT_NE(g_bcUI.m_inputBox[8].m_pInput2, nullptr);
  // The two texts differ, so a getter that read the wrong input of the pair would be noticed.
  g_bcUI.m_inputBox[8].m_pInput1->SetText("1234");
  g_bcUI.m_inputBox[8].m_pInput2->SetText("5678");
  EXPECT_STREQ(g_bcUI.GetInputBox8Text(), "1234");
  EXPECT_STREQ(g_bcUI.GetInputBox8Text2(), "5678");
  ASSERT_NE(g_bcUI.m_inputBox[20].m_pInput2, nullptr);
  g_bcUI.m_inputBox[20].m_pInput2->SetText("12");
  EXPECT_STREQ(g_bcUI.GetInputBox20Text2(), "12");
}

TEST_F(UIFrontTest, CountBoxCancelsCloseTheirBox) {
  using Fn = int32_t (*)(intptr_t, intptr_t, BCButton*);
  struct Case {
    Fn fn;
    int box;
  };
  const Case cases[] = {{CloseJupCountBox, 9},
                        {ClosePartExchangeCountBox, 10},
                        {CloseStoneExchangeCountBox, 11},
                        {CloseStoneExchange60CountBox, 12},
                        {CloseTripleExchangeCountBox, 13}};
  for (const Case& c : cases) {
    // Opened on the box itself, so only the cancel callback is under test. The open state is
    // asserted next, because a box that never opened would pass the final check for nothing.
    g_bcUI.m_inputBox[c.box].Open();
    ASSERT_EQ(g_bcUI.m_inputBox[c.box].m_bOpen, 1) << c.box;
    EXPECT_EQ(c.fn(0, 0, nullptr), 1) << c.box;
    EXPECT_EQ(g_bcUI.m_inputBox[c.box].m_bOpen, 0) << c.box;
  }
}

// A window that records what reached it.
class RecordingWindow : public BCPanel {
 public:
  explicit RecordingWindow(int id) : BCPanel(id) {}
  void Close() override { m_calls.push_back("Close"); }
  void SelectTab(int tab) override { m_calls.push_back("SelectTab " + std::to_string(tab)); }
  // Larger than 32 bits can hold, so a forwarder that narrowed the amount would return a different
  // number.
  int64_t GetMoneyAmount() override { return 123456789012LL; }
  int OnButtonLButtonUp(int x, int y, int button) override {
    m_calls.push_back("Up " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
    // Differs from the 1 the forwarder is expected to return, which shows whose answer the caller
    // gets.
    return 0;
  }
  void AddPotionPercent1(int value) override { m_calls.push_back("Potion " + std::to_string(value)); }
  const char* GetGuildNameInput() override { return "guild"; }
  int64_t GetInputAmount() override { return 77; }
  std::vector<std::string> m_calls;
};

TEST_F(UIFrontTest, ForwardersTestTheirWindowFirst) {
  // The number given to each window is also its slot in the manager's table. The windows live on
  // the stack and the table only points to them, so they have to be taken out again before the
  // test returns.
  RecordingWindow shop(2), trade(11), minibar(6), potions(64), guild(23), warehouse(15);
  for (BCPanel* w : std::initializer_list<BCPanel*>{&shop, &trade, &minibar, &potions, &guild, &warehouse})
    g_bcUI.SetPanel(w->m_iPanelId, w);
  // Hidden: the members that want a shown window refuse.
  EXPECT_EQ(g_bcUI.CloseTradePanel(), 0);
  EXPECT_EQ(g_bcUI.P2PTradeGetMoneyAmount(), 0);
  EXPECT_EQ(g_bcUI.ButListOnButtonLButtonUp(5, 6), 0);
  EXPECT_EQ(g_bcUI.MakeGuildGetGuildNameInput(), nullptr);
  EXPECT_EQ(g_bcUI.GetOpenTradeInputAmount(), 0);
  // Existing is enough for these.
  EXPECT_EQ(g_bcUI.TradeSelectTab(3), 1);
  EXPECT_EQ(g_bcUI.AutoPotionDrinkAddPotionPercent1(5), 1);
  // The potion window is left hidden, as its member has already worked without being shown.
  shop.m_bVisible = trade.m_bVisible = minibar.m_bVisible = guild.m_bVisible = warehouse.m_bVisible = 1;
  EXPECT_EQ(g_bcUI.CloseTradePanel(), 1);
  EXPECT_EQ(g_bcUI.P2PTradeGetMoneyAmount(), 123456789012LL);
  EXPECT_EQ(g_bcUI.ButListOnButtonLButtonUp(5, 6), 1);  // the window's answer is not passed on
  EXPECT_STREQ(g_bcUI.MakeGuildGetGuildNameInput(), "guild");
  // Each of these windows answers 77, so this proves that a shown window was asked, not which one.
  EXPECT_EQ(g_bcUI.GetOpenTradeInputAmount(), 77);
  // Only one "Close" is recorded: the refused call made while the shop was hidden never reached
  // it. "SelectTab 3" comes first because it was let through before the shop was shown.
  EXPECT_EQ(shop.m_calls, (std::vector<std::string>{"SelectTab 3", "Close"}));
  EXPECT_EQ(minibar.m_calls, (std::vector<std::string>{"Up 5 6 0"}));
  EXPECT_EQ(potions.m_calls, (std::vector<std::string>{"Potion 5"}));
  // Puts null in the slots while the windows still exist. The checks above use EXPECT, so a
  // failure does not skip this line; an ASSERT among them would return early and leave pointers to
  // dead windows in the table.
  for (int i : {2, 6, 11, 15, 23, 64}) g_bcUI.SetPanel(i, nullptr);
}

TEST_F(UIFrontTest, EmptySlotsAnswerZero) {
  // Slot 89 is always empty; in the Kel edition 64 is too, where the
  // potion members would otherwise reach a missing window.
  ASSERT_EQ(InitAs(g_bcUI, 3), 1);
  EXPECT_EQ(g_bcUI.GetPanel(64), nullptr);
  EXPECT_EQ(g_bcUI.AutoPotionDrinkAddPotionPercent1(1), 0);
  EXPECT_EQ(g_bcUI.AutoPotionDrinkSubPotionPercent3(1), 0);
  EXPECT_EQ(g_bcUI.AutoPotionDrinkNextPotionKind2(), 0);
  EXPECT_EQ(g_bcUI.CloseMyConsignmentPanel(), 0);
  EXPECT_EQ(g_bcUI.ToggleInvPage(89), 0);
  // An index below the table is answered like an empty slot and not used to read in front of it.
  EXPECT_EQ(g_bcUI.ToggleFashionView(-1), 0);
  EXPECT_EQ(g_bcUI.IsPanelVisible(89), 0);
}

TEST_F(UIFrontTest, NamedClosersActOnTheirWindows) {
  struct Case {
    int (BCUI::*member)();
    int window;
  };
  const Case cases[] = {
      {&BCUI::CloseChangoPanel, 15},          {&BCUI::CloseSohwansuJinhwaPanel, 45},
      {&BCUI::CloseSohwansuRJinhwaPanel, 97}, {&BCUI::CloseCrystal2ItemPanel, 68},
      {&BCUI::CloseSplitCardPanel, 51},       {&BCUI::CloseMergeMagicStonePanel, 88},
      {&BCUI::CloseShowChinguInfoPanel, 48},  {&BCUI::CloseShowGuildInfoYonhabPanel, 76},
      {&BCUI::CloseUserP2PMenuPanel, 10},     {&BCUI::CloseChinguOptionMenuPanel, 50},
      {&BCUI::CloseQuestPanel, 27},           {&BCUI::CloseMakeGuildYonhabPanel, 59},
  };
  for (const Case& c : cases) {
    BCPanel* w = g_bcUI.GetPanel(c.window);
    ASSERT_NE(w, nullptr) << c.window;
    // Marked as shown beforehand, so that the 0 expected below has to come from the closer.
    w->StoreVisible(1);
    EXPECT_EQ((g_bcUI.*c.member)(), 1) << c.window;
    EXPECT_EQ(w->m_bVisible, 0) << c.window;
  }
}

TEST_F(UIFrontTest, TradeWindowOpensOverTheShopsAndCloses) {
  // Puts up everything the trade window must clear away: windows 15, 2 and 30, message box 0 and
  // an NPC dialog. Opening it must also put 11 in entry 0 of the depth order.
  g_bcUI.GetPanel(15)->StoreVisible(1);
  g_bcUI.GetPanel(2)->Open();
  g_bcUI.ShowMsgBox("q", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  g_bcUI.m_apNpcDialogs[1]->m_bVisible = 1;
  g_bcUI.GetPanel(30)->StoreVisible(1);
  g_bcUI.OpenP2PTradePanel();
  EXPECT_EQ(g_bcUI.IsPanelVisible(30), 0);
  EXPECT_EQ(g_bcUI.IsPanelVisible(11), 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 11);
  EXPECT_EQ(g_bcUI.IsPanelVisible(15), 0);
  EXPECT_EQ(g_bcUI.IsPanelVisible(2), 0);
  EXPECT_EQ(g_bcUI.GetMsgBox(0)->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[1]->m_bVisible, 0);
  g_bcUI.CloseP2PTradePanel();
  EXPECT_EQ(g_bcUI.IsPanelVisible(11), 0);
}

TEST_F(UIFrontTest, PointsOverTheUI) {
  // The strip covers x from 30 to 341 and starts at y = 768 - 27 = 741. So (30, 741) is on it,
  // while x = 29, x = 342 and y = 740 are just outside.
  const int H = 768;
  struct Case {
    int x, y, over;
  };
  // The chat input strip, edges included.
  const Case strip[] = {{30, H - 27, 1}, {341, H - 10, 1}, {29, H - 27, 0}, {342, H - 20, 0}, {100, H - 28, 0}};
  for (const Case& c : strip) EXPECT_EQ(g_bcUI.IsPointOverUI(c.x, c.y), c.over) << c.x << "," << c.y;
  // The player menu counts only while shown.
  BCPanel* menu = g_bcUI.GetPanel(10);
  menu->m_iLeft = 400;
  menu->m_iTop = 300;
  menu->m_iRight = 500;
  menu->m_iBottom = 400;
  EXPECT_EQ(g_bcUI.IsPointOverUI(450, 350), 0);
  menu->Open();
  // The expected value comes from the window's own HitTest, so this checks that the two agree and
  // not that the point is always a hit.
  EXPECT_EQ(g_bcUI.IsPointOverUI(450, 350), menu->HitTest(450, 350) ? 1 : 0);
  menu->Close();
  // The open warehouse-password box.
  BCMoneyInputBox& password = g_bcUI.m_inputBox[8];
  // Points into the box itself, so the same corner can be tested while it is closed and while it
  // is open. One pixel in from the corner avoids depending on how the edge is counted.
  const int32_t* r = password.m_aiBoxRect;
  EXPECT_EQ(g_bcUI.IsPointOverUI(r[0] + 1, r[1] + 1), 0);
  password.OpenPasswordPair();
  EXPECT_EQ(g_bcUI.IsPointOverUI(r[0] + 1, r[1] + 1), 1);
  password.Close();
  EXPECT_EQ(g_bcUI.HitTestHudMask(10, 10), 0);
}

TEST_F(UIFrontTest, HitTestSeesTheShownNpcDialogs) {
  BCNpcDialog* dialog = g_bcUI.m_apNpcDialogs[2];
  dialog->Layout(0);
  const int x = dialog->m_iLeft + 2, y = dialog->m_iTop + 2;
  // Hides every window in the table, skipping empty slots, so that a hit at this point can only
  // come from the dialog. The dialog was laid out first because x and y are taken from its
  // position.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (BCPanel* p = g_bcUI.GetPanel(i)) p->m_bVisible = 0;
  EXPECT_EQ(g_bcUI.HitTest(x, y), 0);
  dialog->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.HitTest(x, y), 1);
}
}  // namespace
