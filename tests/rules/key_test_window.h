// The window of a test that makes a keyboard. Each test ends with its window
// closed and the classes forgotten, so the window is made again the first
// time a test asks for it.
#pragma once

#include "platform/window/window.h"
#include "support/sdl_event_push.h"

inline HWND KeyTestWindow() {
  static HWND s_window = nullptr;
  if (!PlatIsWindow(s_window)) s_window = CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
  return s_window;
}
