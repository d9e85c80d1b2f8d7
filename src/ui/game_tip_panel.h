// Opening the game-tip window (window 71) from the main loop.
#pragma once

// Opens the game-tip window with that tip when the window exists; 1.
int OpenGameTipPanel(int tipId);
// Starts the game-tip window's timer again when it exists; 1.
int RestartGameTipPanel();
