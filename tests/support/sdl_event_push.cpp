/*
 * Feeds the platform window through SDL's event queue: each Push function fills a zeroed event,
 * stamps it with the current window's id and queues it. CreateTestWindow picks the driver,
 * registers the class, creates the window and then discards pending messages, so a test should
 * push its events only after that call.
 */
#include "support/sdl_event_push.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/window/message_queue.h"
#include "platform/window/window.h"

namespace {
// Looked up anew for each event, so a window created later is picked up; without a window the id
// is 0, which SDL gives to no window.
uint32_t WindowId() {
  HWND w = PlatGetWindow();
  return w ? SDL_GetWindowID(static_cast<SDL_Window*>(PlatGetNativeWindow(w))) : 0;
}

void Push(SDL_Event& e) { SDL_PushEvent(&e); }
}  // namespace

// The final 0 leaves an existing value in place. SDL reads the variable when its video starts, so
// this has to come before the window is created.
void UseDummyVideoDriver() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

HWND CreateTestWindow(WNDPROC proc, int width, int height, int windowed) {
  UseDummyVideoDriver();
  PlatWindowClass windowClass;
  windowClass.className = "TestClass";
  windowClass.proc = proc;
  if (!PlatRegisterClass(windowClass)) return nullptr;
  PlatWindowDesc desc;
  desc.className = "TestClass";
  desc.title = "test";
  desc.width = width;
  desc.height = height;
  desc.windowed = windowed;
  HWND window = PlatCreateWindow(desc);
  // Without this, a test could take the messages of the window's creation for the effect of its
  // own events.
  DrainMessages();
  PlatClearMessageQueue();
  return window;
}

std::vector<PlatMsg> DrainMessages() {
  std::vector<PlatMsg> out;
  PlatMsg msg;
  while (PlatPeekMessage(&msg, PM_REMOVE)) out.push_back(msg);
  return out;
}

void PushKey(int sdlScancode, int sdlKeycode, bool down, int sdlMods, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = SDL_Scancode(sdlScancode);
  e.key.keysym.sym = sdlKeycode;
  e.key.keysym.mod = Uint16(sdlMods);
  Push(e);
}

void PushText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  // Copies at most one byte less than the field holds, and the zeroed event supplies the
  // terminator. Longer text is cut by bytes, not characters.
  std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
  Push(e);
}

void PushEditing(const std::string& utf8, int cursor, int length) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  e.edit.windowID = WindowId();
  // Cut in the same way as in PushText, while cursor and length are passed on unchanged.
  std::strncpy(e.edit.text, utf8.c_str(), sizeof(e.edit.text) - 1);
  e.edit.start = cursor;
  e.edit.length = length;
  Push(e);
}

void PushMouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

void PushMouseButton(int sdlButton, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.button = Uint8(sdlButton);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  Push(e);
}

void PushMouseWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = WindowId();
  e.wheel.y = notches;
  // With the normal direction, positive notches mean scrolling away from the user; the flipped
  // direction would reverse the sign's meaning.
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(e);
}

void PushWindowEvent(int sdlWindowEvent) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = WindowId();
  e.window.event = Uint8(sdlWindowEvent);
  Push(e);
}
