/*
 * Gives the founding windows their common life around one name box. Opening and closing switch the
 * input method, the box and the visible flag together, then empty the guild answer so no old
 * result is read. Keys depend on the box being open, the pointer on the window being visible and
 * the player having a unit.
 */
#include "windows/social/guild_name_box_panel.h"

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "ui/ime_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "windows/social/guild_records.h"

std::unique_lock<std::recursive_mutex> LockGuildAnswer() {
  // Answers a lock that owns nothing, so callers need no test of their own.
  if (!g_csPanelResult) return {};
  return std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
}

int IsWalkingPlayerKind() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me && (me->m_iDefId == 10000 || me->m_iDefId == 10010);
}

void GuildNameBoxPanel::OpenWith(int) {
  // Together with the test in Close, this pairs each Enable with one Disable.
  if (m_bVisible) return;
  g_bcImeMgr.Enable();
  m_box.OpenFocused();
  StoreVisible(1);
  // ResetGuildResult takes the same mutex again, which works because it is recursive.
  auto lock = LockGuildAnswer();
  ResetGuildResult();
}

void GuildNameBoxPanel::Close() {
  if (!m_bVisible) return;
  g_bcImeMgr.Disable();
  m_box.Close();
  StoreVisible(0);
  auto lock = LockGuildAnswer();
  ResetGuildResult();
}

int GuildNameBoxPanel::OnChar(int ch) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnChar(ch);
  return 1;
}

int GuildNameBoxPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnImeComposition(window, wParam, lParam);
  return 1;
}

int GuildNameBoxPanel::OnKeyDown(int key) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnKeyDown(key);
  return 1;
}

int GuildNameBoxPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  // With the box closed the click is still answered 1.
  return m_box.m_bOpen ? m_box.OnLButtonDown(x, y) : 1;
}
int GuildNameBoxPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  return m_box.m_bOpen ? m_box.OnLButtonUp(x, y) : 1;
}
int GuildNameBoxPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  return m_box.m_bOpen ? m_box.OnRButtonDown(x, y) : 1;
}
int GuildNameBoxPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  return m_box.m_bOpen ? m_box.OnRButtonUp(x, y) : 1;
}
int GuildNameBoxPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || !IsWalkingPlayerKind()) return 0;
  return m_box.m_bOpen ? m_box.OnMouseMove(x, y) : 1;
}
