// The play screen's mouse and key actions that the window procedure calls
// while a zone is active.
//
// PLACEHOLDER until the play control is built: each operation only counts
// its calls (and keeps the last wheel delta), so the window's routing can
// be seen; clicking, moving, targeting and zooming are not done here.
#pragma once

struct PlayControlMouseCalls {
  int mouseMove = 0;
  int lButtonDown = 0;
  int lButtonUp = 0;
  int rButtonDown = 0;
  int rButtonUp = 0;
  int mButtonDown = 0;
  int mButtonUp = 0;
  int wheelZooms = 0;
  int lastWheelDelta = 0;
  int insertKeyActions = 0;
};
extern PlayControlMouseCalls g_playControlMouseCalls;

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
