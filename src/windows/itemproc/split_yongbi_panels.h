// The two mercenary split windows: BCSplitYongbiPanel (94, request 523) and
// BCSplitYongbiToChoboYongbiPanel (95, request 535) share every operation
// and differ only in their panel index and request id. One mercenary item
// (47708, 47814, 47815, 47823) from the bag copy or the second item grid
// goes into the slot; the split button checks the item is still at its
// cell and sends the request itself. The answer arrives in
// g_itemMakeResult. The equipment pages are shown but take no clicks.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int SPLIT_YONGBI_PANEL_ID = 94;
inline constexpr int SPLIT_YONGBI_TO_CHOBO_PANEL_ID = 95;
inline constexpr uint16_t MSG_REQ_SPLIT_YONGBI = 523;
inline constexpr uint16_t MSG_REQ_SPLIT_YONGBI_TO_CHOBO = 535;
inline constexpr int SPLIT_YONGBI_TEXT_GONE = 634;

extern const ItemProcSpec g_splitYongbiSpec;
extern const ItemProcSpec g_splitYongbiToChoboSpec;

class SplitYongbiPanelBase : public ItemProcPanel {
 public:
  SplitYongbiPanelBase(const ItemProcSpec& spec, uint16_t msgId) : ItemProcPanel(spec), m_wMsgId(msgId) {}

  int HitTest(int x, int y) override;
  // The pages are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // The answer's text; the main and input records empty, a staged item
  // stays.
  void Poll() override;
  void DrawEquipPages() override;
  // The base's page and grid tooltips, then the input item's own box read
  // from its bag (the main bag or the second).
  void DrawTooltip() override;

  // The split button: 1 when the request was sent (the slots are then
  // empty), 0 when a check stopped it.
  int RequestSplit();

  const uint16_t m_wMsgId;

 private:
  // The mercenary item under the point in the bag copy (source 0) or the
  // second item grid (source 3). 0: nothing found; -1: the point is on the
  // second grid but the player has no such bag (the gesture ends).
  int FindAt(int x, int y, ItemSlotRecord* out);
};

class BCSplitYongbiPanel : public SplitYongbiPanelBase {
 public:
  BCSplitYongbiPanel() : SplitYongbiPanelBase(g_splitYongbiSpec, MSG_REQ_SPLIT_YONGBI) {}
};

class BCSplitYongbiToChoboYongbiPanel : public SplitYongbiPanelBase {
 public:
  BCSplitYongbiToChoboYongbiPanel() : SplitYongbiPanelBase(g_splitYongbiToChoboSpec, MSG_REQ_SPLIT_YONGBI_TO_CHOBO) {}
};

// The split and close buttons of the two windows; 0 while the window is
// missing or hidden.
int32_t OnSplitYongbiButton(intptr_t, intptr_t, BCButton*);
int32_t OnSplitYongbiToChoboYongbiButton(intptr_t, intptr_t, BCButton*);
int32_t OnSplitYongbiCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnSplitYongbiToChoboYongbiCloseButton(intptr_t, intptr_t, BCButton*);
