/*
 * Passes keyboard input to the box that OpenBox finds, asked anew for each event. The answer 1
 * means that a box was open, not that it used the input.
 */
#include "ui/count_box_key_panel.h"

int CountBoxKeyPanel::OnChar(int character) {
  BCMoneyInputBox* box = OpenBox();
  if (box == nullptr) return 0;
  box->OnChar(character);
  return 1;
}

int CountBoxKeyPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  BCMoneyInputBox* box = OpenBox();
  if (box == nullptr) return 0;
  box->OnImeComposition(window, wParam, lParam);
  return 1;
}

int CountBoxKeyPanel::OnKeyDown(int virtualKey) {
  BCMoneyInputBox* box = OpenBox();
  if (box == nullptr) return 0;
  box->OnKeyDown(virtualKey);
  return 1;
}
