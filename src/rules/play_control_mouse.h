// The play screen's mouse and key actions that the window procedure calls
// while a zone is active.
//
// PLACEHOLDER until the play control is built: each operation only reports
// its call (the wheel zoom with its delta; core/util/placeholder_hooks.h),
// so the window's routing can be seen; clicking, moving, targeting and
// zooming are not done here.
#pragma once

#include <cstdint>

// The play screen's mouse-button word: bit 0 while the left button is held
// on the play screen (set by GameOnLButtonDown, cleared by GameOnLButtonUp);
// a text field's drag selection only extends while it is set.
inline constexpr uint32_t PLAY_MOUSE_LEFT_HELD = 1;
extern uint32_t g_dwPlayMouseButtons;

void GameOnMouseMove();
void GameOnLButtonDown();
void GameOnLButtonUp();
void GameOnRButtonDown();
void GameOnRButtonUp();
void GameOnMButtonDown();
void GameOnMButtonUp();
// Zooms the game camera by delta x 0.07.
void CameraZoomByWheel(int delta);
// The Insert-key action of edition 3 (unit command 1022).
void SendInsertKeyAction();
