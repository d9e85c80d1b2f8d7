// The state of the client's one top-level window that the whole client
// reads: its handle, whether it is active, the last mouse position and wheel
// total the window procedure saw, and the message pump the modal loops run.
// The window procedure (app/main_window) is the only writer. Main thread
// only.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

extern HWND g_hMainWnd;
// 1 while the window is active; only the window procedure writes it.
extern int g_bAppActive;
// The last mouse position of a mouse message, as it came.
extern uint16_t g_wMouseX;
extern uint16_t g_wMouseY;
// The sum of every wheel delta received.
extern int16_t g_sMouseWheelTotal;

HWND GetMainWindow();
// Takes one message off the queue and dispatches it. Answers 0 when it was
// WM_QUIT or WM_CLOSE (not dispatched), else 1 (also when none waited).
int PumpOneMessage();
