// The hoe quest hand-in window (93): a first-stage hoe item from either bag
// goes into its one slot; the change button asks whether to take the next
// item of the chain, and the answer checks the quest's level and money and
// sends unit action 8012 (the quest, the item), at most once a second, then
// closes the window. Nothing comes back to the window: Poll does nothing.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int EXCHANGE_HOE_QUEST_PANEL_ID = 93;
inline constexpr uint32_t HOE_QUEST_EXCHANGE_CMD = 8012;
// The least time between two hand-in requests, process-wide.
inline constexpr uint32_t HOE_QUEST_RESEND_GUARD_MS = 1000;

extern const ItemProcSpec g_exchangeHoeQuestSpec;

// The time of the last hand-in request (0 before any).
extern uint32_t g_dwLastHoeQuestExchangeMs;

class BCExchangeHoeQuestPanel : public ItemProcPanel {
 public:
  BCExchangeHoeQuestPanel() : ItemProcPanel(g_exchangeHoeQuestSpec) {}

  // Both set the convert mailbox to "none" under g_csPanelResult, which the
  // network thread writes it under; the window never reads it.
  int Init(const PanelDef* def, int ignored) override;
  void OpenWith(int questId) override;

  // The pages are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  // Picks a stage-1 hoe item from either grid; a click on the slot drops it.
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // Takes a processable item (or 48358/48359) at once; a marked cell gives
  // a chat line.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // Nothing is answered to this window.
  void Poll() override {}
  int QuestId() const { return m_iOpenArg; }

 private:
  // The item under (x, y) of the main bag (source 0) or the third bag
  // (source 3) that passes accept; false when the point is on neither grid
  // or the third bag is missing.
  bool ItemUnder(int x, int y, bool (*accept)(int), ItemSlotRecord* out, bool* noThirdBag);
};

// The buttons: close and cancel, the change button's question, and its yes.
int32_t OnExchangeHoeQuestCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnExchangeHoeQuestButton(intptr_t, intptr_t, BCButton*);
int32_t OnExchangeHoeQuestConfirm(intptr_t, intptr_t, BCButton*);
