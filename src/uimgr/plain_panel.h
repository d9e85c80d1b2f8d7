// A plain window for a slot of the window table that has no class of its
// own: it runs the base Init with its layout row, so it draws its background
// when open and takes part in hit tests and depth. Every slot has its class;
// the factory falls back to this window only for a slot it does not know,
// and tests use it as a bare window of a given slot.
#pragma once

#include "ui/panel.h"

class BCPlainPanel : public BCPanel {
 public:
  explicit BCPlainPanel(int index) : BCPanel(index) {}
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
};
