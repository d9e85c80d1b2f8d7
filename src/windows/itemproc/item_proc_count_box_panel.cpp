/*
 * Routes each input event either to the window's own count box or to the base panel, depending on
 * m_bOpen, so that a click meant for the box cannot also pick an item or press a button behind it.
 */
#include "windows/itemproc/item_proc_count_box_panel.h"

int ItemProcCountBoxPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnLButtonUp(x, y);
  return ItemProcPanel::OnLButtonUp(x, y);
}

int ItemProcCountBoxPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnRButtonUp(x, y);
  return ItemProcPanel::OnRButtonUp(x, y);
}

int ItemProcCountBoxPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnLButtonDown(x, y);
  return ItemProcPanel::OnLButtonDown(x, y);
}

int ItemProcCountBoxPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnRButtonDown(x, y);
  return ItemProcPanel::OnRButtonDown(x, y);
}

int ItemProcCountBoxPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // The base runs even while the box is open, so the window's buttons keep following the pointer;
  // only the answer then comes from the box.
  ItemProcPanel::OnMouseMove(x, y);
  if (m_countBox.m_bOpen) return m_countBox.OnMouseMove(x, y);
  return 1;
}

int ItemProcCountBoxPanel::OnChar(int character) {
  // With the box open the answer is 1 whatever the box returns, so the character counts as taken.
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnChar(character);
  return 1;
}

int ItemProcCountBoxPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnImeComposition(window, wParam, lParam);
  return 1;
}

int ItemProcCountBoxPanel::OnKeyDown(int virtualKey) {
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnKeyDown(virtualKey);
  return 1;
}
