// The world-cup flag exchange window (91): one flag item from the bag copy
// goes into its slot; the change button sends message 57 and closes the
// window. The answer, message 149, names the item and the count received
// and is shown only while the window is open.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/dal_exchange_panel.h"
#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int EXCHANGE_WORLD_CUP_FLAG_PANEL_ID = 91;
inline constexpr const char* EXCHANGE_WORLD_CUP_FLAG_PICTURE = ".\\img\\inter\\card\\rare_change.tga";

extern const ItemProcSpec g_exchangeWorldCupFlagSpec;

int32_t OnCloseExchangeWorldCupFlagPanel(intptr_t, intptr_t, BCButton*);
int32_t OnRequestExchangeWorldCupFlag(intptr_t, intptr_t, BCButton*);

class BCExchangeWorldCupFlagPanel : public DalExchangePanel, public ItemRequestWindow {
 public:
  BCExchangeWorldCupFlagPanel() : DalExchangePanel(g_exchangeWorldCupFlagSpec, EXCHANGE_WORLD_CUP_FLAG_PICTURE) {}

  // Entry 0 of the four groups: slot 0's id, cell, source and count 0.
  void FillEventRequest(EventExchangeRequest* request) override;
};
