// The rainbow-Dal exchange window (43): one rainbow item from the bag copy
// goes into its slot; the change button opens the UI manager's count box,
// whose OK sends message 148 with the number of pieces. The answer, message
// 149, names the item and the count received.
#pragma once

#include <cstdint>

#include "uimgr/item_skill_confirmations.h"
#include "windows/itemproc/item_proc_panel.h"

inline constexpr int EXCHANGE_RAINBOW_DAL_PANEL_ID = 43;
inline constexpr const char* EXCHANGE_RAINBOW_DAL_PICTURE = ".\\img\\inter\\card\\rare_change.tga";

extern const ItemProcSpec g_exchangeRainbowDalSpec;

class BCExchangeRainbowDalPanel : public ItemProcPanel, public CardTradeRequestSource {
 public:
  BCExchangeRainbowDalPanel() : ItemProcPanel(g_exchangeRainbowDalSpec) {}
  ~BCExchangeRainbowDalPanel() override;

  // Empties the slots, drops a pending answer and loads the window's own
  // picture; a picture or companion frame that fails to load keeps it hidden.
  void OpenWith(int arg) override;
  void Open() override { OpenWith(0); }
  int Deactivate() override;
  int Toggle() override;
  // A right click changes nothing.
  int OnRButtonUp(int x, int y) override;

  // Word 0 is 0; entry 0 is slot 0's id, cell, source and count 0.
  void FillBatchRequest(ItemBatchRequest* request) override;
  int IsPaidTrade() override { return 0; }

  // The answer of message 149 once, then the main and input slots empty
  // (the held item stays).
  void Poll() override;

 private:
  void ReleasePicture();
};
