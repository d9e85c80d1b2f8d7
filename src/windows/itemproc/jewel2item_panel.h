// The jewel-to-item window (16): a jewel (class 1) in the main slot, the
// item to work on in input slot 0 and an optional common process material.
// Items come from the main bag and the second grid only; the equipment
// pages only refuse (743, 807, 1076). After an answer the main and input
// items stay and the material empties.
#pragma once

#include <cstdint>

#include "windows/itemproc/conversion_panels.h"

inline constexpr int JEWEL2ITEM_PANEL_ID = 16;

extern const ItemProcSpec g_jewel2ItemSpec;

class BCJewel2ItemPanel : public ConversionPanel {
 public:
  BCJewel2ItemPanel() : ConversionPanel(g_jewel2ItemSpec) {}

  // The request never empties this window's slots.
  void ResetSlots() override {}

  // A marked main-bag item is refused with 743.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  // The pattern's right release (the conversion family's own only passes
  // it on, also without a player).
  int OnRButtonUp(int x, int y) override { return ItemProcPanel::OnRButtonUp(x, y); }
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int defId) const override;
  void DropHeld(int x, int y) override { Place(x, y, false); }
  ItemProcRect ExtraRect() const override { return {141, 53, 165, 80}; }
  void Poll() override;

 private:
  // The placing table: a left click needs the item's slot under the point;
  // a right click places anywhere (item 49337 only on the main slot).
  void Place(int x, int y, bool right);
};

int32_t OnJewel2ItemCloseButton(intptr_t, intptr_t, BCButton*);
