// The window methods outside the UI manager's object (ui_window_methods.cpp);
// the BCUI members are in ui_window_methods.inc.
#pragma once

// Alt+right click on another player: 0 in zones 26, 30, 37 and 38 and while
// a consignment window is shown; else the player menu opens at (x, y) for
// the unit's id and name, 1.
int TryOpenPlayerMenu(int x, int y, int unitId, const char* name);
