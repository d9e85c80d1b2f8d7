/*
 * Relays mouse, key and text input to g_bcSelCharMenu, which does all the handling.
 */
#include "frontend/front_end_input.h"

#include "core/state/main_window_state.h"
#include "frontend/sel_char_menu.h"

// Only defined here; the loop that dispatches the messages has to set and clear it.
int g_bFrontEndDispatching = 0;

// The mouse relays take no position of their own, so g_wMouseX and g_wMouseY must be up to date
// before any of them is called.
void FrontEndOnMouseMove() { g_bcSelCharMenu.OnMouseMove(g_wMouseX, g_wMouseY); }
void FrontEndOnLButtonDown() { g_bcSelCharMenu.OnLButtonDown(g_wMouseX, g_wMouseY); }
void FrontEndOnLButtonUp() { g_bcSelCharMenu.OnLButtonUp(g_wMouseX, g_wMouseY); }
void FrontEndOnRButtonDown() { g_bcSelCharMenu.OnRButtonDown(g_wMouseX, g_wMouseY); }
void FrontEndOnRButtonUp() { g_bcSelCharMenu.OnRButtonUp(g_wMouseX, g_wMouseY); }
void OnFrontEndEnterKey() { g_bcSelCharMenu.OnEnter(); }

void FrontEndEscapeKey() { g_bcSelCharMenu.OnEscape(); }
void FrontEndTabKey() { g_bcSelCharMenu.NextEditBox(); }
void FrontEndUpKey() { g_bcSelCharMenu.ServerListUp(); }
void FrontEndDownKey() { g_bcSelCharMenu.ServerListDown(); }

void FrontEndCharInput(WPARAM ch) { g_bcSelCharMenu.OnChar(int(ch)); }
void FrontEndKeyDownInput(WPARAM key) { g_bcSelCharMenu.OnKeyDown(int(key)); }
void FrontEndImeCompositionInput(HWND window, WPARAM wParam, LPARAM lParam) {
  g_bcSelCharMenu.OnImeComposition(window, wParam, lParam);
}
