// The message box: wrapping, the types' buttons and keys, the count-downs on
// a fake clock, the pending message, the extra and short texts, and a box
// replaced from inside its own button.
#include "ui/message_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "platform/system/clock.h"
#include "ui/closing_countdown.h"

namespace {

// One recorded callback run. The field which holds the number its callback pushes: 1 for Ok, 2 for
// Cancel, 3 for Ok2 and 4 for ShowAgain, so a test can tell who ran and with which arguments.
struct Call {
  int which;
  intptr_t a, b;
  BCButton* button;
};
// Shared by the callbacks and emptied in SetUp, so the sizes and indexes a test checks add up over
// its whole body unless it clears the list itself.
std::vector<Call> g_calls;
int32_t Ok(intptr_t a, intptr_t b, BCButton* button) {
  g_calls.push_back({1, a, b, button});
  return 1;
}
int32_t Cancel(intptr_t a, intptr_t b, BCButton* button) {
  g_calls.push_back({2, a, b, button});
  return 1;
}
int32_t Ok2(intptr_t a, intptr_t b, BCButton* button) {
  g_calls.push_back({3, a, b, button});
  return 1;
}

// Eight pixels a byte, twelve high: widths the tests can count.
void EightPerByte(int, int, const char* text, int* width, int* height) {
  *width = int(std::string(text).size()) * 8;
  *height = 12;
}
// Every text fits: only the byte limit can end a line.
void NoWidth(int, int, const char*, int* width, int* height) {
  *width = 0;
  *height = 12;
}

// Each test drives one real BCMessageMenu through public calls. The text measuring hook and the
// clock are replaced, which makes line breaks and time-outs exact numbers; the hooks and the
// nation code are saved in SetUp and put back in TearDown.
class MessageMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    m_savedHooks = g_messageMenuHooks;
    // With 8 pixels a byte, a line's limit in pixels turns into a byte count: 262 / 8 leaves 32
    // whole bytes.
    g_messageMenuHooks.pfnMeasureText = EightPerByte;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    // The tests' start and now constants repeat this 100000; change them together.
    PlatSetFakeClock(100000);
    // The text list is global and may already be filled, so it is initialised just when it is too
    // small. The text put in here is the one the thirty-second box shows on its first line.
    if (g_bcTextList.GetMaxId() < 2000) g_bcTextList.Init(2000);
    g_bcTextList.TryInsert(MESSAGE_MENU_TEXT_COUNTDOWN, "Closing");
  }
  void TearDown() override {
    PlatClearFakeClock();
    g_messageMenuHooks = m_savedHooks;
    g_iNationCode = m_savedNation;
  }
  // Copies the three line buffers, so one comparison also catches text left in a line that should
  // be empty.
  std::vector<std::string> Lines() { return {m_box.m_aszLines[0], m_box.m_aszLines[1], m_box.m_aszLines[2]}; }
  // A full click (press and release) at a button's top-left pixel.
  int ClickButton(int slot) {
    // The slot is an index into m_apButtons, whose order depends on the box's type: slot 0 is yes
    // in a yes/no box but cancel in the five-second box.
    BCButton* button = m_box.m_apButtons[slot];
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return 0;
    // The position is copied before the click because the callback may replace the box's buttons;
    // the pointer must not be read again after the press and release.
    const int x = button->m_iLeft, y = button->m_iTop;
    m_box.OnLButtonDown(x, y);
    return m_box.OnLButtonUp(x, y);
  }
  // Clears the old controls and shows a box with the fixed arguments 11 and 22, so a callback that
  // receives zeros instead can be told apart.
  void Show(const char* text, int type, UIButtonCallback ok = Ok, UIButtonCallback cancel = Cancel,
            int enterBlocked = 0, int escapeCloses = 0) {
    m_box.ClearControls();
    m_box.ShowMessage(text, type, ok, cancel, 11, 22, Ok2, 0, enterBlocked, 0, 0, escapeCloses);
  }

  MessageMenuHooks m_savedHooks;
  int m_savedNation = 0;
  BCMessageMenu m_box;
};

TEST_F(MessageMenuTest, WrappingBreaksAtTheMarkerTheWidthAndEightyBytes) {
  // The field narrow picks the measuring hook that reports width 0, which leaves the byte limit as
  // the one thing that can end a line.
  struct Case {
    const char* what;
    std::string text;
    int nation;
    bool narrow;
    std::vector<std::string> lines;
  } cases[] = {
      {"upper-case marker", "abc<BR>def", 0, false, {"abc", "def", ""}},
      {"lower-case marker", "abc<br>def", 0, false, {"abc", "def", ""}},
      {"mixed-case marker", "abc<bR>def", 0, false, {"abc", "def", ""}},
      {"a blank before the bracket is text", "abc<BR >def", 0, false, {"abc<BR >def", "", ""}},
      {"a final marker leaves an empty line", "abc<BR>", 0, false, {"abc", "", ""}},
      {"control bytes are skipped",
       "a\tb\x7f"
       "c\x01",
       0,
       false,
       {"abc", "", ""}},
      {"past the third line is dropped", "a<BR>b<BR>c<BR>d", 0, false, {"a", "b", "c"}},
      // 262 pixels: 32 bytes of 8 fit, the 33rd starts the next line.
      {"the width of the Korean edition", std::string(40, 'w'), 0, false, {std::string(32, 'w'), "wwwwwwww", ""}},
      {"the width of the Kel edition", std::string(30, 'k'), 3, false, {std::string(28, 'k'), "kk", ""}},
      {"the width of the global edition", std::string(52, 'g'), 4, false, {std::string(50, 'g'), "gg", ""}},
      {"narrow characters stop at 80 bytes",
       std::string(170, 'n'),
       4,
       true,
       {std::string(80, 'n'), std::string(80, 'n'), std::string(10, 'n')}},
      {"a double-byte character does not straddle byte 80",
       std::string(79, 'd') + "\xB0\xA1" + "e",
       4,
       true,
       {std::string(79, 'd'),
        "\xB0\xA1"
        "e",
        ""}},
  };
  // One box serves all the cases, so a line that a longer earlier text filled must come back
  // empty. The other editions' widths follow from the counts: 28 bytes are 224 pixels and 50 bytes
  // are 400. In the double-byte case 79 + 2 = 81 passes the 80-byte limit, so the pair moves whole
  // to the second line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    g_messageMenuHooks.pfnMeasureText = c.narrow ? NoWidth : EightPerByte;
    Show(c.text.c_str(), MESSAGE_TYPE_OK);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(MessageMenuTest, TheBoxIsCentredAndItsButtonsSitByType) {
  // An empty position list means the type has no buttons. Type 42 stands for an unknown type,
  // which still opens the box.
  struct Case {
    int type;
    int nation;
    std::vector<std::pair<int, int>> at;  // relative to the box
  } cases[] = {
      {MESSAGE_TYPE_OK, 0, {{106, 123}}},
      {MESSAGE_TYPE_YES_NO, 0, {{47, 122}, {162, 122}}},
      {MESSAGE_TYPE_CASH_OK, 4, {{218, 99}}},
      {MESSAGE_TYPE_YES_NO_CUT, 0, {{109, 123}, {200, 123}, {17, 123}}},
      {MESSAGE_TYPE_YES_CUT_BLOCK, 0, {{103, 99}, {179, 99}, {29, 99}}},
      {MESSAGE_TYPE_YES_CUT_BLOCK, 4, {{142, 99}, {218, 99}, {68, 99}}},
      {MESSAGE_TYPE_NOTICE, 0, {}},
      {42, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    g_iNationCode = c.nation;
    Show("x", c.type);
    // No picture here, so the box has no size: its corner is the centre.
    EXPECT_EQ(m_box.m_iBoxX, 512);
    EXPECT_EQ(m_box.m_iBoxY, 384);
    EXPECT_EQ(m_box.m_iState, MENU_STATE_OPEN);
    EXPECT_EQ(m_box.m_iTag, MESSAGE_TAG_MESSAGE);
    // Counts the buttons found in slot order, so positions are matched to non-null slots. The
    // ASSERT_LT in the loop stops before an extra button would index past the expected list, and
    // the check after it catches a missing one.
    size_t n = 0;
    for (BCButton* b : m_box.m_apButtons) {
      if (b == nullptr) continue;
      ASSERT_LT(n, c.at.size());
      EXPECT_EQ(b->m_iLeft, 512 + c.at[n].first);
      EXPECT_EQ(b->m_iTop, 384 + c.at[n].second);
      EXPECT_EQ(b->m_pOwner, &m_box);
      ++n;
    }
    EXPECT_EQ(n, c.at.size());
  }
  m_box.ClearControls();
  // The offsets 5 and 7 move this type differently: x is 512 + 5 = 517, while y is 30 and not 384
  // + 7, so its height does not start from the screen's centre.
  m_box.ShowMessage("x", MESSAGE_TYPE_COUNTDOWN_30, Ok, nullptr, 0, 0, nullptr, 0, 0, 5, 7, 0);
  EXPECT_EQ(m_box.m_iBoxX, 517);
  EXPECT_EQ(m_box.m_iBoxY, 30);
}

TEST_F(MessageMenuTest, EnterPressesTheFirstButtonUnlessBlocked) {
  Show("Go?", MESSAGE_TYPE_YES_NO);
  // Key 13 is Enter and 32 is the space bar. Both run the first button's callback with its own
  // arguments and leave the box open, which is why the space key can add a second call.
  EXPECT_EQ(m_box.OnKey(13), 1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].which, 1);
  EXPECT_EQ(g_calls[0].a, 11);
  EXPECT_EQ(g_calls[0].b, 22);
  ASSERT_NE(g_calls[0].button, nullptr);
  EXPECT_EQ(g_calls[0].button->m_pOwner, &m_box);
  EXPECT_EQ(m_box.OnKey(32), 1);
  EXPECT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(m_box.OnKey(65), 0);

  Show("Go?", MESSAGE_TYPE_YES_NO, Ok, Cancel, 1);
  EXPECT_EQ(m_box.OnKey(13), 0);
  // The block has to hold in the direct entry as well as through OnKey.
  EXPECT_EQ(m_box.OnEnterKey(), 0);
  EXPECT_EQ(g_calls.size(), 2u);

  // No clicks from the keyboard for the other types, or a closed box.
  Show("Go?", MESSAGE_TYPE_JUMP);
  EXPECT_EQ(m_box.OnKey(13), 0);
  Show("Go?", MESSAGE_TYPE_OK);
  m_box.Close();
  EXPECT_EQ(m_box.OnKey(13), 0);
  EXPECT_EQ(g_calls.size(), 2u);

  // The no button calls cancel with zeros.
  Show("Go?", MESSAGE_TYPE_YES_NO);
  // Slot 1 is the no button.
  EXPECT_EQ(ClickButton(1), 1);
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[2].which, 2);
  EXPECT_EQ(g_calls[2].a, 0);
  EXPECT_EQ(g_calls[2].b, 0);
}

TEST_F(MessageMenuTest, EscapeClosesOnlyWhenAllowed) {
  Show("x", MESSAGE_TYPE_OK, Ok, Cancel, 0, 0);
  EXPECT_EQ(m_box.OnKey(27), 0);
  EXPECT_EQ(m_box.m_iState, MENU_STATE_OPEN);
  Show("x", MESSAGE_TYPE_OK, Ok, Cancel, 0, 1);
  EXPECT_EQ(m_box.OnKey(27), 1);
  EXPECT_EQ(m_box.m_iState, MENU_STATE_CLOSING);
  // Escape closes the box without running either callback.
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMenuTest, TheFiveSecondBoxCountsDownAndTimesOut) {
  const uint32_t start = 100000;
  Show(" s left", MESSAGE_TYPE_COUNTDOWN_5);
  for (int second = 0; second < 5; ++second) {
    SCOPED_TRACE(second);
    // Half a second into each second, the number shown is the remaining time rounded up: after
    // 4500 ms, 500 ms are left and the text says 1.
    PlatSetFakeClock(start + uint32_t(second) * 1000 + 500);
    m_box.Draw();
    EXPECT_EQ(Lines()[0], std::to_string(5 - second) + " s left");
    m_box.Tick();
    EXPECT_EQ(m_box.m_iState, MENU_STATE_OPEN);
  }
  PlatSetFakeClock(start + 4967);  // 33 ms before the time-out, so the next tick runs
  m_box.Tick();
  EXPECT_TRUE(g_calls.empty());
  // Exactly 33 ms after the last tick, so this tick is due, and exactly 5000 ms after the box was
  // shown.
  PlatSetFakeClock(start + 5000);
  m_box.Tick();
  ASSERT_EQ(g_calls.size(), 1u);
  // A time-out runs the OK callback with zeros, not with 11 and 22.
  EXPECT_EQ(g_calls[0].which, 1);
  EXPECT_EQ(g_calls[0].a, 0);
  EXPECT_EQ(g_calls[0].b, 0);
  ASSERT_NE(g_calls[0].button, nullptr);
  EXPECT_EQ(g_calls[0].button->m_pOwner, &m_box);  // the box, through its caller
  EXPECT_EQ(m_box.m_iState, MENU_STATE_CLOSING);
  // A closing box must not time out a second time.
  PlatSetFakeClock(start + 9000);
  m_box.Tick();
  EXPECT_EQ(g_calls.size(), 1u);

  // Cancel first calls cancel with the box's two arguments.
  PlatSetFakeClock(start);
  Show(" s", MESSAGE_TYPE_COUNTDOWN_5);
  EXPECT_EQ(ClickButton(0), 1);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1].which, 2);
  EXPECT_EQ(g_calls[1].a, 11);
  EXPECT_EQ(g_calls[1].b, 22);
}

TEST_F(MessageMenuTest, TicksRunAtMostEveryThirtyThreeMilliseconds) {
  const uint32_t start = 100000;
  Show("", MESSAGE_TYPE_COUNTDOWN_5);
  // The time-out is at 5000 ms. After the tick at 4990 the next one that counts is at 4990 + 33 =
  // 5023, so a time-out can run a little late but is not lost.
  PlatSetFakeClock(start + 4990);
  m_box.Tick();  // ran: the last tick moves to 4990
  PlatSetFakeClock(start + 5010);
  m_box.Tick();  // 20 ms later: skipped although the time is up
  EXPECT_TRUE(g_calls.empty());
  PlatSetFakeClock(start + 5023);
  m_box.Tick();
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(MessageMenuTest, TheThirtySecondBoxCountsFromTheLoopsCountDownStart) {
  const uint32_t now = 100000;
  // 12 of the 30 seconds are gone before the box is shown, so it starts at 18; the moment of
  // showing does not matter.
  g_dwClosingCountdownStart = now - 12000;
  Show(" sec", MESSAGE_TYPE_COUNTDOWN_30);
  m_box.Draw();
  EXPECT_EQ(Lines()[0], "Closing");
  EXPECT_EQ(Lines()[1], "18 sec");
  // 12000 + 17967 = 29967 ms, just short of 30 seconds. The next tick comes 33 ms later, at
  // exactly 30000.
  PlatSetFakeClock(now + 17967);
  m_box.Tick();
  EXPECT_TRUE(g_calls.empty());
  PlatSetFakeClock(now + 18000);
  m_box.Tick();
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(m_box.m_iState, MENU_STATE_CLOSING);

  // Without an OK callback the box never closes by itself.
  PlatSetFakeClock(now);
  Show(" sec", MESSAGE_TYPE_COUNTDOWN_30, nullptr);
  // Runs far past the 30 seconds to show that the missing callback, not a late tick, keeps the box
  // open.
  for (uint32_t t = 0; t < 120000; t += 1000) {
    PlatSetFakeClock(now + t);
    m_box.Tick();
  }
  EXPECT_EQ(m_box.m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(MessageMenuTest, APendingMessageReplacesTheBoxAtTheNextRelease) {
  Show("first", MESSAGE_TYPE_YES_NO);
  // 300 bytes go in and 255 are kept.
  const std::string longText(300, 'p');
  EXPECT_EQ(m_box.SetPendingMessage(longText.c_str(), MESSAGE_TYPE_OK, Ok2, nullptr), 1);
  EXPECT_EQ(std::string(m_box.m_szPending), longText.substr(0, 255));
  // The type changes with the call, but the old text and buttons stay until a mouse release.
  EXPECT_EQ(m_box.m_iType, MESSAGE_TYPE_OK);  // at once

  m_box.SetPendingMessage("second", MESSAGE_TYPE_OK, Ok2, nullptr);
  // A second pending message overwrites the first. The release is handled in two steps: the old
  // button's callback, then the new box.
  EXPECT_EQ(ClickButton(0), 1);
  // The release went to the old box's yes first.
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].which, 1);
  EXPECT_EQ(m_box.m_bPending, 0);
  EXPECT_EQ(Lines()[0], "second");
  EXPECT_EQ(m_box.m_iType, MESSAGE_TYPE_OK);
  ASSERT_NE(m_box.m_apButtons[0], nullptr);
  EXPECT_EQ(m_box.m_apButtons[1], nullptr);
  EXPECT_EQ(m_box.m_apButtons[0]->m_pfnLCallback, Ok2);
  EXPECT_EQ(m_box.m_apButtons[0]->m_iLArg1, 0);

  // An empty pending text clears the box and shows nothing.
  m_box.SetPendingMessage(nullptr, MESSAGE_TYPE_OK, Ok2, nullptr);
  // This point is on no button, so the release alone triggers the replacement.
  m_box.OnLButtonUp(0, 0);
  EXPECT_EQ(m_box.m_iState, MENU_STATE_IDLE);
  EXPECT_EQ(m_box.m_apButtons[0], nullptr);
}

TEST_F(MessageMenuTest, ExtraTextsUnder256BytesAreKept) {
  const std::string fits(255, 'e'), tooLong(256, 'f');
  const char* end = m_box.SetExtraText(1, fits.c_str());
  // Success returns the address just past the copied terminator: 255 bytes + 1 = 256. A refusal
  // returns the source pointer unchanged and keeps the stored text, so callers compare the result
  // with what they passed.
  EXPECT_EQ(end, fits.c_str() + 256);
  EXPECT_EQ(std::string(m_box.GetExtraText(1)), fits);
  EXPECT_EQ(m_box.SetExtraText(1, tooLong.c_str()), tooLong.c_str());
  EXPECT_EQ(std::string(m_box.GetExtraText(1)), fits);
  const char* x = "x";
  EXPECT_EQ(m_box.SetExtraText(2, x), x);
  EXPECT_EQ(m_box.SetExtraText(-1, x), x);
  EXPECT_EQ(m_box.SetExtraText(0, nullptr), nullptr);
  EXPECT_STREQ(m_box.GetExtraText(0), "");
  EXPECT_EQ(m_box.GetExtraText(2), nullptr);
  EXPECT_EQ(m_box.GetExtraText(-1), nullptr);
}

TEST_F(MessageMenuTest, TheSpecialLayouts) {
  // Set by hand so that the check below proves the notice resets it.
  m_box.m_bEscapeCloses = 1;
  m_box.ShowGradeNotice(Ok);
  EXPECT_EQ(m_box.m_iTag, MESSAGE_TAG_GRADE_NOTICE);
  EXPECT_EQ(m_box.m_iType, MESSAGE_TYPE_NOTICE);
  EXPECT_EQ(m_box.m_bEscapeCloses, 0);
  // The grade notice has a button although ShowMessage gives the same type none.
  ASSERT_NE(m_box.m_apButtons[0], nullptr);
  EXPECT_EQ(m_box.m_apButtons[0]->m_iLeft, 512 + 106);

  m_box.ClearControls();
  const std::string shortText(20, 's');
  m_box.ShowCampaignEntry("Join<BR>now", shortText.c_str(), MESSAGE_TYPE_YES_NO, Ok, Cancel, 1, 2);
  EXPECT_EQ(std::string(m_box.m_szShort), std::string(16, 's'));
  EXPECT_EQ(m_box.m_bShortText, 1);
  EXPECT_EQ(Lines()[0], "Join<BR>now");  // no marker breaks here
  ASSERT_NE(m_box.m_apButtons[1], nullptr);
  // The campaign entry places its yes and no at 143 and 219, not at the 47 and 162 of a plain
  // yes/no box.
  EXPECT_EQ(m_box.m_apButtons[0]->m_iLeft, 512 + 143);
  EXPECT_EQ(m_box.m_apButtons[1]->m_iLeft, 512 + 219);

  m_box.ClearControls();
  m_box.ShowGwBox("War", MESSAGE_TYPE_YES_NO, Ok, Cancel, 1, 2);
  EXPECT_EQ(m_box.m_bGuildWarTerms, 1);
  ASSERT_NE(m_box.m_apButtons[1], nullptr);
  EXPECT_EQ(m_box.m_apButtons[0]->m_iTop, 384 + 186);
  m_box.ClearControls();
  EXPECT_EQ(m_box.m_bGuildWarTerms, 0);

  m_box.ShowHealthNotice(Ok);
  ASSERT_NE(m_box.m_apButtons[0], nullptr);
  EXPECT_EQ(m_box.m_apButtons[0]->m_iLeft, 512 + 81);
  EXPECT_EQ(m_box.m_apButtons[0]->m_iTop, 384 + 213);
}

// A yes button that puts a new message on its own box.
int32_t ShowAgain(intptr_t, intptr_t, BCButton* button) {
  g_calls.push_back({4, 0, 0, button});
  auto* box = static_cast<BCMessageMenu*>(button->m_pOwner);
  // The owner is read from the button before ClearControls, which drops that button from the box.
  box->ClearControls();
  box->ShowMessage("again", MESSAGE_TYPE_OK, Ok, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
  return 1;
}

TEST_F(MessageMenuTest, AButtonThatShowsANewMessageOnItsBoxIsFreedAfterwards) {
  // Both from the mouse and from Enter; the address sanitizer sees any use
  // of the freed old buttons.
  for (int byKey = 0; byKey < 2; ++byKey) {
    SCOPED_TRACE(byKey);
    g_calls.clear();
    Show("first", MESSAGE_TYPE_YES_NO, ShowAgain);
    const int taken = byKey ? m_box.OnKey(13) : ClickButton(0);
    EXPECT_EQ(taken, 1);
    // The recorded button belonged to the replaced box, so just the number of calls is checked and
    // the pointer is not followed.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(Lines()[0], "again");
    EXPECT_EQ(m_box.m_iState, MENU_STATE_OPEN);
    ASSERT_NE(m_box.m_apButtons[0], nullptr);
    EXPECT_EQ(m_box.m_apButtons[1], nullptr);
    EXPECT_EQ(m_box.m_apButtons[0]->m_pfnLCallback, Ok);
  }
}

}  // namespace
