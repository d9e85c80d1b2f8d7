// A button with an on state, drawn at frame 1 while on (with more than one
// frame), else 0. The radio-style set button and the toggle button are its
// two kinds; they differ only in the points of CheckButtonKind.
#pragma once

#include "ui/button.h"

struct CheckButtonKind {
  // A left press flips the state (else it switches it on).
  bool pressFlips;
  // The mouse is ignored while the button is not active.
  bool needsActive;
  // A right press with a callback plays the click sound.
  bool rightPressSounds;
  // The shared picture is drawn at the parent-offset position.
  bool sharedAtParentOffset;
};

class BCCheckButton : public BCButton {
 public:
  explicit BCCheckButton(const CheckButtonKind& kind) : m_kind(kind) {}

  // The state's frame at (left, top).
  void Draw() override;
  void DrawShared() override;
  void SetCheck(int on) override { m_iOn = on; }
  int GetCheck() override { return m_iOn; }
  // A left press takes the new state and calls the left callback on the
  // down; a release ends either press.
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iOn = 0;

 private:
  bool IgnoresMouse() const { return m_kind.needsActive && !m_bActive; }

  CheckButtonKind m_kind;
};
