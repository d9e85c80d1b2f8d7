// The message queue of the game window. SDL's events become the messages
// the window procedure handles:
//   key press / release      WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP
//                            with Alt, and for F10): wParam the virtual key,
//                            lParam repeat count 1, key code in bits 16-23,
//                            extended key bit 24, Alt bit 29, repeat bit 30,
//                            release bit 31
//   typed text               one WM_CHAR per code-page byte (the active code
//                            page); Enter, Backspace, Tab, Escape and
//                            Ctrl+letter give their control characters
//   text editing (IME)       WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION
//                            (lParam GCS_COMPSTR or GCS_RESULTSTR; the texts
//                            through PlatImeGetCompositionString),
//                            WM_IME_ENDCOMPOSITION
//   mouse motion             WM_SETCURSOR, then WM_MOUSEMOVE
//   mouse buttons            WM_[LRM]BUTTONDOWN / UP
//   mouse wheel              WM_MOUSEWHEEL, 120 per notch in wParam's high word
//   focus gained / lost      WM_ACTIVATE with WA_ACTIVE / WA_INACTIVE
//   close request            WM_SYSCOMMAND with SC_CLOSE
//   keyboard layout change   WM_INPUTLANGCHANGE
// Mouse messages carry the client-area position in lParam (x low word,
// y high word) and the button and modifier bits (MK_*) in wParam's low word.
// Main thread only, except posting, which any thread may do.
#pragma once

#include "platform/window/window_messages.h"

// Takes (PM_REMOVE) or looks at (PM_NOREMOVE) the next message; reads the
// system's pending events when nothing is queued. Answers 0 when there is
// no message.
int PlatPeekMessage(PlatMsg* msg, int remove);
// Appends a message for the window.
int PlatPostMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Appends WM_QUIT with the exit code in wParam.
void PlatPostQuitMessage(int exitCode);
// Characters are queued as the text arrives, so translating adds nothing;
// kept so the pumps read as they do on every platform. Answers 0.
int PlatTranslateMessage(const PlatMsg* msg);
// Calls the window procedure of the message's window; 0 for WM_QUIT or a
// message without a live window.
LRESULT PlatDispatchMessage(const PlatMsg* msg);
// The default handling: Alt+F4 asks the window to close (WM_SYSCOMMAND
// with SC_CLOSE), WM_SETCURSOR over the client area selects the class
// cursor; everything else answers 0.
LRESULT PlatDefWindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Drops every queued message and the IME composition state.
void PlatClearMessageQueue();
