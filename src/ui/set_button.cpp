/*
 * Handles presses on a button that a left click checks and does not uncheck on a second click.
 * Both press handlers hit-test first, then run the owner's callback and the click sound while the
 * button is shown.
 */
#include "ui/set_button.h"

void BCSetButton::Draw() { DrawByCheck(m_iOn, 0); }
void BCSetButton::DrawShared() { DrawSharedByCheck(m_iOn, 0); }

int BCSetButton::OnLButtonDown(int x, int y) {
  if (!HitTest(x, y)) {
    m_bHovered = m_bPressed = 0;
    return 0;
  }
  m_bHovered = m_bPressed = 1;
  // Checked before the callback runs, so the callback already finds the button on.
  SetCheck(1);
  if (m_bShown && m_pfnLCallback) {
    m_pfnLCallback(m_iLArg1, m_iLArg2, this);
    PlayButtonClickSound();
  }
  return 1;
}

int BCSetButton::OnRButtonDown(int x, int y) {
  if (!HitTest(x, y)) {
    m_bHovered = m_bRPressed = 0;
    return 0;
  }
  m_bHovered = 1;
  if (m_bShown && m_pfnRCallback) {
    m_pfnRCallback(m_iRArg1, m_iRArg2, this);
    PlayButtonClickSound();
  }
  m_bPressed = 0;
  m_bRPressed = 1;
  return 1;
}

int BCSetButton::OnLButtonUp(int x, int y) { return CheckButtonUp(x, y); }
int BCSetButton::OnRButtonUp(int x, int y) { return CheckButtonUp(x, y); }
int BCSetButton::OnMouseMove(int x, int y) { return BCButton::OnMouseMove(x, y); }
