// Whether the main window is active. The window procedure sets it from the
// window's activation; sound and input do nothing new while it is 0.
#pragma once

extern int g_bAppActive;
