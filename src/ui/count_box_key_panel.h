// A window with count or money boxes of its own (the NPC shop, the cash
// shop, the warehouse): while one of its boxes is open that box takes every
// character, input-method text and key, whatever it makes of them; while
// none is open the window takes none.
#pragma once

#include "ui/money_input_box.h"
#include "ui/panel.h"

class CountBoxKeyPanel : public BCPanel {
 public:
  using BCPanel::BCPanel;

  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

 protected:
  // The window's first open box, or null.
  virtual BCMoneyInputBox* OpenBox() = 0;
};
