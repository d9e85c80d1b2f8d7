// The world of the count-merge and split window tests: the card window
// world with one item-processing window of the test placed at a fixed
// spot, registered in the UI manager's table, and the helpers that point at
// its bag cells, third-bag cells and slots.
#pragma once

#include "card_window_fixture.h"
#include "item_window_place.h"
#include "uimgr/screen_layout.h"
#include "windows/itemproc/item_proc_panel.h"

template <class Panel>
class MergeWindowWorld : public CardWindowWorld {
 protected:
  static constexpr int kLeft = 100, kTop = 20;

  void SetUp() override {
    CardWindowWorld::SetUp();
    // The table is replaced as a whole; the money unit goes back in.
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 499, 633, 634, 1653, 1654, 1655, 1656, 1680, 1694};
    InsertNumberedTexts(kTexts);
    g_bcTextList.Insert(309, MoneyUnitText());
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, &m_panel);
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
  }
  void TearDown() override {
    g_rcBagGrid = m_savedBagGrid;
    m_panel.Close();
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, nullptr);
    CardWindowWorld::TearDown();
  }
  static int X(int cell) { return CellX(kLeft, cell % 8); }
  static int Y(int cell) { return CellY(kTop, cell / 8); }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  int InX(int i) const { return m_panel.m_rcInputSlots[i].left + 1; }
  int InY(int i) const { return m_panel.m_rcInputSlots[i].top + 1; }
  // A left click on a main-bag cell, then on input slot i.
  void Drop(int cell, int slot) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    m_panel.OnLButtonUp(InX(slot), InY(slot));
  }
  void Stack(int id, int count, int cell) {
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.stackable = 1, .name = "Jup"});
    Put(id, cell, {.count = count});
  }

  Panel m_panel;
  LayoutRect m_savedBagGrid;
};
