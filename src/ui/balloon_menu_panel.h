// BCBalloonMenuPanel: the base of the popup-menu windows whose only
// content is a balloon of their own (the friend menu and the guild-rank
// menu). The window opens its balloon at a point, passes the mouse to it
// while shown, and hides itself on a left release outside the balloon.
#pragma once

#include "ui/balloon_msg_menu.h"
#include "ui/panel.h"

class BCBalloonMenuPanel : public BCPanel {
 public:
  explicit BCBalloonMenuPanel(int panelId) : BCPanel(panelId) {}
  ~BCBalloonMenuPanel() override;

  // The base Init; 1 whatever it answered.
  int Init(const PanelDef* def, int ignored) override;
  int HitTest(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  // Hide the window; the balloon stays until the next open.
  void Close() override;
  void ClosePopup() override;
  void Reopen() override {}
  int Toggle() override { return 1; }
  void Draw() override;

  BCBalloonMsgMenu* m_pBalloon = nullptr;  // owned

 protected:
  // Replaces the balloon with a new one showing the choices at (x, y) and
  // shows the window. The old balloon is freed once any mouse event it is
  // passing on has ended.
  void OpenBalloon(int x, int y, const char* const choices[BALLOON_CHOICE_COUNT],
                   const BalloonAction actions[BALLOON_CHOICE_COUNT]);
};
