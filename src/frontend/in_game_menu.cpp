#include "frontend/in_game_menu.h"

#include "core/util/placeholder_hooks.h"

BCInGameMenu g_bcInGameMenu;

void BCInGameMenu::ChangeMode(int mode) {
  if (mode == 1 && m_iMode >= 2) return;
  m_iMode = mode;
}

void BCInGameMenu::RunModal() { NotePlaceholderCall("BCInGameMenu::RunModal"); }
void BCInGameMenu::Draw() { NotePlaceholderCall("BCInGameMenu::Draw"); }
