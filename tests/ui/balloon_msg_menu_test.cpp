// The balloon popup: its box, its choices and what a choice's callback may
// do to the balloon it sits in; and the two popup-menu windows built on it.
#include "ui/balloon_msg_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "ui/change_guild_job_menu_panel.h"
#include "ui/chingu_option_menu_panel.h"
#include "ui/ui_device_test.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"
#include "windows/social/friend_menu_actions.h"
#include "windows/social/friend_panel.h"

namespace {

// What the choices' callbacks did, and what the next one should do.
std::vector<intptr_t> g_calls;
// The callbacks get no pointer to the balloon, so a test whose choice closes, reopens or destroys
// it must set this before the click.
BCBalloonMsgMenu* g_balloon = nullptr;
// Points at a menu on the test's own stack; PopupMenuTest::TearDown clears it.
BCBalloonMenuPanel* g_panel = nullptr;

// Keeps the first argument alone. The tests give each choice a different number, so g_calls shows
// which choices ran and in what order.
int32_t Record(intptr_t a, intptr_t, BCButton*) {
  g_calls.push_back(a);
  return 1;
}
// Close() runs here while the balloon is still handing out the release that led to this call,
// which is the case the deferred close exists for.
int32_t RecordAndClose(intptr_t a, intptr_t, BCButton*) {
  g_calls.push_back(a);
  g_balloon->Close();
  return 1;
}
// Opens at 100, 300, the same point as the test's first opening and again with two choices and no
// lines, so the new first choice lies where the old one did. The arguments 100 and 200 tell the
// new choices from the old 1 and 2.
int32_t RecordAndReopen(intptr_t a, intptr_t, BCButton*) {
  g_calls.push_back(a);
  const char* choices[BALLOON_CHOICE_COUNT] = {"new one", "new two"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0] = {&Record, 100, 0};
  actions[1] = {&Record, 200, 0};
  g_balloon->Open(100, 300, nullptr, choices, actions);
  return 1;
}
// g_balloon keeps its old value after this; the test that uses it sets the pointer to null once
// the event is over.
int32_t RecordAndDestroy(intptr_t a, intptr_t, BCButton*) {
  g_calls.push_back(a);
  DestroyBalloon(g_balloon);
  return 1;
}
// Reopens at x 400 where the test opened at 300, so the left edge shows which balloon is being
// looked at.
int32_t ReopenThePanel(intptr_t a, intptr_t, BCButton*) {
  g_calls.push_back(a);
  g_panel->OpenPopupAt(400, 400);
  return 1;
}

// Gives each test the fonts, a text list with the ids the balloon and the menus look up, and an
// empty g_calls. Expected positions are built from the measured line height m_c, so they don't
// depend on one font's metrics.
class BalloonTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    // The fonts must exist before the line height below can be measured.
    ASSERT_TRUE(m_fonts.Create());
    m_c = TextHeightIn(g_pDxFonts[BALLOON_FONT], "A");
    ASSERT_GT(m_c, 0);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // All the strings are built before the first c_str() is taken: a push_back can move the
    // strings and leave earlier pointers dangling. As a member, m_texts also outlives the list's
    // Release() in TearDown.
    for (int id : {254, 376, 377, 549, 622, 624, 626, 628, 1491, 1723}) {
      m_texts.push_back("text " + std::to_string(id));
    }
    int i = 0;
    for (int id : {254, 376, 377, 549, 622, 624, 626, 628, 1491, 1723})
      g_bcTextList.Insert(id, m_texts[size_t(i++)].c_str());
    g_calls.clear();
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcTextList.Release();
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  // The centre of a choice button.
  static void Centre(const BCButton* b, int* x, int* y) {
    *x = (b->m_iLeft + b->m_iRight) / 2;
    *y = (b->m_iTop + b->m_iBottom) / 2;
  }
  // Press and release at one point. A button counts a click when both land on it, so a release
  // alone would not run its callback.
  void Click(BCUIObject* target, int x, int y) {
    target->OnLButtonDown(x, y);
    target->OnLButtonUp(x, y);
  }

  UiFontSet m_fonts;
  int m_c = 0;  // the height of a line in the balloon's font
  std::vector<std::string> m_texts;
};

TEST_F(BalloonTest, TheBoxStandsAboveThePointWithTheChoicesBelowTheLines) {
  BCBalloonMsgMenu b;
  const char* lines[BALLOON_OPEN_LINES] = {"one", "two"};
  const char* choices[BALLOON_CHOICE_COUNT] = {"yes", "no", "later"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  for (int i = 0; i < 3; ++i) actions[i] = {&Record, i, 0};
  EXPECT_EQ(b.Open(100, 300, lines, choices, actions), &b);
  // With lines and choices 14 pixels high: 300 - 28 - (42 + 16) = 214.
  EXPECT_EQ(b.m_iTop, 300 - 2 * m_c - (3 * m_c + 16));
  EXPECT_EQ(b.m_iBottom, 300);
  EXPECT_EQ(b.m_iLeft, 100);
  int widest = 0;
  // The width comes from the widest of the lines and the choices together, not from the lines
  // alone.
  for (const char* t : {"one", "two", "yes", "no", "later"}) widest = std::max(widest, TextWidthIn(g_pDxFonts[3], t));
  EXPECT_EQ(b.m_iRight, 100 + widest + 16);
  EXPECT_EQ(b.m_aiLineX[1], 109);
  EXPECT_EQ(b.m_aiLineY[1], b.m_iTop + 7 + m_c);
  // The choices' block is 3 * 14 + 16 = 58 high and starts at 242; with 7 pixels of margin the
  // three choices start at 249, 263 and 277.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(b.m_apChoices[i], nullptr);
    EXPECT_EQ(b.m_apChoices[i]->m_iLeft, 109);
    EXPECT_EQ(b.m_apChoices[i]->m_iTop, 300 - (3 * m_c + 16) + i * m_c + 7);
    EXPECT_EQ(b.m_apChoices[i]->m_dwColor, 0xFFFFFF00u);
    EXPECT_EQ(b.m_apChoices[i]->m_dwHoverColor, 0xFFFF0000u);
  }
  EXPECT_EQ(b.m_apChoices[3], nullptr);
  // Visible, it takes every mouse event, near or far.
  EXPECT_EQ(b.HitTest(100, 300), 1);
  // The left and bottom edges, 100 and 300, still belong to the box; one pixel further left does
  // not. The hit test keeps to the box although the mouse handlers do not.
  EXPECT_EQ(b.HitTest(99, 300), 0);
  EXPECT_EQ(b.OnMouseMove(900, 700), 1);
  int x, y;
  Centre(b.m_apChoices[1], &x, &y);
  Click(&b, x, y);
  EXPECT_EQ(g_calls, std::vector<intptr_t>{1});
  b.Close();
  // Outside an event Close() frees the buttons at once, with no wait for a later call.
  EXPECT_EQ(b.m_apChoices[0], nullptr);
  EXPECT_EQ(b.OnLButtonUp(x, y), 0) << "hidden";
}

TEST_F(BalloonTest, TheBoxKeepsInsideTheScreen) {
  BCBalloonMsgMenu b;
  const char* lines[BALLOON_OPEN_LINES] = {"line"};
  const int w = TextWidthIn(g_pDxFonts[3], "line"), h = m_c;
  // The height of the choices' block when it holds none: the 16 pixels of margin remain.
  const int buttons = 16;  // no choices
  b.Open(2, 3, lines, nullptr, nullptr);
  // Asked for 2, 3, the box moves in to 5, 5. Both clamped boxes in this test are w + 18 wide, two
  // more than the w + 16 that the unclamped box has in the test above.
  EXPECT_EQ(b.m_iLeft, 5);
  EXPECT_EQ(b.m_iRight, 16 + w + 7);
  EXPECT_EQ(b.m_iTop, 5);
  EXPECT_EQ(b.m_iBottom, buttons + h + 5);
  b.Open(1020, 900, lines, nullptr, nullptr);
  // The far edges stop 6 pixels short of the 1024 by 768 screen. With a 14 pixel line the top is
  // 768 - 16 - 14 - 6 = 732, which leaves the same height of 30 as at the near corner.
  EXPECT_EQ(b.m_iRight, 1018);
  EXPECT_EQ(b.m_iLeft, 1024 - 16 - w - 8);
  EXPECT_EQ(b.m_iBottom, 762);
  EXPECT_EQ(b.m_iTop, 768 - buttons - h - 6);
}

TEST_F(BalloonTest, OpenTextCentresOneLineAndItsButton) {
  g_iScreenWidth = 800;
  g_iScreenHeight = 600;
  // The fixed numbers below hold for a text exactly 200 pixels wide: the box is 204 wide, so its
  // left edge is (800 - 204) / 2 = 298.
  const std::string text = TextOfWidth(g_pDxFonts[3], 200);
  ASSERT_FALSE(text.empty());
  BCBalloonMsgMenu b;
  b.OpenText(text.c_str(), &Record);
  // With c = H = 14: left 298, top 283.
  EXPECT_EQ(b.m_iLeft, 298);
  EXPECT_EQ(b.m_iTop, (600 - 2 * m_c - 4) / 2 - 1);
  EXPECT_EQ(b.m_iRight, 298 + 204);
  EXPECT_EQ(b.m_iBottom, b.m_iTop + 2 * m_c + 5);
  EXPECT_EQ(b.m_aiLineX[0], 300);
  EXPECT_EQ(b.m_aiLineY[0], b.m_iTop + 2);
  ASSERT_NE(b.m_apChoices[0], nullptr);
  // The caller passes no label: the button takes its text from the text list, id 254.
  EXPECT_STREQ(b.m_apChoices[0]->m_szText, "text 254");
  EXPECT_EQ(b.m_apChoices[0]->m_iLeft, 300 + (200 - TextWidthIn(g_pDxFonts[3], "text 254")) / 2);
  EXPECT_EQ(b.m_apChoices[0]->m_iTop, b.m_iBottom - m_c - 2);
  EXPECT_EQ(b.m_apChoices[1], nullptr);
  int x, y;
  Centre(b.m_apChoices[0], &x, &y);
  Click(&b, x, y);
  // OpenText takes a callback without arguments, so the callback's first argument arrives as 0.
  EXPECT_EQ(g_calls, std::vector<intptr_t>{0});
}

TEST_F(BalloonTest, OpenExAddsLinesBelowAndReusesTheButtonsItHolds) {
  BCBalloonMsgMenu b;
  const char* lines[BALLOON_OPEN_LINES] = {"kept"};
  const char* choices[BALLOON_CHOICE_COUNT] = {"a", "b"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0] = {&Record, 1, 0};
  actions[1] = {&Record, 2, 0};
  b.Open(300, 400, lines, choices, actions);
  BCTxtButton* held = b.m_apChoices[0];
  const char* more[BALLOON_OPEN_LINES] = {"added"};
  const char* exChoices[BALLOON_CHOICE_COUNT_EX] = {"c", "d", "e"};  // "e" has no button
  BalloonAction exActions[BALLOON_CHOICE_COUNT_EX];
  for (int i = 0; i < 3; ++i) exActions[i] = {&Record, 10 + i, 0};
  b.OpenEx(300, 400, more, exChoices, exActions);
  EXPECT_STREQ(b.m_aszLines[0], "kept");
  // The added lines go into the slots after the BALLOON_OPEN_LINES that Open fills, so the two
  // sets cannot overwrite each other.
  EXPECT_STREQ(b.m_aszLines[BALLOON_OPEN_LINES], "added");
  // The same button object serves again with a new text and action, so a pointer taken before
  // OpenEx still points at a live button.
  EXPECT_EQ(b.m_apChoices[0], held);
  EXPECT_STREQ(b.m_apChoices[0]->m_szText, "c");
  EXPECT_EQ(b.m_apChoices[2], nullptr);
  // Two lines stand above a choices' block one line high, although two buttons are held: with 14
  // pixel lines, 400 - 30 - 28 = 342. The width adds 4 to the widest line here, where Open adds
  // 16.
  EXPECT_EQ(b.m_iTop, 400 - (m_c + 16) - 2 * m_c);
  int widest = std::max(TextWidthIn(g_pDxFonts[3], "kept"), TextWidthIn(g_pDxFonts[3], "added"));
  EXPECT_EQ(b.m_iRight, 300 + widest + 4);
  int x, y;
  Centre(b.m_apChoices[0], &x, &y);
  Click(&b, x, y);
  EXPECT_EQ(g_calls, std::vector<intptr_t>{10});
}

TEST_F(BalloonTest, ALineHoldsAt255BytesCutOnACharacter) {
  const std::string hangul = PlatUtf8ToCodePage("가나다라마바사아자차", CODE_PAGE_KOREAN);
  // Two single bytes, then characters of two bytes each, so every Korean character starts at an
  // even offset. A cut at 255 bytes would split the one at 254 and 255, which is why 254 bytes are
  // expected.
  std::string text = "ab";
  while (text.size() < 400) text += hangul;
  const char* lines[BALLOON_OPEN_LINES] = {text.c_str()};
  BCBalloonMsgMenu b;
  b.Open(300, 400, lines, nullptr, nullptr);
  EXPECT_EQ(std::string(b.m_aszLines[0]), text.substr(0, 254));
}

TEST_F(BalloonTest, AChoiceThatClosesTheBalloonLetsTheReleaseReachTheOthers) {
  BCBalloonMsgMenu b;
  g_balloon = &b;
  const char* choices[BALLOON_CHOICE_COUNT] = {"first", "second", "third"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0] = {&RecordAndClose, 1, 0};
  actions[1] = {&Record, 2, 0};
  actions[2] = {&Record, 3, 0};
  b.Open(300, 400, nullptr, choices, actions);
  // The third choice lies on the first, so one release reaches both.
  b.m_apChoices[2]->MoveTo(b.m_apChoices[0]->m_iLeft, b.m_apChoices[0]->m_iTop);
  int x, y;
  Centre(b.m_apChoices[0], &x, &y);
  EXPECT_EQ(b.OnLButtonDown(x, y), 1);
  EXPECT_EQ(b.OnLButtonUp(x, y), 1);
  // The second choice stays in its own place and is not hit. The third still runs after the first
  // has closed the balloon, so the buttons must live until the loop over them ends.
  EXPECT_EQ(g_calls, (std::vector<intptr_t>{1, 3}));
  // Closed once the event was done: hidden, the buttons freed.
  EXPECT_EQ(b.m_bVisible, 0);
  // The request is cleared once carried out.
  EXPECT_EQ(b.m_bCloseRequested, 0);
  for (BCTxtButton* choice : b.m_apChoices) EXPECT_EQ(choice, nullptr);
}

TEST_F(BalloonTest, AChoiceThatOpensTheBalloonAgainKeepsTheOldButtonsUntilTheEventEnds) {
  BCBalloonMsgMenu b;
  g_balloon = &b;
  const char* choices[BALLOON_CHOICE_COUNT] = {"first", "second"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0] = {&RecordAndReopen, 1, 0};
  actions[1] = {&Record, 2, 0};
  b.Open(100, 300, nullptr, choices, actions);
  b.m_apChoices[1]->MoveTo(b.m_apChoices[0]->m_iLeft, b.m_apChoices[0]->m_iTop);
  int x, y;
  Centre(b.m_apChoices[0], &x, &y);
  b.OnLButtonDown(x, y);
  b.OnLButtonUp(x, y);
  // The old second choice still had the release; the new choices did not.
  EXPECT_EQ(g_calls, (std::vector<intptr_t>{1, 2}));
  EXPECT_EQ(b.m_bVisible, 1);
  ASSERT_NE(b.m_apChoices[0], nullptr);
  EXPECT_STREQ(b.m_apChoices[0]->m_szText, "new one");
  // The same point now lies on the new first choice, which shows that the new buttons take clicks
  // once the old event is over.
  Click(&b, x, y);
  EXPECT_EQ(g_calls, (std::vector<intptr_t>{1, 2, 100}));
}

TEST_F(BalloonTest, ABalloonDestroyedByItsOwnChoiceGoesOnlyAfterTheEvent) {
  // On the heap, because DestroyBalloon deletes it; the other tests keep theirs on the stack.
  g_balloon = new BCBalloonMsgMenu;
  const char* choices[BALLOON_CHOICE_COUNT] = {"first", "second"};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0] = {&RecordAndDestroy, 1, 0};
  actions[1] = {&Record, 2, 0};
  g_balloon->Open(100, 300, nullptr, choices, actions);
  // With the second choice under the same point, the balloon still has a button to serve after the
  // callback that destroys it, so an early delete would be a use after free.
  g_balloon->m_apChoices[1]->MoveTo(g_balloon->m_apChoices[0]->m_iLeft, g_balloon->m_apChoices[0]->m_iTop);
  int x, y;
  Centre(g_balloon->m_apChoices[0], &x, &y);
  g_balloon->OnLButtonDown(x, y);
  g_balloon->OnLButtonUp(x, y);  // deletes the balloon at its end (ASan checks the order)
  EXPECT_EQ(g_calls, (std::vector<intptr_t>{1, 2}));
  g_balloon = nullptr;
  // A null balloon is accepted and does nothing.
  DestroyBalloon(nullptr);
}

class PopupMenuTest : public BalloonTest {
 protected:
  void TearDown() override {
    g_panel = nullptr;
    BalloonTest::TearDown();
  }
  // Skips empty slots, so it checks the order of the choices but not their slots. A menu that has
  // never made a balloon gives an empty list.
  std::vector<std::string> ChoiceTexts(const BCBalloonMenuPanel& panel) {
    std::vector<std::string> out;
    if (!panel.m_pBalloon) return out;
    for (BCTxtButton* b : panel.m_pBalloon->m_apChoices)
      if (b) out.push_back(b->m_szText);
    return out;
  }
};

TEST_F(PopupMenuTest, TheFriendMenuOffersItsThreeActions) {
  BCChinguOptionMenuPanel menu;
  EXPECT_EQ(menu.m_iPanelId, 50);
  EXPECT_EQ(menu.Init(nullptr, 0), 1);
  EXPECT_EQ(menu.HitTest(300, 300), 0) << "no balloon yet";
  menu.OpenPopupAt(300, 400);
  EXPECT_EQ(menu.m_bVisible, 1);
  EXPECT_EQ(ChoiceTexts(menu), (std::vector<std::string>{"text 549", "text 1491", "text 1723"}));
  // The callbacks are compared, not run.
  EXPECT_EQ(menu.m_pBalloon->m_apChoices[0]->m_pfnLCallback, &OnFriendGoTo);
  EXPECT_EQ(menu.m_pBalloon->m_apChoices[1]->m_pfnLCallback, &OnFriendInstantMsg);
  EXPECT_EQ(menu.m_pBalloon->m_apChoices[2]->m_pfnLCallback, &OnFriendWhisper);
  EXPECT_EQ(menu.HitTest(300, 400), 1);
  EXPECT_EQ(menu.Toggle(), 1);
  EXPECT_EQ(menu.m_bVisible, 1);
  // A release on the balloon keeps the menu; one elsewhere closes it.
  EXPECT_EQ(menu.OnLButtonUp(300, 400), 1);
  EXPECT_EQ(menu.m_bVisible, 1);
  EXPECT_EQ(menu.OnLButtonUp(900, 100), 1);
  EXPECT_EQ(menu.m_bVisible, 0);
  EXPECT_NE(menu.m_pBalloon, nullptr) << "the balloon stays until the next open";
  EXPECT_EQ(menu.OnLButtonUp(300, 400), 0) << "hidden";
}

TEST_F(PopupMenuTest, TheGuildMenuShowsTheJobsThePlayerMayGive) {
  BCVoUnit unit;
  g_bcMyUnit.Set(&unit);
  // The player's own rank, then the texts expected in order, with the job each one passes as its
  // first argument. Rank 3 loses jobs 1 and 3 from the full list; ranks 2 and 0 get no choices,
  // and the menu stays hidden.
  struct Case {
    int job;
    std::vector<std::string> texts;
    std::vector<intptr_t> jobs;
  } cases[] = {
      {1, {"text 622", "text 376", "text 624", "text 626", "text 377", "text 628"}, {1, 3, 4, 5, 6, 2}},
      {3, {"text 624", "text 626", "text 377", "text 628"}, {4, 5, 6, 2}},
      {2, {}, {}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    BCChangeGuildJobMenuPanel menu;
    EXPECT_EQ(menu.m_iPanelId, 34);
    // The rank must be set before the menu opens, as the opening picks the choices.
    unit.m_byGuildRank = uint8_t(c.job);
    menu.OpenPopupAt(300, 400);
    EXPECT_EQ(ChoiceTexts(menu), c.texts);
    EXPECT_EQ(menu.m_bVisible, c.texts.empty() ? 0 : 1);
    for (size_t i = 0; i < c.jobs.size(); ++i) {
      EXPECT_EQ(menu.m_pBalloon->m_apChoices[i]->m_pfnLCallback, &OnGuildJobChoice);
      EXPECT_EQ(menu.m_pBalloon->m_apChoices[i]->m_iLArg1, c.jobs[i]);
    }
  }
  // A choice asks for its job; the friend menu's choices reach their actions.
  unit.m_byGuildRank = 3;
  // Starts at another value so that the change shows: for rank 3 the choice at index 2 is "text
  // 377", which carries job 6.
  g_iGuildJobTarget = 2;
  BCChangeGuildJobMenuPanel menu;
  menu.OpenPopupAt(300, 400);
  int x, y;
  Centre(menu.m_pBalloon->m_apChoices[2], &x, &y);
  Click(&menu, x, y);
  // The job change question takes the chosen job for its confirmation.
  EXPECT_EQ(g_iGuildJobTarget, 6);
  BCChinguOptionMenuPanel friends;
  friends.OpenPopupAt(300, 400);
  // The move to the friend is the friend window's own action, no stand-in.
  EXPECT_EQ(friends.m_pBalloon->m_apChoices[0]->m_pfnLCallback, &OnFriendGoTo);
  // The instant message opens the writer; the whisper makes the friend the
  // whisper partner.
  std::strcpy(g_selectedFriend.szName, "Ann");
  g_szLastWhisperName[0] = 0;
  g_bcUI.m_instantMsgInput.Close();
  // Starts at 1 to leave out the move to the friend. Each opening makes new buttons, so the centre
  // is worked out again every time.
  for (int i = 1; i < 3; ++i) {
    friends.OpenPopupAt(300, 400);
    Centre(friends.m_pBalloon->m_apChoices[i], &x, &y);
    Click(&friends, x, y);
  }
  EXPECT_EQ(g_bcUI.m_instantMsgInput.m_bVisible, 1);
  EXPECT_STREQ(g_szLastWhisperName, "Ann");
  // These are globals shared with other tests, so they are put back to closed and empty.
  g_bcUI.m_instantMsgInput.Close();
  g_selectedFriend.szName[0] = 0;
  g_szLastWhisperName[0] = 0;

  g_bcMyUnit.Reset();
  BCChangeGuildJobMenuPanel none;
  none.OpenPopupAt(300, 400);
  EXPECT_EQ(none.m_bVisible, 0) << "no player unit";
}

TEST_F(PopupMenuTest, AChoiceThatReopensTheMenuReplacesTheBalloonAfterTheEvent) {
  BCChinguOptionMenuPanel menu;
  g_panel = &menu;
  menu.OpenPopupAt(300, 400);
  BCBalloonMsgMenu* first = menu.m_pBalloon;
  // Swaps the callbacks on the live buttons, so that the first choice reopens the menu and the
  // second, moved under it, records that it was still served.
  first->m_apChoices[0]->m_pfnLCallback = &ReopenThePanel;
  first->m_apChoices[0]->m_iLArg1 = 7;
  first->m_apChoices[1]->MoveTo(first->m_apChoices[0]->m_iLeft, first->m_apChoices[0]->m_iTop);
  first->m_apChoices[1]->m_pfnLCallback = &Record;
  first->m_apChoices[1]->m_iLArg1 = 8;
  int x, y;
  Centre(first->m_apChoices[0], &x, &y);
  menu.OnLButtonDown(x, y);
  menu.OnLButtonUp(x, y);  // the old balloon is freed at the end of its event
  EXPECT_EQ(g_calls, (std::vector<intptr_t>{7, 8}));
  ASSERT_NE(menu.m_pBalloon, nullptr);
  EXPECT_EQ(menu.m_pBalloon->m_iLeft, 400);
  // The release lay outside the new balloon: the menu closed itself.
  EXPECT_EQ(menu.m_bVisible, 0);
}

}  // namespace
