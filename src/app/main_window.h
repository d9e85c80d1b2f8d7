// The client's one top-level window and its window procedure: activation,
// cursor, keyboard and character input, the input-method editor, system
// commands and the mouse. Main thread only. The window's state the rest of
// the client reads is in core/state/main_window_state.h.
#pragma once

#include <cstdint>

#include "core/state/main_window_state.h"
#include "platform/window/cursor.h"
#include "platform/window/window_messages.h"

// What the window procedure needs of the music, the device cursor and the
// cursor rows. Start-up points these at those subsystems; a null entry is
// skipped.
struct MainWindowHooks {
  void (*pfnBgmSetVolume)(int volume) = nullptr;
  void (*pfnGfxShowCursor)(int show) = nullptr;
  int (*pfnSetCursorRow)(int row) = nullptr;
};
extern MainWindowHooks g_mainWindowHooks;

// Creates the main window into g_hMainWnd: windowed with a caption and a
// minimise box, or full screen at the given size. The out values receive
// the given size and, windowed, the client area's size. icon, background
// and menuName have no meaning here and are ignored. Answers 0 when the
// class cannot be registered or the window cannot be created.
int CreateMSWindow(int width, int height, int windowed, WNDPROC proc, void* instance, void* icon, PlatCursor* cursor,
                   void* background, const char* menuName, const char* className, const char* title,
                   int* outClientWidth, int* outClientHeight);
LRESULT MainWndProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
