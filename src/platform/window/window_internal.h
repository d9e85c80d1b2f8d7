// Shared between the window and its message queue; not for the game.
#pragma once

#include <string>

#include "platform/window/window.h"

struct SDL_Window;

struct PlatWindow {
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
  WNDPROC proc = nullptr;
  PlatCursor* classCursor = nullptr;
  int windowed = 1;
  std::string titleUtf8;
};

// The composition state behind ime.h, written by the message queue.
void PlatImeSetComposing(int composing);
// attributes: one byte per byte of text (ATTR_*).
void PlatImeSetComposition(const std::string& text, int cursorBytes, const std::string& attributes = std::string());
void PlatImeSetResult(const std::string& text);
void PlatImeClear();
