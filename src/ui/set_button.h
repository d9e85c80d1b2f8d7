// A radio-style button: a left press switches it on. Switching the other
// buttons of its group off is the window's business.
#pragma once

#include "ui/button.h"

class BCSetButton : public BCButton {
 public:
  // Frame 1 while on (with more than one frame), else 0, at (left, top).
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
