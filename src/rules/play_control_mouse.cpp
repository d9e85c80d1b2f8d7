/*
 * Routes mouse events at the current cursor position to the first layer that takes them. The left
 * and right press handlers record their button, then try the in-game menu and the UI, and reach
 * the world only when the UI neither handled the press nor lies under the cursor. Right and middle
 * presses start a camera drag that the matching release ends.
 */
#include "rules/play_control_mouse.h"

#include "core/state/main_window_state.h"
#include "engine/scene/camera.h"
#include "frontend/in_game_menu.h"
#include "platform/system/clock.h"
#include "rules/play_control_hooks.h"
#include "rules/play_control_steps.h"
#include "rules/right_click_actions.h"
#include "rules/unit_selection.h"
#include "rules/world_click.h"
#include "uimgr/input/play_control_ui.h"
#include "uimgr/ui.h"

PlayControlHooks g_playControlHooks;

namespace {
// The in-game menu owns the mouse while it is open.
constexpr int kMenuMouseMode = MENU_STATE_OPEN;
bool InMenuMouseMode() { return g_bcInGameMenu.m_iState == kMenuMouseMode; }
}  // namespace

void GameOnLButtonDown() {
  const int x = g_wMouseX, y = g_wMouseY;
  g_dwMouseButtons |= MOUSE_BUTTON_LEFT;
  g_dwLButtonDownTime = timeGetTime();
  // A message box takes the press even while the in-game menu is open.
  if (g_bcUI.MsgBoxOnLButtonDown(x, y)) return;
  if (InMenuMouseMode()) {
    g_bcInGameMenu.OnLButtonDown(x, y);
    g_bcUI.PopupLButtonDown(x, y);
    return;
  }
  const int handled = g_bcUI.OnLButtonDown(x, y);
  // The second test stops a press that a window ignored from reaching the world behind it.
  if (handled || g_bcUI.IsPointOverUI(x, y)) return;
  BeginUnitSelectionRect();
}

void GameOnLButtonUp() {
  HandleWorldClick();
  // Runs after the world click, which therefore still sees the held state. Other states stay
  // unchanged.
  if (g_iHoldMoveState == HOLD_MOVE_HELD) g_iHoldMoveState = HOLD_MOVE_RELEASED;
}

void GameOnRButtonDown() {
  const int x = g_wMouseX, y = g_wMouseY;
  g_dwMouseButtons |= MOUSE_BUTTON_RIGHT;
  // Starts before the menu and UI tests, so a press over a window begins a drag too.
  g_bcCamera.BeginDrag(x, y);
  if (InMenuMouseMode()) {
    g_bcInGameMenu.OnRButtonDown(x, y);
    return;
  }
  const int handled = g_bcUI.OnRButtonDown(x, y);
  if (handled || g_bcUI.IsPointOverUI(x, y)) return;
  OnWorldRightClick();
}

void GameOnRButtonUp() {
  const int x = g_wMouseX, y = g_wMouseY;
  // Cleared before the menu's early return, so the button and the drag cannot stay on.
  g_dwMouseButtons &= ~MOUSE_BUTTON_RIGHT;
  g_bcCamera.EndDrag();
  if (InMenuMouseMode()) {
    g_bcInGameMenu.OnRButtonUp(x, y);
    return;
  }
  g_bcUI.OnRButtonUp(x, y);
}

void GameOnMButtonDown() {
  g_dwMouseButtons |= MOUSE_BUTTON_MIDDLE;
  g_bcCamera.BeginDrag(g_wMouseX, g_wMouseY);
}

void GameOnMButtonUp() {
  g_dwMouseButtons &= ~MOUSE_BUTTON_MIDDLE;
  g_bcCamera.EndDrag();
}

void GameOnMouseMove() {
  const int x = g_wMouseX, y = g_wMouseY;
  if (InMenuMouseMode()) {
    g_bcInGameMenu.OnMouseMove(x, y);
    return;
  }
  // An active selection rectangle takes the whole move: cursor, UI and camera are skipped.
  if (g_unitSelRect.bActive) {
    UpdateUnitSelectionRect();
    return;
  }
  const int row = GetCursorKind();
  if (g_playControlHooks.pfnSetCursorRow) g_playControlHooks.pfnSetCursorRow(row);
  const int handled = g_bcUI.OnMouseMove(x, y);
  if (!handled && !g_bcUI.IsPointOverUI(x, y) && (g_dwMouseButtons & (MOUSE_BUTTON_RIGHT | MOUSE_BUTTON_MIDDLE)))
    g_bcCamera.OnMouseDrag(x, y);
}

// A usual wheel step of 120 zooms by 8.4.
void CameraZoomByWheel(int delta) { g_bcCamera.Zoom(float(delta) * 0.07f); }
