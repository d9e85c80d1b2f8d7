/*
 * m_windows owns the recording windows, while the manager's table holds plain pointers to them.
 * StartAs and TearDown therefore empty the slots first and free the windows second. Put adds a
 * window to both.
 */
#include "support/ui_routing_fixture.h"

#include <gtest/gtest.h>

#include "uimgr/ui.h"

void UIRoutingTest::SetUp() {
  UIManagerTest::SetUp();
  StartAs(0);
}

void UIRoutingTest::StartAs(int nation) {
  // SetPanel needs the id read from the living window, so this loop must run before the clear.
  // m_journal is not emptied here and keeps its lines across a restart.
  for (auto& window : m_windows) g_bcUI.SetPanel(window->m_iPanelId, nullptr);
  m_windows.clear();
  ASSERT_EQ(InitAs(g_bcUI, nation), 1);
  // The manager's own members outlive a new Init; every case starts with
  // them closed.
  for (BCMoneyInputBox& box : g_bcUI.m_inputBox) box.Close();
  g_bcUI.m_instantMsgInput.m_bVisible = 0;
  g_bcUI.m_fishingGauge.m_bActive = 0;
  g_bcUI.m_talkWindows.ClearFocus();
  g_bcUI.m_questInfoPanel.m_bVisible = 0;
}

void UIRoutingTest::TearDown() {
  for (auto& window : m_windows) g_bcUI.SetPanel(window->m_iPanelId, nullptr);
  m_windows.clear();
  UIManagerTest::TearDown();
}

UIRecordingWindow* UIRoutingTest::Put(int slot, bool shown, int left, int top, int right, int bottom) {
  m_windows.push_back(std::make_unique<UIRecordingWindow>(slot, left, top, right, bottom, &m_journal));
  UIRecordingWindow* window = m_windows.back().get();
  window->m_bVisible = shown ? 1 : 0;
  g_bcUI.SetPanel(slot, window);
  return window;
}

void UIRoutingTest::HideAll() {
  // Slots may be empty, as after SetPanel with null.
  for (BCPanel* panel : g_bcUI.m_apPanels)
    if (panel) panel->m_bVisible = 0;
}
