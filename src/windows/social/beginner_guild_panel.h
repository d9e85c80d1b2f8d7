// The beginner-guild window.
//
// PLACEHOLDER until the social windows land: opening only records the mode.
#pragma once

// The mode last opened (0 or 1), -1 when never opened.
extern int g_iBeginnerGuildOpenedMode;

// Open the window in mode 0 or 1; the three values are not used. 1.
int OpenBeginnerGuildPanelMode0(int a, int b, int c);
int OpenBeginnerGuildPanelMode1(int a, int b, int c);
