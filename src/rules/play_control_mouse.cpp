#include "rules/play_control_mouse.h"

#include "core/util/placeholder_hooks.h"

void GameOnMouseMove() { NotePlaceholderCall("GameOnMouseMove"); }
void GameOnLButtonDown() { NotePlaceholderCall("GameOnLButtonDown"); }
void GameOnLButtonUp() { NotePlaceholderCall("GameOnLButtonUp"); }
void GameOnRButtonDown() { NotePlaceholderCall("GameOnRButtonDown"); }
void GameOnRButtonUp() { NotePlaceholderCall("GameOnRButtonUp"); }
void GameOnMButtonDown() { NotePlaceholderCall("GameOnMButtonDown"); }
void GameOnMButtonUp() { NotePlaceholderCall("GameOnMButtonUp"); }
void CameraZoomByWheel(int delta) { NotePlaceholderCall("CameraZoomByWheel", delta); }
void SendInsertKeyAction() { NotePlaceholderCall("SendInsertKeyAction"); }
