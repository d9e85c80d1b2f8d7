#include "rules/play_control_mouse.h"

PlayControlMouseCalls g_playControlMouseCalls;

void GameOnMouseMove() { ++g_playControlMouseCalls.mouseMove; }
void GameOnLButtonDown() { ++g_playControlMouseCalls.lButtonDown; }
void GameOnLButtonUp() { ++g_playControlMouseCalls.lButtonUp; }
void GameOnRButtonDown() { ++g_playControlMouseCalls.rButtonDown; }
void GameOnRButtonUp() { ++g_playControlMouseCalls.rButtonUp; }
void GameOnMButtonDown() { ++g_playControlMouseCalls.mButtonDown; }
void GameOnMButtonUp() { ++g_playControlMouseCalls.mButtonUp; }
void CameraZoomByWheel(int delta) {
  ++g_playControlMouseCalls.wheelZooms;
  g_playControlMouseCalls.lastWheelDelta = delta;
}
void SendInsertKeyAction() { ++g_playControlMouseCalls.insertKeyActions; }
