// The help window's six button callbacks reach the window in slot 28 of
// the UI manager (a recording window here), each calling its one
// operation, the topic button with its topic index; before the window
// exists each does nothing. All answer 1.
#include "windows/social/help_window_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {

class RecordingHelpWindow : public BCPanel {
 public:
  RecordingHelpWindow() : BCPanel(HELP_WINDOW_PANEL_ID) {}
  void Close() override { m_calls.push_back("Close"); }
  void PageListUp() override { m_calls.push_back("PageListUp"); }
  void PageListDown() override { m_calls.push_back("PageListDown"); }
  void PageTextUp() override { m_calls.push_back("PageTextUp"); }
  void PageTextDown() override { m_calls.push_back("PageTextDown"); }
  void SetPage(int page) override { m_calls.push_back("SetPage " + std::to_string(page)); }
  std::vector<std::string> m_calls;
};

using Callback = int32_t (*)(intptr_t, intptr_t, BCButton*);

TEST(HelpWindowButtons, EachCallsItsOperationOnceAndTheTopicButtonPassesItsTopic) {
  const struct Case {
    Callback callback;
    intptr_t arg1;
    const char* call;
  } cases[] = {
      {OnHelpWindowCloseButton, 0, "Close"},
      {OnHelpTopicListScrollUp, 0, "PageListUp"},
      {OnHelpTopicListScrollDown, 0, "PageListDown"},
      {OnHelpPictureScrollUp, 0, "PageTextUp"},
      {OnHelpPictureScrollDown, 0, "PageTextDown"},
      {OnHelpTopicButton, 17, "SetPage 17"},
      {OnHelpTopicButton, 0, "SetPage 0"},
  };
  RecordingHelpWindow window;
  g_bcUI.SetPanel(HELP_WINDOW_PANEL_ID, &window);
  for (const Case& c : cases) {
    window.m_calls.clear();
    EXPECT_EQ(c.callback(c.arg1, 99, nullptr), 1) << c.call;
    EXPECT_EQ(window.m_calls, std::vector<std::string>{c.call});
  }
  g_bcUI.SetPanel(HELP_WINDOW_PANEL_ID, nullptr);
  window.m_calls.clear();
  for (const Case& c : cases) EXPECT_EQ(c.callback(c.arg1, 0, nullptr), 1) << "without the window: " << c.call;
  EXPECT_TRUE(window.m_calls.empty());
}

}  // namespace
