/*
 * Pushes SDL events into the queue and checks the Windows-style messages that come out. Most tests
 * drain the queue and compare message, wParam and lParam; the ones about dispatching peek and
 * dispatch by hand, and the window procedure records what reaches it. Composition tests also read
 * the IME state, which changes as the events are drained, so a drain has to come before the read.
 * The record of dispatched messages and the active code page outlive a single test, so a test that
 * changes or counts them has to clear or restore them itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/scan_codes.h"
#include "platform/text/code_page.h"
#include "platform/window/ime.h"
#include "platform/window/message_queue.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "support/sdl_event_push.h"

namespace {
// Filled by RecordingProc and not emptied by the fixture; a test that counts entries clears it
// just before dispatching.
std::vector<PlatMsg> g_dispatched;

// Records before the default handling runs, because that handling can send a further message
// through this same procedure. The order in g_dispatched is then the order of arrival: the key
// first, the command made from it second.
LRESULT RecordingProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  g_dispatched.push_back({window, message, wParam, lParam, 0});
  return PlatDefWindowProc(window, message, wParam, lParam);
}

class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateTestWindow(RecordingProc);
    ASSERT_NE(m_window, nullptr) << SDL_GetError();
  }
  HWND m_window = nullptr;
};

// A release sets both bits: bit 30 says the key was down before the message, bit 31 that it is now
// going up.
constexpr uintptr_t kKeyUpBits = (uintptr_t(1) << 30) | (uintptr_t(1) << 31);

// One key event and the message it has to become: scancode to repeat describe the SDL event, while
// message, vk and lParam are the expected result.
struct KeyCase {
  const char* name;
  int scancode;
  int keycode;
  int mods;
  bool down;
  bool repeat;
  uint32_t message;
  int vk;
  // Packed as a repeat count of 1 in the low word, the key code from bit 16, bit 24 for an
  // extended key, bit 29 for Alt held, and bits 30 and 31 for the earlier state and the release.
  uintptr_t lParam;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMessageTest : public MessageQueueTest, public ::testing::WithParamInterface<KeyCase> {};

// Only the first message is compared, since a press can be followed by the WM_CHAR it types.
TEST_P(KeyMessageTest, KeyEventBecomesItsKeyMessage) {
  const KeyCase& c = GetParam();
  PushKey(c.scancode, c.keycode, c.down, c.mods, c.repeat);
  std::vector<PlatMsg> msgs = DrainMessages();
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs[0].hwnd, m_window);
  EXPECT_EQ(msgs[0].message, c.message);
  EXPECT_EQ(msgs[0].wParam, WPARAM(c.vk));
  EXPECT_EQ(uintptr_t(msgs[0].lParam), c.lParam);
  // What the window procedure reads back: the key and whether it was down.
  EXPECT_EQ(PlatKeyCodeFromLParam(msgs[0].lParam), PlatDikFromScancode(c.scancode));
  // A first press gives 0; an auto-repeat or a release gives 1, because the key was already down
  // in both.
  EXPECT_EQ(PlatKeyWasDown(msgs[0].lParam), !c.down || c.repeat ? 1 : 0);
}

// The code of the right Ctrl key is 0x9D, and its low seven bits are 0x1D, the same as the left
// one, so only bit 24 tells the two apart: lParam is 0x011D0001. Ctrl with Alt takes the message
// back to WM_KEYDOWN but leaves bit 29 set, while F10 is a system key with bit 29 clear. The name
// of each case becomes the suffix of its test name, so names have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMessageTest,
    ::testing::Values(KeyCase{"LetterDown", SDL_SCANCODE_W, SDLK_w, 0, true, false, WM_KEYDOWN, 'W',
                              1u | (uintptr_t(DIK_W) << 16)},
                      KeyCase{"LetterUp", SDL_SCANCODE_W, SDLK_w, 0, false, false, WM_KEYUP, 'W',
                              1u | (uintptr_t(DIK_W) << 16) | kKeyUpBits},
                      KeyCase{"AutoRepeat", SDL_SCANCODE_A, SDLK_a, 0, true, true, WM_KEYDOWN, 'A',
                              1u | (uintptr_t(DIK_A) << 16) | (uintptr_t(1) << 30)},
                      // Extended keys carry bit 24 and the low seven bits of their code.
                      KeyCase{"InsertIsExtended", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, true, false, WM_KEYDOWN,
                              VK_INSERT, 1u | (uintptr_t(DIK_INSERT & 0x7F) << 16) | (uintptr_t(1) << 24)},
                      KeyCase{"HomeKey", SDL_SCANCODE_HOME, SDLK_HOME, 0, true, false, WM_KEYDOWN, VK_HOME,
                              1u | (uintptr_t(DIK_HOME & 0x7F) << 16) | (uintptr_t(1) << 24)},
                      KeyCase{"AltLetterIsSystemKey", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, true, false, WM_SYSKEYDOWN,
                              'X', 1u | (uintptr_t(DIK_X) << 16) | (uintptr_t(1) << 29)},
                      KeyCase{"CtrlAltLetterIsPlainKey", SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LCTRL, true, false,
                              WM_KEYDOWN, 'X', 1u | (uintptr_t(DIK_X) << 16) | (uintptr_t(1) << 29)},
                      KeyCase{"F10IsSystemKey", SDL_SCANCODE_F10, SDLK_F10, 0, true, false, WM_SYSKEYDOWN, VK_F10,
                              1u | (uintptr_t(DIK_F10) << 16)},
                      KeyCase{"DigitByLayout", SDL_SCANCODE_1, SDLK_1, 0, true, false, WM_KEYDOWN, '1',
                              1u | (uintptr_t(DIK_1) << 16)},
                      KeyCase{"KeypadDigit", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, true, false, WM_KEYDOWN, VK_NUMPAD0 + 5,
                              1u | (uintptr_t(DIK_NUMPAD5) << 16)},
                      KeyCase{"RightCtrlIsControl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, true, false, WM_KEYDOWN,
                              VK_CONTROL, 1u | (uintptr_t(DIK_RCONTROL & 0x7F) << 16) | (uintptr_t(1) << 24)}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Each press gives exactly two messages, the key and then its character. Ctrl with a letter types
// the letter's place in the alphabet: V is the 22nd, so 22.
TEST_F(MessageQueueTest, ControlKeysAndCtrlLettersTypeTheirCharacters) {
  struct {
    int scancode, keycode, mods;
    WPARAM ch;
  } cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13}, {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
      {SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL, 22},
  };
  for (const auto& c : cases) {
    PushKey(c.scancode, c.keycode, true, c.mods);
    std::vector<PlatMsg> msgs = DrainMessages();
    ASSERT_EQ(msgs.size(), 2u) << c.ch;
    EXPECT_EQ(msgs[0].message, WM_KEYDOWN);
    EXPECT_EQ(msgs[1].message, WM_CHAR);
    EXPECT_EQ(msgs[1].wParam, c.ch);
  }
  // With the text input on, a plain letter types nothing by itself: its
  // text comes as text input.
  PlatImeStartTextInput(0, 0, 1, 1);
  PushKey(SDL_SCANCODE_V, SDLK_v, true);
  EXPECT_EQ(DrainMessages().size(), 1u);
}

// Caps Lock and Shift cancel out for letters, so G with both types 'g'. Digits and punctuation
// take their shifted form as on a US keyboard, 1 giving '!'.
TEST_F(MessageQueueTest, WhileTextInputIsStoppedPrintableKeysTypeLatinCharacters) {
  PlatImeStopTextInput();
  struct {
    int scancode, keycode, mods;
    WPARAM ch;
  } cases[] = {
      {SDL_SCANCODE_G, SDLK_g, 0, 'g'},
      {SDL_SCANCODE_G, SDLK_g, KMOD_LSHIFT, 'G'},
      {SDL_SCANCODE_G, SDLK_g, KMOD_CAPS, 'G'},
      {SDL_SCANCODE_G, SDLK_g, KMOD_CAPS | KMOD_RSHIFT, 'g'},
      {SDL_SCANCODE_1, SDLK_1, 0, '1'},
      {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, '!'},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, '?'},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_LSHIFT, '"'},
      {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LSHIFT, '|'},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, ' '},
  };
  for (const auto& c : cases) {
    PushKey(c.scancode, c.keycode, true, c.mods);
    std::vector<PlatMsg> msgs = DrainMessages();
    ASSERT_EQ(msgs.size(), 2u) << char(c.ch);
    EXPECT_EQ(msgs[1].message, WM_CHAR);
    EXPECT_EQ(msgs[1].wParam, c.ch) << char(c.ch);
  }
  // Releases, function keys and Alt combinations type nothing.
  PushKey(SDL_SCANCODE_G, SDLK_g, false);
  PushKey(SDL_SCANCODE_F2, SDLK_F2, true);
  PushKey(SDL_SCANCODE_G, SDLK_g, true, KMOD_LALT);
  for (const PlatMsg& m : DrainMessages()) EXPECT_NE(m.message, WM_CHAR);
}

TEST_F(MessageQueueTest, TheSelectedClauseBecomesTheTargetAttribute) {
  // "中文字" with the cursor on the second character and one selected: in
  // code page 936 each is two bytes.
  PlatSetActiveCodePage(CODE_PAGE_SIMPLIFIED_CHINESE);
  // The start and length passed here count characters, but the answers count bytes: character 1
  // covers bytes 2 and 3 of the 6, so those two attributes are 1 and the cursor stands at byte 2.
  PushEditing("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 1, 1);
  DrainMessages();
  char attributes[16] = {};
  ASSERT_EQ(PlatImeGetCompositionString(m_window, GCS_COMPATTR, attributes, sizeof attributes), 6);
  // The length is given because the bytes begin with zeros; without it both strings would end at
  // once and compare equal whatever the attributes were.
  EXPECT_EQ(std::string(attributes, 6), std::string("\0\0\1\1\0\0", 6));
  EXPECT_EQ(PlatImeGetCompositionString(m_window, GCS_CURSORPOS, nullptr, 0), 2);
  // The code page stays set after the test, and the tests below expect code page 949 bytes.
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
}

// Each byte travels in its own WM_CHAR, the lead byte first, so a two-byte character takes two
// messages and the receiver has to join them.
TEST_F(MessageQueueTest, TextArrivesAsCodePageBytes) {
  PushText("a\xEA\xB0\x80");  // "a" and U+AC00, 0xB0 0xA1 in code page 949
  std::vector<PlatMsg> msgs = DrainMessages();
  ASSERT_EQ(msgs.size(), 3u);
  for (const PlatMsg& m : msgs) EXPECT_EQ(m.message, WM_CHAR);
  EXPECT_EQ(msgs[0].wParam, WPARAM('a'));
  EXPECT_EQ(msgs[1].wParam, WPARAM(0xB0));
  EXPECT_EQ(msgs[2].wParam, WPARAM(0xA1));
}

TEST_F(MessageQueueTest, CompositionStartsChangesAndEndsWithItsResult) {
  PushEditing("\xEA\xB0\x80", 1);
  std::vector<PlatMsg> msgs = DrainMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].message, WM_IME_STARTCOMPOSITION);
  EXPECT_EQ(msgs[1].message, WM_IME_COMPOSITION);
  // Unlike WM_CHAR, the composition message carries both bytes at once, with the lead byte in the
  // higher position: 0xB0 and 0xA1 make 0xB0A1.
  EXPECT_EQ(msgs[1].wParam, WPARAM(0xB0A1));
  // Tested as a bit, since other flags may come along with it; the result and the cancel below are
  // compared as whole values.
  EXPECT_TRUE(uintptr_t(msgs[1].lParam) & GCS_COMPSTR);
  char buf[8] = {};
  ASSERT_EQ(PlatImeGetCompositionString(m_window, GCS_COMPSTR, buf, sizeof(buf)), 2);
  EXPECT_EQ(std::string(buf, 2), "\xB0\xA1");
  EXPECT_EQ(PlatImeGetCompositionString(m_window, GCS_CURSORPOS, nullptr, 0), 2);
  EXPECT_EQ(PlatImeIsComposing(), 1);

  // The editor clears its text and commits it: one result, then the end.
  PushEditing("", 0);
  // Pushed before the queue is drained, so the empty edit and the text are handled together as a
  // commit. An empty edit with no text after it is a cancel, as in the next test. The committed
  // text comes as a result string, with no WM_CHAR for its bytes.
  PushText("\xEA\xB0\x80");
  msgs = DrainMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].message, WM_IME_COMPOSITION);
  EXPECT_EQ(uintptr_t(msgs[0].lParam), uintptr_t(GCS_RESULTSTR));
  EXPECT_EQ(msgs[1].message, WM_IME_ENDCOMPOSITION);
  ASSERT_EQ(PlatImeGetCompositionString(m_window, GCS_RESULTSTR, buf, sizeof(buf)), 2);
  EXPECT_EQ(std::string(buf, 2), "\xB0\xA1");
  // A null buffer of size 0 asks for the length alone. The result string can still be read after
  // the end message, while the composition string is already empty.
  EXPECT_EQ(PlatImeGetCompositionString(m_window, GCS_COMPSTR, nullptr, 0), 0);
  EXPECT_EQ(PlatImeIsComposing(), 0);
}

TEST_F(MessageQueueTest, CancelledCompositionEndsWithoutResult) {
  PushEditing("\xEA\xB0\x80", 1);
  // Takes away the start and the first change, so that the two messages counted below come from
  // the cancel alone.
  DrainMessages();
  PushEditing("", 0);
  std::vector<PlatMsg> msgs = DrainMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].message, WM_IME_COMPOSITION);
  // The change names the composition string, now empty, and no GCS_RESULTSTR, which is how a
  // cancel differs from a commit.
  EXPECT_EQ(uintptr_t(msgs[0].lParam), uintptr_t(GCS_COMPSTR));
  EXPECT_EQ(msgs[1].message, WM_IME_ENDCOMPOSITION);
}

// The button flags give the state after the event: a press includes its own button, a release
// leaves it out. Hence the left release carries MK_RBUTTON alone. The motion is preceded by a
// WM_SETCURSOR naming the message that caused it; the button events bring none.
TEST_F(MessageQueueTest, MouseMessagesCarryClientPositionAndButtons) {
  PushMouseMotion(300, 200);
  PushMouseButton(SDL_BUTTON_LEFT, true, 301, 202);
  PushMouseButton(SDL_BUTTON_RIGHT, true, 301, 202);
  PushMouseButton(SDL_BUTTON_LEFT, false, 305, 206);
  PushMouseButton(SDL_BUTTON_MIDDLE, true, 1, 2);
  // Each notch counts 120, so -2 becomes -240, or 0xFF10 in the high word, with the held buttons
  // in the low word. The position is that of the last button event, (1, 2).
  PushMouseWheel(-2);
  std::vector<PlatMsg> msgs = DrainMessages();
  struct {
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
  } expected[] = {
      {WM_SETCURSOR, WPARAM(m_window), LPARAM(PlatMakeLong(HTCLIENT, WM_MOUSEMOVE))},
      {WM_MOUSEMOVE, 0, LPARAM(PlatMakeLong(300, 200))},
      {WM_LBUTTONDOWN, MK_LBUTTON, LPARAM(PlatMakeLong(301, 202))},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, LPARAM(PlatMakeLong(301, 202))},
      {WM_LBUTTONUP, MK_RBUTTON, LPARAM(PlatMakeLong(305, 206))},
      {WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON, LPARAM(PlatMakeLong(1, 2))},
      {WM_MOUSEWHEEL, PlatMakeLong(MK_RBUTTON | MK_MBUTTON, uint16_t(int16_t(-240))), LPARAM(PlatMakeLong(1, 2))},
  };
  ASSERT_EQ(msgs.size(), std::size(expected));
  for (size_t i = 0; i < msgs.size(); ++i) {
    EXPECT_EQ(msgs[i].message, expected[i].message) << i;
    EXPECT_EQ(msgs[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(msgs[i].lParam, expected[i].lParam) << i;
  }
}

// Closing arrives as the system command SC_CLOSE, the same one that Alt+F4 leads to, so the window
// procedure has one place to handle both.
TEST_F(MessageQueueTest, WindowEventsBecomeActivationAndClose) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::vector<PlatMsg> msgs = DrainMessages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].message, WM_ACTIVATE);
  EXPECT_EQ(msgs[0].wParam, WPARAM(WA_INACTIVE));
  EXPECT_EQ(msgs[1].message, WM_ACTIVATE);
  EXPECT_EQ(msgs[1].wParam, WPARAM(WA_ACTIVE));
  EXPECT_EQ(msgs[2].message, WM_SYSCOMMAND);
  EXPECT_EQ(msgs[2].wParam, WPARAM(SC_CLOSE));
}

TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndQuitIsNotDispatched) {
  PlatPostMessage(m_window, WM_CHAR, 'x', 0);
  PlatPostQuitMessage(3);
  PlatMsg msg;
  // PM_NOREMOVE leaves the message in place, so the next peek returns the same WM_CHAR and not the
  // quit.
  ASSERT_EQ(PlatPeekMessage(&msg, PM_NOREMOVE), 1);
  EXPECT_EQ(msg.message, WM_CHAR);
  ASSERT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 1);
  EXPECT_EQ(msg.message, WM_CHAR);
  g_dispatched.clear();
  PlatDispatchMessage(&msg);
  ASSERT_EQ(g_dispatched.size(), 1u);
  ASSERT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 1);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, WPARAM(3));
  // WM_QUIT is for the message loop: dispatching it returns 0 and never reaches the window
  // procedure, so the record stays at one entry.
  EXPECT_EQ(PlatDispatchMessage(&msg), 0);
  EXPECT_EQ(g_dispatched.size(), 1u);
  EXPECT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 0);
}

TEST_F(MessageQueueTest, DefaultHandlingTurnsAltF4IntoCloseCommand) {
  PushKey(SDL_SCANCODE_F4, SDLK_F4, true, KMOD_LALT);
  g_dispatched.clear();
  PlatMsg msg;
  ASSERT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 1);
  ASSERT_EQ(msg.message, WM_SYSKEYDOWN);
  PlatDispatchMessage(&msg);
  // The default handling sends the command straight through the procedure before the dispatch
  // returns, so both entries are there without another peek.
  ASSERT_EQ(g_dispatched.size(), 2u);
  EXPECT_EQ(g_dispatched[1].message, WM_SYSCOMMAND);
  EXPECT_EQ(g_dispatched[1].wParam, WPARAM(SC_CLOSE));
  // F4 without Alt is an ordinary key.
  PushKey(SDL_SCANCODE_F4, SDLK_F4, true);
  ASSERT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
}
// The window procedure tells the IME notifications apart by number: each
// carries the number the game's own tests use (opening and changing the
// candidate list were once swapped).
TEST(ImeNotifyCodesTest, EachNotificationCarriesItsNumber) {
  struct {
    const char* name;
    uint32_t code;
    uint32_t number;
  } cases[] = {
      {"IMN_OPENCANDIDATE", IMN_OPENCANDIDATE, 3},
      {"IMN_CLOSECANDIDATE", IMN_CLOSECANDIDATE, 4},
      {"IMN_CHANGECANDIDATE", IMN_CHANGECANDIDATE, 5},
      {"IMN_SETOPENSTATUS", IMN_SETOPENSTATUS, 8},
      {"IMN_PRIVATE", IMN_PRIVATE, 14},
  };
  // Comparing with literal numbers makes swapped constants fail by name: an exchange of the first
  // and third would show 5 against 3.
  for (const auto& c : cases) EXPECT_EQ(c.code, c.number) << c.name;
}
}  // namespace
