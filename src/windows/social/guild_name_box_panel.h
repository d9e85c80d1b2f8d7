// What the guild founding and alliance founding windows share: a name box
// opened with the window (input method on) and closed with it (off), the
// guild answer's mailbox emptied at both, the keys and text going to the
// box while it is open, and the pointer going to it while the player has a
// unit (moves only for the player kinds that walk).
#pragma once

#include <mutex>

#include "ui/money_input_box.h"
#include "ui/panel.h"

// The guild answer's lock (none while the UI's locks are not made).
std::unique_lock<std::recursive_mutex> LockGuildAnswer();

// 1 when the player's unit is of a kind that walks (10000 or 10010).
int IsWalkingPlayerKind();

class GuildNameBoxPanel : public BCPanel {
 public:
  using BCPanel::BCPanel;

  int HitTest(int, int) override { return 0; }
  void DrawTooltip() override {}
  void OpenWith(int a) override;
  void Close() override;
  int OnChar(int ch) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int key) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  BCMoneyInputBox m_box;
};
