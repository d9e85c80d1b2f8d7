// A click that arrives as SDL mouse events, turned into window messages by
// the client's message queue and dispatched to a window procedure that hands
// them to a window's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "support/sdl_event_push.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace {

struct ClickRecord {
  intptr_t arg1, arg2;
  BCButton* button;
};
std::vector<ClickRecord> g_clicks;
int32_t OnClick(intptr_t a, intptr_t b, BCButton* button) {
  g_clicks.push_back({a, b, button});
  return 1;
}

BCPanel* g_pPanel = nullptr;

// Hands each mouse message to every button of the window.
LRESULT PanelProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  const int x = int(lParam & 0xFFFF), y = int((lParam >> 16) & 0xFFFF);
  for (BCButton* b : g_pPanel->m_apButtons) {
    if (!b) continue;
    if (message == WM_MOUSEMOVE) b->OnMouseMove(x, y);
    if (message == WM_LBUTTONDOWN) b->OnLButtonDown(x, y);
    if (message == WM_LBUTTONUP) b->OnLButtonUp(x, y);
  }
  return PlatDefWindowProc(window, message, wParam, lParam);
}

void Pump() {
  PlatMsg msg;
  while (PlatPeekMessage(&msg, PM_REMOVE)) PlatDispatchMessage(&msg);
}

TEST(ButtonEventTest, MouseEventsThroughTheMessageQueueClickOnceWithTheArguments) {
  BCPanel panel;
  g_pPanel = &panel;
  HWND window = CreateTestWindow(PanelProc);
  ASSERT_NE(window, nullptr);
  // Two buttons side by side; only the second is clicked.
  struct Item {
    int value;
  } item;
  for (int i = 0; i < 2; ++i) {
    ButtonDef row;
    row.iId = i;
    row.x = 100 + 50 * i;
    row.y = 80;
    row.iLArg1 = reinterpret_cast<intptr_t>(&item);
    row.iLArg2 = 1000 + i;
    row.pfnLCallback = &OnClick;
    auto* b = new BCButton;
    panel.m_apButtons[i] = b;
    ASSERT_EQ(b->Init(&row, &panel, nullptr), 1);
    b->SetRect(row.x, row.y, row.x + 39, row.y + 19);
  }
  PushMouseMotion(160, 90);
  PushMouseButton(1, true, 160, 90);
  PushMouseMotion(161, 91);
  PushMouseButton(1, false, 161, 91);
  Pump();
  ASSERT_EQ(g_clicks.size(), 1u);
  EXPECT_EQ(reinterpret_cast<Item*>(g_clicks[0].arg1), &item);
  EXPECT_EQ(g_clicks[0].arg2, 1001);
  EXPECT_EQ(g_clicks[0].button, panel.m_apButtons[1]);
  EXPECT_EQ(panel.m_apButtons[1]->m_bHovered, 1);
  EXPECT_EQ(panel.m_apButtons[0]->m_bHovered, 0);

  // Pressed on one button and released on the other: no click.
  PushMouseButton(1, true, 110, 90);
  PushMouseMotion(160, 90);
  PushMouseButton(1, false, 160, 90);
  Pump();
  EXPECT_EQ(g_clicks.size(), 1u);
  PlatDestroyWindow(window);
  g_pPanel = nullptr;
}

}  // namespace
