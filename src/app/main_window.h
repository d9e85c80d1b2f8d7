// The main window's handle as the rest of the program reaches it. The
// window itself is created by the start-up code; until then the handle is
// null. For the OpenGL device the handle is the platform window (an
// SDL_Window*), kept opaque here.
#pragma once

extern void* g_hMainWnd;

void* GetMainWindow();
