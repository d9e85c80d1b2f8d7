/*
 * Puts a window around one owned balloon and forwards mouse events to it. While the window is
 * visible each forwarded event is reported as handled, even if it fell outside the balloon. The
 * window and the balloon have separate visible flags, and closing the window changes only its own.
 */
#include "ui/balloon_menu_panel.h"

BCBalloonMenuPanel::~BCBalloonMenuPanel() {
  DestroyBalloon(m_pBalloon);
  m_pBalloon = nullptr;
}

int BCBalloonMenuPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  return 1;
}

int BCBalloonMenuPanel::HitTest(int x, int y) { return m_pBalloon ? m_pBalloon->HitTest(x, y) : 0; }

void BCBalloonMenuPanel::OpenBalloon(int x, int y, const char* const choices[BALLOON_CHOICE_COUNT],
                                     const BalloonAction actions[BALLOON_CHOICE_COUNT]) {
  // May run inside a callback of the old balloon. That balloon is then only marked and deletes
  // itself later, so the pointer can be replaced at once.
  DestroyBalloon(m_pBalloon);
  m_pBalloon = new BCBalloonMsgMenu;
  m_pBalloon->Open(x, y, nullptr, choices, actions);
  m_bVisible = 1;
}

int BCBalloonMenuPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // A choice that closes the balloon also hides the window, because a closed balloon's HitTest
  // answers 0.
  if (m_pBalloon) m_pBalloon->OnLButtonUp(x, y);
  // m_pBalloon is read again: a choice may have opened a new balloon.
  if (!m_pBalloon || !m_pBalloon->HitTest(x, y)) ClosePopup();
  return 1;
}

int BCBalloonMenuPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_pBalloon) m_pBalloon->OnLButtonDown(x, y);
  return 1;
}

int BCBalloonMenuPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_pBalloon) m_pBalloon->OnRButtonUp(x, y);
  return 1;
}

int BCBalloonMenuPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_pBalloon) m_pBalloon->OnRButtonDown(x, y);
  return 1;
}

int BCBalloonMenuPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_pBalloon) m_pBalloon->OnMouseMove(x, y);
  return 1;
}

void BCBalloonMenuPanel::Close() { m_bVisible = 0; }
void BCBalloonMenuPanel::ClosePopup() { m_bVisible = 0; }

void BCBalloonMenuPanel::Draw() {
  if (m_bVisible && m_pBalloon) m_pBalloon->Draw();
}
