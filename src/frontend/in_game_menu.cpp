#include "frontend/in_game_menu.h"

BCInGameMenu g_bcInGameMenu;

void BCInGameMenu::ChangeMode(int mode) {
  if (mode == 1 && m_iMode >= 2) return;
  m_iMode = mode;
}

void BCInGameMenu::RunModal() { ++m_iRunCalls; }
