// The held state of the modifier keys, as the window system reports it now
// (not from the buffered keyboard device).
#pragma once

// 1 while either Ctrl key is held.
int PlatIsCtrlDown();
