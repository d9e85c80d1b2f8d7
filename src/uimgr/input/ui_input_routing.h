// What the UI manager's mouse routers share with the windows: the option
// flag a window pass raises, and the small item query kept with them.
#pragma once

#include <cstdint>

// 1 only while a mouse pass runs over the windows and the automatic
// pick-up option window (55) is shown, or, for the right button and the
// left press, the automatic potion window (64); 0 between events. The
// inventory refuses focus clicks while it is set.
extern int32_t g_bOptionPanelOpen;

// 1 for the item ids 47788, 48089, 49099 and 49845.
int IsItemGroup47788(int id);
