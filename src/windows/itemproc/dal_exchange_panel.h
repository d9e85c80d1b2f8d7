// What the rainbow-Dal and world-cup flag exchange windows share: one item
// in one slot, the window's own picture loaded at every opening (a picture
// or companion frame that fails keeps the window hidden), a right click
// that changes nothing, and the answer of message 149 shown once before
// the main and input slots empty (the held item stays).
#pragma once

#include "windows/itemproc/item_proc_panel.h"

class DalExchangePanel : public ItemProcPanel {
 public:
  DalExchangePanel(const ItemProcSpec& spec, const char* picture) : ItemProcPanel(spec), m_pszPicture(picture) {}
  ~DalExchangePanel() override;

  // Empties the slots, drops a pending answer and loads the picture.
  void OpenWith(int arg) override;
  void Open() override { OpenWith(0); }
  int Deactivate() override;
  int Toggle() override;
  // Right clicks only reach the buttons: it takes nothing.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  void Poll() override;

 private:
  const char* m_pszPicture;
};
