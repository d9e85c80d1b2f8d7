// The tooltips of the shortcut-button bar: button k shows entry k, its
// toggle button entry 20 when off and 21 when on, its last button entry 40.
// The main text table fills them at start-up.
#pragma once

inline constexpr int BUTLIST_TOOLTIP_COUNT = 41;
inline constexpr int BUTLIST_TOOLTIP_TOGGLE_OFF = 20;
inline constexpr int BUTLIST_TOOLTIP_TOGGLE_ON = 21;
inline constexpr int BUTLIST_TOOLTIP_LAST_BUTTON = 40;

extern const char* g_pszButListTooltip[BUTLIST_TOOLTIP_COUNT];
