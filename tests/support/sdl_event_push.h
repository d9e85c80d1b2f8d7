// Synthetic SDL events for tests of the window, its messages and the
// keyboard: each call pushes one event into SDL's queue, as the video
// driver would. Scancodes and keycodes are SDL's numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/window/window_messages.h"

// Makes SDL use its dummy video driver unless a driver is already chosen.
void UseDummyVideoDriver();
// Creates the test window (class "TestClass", the given procedure) with the
// dummy driver and drops the messages its creation produced.
HWND CreateTestWindow(WNDPROC proc, int width = 640, int height = 480, int windowed = 1);
// Takes every queued message without dispatching it.
std::vector<PlatMsg> DrainMessages();

void PushKey(int sdlScancode, int sdlKeycode, bool down, int sdlMods = 0, bool repeat = false);
void PushText(const std::string& utf8);
// cursor and length in characters: length > 0 selects the clause being
// converted from the cursor on.
void PushEditing(const std::string& utf8, int cursor, int length = 0);
void PushMouseMotion(int x, int y);
void PushMouseButton(int sdlButton, bool down, int x, int y);
void PushMouseWheel(int notches);
// One of SDL's window event numbers (SDL_WINDOWEVENT_*).
void PushWindowEvent(int sdlWindowEvent);
