// The rainbow-Dal exchange window (43): one rainbow item from the bag copy
// goes into its slot; the change button opens the UI manager's count box,
// whose OK sends message 148 with the number of pieces. The answer, message
// 149, names the item and the count received.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_skill_confirmations.h"
#include "windows/itemproc/dal_exchange_panel.h"
#include "windows/itemproc/item_proc_panel.h"

inline constexpr int EXCHANGE_RAINBOW_DAL_PANEL_ID = 43;
inline constexpr const char* EXCHANGE_RAINBOW_DAL_PICTURE = ".\\img\\inter\\card\\rare_change.tga";

extern const ItemProcSpec g_exchangeRainbowDalSpec;

class BCExchangeRainbowDalPanel : public DalExchangePanel, public CardTradeRequestSource {
 public:
  BCExchangeRainbowDalPanel() : DalExchangePanel(g_exchangeRainbowDalSpec, EXCHANGE_RAINBOW_DAL_PICTURE) {}

  // Word 0 is 0; entry 0 is slot 0's id, cell, source and count 0.
  void FillBatchRequest(ItemBatchRequest* request) override;
  int IsPaidTrade() override { return 0; }
};
