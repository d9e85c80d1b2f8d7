// The front end's share of the window's messages: the mouse relays and the
// Enter key the window procedure calls while the front end runs, and the
// key callbacks its screens register with the keyboard.
#pragma once

#include "platform/window/window_messages.h"

// 1 while the front end's own loop dispatches a window message.
extern int g_bFrontEndDispatching;

// Each passes the last mouse position (g_wMouseX, g_wMouseY) to the menu.
void FrontEndOnMouseMove();
void FrontEndOnLButtonDown();
void FrontEndOnLButtonUp();
void FrontEndOnRButtonDown();
void FrontEndOnRButtonUp();
// The Enter key while the front end's loop dispatches.
void OnFrontEndEnterKey();
// Key callbacks: Escape, Tab and the cursor keys.
void FrontEndEscapeKey();
void FrontEndTabKey();
void FrontEndUpKey();
void FrontEndDownKey();
// Text input handlers the screens with edit boxes route to the menu.
void FrontEndCharInput(WPARAM ch);
void FrontEndKeyDownInput(WPARAM key);
void FrontEndImeCompositionInput(HWND window, WPARAM wParam, LPARAM lParam);
