// A plain window for a slot of the window table that has no class of its
// own: it runs the base Init with its layout row, so it draws its background
// when open and takes part in hit tests and depth. Every slot's class is
// built now; the factory falls back to this window only for a slot it does
// not know, and tests use it as a bare window of a given slot.
//
// The table keeps one row per slot, in slot order; a row names a class only
// while that slot's window is still a stand-in.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/panel.h"

struct PanelStandInRow {
  int iPanelId;
  const char* pszClass;
  const char* pszSubsystem;
};

// One row per slot of the window table, in slot order.
const PanelStandInRow& GetPanelStandInRow(int index);

// A stand-in window of that slot; it keeps its row for whoever asks what
// it stands for.
class BCStandInPanel : public BCPanel {
 public:
  explicit BCStandInPanel(int index) : BCPanel(index), m_pRow(&GetPanelStandInRow(index)) {}
  // Shown and hidden, nothing more.
  void Open() override { StoreVisible(1); }
  void Close() override { StoreVisible(0); }
  // Escape's closing of the windows that close their top layer first.
  void CloseTopmost() override { StoreVisible(0); }
  // Opens and keeps what it was opened with and how often.
  void OpenWith(int id) override {
    m_iOpenedWith = id;
    ++m_iOpenWithCount;
    StoreVisible(1);
  }
  int m_iOpenedWith = -1;
  int m_iOpenWithCount = 0;
  const PanelStandInRow* m_pRow;
};
