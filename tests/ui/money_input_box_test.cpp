/*
 * Drives the money box and its list variant by direct calls and checks answers, focus, texts and
 * recorded callbacks. The first fixture wires inputs and buttons into a box by hand, with
 * callbacks that write to global logs cleared in SetUp. Later fixtures run real set-up functions
 * on a recording device, where a test checks loaded pictures or counts the draws one Draw makes. A
 * box must be open before it takes mouse or keys, so the tests call one of the open methods or set
 * the flag themselves. Tests that change the zone tables or the player unit put them back in
 * TearDown.
 */
#include "ui/money_input_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "rules/move_scroll_list.h"
#include "rules/tables/warp_dest_table.h"
#include "support/ui_font_set.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/list_input_box.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_device_test.h"

namespace {

// The arguments start at -1, so a callback that was passed zeros differs from one that never ran.
struct ActionLog {
  int calls = 0;
  intptr_t arg1 = -1, arg2 = -1;
};
// Confirming with a key and clicking a button are logged apart, so a test can prove that one
// happened without the other.
ActionLog g_ok, g_button;

int32_t RecordOk(intptr_t a, intptr_t b, BCButton*) {
  ++g_ok.calls;
  g_ok.arg1 = a;
  g_ok.arg2 = b;
  return 1;
}

int32_t RecordButton(intptr_t a, intptr_t b, BCButton*) {
  ++g_button.calls;
  g_button.arg1 = a;
  g_button.arg2 = b;
  return 1;
}

int g_listChanges = 0;
void CountListChange(int, int, BCDropDownList*) { ++g_listChanges; }

// A box at (100, 200)-(299, 299) with two inputs, their focus rectangles at
// (110, 210)-(150, 220) and (170, 210)-(210, 220), and two 20 x 10 buttons,
// the first at (140, 215), over both the first rectangle and the gap.
class MoneyInputBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ok = ActionLog{};
    g_button = ActionLog{};
    g_listChanges = 0;
  }

  // Fills a closed box by hand with 0, 1 or 2 inputs; with fewer than two the missing pointers
  // keep their constructed values. The two buttons are always made. Call it before an open method,
  // since those set the modes and focus of the inputs they find.
  static void Build(BCMoneyInputBox& box, int inputs) {
    const int32_t rect[4] = {100, 200, 299, 299};
    std::memcpy(box.m_aiBoxRect, rect, sizeof rect);
    if (inputs >= 1) box.m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    if (inputs >= 2) box.m_pInput2 = new TextInputMgr(16, 180, 212, nullptr, nullptr, nullptr);
    const int32_t r1[4] = {110, 210, 150, 220}, r2[4] = {170, 210, 210, 220};
    std::memcpy(box.m_aiInput1Rect, r1, sizeof r1);
    std::memcpy(box.m_aiInput2Rect, r2, sizeof r2);
    for (int i = 0; i < 2; ++i) {
      auto* b = new BCButton;
      // Both corners belong to the button: 140 to 159 is 20 pixels wide and 215 to 224 is 10 high.
      // The second button lies 60 pixels to the right, over the second input's rectangle.
      b->SetRect(140 + 60 * i, 215, 159 + 60 * i, 224);
      b->m_pfnLCallback = RecordButton;
      box.m_apButtons[i] = b;
    }
    box.m_pfnOnOk = RecordOk;
  }

  // The focused input is the one whose composition is shown, so this flag serves as the focus mark
  // in all the tests.
  static int Focus(const TextInputMgr* in) { return in->m_bShowComposition; }
};

TEST_F(MoneyInputBoxTest, EnterWithEveryInputInactiveAnswers0AndCallsNothing) {
  BCMoneyInputBox box;
  Build(box, 2);
  // The flag is set directly because an open method could make the inputs active again.
  box.m_bOpen = 1;
  box.m_pInput1->m_bActive = 0;
  box.m_pInput2->m_bActive = 0;
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_ENTER), 0);
  EXPECT_EQ(g_ok.calls, 0);

  // A box without any input gives the same answer even after a regular open, although it has an OK
  // action.
  BCMoneyInputBox confirmOnly;
  confirmOnly.m_pfnOnOk = RecordOk;
  confirmOnly.Open();
  EXPECT_EQ(confirmOnly.OnKeyDown(INPUT_BOX_KEY_ENTER), 0);
  EXPECT_EQ(g_ok.calls, 0);
}

TEST_F(MoneyInputBoxTest, EnterWithAnEmptyInputStillCallsTheOkActionWithItsArguments) {
  BCMoneyInputBox box;
  Build(box, 1);
  // Each action is followed by its two arguments, so the OK action gets 7 and 8. It replaces the
  // callback set by Build and must run although the text is empty.
  box.OpenWithActions(RecordButton, 1, 2, RecordButton, 3, 4, RecordOk, 7, 8, 9);
  ASSERT_STREQ(box.GetText(), "");
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_EQ(g_ok.calls, 1);
  EXPECT_EQ(g_ok.arg1, 7);
  EXPECT_EQ(g_ok.arg2, 8);
  // The key's upper bits are not part of it.
  EXPECT_EQ(box.OnKeyDown(0x10000 | INPUT_BOX_KEY_ENTER), 1);
  EXPECT_EQ(g_ok.calls, 2);
}

TEST_F(MoneyInputBoxTest, SpaceConfirmsOnlyAfterOpenWithButtonArgsAskedForIt) {
  BCMoneyInputBox box;
  Build(box, 1);
  box.OpenWithButtonArgs(1, 11, 12, 1, 0);
  // The last argument of the open was 0, so the space bar must not confirm. The answer is ignored
  // here; the log is what counts.
  box.OnKeyDown(INPUT_BOX_KEY_SPACE);
  EXPECT_EQ(g_ok.calls, 0);

  // The first argument picks the button: 11 and 12 go to button 1. The OK action receives the same
  // pair when the space bar confirms.
  box.OpenWithButtonArgs(1, 11, 12, 1, 1);
  EXPECT_EQ(box.m_apButtons[1]->m_iLArg1, 11);
  EXPECT_EQ(box.m_apButtons[1]->m_iLArg2, 12);
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_SPACE), 1);
  EXPECT_EQ(g_ok.calls, 1);
  EXPECT_EQ(g_ok.arg1, 11);
  EXPECT_EQ(g_ok.arg2, 12);

  // Every other open turns it off again.
  using OpenFn = void (*)(BCMoneyInputBox&);
  const OpenFn opens[] = {
      [](BCMoneyInputBox& b) { b.Open(); },
      [](BCMoneyInputBox& b) { b.OpenSingle(); },
      [](BCMoneyInputBox& b) { b.OpenFocused(); },
      [](BCMoneyInputBox& b) { b.OpenShopCount(); },
      [](BCMoneyInputBox& b) { b.OpenWithItemId(5); },
      [](BCMoneyInputBox& b) { b.OpenNumberPair(1, 2, 3); },
  };
  for (OpenFn open : opens) {
    // Switched on again before each open, so a pass proves that this open turned it off and not an
    // earlier one.
    box.OpenWithButtonArgs(1, 11, 12, 1, 1);
    open(box);
    g_ok.calls = 0;
    box.OnKeyDown(INPUT_BOX_KEY_SPACE);
    EXPECT_EQ(g_ok.calls, 0);
  }
}

TEST_F(MoneyInputBoxTest, OtherKeysDoNothingButAnswer1WhileAnInputIsActive) {
  BCMoneyInputBox box;
  Build(box, 2);
  box.OpenTextPair();
  // Escape, backspace, left arrow, a letter, space and delete. The active input makes the answer
  // 1, yet none of them may close the box, move the focus or run an action; space is harmless
  // because this open did not ask for it.
  for (int key : {27, 8, 37, 65, 32, 46}) {
    EXPECT_EQ(box.OnKeyDown(key), 1) << key;
    EXPECT_TRUE(box.m_bOpen) << key;
    EXPECT_EQ(Focus(box.m_pInput1), 1) << key;
    EXPECT_EQ(Focus(box.m_pInput2), 0) << key;
  }
  EXPECT_EQ(g_ok.calls, 0);
  EXPECT_EQ(g_button.calls, 0);
}

TEST_F(MoneyInputBoxTest, TabSwitchesBetweenTwoInputsAndKeepsALoneInputFocused) {
  BCMoneyInputBox pair;
  Build(pair, 2);
  pair.OpenDigitPair();
  pair.OnKeyDown(INPUT_BOX_KEY_TAB);
  EXPECT_EQ(Focus(pair.m_pInput1), 0);
  EXPECT_EQ(Focus(pair.m_pInput2), 1);
  pair.OnKeyDown(INPUT_BOX_KEY_TAB);
  EXPECT_EQ(Focus(pair.m_pInput1), 1);
  EXPECT_EQ(Focus(pair.m_pInput2), 0);
  EXPECT_EQ(g_ok.calls, 0);

  BCMoneyInputBox single;
  Build(single, 1);
  single.OpenSingle();
  // With one input, Tab has nowhere to go. Losing the focus here would make the box ignore typing,
  // which the next character checks.
  single.OnKeyDown(INPUT_BOX_KEY_TAB);
  EXPECT_EQ(Focus(single.m_pInput1), 1);
  single.OnChar('7');
  EXPECT_STREQ(single.GetText(), "7");
}

TEST_F(MoneyInputBoxTest, OnlyTheFocusedInputTakesCharacters) {
  BCMoneyInputBox box;
  Build(box, 2);
  box.OpenTextPair();
  box.OnChar('a');
  // Tab moves the focus, so the second character must land in the other input and leave the first
  // text alone.
  box.OnKeyDown(INPUT_BOX_KEY_TAB);
  box.OnChar('b');
  EXPECT_STREQ(box.m_pInput1->GetText(), "a");
  EXPECT_STREQ(box.m_pInput2->GetText(), "b");
  // Opening again clears both.
  box.OpenTextPair();
  EXPECT_STREQ(box.m_pInput1->GetText(), "");
  EXPECT_STREQ(box.m_pInput2->GetText(), "");
}

TEST_F(MoneyInputBoxTest, ClickBetweenTheRectanglesKeepsTheFocusAndAButtonOverARectangleChangesItAndIsPressed) {
  BCMoneyInputBox box;
  Build(box, 2);
  box.OpenTextPair();
  box.OnKeyDown(INPUT_BOX_KEY_TAB);  // focus on input2
  // The point is inside the box, between the two rectangles in x and above both in y. The box
  // takes the press, but the focus stays on the second input.
  EXPECT_EQ(box.OnLButtonDown(160, 205), 1);
  EXPECT_EQ(Focus(box.m_pInput1), 0);
  EXPECT_EQ(Focus(box.m_pInput2), 1);
  box.OnLButtonUp(160, 205);
  EXPECT_EQ(g_button.calls, 0);

  // (145, 217) lies in the first rectangle and on the first button.
  box.OnLButtonDown(145, 217);
  // One press does two things: it moves the focus to the input and presses the button over it. The
  // callback waits for the release.
  EXPECT_EQ(Focus(box.m_pInput1), 1);
  EXPECT_EQ(Focus(box.m_pInput2), 0);
  EXPECT_TRUE(box.m_apButtons[0]->m_bPressed);
  box.OnLButtonUp(145, 217);
  EXPECT_EQ(g_button.calls, 1);
}

TEST_F(MoneyInputBoxTest, AClosedBoxTakesNoMouse) {
  BCMoneyInputBox box;
  Build(box, 2);
  // The point lies on a button of a box that Build left closed, so the closed state is the reason
  // for each 0.
  EXPECT_EQ(box.OnLButtonDown(145, 217), 0);
  EXPECT_EQ(box.OnLButtonUp(145, 217), 0);
  EXPECT_EQ(box.OnMouseMove(145, 217), 0);
  EXPECT_EQ(box.OnRButtonDown(145, 217), 0);
  EXPECT_EQ(box.OnRButtonUp(145, 217), 0);
  EXPECT_EQ(g_button.calls, 0);
}

TEST_F(MoneyInputBoxTest, HitTestIncludesEveryEdge) {
  BCMoneyInputBox box;
  Build(box, 0);
  struct Case {
    int x, y, inside;
  };
  // The last pixel belongs to the box: 299 is inside and 300 outside on both axes, and 99 and 199
  // are just before the first.
  const Case cases[] = {{100, 200, 1}, {299, 299, 1}, {299, 250, 1}, {150, 299, 1}, {300, 250, 0},
                        {150, 300, 0}, {99, 250, 0},  {150, 199, 0}, {300, 300, 0}};
  for (const Case& c : cases) EXPECT_EQ(box.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(MoneyInputBoxTest, NumbersReadAsDecimalWithLeadingZerosAnd64Bits) {
  BCMoneyInputBox box;
  Build(box, 2);
  box.OpenTextPair();
  // Read as octal this would be 83; the leading zeros must not change the base.
  box.m_pInput1->SetText("000123");
  EXPECT_EQ(box.GetNumber(), 123);
  EXPECT_EQ(box.GetNumberOf(0), 123);
  // The value is above 4294967296, so a 32-bit result would come back as 410065409.
  box.m_pInput2->SetText("9000000001");
  EXPECT_EQ(box.GetNumberOf(1), 9000000001LL);
  // An index outside the two inputs reads as 0, the same as an empty text, so a caller cannot tell
  // the two apart by the number.
  EXPECT_EQ(box.GetNumberOf(2), 0);
  EXPECT_EQ(box.GetNumberOf(-1), 0);
  box.m_pInput1->SetText("");
  EXPECT_EQ(box.GetNumber(), 0);

  BCMoneyInputBox none;
  EXPECT_EQ(none.GetNumber(), 0);
  EXPECT_EQ(none.GetNumberOf(1), 0);
  // A missing input gives a null text, while an empty one gives "". Callers have to check for null
  // before using the result.
  EXPECT_EQ(none.GetText(), nullptr);
}

TEST_F(MoneyInputBoxTest, OpensSetTheModesAndFocusOfTheirInputs) {
  BCMoneyInputBox box;
  Build(box, 2);
  // The same box goes through all the opens below, so each one must also clear the mode the one
  // before it set: the digits field may not keep the password flag, nor the number field the
  // digits flag.
  box.OpenPasswordPair();
  EXPECT_TRUE(box.m_pInput1->m_bPassword && box.m_pInput2->m_bPassword);
  EXPECT_TRUE(box.m_pInput1->m_bActive && box.m_pInput2->m_bActive);
  EXPECT_EQ(Focus(box.m_pInput1), 1);
  EXPECT_EQ(Focus(box.m_pInput2), 0);
  box.OpenDigitPair();
  EXPECT_TRUE(box.m_pInput1->m_bDigitsField && !box.m_pInput1->m_bPassword);
  box.OpenNumberPair(4, 5, 6);
  EXPECT_TRUE(box.m_pInput2->m_bNumberField && !box.m_pInput2->m_bDigitsField);
  EXPECT_EQ(box.m_iValue1, 4);
  EXPECT_EQ(box.m_iValue3, 6);
  box.OpenFocused();
  EXPECT_TRUE(box.m_pInput1->m_bIdField);
  box.OpenWithItemId(49417);
  EXPECT_EQ(box.m_iItemId, 49417);
  box.OpenWithButtonArg(77);
  EXPECT_EQ(box.m_apButtons[1]->m_iLArg1, 77);
  // The caller passes just 77; the second argument is filled in by the open itself.
  EXPECT_EQ(box.m_apButtons[1]->m_iLArg2, 636);
  EXPECT_EQ(box.m_bShowTextLines, 1);
  box.SetActionsAndOpen(RecordButton, nullptr, RecordOk);
  // A null action replaces the button's old callback and does not leave it in place.
  EXPECT_EQ(box.m_apButtons[1]->m_pfnLCallback, nullptr);
  EXPECT_EQ(box.m_iOkArg1, 0);
  EXPECT_TRUE(box.m_pInput1->m_bNumberField);
}

TEST_F(MoneyInputBoxTest, CaretFlipsOnEveryToggle) {
  BCMoneyInputBox box;
  // The new state is the return value, and a fresh box starts with the caret hidden, so the first
  // toggle gives 1.
  EXPECT_EQ(box.ToggleCaret(), 1);
  EXPECT_EQ(box.ToggleCaret(), 0);
  EXPECT_EQ(box.ToggleCaret(), 1);
}

// A box without buttons, inputs or picture (as after a failed set-up):
// every operation runs and skips what is missing.
TEST_F(MoneyInputBoxTest, EveryOperationSkipsMissingButtonsInputsAndPicture) {
  BCMoneyInputBox box;
  using Op = void (*)(BCMoneyInputBox&);
  // The order matters. The opens come first and leave the box open, so the mouse operations find
  // it open on their first run too and can expect 1. Closing it is last for the same reason.
  // Button index 99 is outside the array and must be skipped like a missing button.
  const Op ops[] = {
      [](BCMoneyInputBox& b) { b.Open(); },
      [](BCMoneyInputBox& b) { b.OpenWithInput(); },
      [](BCMoneyInputBox& b) { b.OpenFocused(); },
      [](BCMoneyInputBox& b) { b.OpenSingle(); },
      [](BCMoneyInputBox& b) { b.OpenPassword(); },
      [](BCMoneyInputBox& b) { b.OpenPasswordPair(); },
      [](BCMoneyInputBox& b) { b.OpenTextPair(); },
      [](BCMoneyInputBox& b) { b.OpenDigitPair(); },
      [](BCMoneyInputBox& b) { b.OpenDigitPairLazy(); },
      [](BCMoneyInputBox& b) { b.OpenNumberPair(1, 2, 3); },
      [](BCMoneyInputBox& b) { b.OpenWithMarketItem(nullptr, nullptr); },
      [](BCMoneyInputBox& b) { b.OpenShopCount(); },
      [](BCMoneyInputBox& b) { b.OpenWithItemId(1); },
      [](BCMoneyInputBox& b) { b.OpenWithButtonArg(1); },
      [](BCMoneyInputBox& b) { b.OpenWithButtonArgs(0, 1, 2, 1, 1); },
      [](BCMoneyInputBox& b) { b.OpenWithButtonArgs(99, 1, 2, 1, 1); },
      [](BCMoneyInputBox& b) { b.SetActionsAndOpen(RecordButton, RecordButton, RecordOk); },
      [](BCMoneyInputBox& b) { b.OpenWithActions(RecordButton, 1, 2, RecordButton, 3, 4, RecordOk, 5, 6, 7); },
      [](BCMoneyInputBox& b) { b.OpenWithLevelPrompt(100); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnLButtonDown(5, 5), 1); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnLButtonUp(5, 5), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnRButtonDown(5, 5), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnRButtonUp(5, 5), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnMouseMove(5, 5), 1); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnChar('1'), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnImeComposition(nullptr, 0, 0), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnKeyDown(INPUT_BOX_KEY_TAB), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.OnKeyDown(INPUT_BOX_KEY_ENTER), 0); },
      [](BCMoneyInputBox& b) { EXPECT_EQ(b.GetNumber(), 0); },
      [](BCMoneyInputBox& b) { b.Draw(); },
      [](BCMoneyInputBox& b) { b.ReleaseBackground(); },
      [](BCMoneyInputBox& b) { b.Close(); },
  };
  for (Op op : ops) {
    op(box);
    // Forced open between the two runs, so that each operation meets an open box at least once,
    // whatever its first run did.
    box.m_bOpen = 1;
    op(box);
  }
  EXPECT_EQ(g_ok.calls, 0);
  EXPECT_EQ(box.m_pBackground, nullptr);
}

TEST_F(MoneyInputBoxTest, PromptLinesHoldAtMost79BytesCutOnACharacterBoundary) {
  BCMoneyInputBox box;
  // 78 single bytes and a double-byte character: the pair does not fit.
  std::string text(78, 'a');
  // 78 + 2 = 80 bytes is one more than the 79 allowed, so the whole pair is dropped and 78 remain.
  // Cutting at 79 would leave half a character at the end.
  text += "\xB0\xA1";
  box.SetLine(0, text.c_str());
  EXPECT_EQ(std::strlen(box.m_aszLines[0]), 78u);
  box.SetLine2(2, std::string(200, 'b').c_str());
  EXPECT_EQ(std::strlen(box.m_aszLines2[2]), 79u);
  // The valid indexes here are 0 to 2; one past the end and a negative one must write nothing.
  box.SetLine(3, "ignored");
  box.SetLine(-1, "ignored");

  // The wrapper without a font measures nothing: only the byte bound ends
  // lines, and never inside a character.
  std::string wide;
  for (int i = 0; i < 150; ++i) wide += "\xB0\xA1";
  WrapPromptLines(&box, wide.c_str(), 277);
  // Each line takes 39 pairs, 78 bytes, since a fortieth would need byte 80. What does not fit in
  // the last line is dropped.
  for (int i = 0; i < INPUT_BOX_LINE_COUNT; ++i) EXPECT_EQ(std::strlen(box.m_aszLines[i]), 78u) << i;
  // Control bytes are skipped.
  WrapPromptLines(&box,
                  "a\tb\x7F"
                  "c",
                  277);
  EXPECT_STREQ(box.m_aszLines[0], "abc");
  EXPECT_STREQ(box.m_aszLines[1], "");
}

TEST_F(MoneyInputBoxTest, TheSellersNameIsCutTo17BytesOnACharacterBoundary) {
  BCMoneyInputBox box;
  uint8_t record[INPUT_BOX_MARKET_RECORD_SIZE];
  // Bytes that count up make a shifted or cut copy of the record differ from its source.
  for (int i = 0; i < INPUT_BOX_MARKET_RECORD_SIZE; ++i) record[i] = uint8_t(i);
  std::string name(16, 'n');
  name += "\xB0\xA1";
  box.OpenWithMarketItem(record, name.c_str());
  // 16 + 2 = 18 bytes are over the limit of 17, so the pair is dropped whole. The single-byte name
  // below fills all 17.
  EXPECT_EQ(std::string(box.m_szMarketName), std::string(16, 'n'));
  EXPECT_EQ(std::memcmp(box.m_abyMarketItem, record, sizeof record), 0);
  box.OpenWithMarketItem(record, std::string(40, 'x').c_str());
  EXPECT_EQ(std::strlen(box.m_szMarketName), 17u);
}

TEST_F(MoneyInputBoxTest, LevelPromptWrapsTheLevelsTextAndOtherLevelsLeaveTheLinesEmpty) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  // The prompt for level 100 is read from the text list under this id, so the text has to be there
  // before the box opens.
  g_bcTextList.Insert(912, "level one hundred");
  BCMoneyInputBox box;
  Build(box, 1);
  box.OpenWithLevelPrompt(100);
  EXPECT_STREQ(box.m_aszLines[0], "level one hundred");
  EXPECT_EQ(box.m_bShowTextLines, 1);
  // The level travels as the first argument of the first button, so its callback learns which
  // prompt was confirmed. It is set for level 150 too, which has no text.
  EXPECT_EQ(box.m_apButtons[0]->m_iLArg1, 100);
  EXPECT_EQ(box.m_apButtons[0]->m_iLArg2, 0);
  EXPECT_TRUE(box.m_pInput1->m_bIdField);

  // The open before this one set the flag. Clearing it shows that a level without a text does not
  // switch the lines on.
  box.m_bShowTextLines = 0;
  box.OpenWithLevelPrompt(150);
  EXPECT_STREQ(box.m_aszLines[0], "");
  EXPECT_EQ(box.m_bShowTextLines, 0);
  EXPECT_EQ(box.m_apButtons[0]->m_iLArg1, 150);
  // The list is global, so what this test put in it is taken out again.
  g_bcTextList.Release();
}

// Reuses Build and the logs; the list box can be passed wherever a money box is expected.
class ListInputBoxTest : public MoneyInputBoxTest {};

// The value -1 ends the array, so it can be passed without a count: two rows are added, not three.
BCDropDownItem g_rows[] = {{10, 0, 0}, {20, 0, 0}, {-1, 0, 0}};

TEST_F(ListInputBoxTest, AOneItemListNeverOpensAndTheClickGoesToItsHandler) {
  BCListInputBox box;
  Build(box, 0);
  box.m_list.Setup(167, 258, 165, 256, 129, 18, nullptr, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000);
  box.SetListChangeAction(CountListChange, 0);
  box.Open();
  box.AddListItem(&g_rows[0], 0);
  // (170, 260) is on the list's closed field. With a single row there is nothing to choose, so the
  // box answers 0 and the list stays shut; the second row changes both.
  EXPECT_EQ(box.OnLButtonUp(170, 260), 0);
  EXPECT_FALSE(box.m_list.IsOpen());

  box.AddListItem(&g_rows[1], 0);
  EXPECT_EQ(box.OnLButtonUp(170, 260), 1);
  EXPECT_TRUE(box.m_list.IsOpen());
  // While the list is open the buttons under it take neither down nor move.
  EXPECT_EQ(box.OnLButtonDown(145, 217), 0);
  EXPECT_EQ(box.OnMouseMove(145, 217), 0);
  EXPECT_FALSE(box.m_apButtons[0]->m_bPressed);
  // Open removes every row.
  box.Open();
  EXPECT_EQ(box.m_list.GetCount(), 0);
}

TEST_F(ListInputBoxTest, ListOperationsForwardForIndex0Only) {
  BCListInputBox box;
  box.AddListItems(g_rows, 1);
  EXPECT_EQ(box.m_list.GetCount(), 0);
  // Of 10 and 20, just 20 lies between 15 and 25.
  box.AddListItemsInRange(g_rows, 15, 25, 0);
  EXPECT_EQ(box.m_list.GetCount(), 1);
  box.AddListItems(g_rows, 0);
  // Rows are appended, not replaced: 1 from the range call + 2 from this one. The value 20 is now
  // in the list twice.
  EXPECT_EQ(box.m_list.GetCount(), 3);
  box.SelectListValue(10, 0);
  EXPECT_EQ(box.GetListValue(0), 10);
  // An index other than 0 reads as -1, the value that also ends a row array, so it cannot be
  // mistaken for a row's value.
  EXPECT_EQ(box.GetListValue(1), -1);
  box.ToggleList(0);
  EXPECT_TRUE(box.m_list.IsOpen());
  box.ToggleList(1);
  // Had index 1 been forwarded, this second toggle would have closed the list.
  EXPECT_TRUE(box.m_list.IsOpen());
}

// Pictures on the recording device.
class InputBoxPictureTest : public UiDeviceTest {};

TEST_F(InputBoxPictureTest, ALazyBackgroundIsReleasedOnCloseAndLoadedAgainOnOpen) {
  WriteSolidTga("img/inter/pshop/pshop_buy.tga", 40, 20, 0xFF336699u);
  BCMoneyInputBox box;
  ASSERT_EQ(SetupShopBuyBox(&box), 1);
  // The set-up takes the box's size from the picture but does not keep it. The rectangle includes
  // both edges, hence the + 1 to get back the width of 40.
  EXPECT_EQ(box.m_pBackground, nullptr);
  EXPECT_EQ(box.m_aiBoxRect[2] - box.m_aiBoxRect[0] + 1, 40);
  box.OpenShopCount();
  ASSERT_NE(box.m_pBackground, nullptr);
  EXPECT_EQ(box.m_pBackground->m_iWidth, 40);
  box.Close();
  EXPECT_EQ(box.m_pBackground, nullptr);
  box.OpenShopCount();
  EXPECT_NE(box.m_pBackground, nullptr);
}

TEST_F(InputBoxPictureTest, ALazyBackgroundThatFailsIsLoggedAndTheBoxOpensWithout) {
  WriteSolidTga("img/inter/pshop/pshop_buy.tga", 40, 20, 0xFF336699u);
  BCMoneyInputBox box;
  ASSERT_EQ(SetupShopBuyBox(&box), 1);
  // Removed after the set-up has read it, so the load inside the open is the one that fails.
  ASSERT_EQ(std::remove("img/inter/pshop/pshop_buy.tga"), 0);
  box.OpenShopCount();
  EXPECT_TRUE(box.m_bOpen);
  EXPECT_EQ(box.m_pBackground, nullptr);
  EXPECT_NE(ErrorLog().find("[.\\img\\inter\\pshop\\pshop_buy.tga] Load Error"), std::string::npos) << ErrorLog();
}

TEST_F(InputBoxPictureTest, ASetUpWhoseOwnPictureFailsLeavesTheBoxEmptyAndLogsItsLine) {
  BCMoneyInputBox box;
  // No picture was written for this test, so the set-up stops with 0 before it creates any button
  // or input.
  EXPECT_EQ(SetupBuyCountBox(&box), 0);
  EXPECT_EQ(box.m_apButtons[0], nullptr);
  EXPECT_EQ(box.m_pInput1, nullptr);
  EXPECT_NE(ErrorLog().find(".\\img\\inter\\inter\\npc_dialog\\buy_item.tga Load Error"), std::string::npos);
  EXPECT_EQ(SetupZoneMoveBox(&box), 0);
  // This set-up logs the bare path and a line end, without the words the other one adds, so the
  // two texts are checked separately.
  EXPECT_NE(ErrorLog().find(".\\img\\inter\\npc_dialog\\cash_move_xy.tga\n"), std::string::npos) << ErrorLog();
  // A re-layout of a failed box creates nothing either.
  EXPECT_EQ(SetupCashMoveBox(&box, 1), 0);
  EXPECT_EQ(box.m_pInput1, nullptr);
  // After a failed set-up the box must still bear an open, a draw and a key without its parts.
  box.OpenDigitPair();
  box.Draw();
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_ENTER), 0);
}

}  // namespace

namespace {
// A box without a picture, buttons or inputs, opened by hand, so any draw it makes comes from a
// zone name. The name of zone 31 is saved because the zone table is global and tests overwrite it.
class MoneyInputBoxZoneNameTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    // Draw needs a player unit to write anything.
    g_bcMyUnit.SetUnit(&m_me);
    const int32_t rect[4] = {100, 200, 299, 299};
    std::memcpy(m_box.m_aiBoxRect, rect, sizeof rect);
    m_box.m_bOpen = 1;
    m_savedName = g_warpDestTable[31].pszName;
  }
  void TearDown() override {
    g_warpDestTable[31].pszName = m_savedName;
    g_bcMyUnit.Reset();
    // The fonts are released while the recording device still exists; the base class ends it
    // afterwards.
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  // The draws one Draw of the box makes.
  size_t DrawsOfBox() {
    // Forgets the earlier draws, so the result is the count of this one Draw.
    Device()->ClearRecord();
    m_box.Draw();
    return Device()->Draws().size();
  }
  UiFontSet m_fonts;
  BCVoUnit m_me;
  BCMoneyInputBox m_box;
  const char* m_savedName = nullptr;
};
}  // namespace

// showFixedZone writes the zone table's name of zone 31 (font 5, at the
// box's (25, 24)); without the flag, with the destination flag or without a
// name nothing is written.
TEST_F(MoneyInputBoxZoneNameTest, FixedZoneNameComesFromTheZoneTable) {
  g_warpDestTable[31].pszName = "Castle";
  EXPECT_EQ(DrawsOfBox(), 0u) << "no flag";
  m_box.m_bShowFixedZone = 1;
  EXPECT_EQ(DrawsOfBox(), 1u);
  m_box.m_bShowDestinationZone = 1;
  // The destination flag wins even when there is no destination name to write; the fixed name does
  // not step in for it.
  EXPECT_EQ(DrawsOfBox(), 0u) << "the destination's name takes the place";
  m_box.m_bShowDestinationZone = 0;
  g_warpDestTable[31].pszName = nullptr;
  EXPECT_EQ(DrawsOfBox(), 0u) << "no name";
}

namespace {
// The move box names the zone of the destination row the portal dialog
// chose: the zone table's name of that row's zone, drawn where the fixed
// zone's name goes. Rows outside the edition's list, a zone without a row in
// the zone table and a zone without a name draw nothing.
class MoneyInputBoxDestinationZoneTest : public MoneyInputBoxZoneNameTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because it makes the device, fonts and open box. Its TearDown
    // runs last in return.
    MoneyInputBoxZoneNameTest::SetUp();
    // The whole move list is saved because it is zeroed next, while the zone table has just the
    // changed names saved one by one.
    std::memcpy(m_savedList, g_moveScrollList, sizeof m_savedList);
    for (int zone : {2, 13, 41}) m_savedNames[zone] = g_warpDestTable[zone].pszName;
    m_savedNation = g_iNationCode;
    m_savedRow = g_iMoveRow;
    // Zeroed rows point at zone 0, whose name is set to null below, so a row the test did not fill
    // draws nothing.
    std::memset(g_moveScrollList, 0, sizeof g_moveScrollList);
    g_moveScrollList[0].iZone = 2;
    g_moveScrollList[1].iZone = 13;
    // One past the last valid zone index; looking it up without a range check would read beyond
    // the table.
    g_moveScrollList[5].iZone = WARP_DEST_COUNT;  // no row in the zone table
    g_moveScrollList[6].iZone = 0;                // a zone without a name
    g_moveScrollList[64].iZone = 41;
    g_moveScrollList[67].iZone = 41;
    g_warpDestTable[2].pszName = "Ab";
    g_warpDestTable[13].pszName = "Abcdef";
    g_warpDestTable[41].pszName = "Abcdefghij";
    m_zeroName = g_warpDestTable[0].pszName;
    g_warpDestTable[0].pszName = nullptr;
  }
  void TearDown() override {
    std::memcpy(g_moveScrollList, m_savedList, sizeof m_savedList);
    for (int zone : {2, 13, 41}) g_warpDestTable[zone].pszName = m_savedNames[zone];
    g_warpDestTable[0].pszName = m_zeroName;
    g_iNationCode = m_savedNation;
    g_iMoveRow = m_savedRow;
    // The base class puts back zone 31, which the test below also renames.
    MoneyInputBoxZoneNameTest::TearDown();
  }
  // The primitives of the box's draws (two a glyph), and of the name drawn
  // by itself in the zone line's font; the test names differ in length.
  std::vector<uint32_t> BoxGlyphs() {
    Device()->ClearRecord();
    m_box.Draw();
    return Primitives();
  }
  std::vector<uint32_t> NameGlyphs(const char* name) {
    Device()->ClearRecord();
    // The box's corner (100, 200) plus the zone line's offset (25, 24), in the font the box uses
    // for it.
    g_pDxFonts[5]->DrawText(100 + 25, 200 + 24, 0xFFFFFFFFu, name, 0);
    return Primitives();
  }
  // One entry for each recorded draw, so a comparison checks the number of draws as well as their
  // sizes.
  std::vector<uint32_t> Primitives() {
    std::vector<uint32_t> out;
    for (const GfxRecordedDraw& d : Device()->Draws()) out.push_back(d.primitiveCount);
    return out;
  }
  MoveScrollDest m_savedList[MAX_MOVE_SCROLL_POS_COUNT];
  const char* m_savedNames[WARP_DEST_COUNT] = {};
  const char* m_zeroName = nullptr;
  int m_savedNation = 0;
  int32_t m_savedRow = 0;
};
}  // namespace

TEST_F(MoneyInputBoxDestinationZoneTest, TheChosenRowsZoneIsNamed) {
  // NameGlyphs calls through this pointer, so the test stops here if the font was not made.
  ASSERT_NE(g_pDxFonts[5], nullptr);
  // A visible name for the fixed zone: if the box fell back to it, the cases that expect nothing
  // would fail.
  g_warpDestTable[31].pszName = "Fixed zone";
  m_box.m_bShowDestinationZone = 1;
  m_box.m_bShowFixedZone = 1;  // the destination takes the fixed zone's place
  // The list's length depends on the edition: nation 4 ends at row 64, so 65 and 67 draw nothing
  // there, while nation 0 still reaches row 67 and ends before 68. Row 5 has a zone outside the
  // table and row 6 a zone without a name.
  struct Case {
    int nation;
    int row;
    const char* name;  // null: nothing drawn
  } cases[] = {
      {0, 0, "Ab"},     {0, 1, "Abcdef"}, {0, 67, "Abcdefghij"}, {4, 64, "Abcdefghij"},
      {4, 0, "Ab"},     {4, 65, nullptr}, {4, 67, nullptr},      {0, 68, nullptr},
      {0, -1, nullptr}, {0, 5, nullptr},  {0, 6, nullptr},       {1, 13, nullptr},
  };
  g_moveScrollList[13].iZone = 0;
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    g_iMoveRow = c.row;
    const std::vector<uint32_t> drawn = BoxGlyphs();
    if (c.name == nullptr) {
      EXPECT_TRUE(drawn.empty()) << "nation " << c.nation << " row " << c.row;
      continue;
    }
    ASSERT_FALSE(drawn.empty()) << "nation " << c.nation << " row " << c.row;
    EXPECT_EQ(drawn, NameGlyphs(c.name)) << "nation " << c.nation << " row " << c.row;
    // Two triangles a glyph in a single draw: "Ab" gives 4, "Abcdef" 12 and "Abcdefghij" 20. The
    // differing lengths are what tells the names apart, as the glyphs themselves are not compared.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{uint32_t(2 * std::strlen(c.name))}));
  }
  // Without the destination flag the fixed zone's name comes back.
  m_box.m_bShowDestinationZone = 0;
  EXPECT_EQ(BoxGlyphs(), NameGlyphs("Fixed zone"));
  // Two empty lists would also be equal, so this makes sure that something was drawn.
  EXPECT_FALSE(BoxGlyphs().empty());
}
