// What the play control reaches in the program above it, installed at
// start-up: the mouse cursor's row and the Home key's screenshot. Null
// hooks do nothing.
#pragma once

struct PlayControlHooks {
  int (*pfnSetCursorRow)(int row) = nullptr;
  int (*pfnSaveScreenshot)() = nullptr;
};
extern PlayControlHooks g_playControlHooks;
