// The in-game system menu.
//
// PLACEHOLDER until the front end lands: it keeps its mode and reports its
// frame steps (core/util/placeholder_hooks.h); the buttons, the message box
// and the logout notice come with the menu.
#pragma once

inline constexpr int IN_GAME_MENU_LOGOUT_NOTICE = 2;

class BCInGameMenu {
 public:
  // Mode 1 is refused while a ranking or message mode (2 and above) shows.
  void ChangeMode(int mode);
  int GetMode() const { return m_iMode; }
  // The menu's per-frame step.
  void RunModal();
  // The menu's layer of the world frame.
  void Draw();
  void Reset() { m_iMode = 0; }

  // Set when the player asks to leave the game; the zone load clears it.
  int m_bExitRequested = 0;

 private:
  int m_iMode = 0;
};

extern BCInGameMenu g_bcInGameMenu;
