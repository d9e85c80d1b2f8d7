// The card exchange window (22): up to four cards of the bag copy go into
// its slots (one stack may fill several, a left drop never more than the
// bag holds), the change button sends the set as message 57 when it is one
// of the edition's recipes, and the answer comes through
// g_eventExchangeResult.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/item_proc_panel.h"

inline constexpr int EXCHANGE_CARD_PANEL_ID = 22;
inline constexpr int EXCHANGE_CARD_INPUTS = 4;

extern const ItemProcSpec g_exchangeCardSpec;

// A bag item the window takes: a known definition of item class 5 or 9.
bool ExchangeCardAccepts(int defId);

class BCExchangeCardPanel : public ItemProcPanel, public ItemRequestWindow {
 public:
  BCExchangeCardPanel() : ItemProcPanel(g_exchangeCardSpec) {}

  // The pages are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  // Pick, then a drop on a slot; when as many slots already hold the picked
  // record as the bag holds of its id, the first of them is emptied first.
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // Pick, then the first empty slot or the first holding another record;
  // with nothing picked, the slot under the pointer is emptied.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // The pages take nothing.
  int OnPageItem(BCVoObject*, int, uint8_t) override { return 1; }
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }

  // Any slot filled.
  int HasAnyInput() override;
  // Ids, cells and sources of the four slots in words 0-3, 4-7 and 8-11.
  void FillEventRequest(EventExchangeRequest* request) override;
  void Poll() override;

  // The first empty slot, -1 when all four are filled.
  int FirstEmptyInputSlot() const;
  // The first slot whose record differs from the given one, -1 when all
  // four equal it.
  int FindOtherInputSlot(const ItemSlotRecord& record) const;

 private:
  bool PickedAccepted() const { return ExchangeCardAccepts(m_heldSlot.iItemId); }
};
