// A window for the UI manager's routing tests: a fixed rectangle, and a
// journal line for every routed call it receives ("<slot> <operation>
// <value>"), shared by all recording windows of a test so the order of
// calls across windows can be read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/panel.h"

class UIRecordingWindow : public BCPanel {
 public:
  UIRecordingWindow(int slot, int left, int top, int right, int bottom, std::vector<std::string>* journal);

  // Its rectangle while shown, or also hidden when m_bHitWhenHidden is set.
  int HitTest(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;
  void UseHotSlot(int slot) override;
  void UseCreatureAction(int action) override;
  int IsWaitingResult() override { return m_bWaiting; }
  int IsCountBoxOpen() override { return m_bCountBoxOpen; }
  uint8_t AcceptsFocusClick(int, int) override { return m_bRefuseFocus ? 0 : 1; }
  void Open() override { m_bVisible = 1; }
  void Close() override { m_bVisible = 0; }

  // What the keyboard and mouse operations answer.
  int m_iAnswer = 0;
  int m_bHitWhenHidden = 0;
  int m_bRefuseFocus = 0;
  int m_bWaiting = 0;
  int m_bCountBoxOpen = 0;
  // Hides the window on a left release (a window that closes itself).
  int m_bCloseOnLButtonUp = 0;
  // The option flag as each mouse call saw it.
  std::vector<int> m_seenOptionFlag;

 private:
  int Note(const char* operation, int value);
  std::vector<std::string>* m_pJournal;
};

// Lines of the journal that begin with the slot number.
std::vector<std::string> JournalOf(const std::vector<std::string>& journal, int slot);
