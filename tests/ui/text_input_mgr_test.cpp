/*
 * Drives a text field through typing, pasting, selection, item links and input-method composition,
 * checking the text, caret and length after the edits. Positions and lengths are bytes and a
 * Korean character takes two, so edits have to step and cut on whole characters. Typed keys go in
 * at the caret if the field's rules accept them, while composed characters stay provisional until
 * a result commits them. Links are byte ranges in the same text, so edits must also move or drop
 * them. The tests set the caret and selection directly to reach a given state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "platform/window/window_messages.h"
#include "rules/play_control_mouse.h"
#include "ui/ime_mgr.h"
#include "ui/text_input_mgr.h"
#include "windows/social/chat_input.h"

namespace {

// "한" and "글" in code page 949.
const std::string kHan = "\xC7\xD1";
const std::string kGeul = "\xB1\xDB";

struct Field {
  // The field is made active at once because an inactive one refuses typed keys.
  explicit Field(int maxLength) : f(maxLength, 10, 20, nullptr, nullptr, nullptr) { f.m_bActive = 1; }
  std::string Text() const { return std::string(f.GetText()); }
  TextInputMgr f;
};

void TypeAll(TextInputMgr& f, const char* keys) {
  // Where char is signed, the cast keeps bytes of 0x80 and above from reaching OnChar as negative
  // codes.
  for (const char* p = keys; *p; ++p) f.OnChar((unsigned char)*p);
}

// ---- character rules

TEST(TextInputRules, EachFieldKindTakesItsCharacters) {
  enum Kind { Plain, Password, Id, Name, Number, Digits, EnterAllowed };
  // The control codes tried between 1 and 29 are refused, while 0 and 30 pass. 0xB0, a lead byte
  // in code page 949, passes here as well, although OnChar turns away the lead byte 0xC7:
  // AcceptsChar applies the field's rules and is not the whole check on a key.
  struct {
    Kind kind;
    int code;
    int taken;
  } cases[] = {
      {Plain, 'a', 1},       {Plain, 'Z', 1},    {Plain, '5', 1},  {Plain, ' ', 1},  {Plain, '/', 1},
      {Plain, 13, 0},        {Plain, 1, 0},      {Plain, 12, 0},   {Plain, 14, 0},   {Plain, 29, 0},
      {Plain, 0, 1},         {Plain, 30, 1},     {Plain, ':', 1},  {Plain, '~', 1},  {Plain, 0xB0, 1},
      {Password, ' ', 0},    {Password, '!', 1}, {Id, ' ', 0},     {Id, '/', 1},     {Name, ' ', 0},
      {Number, 'a', 0},      {Number, '0', 0},   {Number, '7', 1}, {Digits, '0', 1}, {Digits, ' ', 0},
      {EnterAllowed, 13, 1},
  };
  for (const auto& c : cases) {
    // Each case gets a new, empty field with one rule at most, and its caret at 0 is what makes
    // the number field refuse '0'.
    Field fld(10);
    TextInputMgr& f = fld.f;
    f.m_bPassword = c.kind == Password;
    f.m_bIdField = c.kind == Id;
    f.m_bNameField = c.kind == Name;
    f.m_bNumberField = c.kind == Number;
    f.m_bDigitsField = c.kind == Digits;
    f.m_bEnterAllowed = c.kind == EnterAllowed;
    EXPECT_EQ(f.AcceptsChar(c.code), c.taken) << "kind " << c.kind << " code " << c.code;
  }
}

// The refusal depends on the caret and not on the field being empty: zeros go in after the '1',
// but none goes in at caret 0 in front of "100".
TEST(TextInputRules, ANumberFieldRefusesALeadingZeroOnly) {
  Field fld(10);
  fld.f.m_bNumberField = 1;
  TypeAll(fld.f, "0");
  EXPECT_EQ(fld.Text(), "");
  TypeAll(fld.f, "100");
  EXPECT_EQ(fld.Text(), "100");
  // Back at the front, a zero is refused again.
  fld.f.m_iCaret = 0;
  fld.f.OnChar('0');
  EXPECT_EQ(fld.Text(), "100");
}

TEST(TextInputRules, AnIdFieldDropsSpacesFromTypingAndPaste) {
  Field fld(20);
  fld.f.m_bIdField = 1;
  // Each key is a call of its own, so the refused space does not keep "cd" out. A paste is one
  // call and ends at the space, which is why "z" never arrives below.
  TypeAll(fld.f, "ab cd");
  EXPECT_EQ(fld.Text(), "abcd");
  // A paste stops at the refused space; the full-width space is skipped.
  fld.f.InsertText("\x81\x40xy z");
  EXPECT_EQ(fld.Text(), "abcdxy");
}

// ---- editing

TEST(TextInputEditing, TypingInsertsAtTheCaretAndAFullFieldDropsTheKey) {
  Field fld(4);
  TypeAll(fld.f, "ac");
  fld.f.MoveCaretLeft();
  fld.f.OnChar('b');
  EXPECT_EQ(fld.Text(), "abc");
  EXPECT_EQ(fld.f.m_iCaret, 2);
  // One byte is free, so 'x' goes in between "b" and "c" and 'y' is dropped.
  TypeAll(fld.f, "xy");
  EXPECT_EQ(fld.Text(), "abxc");
  EXPECT_EQ(fld.f.m_iLength, 4);
  // A key dropped for lack of room still returns 1, so the return value says that the field took
  // charge of the key, not that the text changed.
  EXPECT_EQ(fld.f.OnChar('z'), 1);
  EXPECT_EQ(fld.f.m_iLength, 4);
}

TEST(TextInputEditing, InactiveFieldsAndLeadBytesAreNotTyped) {
  Field fld(10);
  EXPECT_EQ(fld.f.OnChar(0xC7), 0) << "double-byte characters come through the input method";
  fld.f.m_bActive = 0;
  EXPECT_EQ(fld.f.OnChar('a'), 0);
  EXPECT_EQ(fld.Text(), "");
}

TEST(TextInputEditing, BackspaceRemovesAWholeDoubleByteCharacter) {
  Field fld(10);
  fld.f.SetText(("a" + kHan + "b").c_str());
  fld.f.m_iCaret = 3;  // after "한"
  fld.f.OnChar(8);
  EXPECT_EQ(fld.Text(), "ab");
  EXPECT_EQ(fld.f.m_iCaret, 1);
  EXPECT_EQ(fld.f.m_iLength, 2);
  fld.f.OnChar(8);
  // The first of these two removes "a"; this one finds the caret at 0 and must leave the "b"
  // behind it alone.
  fld.f.OnChar(8);
  EXPECT_EQ(fld.Text(), "b");
  EXPECT_EQ(fld.f.m_iCaret, 0);
}

TEST(TextInputEditing, DeleteAndCaretMovesStepOverWholeCharacters) {
  Field fld(10);
  // The bytes are 0..1 for the first character, 2 for "x" and 3..4 for the last, so the caret may
  // rest at 0, 2, 3 and 5 but never at 1 or 4.
  fld.f.SetText((kHan + "x" + kGeul).c_str());
  fld.f.m_iCaret = 0;
  fld.f.MoveCaretRight();
  EXPECT_EQ(fld.f.m_iCaret, 2);
  fld.f.MoveCaretRight();
  fld.f.DeleteAtCaret();
  EXPECT_EQ(fld.Text(), kHan + "x");
  fld.f.DeleteAtCaret();  // at the end: nothing
  EXPECT_EQ(fld.f.m_iLength, 3);
  fld.f.MoveCaretLeft();
  fld.f.MoveCaretLeft();
  EXPECT_EQ(fld.f.m_iCaret, 0);
  fld.f.MoveCaretLeft();
  EXPECT_EQ(fld.f.m_iCaret, 0);
}

TEST(TextInputEditing, SetTextKeepsAWholeTextAtTheLimitAndCutsOnACharacter) {
  struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"abcde", "abcde"},                      // exactly the maximum
      {"abcdef", "abcd"},                      // one longer: maximum - 1
      {"ab" + kHan + "x", "ab" + kHan + "x"},  // five bytes with a pair: whole
      {"abc" + kHan + "x", "abc"},             // maximum - 1 = 4 would split "한"
  };
  for (const auto& c : cases) {
    Field fld(5);
    fld.f.SetText(c.text.c_str());
    EXPECT_EQ(fld.Text(), c.kept) << c.text;
    // SetText leaves the caret behind the last kept byte, which other tests rely on when they
    // insert right after it.
    EXPECT_EQ(fld.f.m_iCaret, int(c.kept.size()));
    EXPECT_EQ(fld.f.m_iLength, int(c.kept.size()));
  }
}

TEST(TextInputEditing, APasteStopsAtTheFirstCharacterThatDoesNotFit) {
  Field fld(4);
  fld.f.InsertText(("a" + kHan + kGeul).c_str());
  EXPECT_EQ(fld.Text(), "a" + kHan) << "\"글\" needs two bytes, one is free";
  fld.f.InsertText("zz");
  EXPECT_EQ(fld.Text(), "a" + kHan + "z");
  EXPECT_EQ(fld.f.m_iLength, 4);
  // A lead byte without its trail byte is never pasted.
  Field other(5);
  other.f.InsertText("ab\xC7");
  // Kept alone, the lead byte would pair up with whatever byte came after it later.
  EXPECT_EQ(other.Text(), "ab");
}

TEST(TextInputEditing, ExpandMaxLengthGrowsOnceAndEmpties) {
  Field fld(4);
  fld.f.SetText("abcd");
  fld.f.ExpandMaxLength();
  EXPECT_EQ(fld.f.m_iMaxLength, 20);
  EXPECT_EQ(fld.Text(), "");
  // These are 22 bytes for a field of 20, so the last two are dropped.
  fld.f.InsertText("0123456789012345678901");
  EXPECT_EQ(fld.f.m_iLength, 20);
  fld.f.ExpandMaxLength();
  EXPECT_EQ(fld.f.m_iMaxLength, 20);
}

TEST(TextInputEditing, SubmitHandsTheTextToTheCallbackAndEmptiesTheField) {
  // A lambda passed as a plain function pointer cannot capture, so the text it sees goes into a
  // static.
  static std::string s_seen;
  TextInputMgr f(10, 0, 0, nullptr, nullptr, [](const char* text, TextInputMgr*) {
    s_seen = text;
    return 1;
  });
  f.m_bActive = 1;
  f.SetText("hello");
  EXPECT_EQ(f.InvokeEnterCallback(), 1);
  f.Submit();
  // The callback has to get the text before the field is emptied; otherwise an empty string could
  // stand here.
  EXPECT_EQ(s_seen, "hello");
  EXPECT_EQ(std::string(f.GetText()), "");
  EXPECT_EQ(f.m_bActive, 0);
}

// ---- selection

TEST(TextInputSelection, TypingReplacesTheSelection) {
  Field fld(10);
  fld.f.SetText("abcdef");
  fld.f.m_iSelStart = 1;
  // The end is exclusive: 1 to 4 covers "bcd". Typing removes these first and puts the new
  // character at 1, although SetText had left the caret at 6.
  fld.f.m_iSelEnd = 4;
  EXPECT_EQ(fld.f.HasSelection(), 1);
  fld.f.OnChar('X');
  EXPECT_EQ(fld.Text(), "aXef");
  EXPECT_EQ(fld.f.HasSelection(), 0);
}

// ---- item links

class TextInputLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The two refusals get different texts, so the newest system line tells which one occurred.
    g_bcTextList.Insert(TEXT_ID_TOO_MANY_LINKS, "three links at most");
    g_bcTextList.Insert(TEXT_ID_NO_ROOM_FOR_LINK, "no room for the link");
    InitChatQueues();
    g_bZoneActive = 1;
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcTextList.Release();
  }
  static std::string LastSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
};

// An item without a definition links as "[]", two bytes.
TEST_F(TextInputLinkTest, AFourthLinkShowsText1497AndInsertsNothing) {
  Field fld(40);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(fld.f.InsertItemLink(0, 1, i), 1);
  EXPECT_EQ(fld.Text(), "[][][]");
  EXPECT_EQ(fld.f.InsertItemLink(0, 1, 3), 0);
  EXPECT_EQ(fld.Text(), "[][][]");
  EXPECT_EQ(LastSystemLine(), "three links at most");
  // Each link takes four bytes, so the limit of three links fills these 12 exactly. GetItemLinks
  // gets no array size, so a caller has to bring room for all three.
  uint8_t count = 0, bytes[12] = {};
  EXPECT_EQ(fld.f.GetItemLinks(&count, bytes), 3);
  EXPECT_EQ(count, 3);
  // Newest first: slot, first byte, last byte.
  const uint8_t expected[12] = {1, 2, 4, 5, 1, 1, 2, 3, 1, 0, 0, 1};
  EXPECT_EQ(std::memcmp(bytes, expected, 12), 0);
}

TEST_F(TextInputLinkTest, ALinkWithoutRoomShowsText1498) {
  Field fld(3);
  fld.f.SetText("ab");
  EXPECT_EQ(fld.f.InsertItemLink(0, 1, 0), 0);
  EXPECT_EQ(LastSystemLine(), "no room for the link");
  // The link needs two bytes and one is free. It goes in whole or not at all, so no lone "[" is
  // left.
  EXPECT_EQ(fld.Text(), "ab");
}

TEST_F(TextInputLinkTest, EditsBeforeALinkMoveItAndEditsInsideDestroyIt) {
  Field fld(20);
  fld.f.SetText("ab");
  ASSERT_EQ(fld.f.InsertItemLink(0, 7, 9), 1);  // "ab[]": link 2..3
  fld.f.InsertText("cd");                       // "ab[]cd"
  fld.f.m_iCaret = 2;
  // The caret stands on the link's first byte, and an insert there counts as before the link: 2..3
  // becomes 3..4.
  fld.f.OnChar('x');  // just before the link
  uint8_t count = 0, bytes[12] = {};
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 1);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 4);
  fld.f.OnChar(8);  // back over the x: the link moves back
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 1);
  EXPECT_EQ(bytes[2], 2);
  fld.f.m_iCaret = 3;  // inside "[]"
  // The caret lies between the link's two bytes. The insert splits the range, so the link is
  // dropped, while its brackets remain as ordinary text.
  fld.f.OnChar('y');
  EXPECT_EQ(fld.f.GetItemLinks(&count, bytes), 0);
}

TEST_F(TextInputLinkTest, DeleteRemovesTheLinkOfTheDeletedCharacterAndMovesLaterOnes) {
  Field fld(20);
  fld.f.SetText("a");
  fld.f.InsertItemLink(0, 1, 1);  // "a[]" 1..2
  fld.f.InsertText("b");
  fld.f.InsertItemLink(0, 1, 2);  // "a[]b[]" 4..5
  fld.f.m_iCaret = 0;
  fld.f.DeleteAtCaret();  // "[]b[]": links 0..1 and 3..4
  uint8_t count = 0, bytes[12] = {};
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 2);
  // Records come newest first, so bytes[2] is the start of the second link (4 becomes 3) and
  // bytes[6] that of the first (1 becomes 0).
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[6], 0);
  // The text becomes "]b[]": the first link has lost a byte and goes, and the second moves from
  // 3..4 to 2..3.
  fld.f.DeleteAtCaret();  // the first link's "["
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 1);
  EXPECT_EQ(bytes[1], 2) << "the second link stays";
  EXPECT_EQ(bytes[2], 2);
}

TEST_F(TextInputLinkTest, LinksOutsideTheTextAreDropped) {
  Field fld(20);
  fld.f.SetText("abc");
  fld.f.InsertItemLink(0, 1, 1);  // "abc[]" 3..4
  fld.f.SetText("ab");            // the link's bytes are gone
  // The count starts at 9, so the 0 expected below must have been written by the call.
  uint8_t count = 9, bytes[12] = {};
  EXPECT_EQ(fld.f.GetItemLinks(&count, bytes), 0);
  EXPECT_EQ(count, 0);
  fld.f.SetText("abc");
  fld.f.InsertItemLink(0, 1, 1);
  fld.f.m_iSelStart = 2;
  // The range 2 to 5 covers "c[]", so the link goes together with its bytes.
  fld.f.m_iSelEnd = 5;
  fld.f.DeleteSelection();
  EXPECT_EQ(fld.f.GetItemLinks(&count, bytes), 0);
}

TEST_F(TextInputLinkTest, ShiftItemLinksMovesEveryLinkAndCountsThem) {
  Field fld(20);
  fld.f.SetText("xxxx");
  fld.f.InsertItemLink(0, 1, 1);
  fld.f.InsertItemLink(0, 1, 2);
  // The links stand at 4..5 and 6..7 after "xxxx". Both move back by two, and the result is the
  // number of links moved.
  EXPECT_EQ(fld.f.ShiftItemLinks(-2), 2);
  uint8_t count = 0, bytes[12] = {};
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 2);
  EXPECT_EQ(bytes[2], 4);
  EXPECT_EQ(bytes[6], 2);
}

// ---- the input method's characters

class TextInputImeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    g_bcImeMgr.UpdateLayout();
  }
  // One test leaves another nation code in this global, and later tests must not inherit it.
  void TearDown() override { g_iNationCode = 0; }
  static void Provisional(TextInputMgr& f, const std::string& s) {
    // The size is passed separately from the bytes; a size of 0 with this flag is how the tests
    // cancel a composition.
    f.InsertImeChars(int(s.size()), s.data(), GCS_COMPSTR);
  }
  static void Result(TextInputMgr& f, const std::string& s) {
    f.InsertImeChars(int(s.size()), s.data(), GCS_RESULTSTR);
  }
};

TEST_F(TextInputImeTest, AKoreanSyllableComposesInsideTheTextAndCommits) {
  Field fld(10);
  fld.f.SetText("ab");
  fld.f.m_iCaret = 1;
  Provisional(fld.f, "\xA4\xBE");  // a jamo
  EXPECT_EQ(fld.Text(),
            "a\xA4\xBE"
            "b");
  EXPECT_EQ(fld.f.m_iLength, 4) << "a provisional pair in the middle counts";
  // The caret waits in front of the provisional pair, so the next one replaces it in place and the
  // length stays at 4.
  EXPECT_EQ(fld.f.m_iCaret, 1);
  Provisional(fld.f, kHan);
  EXPECT_EQ(fld.Text(), "a" + kHan + "b");
  EXPECT_EQ(fld.f.m_iLength, 4);
  Result(fld.f, kHan);
  EXPECT_EQ(fld.Text(), "a" + kHan + "b");
  // Committing moves the caret past the pair, from 1 to 3. The length does not grow again, as the
  // pair was already counted.
  EXPECT_EQ(fld.f.m_iCaret, 3);
  EXPECT_EQ(fld.f.m_iLength, 4);
  EXPECT_EQ(fld.f.m_bComposing, 0);
}

TEST_F(TextInputImeTest, AtTheEndAProvisionalPairIsNotCountedUntilItCommits) {
  Field fld(4);
  fld.f.SetText("ab");
  Provisional(fld.f, kHan);
  EXPECT_EQ(fld.Text(), "ab" + kHan);
  // The buffer holds four bytes while the length says two, so here m_iLength and strlen differ
  // until the result arrives. Code that works out free room must allow for this.
  EXPECT_EQ(fld.f.m_iLength, 2);
  EXPECT_EQ(fld.f.m_iCaret, 2);
  Result(fld.f, kHan);
  EXPECT_EQ(fld.f.m_iLength, 4);
  EXPECT_EQ(fld.f.m_iCaret, 4);
  Provisional(fld.f, kGeul);  // no room left
  EXPECT_EQ(fld.Text(), "ab" + kHan);
}

// A result of an input method that does not compose inside the text (the
// Chinese editions) lands without a provisional character before it: its
// size must count, or the length falls short of the bytes held and a later
// insert writes past the buffer.
TEST_F(TextInputImeTest, AResultInTheMiddleWithoutAProvisionalCountsItsSize) {
  for (int nation : {0, 1, 2, 4}) {
    g_iNationCode = nation;
    Field fld(6);
    fld.f.SetText("abc");
    fld.f.m_iCaret = 1;
    // The pair takes the length from 3 to 5 and the caret from 1 to 3, in each of the four nation
    // codes.
    Result(fld.f, kHan);
    EXPECT_EQ(fld.Text(), "a" + kHan + "bc") << nation;
    EXPECT_EQ(fld.f.m_iLength, int(std::strlen(fld.f.GetText()))) << nation;
    EXPECT_EQ(fld.f.m_iCaret, 3);
    // The field is at 5 of 6 bytes: another pair does not fit.
    Result(fld.f, kGeul);
    EXPECT_EQ(fld.f.m_iLength, 5) << nation;
    // One byte is free and the caret is at 3, so only "x" fits, between the pair and "bc".
    fld.f.InsertText("xyz");
    EXPECT_EQ(fld.Text(), "a" + kHan + "xbc") << nation;
    EXPECT_EQ(fld.f.m_iLength, 6);
  }
}

TEST_F(TextInputImeTest, AnEmptiedCompositionRemovesOnlyTheProvisionalCharacter) {
  Field fld(10);
  fld.f.SetText(("a" + kHan + "b").c_str());
  fld.f.m_iCaret = 1;
  // Nothing composing: committed text stays.
  fld.f.InsertImeChars(0, "", GCS_COMPSTR);
  // The caret stands right in front of a committed pair, just where a provisional one would be.
  // Only the composing state tells them apart, so a cancel must check it before removing anything.
  EXPECT_EQ(fld.Text(), "a" + kHan + "b");
  EXPECT_EQ(fld.f.m_iLength, 4);
  // Composing in the middle: the provisional pair goes.
  Provisional(fld.f, kGeul);
  EXPECT_EQ(fld.f.m_iLength, 6);
  fld.f.InsertImeChars(0, "", GCS_COMPSTR);
  EXPECT_EQ(fld.Text(), "a" + kHan + "b");
  EXPECT_EQ(fld.f.m_iLength, 4);
  EXPECT_EQ(fld.f.m_bComposing, 0);
  // Composing at the end: its bytes are cut off.
  fld.f.m_iCaret = 4;
  Provisional(fld.f, kGeul);
  // At the end the pair was never added to the length, so the cancel cuts the bytes and must not
  // subtract them: the length stays at 4.
  fld.f.InsertImeChars(0, "", GCS_COMPSTR);
  EXPECT_EQ(fld.Text(), "a" + kHan + "b");
  EXPECT_EQ(fld.f.m_iLength, 4);
}

TEST_F(TextInputImeTest, ACancelledCompositionLeavesTheLinksWhereTheyWere) {
  // This fixture's SetUp does not prepare the text table, so the test sets it up and releases it
  // itself.
  ASSERT_EQ(g_bcTextList.Init(10), 1);
  Field fld(20);
  fld.f.SetText("ab");
  fld.f.InsertItemLink(0, 1, 1);  // "ab[]" 2..3
  fld.f.m_iCaret = 1;
  Provisional(fld.f, kHan);
  fld.f.InsertImeChars(0, "", GCS_COMPSTR);
  uint8_t count = 0, bytes[12] = {};
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 1);
  EXPECT_EQ(bytes[2], 2);
  EXPECT_EQ(bytes[3], 3);
  // A committed syllable moves it on.
  Provisional(fld.f, kHan);
  Result(fld.f, kHan);
  ASSERT_EQ(fld.f.GetItemLinks(&count, bytes), 1);
  // The pair reaches the field twice, as provisional and as result, but moves the link by its two
  // bytes only once: 2 becomes 4.
  EXPECT_EQ(bytes[2], 4);
  g_bcTextList.Release();
}

// ---- the whisper prefix

TEST(TextInputWhisper, TheWhisperChannelTypesThePartnersName) {
  CreateChatInput();
  g_pChatInput->m_bActive = 1;
  g_iChatChannel = 0;
  std::strcpy(g_szLastWhisperName, "Mira");
  InsertWhisperTarget();
  EXPECT_EQ(std::string(g_pChatInput->GetText()), "");
  g_iChatChannel = CHAT_CHANNEL_WHISPER;
  InsertWhisperTarget();
  // The prefix is an opening quote, the name and one space, so the message can be typed straight
  // after it.
  EXPECT_EQ(std::string(g_pChatInput->GetText()), "\"Mira ");
  g_szLastWhisperName[0] = 0;
  g_pChatInput->Clear();
  // With no partner's name nothing is typed, not even the quote.
  InsertWhisperTarget();
  EXPECT_EQ(std::string(g_pChatInput->GetText()), "");
  DeleteChatInput();
}

}  // namespace

namespace {

// A typed character while a provisional pair stands past the end of a
// nearly full field: the pair gives way and the buffer keeps its bounds.
TEST(TextInputBounds, ATypedCharacterAfterAnUncommittedPairStaysInTheBuffer) {
  TextInputMgr f(4, 0, 0, nullptr, nullptr, nullptr);
  f.m_bActive = 1;
  f.SetText("ab");
  // The pair brings the buffer to its four bytes, but the length stays at 2, so by the length
  // alone there still seems to be room.
  f.InsertImeChars(2, "\xC7\xD1", GCS_COMPSTR);
  ASSERT_EQ(std::strlen(f.GetText()), 4u);
  // Moving the pair behind the 'c' would need five bytes. It is dropped instead, which leaves
  // three bytes and room for just the "x" of the paste below.
  f.OnChar('c');
  EXPECT_EQ(std::string(f.GetText()), "abc");
  EXPECT_EQ(f.m_iLength, 3);
  f.InsertText("xyz");
  EXPECT_EQ(std::string(f.GetText()), "abcx");
  EXPECT_LE(std::strlen(f.GetText()), 4u);
}

}  // namespace
