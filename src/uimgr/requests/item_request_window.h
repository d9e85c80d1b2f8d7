// What an item-processing or exchange window answers its request method
// beyond the BCPanel operations: the creature window's third slot, the
// copy windows' remote mode, the card-merge window's count input and the
// exchange windows' request record. A window implements it beside its
// BCPanel; a window without it answers the defaults (no third slot, not
// remote, no count input, an all-zero record). The card-trade and
// rainbow-Dal windows fill their record through CardTradeRequestSource.
#pragma once

#include <cstdint>

struct EventExchangeRequest;

class ItemRequestWindow {
 public:
  virtual ~ItemRequestWindow() = default;
  // Slot C of the creature-game window (an ItemSlotRecord), or null.
  virtual void* GetCreatureSlotC() { return nullptr; }
  // 1 when the window was opened remotely (argument 1000).
  virtual int IsRemoteMode() { return 0; }
  // 1 when the window shows a count input; then the number typed in it,
  // 0 when it is empty.
  virtual int HasCountInput() { return 0; }
  virtual int64_t GetCountInput() { return 0; }
  // Fills the zeroed record with the window's items.
  virtual void FillEventRequest(EventExchangeRequest* /*request*/) {}
};
