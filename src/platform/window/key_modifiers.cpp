#include "platform/window/key_modifiers.h"

#include <SDL.h>

int PlatIsCtrlDown() { return (SDL_GetModState() & KMOD_CTRL) ? 1 : 0; }
