/*
 * Calls the window button callbacks directly and checks both their return value and the state they
 * leave behind. Most cases go through the panel table in g_bcUI: W(n) gives the fixture's panel
 * for slot n, and setting a slot to null leaves the callback no panel to find. Several callbacks
 * answer 1 even when they did nothing, so the panel's own fields have to show the effect. The
 * remaining cases cover the message and input box tests and a global flag.
 */
#include "uimgr/callbacks/window_callbacks.h"

#include <gtest/gtest.h>

#include "support/plain_window_table.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {
using WindowCallbacksTest = PlainWindowTableTest;

TEST_F(WindowCallbacksTest, ClosersActOnTheirWindows) {
  using Fn = int32_t (*)(intptr_t, intptr_t, BCButton*);
  struct Case {
    Fn fn;
    int window;
  };
  const Case cases[] = {
      {CloseAutoPickOptionPanel, 55}, {CloseCampaignPanel2, 61},  {OnCloseButtonRelay, 27},
      {CloseXMasMarblePanel, 58},     {CloseWaterMelonPanel, 63}, {CloseAlliancePanel, 59},
  };
  for (const Case& c : cases) {
    W(c.window)->Open();
    EXPECT_EQ(c.fn(0, 0, nullptr), 1) << c.window;
    EXPECT_EQ(W(c.window)->m_bVisible, 0) << c.window;
    g_bcUI.SetPanel(c.window, nullptr);
    // An empty slot: nothing happens; only the pick-up closer answers 0.
    EXPECT_EQ(c.fn(0, 0, nullptr), c.window == 55 ? 0 : 1) << c.window;
  }
}

TEST_F(WindowCallbacksTest, AutoPotionToggleRaisesWhenShown) {
  // Opens another window first, so that slot 64 has a rival for the front of the depth order.
  W(3)->Open();
  EXPECT_EQ(ToggleAutoPotionPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(64)->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 64);
  EXPECT_EQ(ToggleAutoPotionPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(64)->m_bVisible, 0);
  g_bcUI.SetPanel(64, nullptr);
  EXPECT_EQ(ToggleAutoPotionPanel(0, 0, nullptr), 0);
}

TEST_F(WindowCallbacksTest, RunnableQuestTogglesOpenWithTheirModeAndRaise) {
  EXPECT_EQ(ToggleRunnableQuestPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(72)->m_bVisible, 1);
  EXPECT_EQ(W(72)->m_iOpenedWith, 0);
  EXPECT_EQ(ToggleRunnableQuestPanel2(0, 0, nullptr), 1);
  EXPECT_EQ(W(73)->m_iOpenedWith, 1);
  // Index 0 is the window raised last: 72 came first and 73 after it, so the order reads 73, 72.
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 73);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[1], 72);
  // Window 72 is visible but behind 73; the toggle still closes it instead of raising it.
  EXPECT_EQ(ToggleRunnableQuestPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(72)->m_bVisible, 0);
}

TEST_F(WindowCallbacksTest, ByIndexCallbacksCheckTheIndex) {
  W(72)->Open();
  EXPECT_EQ(ClosePanelByIndex(0, 72, nullptr), 1);
  EXPECT_EQ(W(72)->m_bVisible, 0);
  // The low 32 bits of 1 << 40 are all zero, so an index narrowed to int before its check would
  // pass as slot 0.
  for (intptr_t bad : {intptr_t{-1}, intptr_t{99}, intptr_t{1} << 40}) {
    EXPECT_EQ(ClosePanelByIndex(0, bad, nullptr), 1);
    EXPECT_EQ(SetPanelFilterByIndex(1, bad, nullptr), 1);
    EXPECT_EQ(PanelListDownByIndex(0, bad, nullptr), 1);
    EXPECT_EQ(PanelListUpByIndex(0, bad, nullptr), 1);
  }
}

TEST_F(WindowCallbacksTest, GameTipOpensWindow71WithTheTip) {
  EXPECT_EQ(OpenGameTipPanel(7), 1);
  EXPECT_EQ(W(71)->m_bVisible, 1);
  EXPECT_EQ(W(71)->m_iOpenedWith, 7);
  g_bcUI.SetPanel(71, nullptr);
  EXPECT_EQ(OpenGameTipPanel(8), 1);
  EXPECT_EQ(RestartGameTipPanel(), 1);
  // W(71) still reaches the panel after its slot was emptied; the count of 1 is from the first
  // opening, so neither later call touched it.
  EXPECT_EQ(W(71)->m_iOpenWithCount, 1);
}
// Counts the page and costume-view flips it gets.
class InventoryWindow : public BCPlainPanel {
 public:
  InventoryWindow() : BCPlainPanel(0) {}
  void ToggleInvPage() override { ++m_iPageFlips; }
  void ToggleFashionView() override { ++m_iViewFlips; }
  int m_iPageFlips = 0, m_iViewFlips = 0;
};

TEST_F(WindowCallbacksTest, InventoryPageAndViewButtonsFlipTheShownWindow) {
  InventoryWindow inventory;
  g_bcUI.SetPanel(0, &inventory);
  EXPECT_EQ(OnInvPageButton(0, 0, nullptr), 1);
  EXPECT_EQ(inventory.m_iPageFlips, 0);  // hidden
  inventory.Open();
  EXPECT_EQ(OnInvPageButton(0, 0, nullptr), 1);
  EXPECT_EQ(OnInvFashionButton(0, 0, nullptr), 1);
  EXPECT_EQ(inventory.m_iPageFlips, 1);
  EXPECT_EQ(inventory.m_iViewFlips, 1);
  // The bad index goes in the first argument here, while the ByIndex callbacks take it in the
  // second.
  for (intptr_t bad : {intptr_t{-1}, intptr_t{99}, intptr_t{89}}) {
    EXPECT_EQ(OnInvPageButton(bad, 0, nullptr), 1);
    EXPECT_EQ(OnInvFashionButton(bad, 0, nullptr), 1);
  }
  // The panel is a local object, so its slot must be emptied before it goes out of scope.
  g_bcUI.SetPanel(0, nullptr);
}

// The message box test needs an open box and the tag 100 together; each step below lacks one of
// them, except the one that expects 1.
TEST_F(WindowCallbacksTest, SharedTestsOfBoxes) {
  EXPECT_EQ(IsMessageBox0Kind100(g_bcUI), 0);  // no box
  auto* box = new BCMessageMenu;
  g_bcUI.m_pMsgMenu[0] = box;
  box->m_iTag = 100;
  EXPECT_EQ(IsMessageBox0Kind100(g_bcUI), 0);  // not open
  box->m_iState = MENU_STATE_OPEN;
  EXPECT_EQ(IsMessageBox0Kind100(g_bcUI), 1);
  box->m_iTag = 0;
  EXPECT_EQ(IsMessageBox0Kind100(g_bcUI), 0);
  g_bcUI.m_pMsgMenu[0] = nullptr;
  delete box;
  EXPECT_EQ(IsInputBox2Open(g_bcUI), 0);
  g_bcUI.m_inputBox[2].m_bOpen = 1;
  EXPECT_EQ(IsInputBox2Open(g_bcUI), 1);
  g_bcUI.m_inputBox[2].m_bOpen = 0;
}
TEST_F(WindowCallbacksTest, QuestInfoFlagFlipsBetweenZeroAndOne) {
  g_bQuestInfoShown = 0;
  EXPECT_EQ(ToggleQuestInfoFlag(0, 0, nullptr), 1);
  EXPECT_EQ(g_bQuestInfoShown, 1);
  EXPECT_EQ(ToggleQuestInfoFlag(0, 0, nullptr), 1);
  EXPECT_EQ(g_bQuestInfoShown, 0);
  g_bQuestInfoShown = 1;  // shown, as at start
}
}  // namespace
