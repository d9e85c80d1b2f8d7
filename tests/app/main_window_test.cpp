/*
 * Pushes SDL events and posted messages at a window on the dummy video driver and checks what
 * comes out at the other end. An event becomes a message in the platform queue, PumpOneMessage
 * takes it out, and MainWndProc passes it to the keyboard, character, mouse, IME or cursor code.
 * The handlers set by the fixture write what they receive into file-level records, which SetUp
 * empties. Some input is handed on only while the window is active, so those tests send a focus
 * event first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/main_window.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/input/input_facade.h"
#include "engine/scene/camera.h"
#include "engine/sound/volume_options.h"
#include "frontend/front_end_input.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "platform/input/scan_codes.h"
#include "platform/text/code_page.h"
#include "platform/window/cursor.h"
#include "platform/window/ime.h"
#include "platform/window/message_queue.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "rules/play_control_hooks.h"
#include "rules/play_control_mouse.h"
#include "support/sdl_event_push.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"

namespace {
// The handlers are free functions with no context argument, so what they saw has to be kept at
// file level. Entries are in order of arrival.
std::vector<WPARAM> g_keys;
std::vector<WPARAM> g_chars;
std::vector<LPARAM> g_compositions;
std::vector<int> g_musicVolumes;
int g_deviceCursorShows = 0;
std::vector<int> g_cursorRows;

void OnKey(WPARAM vk) { g_keys.push_back(vk); }
void OnChar(WPARAM ch) { g_chars.push_back(ch); }
void OnComposition(HWND, WPARAM, LPARAM lParam) { g_compositions.push_back(lParam); }
void OnMusicVolume(int v) { g_musicVolumes.push_back(v); }
// Adds the argument itself, so a call with 0 leaves the count as it was.
void OnDeviceCursor(int show) { g_deviceCursorShows += show; }
int OnCursorRow(int row) {
  g_cursorRows.push_back(row);
  return 1;
}

// Pumps until the queue is empty; answers how many pumps saw a quit.
int PumpAll() {
  int quits = 0;
  // The queue is peeked first because PumpOneMessage answers 1 for an empty queue as well and
  // cannot tell when to stop. The limit of 1000 ends the loop even if handling a message keeps
  // queueing another.
  for (int i = 0; i < 1000; ++i) {
    PlatMsg peek;
    if (!PlatPeekMessage(&peek, PM_NOREMOVE)) break;
    if (!PumpOneMessage()) ++quits;
  }
  return quits;
}

// Opens the window on request, since the tests differ in windowed or full-screen mode, and
// installs the recording handlers.
class MainWindowTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // What the handlers saw in an earlier test of the process.
    g_keys.clear();
    g_chars.clear();
    g_compositions.clear();
    g_musicVolumes.clear();
    g_deviceCursorShows = 0;
    g_cursorRows.clear();
  }
  // The front end's buttons a test made: a later test's clicks would reach
  // them too.
  void TearDown() override {
    g_bcSelCharMenu.Release();
    TempDirTest::TearDown();
  }
  void OpenWindow(int windowed) {
    // Chosen before the window is created, so that no display is needed.
    UseDummyVideoDriver();
    g_bWindowed = windowed;
    int cw = 0, ch = 0;
    // A failed ASSERT leaves this helper but not the test that called it; the test would go on
    // without its handlers installed.
    ASSERT_EQ(CreateMSWindow(1024, 768, windowed, MainWndProc, nullptr, nullptr, nullptr, nullptr, nullptr, "Orun",
                             "Orun", &cw, &ch),
              1);
    EXPECT_EQ(cw, 1024);
    EXPECT_EQ(ch, 768);
    // Messages from creating the window are thrown away before the handlers are set, so that the
    // records start with the test's own input.
    DrainMessages();
    SetKeyDownInputHandler(OnKey);
    SetCharInputHandler(OnChar);
    SetImeCompositionInputHandler(OnComposition);
    g_mainWindowHooks.pfnBgmSetVolume = OnMusicVolume;
    g_mainWindowHooks.pfnGfxShowCursor = OnDeviceCursor;
    g_mainWindowHooks.pfnSetCursorRow = OnCursorRow;
  }
  // Sends the focus event that makes the window procedure set g_bAppActive. Until that has been
  // pumped, keys, characters and compositions do not reach their handlers.
  void Activate() {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PumpAll();
  }
};

TEST_F(MainWindowTest, WindowedWindowReportsItsClientArea) {
  OpenWindow(1);
  // Creating the window also sets the global handle, which the other tests pass to MainWndProc.
  EXPECT_EQ(GetMainWindow(), g_hMainWnd);
  EXPECT_EQ(PlatIsWindow(g_hMainWnd), 1);
  EXPECT_EQ(PlatIsWindowed(g_hMainWnd), 1);
  EXPECT_EQ(PlatGetCursorId(PlatGetCursor()), IDC_ARROW) << "the class cursor is the system arrow";
}

TEST_F(MainWindowTest, SecondWindowCannotBeCreated) {
  OpenWindow(1);
  int cw = 0, ch = 0;
  EXPECT_EQ(
      CreateMSWindow(800, 600, 1, MainWndProc, nullptr, nullptr, nullptr, nullptr, nullptr, "Orun", "Orun", &cw, &ch),
      0)
      << "the class is registered already";
  EXPECT_EQ(cw, 800) << "the out values take the given size first";
}

TEST_F(MainWindowTest, CloseRequestQuitsWindowed) {
  OpenWindow(1);
  // A close request takes two pumps, as its command is handled first and leads to a quit message.
  // A posted WM_CLOSE, tested further down, needs one.
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(PumpOneMessage(), 1) << "the close command itself is dispatched";
  EXPECT_EQ(PumpOneMessage(), 0) << "then the quit message ends the pumping";
  EXPECT_EQ(PumpOneMessage(), 1) << "an empty queue goes on";
}

TEST_F(MainWindowTest, CloseRequestDoesNothingInFullScreen) {
  OpenWindow(0);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // Pumped to the end before Alt+F4 is tried, so that each of the two ways to close is judged by
  // its own count.
  EXPECT_EQ(PumpAll(), 0);
  PushKey(SDL_SCANCODE_F4, SDLK_F4, true, KMOD_LALT);
  EXPECT_EQ(PumpAll(), 0);
}

TEST_F(MainWindowTest, AltF4QuitsWindowed) {
  OpenWindow(1);
  PushKey(SDL_SCANCODE_F4, SDLK_F4, true, KMOD_LALT);
  EXPECT_EQ(PumpAll(), 1);
}

TEST_F(MainWindowTest, PostedCloseMessageEndsPumping) {
  OpenWindow(1);
  PlatPostMessage(g_hMainWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(PumpOneMessage(), 0);
}

TEST_F(MainWindowTest, ActivationFollowsFocusWithInputMusicAndCursor) {
  OpenWindow(1);
  // g_pKeyboard has to exist before the focus arrives, since the test asks it whether it was
  // acquired.
  ASSERT_EQ(CreateKeyboard(nullptr, g_hMainWnd, 0), 1);
  // Differs from the -10000 seen on losing the focus, so the two volume calls can be told apart.
  g_iBgmVolume = -1000;
  Activate();
  EXPECT_EQ(g_bAppActive, 1);
  EXPECT_EQ(g_pKeyboard->IsAcquired(), 1);
  EXPECT_EQ(g_musicVolumes, std::vector<int>{-1000});
  EXPECT_TRUE(g_cursorRows.empty()) << "hardware-cursor flag clear: no row";
  EXPECT_EQ(PlatGetCursor(), nullptr) << "and the system cursor is cleared";

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  EXPECT_EQ(g_bAppActive, 0);
  EXPECT_EQ(g_pKeyboard->IsAcquired(), 0);
  EXPECT_EQ(g_musicVolumes.back(), -10000);

  // Second round with both options turned: the hardware cursor now asks for a row, and with music
  // off neither gaining nor losing the focus may touch the volume.
  g_clientOptions.m_iHardwareCursor = 1;
  g_clientOptions.m_iMusicLevel = OPTION_LEVEL_OFF;
  // Emptied because the first round left its two volumes here.
  g_musicVolumes.clear();
  Activate();
  EXPECT_EQ(g_cursorRows, std::vector<int>{0});
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  EXPECT_TRUE(g_musicVolumes.empty()) << "music off: its volume is left alone";
  // The keyboard was made by this test and not by OpenWindow, and the fixture's TearDown does not
  // destroy it.
  DestroyKeyboard();
}

TEST_F(MainWindowTest, KeysAndCharactersReachTheirHandlersOnlyWhileActive) {
  OpenWindow(1);
  PushKey(SDL_SCANCODE_A, SDLK_a, true);
  PushText("a");
  // Pumped while the window is still inactive. Left in the queue, this input would be delivered
  // after Activate and spoil the lists below.
  PumpAll();
  EXPECT_TRUE(g_keys.empty());
  EXPECT_TRUE(g_chars.empty());

  Activate();
  // With a field's text input on, a letter's text arrives as text input.
  PlatImeStartTextInput(0, 0, 1, 1);
  PushKey(SDL_SCANCODE_A, SDLK_a, true);
  PushText("a\xEA\xB0\x80");
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  PumpAll();
  EXPECT_EQ(g_keys, (std::vector<WPARAM>{'A', VK_RETURN}));
  // A character beyond ASCII arrives one code-page byte at a time: its three UTF-8 bytes become
  // 0xB0 and 0xA1. The letter's key press adds no character of its own, or 'a' would be there
  // twice, while Enter gives 13 without any text event.
  EXPECT_EQ(g_chars, (std::vector<WPARAM>{'a', 0xB0, 0xA1, 13}));
  // The front end's Enter on server selection starts the server action,
  // which first marks the login as not the login screen's.
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_SERVER;
  // Set to 1 so that the 0 expected after the next Enter shows that the server action ran.
  g_bLoginFromLoginScreen.store(1);
  EXPECT_EQ(g_bLoginFromLoginScreen.load(), 1) << "the front end is not dispatching";

  g_bFrontEndDispatching = 1;
  PushKey(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true);
  PumpAll();
  EXPECT_EQ(g_bLoginFromLoginScreen.load(), 0);
  EXPECT_EQ(g_chars.back(), WPARAM(13)) << "and the character handler still gets it";
}

TEST_F(MainWindowTest, InsertKeyActsInEdition3Zones) {
  OpenWindow(1);
  Activate();
  struct {
    // Edition, zone flag and whether a command is expected. Each of the last two rows changes one
    // condition of the first, so both are shown to be needed.
    int nation, zone, expected;
  } cases[] = {{3, 1, 1}, {3, 0, 0}, {0, 1, 0}};
  // The player's unit commands are seen (and stopped) by the send rule.
  static std::vector<uint32_t> s_codes;
  // The lambda captures nothing and can fill the list because that is static; for the same reason
  // the list is cleared for each case.
  SetUnitCmdSendRule([](const BSUnitCmd& cmd, int) {
    const uint32_t code = cmd.m_iCmdCode;  // a packed field: copied before use
    s_codes.push_back(code);
    return 0;
  });
  BCVoUnit me;
  me.m_iServerId = 7;
  g_bcMyUnit.Set(&me);
  for (const auto& c : cases) {
    g_iNationCode = c.nation;
    g_bZoneActive = c.zone;
    s_codes.clear();
    g_keys.clear();
    PushKey(SDL_SCANCODE_INSERT, SDLK_INSERT, true);
    PumpAll();
    EXPECT_EQ(s_codes, c.expected ? std::vector<uint32_t>{1022} : std::vector<uint32_t>{}) << c.nation << "/" << c.zone;
    // The key handler gets Insert in all three cases, whether or not a command was made from it.
    EXPECT_EQ(g_keys, std::vector<WPARAM>{VK_INSERT});
  }
  // Done while me still exists, so that the holder is not left with the address of a local that is
  // gone.
  g_bcMyUnit.Set(nullptr);
  SetUnitCmdSendRule(nullptr);
}

TEST_F(MainWindowTest, MouseGoesToThePlayScreenInAZoneElseToTheFrontEnd) {
  OpenWindow(1);
  g_bZoneActive = 1;
  // The play screen's handlers, seen through what each changes: the cursor
  // row set on a move, the held-button bits, the camera drag's origin and
  // the wheel's zoom.
  static int s_iCursorRows;
  s_iCursorRows = 0;
  g_playControlHooks.pfnSetCursorRow = [](int) { return ++s_iCursorRows; };
  PushMouseMotion(300, 200);
  PumpAll();
  EXPECT_EQ(s_iCursorRows, 1);
  // Each step is pumped by itself because g_dwMouseButtons holds just the present state; a press
  // and its release pumped together would leave 0 and prove nothing.
  PushMouseButton(SDL_BUTTON_LEFT, true, 310, 210);
  PumpAll();
  EXPECT_EQ(g_dwMouseButtons, MOUSE_BUTTON_LEFT);
  PushMouseButton(SDL_BUTTON_LEFT, false, 310, 210);
  PumpAll();
  EXPECT_EQ(g_dwMouseButtons, 0u);
  PushMouseButton(SDL_BUTTON_RIGHT, true, 310, 210);
  PumpAll();
  EXPECT_EQ(g_dwMouseButtons, MOUSE_BUTTON_RIGHT);
  EXPECT_EQ(g_bcCamera.m_iDragOriginX, 310);
  PushMouseButton(SDL_BUTTON_RIGHT, false, 310, 210);
  // Goes in one pump with the release of the right button, so the check also shows that the right
  // button's bit was cleared and not merely joined by the middle one.
  PushMouseButton(SDL_BUTTON_MIDDLE, true, 311, 212);
  PumpAll();
  EXPECT_EQ(g_dwMouseButtons, MOUSE_BUTTON_MIDDLE);
  EXPECT_EQ(g_bcCamera.m_iDragOriginX, 311);
  PushMouseButton(SDL_BUTTON_MIDDLE, false, 312, 213);
  PumpAll();
  EXPECT_EQ(g_dwMouseButtons, 0u);
  // Starting from the nearest distance gives the zoom a known base. One wheel step counts 120,
  // which moves the camera 120 * 0.07 = 8.4 further away.
  g_bcCamera.m_fDistance = g_bcCamera.m_fMinDistance;
  PushMouseWheel(1);
  PumpAll();
  EXPECT_FLOAT_EQ(g_bcCamera.m_fDistance, g_bcCamera.m_fMinDistance + 120 * 0.07f);
  g_playControlHooks.pfnSetCursorRow = nullptr;
  EXPECT_EQ(g_wMouseX, 312);
  EXPECT_EQ(g_wMouseY, 213);
  EXPECT_EQ(g_sMouseWheelTotal, 120);
  // Two one-pixel buttons of the front end show where its mouse went.
  static int s_iRightClicks, s_iLeftPresses;
  s_iRightClicks = s_iLeftPresses = 0;
  ButtonDef rows[3];
  rows[0].iId = 0;
  rows[0].x = 5;
  rows[0].y = 6;
  // The callbacks return the count they have just raised; being without captures, they need static
  // counters.
  rows[0].pfnLCallback = [](intptr_t, intptr_t, BCButton*) -> int32_t { return ++s_iLeftPresses; };
  rows[1].iId = 1;
  rows[1].x = 7;
  rows[1].y = 8;
  rows[1].pfnRCallback = [](intptr_t, intptr_t, BCButton*) -> int32_t { return ++s_iRightClicks; };
  g_bcSelCharMenu.CreateButtons(rows);
  BCButton* atMove = g_bcSelCharMenu.m_apButtons[0];
  ASSERT_NE(atMove, nullptr);
  // The button fires on the press, so the left press below counts although no release follows it.
  atMove->m_bFireOnPress = 1;

  // From here the same kinds of event go to the front end. The play screen's camera and button
  // bits must keep the values they had.
  g_bZoneActive = 0;
  g_bFrontEndActive = 1;
  // Move and left press hit the first button's pixel, and the right press and release hit the
  // second's, so each callback can be reached by one kind of click.
  PushMouseMotion(5, 6);
  PushMouseButton(SDL_BUTTON_LEFT, true, 5, 6);
  PushMouseButton(SDL_BUTTON_RIGHT, true, 7, 8);
  PushMouseButton(SDL_BUTTON_RIGHT, false, 7, 8);
  PushMouseButton(SDL_BUTTON_MIDDLE, true, 9, 10);
  PushMouseWheel(-3);
  PumpAll();
  EXPECT_EQ(s_iLeftPresses, 1) << "the left press at its pixel";
  EXPECT_EQ(atMove->m_bHovered, 0) << "the right press elsewhere took the hover";
  EXPECT_EQ(s_iRightClicks, 1) << "the right press and release";
  EXPECT_EQ(g_dwMouseButtons, 0u) << "the middle button does nothing in the front end";
  EXPECT_FLOAT_EQ(g_bcCamera.m_fDistance, g_bcCamera.m_fMinDistance + 120 * 0.07f) << "the wheel zooms only in a zone";
  // The total runs on across both halves and in both modes: three steps back from 120 give -240.
  EXPECT_EQ(g_sMouseWheelTotal, 120 - 360);
  EXPECT_EQ(g_wMouseX, 9) << "positions are stored wherever the mouse goes";
  EXPECT_EQ(g_wMouseY, 10);
}

TEST_F(MainWindowTest, CursorMessageShowsTheRightCursor) {
  OpenWindow(1);
  // Given a cursor first, so that the null read afterwards shows that it was cleared.
  PlatSetCursor(PlatLoadSystemCursor(IDC_ARROW));
  PushMouseMotion(1, 1);
  PumpAll();
  EXPECT_EQ(PlatGetCursor(), nullptr) << "device cursor: the system cursor is cleared";
  EXPECT_EQ(g_deviceCursorShows, 1);
  // Delivered straight to the window procedure, without a mouse move. The answer 1 says that the
  // cursor was dealt with.
  EXPECT_EQ(MainWndProc(g_hMainWnd, WM_SETCURSOR, 0, 0), 1);
  EXPECT_EQ(g_deviceCursorShows, 2);

  g_clientOptions.m_iHardwareCursor = 1;
  PlatSetCursor(PlatLoadSystemCursor(IDC_ARROW));
  // Hidden beforehand, so that its being visible afterwards is the work of the cursor message.
  PlatShowCursor(0);
  PushMouseMotion(2, 2);
  PumpAll();
  EXPECT_EQ(PlatIsCursorVisible(), 1);
  EXPECT_EQ(g_deviceCursorShows, 2) << "the system cursor shows, not the device's";
}

TEST_F(MainWindowTest, CompositionReachesTheImeAndItsHandler) {
  OpenWindow(1);
  Activate();
  PushEditing("\xEA\xB0\x80", 1);
  PumpAll();
  EXPECT_EQ(g_bcImeMgr.m_bComposing, 1);
  ASSERT_EQ(g_compositions.size(), 1u);
  // Tested as a bit, because other flags may come with the composition string; the finished result
  // below is compared as a whole.
  EXPECT_TRUE(uintptr_t(g_compositions[0]) & GCS_COMPSTR);
  // An empty editing text closes the composition, and the text event then brings the finished
  // result.
  PushEditing("", 0);
  PushText("\xEA\xB0\x80");
  PumpAll();
  EXPECT_EQ(g_bcImeMgr.m_bComposing, 0);
  // Two calls in total: the empty editing event did not reach the handler as a composition of its
  // own.
  ASSERT_EQ(g_compositions.size(), 2u);
  EXPECT_EQ(uintptr_t(g_compositions[1]), uintptr_t(GCS_RESULTSTR));
  EXPECT_TRUE(g_chars.empty()) << "a composed result is no character input";
}

TEST_F(MainWindowTest, ImeMessagesAnswerAsTheWindowNeeds) {
  OpenWindow(1);
  // Notifications about the candidate window answer 1 and the others 0. The system uses the low
  // four bits of a WM_SYSCOMMAND parameter itself, so they have to be masked off before the
  // command is compared; the hot key row with 3 in those bits checks this.
  struct {
    uint32_t message;
    WPARAM wParam;
    LRESULT result;
  } cases[] = {
      {WM_IME_SETCONTEXT, 1, 0},
      {WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1},
      {WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 1},
      {WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1},
      {WM_IME_NOTIFY, IMN_SETOPENSTATUS, 0},
      {WM_IME_NOTIFY, IMN_PRIVATE, 0},
      {WM_IME_NOTIFY, 1, 0},
      {WM_IME_STARTCOMPOSITION, 0, 1},
      {WM_IME_COMPOSITION, 0, 1},
      {WM_INPUTLANGCHANGE, 0, 1},
      {WM_SYSCOMMAND, SC_KEYMENU, 1},
      {WM_SYSCOMMAND, SC_HOTKEY | 0x3, 1},
      {WM_SYSCOMMAND, SC_DEFAULT, 1},
      {WM_SYSCOMMAND, 0xF020, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainWndProc(g_hMainWnd, c.message, c.wParam, 0), c.result) << c.message << "/" << c.wParam;
  EXPECT_EQ(g_bcImeMgr.m_dwKeyboardLayout, ImeLayoutForCodePage(PlatGetActiveCodePage()))
      << "the layout change read the edition's language";
  // The table opened, changed and closed the candidate window in that order, so the flag is back
  // at 0 before the next call sets it again.
  EXPECT_EQ(g_bcImeMgr.m_bCandidateWindowShown, 0);
  MainWndProc(g_hMainWnd, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
  EXPECT_EQ(g_bcImeMgr.m_bCandidateWindowShown, 1);
}

TEST_F(MainWindowTest, CompositionHandlerIsSkippedWhileInactive) {
  OpenWindow(1);
  // The message is still answered with 1 without a focus event; what is skipped is the call to the
  // handler.
  EXPECT_EQ(MainWndProc(g_hMainWnd, WM_IME_COMPOSITION, 0, GCS_COMPSTR), 1);
  EXPECT_TRUE(g_compositions.empty());
}
}  // namespace
