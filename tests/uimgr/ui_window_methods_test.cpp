// The UI manager's window methods: the remote warehouse, shop and jewel
// copy, Escape's order, the inventory toggle, the player menu, the NPC click
// and the openers' side steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "rules/npc_action_table.h"
#include "rules/tables/inv_bag.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"
#include "uimgr/ui_window_methods.h"
#include "windows/quest/npc_dialog.h"

namespace {

using Lines = std::vector<std::string>;

// Every test starts with all windows hidden and both logs drained, so a journal or chat line it
// reads comes from its own calls.
class UiWindowMethodsTest : public NpcActionTest {
 protected:
  // The two Take calls discard what they return: reading a log empties it, and set-up may leave
  // entries behind.
  void SetUp() override {
    NpcActionTest::SetUp();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.GetPanel(i)->m_bVisible = 0;
    TakeJournal();
    TakeChatLines();
  }
  BCPanel* P(int i) { return g_bcUI.GetPanel(i); }
  // The expected text of a numbered message, so Line(425) is "text 425".
  static std::string Line(int id) { return "text " + std::to_string(id); }
};

TEST_F(UiWindowMethodsTest, RemoteShopChecksTheItemFirstThenTheZone) {
  g_iCurrentZone = 37;
  g_bcUI.ToggleRemoteShop();
  EXPECT_EQ(TakeChatLines(), Lines{Line(425)});
  PutItems(MainBag(), 47796, 1);
  g_bcUI.ToggleRemoteShop();
  EXPECT_EQ(TakeChatLines(), Lines{Line(730)});
  EXPECT_TRUE(TakeJournal().empty());
  ExpectNothingSent();

  g_iCurrentZone = 1;
  g_bcUI.ToggleRemoteShop();
  EXPECT_EQ(TakeJournal(), Lines{"2 OpenWith 100"});
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 2);
  // Opening also uses the item: the main bag sends 8005, the second bag 8016 further down.
  ExpectAction(Action(8005, 47796, 0xFFFFFFFFu));
  // A shown shop is closed.
  g_bcUI.ToggleRemoteShop();
  EXPECT_EQ(TakeJournal(), Lines{"2 Close"});
  ExpectNothingSent();

  // Only in the second bag: the use names that bag.
  MainBag().Init(8, 18);
  PutItems(SecondBag(), 47796, 1);
  // The free function takes the same path as the method. The window was closed just above, so this
  // call opens it again.
  UIToggleRemoteShop();
  EXPECT_EQ(TakeJournal(), Lines{"2 OpenWith 100"});
  ExpectAction(Action(8016, 47796, 0xFFFFFFFFu));
  EXPECT_TRUE(TakeChatLines().empty());
}

TEST_F(UiWindowMethodsTest, RemoteJewelCopyOpensItsRemoteMode) {
  g_bcUI.OpenRemoteCopyJewel();  // without the item: silently nothing
  EXPECT_TRUE(TakeChatLines().empty());
  PutItems(SecondBag(), 49736, 1);
  P(11)->m_bVisible = 1;  // a trade blocks it
  // The blocked call says nothing: the chat lines read below hold just the zone refusal of the
  // next call.
  g_bcUI.OpenRemoteCopyJewel();
  P(11)->m_bVisible = 0;
  g_iCurrentZone = 38;
  g_bcUI.OpenRemoteCopyJewel();
  EXPECT_EQ(TakeChatLines(), Lines{Line(730)});
  EXPECT_TRUE(TakeJournal().empty());
  ExpectNothingSent();
  g_iCurrentZone = 1;
  g_bcUI.OpenRemoteCopyJewel();
  EXPECT_EQ(TakeJournal(), Lines{"31 OpenWith 1000"});
  ExpectAction(Action(8016, 49736, 0xFFFFFFFFu));
}

// The remote shop sends 8016 for an item in the second bag; here window 15 opens and no action
// goes out.
TEST_F(UiWindowMethodsTest, TheFreeWarehouseItemInTheSecondBagUsesNothing) {
  PutItems(SecondBag(), 49492, 1);
  g_bcUI.ToggleChangoPanel();
  EXPECT_EQ(TakeJournal(), Lines{"15 OpenWith 100"});
  ExpectNothingSent();
}

// Both lines return 1, as handled, yet open no window and leave the NPC dialog shown.
TEST_F(UiWindowMethodsTest, WarehouseLinesKeepToTheirZones) {
  g_iCurrentZone = 28;
  EXPECT_EQ(RunNpcAction(5, kNpcId, kParameter, &m_line), 1);
  g_iCurrentZone = 1;
  EXPECT_EQ(RunNpcAction(73, kNpcId, kParameter, &m_line), 1);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(DialogShown(), 1);
  ExpectNothingSent();
}

TEST_F(UiWindowMethodsTest, EscapePassesTheMinibarAndTheChatAndCancelsATrade) {
  P(6)->m_bVisible = P(8)->m_bVisible = 1;
  g_bcUI.BringPanelToFront(6);
  g_bcUI.BringPanelToFront(8);
  UIOnEscape();
  EXPECT_TRUE(TakeJournal().empty());
  // A sum of 2 means that both windows are still shown.
  EXPECT_EQ(P(6)->m_bVisible + P(8)->m_bVisible, 2);
  ExpectNothingSent();

  P(11)->m_bVisible = 1;
  g_bcUI.BringPanelToFront(11);
  UIOnEscape();
  // Escape asks for the trade's end with action 1007 and leaves window 11 shown, with no Close in
  // the journal.
  ExpectAction(Action(1007));
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(P(11)->m_bVisible, 1);

  // Behind the passed windows the first closable one closes.
  P(11)->m_bVisible = 0;
  P(17)->m_bVisible = 1;
  // The later call wins the front, so the order is 8, then 17. Escape has to walk past 8 to reach
  // 17.
  g_bcUI.BringPanelToFront(17);
  g_bcUI.BringPanelToFront(8);
  UIOnEscape();
  EXPECT_EQ(TakeJournal(), Lines{"17 Close"});
  ExpectNothingSent();
}

TEST_F(UiWindowMethodsTest, InventoryToggleRefusesDuringTradesAndClosesTheWindowsItReplaces) {
  for (int blocking : {11, 78, 30, 79}) {
    SCOPED_TRACE(blocking);
    P(blocking)->m_bVisible = 1;
    EXPECT_EQ(g_bcUI.ToggleInvPanel(), 0);
    EXPECT_EQ(P(0)->m_bVisible, 0);
    // Hidden again so that the next round tests its own blocking window alone.
    P(blocking)->m_bVisible = 0;
  }
  for (int replaced : {2, 16, 13, 58, 17}) P(replaced)->m_bVisible = 1;
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_INVENTORY), 1);
  EXPECT_EQ(P(0)->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 0);
  // The closes come in this fixed order. Window 17 is shown as well, but the toggle must not call
  // its Close.
  EXPECT_EQ(TakeJournal(), (Lines{"2 Close", "16 Close", "13 Close", "58 Close"}));
  EXPECT_EQ(g_bcUI.ToggleInvPanel(), 1);
  EXPECT_EQ(P(0)->m_bVisible, 0);
}

TEST_F(UiWindowMethodsTest, OpenerSideSteps) {
  // The shop closes a shown inventory after coming to the front.
  P(0)->m_bVisible = 1;
  g_bcUI.OpenTradePanel(5);
  EXPECT_EQ(P(0)->m_bVisible, 0);
  EXPECT_EQ(TakeJournal(), Lines{"2 OpenWith 5"});
  // The evolution window hides the NPC dialog last, the crystal window first.
  g_bcUI.OpenSohwansuJinhwaPanel(8);
  // The "0" is the NPC dialog's index, not window 0. "2 Close" belongs to the shop opened above,
  // which is still shown.
  EXPECT_EQ(TakeJournal(), (Lines{"45 OpenWith 8", "0 Deactivate", "2 Close"}));
  EXPECT_EQ(DialogShown(), 0);
  // The opener before hid the dialog, so it is shown again to give the next one something to hide.
  m_apDialogs[0]->m_bVisible = 1;
  g_bcUI.OpenCrystal2ItemPanel(9);
  EXPECT_EQ(DialogShown(), 0);
  EXPECT_EQ(TakeJournal(), (Lines{"68 OpenWith 9", "0 Deactivate"}));
  // The guild-break window's four modes.
  g_bcUI.OpenBreakGuildDisband();
  g_bcUI.OpenBreakGuildLeave();
  g_bcUI.OpenBreakGuildFromInfo();
  g_bcUI.OpenBreakGuildMarkWait();
  // Each opener calls OpenWith first and then sets its mode, here 0, 1, 3 and 4.
  EXPECT_EQ(TakeJournal(), (Lines{"24 OpenWith 0", "24 SetBreakResult 0", "24 OpenWith 0", "24 SetBreakResult 1",
                                  "24 OpenWith 0", "24 SetBreakResult 3", "24 OpenWith 0", "24 SetBreakResult 4"}));
  // The battlefield window closes with the dialog and the inventory.
  m_apDialogs[0]->m_bVisible = 1;
  g_bcUI.CloseJoinBattleFieldPanel();
  EXPECT_EQ(TakeJournal(), (Lines{"62 Close", "0 Deactivate"}));
  EXPECT_EQ(DialogShown(), 0);
}

TEST_F(UiWindowMethodsTest, ThePlayerMenuKeepsOutOfItsZonesAndConsignments) {
  for (int zone : {26, 30, 37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(TryOpenPlayerMenu(1, 2, 3, "Lee"), 0) << zone;
  }
  g_iCurrentZone = 1;
  // Zone 1 allows the menu, so this refusal comes from window 79 alone; the last call, with it
  // hidden, succeeds.
  P(79)->m_bVisible = 1;
  EXPECT_EQ(TryOpenPlayerMenu(1, 2, 3, "Lee"), 0);
  P(79)->m_bVisible = 0;
  EXPECT_EQ(TryOpenPlayerMenu(1, 2, 3, "Lee"), 1);
}

TEST_F(UiWindowMethodsTest, GuildMessagesNeedAGuildAboveLevel2) {
  m_me.m_byGuildGrade = 2;
  g_bcUI.OpenGuildMsgWriter();
  // The refusal is a message box with text 546, not a chat line.
  EXPECT_EQ(OpenBoxText(), Line(546));
}

TEST_F(UiWindowMethodsTest, TheNpcClickOpensTheScriptsStartPage) {
  ASSERT_EQ(g_bcScriptTable.Alloc(3), 1);
  // The ids are out of order, so a record's position says nothing about its id.
  int ids[] = {598, 11, 40};
  for (int i = 0; i < 3; ++i) {
    g_bcScriptTable.GetAt(i)->iId = ids[i];
    g_bcScriptTable.GetAt(i)->iValue1 = 1;
  }
  BCVoUnit npc;
  npc.m_iDefId = 18001;
  BCNpcDialog* dialog = m_apDialogs[0];
  UIEvent events[4];
  // Drains older events, so the count of 1 below is the click's own.
  g_bcUI.TakePendingEvents(events, 4);

  // Script 598 posts kind 0 with its record and page 0.
  npc.m_iScriptId = 598;
  g_bcUI.OpenNpcDialogForUnit(&npc);
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 4), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_PAGE);
  // The event carries the record's address as an integer, so the table must keep the record until
  // the event is handled.
  EXPECT_EQ(events[0].object, reinterpret_cast<intptr_t>(g_bcScriptTable.Find(598)));
  EXPECT_EQ(events[0].a, 0);

  // The page depends on script and nation together: script 11 opens page 3 for nation 1 but page 1
  // for nation 0, while script 40 opens page 1 even for nation 1.
  struct Case {
    int script, nation, page;
  } cases[] = {{11, 1, 3}, {11, 0, 1}, {40, 1, 1}};
  for (const Case& c : cases) {
    // Packs both values into one number: script 11 with nation 1 is traced as 111.
    SCOPED_TRACE(c.script * 10 + c.nation);
    g_iNationCode = c.nation;
    // The last two cases both expect page 1; without this reset the third could pass on the
    // second's value.
    dialog->m_iImageIndex = -1;
    npc.m_iScriptId = c.script;
    g_bcUI.OpenNpcDialogForUnit(&npc);
    EXPECT_EQ(dialog->m_iNpcKind, 18001);
    EXPECT_EQ(dialog->m_iScriptId, c.script);
    EXPECT_EQ(dialog->m_iImageIndex, c.page);
  }
  g_iNationCode = 0;
  // No script, a script outside the table, or no player: nothing. A unit
  // without a script is not talked to through its kind's page either.
  dialog->m_iScriptId = 0;
  // 40 is also a script id in the table, so a lookup by kind would find a record and change
  // m_iScriptId from 0.
  npc.m_iDefId = 40;
  for (int script : {0, 12}) {
    npc.m_iScriptId = script;
    g_bcUI.OpenNpcDialogForUnit(&npc);
  }
  g_bcMyUnit.Reset();
  // Script 40 is in the table, so the missing player is the one reason left for nothing to happen.
  npc.m_iScriptId = 40;
  g_bcUI.OpenNpcDialogForUnit(&npc);
  g_bcMyUnit.Set(&m_me);
  EXPECT_EQ(dialog->m_iScriptId, 0);
  EXPECT_EQ(g_bcUI.TakePendingEvents(events, 4), 0);
  // The table is global and would carry its records into later tests.
  g_bcScriptTable.Clear();
}

TEST_F(UiWindowMethodsTest, TheHealthNoticeShowsOnBox3AndItsOkClosesIt) {
  g_bcUI.ShowHealthNotice();  // without the box: nothing
  BCMessageMenu box;
  g_bcUI.m_pMsgMenu[3] = &box;
  g_bcUI.ShowHealthNotice();
  EXPECT_EQ(box.m_iState, MENU_STATE_OPEN);
  ASSERT_NE(box.m_apButtons[0], nullptr);
  box.m_apButtons[0]->Click();
  EXPECT_NE(box.m_iState, MENU_STATE_OPEN);
  // The box is a local, so its slot must be emptied before the box goes out of scope.
  g_bcUI.m_pMsgMenu[3] = nullptr;
}

}  // namespace
