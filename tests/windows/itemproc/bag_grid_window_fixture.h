// The placing the crystal, jewel-to-item, grade and make-rainbow window
// tests share: the window
// at (100, 20) with its second and third pictures at (+230, 0) and
// (+230, +300), the second bag's grid at (+300, +100), and the points of a
// main-bag cell, a second-grid cell and an offset in the third picture.
#pragma once

#include <gtest/gtest.h>

#include "card_window_fixture.h"
#include "item_window_place.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

template <typename Panel>
class BagGridWindowWorld : public CardWindowWorld {
 protected:
  static constexpr int kLeft = 100, kTop = 20;

  // Moves the second bag's grid beside the window; CloseWindow restores it.
  void PlaceBagGrid() {
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
  }
  // Places and initialises the window, sets it in the UI manager as panelId
  // and opens it, which needs no companion frame.
  void OpenWindow(int panelId) {
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(panelId, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1) << "the window opens without a companion frame";
  }
  void CloseWindow(int panelId) {
    m_panel.Close();
    g_bcUI.SetPanel(panelId, nullptr);
    g_rcBagGrid = m_savedBagGrid;
  }

  static int X(int cell) { return CellX(kLeft, cell % 8); }
  static int Y(int cell) { return CellY(kTop, cell / 8); }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  static int Bx(int dx) { return kLeft + 230 + dx; }
  static int By(int dy) { return kTop + 300 + dy; }

  Panel m_panel;
  LayoutRect m_savedBagGrid;
};
