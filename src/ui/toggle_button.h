// A button that switches between on and off at each left press, and
// ignores the mouse while it is not active.
#pragma once

#include "ui/button.h"

class BCToggleButton : public BCButton {
 public:
  // Frame 1 while on (with more than one frame), else 0, at (left, top);
  // the shared picture at the parent-offset position.
  void Draw() override;
  void DrawShared() override;
  void SetCheck(int on) override { m_iOn = on; }
  int GetCheck() override { return m_iOn; }
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iOn = 0;
};
