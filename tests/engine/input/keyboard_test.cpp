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
