// What the play control reaches in the program above it, installed at
// start-up: the mouse cursor's row. Null hooks do nothing.
#pragma once

struct PlayControlHooks {
  int (*pfnSetCursorRow)(int row) = nullptr;
};
extern PlayControlHooks g_playControlHooks;
