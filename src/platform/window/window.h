// The one top-level window of the client, over SDL. A window class names
// the window procedure that every message of the queue (message_queue.h)
// is dispatched to. The title is code-page text (the active code page),
// converted for display.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

struct PlatCursor;

struct PlatWindowClass {
  const char* className = nullptr;
  WNDPROC proc = nullptr;
  PlatCursor* cursor = nullptr;  // the cursor shown over the client area
};

// Registers a class. Answers 0 without a name or procedure, or when the
// name is already registered.
int PlatRegisterClass(const PlatWindowClass& windowClass);
// Forgets every class (tests start over with it).
void PlatUnregisterAllClasses();

struct PlatWindowDesc {
  const char* className = nullptr;
  const char* title = nullptr;
  int width = 0;  // client area in windowed mode, screen mode in full screen
  int height = 0;
  int windowed = 1;
};

// Creates and shows the window of a registered class: windowed with a
// caption and without a sizing border, or full screen at the given size.
// Answers null when the class is unknown, the size is not positive, a
// window already exists or the system refuses the window.
HWND PlatCreateWindow(const PlatWindowDesc& desc);
// Closes the window and forgets it.
void PlatDestroyWindow(HWND window);
// 1 while window is the live window.
int PlatIsWindow(HWND window);
// The live window, or null.
HWND PlatGetWindow();
int PlatIsWindowed(HWND window);
// Client area and outer frame sizes in pixels; answer 1, or 0 for no window.
int PlatGetClientSize(HWND window, int* width, int* height);
int PlatGetWindowSize(HWND window, int* width, int* height);
// Window position of the client area's top-left corner on the screen.
int PlatGetWindowPosition(HWND window, int* x, int* y);
int PlatSetWindowTitle(HWND window, const char* title);
// The title as the window shows it (UTF-8).
const char* PlatGetWindowTitleUtf8(HWND window);
// The window procedure of the window's class.
WNDPROC PlatGetWindowProc(HWND window);
// The native window (an SDL_Window*) for the graphics back end to attach
// its context to; null without a window.
void* PlatGetNativeWindow(HWND window);
