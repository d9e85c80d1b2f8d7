/*
 * Defines the window state and a pump that handles at most one message and does not wait, so a
 * modal loop calls it repeatedly.
 */
#include "core/state/main_window_state.h"

#include "platform/window/message_queue.h"

HWND g_hMainWnd = nullptr;
int g_bAppActive = 0;
uint16_t g_wMouseX = 0;
uint16_t g_wMouseY = 0;
int16_t g_sMouseWheelTotal = 0;

HWND GetMainWindow() { return g_hMainWnd; }

int PumpOneMessage() {
  PlatMsg msg;
  if (!PlatPeekMessage(&msg, PM_REMOVE)) return 1;
  if (msg.message == WM_QUIT || msg.message == WM_CLOSE) return 0;
  PlatTranslateMessage(&msg);
  PlatDispatchMessage(&msg);
  return 1;
}
