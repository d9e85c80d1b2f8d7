/*
 * Runs a button whose state and callbacks act on the press, not on the release, with m_kind
 * deciding where the kinds differ. The release handlers therefore just hand the point to
 * CheckButtonUp.
 */
#include "ui/check_button.h"

void BCCheckButton::Draw() { DrawByCheck(m_iOn, 0); }
void BCCheckButton::DrawShared() { DrawSharedByCheck(m_iOn, m_kind.sharedAtParentOffset ? 1 : 0); }

int BCCheckButton::OnLButtonDown(int x, int y) {
  if (IgnoresMouse()) return 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bPressed = 0;
    return 0;
  }
  m_bHovered = m_bPressed = 1;
  // Set before the callback, which thus reads the new state through GetCheck. With pressFlips a
  // button that is on goes off; without it, it stays on and the callback still runs.
  SetCheck(m_kind.pressFlips ? (GetCheck() ? 0 : 1) : 1);
  if (m_bShown && m_pfnLCallback) {
    m_pfnLCallback(m_iLArg1, m_iLArg2, this);
    PlayButtonClickSound();
  }
  return 1;
}

int BCCheckButton::OnRButtonDown(int x, int y) {
  if (IgnoresMouse()) return 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bRPressed = 0;
    return 0;
  }
  m_bHovered = 1;
  if (m_bShown && m_pfnRCallback) {
    m_pfnRCallback(m_iRArg1, m_iRArg2, this);
    if (m_kind.rightPressSounds) PlayButtonClickSound();
  }
  // A right press takes the place of a left press still held.
  m_bPressed = 0;
  m_bRPressed = 1;
  return 1;
}

int BCCheckButton::OnLButtonUp(int x, int y) { return IgnoresMouse() ? 0 : CheckButtonUp(x, y); }
int BCCheckButton::OnRButtonUp(int x, int y) { return IgnoresMouse() ? 0 : CheckButtonUp(x, y); }
int BCCheckButton::OnMouseMove(int x, int y) { return IgnoresMouse() ? 0 : BCButton::OnMouseMove(x, y); }
