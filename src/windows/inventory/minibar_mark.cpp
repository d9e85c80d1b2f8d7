#include "windows/inventory/minibar_mark.h"

// SetMinibarMark lives with the minibar (windows/hud/but_list_panel.cpp).
int g_bMinibarMark = 0;
