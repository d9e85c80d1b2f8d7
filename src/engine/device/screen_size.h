// The back-buffer size the interface lays itself out against, and whether
// the client runs in a window. The graphics device writes them when it is
// created or reset; start-up takes the windowed flag from the option record
// first.
#pragma once

extern int g_iScreenWidth;
extern int g_iScreenHeight;
// Windowed (non-zero) or full-screen.
extern int g_bWindowed;
