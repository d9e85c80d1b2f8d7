// The pumpkin-mask exchange window (67): three pumpkin masks (49331-49334,
// any mix) from the bag copy go to the server (message 57) for an item it
// chooses; the request closes the window. The answer comes through
// g_eventExchangeResult and is shown only while the window is open.
#pragma once

#include <cstdint>

#include "windows/itemproc/seasonal_exchange_panels.h"

class BCButton;

inline constexpr int EXCHANGE_PUMPKIN_MASK_PANEL_ID = 67;

extern const ItemProcSpec g_exchangePumpkinMaskSpec;

int32_t OnCloseExchangePumpkinMask2ScrollPanel(intptr_t, intptr_t, BCButton*);
int32_t OnRequestExchangePumpkinMask2Scroll(intptr_t, intptr_t, BCButton*);

class BCExchangePumpkinMask2ScrollPanel : public SeasonalExchangePanel {
 public:
  BCExchangePumpkinMask2ScrollPanel() : SeasonalExchangePanel(g_exchangePumpkinMaskSpec) {}
};
