#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/text/code_page.h"
#include "platform/window/cursor.h"
#include "platform/window/video_start.h"
#include "platform/window/window_internal.h"

namespace {
std::map<std::string, PlatWindowClass> g_classes;
std::map<std::string, std::string> g_classNames;  // keeps the name texts alive
PlatWindow* g_window = nullptr;

// What a compositing or window manager adds around the client area; the
// frame's top-left is kept on screen up to 10 pixels.
void PlaceWindowedFrame(SDL_Window* sdl) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0) return;
  int frameX = std::max(-left, -10);
  int frameY = std::max(-top, -10);
  SDL_SetWindowPosition(sdl, frameX + left, frameY + top);
}
}  // namespace

int PlatRegisterClass(const PlatWindowClass& windowClass) {
  if (!windowClass.className || !windowClass.className[0] || !windowClass.proc) return 0;
  std::string name = windowClass.className;
  if (g_classes.count(name)) return 0;
  g_classNames[name] = name;
  PlatWindowClass stored = windowClass;
  stored.className = g_classNames[name].c_str();
  g_classes[name] = stored;
  return 1;
}

void PlatUnregisterAllClasses() {
  g_classes.clear();
  g_classNames.clear();
}

HWND PlatCreateWindow(const PlatWindowDesc& desc) {
  if (g_window || !desc.className || desc.width <= 0 || desc.height <= 0) return nullptr;
  auto found = g_classes.find(desc.className);
  if (found == g_classes.end()) return nullptr;
  if (!PlatInitVideo()) return nullptr;

  // The graphics back end attaches an OpenGL context later; the pixel format
  // of the window is fixed when it is created.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  std::string title = PlatCodePageToUtf8(desc.title ? desc.title : "", PlatGetActiveCodePage());
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!desc.windowed) flags |= SDL_WINDOW_FULLSCREEN;
  int x = desc.windowed ? SDL_WINDOWPOS_UNDEFINED : 0;
  int y = desc.windowed ? SDL_WINDOWPOS_UNDEFINED : 0;
  SDL_Window* sdl = SDL_CreateWindow(title.c_str(), x, y, desc.width, desc.height, flags | SDL_WINDOW_OPENGL);
  // Drivers without OpenGL (the dummy driver of the tests) still get a window.
  if (!sdl) sdl = SDL_CreateWindow(title.c_str(), x, y, desc.width, desc.height, flags);
  if (!sdl) return nullptr;

  auto* window = new PlatWindow;
  window->sdl = sdl;
  window->sdlId = SDL_GetWindowID(sdl);
  window->proc = found->second.proc;
  window->classCursor = found->second.cursor;
  window->windowed = desc.windowed ? 1 : 0;
  window->titleUtf8 = title;
  g_window = window;

  SDL_ShowWindow(sdl);
  if (desc.windowed) PlaceWindowedFrame(sdl);
  // Text input starts when a text field takes the focus (PlatImeStartTextInput);
  // until then keys type Latin characters, as a detached input context does.
  SDL_StopTextInput();
  PlatSetCursor(window->classCursor);
  return window;
}

void PlatDestroyWindow(HWND window) {
  if (!window || window != g_window) return;
  SDL_DestroyWindow(window->sdl);
  delete window;
  g_window = nullptr;
}

int PlatIsWindow(HWND window) { return window && window == g_window ? 1 : 0; }
HWND PlatGetWindow() { return g_window; }
int PlatIsWindowed(HWND window) { return PlatIsWindow(window) ? window->windowed : 0; }

int PlatGetClientSize(HWND window, int* width, int* height) {
  if (!PlatIsWindow(window)) return 0;
  int w = 0, h = 0;
  SDL_GetWindowSize(window->sdl, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return 1;
}

int PlatGetWindowSize(HWND window, int* width, int* height) {
  if (!PlatIsWindow(window)) return 0;
  int w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowSize(window->sdl, &w, &h);
  if (window->windowed && SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  if (width) *width = w + left + right;
  if (height) *height = h + top + bottom;
  return 1;
}

int PlatGetWindowPosition(HWND window, int* x, int* y) {
  if (!PlatIsWindow(window)) return 0;
  int px = 0, py = 0;
  SDL_GetWindowPosition(window->sdl, &px, &py);
  if (x) *x = px;
  if (y) *y = py;
  return 1;
}

int PlatSetWindowTitle(HWND window, const char* title) {
  if (!PlatIsWindow(window)) return 0;
  window->titleUtf8 = PlatCodePageToUtf8(title ? title : "", PlatGetActiveCodePage());
  SDL_SetWindowTitle(window->sdl, window->titleUtf8.c_str());
  return 1;
}

const char* PlatGetWindowTitleUtf8(HWND window) { return PlatIsWindow(window) ? window->titleUtf8.c_str() : ""; }

WNDPROC PlatGetWindowProc(HWND window) { return PlatIsWindow(window) ? window->proc : nullptr; }

void* PlatGetNativeWindow(HWND window) { return PlatIsWindow(window) ? window->sdl : nullptr; }
