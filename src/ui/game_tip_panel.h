// The game-tip window.
//
// PLACEHOLDER until the UI toolkit's windows land: opening only records the
// tip and counts the calls.
#pragma once

extern int g_iGameTipOpenCalls;
extern int g_iLastGameTipId;

// Opens the game-tip window with that tip when the window exists; 1.
int OpenGameTipPanel(int tipId);
