#include "platform/window/cursor.h"

#include <SDL.h>

#include <map>

struct PlatCursor {
  int id = 0;
  SDL_Cursor* sdl = nullptr;  // null where the video driver has no cursors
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
  if (cursor && !cursor->sdl && SDL_WasInit(SDL_INIT_VIDEO)) {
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
