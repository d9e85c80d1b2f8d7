// The rainbow-Dal (43), pumpkin-mask (67) and world-cup flag (91) exchange
// windows on the null device: what each takes from the bag copy, the count
// box and the request bodies, the guards that still close, and the answers
// that name the received item (an unknown id shows nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "card_window_fixture.h"
#include "item_window_place.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "windows/itemproc/dal_exchange_answer.h"
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"
#include "windows/itemproc/exchange_rainbow_dal_panel.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
// kRainbow and kRainbowB are ids the rainbow window takes; kDal is two below kRainbow and is
// refused.
constexpr int kRainbow = 49101, kRainbowB = 49105, kDal = 49099;
// kNotMask is kMaskD plus one, so 49334 and 49335 check the upper end of the ids taken as masks.
// kNotFlag checks the flags in the same way: 48472 is taken and 48473 is not.
constexpr int kMaskA = 49331, kMaskB = 49332, kMaskD = 49334, kNotMask = 49335;
constexpr int kFlag = 48441, kFlagB = 48472, kNotFlag = 48473;
// SetUp defines kPrize but not kUnknown, so an answer naming 45999 meets an item without a
// definition.
constexpr int kPrize = 45100, kUnknown = 45999;

// The expected form of a numbered text: T(634) is "text 634".
std::string T(int id) { return "text " + std::to_string(id); }

// The world shared by the three windows. The tests place items by clicks, press the button through
// its callback, and play the server by writing an answer into a global mailbox and calling Poll.
// kId is the place in the UI manager's table where the window is registered.
template <class Panel, int kId>
class NamedExchangeTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    // A text that a window shows and a test compares with T(id) has to be in this list.
    static const int kTexts[] = {54, 55, 159, 160, 263, 393, 494, 633, 634, 1015, 1666};
    InsertNumberedTexts(kTexts);
    for (int id : {kRainbow, kRainbowB, kDal, kMaskA, kMaskB, kMaskD, kNotMask, kFlag, kFlagB, kNotFlag})
      Def(id, {.stackable = 1});
    Def(kPrize, {.name = "Prize"});
    // The position has to be set before Layout, because the slot rectangles are laid out relative
    // to it and SlotX and SlotY read them.
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(kId, &m_panel);
    // The mailboxes are globals and outlive a test. PANEL_RESULT_NONE in iValue marks one as
    // empty; the code beside it then means nothing.
    g_dalExchangeResult = PanelResult{0, PANEL_RESULT_NONE, 0, 0};
    g_eventExchangeResult = PanelResult{0, PANEL_RESULT_NONE, 0, 0};
    // A request is held back for 1000 ms after the last one, so this jump lets a test's first
    // request out even if the test before it has just sent one.
    PlatAdvanceFakeClock(5000);
  }
  void TearDown() override {
    // The window is a member of the fixture, so the manager's pointer to it is cleared before the
    // fixture goes.
    m_panel.Close();
    g_bcUI.SetPanel(kId, nullptr);
    CardWindowWorld::TearDown();
  }
  // Cells are numbered row by row, eight to a row: cell 20 is column 4 of row 2, both counted from
  // 0.
  int X(int cell) const { return CellX(kLeft, cell % 8); }
  int Y(int cell) const { return CellY(kTop, cell / 8); }
  int SlotX(int i) const { return m_panel.m_rcInputSlots[i].left + 1; }
  int SlotY(int i) const { return m_panel.m_rcInputSlots[i].top + 1; }
  // Moves an item in two clicks: the first takes it from the bag into m_heldSlot, the second drops
  // it on the slot. An item the window refuses is never held, so the second click then has nothing
  // new to drop.
  void Place(int cell, int slot) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    m_panel.OnLButtonUp(SlotX(slot), SlotY(slot));
  }
  // Runs the left-click callback of the window's button in control slot i
  // (the null device loads no button pictures, so a button has no area).
  void Press(int i) {
    // A failed ASSERT here ends Press alone and the test goes on. The callback gets the button's
    // own two arguments, as the tests depend on the window having set them.
    BCButton* button = m_panel.m_apButtons[i];
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->m_pfnLCallback, nullptr);
    EXPECT_EQ(button->m_pfnLCallback(button->m_iLArg1, button->m_iLArg2, button), 1);
  }
  // What an answer showed: the chat lines and message box 0.
  std::string Shown() {
    // Chat lines come first, each as "line:...|", then the box, whose text already starts with
    // "box:". A prize shown in both places reads "line:Prize|box:Prize", and nothing shown gives
    // an empty string.
    const std::vector<std::string> lines = TakeSystemChatLines();
    const std::string box = TakeBox();
    std::string all;
    for (const std::string& line : lines) all += "line:" + line + "|";
    return all + box;
  }

  Panel m_panel;
};

using RainbowDalTest = NamedExchangeTest<BCExchangeRainbowDalPanel, EXCHANGE_RAINBOW_DAL_PANEL_ID>;
using PumpkinTest = NamedExchangeTest<BCExchangePumpkinMask2ScrollPanel, EXCHANGE_PUMPKIN_MASK_PANEL_ID>;
using WorldCupTest = NamedExchangeTest<BCExchangeWorldCupFlagPanel, EXCHANGE_WORLD_CUP_FLAG_PANEL_ID>;

// ---- the rainbow-Dal exchange

TEST_F(RainbowDalTest, TakesOnlyRainbowItemsAndARightClickChangesNothing) {
  Put(kRainbow, 3, {.count = 5});
  Put(kRainbowB, 12, {.count = 2});
  Put(kDal, 20, {.count = 9});
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  ASSERT_NE(m_panel.m_apImages[2], nullptr) << "the window's own picture";
  m_panel.OnLButtonUp(X(20), Y(20));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "Dal is not a rainbow item";
  EXPECT_EQ(m_panel.OnRButtonUp(X(3), Y(3)), 1);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "a right click takes nothing";
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  Place(3, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRainbow);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 3);
  // Another rainbow item replaces the first.
  Place(12, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRainbowB);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 12);
  m_panel.Close();
  EXPECT_EQ(m_panel.m_apImages[2], nullptr) << "closing frees the picture";
  // The same right click returned 1 while the window was open.
  EXPECT_EQ(m_panel.OnRButtonUp(X(3), Y(3)), 0);
}

TEST_F(RainbowDalTest, TheChangeButtonOpensTheCountBoxAndItsOkChecksTheCount) {
  // Replaces the nameless definition of SetUp, because the refusal of too large a count quotes the
  // item's name.
  Def(kRainbow, {.stackable = 1, .name = "Rainbow"});
  Put(kRainbow, 6, {.count = 5});
  m_panel.OpenWith(0);
  Place(6, 0);
  Press(1);
  EXPECT_EQ(g_bcUI.m_inputBox[3].m_bOpen, 1) << "the change button opens the count box";
  EXPECT_EQ(TakeSent().iMsgId, -1) << "the button alone sends nothing";
  // The stack holds 5 pieces. A count of 6 is refused with the item's name and text 634; an empty
  // field, letters and 0 all give text 633; 5, the whole stack, is still allowed.
  struct Case {
    const char* typed;
    std::string box;
    int32_t count;  // sent at offset 128; 0: nothing sent
  } cases[] = {
      {"6", "box:'Rainbow'" + T(634), 0},
      {"", "box:" + T(633), 0},
      {"ab", "box:" + T(633), 0},
      {"0", "box:" + T(633), 0},
      {"5", "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Time is moved past the 1000 ms wait so that the typed text alone decides whether a case
    // sends.
    PlatAdvanceFakeClock(1001);
    g_bcUI.OpenInputBox3();
    Type(3, c.typed);
    // Plants an old answer. It has to be gone after the OK even in the four cases where the count
    // is refused.
    g_dalExchangeResult = PanelResult{4, 77, 0, 0};
    ConfirmRainbowDalCount(0, 0, nullptr);
    EXPECT_EQ(g_bcUI.m_inputBox[3].m_bOpen, 0) << "the box closes whatever the request did";
    EXPECT_EQ(TakeBox(), c.box);
    EXPECT_EQ(g_dalExchangeResult.iValue, PANEL_RESULT_NONE) << "the request empties its own mailbox";
    const SentPacket sent = TakeSent();
    if (c.count == 0) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    ASSERT_EQ(sent.iMsgId, 148);
    // The body is 41 words, 164 bytes. Word 1 is the item id, word 11 its bag cell and word 32 the
    // count, which puts the count at byte 32 * 4 = 128.
    std::vector<uint32_t> words(41, 0);
    words[1] = kRainbow;
    words[11] = 6;
    words[32] = uint32_t(c.count);
    EXPECT_EQ(sent.body, WordBytes(words));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kRainbow) << "the slot waits for the answer";
  }
  // An empty slot: the OK sends nothing and shows nothing.
  m_panel.OpenWith(0);
  // Opening the window again has emptied the slot, which still held the item of cell 6 after the
  // last request.
  PlatAdvanceFakeClock(1001);
  Type(3, "1");
  ConfirmRainbowDalCount(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // The count box's cancel closes it.
  g_bcUI.OpenInputBox3();
  EXPECT_EQ(CloseRainbowDalCountBox(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[3].m_bOpen, 0);
}

TEST_F(RainbowDalTest, TheRequestLeavesTheCardTradeMailboxAlone) {
  Put(kRainbow, 0, {.count = 2});
  m_panel.OpenWith(0);
  Place(0, 0);
  // Stands for an answer another window has yet to read. The request may empty g_dalExchangeResult
  // but must not touch this mailbox.
  g_cardTradeResult = PanelResult{3, 48015, 0, 0};
  Type(3, "2");
  ConfirmRainbowDalCount(0, 0, nullptr);
  EXPECT_EQ(TakeSent().iMsgId, 148);
  EXPECT_EQ(g_cardTradeResult.iValue, 48015) << "another window's pending answer stays";
  EXPECT_EQ(g_cardTradeResult.byCode, 3);
}

// The answer texts, shared with the world-cup window: bounded, the count
// signed, and nothing for an item without a definition.
TEST_F(RainbowDalTest, AnswerTextsAreBoundedAndSkipUnknownItems) {
  // Code 0 puts the name and count in quotes: "'Prize 3text 263'text 494".
  const std::string got = "'Prize 3" + T(263) + "'" + T(494);
  // The code picks the text: 0 names the item, 2 gives text 54, 3 gives 393, and other codes such
  // as 1 and 255 give 55. The item matters for code 0 alone, so code 2 with item 0 still shows its
  // text, while code 0 with item 0 shows nothing.
  struct Case {
    int code;
    int32_t item, count;
    bool shown;
    std::string text;
  } cases[] = {
      {0, kPrize, 3, true, got},   {0, kPrize, -2, true, "'Prize -2" + T(263) + "'" + T(494)},
      {0, kUnknown, 3, false, ""}, {0, 0, 3, false, ""},
      {2, 0, 0, true, T(54)},      {3, kPrize, 1, true, T(393)},
      {1, kPrize, 1, true, T(55)}, {255, 0, 0, true, T(55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled anew for each case, so that a text left by the case before cannot pass for this
    // one's.
    char out[256] = "untouched";
    EXPECT_EQ(FormatDalExchangeAnswer(c.code, c.item, c.count, out, int(sizeof out)), c.shown);
    if (c.shown) {
      EXPECT_EQ(std::string(out), c.text);
    }
  }
  // A name longer than the buffer is cut, never written past.
  const std::string longName(400, 'n');
  Def(kPrize + 1, {.name = longName.c_str()});
  char small[16];
  std::memset(small, 'x', sizeof small);
  // The size passed is 12 although the array has 16. The quote and ten letters make 11 characters,
  // the closing zero takes index 11, and index 12 must keep its 'x'. A cut text still counts as
  // shown.
  ASSERT_TRUE(FormatDalExchangeAnswer(0, kPrize + 1, 3, small, 12));
  EXPECT_EQ(std::string(small), "'nnnnnnnnnn");
  EXPECT_EQ(small[12], 'x');
  // The shown form: a 400-character name still gives one line of 255.
  ShowDalExchangeAnswer(0, kPrize + 1, 3);
  const std::vector<std::string> lines = TakeSystemChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 255u);
  // The answer went to the message box as well, and taking it leaves the box empty.
  TakeBox();
}

TEST_F(RainbowDalTest, AnswersNameTheItemAndCountThenEmptyTheSlot) {
  Put(kRainbow, 1, {.count = 5});
  Put(kRainbowB, 2, {.count = 5});
  m_panel.OpenWith(0);
  // An unknown item shows nothing, yet the loop still expects the mailbox and the slot to be
  // emptied, so such an answer cannot leave the window waiting.
  struct Case {
    uint8_t code;
    int32_t item, count;
    std::string shown;
  } cases[] = {
      {0, kPrize, 3, "line:'Prize 3" + T(263) + "'" + T(494) + "|box:'Prize 3" + T(263) + "'" + T(494)},
      {0, kUnknown, 3, ""},
      {2, kPrize, 1, "line:" + T(54) + "|box:" + T(54)},
      {3, kPrize, 1, "line:" + T(393) + "|box:" + T(393)},
      {7, kPrize, 1, "line:" + T(55) + "|box:" + T(55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    Place(1, 0);
    m_panel.OnLButtonUp(X(2), Y(2));  // held, not dropped
    // The count travels outside the mailbox, in its own global, while iValue carries the item id.
    // Both have to be set before Poll reads them.
    g_iDalExchangeValue = c.count;
    g_dalExchangeResult = PanelResult{c.code, c.item, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(g_dalExchangeResult.iValue, PANEL_RESULT_NONE);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "the answer empties the slot";
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kRainbowB) << "the held item stays";
    // Poll leaves the held item alone, so it is cleared by hand before the next case.
    m_panel.m_heldSlot = {};
  }
  // Hidden: the answer waits; the next opening drops it.
  m_panel.Close();
  // Written after Close, since the next opening empties the mailbox and would hide whether Poll
  // had left the answer alone.
  g_dalExchangeResult = PanelResult{0, kPrize, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_dalExchangeResult.iValue, kPrize);
  m_panel.OpenWith(0);
  EXPECT_EQ(g_dalExchangeResult.iValue, PANEL_RESULT_NONE);
  m_panel.Poll();
  EXPECT_EQ(Shown(), "");
}

TEST_F(RainbowDalTest, KelSlotAndAMissingPicture) {
  // Layout chooses the slot by the nation code, so it is run again after each change. Here the
  // left edge is 100 + 230 + 8 = 338 and the bottom 20 + 300 + 86 = 406; with code 0 they are 348
  // and 410.
  g_iNationCode = ITEM_PROC_KEL_NATION;
  m_panel.Layout(1);
  EXPECT_EQ(m_panel.m_rcInputSlots[0].left, kLeft + 230 + 8);
  EXPECT_EQ(m_panel.m_rcInputSlots[0].bottom, kTop + 300 + 86);
  g_iNationCode = 0;
  m_panel.Layout(1);
  EXPECT_EQ(m_panel.m_rcInputSlots[0].left, kLeft + 230 + 18);
  EXPECT_EQ(m_panel.m_rcInputSlots[0].bottom, kTop + 300 + 90);
  EXPECT_EQ(m_panel.m_rcInputSlots[1].right, 0) << "one slot only";
  // OpenWith loads the picture at each opening, so taking the file away beforehand makes the
  // opening fail and the window stay hidden.
  std::filesystem::remove(std::filesystem::path(m_dir) / "img/inter/card/rare_change.tga");
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[2], nullptr);
}

// ---- the pumpkin-mask exchange

TEST_F(PumpkinTest, ThreeMasksOfAnyMixSendSixtyFourBytesAndClose) {
  Put(kMaskA, 4);
  Put(kMaskD, 9);
  // The same mask id as in cell 4. The two count as separate items because a slot remembers the
  // bag cell as well as the id.
  Put(kMaskA, 30);
  Put(kNotMask, 31);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  m_panel.OnLButtonUp(X(31), Y(31));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "49335 is not a mask";
  Place(4, 0);
  Place(9, 1);
  Press(1);
  EXPECT_EQ(TakeBox(), "box:" + T(1015)) << "two masks are not enough";
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 1);
  Place(30, 2);
  g_eventExchangeResult = PanelResult{2, 5, 0, 0};
  Press(1);
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, 57);
  // Sixteen words, 64 bytes: slot i puts its id in word i and its cell in word 4 + i, so cells 4,
  // 9 and 30 stand in words 4 to 6.
  EXPECT_EQ(sent.body, WordBytes({kMaskA, kMaskD, kMaskA, 0, 4, 9, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_panel.m_bVisible, 0) << "the request closes the window";
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  // Within 1000 ms nothing is sent, and the window still closes.
  PlatAdvanceFakeClock(1000);
  // Exactly 1000 ms after the request is still too early. Opening starts with empty slots, so all
  // three masks are placed again.
  m_panel.OpenWith(0);
  Place(4, 0);
  Place(9, 1);
  Place(30, 2);
  Press(1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 0) << "the guarded request closes the window too";
  // Now 1001 ms have passed since the request that went out. The press held back in between did
  // not start the wait anew, or this one would send nothing.
  PlatAdvanceFakeClock(1);
  m_panel.OpenWith(0);
  Place(4, 0);
  Place(9, 1);
  Place(30, 2);
  Press(1);
  EXPECT_EQ(TakeSent().iMsgId, 57);
}

TEST_F(PumpkinTest, OneBagItemIsNeverInTwoSlots) {
  Put(kMaskA, 0);
  Put(kMaskB, 1);
  m_panel.OpenWith(0);
  Place(0, 0);
  // The item of cell 0 already lies in slot 0; dropping it on slot 2 moves it there and empties
  // slot 0.
  Place(0, 2);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[2].iItemId, kMaskA);
  Place(1, 2);
  EXPECT_EQ(m_panel.m_inputSlots[2].iItemId, kMaskB) << "a drop on a filled slot replaces it";
  // A release outside the slots keeps the held mask.
  m_panel.OnLButtonUp(X(0), Y(0));
  m_panel.OnLButtonUp(kLeft + 225, kTop + 200);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaskA);
  m_panel.Close();
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaskA) << "the held record survives a closing";
}

TEST_F(PumpkinTest, AnswersWhileOpenAndTheNoticeClosesTheBox) {
  Put(kMaskA, 0);
  m_panel.OpenWith(0);
  // This window reads the codes differently from the rainbow one: 0 shows the name with text 159
  // and no count, and 1 has its own text, 160. Code 2 gives 54, and 9 stands for the other codes,
  // which give 55.
  struct Case {
    uint8_t code;
    int32_t value;
    std::string shown;
  } cases[] = {
      {0, kPrize, "line:Prize" + T(159) + "|box:Prize" + T(159)},
      {0, kUnknown, ""},
      {1, kPrize, "line:" + T(160) + "|box:" + T(160)},
      {2, kPrize, "line:" + T(54) + "|box:" + T(54)},
      {9, kPrize, "line:" + T(55) + "|box:" + T(55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    Place(0, 1);
    g_eventExchangeResult = PanelResult{c.code, c.value, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  }
  // Value 999 closes message box 0 and clears the slots, without a text.
  Place(0, 1);
  ReportBoxText("open");
  // With code 0 a value is normally an item id, but 999 is taken as a notice before any item is
  // looked up. Shown then returns nothing because the box opened just above has been closed.
  g_eventExchangeResult = PanelResult{0, 999, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
  // An answer to a closed window waits; reopening drops it.
  m_panel.Close();
  g_eventExchangeResult = PanelResult{0, kPrize, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_eventExchangeResult.iValue, kPrize);
  m_panel.OpenWith(0);
  m_panel.Poll();
  EXPECT_EQ(Shown(), "");
}

// ---- the world-cup flag exchange

TEST_F(WorldCupTest, EmptySlotRefusesAFlagSendsEntryZeroAndCloses) {
  Put(kFlagB, 14);
  Put(kNotFlag, 15);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  ASSERT_NE(m_panel.m_apImages[2], nullptr);
  m_panel.OnLButtonUp(X(15), Y(15));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "48473 is no flag";
  Press(1);
  EXPECT_EQ(TakeBox(), "box:" + T(1666));
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 1) << "the refusal keeps the window";
  Place(14, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 14);
  Press(1);
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, 57);
  // The same 64-byte layout as the mask request, with one entry filled: the id in word 0 and cell
  // 14 in word 4.
  EXPECT_EQ(sent.body, WordBytes({kFlagB, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_apImages[2], nullptr);
  // Reopened and refilled within 1000 ms: nothing sent, closed again.
  PlatAdvanceFakeClock(999);
  m_panel.OpenWith(0);
  Place(14, 0);
  Press(1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
}

TEST_F(WorldCupTest, AnswersOfTheDalMailboxOnlyWhileOpen) {
  Put(kFlag, 5);
  m_panel.OpenWith(0);
  Place(5, 0);
  // Stays 3 for the second answer too, so the missing item definition is what keeps that one from
  // being shown.
  g_iDalExchangeValue = 3;
  g_dalExchangeResult = PanelResult{0, kPrize, 0, 0};
  m_panel.Poll();
  const std::string text = "'Prize 3" + T(263) + "'" + T(494);
  EXPECT_EQ(Shown(), "line:" + text + "|box:" + text);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  Place(5, 0);
  g_dalExchangeResult = PanelResult{0, kUnknown, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(Shown(), "") << "an unknown item shows no line and no box";
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(g_dalExchangeResult.iValue, PANEL_RESULT_NONE);
  // The exchange mailbox of message 58 is not this window's.
  g_eventExchangeResult = PanelResult{0, kPrize, 0, 0};
  // The window reads g_dalExchangeResult alone. An answer in the other mailbox has to stay there
  // for the window it belongs to.
  m_panel.Poll();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(g_eventExchangeResult.iValue, kPrize);
  m_panel.Close();
  // The value 1 names no defined item, but any value other than PANEL_RESULT_NONE makes the
  // mailbox full, which is enough to see whether a closed window reads it.
  g_dalExchangeResult = PanelResult{2, 1, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_dalExchangeResult.iValue, 1);
  m_panel.OpenWith(0);
  EXPECT_EQ(g_dalExchangeResult.iValue, PANEL_RESULT_NONE) << "opening drops it";
}
}  // namespace
