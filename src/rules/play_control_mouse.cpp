#include "rules/play_control_mouse.h"

#include "core/util/placeholder_hooks.h"

void GameOnMouseMove() { NotePlaceholderCall("GameOnMouseMove"); }
uint32_t g_dwPlayMouseButtons = 0;

void GameOnLButtonDown() {
  g_dwPlayMouseButtons |= PLAY_MOUSE_LEFT_HELD;
  NotePlaceholderCall("GameOnLButtonDown");
}
void GameOnLButtonUp() {
  g_dwPlayMouseButtons &= ~PLAY_MOUSE_LEFT_HELD;
  NotePlaceholderCall("GameOnLButtonUp");
}
void GameOnRButtonDown() { NotePlaceholderCall("GameOnRButtonDown"); }
void GameOnRButtonUp() { NotePlaceholderCall("GameOnRButtonUp"); }
void GameOnMButtonDown() { NotePlaceholderCall("GameOnMButtonDown"); }
void GameOnMButtonUp() { NotePlaceholderCall("GameOnMButtonUp"); }
void CameraZoomByWheel(int delta) { NotePlaceholderCall("CameraZoomByWheel", delta); }
void SendInsertKeyAction() { NotePlaceholderCall("SendInsertKeyAction"); }
