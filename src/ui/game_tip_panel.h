// The game-tip window.
//
// PLACEHOLDER until the UI toolkit's windows land: opening only reports the
// call with the tip (core/util/placeholder_hooks.h).
#pragma once

// Opens the game-tip window with that tip when the window exists; 1.
int OpenGameTipPanel(int tipId);
