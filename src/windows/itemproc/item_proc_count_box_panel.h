// An item-processing window with a count box of its own (the card, rainbow,
// Jup and jewel merges): while the box is open it takes the pointer's
// presses, moves, characters, input-method text and keys; while it is
// closed the window's own handling runs and no character or key is taken.
#pragma once

#include "ui/money_input_box.h"
#include "windows/itemproc/item_proc_panel.h"

class ItemProcCountBoxPanel : public ItemProcPanel {
 public:
  explicit ItemProcCountBoxPanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  int IsOwnCountBoxOpen() override { return m_countBox.m_bOpen; }

  // While the box is open it takes the releases (its answer is the
  // window's); else the pattern's releases run.
  int OnLButtonUp(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

  BCMoneyInputBox m_countBox;
};
