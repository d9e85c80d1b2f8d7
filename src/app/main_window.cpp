/*
 * Creates the main window and turns its messages into calls on the rest of the client. MainWndProc
 * keeps the activation flag, passes keys and characters to the installed input handlers, feeds the
 * input-method manager and sends the mouse to the zone or the front end. Cases that return have
 * fully answered their message, while those that break also go on to PlatDefWindowProc. The music
 * and cursor subsystems are reached through g_mainWindowHooks.
 */
#include "app/main_window.h"

#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/input/input_facade.h"
#include "engine/sound/volume_options.h"
#include "frontend/front_end_input.h"
#include "frontend/option_file.h"
#include "platform/window/message_queue.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "rules/play_control_mouse.h"
#include "rules/text_entry_keys.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"

MainWindowHooks g_mainWindowHooks;

namespace {
void SetMusicVolume(int volume) {
  // With the music option off the volume is left alone, on losing and on regaining activation
  // alike.
  if (g_clientOptions.m_iMusicLevel == OPTION_LEVEL_OFF) return;
  if (g_mainWindowHooks.pfnBgmSetVolume) g_mainWindowHooks.pfnBgmSetVolume(volume);
}

void StoreMousePosition(LPARAM lParam) {
  // The position is packed into one value, x in the low word and y in the high word: 0x00640032 is
  // x 50, y 100.
  g_wMouseX = PlatLoWord(uintptr_t(lParam));
  g_wMouseY = PlatHiWord(uintptr_t(lParam));
}

// A key press (not the system's repeat) is noted with what held the keys as
// its message came: the keyboard honours it only at the next poll, after
// the rest of a slow frame's messages, and the key rows judge it as its
// characters were routed (rules/text_entry_keys.h).
void NoteKeyPressMessage(LPARAM lParam) {
  if (!PlatKeyWasDown(lParam)) NoteKeyPress(PlatKeyCodeFromLParam(lParam), KeyHoldersNow());
}

// Mouse messages go to the play screen in a zone, else to the front end.
void RouteMouse(LPARAM lParam, void (*inZone)(), void (*inFrontEnd)()) {
  StoreMousePosition(lParam);
  // The zone flag wins when both flags are set. The position is already stored, so it stays
  // current even when no handler runs; the middle button passes null for the front end and does
  // nothing there.
  if (g_bZoneActive) {
    inZone();
  } else if (g_bFrontEndActive && inFrontEnd) {
    inFrontEnd();
  }
}
}  // namespace

int CreateMSWindow(int width, int height, int windowed, WNDPROC proc, void*, void*, PlatCursor* cursor, void*,
                   const char*, const char* className, const char* title, int* outClientWidth, int* outClientHeight) {
  // Filled in before anything can fail, so the caller has the requested size even on a 0 answer. A
  // windowed run overwrites it below with the client area's size.
  if (outClientWidth) *outClientWidth = width;
  if (outClientHeight) *outClientHeight = height;

  PlatWindowClass windowClass;
  windowClass.className = className;
  windowClass.proc = proc;
  windowClass.cursor = cursor ? cursor : PlatLoadSystemCursor(IDC_ARROW);
  // The window is created by class name, so the class has to be registered first.
  if (!PlatRegisterClass(windowClass)) return 0;

  PlatWindowDesc desc;
  desc.className = className;
  desc.title = title;
  desc.width = width;
  desc.height = height;
  desc.windowed = windowed;
  g_hMainWnd = PlatCreateWindow(desc);
  if (!g_hMainWnd) return 0;

  if (windowed) PlatGetClientSize(g_hMainWnd, outClientWidth, outClientHeight);
  return 1;
}

LRESULT MainWndProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (PlatLoWord(wParam) == WA_INACTIVE) {
        SetInputActive(0);
        g_bAppActive = 0;
        SetMusicVolume(-10000);
      } else {
        SetInputActive(1);
        if (g_clientOptions.m_iHardwareCursor) {
          if (g_mainWindowHooks.pfnSetCursorRow) g_mainWindowHooks.pfnSetCursorRow(0);
        } else {
          PlatSetCursor(nullptr);
        }
        g_bAppActive = 1;
        SetMusicVolume(g_iBgmVolume);
      }
      break;

    case WM_SETCURSOR:
      // Answering 1 keeps the default procedure from putting the class cursor back over the one
      // chosen here.
      if (g_clientOptions.m_iHardwareCursor) {
        PlatShowCursor(1);
      } else {
        PlatSetCursor(nullptr);
        if (g_mainWindowHooks.pfnGfxShowCursor) g_mainWindowHooks.pfnGfxShowCursor(1);
      }
      return 1;

    case WM_INPUTLANGCHANGE:
      g_bcImeMgr.UpdateState();
      g_bcImeMgr.LoadReadingFunctions();
      g_bcImeMgr.HideReadingWindow();
      return 1;

    case WM_KEYDOWN:
      // Noted before the activation test, so a press is recorded even while the client is
      // inactive; the handlers below run when it is active.
      NoteKeyPressMessage(lParam);
      if (g_bAppActive) {
        if (g_iNationCode == 3 && g_bZoneActive && wParam == WPARAM(VK_INSERT)) SendInsertKeyAction();
        if (g_pfnKeyDownInput) g_pfnKeyDownInput(wParam);
      }
      break;

    case WM_SYSKEYDOWN: NoteKeyPressMessage(lParam); break;

    case WM_CHAR:
      if (g_bAppActive) {
        // 13 is the carriage return. Enter reaches the front end first and then the character
        // handler as well, like other characters.
        if (g_bFrontEndDispatching && wParam == 13) OnFrontEndEnterKey();
        if (g_pfnCharInput) g_pfnCharInput(wParam);
      }
      break;

    case WM_IME_STARTCOMPOSITION: g_bcImeMgr.StartComposition(); return 1;

    // Unlike the start message, the end message also goes on to the default procedure.
    case WM_IME_ENDCOMPOSITION: g_bcImeMgr.EndComposition(); break;

    case WM_IME_COMPOSITION:
      if (g_bAppActive && g_pfnImeCompositionInput) g_pfnImeCompositionInput(g_hMainWnd, wParam, lParam);
      return 1;

    case WM_SYSCOMMAND:
      // The system uses the low four bits of this value itself, so they are masked off before
      // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
      switch (uint32_t(wParam) & ~0xFu) {
        case SC_CLOSE:
          // Full screen ignores the close request; windowed it ends the process.
          if (g_bWindowed) PlatPostQuitMessage(0);
          return 1;
        // Answered here so that Alt or F10 does not put the window into the menu's modal loop,
        // which would hold up the game.
        case SC_KEYMENU:
        case SC_HOTKEY:
        case SC_DEFAULT: return 1;
        default: break;
      }
      break;

    case WM_MOUSEMOVE: RouteMouse(lParam, GameOnMouseMove, FrontEndOnMouseMove); break;
    case WM_LBUTTONDOWN: RouteMouse(lParam, GameOnLButtonDown, FrontEndOnLButtonDown); break;
    case WM_LBUTTONUP: RouteMouse(lParam, GameOnLButtonUp, FrontEndOnLButtonUp); break;
    case WM_RBUTTONDOWN: RouteMouse(lParam, GameOnRButtonDown, FrontEndOnRButtonDown); break;
    case WM_RBUTTONUP: RouteMouse(lParam, GameOnRButtonUp, FrontEndOnRButtonUp); break;
    case WM_MBUTTONDOWN: RouteMouse(lParam, GameOnMButtonDown, nullptr); break;
    case WM_MBUTTONUP: RouteMouse(lParam, GameOnMButtonUp, nullptr); break;

    case WM_MOUSEWHEEL: {
      StoreMousePosition(lParam);
      // The high word is signed: 0xFF88 is -120, one notch towards the user. The running total
      // grows in the front end too, while the camera zooms in a zone alone.
      int16_t delta = int16_t(PlatHiWord(wParam));
      g_sMouseWheelTotal = int16_t(g_sMouseWheelTotal + delta);
      if (g_bZoneActive && delta != 0) CameraZoomByWheel(delta);
      break;
    }

    case WM_IME_SETCONTEXT:
      // The system's own composition and candidate windows stay hidden.
      return 0;

    case WM_IME_NOTIFY:
      switch (uint32_t(wParam)) {
        case IMN_OPENCANDIDATE:
        case IMN_CHANGECANDIDATE: g_bcImeMgr.UpdateCandidates(); return 1;
        case IMN_CLOSECANDIDATE: g_bcImeMgr.CloseCandidates(); return 1;
        case IMN_SETOPENSTATUS: g_bcImeMgr.UpdateState(); break;
        case IMN_PRIVATE:
          // A private notification the manager does not take goes on to the default procedure.
          if (g_bcImeMgr.TrapPrivateNotify(lParam)) return 1;
          break;
        default: break;
      }
      break;

    default: break;
  }
  return PlatDefWindowProc(window, message, wParam, lParam);
}
