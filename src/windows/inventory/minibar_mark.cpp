#include "windows/inventory/minibar_mark.h"

int g_bMinibarMark = 0;

void SetMinibarMark(int on) { g_bMinibarMark = on; }
