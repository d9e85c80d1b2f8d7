#include "platform/window/cursor.h"

#include <SDL.h>

#include <map>
#include <vector>

struct PlatCursor {
  int id = 0;
  SDL_Cursor* sdl = nullptr;  // null where the video driver has no cursors
  // Colour cursors: the picture and its hot spot.
  bool color = false;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0, hotX = 0, hotY = 0;
};

namespace {
// Node-based, so the cursors keep their addresses as shapes are added.
std::map<int, PlatCursor> g_systemCursors;
PlatCursor* g_selected = nullptr;
int g_shown = 1;

void ApplyCursor() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  int visible = g_selected && g_shown;
  if (visible && g_selected->sdl) SDL_SetCursor(g_selected->sdl);
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

SDL_SystemCursor SdlShape(int id, bool* known) {
  *known = true;
  switch (id) {
    case IDC_ARROW: return SDL_SYSTEM_CURSOR_ARROW;
    case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    default: *known = false; return SDL_SYSTEM_CURSOR_ARROW;
  }
}
SDL_Cursor* MakeColorCursor(PlatCursor* cursor) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(cursor->pixels.data(), cursor->width, cursor->height, 32,
                                                            cursor->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* made = SDL_CreateColorCursor(surface, cursor->hotX, cursor->hotY);
  SDL_FreeSurface(surface);
  return made;
}
}  // namespace

PlatCursor* PlatLoadSystemCursor(int id) {
  auto found = g_systemCursors.find(id);
  if (found != g_systemCursors.end()) return &found->second;
  bool known = false;
  SDL_SystemCursor shape = SdlShape(id, &known);
  if (!known) return nullptr;
  PlatCursor* cursor = &g_systemCursors[id];
  cursor->id = id;
  if (SDL_WasInit(SDL_INIT_VIDEO)) cursor->sdl = SDL_CreateSystemCursor(shape);
  return cursor;
}

PlatCursor* PlatSetCursor(PlatCursor* cursor) {
  PlatCursor* before = g_selected;
  g_selected = cursor;
  if (cursor && cursor->color && !cursor->sdl && SDL_WasInit(SDL_INIT_VIDEO)) {
    cursor->sdl = MakeColorCursor(cursor);
  } else if (cursor && !cursor->sdl && SDL_WasInit(SDL_INIT_VIDEO)) {
    bool known = false;
    SDL_SystemCursor shape = SdlShape(cursor->id, &known);
    if (known) cursor->sdl = SDL_CreateSystemCursor(shape);
  }
  ApplyCursor();
  return before;
}

PlatCursor* PlatGetCursor() { return g_selected; }

int PlatShowCursor(int show) {
  g_shown = show ? 1 : 0;
  ApplyCursor();
  return PlatIsCursorVisible();
}

int PlatIsCursorVisible() { return g_selected && g_shown ? 1 : 0; }

int PlatGetCursorId(const PlatCursor* cursor) { return cursor ? cursor->id : 0; }

PlatCursor* PlatCreateColorCursor(const uint32_t* argb, int width, int height, int hotX, int hotY) {
  if (!argb || width <= 0 || height <= 0) return nullptr;
  auto* cursor = new PlatCursor;
  cursor->color = true;
  cursor->pixels.assign(argb, argb + size_t(width) * size_t(height));
  cursor->width = width;
  cursor->height = height;
  cursor->hotX = hotX;
  cursor->hotY = hotY;
  return cursor;
}

void PlatDestroyCursor(PlatCursor* cursor) {
  if (!cursor || !cursor->color) return;
  if (g_selected == cursor) PlatSetCursor(nullptr);
  if (cursor->sdl) SDL_FreeCursor(cursor->sdl);
  delete cursor;
}

const uint32_t* PlatGetCursorPixels(const PlatCursor* cursor, int* width, int* height, int* hotX, int* hotY) {
  if (!cursor || !cursor->color) return nullptr;
  if (width) *width = cursor->width;
  if (height) *height = cursor->height;
  if (hotX) *hotX = cursor->hotX;
  if (hotY) *hotY = cursor->hotY;
  return cursor->pixels.data();
}
