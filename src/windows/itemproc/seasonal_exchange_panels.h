// The two seasonal exchange windows: three items of a fixed set go to the
// server (message 57) for an item the server chooses. The Santa window (58)
// closes after its request; the swim window (63) empties its slots and
// stays, places a right-clicked item in the first free slot and sends on
// Enter. Both answer through g_eventExchangeResult.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/item_proc_panel.h"

struct PanelResult;

inline constexpr int EXCHANGE_SANTA_PANEL_ID = 58;
inline constexpr int EXCHANGE_SWIM_PANEL_ID = 63;
inline constexpr int SEASONAL_EXCHANGE_INPUTS = 3;

extern const ItemProcSpec g_exchangeSantaSpec;
extern const ItemProcSpec g_exchangeSwimSpec;

// The event exchange answer as the card and seasonal windows show it: 999
// only closes the message box; code 0 names the received item (nothing when
// the id has no named definition); codes 1 and 2 their texts, any other 55.
// The card window also has text 247 for code 3 and the global edition's
// word order for the item's name.
void ShowEventExchangeAnswer(int code, int32_t value, bool cardWindow = false);

// The slots' words of an event exchange request, as the card and seasonal
// windows send them: the ids from word 0, the cells from word 4, the
// sources from word 8.
void FillEventExchangeWords(const ItemSlotRecord* slots, int count, EventExchangeRequest* request);

class SeasonalExchangePanel : public ItemProcPanel, public ItemRequestWindow {
 public:
  explicit SeasonalExchangePanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  // The pages are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  // A drop empties the slot that already holds the staged item first, so
  // an item is never in two slots.
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // Nothing is placed by a right click (the swim window overrides).
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // Worn items take nothing.
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }
  // All three slots filled.
  int HasAnyInput() override;
  // Ids, cells and sources of the three slots in words 0-2, 4-6 and 8-10.
  void FillEventRequest(EventExchangeRequest* request) override;
  // The answer once; the main and input slots are emptied, the staged item stays.
  void Poll() override;

 protected:
  // The staged item is filled, known and of the window's set.
  bool StagedAccepted() const;
};

class BCExchangeSanta2XMasMarblePanel : public SeasonalExchangePanel {
 public:
  BCExchangeSanta2XMasMarblePanel() : SeasonalExchangePanel(g_exchangeSantaSpec) {}
};

class BCExchangeSwim2BigWaterMelonPanel : public SeasonalExchangePanel {
 public:
  BCExchangeSwim2BigWaterMelonPanel() : SeasonalExchangePanel(g_exchangeSwimSpec) {}
  // Pick, then the staged item into the first empty slot (slot 2 when all
  // are full); an item already in a slot is not placed twice.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // Enter sends the request while the window is shown.
  int OnKeyDown(int virtualKey) override;
  // Shown whatever the hand holds, the input slots' tooltips included.
  void DrawTooltip() override;
};
