// The one window of a test process whose tests make a keyboard: the
// window class can be registered once only.
#pragma once

#include "support/sdl_event_push.h"

inline HWND KeyTestWindow() {
  static HWND s_window = CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
  return s_window;
}
