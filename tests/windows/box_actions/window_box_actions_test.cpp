// The defaults the input-box set-ups give the buttons of the boxes the game
// windows own: each acts on its owning window as the window's own callback
// does.
#include "windows/box_actions/window_box_actions.h"

#include <gtest/gtest.h>

#include "support/plain_window_table.h"

namespace {
using WindowBoxActionsTest = PlainWindowTableTest;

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
    W(c.window)->Open();
    W(c.window - 1)->Open();
    EXPECT_EQ(c.fn(0, 0, nullptr), 1) << c.window;
    EXPECT_EQ(W(c.window)->m_bVisible, 0) << c.window;
    EXPECT_EQ(W(c.window - 1)->m_bVisible, 1) << c.window;
  }
}

}  // namespace
