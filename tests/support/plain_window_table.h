// A fixture that fills every slot of the UI manager's window table with a
// plain window of that slot, and empties the table after the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"

class PlainWindowTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      m_windows[i] = std::make_unique<BCPlainPanel>(i);
      g_bcUI.SetPanel(i, m_windows[i].get());
    }
  }
  void TearDown() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
  }
  BCPlainPanel* W(int i) { return m_windows[i].get(); }
  std::unique_ptr<BCPlainPanel> m_windows[PANEL_TABLE_SIZE];
};
