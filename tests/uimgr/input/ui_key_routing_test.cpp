// The keyboard routers over a started UI manager: who takes a character, a
// composition and a key, the hot-key blocking, and the number and function
// keys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ui_routing_fixture.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
using Lines = std::vector<std::string>;

int32_t g_aiYes[UI_MSG_BOX_COUNT] = {};
int32_t CountYes(intptr_t box, intptr_t, BCButton*) {
  ++g_aiYes[box];
  return 1;
}

class UIKeyRoutingTest : public UIRoutingTest {
 protected:
  void SetUp() override {
    UIRoutingTest::SetUp();
    for (int32_t& n : g_aiYes) n = 0;
  }
  void ShowYesNo(int box) {
    BCMessageMenu* menu = g_bcUI.GetMsgBox(box);
    ASSERT_NE(menu, nullptr) << box;
    menu->ClearControls();
    menu->ShowMessage("go?", MESSAGE_TYPE_YES_NO, CountYes, nullptr, box, 0, nullptr, 0, 0, 0, 0, 0);
  }
  std::string BoxText(int index) {
    TextInputMgr* input = g_bcUI.GetInputBox(index)->GetInput();
    return input ? input->GetText() : "(no input)";
  }
};

TEST_F(UIKeyRoutingTest, CharacterGoesToTheOpenInputBoxOnly) {
  UIRecordingWindow* trade = Put(11, true);
  trade->m_iAnswer = 1;
  g_bcUI.OpenNumberInputBox(nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0, 0);
  ASSERT_EQ(g_bcUI.IsInputBox23Open(), 1);
  EXPECT_EQ(g_bcUI.OnChar('7'), 1);
  EXPECT_EQ(g_bcUI.OnChar('2'), 1);
  EXPECT_EQ(BoxText(23), "72");
  EXPECT_TRUE(m_journal.empty());
  // Closed, the window with text entry gets the next one.
  g_bcUI.CloseNumberInputBox();
  EXPECT_EQ(g_bcUI.OnChar('3'), 1);
  EXPECT_EQ(m_journal, (Lines{"11 Char 51"}));
}

TEST_F(UIKeyRoutingTest, FirstOpenInputBoxInTheOrderTakesTheKeyboard) {
  // Box 18 comes before 16 for the keyboard (after 20 and 21, before 22).
  g_bcUI.OpenInputBox16();
  g_bcUI.OpenBuyCountBox(5);
  ASSERT_EQ(g_bcUI.IsInputBox18Open(), 1);
  EXPECT_EQ(g_bcUI.OnChar('4'), 1);
  EXPECT_EQ(BoxText(18), "4");
  EXPECT_EQ(BoxText(16), "");
  // The instant-message input comes after 22 and before the password box.
  g_bcUI.CloseBuyCountBox();
  g_bcUI.CloseInputBox16();
  UIRecordingWindow* shop = Put(2, true);
  g_bcUI.m_instantMsgInput.m_bVisible = 1;
  EXPECT_EQ(g_bcUI.OnChar('x'), 1);
  EXPECT_EQ(g_bcUI.OnKeyDown(40), 1);
  EXPECT_TRUE(JournalOf(m_journal, 2).empty());
  g_bcUI.m_instantMsgInput.m_bVisible = 0;
  shop->m_iAnswer = 0;
  EXPECT_EQ(g_bcUI.OnKeyDown(40), 0);
  EXPECT_EQ(m_journal, (Lines{"2 Key 40"}));
}

TEST_F(UIKeyRoutingTest, VisibleDialogIsAskedFirst) {
  BCNpcDialog* dialog = g_bcUI.m_apNpcDialogs[1];
  dialog->m_bVisible = 1;
  g_bcUI.OpenBuyCountBox(5);
  // A dialog without its coordinate box takes nothing: the box gets the key.
  EXPECT_EQ(g_bcUI.OnChar('9'), 1);
  EXPECT_EQ(BoxText(18), "9");
  // With its coordinate box open the dialog takes the key before the box.
  ASSERT_EQ(g_bcUI.StartPortalDialogInput(5, 6), 1);
  dialog->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.OnChar('7'), 1);
  EXPECT_EQ(BoxText(18), "9");
  EXPECT_STREQ(dialog->m_inputBox.GetText(), "7");
  // A hidden dialog is not asked, even with its box open.
  dialog->m_bVisible = 0;
  g_bcUI.OnChar('8');
  EXPECT_EQ(BoxText(18), "98");
  EXPECT_STREQ(dialog->m_inputBox.GetText(), "7");
  g_bcUI.ClosePortalDialogInput();
}

TEST_F(UIKeyRoutingTest, EnterWithOnlyBoxThreeShownPressesItsFirstButton) {
  StartAs(1);  // box 3 exists only in the Quarv edition
  ShowYesNo(3);
  UIRecordingWindow* trade = Put(11, true);
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(g_aiYes[3], 1);
  EXPECT_TRUE(m_journal.empty());
  // Box 1 shown as well comes first, and box 3 waits.
  ShowYesNo(3);
  ShowYesNo(1);
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(g_aiYes[1], 1);
  EXPECT_EQ(g_aiYes[3], 1);
  // Any other key passes boxes 1 to 3 by.
  trade->m_iAnswer = 0;
  EXPECT_EQ(g_bcUI.OnKeyDown(65), 0);
  EXPECT_EQ(m_journal, (Lines{"11 Key 65"}));
}

TEST_F(UIKeyRoutingTest, BoxZeroTakesTheKeysItKnows) {
  ShowYesNo(0);
  ShowYesNo(1);
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(g_aiYes[0], 1);
  EXPECT_EQ(g_aiYes[1], 0);
  // A key box 0 does not use goes on down the order.
  Put(11, true)->m_iAnswer = 1;
  ShowYesNo(0);
  EXPECT_EQ(g_bcUI.OnKeyDown(65), 1);
  EXPECT_EQ(m_journal, (Lines{"11 Key 65"}));
}

TEST_F(UIKeyRoutingTest, EnterGoesToAnOpenGiftPopupElseOnDown) {
  Put(11, true)->m_iAnswer = 1;
  g_bcUI.m_giftPanel[4]->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_TRUE(m_journal.empty());
  g_bcUI.m_giftPanel[4]->m_bVisible = 0;
  EXPECT_EQ(g_bcUI.OnKeyDown(13), 1);
  EXPECT_EQ(m_journal, (Lines{"11 Key 13"}));
}

TEST_F(UIKeyRoutingTest, EnterForTheGiftPopupsWaitsForTheGiftLock) {
  ASSERT_NE(g_csGiftPanel, nullptr);
  g_bcUI.m_giftPanel[0]->m_bVisible = 1;
  std::unique_lock<std::recursive_mutex> held(*g_csGiftPanel);
  std::atomic<int> answer{-1};
  std::thread router([&] { answer = g_bcUI.OnKeyDown(13); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(answer.load(), -1);
  held.unlock();
  router.join();
  EXPECT_EQ(answer.load(), 1);
}

TEST_F(UIKeyRoutingTest, FocusedTalkWindowTakesTheCharacterAndTheKey) {
  // A new talk window has the focus.
  BCOne2OneTalkPanel* ann = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(ann, nullptr);
  // With no window with text entry shown, the character goes to it.
  EXPECT_EQ(g_bcUI.OnChar('a'), 1);
  EXPECT_STREQ(ann->m_pInput->GetText(), "a");
  // The key goes to it before any window, the composition too.
  UIRecordingWindow* warehouse = Put(15, true);
  warehouse->m_iAnswer = 1;
  EXPECT_EQ(g_bcUI.OnKeyDown(39), 1);
  EXPECT_EQ(g_bcUI.OnImeComposition(nullptr, 0, 0), 1);
  EXPECT_TRUE(m_journal.empty());
  // A window that takes the character keeps it from the talk window.
  EXPECT_EQ(g_bcUI.OnChar('b'), 1);
  EXPECT_EQ(m_journal, (Lines{"15 Char 98"}));
  EXPECT_STREQ(ann->m_pInput->GetText(), "a");
  // One that refuses it lets it through.
  warehouse->m_iAnswer = 0;
  EXPECT_EQ(g_bcUI.OnChar('c'), 1);
  EXPECT_STREQ(ann->m_pInput->GetText(), "ac");
  // Unfocused, the window's answer stands.
  g_bcUI.m_talkWindows.ClearFocus();
  EXPECT_EQ(g_bcUI.OnChar('d'), 0);
  EXPECT_EQ(g_bcUI.OnKeyDown(39), 0);
  EXPECT_STREQ(ann->m_pInput->GetText(), "ac");
}

TEST_F(UIKeyRoutingTest, FirstShownTextEntryWindowByRouterOrder) {
  // Window 12 is last for every router; 63 only takes keys; the castle-tax
  // withdrawal (75) and the consignment windows take characters and keys,
  // 75 ahead of them and all three ahead of 46, but no compositions.
  struct Case {
    int front, back;
    const char* op;
    int wantSlot;
  };
  const Case cases[] = {
      {11, 12, "Char", 11}, {2, 11, "Char", 11}, {75, 12, "Char", 75}, {75, 12, "Key", 75},  {63, 12, "Key", 63},
      {63, 12, "Char", 12}, {63, 12, "Ime", 12}, {59, 46, "Ime", 59},  {21, 12, "Char", 21}, {90, 21, "Char", 90},
      {78, 12, "Key", 78},  {79, 12, "Key", 79}, {79, 46, "Key", 79},  {78, 46, "Char", 78}, {79, 12, "Ime", 12},
      {75, 78, "Key", 75},  {75, 46, "Key", 75}, {75, 12, "Ime", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.front) + "/" + std::to_string(c.back));
    StartAs(0);
    HideAll();
    m_journal.clear();
    Put(c.front, true)->m_iAnswer = 1;
    Put(c.back, true)->m_iAnswer = 1;
    const std::string op = c.op;
    int result = op == "Char"  ? g_bcUI.OnChar(65)
                 : op == "Key" ? g_bcUI.OnKeyDown(65)
                               : g_bcUI.OnImeComposition(nullptr, 0, 0);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m_journal.size(), 1u);
    EXPECT_EQ(m_journal[0].substr(0, m_journal[0].find(' ')), std::to_string(c.wantSlot));
  }
}

TEST_F(UIKeyRoutingTest, KeyInputBlockedTable) {
  struct Case {
    const char* what;
    void (*set)(UIKeyRoutingTest*);
    int blocked;
  };
  const Case cases[] = {
      {"nothing", [](UIKeyRoutingTest*) {}, 0},
      {"guild making 23 shown", [](UIKeyRoutingTest* t) { t->Put(23, true); }, 1},
      {"guild info 25 shown", [](UIKeyRoutingTest* t) { t->Put(25, true); }, 1},
      {"alliance making 59 shown", [](UIKeyRoutingTest* t) { t->Put(59, true); }, 1},
      {"campaign 61 shown", [](UIKeyRoutingTest* t) { t->Put(61, true); }, 1},
      {"guild making 23 hidden", [](UIKeyRoutingTest* t) { t->Put(23, false); }, 0},
      {"warehouse waiting, hidden", [](UIKeyRoutingTest* t) { t->Put(15, false)->m_bWaiting = 1; }, 1},
      {"make500 47 waiting", [](UIKeyRoutingTest* t) { t->Put(47, true)->m_bWaiting = 1; }, 1},
      {"warehouse shown, idle", [](UIKeyRoutingTest* t) { t->Put(15, true); }, 0},
      {"shop 2 shown", [](UIKeyRoutingTest* t) { t->Put(2, true); }, 0},
      {"talk input focused", [](UIKeyRoutingTest*) { g_bcUI.m_talkWindows.FindOrOpen("Ann"); }, 1},
      {"talk window unfocused",
       [](UIKeyRoutingTest*) {
         g_bcUI.m_talkWindows.FindOrOpen("Ann");
         g_bcUI.m_talkWindows.ClearFocus();
       },
       0},
      {"password box 8", [](UIKeyRoutingTest*) { g_bcUI.m_inputBox[8].m_bOpen = 1; }, 1},
      {"card box 16", [](UIKeyRoutingTest*) { g_bcUI.OpenInputBox16(); }, 1},
      {"serial box 22", [](UIKeyRoutingTest*) { g_bcUI.OpenSerialBox(); }, 1},
      {"buy count box 18", [](UIKeyRoutingTest*) { g_bcUI.OpenBuyCountBox(1); }, 0},
      {"instant message", [](UIKeyRoutingTest*) { g_bcUI.m_instantMsgInput.m_bVisible = 1; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAs(0);
    c.set(this);
    EXPECT_EQ(g_bcUI.IsKeyInputBlocked(), c.blocked);
  }
}

TEST_F(UIKeyRoutingTest, NumberKeyDoesNothingWhileTheWarehouseIsUp) {
  Put(5, true);
  Put(40, false);
  g_bcUI.GetPanel(15)->StoreVisible(1);  // the warehouse shown
  g_bcUI.OnHotSlotKey(3);
  EXPECT_TRUE(m_journal.empty());
  // The function keys are never blocked: every window gets them, shown or
  // not, in table order.
  g_bcUI.OnFunctionKey(112);
  EXPECT_EQ(m_journal, (Lines{"5 Creature 112", "40 Creature 112"}));
  m_journal.clear();
  g_bcUI.GetPanel(15)->Close();
  g_bcUI.OnHotSlotKey(3);
  EXPECT_EQ(m_journal, (Lines{"5 HotSlot 3", "40 HotSlot 3"}));
}

TEST_F(UIKeyRoutingTest, HotSlotKeyBlockers) {
  struct Case {
    const char* what;
    void (*set)(UIKeyRoutingTest*);
  };
  const Case cases[] = {
      {"shop 2", [](UIKeyRoutingTest* t) { t->Put(2, true); }},
      {"player trade 11", [](UIKeyRoutingTest* t) { t->Put(11, true); }},
      {"count box of 12", [](UIKeyRoutingTest* t) { t->Put(12, false)->m_bCountBoxOpen = 1; }},
      {"castle tax 75", [](UIKeyRoutingTest* t) { t->Put(75, true); }},
      {"card merge 21", [](UIKeyRoutingTest* t) { t->Put(21, true); }},
      {"jup merge 90", [](UIKeyRoutingTest* t) { t->Put(90, true); }},
      {"portal typing",
       [](UIKeyRoutingTest*) {
         g_bcUI.m_apNpcDialogs[1]->m_bVisible = 1;
         g_bcUI.m_apNpcDialogs[1]->m_bTextInputState = 1;
       }},
      {"amount box 0", [](UIKeyRoutingTest*) { g_bcUI.OpenInputBox0(); }},
      {"buy count box 18", [](UIKeyRoutingTest*) { g_bcUI.OpenBuyCountBox(2); }},
      {"instant message", [](UIKeyRoutingTest*) { g_bcUI.m_instantMsgInput.m_bVisible = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAs(0);
    m_journal.clear();
    Put(5, true);
    c.set(this);
    g_bcUI.OnHotSlotKey(1);
    EXPECT_TRUE(JournalOf(m_journal, 5).empty());
  }
  // What does not block: the boss dialog typing, a shown dialog not
  // typing, a hidden trade window.
  StartAs(0);
  m_journal.clear();
  Put(5, true);
  Put(11, false);
  g_bcUI.m_apNpcDialogs[2]->m_bVisible = 1;
  g_bcUI.m_apNpcDialogs[2]->m_bTextInputState = 1;
  g_bcUI.m_apNpcDialogs[0]->m_bVisible = 1;
  g_bcUI.OnHotSlotKey(1);
  EXPECT_EQ(JournalOf(m_journal, 5), (Lines{"5 HotSlot 1"}));
}
}  // namespace
