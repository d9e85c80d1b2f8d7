#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_facade.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/message_box.h"
#include "support/sdl_event_push.h"
#include "support/temp_dir.h"

namespace {
LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

int g_fired = 0;
void CountFire() { ++g_fired; }
int g_ctrlFired = 0;
void CountCtrlFire() { ++g_ctrlFired; }

void Press(uint8_t dik) { PushKey(PlatScancodeFromDik(dik), 0, true); }
void Release(uint8_t dik) { PushKey(PlatScancodeFromDik(dik), 0, false); }

class KeyboardTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_fired = 0;
    g_ctrlFired = 0;
    PlatSetFakeClock(10000);
    m_window = CreateTestWindow(NoProc);
    ASSERT_NE(m_window, nullptr);
    ASSERT_EQ(CreateKeyboard(nullptr, m_window, 0), 1);
  }
  void TearDown() override {
    DestroyKeyboard();
    PlatClearFakeClock();
    TempDirTest::TearDown();
  }
  void At(uint32_t t) { PlatSetFakeClock(t); }
  HWND m_window = nullptr;
};

TEST_F(KeyboardTest, HeldKeyFiresWithin100MsOfItsEventAtMostEvery80Ms) {
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_A, CountFire), 1);
  At(10000);
  Press(DIK_A);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(g_fired, 1);
  EXPECT_EQ(IsKeyDown(DIK_A), 1);

  At(10050);  // another key's event: too soon after the last call
  Press(DIK_B);
  PollKeyboard();
  EXPECT_EQ(g_fired, 1);

  At(10085);  // no event in this poll: callbacks are not looked at
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(g_fired, 1);

  At(10090);
  Release(DIK_B);
  PollKeyboard();
  EXPECT_EQ(g_fired, 2) << "90 ms after the call and the key's event";

  At(10150);
  Press(DIK_C);
  PollKeyboard();
  EXPECT_EQ(g_fired, 2) << "60 ms since the last call";

  At(10200);
  Release(DIK_C);
  PollKeyboard();
  EXPECT_EQ(g_fired, 2) << "200 ms after the key's event: quiet until its next event";

  At(10300);
  Release(DIK_A);
  PollKeyboard();
  Press(DIK_A);
  PollKeyboard();
  EXPECT_EQ(g_fired, 3);
}

struct ModifierCase {
  const char* name;
  uint8_t mask;
  std::vector<uint8_t> held;
  bool fires;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class KeyModifierTest : public KeyboardTest, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(KeyModifierTest, CallbackNeedsExactlyItsModifiers) {
  const ModifierCase& c = GetParam();
  ASSERT_EQ(RegisterKeyboardCallback(c.mask, DIK_ESCAPE, CountFire), 1);
  At(20000);
  for (uint8_t m : c.held) Press(m);
  PollKeyboard();
  At(20200);
  Press(DIK_ESCAPE);
  PollKeyboard();
  EXPECT_EQ(g_fired, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeyModifierTest,
    ::testing::Values(
        ModifierCase{"NoneAlone", 0, {}, true}, ModifierCase{"NoneWithLeftShift", 0, {DIK_LSHIFT}, false},
        ModifierCase{"NoneWithRightShift", 0, {DIK_RSHIFT}, false},
        ModifierCase{"NoneWithLeftCtrl", 0, {DIK_LCONTROL}, false},
        ModifierCase{"NoneWithRightCtrl", 0, {DIK_RCONTROL}, false},
        ModifierCase{"NoneWithLeftAlt", 0, {DIK_LMENU}, false}, ModifierCase{"NoneWithRightAlt", 0, {DIK_RMENU}, false},
        ModifierCase{"NoneWithCapsLock", 0, {DIK_CAPITAL}, false},
        ModifierCase{"NoneWithNumLock", 0, {DIK_NUMLOCK}, false},
        ModifierCase{"NoneWithScrollLock", 0, {DIK_SCROLL}, false},
        ModifierCase{"NoneWithInsert", 0, {DIK_INSERT}, false}, ModifierCase{"NoneWithOrdinaryKey", 0, {DIK_W}, true},
        ModifierCase{"LeftCtrlAlone", 0x8, {DIK_LCONTROL}, true}, ModifierCase{"LeftCtrlWithoutIt", 0x8, {}, false},
        ModifierCase{"LeftCtrlGivenRightCtrl", 0x8, {DIK_RCONTROL}, false},
        ModifierCase{"LeftCtrlWithShift", 0x8, {DIK_LCONTROL, DIK_LSHIFT}, false},
        ModifierCase{"LeftCtrlWithScrollLock", 0x8, {DIK_LCONTROL, DIK_SCROLL}, false},
        ModifierCase{"LeftCtrlLeftAlt", 0x28, {DIK_LCONTROL, DIK_LMENU}, true},
        ModifierCase{"LeftCtrlLeftAltOnlyCtrl", 0x28, {DIK_LCONTROL}, false},
        ModifierCase{"LeftCtrlLeftAltPlusRightAlt", 0x28, {DIK_LCONTROL, DIK_LMENU, DIK_RMENU}, false},
        ModifierCase{"RightCtrlRightAlt", 0x14, {DIK_RCONTROL, DIK_RMENU}, true}),
    [](const ::testing::TestParamInfo<ModifierCase>& info) { return std::string(info.param.name); });

// A slow frame can read a quick tap's press and release in one poll.
TEST_F(KeyboardTest, KeyPressedAndReleasedWithinOnePollStillFiresWithItsModifiers) {
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_Y, CountFire), 1);
  ASSERT_EQ(RegisterKeyboardCallback(0x8, DIK_C, CountCtrlFire), 1);

  At(30000);
  Press(DIK_Y);
  Release(DIK_Y);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(g_fired, 1);
  EXPECT_EQ(IsKeyDown(DIK_Y), 0) << "the state stays the released one";

  At(30200);  // a release alone is no press
  Press(DIK_Y);
  PollKeyboard();
  At(30400);
  Release(DIK_Y);
  PollKeyboard();
  EXPECT_EQ(g_fired, 2);

  At(30600);  // Ctrl+C tapped in one poll: the Ctrl row, with the mask at C's press
  Press(DIK_LCONTROL);
  Press(DIK_C);
  Release(DIK_C);
  Release(DIK_LCONTROL);
  PollKeyboard();
  EXPECT_EQ(g_ctrlFired, 1);

  At(30800);  // Y tapped while Shift is held: the plain row does not fire
  Press(DIK_LSHIFT);
  Press(DIK_Y);
  Release(DIK_Y);
  PollKeyboard();
  EXPECT_EQ(g_fired, 2);
}

// A slow frame: the poll comes long after the keys it reads. Each press is
// honoured once, at that poll, however late; presses closer together than
// 80 ms count once, as they would with timely polls.
struct LatePollCase {
  const char* name;
  std::vector<std::pair<uint32_t, bool>> events;  // (ms after 40000, press?) of key Q
  uint32_t pollAt;                                // ms after 40000
  int fires;
  int heldAfter;
};

void PrintTo(const LatePollCase& c, std::ostream* os) { *os << c.name; }

class LatePollTest : public KeyboardTest, public ::testing::WithParamInterface<LatePollCase> {};

TEST_P(LatePollTest, EveryPressFiresOnceHoweverLateThePoll) {
  const LatePollCase& c = GetParam();
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_Q, CountFire), 1);
  for (const auto& [at, press] : c.events) {
    At(40000 + at);
    press ? Press(DIK_Q) : Release(DIK_Q);
  }
  At(40000 + c.pollAt);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(g_fired, c.fires);
  EXPECT_EQ(IsKeyDown(DIK_Q), c.heldAfter);
  // The next polls, with another key's events, see no new press of Q.
  At(40000 + c.pollAt + 30);
  Press(DIK_W);
  PollKeyboard();
  At(40000 + c.pollAt + 200);
  Release(DIK_W);
  PollKeyboard();
  EXPECT_EQ(g_fired, c.fires);
}

INSTANTIATE_TEST_SUITE_P(
    SlowFrames, LatePollTest,
    ::testing::Values(
        LatePollCase{"TapReadAfter500Ms", {{0, true}, {6, false}}, 500, 1, 0},
        LatePollCase{"TapReadAfter130Ms", {{0, true}, {6, false}}, 130, 1, 0},
        LatePollCase{"PressStillHeldReadAfter500Ms", {{0, true}}, 500, 1, 1},
        LatePollCase{"TwoTaps300MsApartInOnePoll", {{0, true}, {6, false}, {300, true}, {306, false}}, 500, 2, 0},
        LatePollCase{"TwoTaps40MsApartCountOnce", {{0, true}, {6, false}, {40, true}, {46, false}}, 500, 1, 0}),
    [](const ::testing::TestParamInfo<LatePollCase>& info) { return std::string(info.param.name); });

// A tap's press keeps the modifiers held as it went down, also when the
// poll that reads it comes late.
TEST_F(KeyboardTest, LateTapFiresTheRowOfTheModifiersAtItsPress) {
  ASSERT_EQ(RegisterKeyboardCallback(0x20, DIK_F, CountFire), 1);  // left Alt+F
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_F, CountCtrlFire), 1);
  At(50000);
  Press(DIK_LMENU);
  Press(DIK_F);
  Release(DIK_F);
  Release(DIK_LMENU);
  At(50400);
  PollKeyboard();
  EXPECT_EQ(g_fired, 1);
  EXPECT_EQ(g_ctrlFired, 0);
}

// The note a press carries reaches the callbacks that press fires, and no
// other press's.
uint8_t g_seenNote = 0;
int g_seenNoted = -1;
std::vector<int> g_seenNotes;  // -1 for a press without a note
void RecordNote() {
  g_seenNoted = GetKeyPressNote(&g_seenNote);
  g_seenNotes.push_back(g_seenNoted ? int(g_seenNote) : -1);
}

TEST_F(KeyboardTest, EachPressBringsItsOwnNoteToItsCallbacks) {
  g_seenNotes.clear();
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_A, RecordNote), 1);
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_B, RecordNote), 1);
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_C, RecordNote), 1);
  uint8_t note = 0;
  EXPECT_EQ(GetKeyPressNote(&note), 0) << "outside a callback";

  // Two presses of A and one of B in one slow frame, each noted as its
  // message came, after a press of C that the device lost; the C pressed
  // last has no message yet.
  At(60000);
  Press(DIK_A);
  Release(DIK_A);
  Press(DIK_B);
  At(60300);
  Press(DIK_A);
  Release(DIK_A);
  Release(DIK_B);
  Press(DIK_C);
  NoteKeyPress(DIK_C, 9);
  NoteKeyPress(DIK_A, 1);
  NoteKeyPress(DIK_B, 2);
  NoteKeyPress(DIK_A, 3);
  At(60500);
  PollKeyboard();
  EXPECT_EQ(g_seenNotes, (std::vector<int>{1, 2, 3, -1}));
  Release(DIK_C);

  // A press without a note, then one whose noted companion press the
  // device never kept (the window was inactive): neither takes a note.
  g_seenNotes.clear();
  At(61000);
  Press(DIK_A);
  Release(DIK_A);
  PollKeyboard();
  SetInputActive(0);
  Press(DIK_B);
  Release(DIK_B);
  SetInputActive(1);
  NoteKeyPress(DIK_B, 4);  // its message comes after the device dropped it
  PollKeyboard();
  At(61300);
  Press(DIK_B);
  PollKeyboard();
  EXPECT_EQ(g_seenNotes, (std::vector<int>{-1, -1}));

  // A held key's later call brings the note of the press that began it.
  g_seenNotes.clear();
  At(62000);
  Release(DIK_B);
  PollKeyboard();
  NoteKeyPress(DIK_B, 5);
  Press(DIK_B);
  PollKeyboard();
  At(62090);
  Press(DIK_D);
  PollKeyboard();
  EXPECT_EQ(g_seenNotes, (std::vector<int>{5, 5}));
  EXPECT_EQ(GetKeyPressNote(&note), 0);
}

// More keys than the buffer holds in one frame: the releases past its end
// are lost, and the key state is read again so no key stays held for good.
TEST_F(KeyboardTest, KeyWhoseReleaseWasLostIsNotHeldForGood) {
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_W, CountFire), 1);
  for (int i = 0; i < 7; ++i) {
    Press(DIK_1);
    Release(DIK_1);
  }
  Press(DIK_LSHIFT);
  Press(DIK_W);    // the sixteenth event
  Release(DIK_W);  // lost
  Release(DIK_LSHIFT);
  At(10500);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(g_fired, 0) << "W came with Shift held";
  EXPECT_EQ(IsKeyDown(DIK_W), 0);
  EXPECT_EQ(IsKeyDown(DIK_LSHIFT), 0);
  EXPECT_EQ(g_pKeyboard->GetModifierMask(), 0);
  // The next press of W is a press again.
  At(10700);
  Press(DIK_W);
  PollKeyboard();
  EXPECT_EQ(g_fired, 1);
}

// Losing the focus: the system lets go of every held key first, then the
// window hears of it. A tap made just before still fires once, and no key
// stays held, whether the focus comes back before the next read or not.
TEST_F(KeyboardTest, FocusLossKeepsTheLastTapAndLetsGoOfHeldKeys) {
  ASSERT_EQ(RegisterKeyboardCallback(0, DIK_B, CountFire), 1);
  for (bool backBeforeTheRead : {false, true}) {
    g_fired = 0;
    At(backBeforeTheRead ? 70000 : 71000);
    Press(DIK_A);
    PollKeyboard();
    ASSERT_EQ(IsKeyDown(DIK_A), 1);
    Press(DIK_B);
    Release(DIK_B);
    Release(DIK_A);  // the system's release of the held key
    SetInputActive(0);
    At(backBeforeTheRead ? 70200 : 71200);
    PollKeyboard();  // finds the device let go; it takes it again
    if (backBeforeTheRead) SetInputActive(1);
    PollKeyboard();
    EXPECT_EQ(IsKeyDown(DIK_A), 0) << backBeforeTheRead;
    EXPECT_EQ(g_fired, backBeforeTheRead ? 0 : 1) << "coming back flushes what the device kept";
    SetInputActive(1);
  }
}

TEST_F(KeyboardTest, ModifierMaskFollowsTheModifierKeys) {
  Press(DIK_LCONTROL);
  Press(DIK_RMENU);
  Press(DIK_INSERT);
  PollKeyboard();
  EXPECT_EQ(g_pKeyboard->GetModifierMask(), uint16_t(KEYMOD_LCONTROL | KEYMOD_RALT | KEYMOD_INSERT));
  EXPECT_EQ(g_pKeyboard->GetLastKey(), uint16_t(DIK_INSERT));
  Release(DIK_RMENU);
  PollKeyboard();
  EXPECT_EQ(g_pKeyboard->GetModifierMask(), uint16_t(KEYMOD_LCONTROL | KEYMOD_INSERT));
}

TEST_F(KeyboardTest, DisabledCallbacksDoNotFire) {
  RegisterKeyboardCallback(0, DIK_A, CountFire);
  ASSERT_EQ(DisableKeyboardCallbacks(), 1);
  Press(DIK_A);
  PollKeyboard();
  EXPECT_EQ(g_fired, 0);
  EXPECT_EQ(IsKeyDown(DIK_A), 1);
  ASSERT_EQ(EnableKeyboardCallbacks(), 1);
  At(10200);
  Release(DIK_A);
  Press(DIK_A);
  PollKeyboard();
  EXPECT_EQ(g_fired, 1);
}

TEST_F(KeyboardTest, ResetStopsReadingUntilFlushDiscardsWhatCameMeanwhile) {
  Press(DIK_A);
  PollKeyboard();
  ASSERT_EQ(IsKeyDown(DIK_A), 1);
  ResetKeyboardInput();
  EXPECT_EQ(IsKeyDown(DIK_A), 0);
  Press(DIK_B);
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(IsKeyDown(DIK_B), 0);
  FlushKeyboardInput();
  Press(DIK_C);
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(IsKeyDown(DIK_C), 1);
  EXPECT_EQ(IsKeyDown(DIK_B), 0);
}

TEST_F(KeyboardTest, InactiveWindowGetsNoKeys) {
  SetInputActive(0);
  Press(DIK_A);
  SetInputActive(1);
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(IsKeyDown(DIK_A), 0);
}

TEST_F(KeyboardTest, KeyboardKeepsSixteenEventsBetweenPolls) {
  for (int i = 0; i < 8; ++i) {
    Press(DIK_1);
    Release(DIK_1);
  }
  Press(DIK_2);  // the seventeenth event does not fit
  EXPECT_EQ(PollKeyboard(), 1);
  EXPECT_EQ(IsKeyDown(DIK_1), 0);
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(IsKeyDown(DIK_2), 0);
}

int g_clearedFires = 0;
void ClearBindings() {
  ++g_clearedFires;
  ClearKeyboardCallbacks();
}

TEST_F(KeyboardTest, CallbackThatReplacesTheBindingsEndsTheWalk) {
  g_clearedFires = 0;  // an earlier run of this test in the process counted too
  RegisterKeyboardCallback(0, DIK_A, CountFire);
  RegisterKeyboardCallback(0, DIK_A, ClearBindings);  // head of the list: runs first
  Press(DIK_A);
  PollKeyboard();
  EXPECT_EQ(g_clearedFires, 1);
  EXPECT_EQ(g_fired, 0);
  EXPECT_EQ(g_pKeyboard->GetCallbacks(), nullptr);
}

TEST_F(KeyboardTest, SecondCreateKeepsTheKeyboard) {
  DSKeyboard* first = g_pKeyboard;
  EXPECT_EQ(CreateKeyboard(nullptr, m_window, 0), 1);
  EXPECT_EQ(g_pKeyboard, first);
}

class NoKeyboardTest : public TempDirTest {};

TEST_F(NoKeyboardTest, EveryQueryAnswersZeroWithoutAKeyboard) {
  ASSERT_EQ(g_pKeyboard, nullptr);
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(IsKeyDown(DIK_A), 0);
  EXPECT_EQ(EnableKeyboardCallbacks(), 0);
  EXPECT_EQ(DisableKeyboardCallbacks(), 0);
  EXPECT_EQ(RegisterKeyboardCallback(0, DIK_A, CountFire), 0);
  EXPECT_EQ(ClearKeyboardCallbacks(), 0);
  EXPECT_EQ(RegisterMouseCallback(1, CountFire), 0);
  EXPECT_EQ(ActivateMouseCursor(), 0);
  EXPECT_EQ(CreateMouseCursorBuffer(), 1);
  SetInputActive(1);
  FlushKeyboardInput();
  ResetKeyboardInput();
}

TEST_F(NoKeyboardTest, KeyboardThatCannotBeCreatedIsLoggedAndDropped) {
  UseDummyVideoDriver();
  PlatClearShownMessageBoxes();
  EXPECT_EQ(CreateKeyboard(nullptr, nullptr, 0), 0);
  EXPECT_EQ(g_pKeyboard, nullptr) << "no half-made keyboard is left to poll";
  auto boxes = PlatGetShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "LAYERS ERROR");
  EXPECT_EQ(boxes[0].text, "E_HANDLE");
  ASSERT_TRUE(Exists("ORUN_ERR000.TXT"));
  EXPECT_NE(ReadFile("ORUN_ERR000.TXT").find("CreateKeyboard"), std::string::npos);
  EXPECT_EQ(DSInput::GetLiveCount(), 0);
  // Later steps go on without a keyboard.
  SetInputActive(1);
  EXPECT_EQ(PollKeyboard(), 0);
  EXPECT_EQ(IsKeyDown(DIK_ESCAPE), 0);
  EXPECT_EQ(RegisterKeyboardCallback(0, DIK_HOME, CountFire), 0);
  // With a window it can be created later.
  HWND window = CreateTestWindow(NoProc);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CreateKeyboard(nullptr, window, 0), 1);
  EXPECT_NE(g_pKeyboard, nullptr);
  DestroyKeyboard();
}
}  // namespace
