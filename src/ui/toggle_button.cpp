/*
 * Mouse and drawing handlers of a two-state button. A left press inside flips the check, then
 * tells the owner through the callback; Draw picks the picture from that same state.
 */
#include "ui/toggle_button.h"

void BCToggleButton::Draw() { DrawByCheck(m_iOn, 0); }
void BCToggleButton::DrawShared() { DrawSharedByCheck(m_iOn, 1); }

int BCToggleButton::OnLButtonDown(int x, int y) {
  if (!m_bActive) return 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bPressed = 0;
    return 0;
  }
  m_bHovered = m_bPressed = 1;
  // The check flips before the callback runs, so the callback reads the new state. The flip does
  // not depend on m_bShown; the callback and sound do.
  SetCheck(GetCheck() ? 0 : 1);
  if (m_bShown && m_pfnLCallback) {
    m_pfnLCallback(m_iLArg1, m_iLArg2, this);
    PlayButtonClickSound();
  }
  return 1;
}

int BCToggleButton::OnRButtonDown(int x, int y) {
  if (!m_bActive) return 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bRPressed = 0;
    return 0;
  }
  m_bHovered = 1;
  if (m_bShown && m_pfnRCallback) m_pfnRCallback(m_iRArg1, m_iRArg2, this);
  m_bPressed = 0;
  m_bRPressed = 1;
  return 1;
}

int BCToggleButton::OnLButtonUp(int x, int y) { return m_bActive ? CheckButtonUp(x, y) : 0; }
int BCToggleButton::OnRButtonUp(int x, int y) { return m_bActive ? CheckButtonUp(x, y) : 0; }
int BCToggleButton::OnMouseMove(int x, int y) { return m_bActive ? BCButton::OnMouseMove(x, y) : 0; }
