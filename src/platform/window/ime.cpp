#include "platform/window/ime.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/window/window_internal.h"

namespace {
int g_composing = 0;
std::string g_composition;
std::string g_attributes;
int g_cursorBytes = 0;
std::string g_result;

int CopyOut(const std::string& text, char* buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return int(text.size());
  int n = std::min(int(text.size()), bufferSize);
  std::memcpy(buffer, text.data(), size_t(n));
  return n;
}
}  // namespace

void PlatImeSetComposing(int composing) { g_composing = composing ? 1 : 0; }
void PlatImeSetComposition(const std::string& text, int cursorBytes, const std::string& attributes) {
  g_composition = text;
  g_cursorBytes = cursorBytes;
  g_attributes = attributes;
  g_attributes.resize(text.size(), char(ATTR_INPUT));
}
void PlatImeSetResult(const std::string& text) { g_result = text; }
void PlatImeClear() {
  g_composing = 0;
  g_composition.clear();
  g_attributes.clear();
  g_cursorBytes = 0;
  g_result.clear();
}

int PlatImeGetCompositionString(HWND, uint32_t kind, char* buffer, int bufferSize) {
  switch (kind) {
    case GCS_COMPSTR: return CopyOut(g_composition, buffer, bufferSize);
    case GCS_COMPATTR: return CopyOut(g_attributes, buffer, bufferSize);
    case GCS_RESULTSTR: return CopyOut(g_result, buffer, bufferSize);
    case GCS_CURSORPOS: return g_cursorBytes;
    default: return -1;
  }
}

int PlatImeIsComposing() { return g_composing; }

void PlatImeStartTextInput(int x, int y, int width, int height) {
  SDL_Rect rect{x, y, std::max(width, 1), std::max(height, 1)};
  SDL_SetTextInputRect(&rect);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void PlatImeStopTextInput() {
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

int PlatImeIsTextInputActive() { return SDL_IsTextInputActive() ? 1 : 0; }

void PlatImeCancelComposition() {
  SDL_ClearComposition();
  g_composition.clear();
  g_attributes.clear();
  g_cursorBytes = 0;
}
