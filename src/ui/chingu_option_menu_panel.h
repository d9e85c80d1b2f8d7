// BCChinguOptionMenuPanel: the friend popup menu (window 50) that the
// friend window opens on a friend: move there, write an instant message,
// whisper.
#pragma once

#include "ui/balloon_menu_panel.h"

inline constexpr int CHINGU_OPTION_MENU_PANEL_ID = 50;

class BCChinguOptionMenuPanel : public BCBalloonMenuPanel {
 public:
  BCChinguOptionMenuPanel() : BCBalloonMenuPanel(CHINGU_OPTION_MENU_PANEL_ID) {}
  void OpenPopupAt(int x, int y) override;
};
