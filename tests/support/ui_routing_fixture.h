// The fixture of the UI manager's routing tests: a started manager for an
// edition, with recording windows put into chosen slots over the windows
// the start made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ui_manager_fixture.h"
#include "support/ui_recording_window.h"

class UIRoutingTest : public UIManagerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Public so that case tables' set-up functions can call them.
  // Restarts the manager for another edition (the recording windows go).
  void StartAs(int nation);
  // A recording window in `slot`, shown or hidden, over the rectangle.
  UIRecordingWindow* Put(int slot, bool shown, int left = 100, int top = 100, int right = 199, int bottom = 199);
  // Hides every window of the table (Init shows the chat window).
  void HideAll();

  std::vector<std::string> m_journal;
  std::vector<std::unique_ptr<UIRecordingWindow>> m_windows;
};
