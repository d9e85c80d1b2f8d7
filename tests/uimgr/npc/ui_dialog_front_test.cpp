// The UI manager's front of its dialogs and popups: the dialog forwarders
// as one table, the two busy tests, the balloon menu and a balloon opened
// from its own choice, the talk-window list, the gift popups with the
// index mend, and the fishing gauge.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "engine/text/ui_fonts.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"
#include "platform/window/virtual_keys.h"
#include "rules/move_scroll_list.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/balloon_msg_menu.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/quest/npc_dialog.h"

namespace {
// The fixture lends its own dialogs to the manager, so a test can set and read their fields
// directly and the manager sees the same objects. The manager's slots only point at them, which is
// why TearDown has to null every slot before m_dialogs goes away.
class DialogFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < BCUI::NPC_DIALOG_COUNT; ++i) g_bcUI.m_apNpcDialogs[i] = &m_dialogs[i];
    ClearDuelNames();  // a running match keeps the destination lists shut
  }
  void TearDown() override {
    for (BCNpcDialog*& dialog : g_bcUI.m_apNpcDialogs) dialog = nullptr;
    g_bcMyUnit.ClearUnit();
    g_bcScriptTable.Clear();
  }
  // The index is the role, and the tests rely on it throughout: 0 is the NPC dialog, 1 the portal
  // dialog, 2 the boss dialog.
  BCNpcDialog m_dialogs[BCUI::NPC_DIALOG_COUNT];
  BCVoUnit m_me;
};

// Both predicates are measured from the window 2 to 5 that the table test's reset sets: one step
// up gives 1 to 4, one step down 3 to 6. Comparing both ends catches a step that moves only one of
// them.
bool ScrolledUp(const BCNpcDialog& d) { return d.m_iFirstVisible == 1 && d.m_iLastVisible == 4; }
bool ScrolledDown(const BCNpcDialog& d) { return d.m_iFirstVisible == 3 && d.m_iLastVisible == 6; }

// Each row runs three times: with its slot empty, with the dialog hidden and with it shown. The
// checks after the loop read what the last row left behind, so StartPortalDialogInput has to stay
// last; a later row on dialog 1 would close the input again in its reset.
TEST_F(DialogFrontTest, DialogForwardersNeedTheirDialogAndSomeItsShowing) {
  // Each forwarder's operation leaves its mark on the dialog: the scroll
  // steps move the first visible row of a list longer than the dialog, the
  // lists and pages set their mode, the input opens its box.
  struct Row {
    const char* name;
    int dialog;
    // True where the forwarder itself refuses a hidden dialog. The hidden pass then expects 0 and
    // no mark; otherwise it expects 1 and the mark, just as when shown.
    bool needsShown;
    // A plain function pointer, so the lambdas in the table capture nothing: their arguments are
    // written into the row and the manager is reached as a global.
    int (*call)();
    // Looks for the operation's mark. It has to be false right after reset, or the passes that
    // expect nothing to happen would fail.
    bool (*ran)(const BCNpcDialog& d);
  };
  const Row rows[] = {
      {"NpcDialogScrollUp", 0, true, [] { return g_bcUI.NpcDialogScrollUp(); }, ScrolledUp},
      {"NpcDialogScrollDown", 0, true, [] { return g_bcUI.NpcDialogScrollDown(); }, ScrolledDown},
      {"PortalDialogScrollUp", 1, true, [] { return g_bcUI.PortalDialogScrollUp(); }, ScrolledUp},
      {"PortalDialogScrollDown", 1, true, [] { return g_bcUI.PortalDialogScrollDown(); }, ScrolledDown},
      {"OpenPortalScrollPage", 1, false, [] { return g_bcUI.OpenPortalScrollPage(47001); },
       [](const BCNpcDialog& d) { return d.m_iMode == 1; }},
      {"OpenPortalScrollPage2", 1, false, [] { return g_bcUI.OpenPortalScrollPage2(47002); },
       [](const BCNpcDialog& d) { return d.m_iMode == 4; }},
      {"OpenBossDialogPage", 2, false, [] { return g_bcUI.OpenBossDialogPage(); },
       [](const BCNpcDialog& d) { return d.m_iMode == 5; }},
      {"OpenNpcTalkPage", 0, false, [] { return g_bcUI.OpenNpcTalkPage(3, 4); },
       [](const BCNpcDialog& d) { return d.m_iMode == 2; }},
      {"StartPortalDialogInput", 1, false, [] { return g_bcUI.StartPortalDialogInput(5, 6); },
       [](const BCNpcDialog& d) { return d.m_bInputOpen == 1; }},
  };
  g_bcMyUnit.Set(&m_me);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BCNpcDialog* dialog = &m_dialogs[row.dialog];
    auto reset = [dialog] {
      // 9 is none of the modes the rows look for (1, 2, 4 and 5), so a mode found later was set by
      // the call.
      dialog->m_iMode = 9;
      dialog->CloseInput();
      // A list of ten rows, four shown from the third.
      dialog->m_iItemCount = 10;
      dialog->m_iVisibleRows = 4;
      // Starting in the middle leaves room both ways: with ten rows and four shown, the first row
      // can go down to 1 or up to 3 without meeting an end of the list.
      dialog->m_iFirstVisible = 2;
      dialog->m_iLastVisible = 5;
    };
    auto ran = [&] { return row.ran(*dialog); };
    // Missing: 0 and nothing.
    g_bcUI.m_apNpcDialogs[row.dialog] = nullptr;
    // Only the slot is empty; the dialog object still exists, so its fields can be read to show
    // that the call changed nothing.
    reset();
    EXPECT_EQ(row.call(), 0);
    EXPECT_FALSE(ran());
    g_bcUI.m_apNpcDialogs[row.dialog] = dialog;
    // Hidden: only the members that want it shown refuse.
    reset();
    // reset leaves visibility alone, so each pass sets the flag itself.
    dialog->m_bVisible = 0;
    EXPECT_EQ(row.call(), row.needsShown ? 0 : 1);
    EXPECT_EQ(ran(), !row.needsShown);
    // Shown: the operation runs, on that dialog only.
    dialog->ReleaseControls();
    // A second reset is needed because rows that work on a hidden dialog have just left their
    // mark; without it the shown pass could succeed on the old one.
    reset();
    dialog->m_bVisible = 1;
    EXPECT_EQ(row.call(), 1);
    EXPECT_TRUE(ran());
    dialog->ReleaseControls();
    dialog->m_bVisible = 0;
  }
  EXPECT_EQ(m_dialogs[1].m_iInputRow, 5);
  EXPECT_EQ(m_dialogs[1].m_iInputValue, 6);
  // The pair 5 and 6 is expected in two places, the dialog's own fields and these globals, so a
  // change to one has to keep the other in step.
  EXPECT_EQ(g_iMoveRow, 5) << "the move box's row";
  EXPECT_EQ(g_iMoveItem, 6);
  EXPECT_EQ(m_dialogs[1].m_bInputOpen, 1);
  EXPECT_EQ(g_bcUI.ClosePortalDialogInput(), 1);
  EXPECT_EQ(m_dialogs[1].m_bInputOpen, 0);
  // The input is already closed here and the callback still answers 1. Its result therefore says
  // nothing about whether anything was closed, unlike ClosePortalDialogInput, which answers 0 once
  // the slot is empty.
  EXPECT_EQ(OnPortalDialogInputClose(0, 0, nullptr), 1);
  g_bcUI.m_apNpcDialogs[1] = nullptr;
  EXPECT_EQ(g_bcUI.ClosePortalDialogInput(), 0);
  EXPECT_EQ(OnPortalDialogInputClose(0, 0, nullptr), 1) << "a forwarder without its window still answers 1";
}

TEST_F(DialogFrontTest, PortalInputTextsOnlyWhileTheDialogShows) {
  std::strcpy(m_dialogs[1].m_szInputText1, "12");
  std::strcpy(m_dialogs[1].m_szInputText2, "34");
  // The texts are filled in before this call, so the null comes from the hidden dialog and not
  // from an empty box. Callers have to expect a null pointer, not an empty string.
  EXPECT_EQ(g_bcUI.GetPortalDialogInputText(), nullptr);
  m_dialogs[1].m_bVisible = 1;
  EXPECT_STREQ(g_bcUI.GetPortalDialogInputText(), "12");
  EXPECT_STREQ(g_bcUI.GetPortalDialogInputText2(), "34");
}

// The two busy tests look at two dialogs, each as its own rule gives it.
TEST_F(DialogFrontTest, PortalDialogIsBusyOnItsDestinationLists) {
  for (int mode = 0; mode <= 5; ++mode) {
    SCOPED_TRACE(mode);
    m_dialogs[1].m_iMode = mode;
    m_dialogs[1].m_bVisible = 0;
    EXPECT_EQ(g_bcUI.IsPortalDialogBusy(), 0) << "hidden";
    m_dialogs[1].m_bVisible = 1;
    // 1 and 4 are the modes that OpenPortalScrollPage and OpenPortalScrollPage2 set in the table
    // test above.
    EXPECT_EQ(g_bcUI.IsPortalDialogBusy(), mode == 1 || mode == 4 ? 1 : 0);
    // The NPC dialog's mode does not count for the portal dialog.
    m_dialogs[0].m_iMode = 1;
    // Now the NPC dialog shows in a mode that would count as busy, while the portal dialog shows
    // in mode 0. An answer of 1 would mean the wrong slot was read.
    m_dialogs[0].m_bVisible = 1;
    m_dialogs[1].m_iMode = 0;
    EXPECT_EQ(g_bcUI.IsPortalDialogBusy(), 0);
    m_dialogs[0].m_bVisible = 0;
  }
  // An empty slot counts as not busy.
  g_bcUI.m_apNpcDialogs[1] = nullptr;
  EXPECT_EQ(g_bcUI.IsPortalDialogBusy(), 0);
}

// The counterpart of the portal test with the two dialogs swapped: here slot 0 decides and slot 1
// must not count.
TEST_F(DialogFrontTest, NpcDialogIsBusyOnPageKindsOneAndFour) {
  for (int kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    m_dialogs[0].m_iMode = kind;
    m_dialogs[0].m_bVisible = 0;
    EXPECT_EQ(g_bcUI.IsNpcDialogBusy(), 0) << "hidden";
    m_dialogs[0].m_bVisible = 1;
    EXPECT_EQ(g_bcUI.IsNpcDialogBusy(), kind == 1 || kind == 4 ? 1 : 0);
    // Mode 4 on a visible portal dialog makes that dialog busy by its own test, so it is the value
    // that would show up if the two were mixed.
    m_dialogs[1].m_iMode = 4;
    m_dialogs[1].m_bVisible = 1;
    m_dialogs[0].m_iMode = 0;
    EXPECT_EQ(g_bcUI.IsNpcDialogBusy(), 0) << "the portal dialog counted";
    m_dialogs[1].m_bVisible = 0;
  }
  g_bcUI.m_apNpcDialogs[0] = nullptr;
  EXPECT_EQ(g_bcUI.IsNpcDialogBusy(), 0);
}

TEST_F(DialogFrontTest, OpeningAndReopeningTheNpcDialog) {
  // The table gets a single row, the script 120. That makes 121, used below, an id with no script.
  ASSERT_EQ(g_bcScriptTable.Alloc(1), 1);
  g_bcScriptTable.GetAt(0)->iId = 120;
  g_bcScriptTable.GetAt(0)->iValue1 = 1;
  BCVoUnit me;
  // Without a script the dialog does not show; with one it opens on the
  // script's picture.
  EXPECT_EQ(g_bcUI.OpenNpcDialog(18006, 121, 0), 0);
  EXPECT_EQ(g_bcUI.OpenNpcDialog(18006, 120, 1), 1);
  EXPECT_EQ(m_dialogs[0].m_iImageIndex, 1);
  EXPECT_EQ(m_dialogs[0].m_iTextIndex, 1);
  // The reopening cases start from a hidden dialog; those that expect 0 check that it stays so.
  g_bcUI.HideNpcDialog();
  EXPECT_EQ(m_dialogs[0].m_bVisible, 0);
  // Reopening: nothing for id 0 or before the player's unit exists.
  struct Case {
    bool unit;
    int npcId;
    int shown;
  };
  // Each refused case lacks one thing: the unit, the id, then the script. Nothing hides the dialog
  // between cases, so the one that shows it has to come last.
  const Case cases[] = {{false, 120, 0}, {true, 0, 0}, {true, 121, 0}, {true, 120, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npcId);
    if (c.unit)
      g_bcMyUnit.Set(&me);
    else
      g_bcMyUnit.ClearUnit();
    g_bcUI.ReopenNpcDialog(18101, c.npcId);
    EXPECT_EQ(m_dialogs[0].m_bVisible, c.shown);
  }
  // These read the result of the last case: reopening ends in mode 3, and its first argument is
  // kept as the NPC kind.
  EXPECT_EQ(m_dialogs[0].m_iMode, 3);
  EXPECT_EQ(m_dialogs[0].m_iNpcKind, 18101);
  g_bcUI.ShowNpcQuestEntry(0, 7);
  EXPECT_EQ(m_dialogs[0].m_bVisible, 0) << "the quest entry closes the page first";
  // The close members close their own dialog.
  for (BCNpcDialog& d : m_dialogs) d.m_bVisible = 1;
  g_bcUI.ClosePortalDialog();
  g_bcUI.CloseBossMobDialog();
  // All three dialogs were made visible first, so this shows that neither close member touches the
  // NPC dialog.
  EXPECT_EQ(m_dialogs[0].m_bVisible, 1);
  EXPECT_EQ(m_dialogs[1].m_bVisible, 0);
  EXPECT_EQ(m_dialogs[2].m_bVisible, 0);
}

// The balloon menu on real fonts, so its choices have a size to click.
class BalloonFrontTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
    // therefore has to cope with a menu that was never opened.
    ASSERT_TRUE(m_fonts.Create());
    s_calls.clear();
  }
  void TearDown() override {
    // Closing a balloon keeps the menu object, so the test frees it here. The modal pointer and
    // its flag are put back with it, since the pointer may still name the deleted menu.
    delete g_bcUI.m_pBalloonMenu;
    g_bcUI.m_pBalloonMenu = nullptr;
    g_bcUI.m_pModalPopup = nullptr;
    g_bcUI.m_bNoModalPopup = 1;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  // The first choice always records 1, a value no test passes for the second, so a click that
  // lands on the wrong choice shows up in s_calls.
  static void OpenTwo(UIButtonCallback second, intptr_t arg) {
    const char* lines[BALLOON_OPEN_LINES] = {"Buy this?"};
    const char* choices[BALLOON_CHOICE_COUNT] = {"first", "second"};
    BalloonAction actions[BALLOON_CHOICE_COUNT];
    actions[0] = {&Record, 1, 0};
    actions[1] = {second, arg, 0};
    g_bcUI.OpenBalloonMenu(200, 400, lines, choices, actions);
  }
  static int32_t Record(intptr_t a, intptr_t, BCButton*) {
    s_calls.push_back(int(a));
    return 1;
  }
  static int32_t RecordAndClose(intptr_t a, intptr_t, BCButton*) {
    s_calls.push_back(int(a));
    g_bcUI.CloseBalloonMenu();
    return 1;
  }
  // Replaces the balloon it sits in.
  static int32_t RecordAndOpenAnother(intptr_t a, intptr_t, BCButton*) {
    // The argument is recorded before the new balloon opens, because opening replaces the menu
    // that holds the clicked button.
    s_calls.push_back(int(a));
    // The new balloon's second choice is the plain Record with 30, so clicking it ends the chain
    // instead of opening a third.
    OpenTwo(&Record, 30);
    return 1;
  }
  // A press and release on the centre of a choice, as the routers give it.
  static void ClickChoice(int index) {
    // The menu is read afresh on every click, as an earlier choice may have replaced it.
    const BCButton* b = g_bcUI.m_pBalloonMenu->m_apChoices[index];
    // In a helper, ASSERT only returns from the helper. The test goes on and its check of s_calls
    // fails as well.
    ASSERT_NE(b, nullptr);
    // Both coordinates are worked out before the press, so the button is not touched again once
    // its callback may have removed it.
    const int x = (b->m_iLeft + b->m_iRight) / 2, y = (b->m_iTop + b->m_iBottom) / 2;
    g_bcUI.OnLButtonDown(x, y);
    g_bcUI.OnLButtonUp(x, y);
  }
  UiFontSet m_fonts;
  // Static because the callbacks are plain functions without a fixture object; SetUp empties it
  // for each test.
  static std::vector<int> s_calls;
};
std::vector<int> BalloonFrontTest::s_calls;

TEST_F(BalloonFrontTest, ReopenBeforeAnyOpenDoesNothing) {
  const char* choices[BALLOON_CHOICE_COUNT_EX] = {"x"};
  // Reopening works only on a menu that an earlier open created: here it neither makes one nor
  // turns the modal state on.
  g_bcUI.ReopenBalloonMenu(10, 10, nullptr, choices, nullptr);
  EXPECT_EQ(g_bcUI.m_pBalloonMenu, nullptr);
  EXPECT_EQ(g_bcUI.m_pModalPopup, nullptr);
  EXPECT_EQ(g_bcUI.m_bNoModalPopup, 1);
  g_bcUI.CloseBalloonMenu();
  EXPECT_EQ(g_bcUI.m_bNoModalPopup, 1);
}

TEST_F(BalloonFrontTest, OpenIsModalCloseKeepsTheMenuAndReopenUsesIt) {
  OpenTwo(&Record, 2);
  // Kept to show that closing and reopening go on using this same object.
  BCBalloonMsgMenu* menu = g_bcUI.m_pBalloonMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(g_bcUI.m_pModalPopup, menu);
  EXPECT_EQ(g_bcUI.m_bNoModalPopup, 0);
  EXPECT_EQ(menu->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.IsWorldClickFree(), 0);
  g_bcUI.CloseBalloonMenu();
  EXPECT_EQ(g_bcUI.m_pBalloonMenu, menu) << "closing keeps the menu";
  EXPECT_EQ(g_bcUI.m_pModalPopup, nullptr);
  EXPECT_EQ(g_bcUI.m_bNoModalPopup, 1);
  EXPECT_EQ(menu->m_bVisible, 0);
  const char* lines[BALLOON_OPEN_LINES] = {"below"};
  const char* choices[BALLOON_CHOICE_COUNT_EX] = {"again"};
  g_bcUI.ReopenBalloonMenu(200, 400, lines, choices, nullptr);
  EXPECT_EQ(g_bcUI.m_pBalloonMenu, menu);
  EXPECT_EQ(g_bcUI.m_pModalPopup, menu);
  EXPECT_EQ(g_bcUI.m_bNoModalPopup, 0);
  // The reopened text starts at index BALLOON_OPEN_LINES, behind the places of the opening lines.
  EXPECT_STREQ(menu->m_aszLines[BALLOON_OPEN_LINES], "below");
}

TEST_F(BalloonFrontTest, TheSecondChoiceRunsOnceAndClosingFreesTheWorld) {
  OpenTwo(&RecordAndClose, 2);
  ClickChoice(1);
  // Comparing the whole list checks two things at once: the second choice ran a single time, and
  // the first did not run.
  EXPECT_EQ(s_calls, std::vector<int>{2});
  EXPECT_EQ(g_bcUI.m_pBalloonMenu->m_bVisible, 0);
  EXPECT_EQ(g_bcUI.m_pModalPopup, nullptr);
  EXPECT_NE(g_bcUI.IsWorldClickFree(), 0) << "the next world click is refused";
  EXPECT_EQ(g_bcUI.OnLButtonUp(10, 10), 0) << "a hidden balloon still took the click";
}

TEST_F(BalloonFrontTest, AChoiceMayOpenTheBalloonThatReplacesItsOwn) {
  OpenTwo(&RecordAndOpenAnother, 20);
  BCBalloonMsgMenu* first = g_bcUI.m_pBalloonMenu;
  ClickChoice(1);
  // The new balloon is up and modal; the old one went after the click (the
  // address sanitizer sees any use of it).
  EXPECT_EQ(s_calls, std::vector<int>{20});
  ASSERT_NE(g_bcUI.m_pBalloonMenu, nullptr);
  // The old pointer is only compared, never followed. Had the first menu been freed before the new
  // one was allocated, the allocator could have handed out the same address again.
  EXPECT_NE(g_bcUI.m_pBalloonMenu, first);
  EXPECT_EQ(g_bcUI.m_pModalPopup, g_bcUI.m_pBalloonMenu);
  EXPECT_EQ(g_bcUI.m_pBalloonMenu->m_bVisible, 1);
  ClickChoice(1);
  EXPECT_EQ(s_calls, (std::vector<int>{20, 30}));
}

// The same press and release as ClickChoice, but sent through the manager's popup pair instead of
// its general mouse members.
TEST_F(BalloonFrontTest, ThePlayScreensPopupMouseReachesTheBalloon) {
  OpenTwo(&RecordAndClose, 9);
  const BCButton* b = g_bcUI.m_pBalloonMenu->m_apChoices[1];
  const int x = (b->m_iLeft + b->m_iRight) / 2, y = (b->m_iTop + b->m_iBottom) / 2;
  g_bcUI.PopupLButtonDown(x, y);
  g_bcUI.PopupLButtonUp(x, y);
  EXPECT_EQ(s_calls, std::vector<int>{9});
  EXPECT_EQ(g_bcUI.m_pModalPopup, nullptr);
}

class TalkWindowFrontTest : public ::testing::Test {
 protected:
  void TearDown() override { g_bcUI.m_talkWindows.Release(); }
  // Walks the list from its head and checks each back link on the way, starting with null for the
  // head, so every comparison of names also tests m_pPrev.
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    const BCOne2OneTalkPanel* prev = nullptr;
    for (const BCOne2OneTalkPanel* w = g_bcUI.m_talkWindows.m_pHead; w; w = w->m_pNext) {
      EXPECT_EQ(w->m_pPrev, prev) << w->m_szName;
      prev = w;
      out.push_back(w->m_szName);
    }
    return out;
  }
};

TEST_F(TalkWindowFrontTest, ClosingUnlinksTheWindowAndFixesTheHead) {
  struct Case {
    const char* close;
    std::vector<std::string> left;
  };
  // The loop opens Cid, Bob and Ann in that order, so the list reads Ann, Bob, Cid from the head,
  // and the expected names follow that order.
  const Case cases[] = {
      {"Ann", {"Bob", "Cid"}},  // the head: its successor becomes the head
      {"Bob", {"Ann", "Cid"}},
      {"Cid", {"Ann", "Bob"}},
      {"Dan", {"Ann", "Bob", "Cid"}},  // no such window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.close);
    // Each new window goes to the front.
    for (const char* name : {"Cid", "Bob", "Ann"}) g_bcUI.m_talkWindows.FindOrOpen(name);
    g_bcUI.CloseTalkWindow(c.close);
    EXPECT_EQ(Names(), c.left);
    // Empties the list so that the next case builds its three windows from nothing.
    g_bcUI.m_talkWindows.Release();
  }
  // The events of kinds 4 and 5 close through it.
  g_bcUI.m_talkWindows.FindOrOpen("Bob");
  g_bcUI.m_talkWindows.FindOrOpen("Ann");
  // This close travels as a posted event, so the list is compared only after ProcessEvents has
  // run.
  g_bcUI.PostUIEventNames(UIE_TALK_WINDOW_CLOSE, "Ann", "", 0, 0);
  g_bcUI.ProcessEvents();
  EXPECT_EQ(Names(), std::vector<std::string>{"Bob"});
  g_bcUI.CloseTalkWindow("Bob");
  // A null name is accepted; the list is already empty by then and its head stays null.
  g_bcUI.CloseTalkWindow(nullptr);
  EXPECT_EQ(g_bcUI.m_talkWindows.m_pHead, nullptr);
}

TEST_F(TalkWindowFrontTest, ALineReachesOnlyTheWindowOfItsName) {
  BCOne2OneTalkPanel* ann = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  BCOne2OneTalkPanel* bob = g_bcUI.m_talkWindows.FindOrOpen("Bob");
  EXPECT_EQ(g_bcUI.m_talkWindows.FindOrOpen("Ann"), ann) << "a second window for one name";
  g_bcUI.AddTalkWindowLine("hello", "Bob");
  // The line for an unknown name must land in neither pane: Ann's count stays 0 and Bob's stays 1.
  g_bcUI.AddTalkWindowLine("hello", "Nobody");
  EXPECT_EQ(ann->m_pane.m_iCount, 0);
  ASSERT_EQ(bob->m_pane.m_iCount, 1);
  EXPECT_STREQ(bob->m_pane.Line(0).szText, "hello");
}

class GiftPopupFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The gift lock has to exist before a popup is opened or closed, so the locks are created
    // first and deleted last.
    CreateUILocks();
    for (auto& popup : g_bcUI.m_giftPanel) popup = std::make_unique<BCGiftPanelPanel>();
  }
  void TearDown() override {
    for (auto& popup : g_bcUI.m_giftPanel) popup.reset();
    DeleteUILocks();
  }
  // Counts without taking the gift lock, so it may be called only while no other thread opens or
  // closes popups.
  static int OpenCount() {
    int n = 0;
    for (auto& popup : g_bcUI.m_giftPanel) n += popup->m_bVisible ? 1 : 0;
    return n;
  }
};

TEST_F(GiftPopupFrontTest, TheFirstClosedPopupTakesTheGiftAndTwentyAreTheMost) {
  uint8_t record[GIFT_RECORD_SIZE] = {};
  // Byte 0 carries the gift's number, so popup 0 holds 0 and popup 19 holds 19. The 21st gift,
  // number 20, finds no closed popup and is dropped.
  for (int i = 0; i < 21; ++i) {
    record[0] = uint8_t(i);
    g_bcUI.OpenGiftPopup(record, "a gift");
  }
  EXPECT_EQ(OpenCount(), 20);
  EXPECT_EQ(g_bcUI.m_giftPanel[19]->m_abyRecord[0], 19) << "the 21st gift replaced one";
  // With the other nineteen still open, popup 4 is the first closed one, so the next gift has to
  // land there.
  g_bcUI.CloseGiftPopup(4);
  record[0] = 99;
  g_bcUI.OpenGiftPopup(record, "late");
  EXPECT_EQ(g_bcUI.m_giftPanel[4]->m_abyRecord[0], 99);
  EXPECT_STREQ(g_bcUI.m_giftPanel[4]->m_szText, "late");
}

// The mend: the index comes from a button argument, and only 0 to 19 name
// a popup.
TEST_F(GiftPopupFrontTest, OnlyIndicesZeroToNineteenClose) {
  uint8_t record[GIFT_RECORD_SIZE] = {};
  for (int i = 0; i < 20; ++i) g_bcUI.OpenGiftPopup(record, "");
  const struct {
    int index;
    int closes;
  } cases[] = {{-1, 0}, {-20, 0}, {INT32_MIN, 0}, {20, 0}, {21, 0}, {0, 1}, {19, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // The callback answers 1 for a refused index too, so only the count tells the cases apart:
    // index 20 leaves 20 open, index 19 leaves 19.
    EXPECT_EQ(OnGiftPanelChoice(c.index, 0, nullptr), 1);
    EXPECT_EQ(OpenCount(), 20 - c.closes);
    // Setting the flags directly brings the count back to 20 for the next case.
    for (auto& popup : g_bcUI.m_giftPanel) popup->m_bVisible = 1;
  }
}

// The network side opens popups while the main thread closes them; both
// go through the gift lock (the thread sanitizer build checks it).
TEST_F(GiftPopupFrontTest, TwoThreadsOpenAndCloseUnderTheGiftLock) {
  std::thread network([] {
    uint8_t record[GIFT_RECORD_SIZE] = {};
    for (int i = 0; i < 2000; ++i) {
      record[1] = uint8_t(i);
      g_bcUI.OpenGiftPopup(record, "from the server");
    }
  });
  // The remainder keeps the index within the popups, so each call here is a valid close that
  // competes with the opens.
  for (int i = 0; i < 2000; ++i) g_bcUI.CloseGiftPopup(i % UI_GIFT_POPUP_COUNT);
  network.join();
  // How many stay open depends on how the two threads interleaved, so only the upper bound can be
  // checked.
  EXPECT_LE(OpenCount(), 20);
  // The other thread has ended, so this pass is final; closing a popup that is already closed does
  // no harm.
  for (int i = 0; i < UI_GIFT_POPUP_COUNT; ++i) g_bcUI.CloseGiftPopup(i);
  EXPECT_EQ(OpenCount(), 0);
}

TEST(FishingGaugeFrontTest, StartRunsTheGaugeThatTheFishingTestReads) {
  // The gauge belongs to the global manager, so the test stops it first rather than rely on what
  // ran before.
  g_bcUI.m_fishingGauge.Stop();
  EXPECT_EQ(g_bcUI.IsFishingGaugeActive(), 0);
  g_bcUI.StartFishingGauge();
  EXPECT_EQ(g_bcUI.IsFishingGaugeActive(), 1);
  EXPECT_EQ(g_bcUI.m_fishingGauge.m_bActive, 1);
  // Without a player fishing there is nothing to catch.
  EXPECT_EQ(g_bcUI.TryFishingCatch(), 0);
  g_bcUI.m_fishingGauge.Stop();
  EXPECT_EQ(g_bcUI.IsFishingGaugeActive(), 0);
}

TEST(InstantMsgFrontTest, OpenAndCloseTheComposeBox) {
  g_bcUI.OpenInstantMsgInput("Ann");
  EXPECT_EQ(g_bcUI.m_instantMsgInput.m_bVisible, 1);
  g_bcUI.CloseInstantMsgInput();
  EXPECT_EQ(g_bcUI.m_instantMsgInput.m_bVisible, 0);
}
}  // namespace

namespace {
// One log for both callbacks: the word tells which ran, the numbers which arguments it got, and
// the order of the entries which came first. It outlives each test, so SetUp clears it.
std::vector<std::string> g_boxCalls;
int32_t BoxOkButton(intptr_t a, intptr_t b, BCButton*) {
  g_boxCalls.push_back("ok " + std::to_string(a) + " " + std::to_string(b));
  return 1;
}
int32_t BoxEnter(intptr_t a, intptr_t b, BCButton*) {
  g_boxCalls.push_back("enter " + std::to_string(a) + " " + std::to_string(b));
  return 1;
}

class NumberBoxFrontTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    g_boxCalls.clear();
  }
};

// Box 23 runs the OK on its button and the Enter action on Enter, each
// with its own arguments.
TEST_F(NumberBoxFrontTest, TheButtonAndEnterRunTheirOwnActions) {
  // The call takes three groups of a callback and its two arguments, for OK, cancel and Enter, and
  // then the box number. The arguments 11, 12 and 21, 22 differ so that a mix-up between OK and
  // Enter would show in the log.
  ASSERT_EQ(
      g_bcUI.OpenNumberInputBox(BoxOkButton, 11, 12, BCUI::CloseNumberInputBoxCallback, 0, 0, BoxEnter, 21, 22, 23), 1);
  BCButton* ok = g_bcUI.m_inputBox[23].m_apButtons[0];
  ASSERT_NE(ok, nullptr);
  // Clicks the button directly, without mouse positions or the manager's mouse routing.
  ok->Click();
  EXPECT_EQ(g_boxCalls, std::vector<std::string>{"ok 11 12"});
  // The OK callback only logs, and the box still takes the key afterwards.
  g_bcUI.OnKeyDown(VK_RETURN);
  EXPECT_EQ(g_boxCalls, (std::vector<std::string>{"ok 11 12", "enter 21 22"}));
  // The cancel button closes the box.
  BCButton* cancel = g_bcUI.m_inputBox[23].m_apButtons[1];
  ASSERT_NE(cancel, nullptr);
  // Cancel is clicked only if the box is still open after Enter; either way it has to end up
  // closed.
  if (g_bcUI.IsInputBox23Open()) cancel->Click();
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0);
}
}  // namespace
