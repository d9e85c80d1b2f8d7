// The defaults the input-box set-ups give the buttons of the boxes the game
// windows own: each acts on its owning window as the window's own callback
// does.
#include "windows/box_actions/window_box_actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "uimgr/panel_stand_ins.h"
#include "uimgr/ui.h"

namespace {
class WindowBoxActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      m_windows[i] = std::make_unique<BCStandInPanel>(i);
      g_bcUI.SetPanel(i, m_windows[i].get());
    }
  }
  void TearDown() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
  }
  std::unique_ptr<BCStandInPanel> m_windows[PANEL_TABLE_SIZE];
};

TEST_F(WindowBoxActionsTest, CancelsAndBackCloseTheirOwningWindow) {
  using Fn = int32_t (*)(intptr_t, intptr_t, BCButton*);
  struct Case {
    Fn fn;
    int window;
  };
  // The guild and alliance creation windows, the second friend-campaign
  // window and the first one's Back.
  const Case cases[] = {
      {CloseGuildNameBox, 23}, {CloseAllianceNameBox, 59}, {CloseCampaignLevelBox, 61}, {CampaignBack, 54}};
  for (const Case& c : cases) {
    m_windows[c.window]->Open();
    m_windows[c.window - 1]->Open();
    EXPECT_EQ(c.fn(0, 0, nullptr), 1) << c.window;
    EXPECT_EQ(m_windows[c.window]->m_bVisible, 0) << c.window;
    EXPECT_EQ(m_windows[c.window - 1]->m_bVisible, 1) << c.window;
  }
}

}  // namespace
