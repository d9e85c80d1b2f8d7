// The play screen's mouse handlers that the window procedure calls while a
// zone is active, with the cursor already in g_wMouseX/g_wMouseY. Each
// event goes to the modal message boxes first, then the in-game menu's
// mouse mode, then the UI windows, and only then to the world: the camera
// drags, the world click, the right-click actions and the selection
// rectangle. Main thread only.
#pragma once

#include <cstdint>

#include "rules/play_control_state.h"

void GameOnMouseMove();
void GameOnLButtonDown();
void GameOnLButtonUp();
void GameOnRButtonDown();
void GameOnRButtonUp();
void GameOnMButtonDown();
void GameOnMButtonUp();
// Zooms the game camera by delta x 0.07 (the window's wheel message).
void CameraZoomByWheel(int delta);
// The Insert-key action: in edition 3 unit command 1022 for the player's
// unit (rules/key_bindings.cpp).
void SendInsertKeyAction();
